// Tests of the monthly prestige and piety of a small realm: held and vassal titles, what holdings pass up
// to the liege (and what the opinion of the liege lets through), the kin bonus, tributary bonds on both
// sides, the monthly gain, and the texts that name them in localised texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/character/diplomaticrelation.h"
#include "source/defines/defines.h"
#include "source/modifier/modifiertypes.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/script/scopelocalization.h"
#include "source/settlement/settlement.h"
#include "source/tooltiptext.h"
#include "source/tributary/tributarytypedatabase.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

const char* const PrestigeTexts =
    "HELD_TITLE_PRESTIGE;held $PLURAL$ $NUM$ $PRESTIGE$;\n"
    "VASSAL_TITLE_PRESTIGE;vassal $PLURAL$ $NUM$ $PRESTIGE$;\n"
    "baronies;baronies;\ncounties;counties;\nduchies;duchies;\nkingdoms;kingdoms;\nempires;empires;\n"
    "LIEGE_PRESTIGE_SELF;self $VALUE$;\nLIEGE_PRESTIGE;vassals $VALUE$;\n"
    "LIEGE_PIETY_SELF;self $PIETYNAME$ $VALUE$;\n"
    "PRESTIGE_FROM_TRIBUTARIES;from $TRIBUTARIES$ $NUM_TRIBUTARIES$ $PRESTIGE$;\n"
    "PRESTIGE_AS_TRIBUTARY;as $TRIBUTE$ $PRESTIGE$;\n"
    "PIETY_FROM_TRIBUTARIES;piety from $TRIBUTARIES$ $NUM_TRIBUTARIES$ $PIETY$;\n"
    "PIETY_AS_TRIBUTARY;piety as $TRIBUTE$ $PIETY$;\n"
    "tribute_many;tributaries;\ntribute_one;tribute;\n"
    "MONTHLY_PRESTIGE_TO_LIEGE;to liege $VALUE$;\nNO_LIEGEPRESTIGE;nothing to liege;\n"
    "LANDED_COUSIN_BONUS;cousin [GetFirstName];\nOPINION;opinion;\n"
    "MONTHLY_PRESTIGE;Prestige;\nMONTHLY_PIETY;Piety of [GetFirstName];\n"
    "DEMESNE_SIZE_RATIO;size $SIZE$ of $LIMIT$;\nDEMESNE_SIZE_HOLDINGS;$TYPE$ $NUM$;\ncastle;Castle;\n"
    "DEMESNE_SIZE_OVER_LIMIT;$NUM$ over;\nSTATUS_LIEGE;vassal of $LIEGE$;\nSTATUS_AGE;age $AGE$;\n";

CFixedPoint Fixed(int32_t thousandths)
{
    return CFixedPoint::FromRaw(thousandths);
}

class CharacterPrestigeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        using namespace NDefines;
        const int32_t titlePrestige[TITLE_RANK_COUNT] = {100, 1000, 2000, 3000, 4000};
        for (int32_t tier = 0; tier < TITLE_RANK_COUNT; ++tier)
            TitleTierDefines[TIER_TITLE_PRESTIGE][tier] = Fixed(titlePrestige[tier]);
        NDiplomacy::LANDED_COUSIN_PRESTIGE_BONUS = Fixed(2000);
        CreateTributaryTypeDatabase().ReadEntries(
            *TextParser("tribute = { prestige_to_suzerain = 0.5 prestige_to_tributary = -0.2\n"
                        "  piety_to_tributary = 0.125 tributary_plural = tribute_many tribute_name = tribute_one }\n"
                        "token = { breaks_on_realm_change = yes }\n"));
        InstallLocalizationScope();

        // The king holds his kingdom (its duchy a de jure vassal) and a duchy without de jure vassals; the
        // duke and a count serve him, a count serves the duke, and the jarl of the isles pays him tribute.
        m_Kingdom = &m_World.MakeTitle("k_north", m_King);
        m_World.MakeTitle("d_wild", m_King);
        CLandedTitle& duchy = m_World.MakeTitle("d_ford", m_Duke, *m_Kingdom);
        duchy.SetDeJureLiege(m_Kingdom, true);
        CLandedTitle& ash = m_World.MakeTitle("c_ash", m_Ash, duchy);
        ash.SetDeJureLiege(&duchy, true);
        m_World.MakeTitle("c_birch", m_Birch, *m_Kingdom);
        m_World.MakeTitle("k_isle", m_Jarl);
        CTestWorldCharacters::MakeVassal(m_Duke, m_King);
        CTestWorldCharacters::MakeVassal(m_Birch, m_King);
        CTestWorldCharacters::MakeVassal(m_Ash, m_Duke);
        for (CCharacter* ruler : {&m_King, &m_Duke, &m_Ash, &m_Birch, &m_Jarl})
            ruler->GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        Bond(m_King, m_Jarl, "tribute");
    }
    void TearDown() override { ResetDefines(); }

    static void Bond(CCharacter& suzerain, CCharacter& tributary, const char* type)
    {
        suzerain.GetOrCreateRelationWith(tributary, true).AccessTributary().Set(tributary.GetId(), type);
    }
    // An extra holding of the demesne that passes the values to the holder's liege.
    void GiveFort(CCharacter& holder, int32_t prestige, int32_t piety)
    {
        CSettlement& fort = m_World.MakeHolding(HOLDING_FORT);
        fort.SetLiegeValues(Fixed(prestige), Fixed(piety));
        holder.EnsureDemesne().AddHolding(fort.GetHandle());
    }
    static CString Expand(CCharacter& character, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(text);
    }

    // Before the characters, which point at them until they go.
    CReligionGroup m_Group{"kin_faiths", 0};
    CReligion m_Faith{m_Group, "kin_faith"};
    CReligion m_Other{m_Group, "kin_other"};
    CTestWorldCharacters m_World;
    CInstalledTextDatabase m_Texts{PrestigeTexts};
    CCharacter& m_King = m_World.MakeCharacter("Rex");
    CCharacter& m_Duke = m_World.MakeCharacter("Duke");
    CCharacter& m_Ash = m_World.MakeCharacter("Ash");
    CCharacter& m_Birch = m_World.MakeCharacter("Birch");
    CCharacter& m_Jarl = m_World.MakeCharacter("Jarl");
    CLandedTitle* m_Kingdom = nullptr;
};

TEST_F(CharacterPrestigeTest, ACharacterWithoutRulerDataGetsNothingAndNoText)
{
    CCharacter bare(false, false);
    CFixedPoint total = Fixed(5);
    CString text = "old";
    EXPECT_EQ(bare.GetMonthlyPrestigeBreakdown(total, &text, false), CFixedPoint());
    EXPECT_EQ(total, CFixedPoint());
    EXPECT_EQ(text, "old");
    EXPECT_EQ(bare.GetMonthlyPietyBreakdown(total, &text), CFixedPoint());
}

TEST_F(CharacterPrestigeTest, TheKingsTermsAddUpLineByLine)
{
    m_King.GetRulerData()->m_ModifierTotals.SetValue(MODIFIER_KIND_MONTHLY_CHARACTER_PRESTIGE, Fixed(250));
    GiveFort(m_King, 750, 0);
    // The duke's fort would pass a whole point, but he thinks nothing of his king.
    GiveFort(m_Duke, 1000, 0);
    CFixedPoint total;
    CString text;
    m_King.GetMonthlyPrestigeBreakdown(total, &text, false);
    // 0.25 modifier + 3 (kingdom) + 1 (half a duchy without de jure vassals) + 2 (the duke's duchy)
    // + 0.5 (half a county) + 0.75 (own fort) + 0.5 (tribute).
    EXPECT_EQ(total, Fixed(8000));
    for (const char* line : {"held kingdoms 1 3.000", "held duchies 1 1.000", "vassal duchies 1 2.000",
                             "vassal counties 1 0.500", "self 0.75", "from tributaries 1"}) {
        EXPECT_NE(std::string(text).find(line), std::string::npos) << line << " in " << text;
    }
    EXPECT_EQ(std::string(text).find("vassals "), std::string::npos) << "nothing passes up: no line";
    // Without an explanation the total is the same.
    CFixedPoint bare;
    EXPECT_EQ(m_King.GetMonthlyPrestigeBreakdown(bare, nullptr, false), Fixed(8000));
}

