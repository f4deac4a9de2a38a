// CCultureDatabase: the culture groups and cultures of common/cultures, and the name keys shared by their
// name lists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CCulture;
class CCultureGroup;
class CParser;
class CScriptWriter;

// Filled on one loading thread before play; read without locks afterwards.
class CCultureDatabase
{
public:
    // The program's database (in its instance holder), created empty on first use.
    static CCultureDatabase& Instance();

    CCultureDatabase();
    ~CCultureDatabase();

    // Forgets every group and culture but the null ones, then reads every file of common/cultures and logs
    // one summary line per group on the Setup channel.
    void Load();
    // Every culture and group takes the name its key gives, as a new game starts.
    void ResetNames();
    // Empties the database down to the null group and the null culture, and forgets the name keys.
    void Clear();
    // The body of one culture file: group key = { ... } statements.
    void ReadCultureFile(CParser& parser);
    // One culture statement inside a group's block: a new culture of the group, or a culture defined
    // before, read again where it was first defined.
    void ReadCulture(CParser& parser, CCultureGroup& group);

    // The null group when no group has the key.
    CCultureGroup& GetCultureGroup(const CString& key) const;
    // Null when no culture has the key; the null culture under noculture.
    CCulture* GetCulture(const CString& key) const;
    // The same with the null culture for none.
    const CCulture& FindCulture(const CString& key) const;
    // Enters the culture in the table under its key; the database owns it from then on.
    CCulture& AddCulture(std::unique_ptr<CCulture> culture);
    // A new culture of the null group under the key.
    CCulture& AddCulture(const CString& key);
    // Groups in order of creation, the null group first.
    const std::vector<CCultureGroup*>& GetGroups() const { return m_Groups; }
    // Every culture the database owns, in order of creation.
    const std::vector<std::unique_ptr<CCulture>>& GetCultures() const { return m_Cultures; }

    // The first registration of a local name keeps its key.
    void AddNameKey(const CString& name, const CString& key, bool female);
    // Empty when the name has no key.
    CString GetMaleNameKey(const CString& name) const;
    CString GetFemaleNameKey(const CString& name) const;

    // The culture block of a save: each culture worth saving, group by group; the culture_group block:
    // each valid group with a name.
    void WriteCultures(CScriptWriter& writer) const;
    void WriteCultureGroups(CScriptWriter& writer) const;
    // One entry of either block read into the existing culture or group; unknown keys are skipped.
    void ReadSavedCulture(CParser& parser);
    void ReadSavedCultureGroup(CParser& parser);

private:
    class CTables;

    std::vector<CCultureGroup*> m_Groups;
    std::vector<std::unique_ptr<CCultureGroup>> m_OwnedGroups;
    std::vector<std::unique_ptr<CCulture>> m_Cultures;
    std::unique_ptr<CTables> m_Tables;
};

// The name in the target culture of a name of the source culture, through their shared name key; empty
// when it has none there.
CString TranslateNameToCulture(const CCulture& target, const CCulture& source, bool female, const CString& name);
