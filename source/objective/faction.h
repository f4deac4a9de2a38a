// CFaction: a faction of vassals against their liege: its leader and its members, kept by the leader.
#pragma once

#include <vector>

class CCharacter;

class CFaction
{
public:
    // Led by the leader, with no other member yet.
    explicit CFaction(CCharacter& leader) : m_Leader(&leader) {}
    CFaction(const CFaction&) = delete;
    CFaction& operator=(const CFaction&) = delete;

    CCharacter& GetLeader() const { return *m_Leader; }
    void SetLeader(CCharacter& leader) { m_Leader = &leader; }
    // The members besides the leader, in joining order.
    const std::vector<CCharacter*>& GetMembers() const { return m_Members; }
    void AddMember(CCharacter& member);
    void RemoveMember(const CCharacter& member);
    // The first member, in joining order, who is valid, living and not the one excluded; null when none.
    CCharacter* FindSuccessorLeader(const CCharacter& excluded) const;

private:
    CCharacter* m_Leader;
    std::vector<CCharacter*> m_Members;
};
