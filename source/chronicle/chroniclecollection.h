// CChronicleCollection: a player's book of the lives of its dynasty: chronicles, one per played character,
// of chapters, one per year, of entries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/id/persistentid.h"

class CCharacter;

class CChronicleChapter
{
public:
    explicit CChronicleChapter(int32_t year) : m_Year(year) {}

    int32_t GetYear() const { return m_Year; }
    const std::vector<CString>& GetEntries() const { return m_Entries; }
    void AddEntry(const CString& text) { m_Entries.push_back(text); }

private:
    int32_t m_Year;
    std::vector<CString> m_Entries;
};

class CChronicle
{
public:
    // Starts with one chapter of the year.
    CChronicle(const CCharacter& owner, int32_t year);

    const CPersistentId& GetOwnerId() const { return m_OwnerId; }
    std::vector<CChronicleChapter>& AccessChapters() { return m_Chapters; }
    const std::vector<CChronicleChapter>& GetChapters() const { return m_Chapters; }

private:
    CPersistentId m_OwnerId;
    std::vector<CChronicleChapter> m_Chapters;
};

class CChronicleCollection
{
public:
    // With one chronicle of the owner, begun in the world's current year.
    explicit CChronicleCollection(const CCharacter& owner);

    const std::vector<std::unique_ptr<CChronicle>>& GetChronicles() const { return m_Chronicles; }
    CChronicle& GetLastChronicle() { return *m_Chronicles.back(); }
    // Whether any chronicle holds a chapter.
    bool HasChapters() const;
    // A successor takes the collection over: a chronicle of its own is begun.
    void ChangeOwner(const CCharacter& owner);

private:
    std::vector<std::unique_ptr<CChronicle>> m_Chronicles;
};
