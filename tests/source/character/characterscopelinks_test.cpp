// Tests of the character's links and values in localised texts that read its court, faith, pregnancies,
// money and the local player: council seats and their names, the religious head, secret and true faith,
// the father of an unborn child, the heir, monthly income and the relation to the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/character/unbornchild.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/script/scopelocalization.h"
#include "source/title/jobtitle.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/titlefiles.h"

namespace {

const char* const LinkTexts = "job_chancellor;Chancellor;\njob_marshal;Marshal;\nMONTHLY_GOLD;Gold;\n"
                              "MONTHLY_INCOME;Income;\nMONTHLY_EXPENSES;Expenses;\nYOU;You;\n"
                              "YOUR_RELATION;Your $RELATION$;\n";

class CharacterScopeLinksTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_Content.WriteFile("common/job_titles/a.txt", "job_chancellor = { is_chancellor = yes }\n"
                                                       "job_marshal = { is_marshal = yes }\n");
        Mount();
        m_Texts = std::make_unique<CInstalledTextDatabase>(LinkTexts);
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadJobTitles();
        InstallLocalizationScope();
    }
    void TearDown() override
    {
        m_Realm.reset();
        m_Texts.reset();
        CTitleFilesTest::TearDown();
    }

    static CString ExpandFor(CCharacter& character, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(text);
    }
    static const CJobTitle& Job(const char* key) { return CTitleDatabase::Instance().FindJobTitle(key); }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
    CReligionGroup m_Group{"links_faiths", 0};
    CReligion m_Radiant{m_Group, "links_radiant"};
    CReligion m_Hidden{m_Group, "links_hidden"};
    std::unique_ptr<CTestRealm> m_Realm;
};

TEST_F(CharacterScopeLinksTest, CouncilSeatsOfTheEmployerAndTheirNames)
{
    CCharacter& count = m_Realm->m_Count;
    CCharacter& sage = m_Realm->MakeCharacter("Sage");
    ASSERT_TRUE(Job("job_chancellor").IsValid());
    count.EnsureDemesne().SeatCouncillor(Job("job_chancellor"), sage);
    sage.SetEmployer(count);
    sage.GetRulerData()->m_Job = &Job("job_chancellor");
    const struct
    {
        CCharacter* character;
        const char* text;
        const char* expected;
    } cases[] = {
        {&count, "[job_chancellor.GetFirstName]", "Sage"},
        // The seats are the employer's.
        {&sage, "[job_chancellor.GetFirstName]", "Sage"},
        // An empty seat leads to the null character.
        {&count, "<[job_marshal.GetFirstName]>", "<>"},
        {&count, "[GetChancellorName]/[GetMarshalName]", "Chancellor/Marshal"},
        {&count, "[GetMyChancellorName]/[GetMyMarshalName]", "Chancellor/Marshal"},
        {&sage, "[GetJobTitle]", "Chancellor"},
        {&count, "<[GetJobTitle]>", "<>"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ExpandFor(*test.character, test.text), test.expected) << test.text;
}

TEST_F(CharacterScopeLinksTest, SecretAndTrueFaith)
{
    CCharacter& count = m_Realm->m_Count;
    count.SetReligion(m_Radiant);
    const CString radiant = m_Radiant.GetScopeValue("GetName");
    const CString hidden = m_Hidden.GetScopeValue("GetName");
    ASSERT_NE(radiant, hidden);
    EXPECT_EQ(ExpandFor(count, "[Religion.GetName]/[TrueReligion.GetName]"), radiant + "/" + radiant);
    // Without a secret faith the link leads to the null faith.
    EXPECT_EQ(ExpandFor(count, "[SecretReligion.GetName]"), GetNullReligion().GetScopeValue("GetName"));
    count.GetRulerData()->m_SecretReligion = &m_Hidden;
    EXPECT_EQ(ExpandFor(count, "[SecretReligion.GetName]/[TrueReligion.GetName]/[Religion.GetName]"),
              hidden + "/" + hidden + "/" + radiant);
}

TEST_F(CharacterScopeLinksTest, FatherOfTheUnbornAndTheHeir)
{
    CCharacter& duchess = m_Realm->MakeCharacter("Duchess");
    duchess.SetFemale(true);
    EXPECT_EQ(ExpandFor(duchess, "[FatherOfUnborn.GetFirstName]"), "Duchess") << "not pregnant: unchanged";
    auto child = std::make_unique<CUnbornChild>();
    child->SetMother(duchess);
    child->SetFather(m_Realm->m_Duke);
    duchess.GetRulerData()->m_Unborn.push_back(std::move(child));
    EXPECT_EQ(ExpandFor(duchess, "[FatherOfUnborn.GetFirstName]"), "Duke");
    // No line of succession yet: the heir is the null character.
    EXPECT_EQ(ExpandFor(m_Realm->m_King, "<[Heir.GetFirstName]>"), "<>");
}

TEST_F(CharacterScopeLinksTest, DeathDateIsTodayForACharacterMarkedToDie)
{
    CCharacter& elder = m_Realm->MakeCharacter("Elder");
    CDate death = Date_1_1_1;
    death.Parse("1010.3.4");
    elder.SetDeathDate(death);
    EXPECT_EQ(ExpandFor(elder, "[GetDeathDate]"), death.ToLocalizedString(false));
    ASSERT_NE(CCharacter::Today(), death);
    elder.SetDying(true);
    EXPECT_EQ(ExpandFor(elder, "[GetDeathDate]"), CCharacter::Today().ToLocalizedString(false));
}

TEST_F(CharacterScopeLinksTest, MonthlyIncomeShowsTheExpensesOnlyWhenThereAreAny)
{
    const std::string sign = "\xA7";
    const struct
    {
        float balance;
        float income;
        float expense;
        std::string expected;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, "Gold: " + sign + "Y0.00" + sign + "W"},
        {2.5f, 2.5f, 0.0f, "Gold: " + sign + "G+2.50" + sign + "W"},
        {-1.25f, 0.75f, 2.0f,
         "Gold: " + sign + "R-1.25" + sign + "W\nIncome: " + sign + "G+0.75" + sign + "W\nExpenses: " + sign +
             "R-2.00" + sign + "W"},
    };
    for (const auto& test : cases) {
        CCharacter& ruler = m_Realm->MakeCharacter("Ruler");
        CCharRulerData& data = *ruler.GetRulerData();
        data.m_Money[MONEY_MONTHLY_BALANCE] = CFixedPoint64(test.balance);
        data.m_Money[MONEY_INCOME] = CFixedPoint64(test.income);
        data.m_Money[MONEY_EXPENSE] = CFixedPoint64(test.expense);
        EXPECT_EQ(std::string(ExpandFor(ruler, "[GetMonthlyIncome]")), test.expected) << test.balance;
    }
}

