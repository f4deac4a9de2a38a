// CReligionDatabase: the religion groups and religions of common/religions with the features of
// common/religion_features.
#pragma once

#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CReligion;
class CReligionGroup;

// Each entry is known by its key; its other keys come with the religions' own reader.
class CReligionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's database, created empty on first use.
    static CReligionDatabase& Instance();

    CReligionDatabase();

    // Reads the religion groups, then the religion features.
    void Load();

    const CEntries& GetReligionGroups() const { return m_ReligionGroups; }
    const CEntries& GetFeatures() const { return m_Features; }

    // The religions and groups by key, as the religions' reader enters them. A key entered again hides the
    // earlier record from the look-ups.
    CReligionGroup& AddReligionGroup(const CString& key);
    // Listed in the group when the group is valid.
    CReligion& AddReligion(const CString& key, CReligionGroup& group);
    // Null when no religion has the key.
    CReligion* GetReligion(const CString& key) const;
    // The null group when no group has the key.
    CReligionGroup& GetReligionGroup(const CString& key) const;
    // Every religion, in the order entered.
    const std::vector<std::unique_ptr<CReligion>>& GetReligions() const { return m_Religions; }
    // Forgets every religion and group.
    void ClearReligions();

private:
    CEntries m_ReligionGroups;
    CEntries m_Features;
    std::vector<std::unique_ptr<CReligionGroup>> m_Groups;
    std::vector<std::unique_ptr<CReligion>> m_Religions;
};
