// CCrusade: the crusade a religion calls: whether it is under way (or still being prepared), the character
// it is aimed at and the characters taking part.
#pragma once

#include <vector>

class CCharacter;
class CReligionInstance;

class CCrusade
{
public:
    // Not under way, aimed at nobody.
    explicit CCrusade(CReligionInstance& religion);
    CCrusade(const CCrusade&) = delete;
    CCrusade& operator=(const CCrusade&) = delete;

    CReligionInstance& GetReligion() const { return *m_Religion; }
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }
    // crusade_target_char; the null character when none.
    CCharacter& GetTargetCharacter() const { return *m_TargetCharacter; }
    void SetTargetCharacter(CCharacter& target) { m_TargetCharacter = &target; }
    // Moves the crusade from the old target to the new one and refreshes both characters' crusade-target
    // marks; nothing when the two are the same.
    void ChangeTarget(CCharacter& oldTarget, CCharacter& newTarget);
    // Checks the crusade again after its target changed: one under way aimed at nobody ends.
    void Revalidate();

    // The characters pledged to take part, and those pledged to defend its target, in pledge order.
    const std::vector<CCharacter*>& GetParticipants() const { return m_Participants; }
    const std::vector<CCharacter*>& GetDefenders() const { return m_Defenders; }
    // Each pledge is kept once.
    void AddParticipant(CCharacter& character);
    void AddDefender(CCharacter& character);
    // Whether the pledge was there to withdraw.
    bool RemoveParticipant(const CCharacter& character);
    bool RemoveDefender(const CCharacter& character);

private:
    CReligionInstance* m_Religion;
    CCharacter* m_TargetCharacter;
    bool m_Active = false;
    std::vector<CCharacter*> m_Participants;
    std::vector<CCharacter*> m_Defenders;
};
