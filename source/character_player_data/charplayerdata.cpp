// CCharPlayerData: the chronicles and settings handed from one played character to the next.
#include "source/character_player_data/charplayerdata.h"

#include "source/character/character.h"
#include "source/chronicle/chroniclecollection.h"

CCharPlayerData::CCharPlayerData(CCharacter& owner) : m_Owner(&owner)
{
}

CCharPlayerData::~CCharPlayerData() = default;

void CCharPlayerData::StartChronicles()
{
    if (m_Chronicles == nullptr)
        m_Chronicles = std::make_unique<CChronicleCollection>(*m_Owner);
}

void CCharPlayerData::TakeOverChronicles(CCharPlayerData& predecessor)
{
    if (m_Chronicles == nullptr && predecessor.m_Chronicles != nullptr && predecessor.m_Chronicles->HasChapters() &&
        &predecessor.GetOwner().GetDynasty() == &m_Owner->GetDynasty()) {
        m_Chronicles = std::move(predecessor.m_Chronicles);
        m_Chronicles->ChangeOwner(*m_Owner);
        return;
    }
    StartChronicles();
}

void CCharPlayerData::CopyPlayerSettings(const CCharPlayerData& predecessor)
{
    m_AutoAssignCommanders = predecessor.m_AutoAssignCommanders;
    m_ArmyRallyPoints = predecessor.m_ArmyRallyPoints;
    m_NavyRallyPoints = predecessor.m_NavyRallyPoints;
    m_SpecialInterests = predecessor.m_SpecialInterests;
}
