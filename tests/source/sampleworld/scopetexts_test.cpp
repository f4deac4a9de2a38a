// Tests of the sample world's texts with scope commands: once history has run, a few historical characters
// and titles are described correctly, and the court greeting set picks one of its texts.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/customizablelocalisation/customizablelocalisationdatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/script/scope.h"
#include "source/script/scopelocalization.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/sampleworldtest.h"

namespace {

class SampleWorldScopeTextsTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        InstallLocalizationScope();
        CCustomizableLocalisationDatabase::Instance().Load();
        CDate start = Date_1_1_1;
        start.Parse("1000.1.1");
        ReplaySampleWorld(*CCurrentGameState::AccessInstance(), start);
    }
    void TearDown() override
    {
        CCustomizableLocalisationDatabase::Instance().Clear();
        CSampleWorldTest::TearDown();
    }

    static const std::vector<CCharacter*>& Characters()
    {
        return CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters();
    }

    static CString Full(const CLandedTitle& title)
    {
        return title.GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false, nullptr, false);
    }
    static CString Describe(CCharacter& character, const char* key)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(Localize(key));
    }
};

TEST_F(SampleWorldScopeTextsTest, RulersAreDescribedByTheirTitlesFaithAndLiege)
{
    CLogCapture log;
    int32_t rulers = 0;
    int32_t women = 0;
    for (CCharacter* character : Characters()) {
        CLandedTitle& primary = character->GetPrimaryTitle();
        if (!character->IsAliveNow() || !primary.IsValid() || primary.GetTier() < TITLE_TIER_DUCHY)
            continue;
        ++rulers;
        SCOPED_TRACE(std::string(character->GetFirstName()));
        const CString ruler = Describe(*character, "SCOPE_RULER_OF");
        CCharacter& top = character->GetTopLiege(false);
        EXPECT_EQ(ruler, character->GetTitledFirstName(character->GetNamingTitle(), true, true) + " serves " +
                             top.GetPrimaryTitle().GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false,
                                                               false, nullptr, false) +
                             " under " + top.GetFirstName() + ".");
        const bool female = character->IsFemale();
        women += female ? 1 : 0;
        const CString faith = Describe(*character, "SCOPE_FAITH");
        EXPECT_EQ(faith, CString(female ? "She" : "He") + " keeps the faith of " +
                             character->GetReligion().GetScopeValue("GetName") + ", as " +
                             CString(female ? "her " : "his ") + LocalizeKnownKey(character->GetCulture().GetKey()) +
                             " forebears did.");
        EXPECT_EQ(faith.find('['), std::string::npos) << faith;
    }
    EXPECT_GE(rulers, 5);
    // The head of the faith holds its seat.
    bool headNamed = false;
    for (CCharacter* character : Characters()) {
        CCharacter& head = CTitleDatabase::Instance().GetReligiousHeadTitle(character->GetReligion()).GetHolder();
        if (!character->IsAliveNow() || !head.IsValid() || &head == character)
            continue;
        EXPECT_EQ(Describe(*character, "SCOPE_FAITH_HEAD"), "The faith is led by " + head.GetFirstName() + ".");
        headNamed = true;
        break;
    }
    EXPECT_TRUE(headNamed);
    for (const auto& line : log.Lines())
        EXPECT_EQ(std::string(line.text).find("not defined"), std::string::npos) << line.text;
}

TEST_F(SampleWorldScopeTextsTest, LandedRulersKeepTheirOwnCourtAndNameTheirOwnPrimaryTitle)
{
    int32_t vassals = 0;
    for (CCharacter* character : Characters()) {
        CLandedTitle& primary = character->GetPrimaryTitle();
        if (!character->IsAliveNow() || !primary.IsValid())
            continue;
        SCOPED_TRACE(std::string(character->GetFirstName()));
        EXPECT_EQ(&character->GetEmployer(), character);
        EXPECT_EQ(Describe(*character, "SCOPE_COURT"),
                  character->GetFirstName() + " is of the court of " + Full(primary) + ".");
        if (&character->GetLiege() != character) {
            ++vassals;
            // The courts changed, the realms did not.
            EXPECT_NE(&character->GetLiege().GetPrimaryTitle(), &primary);
        }
    }
    EXPECT_GE(vassals, 20);
    // A courtier names its employer's title.
    for (CCharacter* character : Characters()) {
        if (!character->IsAliveNow() || character->GetPrimaryTitle().IsValid() ||
            &character->GetEmployer() == character)
            continue;
        EXPECT_EQ(Describe(*character, "SCOPE_COURT"), character->GetFirstName() + " is of the court of " +
                                                           Full(character->GetEmployer().GetPrimaryTitle()) + ".");
        break;
    }
}

TEST_F(SampleWorldScopeTextsTest, CountiesNameTheirKingdomAndHolder)
{
    int32_t counties = 0;
    for (CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        {
            CLandedTitle* kingdom = &title->GetDeJureLiege().GetDeJureLiege();
            if (title->GetTier() != TITLE_TIER_COUNTY || kingdom->GetTier() != TITLE_TIER_KINGDOM ||
                !title->GetHolder().IsValid() || counties >= 10)
                continue;
            ++counties;
            CLocalizationScopeContext context;
            context.SetTitle(title);
            const auto full = [](const CLandedTitle& named) {
                return named.GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false, nullptr, false);
            };
            EXPECT_EQ(std::string(context.Expand(Localize("SCOPE_TITLE_REALM"))),
                      std::string(full(*title) + " lies within " + full(*kingdom) + " and is held by " +
                                  title->GetHolder().GetFirstName() + "."));
        }
    }
    EXPECT_GE(counties, 3);
}

TEST_F(SampleWorldScopeTextsTest, TheCourtGreetingPicksOneOfItsTextsBySeed)
{
    ASSERT_NE(CCustomizableLocalisationDatabase::Instance().Find("GetCourtGreeting"), nullptr);
    CCharacter* king = nullptr;
    for (CCharacter* character : Characters()) {
        if (character->IsAliveNow() && character->GetPrimaryTitle().GetTier() == TITLE_TIER_KINGDOM)
            king = character;
    }
    ASSERT_NE(king, nullptr);
    const CString hail =
        "Hail to " + king->GetTitledFirstName(king->GetNamingTitle(), true, true) + ", " + king->GetFirstName() + "!";
    const CString wellMet = "Well met, " + king->GetFirstName() + "!";
    bool sawHail = false;
    bool sawWellMet = false;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        CScope scope;
        scope.ResetToCharacter(king);
        scope.SetSeeds(seed);
        CLocalizationScopeContext context;
        context.SetScope(scope);
        const CString greeting = context.Expand(Localize("SCOPE_GREETING"));
        CLocalizationScopeContext again;
        again.SetScope(scope);
        EXPECT_EQ(again.Expand(Localize("SCOPE_GREETING")), greeting) << "the seed decides";
        sawHail = sawHail || greeting == hail;
        sawWellMet = sawWellMet || greeting == wellMet;
        EXPECT_TRUE(greeting == hail || greeting == wellMet) << greeting;
    }
    EXPECT_TRUE(sawHail);
    EXPECT_TRUE(sawWellMet);
}

}  // namespace
