// CRecordPools: the six record pools of a campaign, owned by the world state.
#pragma once

#include "source/artifact/artifact.h"
#include "source/bloodline/bloodline.h"
#include "source/gamestate/recordpool.h"
#include "source/offmap_history/offmappower.h"
#include "source/society_object/society.h"
#include "source/wonder/wonder.h"
#include "source/wonder_upgrade/wonderupgrade.h"

class CRecordPools
{
public:
    CRecordPool<CSociety>& GetSocieties() { return m_Societies; }
    CRecordPool<CArtifact>& GetArtifacts() { return m_Artifacts; }
    CRecordPool<COffmapPower>& GetOffmapPowers() { return m_OffmapPowers; }
    CRecordPool<CBloodline>& GetBloodlines() { return m_Bloodlines; }
    CRecordPool<CWonder>& GetWonders() { return m_Wonders; }
    CRecordPool<CWonderUpgrade>& GetWonderUpgrades() { return m_WonderUpgrades; }

private:
    CRecordPool<CSociety> m_Societies;
    CRecordPool<CArtifact> m_Artifacts;
    CRecordPool<COffmapPower> m_OffmapPowers;
    CRecordPool<CBloodline> m_Bloodlines;
    CRecordPool<CWonder> m_Wonders;
    CRecordPool<CWonderUpgrade> m_WonderUpgrades;
};
