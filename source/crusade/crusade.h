// CCrusade: the crusade a religion calls: whether it is under way and the character it is aimed at.
#pragma once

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

private:
    CReligionInstance* m_Religion;
    CCharacter* m_TargetCharacter;
    bool m_Active = false;
};
