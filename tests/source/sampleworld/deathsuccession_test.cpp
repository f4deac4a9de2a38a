// Tests of deaths in the running sample world: when the king of Varrow (seniority) or the king of Esmer
// (gavelkind) dies, each of his titles goes to the first of its line, his vassals keep their titles'
// places under the new holders, and the heirs' lieges and capitals follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/humanplayer.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "tests/support/gameworld.h"
#include "tests/support/runningsampleworldtest.h"

namespace {

struct SKingCase
{
    const char* realm;
    uint32_t king;
    const char* why;
};

class SampleWorldDeathSuccessionTest : public CRunningSampleWorldTest, public testing::WithParamInterface<SKingCase>
{
protected:
    // The province a held title stands for, 0 for titles above counties.
    static uint16_t ProvinceOf(const CLandedTitle& title)
    {
        if (title.GetTier() == TITLE_TIER_COUNTY)
            return title.GetProvince();
        if (title.GetTier() == TITLE_TIER_BARONY && title.GetHolding().IsValid() &&
            title.GetHolding().GetProvince() != nullptr)
            return title.GetHolding().GetProvince()->GetId();
        return 0;
    }
};

TEST_P(SampleWorldDeathSuccessionTest, TheKingsTitlesPassToTheHeirsOfTheirLines)
{
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
    StartWorld();
    State().SetCampaignStarted(true);

    CLandedTitle& realm = CTitleDatabase::Instance().FindLandedTitle(GetParam().realm);
    ASSERT_TRUE(realm.IsValid());
    CCharacter& king = realm.GetHolder();
    ASSERT_EQ(king.GetId(), GetParam().king);

    // What the king holds, the heir each title's line names, and the vassals below with their titles.
    king.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    const std::vector<CLandedTitle*> titles = king.GetDemesne().GetTitles();
    ASSERT_FALSE(titles.empty());
    std::map<CLandedTitle*, CCharacter*> heirs;
    for (CLandedTitle* title : titles) {
        if (title->IsPrimaryBarony())
            continue;
        ASSERT_FALSE(title->GetLineOfSuccession().empty()) << title->GetKey() << ": " << GetParam().why;
        heirs[title] = title->GetLineOfSuccession().front();
    }
    std::map<CCharacter*, CLandedTitle*> vassals;
    std::map<CLandedTitle*, CLandedTitle*> vassalLieges;
    for (CLandedTitle* title : titles) {
        for (CLandedTitle* below : title->GetDeFactoVassals()) {
            if (&below->GetHolder() != &king && below->GetHolder().IsValid() &&
                &below->GetHolder().GetPrimaryTitle() == below) {
                vassals[&below->GetHolder()] = below;
                vassalLieges[below] = title;
            }
        }
    }
    ASSERT_FALSE(vassals.empty()) << GetParam().realm;
    CCharacter& oldLiege = king.GetLiege();

    // The king dies; unless his death already passed his titles on, they pass on now.
    king.OnDeath(false, false, int32_t(GetOrAddTokenId("death_natural")), 0, true, true);
    CPersistentId primaryId;
    std::vector<CCharacter*> receivers;
    if (king.IsRuler())
        king.PassOnTitles(GetNullCharacter(), false, &primaryId, &receivers, false);

    EXPECT_FALSE(king.IsRuler());
    for (const auto& [title, heir] : heirs)
        EXPECT_EQ(&title->GetHolder(), heir) << title->GetKey() << " went to " << title->GetHolder().GetId();
    CCharacter& primaryHeir = realm.GetHolder();
    ASSERT_TRUE(primaryHeir.IsValid());
    EXPECT_NE(&primaryHeir, &king);

    // The vassals keep their titles where they were, now under the new holders.
    for (const auto& [vassal, title] : vassals) {
        EXPECT_EQ(&title->GetLiege(), vassalLieges[title]) << title->GetKey();
        EXPECT_EQ(&vassal->GetLiege(), &vassalLieges[title]->GetHolder()) << title->GetKey();
        EXPECT_EQ(&vassal->GetTopLiege(true), &primaryHeir.GetTopLiege(true)) << title->GetKey();
    }
    // The heirs serve whom their titles serve, the realm's heir his dead father's liege, and each landed
    // heir has its capital among its lands.
    std::vector<CCharacter*> newHolders;
    for (const auto& [title, heir] : heirs) {
        if (std::find(newHolders.begin(), newHolders.end(), heir) == newHolders.end())
            newHolders.push_back(heir);
    }
    for (CCharacter* heir : newHolders) {
        EXPECT_EQ(&heir->GetLiege(), &heir->ComputeLiege()) << heir->GetId();
        EXPECT_EQ(&heir->GetEmployer(), heir) << heir->GetId();
        if (!heir->GetFirstBarony().IsValid())
            continue;
        const uint16_t capital = heir->GetCapital();
        const std::vector<CLandedTitle*>& held = heir->GetDemesne().GetTitles();
        EXPECT_TRUE(std::any_of(held.begin(), held.end(),
                                [capital](const CLandedTitle* title) { return ProvinceOf(*title) == capital; }))
            << heir->GetId() << " has its capital in " << capital;
    }
    EXPECT_EQ(&primaryHeir.GetLiege(), &oldLiege == &king ? &primaryHeir : &oldLiege);
}

INSTANTIATE_TEST_SUITE_P(Kings, SampleWorldDeathSuccessionTest,
                         testing::Values(SKingCase{"k_varrow", 3, "seniority: the oldest man of the house"},
                                         SKingCase{"k_esmer", 45, "gavelkind: the sons share the lands"}),
                         [](const testing::TestParamInfo<SKingCase>& info) { return std::string(info.param.realm); });

}  // namespace
