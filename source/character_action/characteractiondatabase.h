// CharacterActionDatabase: every council job action of common/job_actions by its key, and the action the
// player picked for sending a councillor from the map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/namehashtable.h"

class CCharacterAction;
class CParser;

class CharacterActionDatabase
{
public:
    // The program's database, created empty on first use.
    static CharacterActionDatabase& AccessInstance();

    CharacterActionDatabase();
    CharacterActionDatabase(const CharacterActionDatabase&) = delete;
    CharacterActionDatabase& operator=(const CharacterActionDatabase&) = delete;
    ~CharacterActionDatabase();

    // Reads every file of the folder afresh: the null action first, then one action per top-level key,
    // indexed on across the files. A key defined twice is listed twice and found as its later definition.
    void LoadActions();
    // The statements of one parser, appended as LoadActions does for a file.
    void ReadActions(CParser& parser);
    // Empties the database down to the null action.
    void Clear();

    // The action of the key; the null action when there is none.
    const CCharacterAction& Find(const CString& key) const;
    // The null action first, then the actions in index order.
    const std::vector<std::unique_ptr<CCharacterAction>>& GetActions() const { return m_Actions; }
    // The action of the index; the null action outside the list.
    const CCharacterAction& GetByIndex(int32_t index) const;

    // The action picked for the map (its index; 0: none).
    static int32_t GetSelectedAction() { return s_SelectedAction; }
    static void SetSelectedAction(int32_t index) { s_SelectedAction = index; }
    // The program-wide count of character actions, which saves keep.
    static uint32_t GetActionCounter() { return s_ActionCounter; }
    static void SetActionCounter(uint32_t count) { s_ActionCounter = count; }

private:
    std::vector<std::unique_ptr<CCharacterAction>> m_Actions;
    NameHashTable<CCharacterAction> m_Table{511};
    static int32_t s_SelectedAction;
    static uint32_t s_ActionCounter;
};