TEST_F(CharacterScopeLinksTest, RelationToTheLocalPlayer)
{
    m_Realm->m_World.Player().SetCharacter(m_Realm->m_King);
    EXPECT_EQ(ExpandFor(m_Realm->m_King, "[GetPlayerRelation]"), "\nYou");
    CCharacter& son = m_Realm->MakeCharacter("Son");
    son.SetFather(m_Realm->m_King);
    m_Realm->m_King.AddChild(son);
    const CString relation = son.GetRelationTypeName(m_Realm->m_King, false);
    ASSERT_FALSE(relation.empty());
    EXPECT_EQ(ExpandFor(son, "[GetPlayerRelation]"), "\nYour " + relation);
    CString capitalised = relation;
    capitalised.CapitalizeFirst();
    EXPECT_EQ(ExpandFor(son, "[GetPlayerRelationCap]"), "\nYour " + capitalised);
    // No relation: the text stays as it was.
    CCharacter& stranger = m_Realm->MakeCharacter("Stranger");
    ASSERT_TRUE(stranger.GetRelationTypeName(m_Realm->m_King, false).empty());
    EXPECT_EQ(ExpandFor(stranger, "<[GetPlayerRelation]>"), "<>");
}

TEST_F(CharacterScopeLinksTest, HumanNamesOnlyAmongSeveralHumans)
{
    CCharacter& king = m_Realm->m_King;
    m_Realm->m_World.Player().SetCharacter(king);
    king.SetPlayer(true);
    EXPECT_EQ(ExpandFor(king, "<[GetHumanName]>"), "<>") << "the only human";
    CHumanPlayer& second = m_Realm->m_World.State().GetHumanPlayers().Append(CHumanPlayer("Brannoc", 7));
    second.SetCharacter(m_Realm->m_Duke);
    m_Realm->m_Duke.SetPlayer(true);
    const CString first = m_Realm->m_World.Player().GetName();
    const struct
    {
        CCharacter* character;
        const char* text;
        std::string expected;
    } cases[] = {
        {&m_Realm->m_Duke, "<[GetHumanName]>", "<Brannoc>"},
        {&m_Realm->m_Duke, "<[GetHumanNameLine]>", "<\nBrannoc>"},
        {&m_Realm->m_Duke, "<[GetSpaceHumanNameWithNewline]>", "< Brannoc\n>"},
        {&king, "<[GetHumanName]>", "<" + std::string(first) + ">"},
        // Not played by a human.
        {&m_Realm->m_Count, "<[GetHumanName]>", "<>"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(std::string(ExpandFor(*test.character, test.text)), test.expected) << test.text;
}

}  // namespace
