// CFlagSet: the script flags of one object (character, title, province, the world), each with the date on
// which it was set.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

// Flags are FlagRegistry indices, at most once each after SetFlag, in the order of setting except that
// clearing moves the last flag into the freed place. Saves hold the flags' names, never their indices.
// No lock: the callers' scheduling keeps a set from changing while another thread reads it.
class CFlagSet : public CPersistent
{
public:
    // Puts the flag in with the current game date (1.1.1 without a world); a flag already in keeps its
    // place and takes the current date. -1 is ignored.
    void SetFlag(int32_t id);
    // Moves the last flag into the flag's place; an absent flag changes nothing.
    void ClearFlag(int32_t id);
    // The date on which the flag was set, 1.1.1 when it is not in the set.
    CDate GetFlagDate(int32_t id) const;

    // Presence is a linear search of these: sets hold few flags.
    const std::vector<int32_t>& GetIds() const { return m_Ids; }
    const std::vector<CDate>& GetDates() const { return m_Dates; }

    // name = 1066.9.15 per flag whose name is not empty, the name cut to 511 bytes; in binary both as
    // string tokens, the date with its line feed. A name that would not read back as one bare word is quoted.
    void WriteMembers(CScriptWriter& writer) const override;
    // name = date, appended as read (a name twice gives two entries). The older form name = { yes date }
    // is read up to its own closing brace, whatever it holds.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    // The older block form, whose opening brace was just read.
    void ReadBlockForm(CParser& parser, int32_t id);

    std::vector<int32_t> m_Ids;
    // Parallel to m_Ids.
    std::vector<CDate> m_Dates;
};
