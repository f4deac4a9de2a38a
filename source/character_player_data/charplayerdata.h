// CCharPlayerData: the data a human player keeps with the character it plays.
#pragma once

class CCharacter;

class CCharPlayerData
{
public:
    explicit CCharPlayerData(CCharacter& owner) : m_Owner(&owner) {}
    CCharPlayerData(const CCharPlayerData&) = delete;
    CCharPlayerData& operator=(const CCharPlayerData&) = delete;
    virtual ~CCharPlayerData() = default;

    CCharacter& GetOwner() const { return *m_Owner; }

private:
    CCharacter* m_Owner;
};
