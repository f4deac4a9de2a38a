// CCharacterHistoryEntry and CCharacterHistory: the dated commands of a historical character, each of
// which applies its change forwards and restores what it found backwards, and the history record of one
// character that reads them.
#pragma once

#include "source/gamestate/historynode.h"

class CCharacter;

// One command of a character's history. The value a forward run found is kept for the way back; a
// backward run of an entry that never ran forwards restores the value it was read with (0, empty or the
// null object).
class CCharacterHistoryEntry : public CHistoryNode
{
public:
    CCharacterHistoryEntry(CCharacter& owner, int32_t type) : m_Owner(&owner), m_Type(type) {}

    int32_t GetType() const override { return m_Type; }
    CCharacter& GetOwner() const { return *m_Owner; }

    // The command reader: the entry of the command the key names, its value read from the statement just
    // read. Null when the key names no command or the value fails its check; both are logged on "Error"
    // and the value is consumed.
    static CCharacterHistoryEntry* ReadCommand(CCharacter& owner, CParser& parser, int32_t key);

protected:
    // Reads the value of the statement; false drops the entry.
    virtual bool ReadValue(CParser& parser) = 0;

private:
    CCharacter* m_Owner;
    int32_t m_Type;
};

class CCharacterHistory : public CHistoryBranch
{
public:
    explicit CCharacterHistory(CCharacter& character) : CHistoryBranch(nullptr, true), m_Character(&character) {}

    int32_t GetType() const override { return KW_character; }
    CCharacter& GetCharacter() const { return *m_Character; }

protected:
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    // A key whose leading number is not 0 opens a date block: "0.1.1" is read as a command.
    bool IsDateKey(const CString& text) const override;
    // The nested-date line of character files names them as the title files do.
    const char* GetKindName() const override { return "Title"; }

private:
    CCharacter* m_Character;
};