TEST_F(CharacterPrestigeTest, AVassalPassesNothingWithoutOpinionButItsOwnShareCountsForItself)
{
    GiveFort(m_Duke, 1000, 500);
    CFixedPoint out;
    CString text;
    EXPECT_EQ(m_Duke.GetPrestigeToLiege(out, &text, false), CFixedPoint());
    EXPECT_EQ(text, "nothing to liege");
    text.clear();
    EXPECT_EQ(m_Duke.GetPrestigeToLiege(out, &text, true), Fixed(1000));
    EXPECT_EQ(std::string(text).rfind("to liege 1.00\n", 0), 0u) << text;
    EXPECT_EQ(m_Duke.GetPietyToLiege(out, nullptr, true), Fixed(500));
    // A negative share of the opinion passes nothing either; a negative modifier still counts in the total.
    m_Duke.GetRulerData()->m_ModifierTotals.SetValue(MODIFIER_KIND_MONTHLY_CHARACTER_PIETY, Fixed(-300));
    CFixedPoint piety;
    CString pietyText;
    m_Duke.GetMonthlyPietyBreakdown(piety, &pietyText);
    EXPECT_EQ(piety, Fixed(200));
    EXPECT_NE(std::string(pietyText).find("self"), std::string::npos) << pietyText;
}

TEST_F(CharacterPrestigeTest, ACousinOfTheSameFaithAddsAKinBonusBySizeOfItsDemesne)
{
    CReligion& faith = m_Faith;
    faith.SetSetting(RELIGION_SETTING_landed_kin_prestige_bonus, true);
    CCharacter& grandfather = m_World.MakePerson("Grandsire", false);
    CCharacter& uncle = m_World.MakePerson("Uncle", false, &grandfather);
    CCharacter& father = m_World.MakePerson("Father", false, &grandfather);
    CCharacter& king = m_World.MakePerson("Cyne", false, &father);
    CCharacter& cousin = m_World.MakePerson("Cousin", false, &uncle);
    m_World.MakeTitle("k_kin", king);
    CLandedTitle& county = m_World.MakeTitle("c_kin", cousin);
    CTestWorldCharacters::MakeVassal(cousin, king);
    for (const char* key : {"b_kin_one", "b_kin_two", "b_kin_three"}) {
        CLandedTitle& barony = m_World.MakeTitle(key, key[6] == 'o' ? cousin : king, county);
        barony.SetHolding(m_World.MakeHolding(HOLDING_CASTLE));
    }
    king.SetReligion(faith);
    cousin.SetReligion(faith);
    ASSERT_EQ(king.GetRelationKind(cousin, false), 26);
    // The cousin keeps one castle of the three in the realm: a third of the bonus of 2.
    EXPECT_EQ(cousin.GetDemesne().GetDemesneSize(nullptr, 0, true), 1);
    EXPECT_EQ(king.GetDemesne().GetDemesneSize(nullptr, 0, true), 3);
    CFixedPoint out;
    CString text;
    cousin.GetPrestigeToLiege(out, &text, true);
    EXPECT_EQ(out, Fixed(666));
    EXPECT_NE(std::string(text).find("cousin Cousin: "), std::string::npos) << text;
    // Another faith has no kin bonus.
    cousin.SetReligion(m_Other);
    EXPECT_EQ(cousin.GetPrestigeToLiege(out, nullptr, true), CFixedPoint());
}

