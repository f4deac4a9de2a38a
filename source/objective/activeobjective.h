// CActiveObjective: the save form of what a character pursues: its ambition, its focus, the plot it leads
// or a faction it leads, written under active_ambition, active_focus, active_plot and active_faction.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CFaction;
class CPlot;

enum EActiveObjectiveKind : int32_t
{
    ACTIVE_AMBITION,
    ACTIVE_FOCUS,
    ACTIVE_PLOT,
    ACTIVE_FACTION,
};

class CActiveObjective : public CPersistent
{
public:
    explicit CActiveObjective(int32_t kind) : m_Kind(kind) {}

    // Snapshots of what the owner holds; nothing of the owner changes.
    static CActiveObjective OfAmbition(const CCharacter& owner);
    static CActiveObjective OfFocus(const CCharacter& owner);
    static CActiveObjective OfPlot(const CPlot& plot);
    static CActiveObjective OfFaction(const CFaction& faction);

    // owner and, as the kind has them, type (the kind's key), target and member (characters by id).
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Gives what was read to its owner when the owner is a real character and the kind is known: the
    // ambition or focus becomes the owner's, the plot the one it leads (a plot it leads already stays),
    // the faction joins those it leads. False when nothing was given; the record is then dropped.
    bool GiveToOwner() const;

    int32_t GetKind() const { return m_Kind; }
    uint32_t GetOwner() const { return m_Owner; }
    const CString& GetType() const { return m_Type; }
    uint32_t GetTarget() const { return m_Target; }
    const std::vector<uint32_t>& GetMembers() const { return m_Members; }

private:
    int32_t m_Kind;
    // Character ids; 0: none.
    uint32_t m_Owner = 0;
    CString m_Type;
    uint32_t m_Target = 0;
    // The backers of a plot, the members of a faction besides its leader.
    std::vector<uint32_t> m_Members;
};
