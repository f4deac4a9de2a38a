// CWonder: the shared null wonder.
#include "source/wonder/wonder.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<CWonder> NullWonder;
bool OnActionsEnabled = true;
}  // namespace

bool CWonder::AreOnActionsEnabled()
{
    return OnActionsEnabled;
}

void CWonder::EnableOnActions(bool enabled)
{
    OnActionsEnabled = enabled;
}

void CWonder::UpdateMonthly()
{
}

CWonder& CWonder::GetNull()
{
    return NullWonder.Get();
}

CGuardedObjectBase& CWonder::GetNullStore()
{
    return NullWonder;
}

void CWonder::Init(uint16_t province, const CWonderType& type, int32_t stage)
{
    m_Province = province;
    m_Type = &type;
    m_Stage = stage;
}

void CWonder::SetUnderConstruction(bool building)
{
    m_UnderConstruction = building ? 1 : 0;
    if (!building)
        m_Paused = 0;
}

bool CWonder::Pause()
{
    bool paused = false;
    if (m_UnderConstruction != 0 && m_Paused == 0) {
        m_Paused = 1;
        paused = true;
    }
    for (SUpgrade& upgrade : m_Upgrades) {
        if (!upgrade.built && !upgrade.paused) {
            upgrade.paused = true;
            paused = true;
        }
    }
    return paused;
}

void CWonder::SetCustomDescription(const CString& description)
{
    m_Description = description;
    m_CustomDescription = 1;
}

void CWonder::AddUpgrade(const CWonderUpgradeType& type)
{
    for (const SUpgrade& upgrade : m_Upgrades) {
        if (upgrade.type == &type)
            return;
    }
    m_Upgrades.push_back({&type, false});
}

void CWonder::CompleteUpgrades()
{
    for (SUpgrade& upgrade : m_Upgrades)
        upgrade.built = true;
}