TEST_F(CharacterPrestigeTest, TributaryBondsCountOnBothSidesWithOneLinePerType)
{
    CCharacter& second = m_World.MakeCharacter("Skald");
    m_World.MakeTitle("k_fjord", second);
    Bond(m_King, second, "tribute");
    // A bond whose value is 0 makes no row, and one of a tributary that is gone is ignored.
    CCharacter& third = m_World.MakeCharacter("Thane");
    Bond(m_King, third, "token");
    CFixedPoint out;
    CString text;
    m_King.GetTributaryPrestige(out, &text);
    EXPECT_EQ(out, Fixed(1000));
    EXPECT_EQ(text, "from tributaries 2 \xA7G+1.00\xA7!");
    text.clear();
    m_Jarl.GetTributaryPrestige(out, &text);
    EXPECT_EQ(out, Fixed(-200));
    EXPECT_EQ(text, "as tribute \xA7R-0.20\xA7!");
    // Both a suzerain and a tributary: the suzerain lines first.
    CCharacter& overlord = m_World.MakeCharacter("Overlord");
    Bond(overlord, m_King, "tribute");
    text.clear();
    m_King.GetTributaryPiety(out, &text);
    EXPECT_EQ(out, Fixed(125));
    EXPECT_EQ(text, "piety as tribute \xA7G+0.12\xA7!");
    text.clear();
    m_King.GetTributaryPrestige(out, &text);
    EXPECT_EQ(out, Fixed(800));
    EXPECT_EQ(text, "from tributaries 2 \xA7G+1.00\xA7!\nas tribute \xA7R-0.20\xA7!");
}

TEST_F(CharacterPrestigeTest, TheMonthlyGainGoesToTheLivingOnly)
{
    const CFixedPoint before = m_Birch.GetPrestige();
    GiveFort(m_Birch, 0, 400);
    m_Birch.ApplyMonthlyPrestigeAndPiety();
    EXPECT_EQ(m_Birch.GetPiety(), Fixed(400));
    // Half a county: it has no de jure vassals.
    EXPECT_EQ(m_Birch.GetPrestige(), before + Fixed(500));
    m_Birch.GetRulerData()->m_Flags1 |= RULER1_DEAD;
    m_Birch.ApplyMonthlyPrestigeAndPiety();
    EXPECT_EQ(m_Birch.GetPiety(), Fixed(400));
    EXPECT_EQ(m_Birch.GetPrestige(), before + Fixed(500));
}

TEST_F(CharacterPrestigeTest, ScopeTextsOfPrestigePietyDemesneAndStatus)
{
    m_Jarl.GetRulerData()->m_ModifierTotals.SetValue(MODIFIER_KIND_MONTHLY_CHARACTER_PIETY, Fixed(1500));
    const struct
    {
        CCharacter* character;
        const char* text;
        const char* expected;
    } cases[] = {
        // Kingdom without de jure vassals: 1.5, less 0.2 of tribute.
        {&m_Jarl, "[GetMonthlyPrestige]", "Prestige: \xA7G+1.30\xA7W"},
        {&m_Jarl, "[GetMonthlyPrestigeBreakdown]", "held kingdoms 1 1.500\nas tribute \xA7R-0.20\xA7!"},
        // The piety label carries a command of its own, run with the character.
        {&m_Jarl, "[GetMonthlyPiety]", "Piety of Jarl: \xA7G+1.62\xA7W"},
        {&m_Ash, "[GetMonthlyPrestige]", "Prestige: \xA7G+0.50\xA7W"},
        {&m_Ash, "[GetMonthlyPiety]", "Piety of Ash: \xA7Y0.00\xA7W"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(std::string(Expand(*test.character, test.text)), test.expected) << test.text;

    CLandedTitle& barony = m_World.MakeTitle("b_ash", m_Ash);
    barony.SetHolding(m_World.MakeHolding(HOLDING_CASTLE));
    CLandedTitle& second = m_World.MakeTitle("b_elm", m_Ash);
    second.SetHolding(m_World.MakeHolding(HOLDING_CASTLE));
    m_Ash.EnsureDemesne().SetDemesneLimit(1);
    EXPECT_EQ(std::string(Expand(m_Ash, "[GetDemesneSizeRatio]")), "size \xA7R"
                                                                   "2\xA7! of 1\nCastle 2\n1 over");

    const std::string status = Expand(m_Ash, "[GetStatusInfo]").c_str();
    EXPECT_EQ(status.rfind(std::string(m_Ash.GetDisplayName()), 0), 0u) << status;
    EXPECT_NE(status.find("vassal of " + std::string(m_Duke.GetDisplayName())), std::string::npos) << status;
    EXPECT_NE(status.find("age 0"), std::string::npos) << status;
    // The king serves no one: no liege line.
    EXPECT_EQ(std::string(Expand(m_King, "[GetStatusInfo]")).find("vassal of"), std::string::npos);
}

}  // namespace
