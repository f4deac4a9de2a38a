// CCoalition: a league of characters formed against one target over one of its titles, kept in the game
// state's list of coalitions; dissolved once its last member leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CLandedTitle;

class CCoalition : public CPersistent
{
public:
    CCoalition(CLandedTitle& title, CCharacter& target);
    CCoalition(const CCoalition&) = delete;
    CCoalition& operator=(const CCoalition&) = delete;

    CLandedTitle& GetTitle() const { return *m_Title; }
    // The null character once dissolved.
    CCharacter& GetTarget() const { return *m_Target; }
    const std::vector<CCharacter*>& GetMembers() const { return m_Members; }
    // Cleared when the last member leaves; the day's sweep deletes inactive coalitions.
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

    // Appends the member unless listed.
    void AddMember(CCharacter& member);
    // False when the member was not listed.
    bool RemoveMember(const CCharacter& member);
    // The target forgets the coalition when it points to this one; the target becomes the null character.
    void Detach();
    // Dissolved when it is no longer its target's coalition; otherwise members that died or lost their
    // realm leave it.
    void Revalidate();

    // Its block in the save: the title by key, the target and the members by id, an inactive mark.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // After reading: the target's realm block points to it again and every member lists it, as joining
    // left them.
    void LinkAfterLoad();

private:
    CLandedTitle* m_Title;
    CCharacter* m_Target;
    std::vector<CCharacter*> m_Members;
    bool m_Active = true;
};
