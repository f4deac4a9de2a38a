// CReligion: a religion of the world, with the modifier it gives its followers, its group and parent, and the
// titles it weighs, holds holy or counts among its pentarchs.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/modifier/modifier.h"

class CLandedTitle;
class CReligionGroup;

class CReligion
{
public:
    explicit CReligion(const CString& key) : m_Key(key), m_Modifier(key) {}
    CReligion(const CReligion&) = delete;
    CReligion& operator=(const CReligion&) = delete;
    virtual ~CReligion() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }

    // The group the religion is listed under; null when it is listed under none.
    CReligionGroup* GetGroup() const { return m_Group; }
    void SetGroup(CReligionGroup* group) { m_Group = group; }
    // The religion it branched from, the religion itself for one that did not: the record that keeps the
    // holy sites, the pentarchs and the title weights.
    CReligion& GetParent() { return m_Parent != nullptr ? *m_Parent : *this; }
    void SetParent(CReligion* parent) { m_Parent = parent; }

    // A number recorded for a title; a second one for the same title replaces the first.
    void SetTitleWeight(const CLandedTitle& title, int32_t value);
    // 0 for a title without one.
    int32_t GetTitleWeight(const CLandedTitle& title) const;
    const std::vector<CLandedTitle*>& GetHolySites() const { return m_HolySites; }
    void AddHolySite(CLandedTitle& title) { m_HolySites.push_back(&title); }
    // The religion has pentarch titles (its parent keeps them).
    bool HasPentarchy() const { return m_Pentarchy; }
    void SetPentarchy(bool pentarchy) { m_Pentarchy = pentarchy; }
    const std::vector<CLandedTitle*>& GetPentarchs() const { return m_Pentarchs; }
    void AddPentarch(CLandedTitle& title) { m_Pentarchs.push_back(&title); }

private:
    CString m_Key;
    CKeyedModifier m_Modifier;
    CReligionGroup* m_Group = nullptr;
    CReligion* m_Parent = nullptr;
    std::vector<std::pair<const CLandedTitle*, int32_t>> m_TitleWeights;
    std::vector<CLandedTitle*> m_HolySites;
    std::vector<CLandedTitle*> m_Pentarchs;
    bool m_Pentarchy = false;
};

// The religion of characters without one; never valid.
const CReligion& GetNullReligion();
