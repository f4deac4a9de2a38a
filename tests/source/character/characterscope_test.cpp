// Tests of the character's vocabulary in localised texts: names, nicknames, gendered words and pronouns,
// attributes, family and liege links, titles, the script scope's ROOT, variables and names players choose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/character/characterscope.h"
#include "source/nickname/nickname.h"
#include "source/script/globalvariables.h"
#include "source/script/scope.h"
#include "source/script/scopelocalization.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

const char* const ScopeTexts = "EV_SHE;she;\nEV_HE;he;\nEV_HIM;him;\nOBJ_PRONOUN_FEM;her;\n"
                               "OBJ_PRONOUN_FEM_CAP;Her Grace;\nOBJ_PRONOUN_MAL_CAP;His Grace;\n"
                               "king;King;\nking_female;Queen;\nnick_bold;the Bold;\nnick_fair;Fair;\n"
                               "WOMAN;woman;\nMAN;man;\nREL_MOTHER;mother;\nREL_FATHER;father;\n";

class CharacterScopeTest : public testing::Test
{
protected:
    void SetUp() override { InstallLocalizationScope(); }
    void TearDown() override { ClearGlobalVariables(); }

    static CString ExpandFor(CCharacter& character, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(text);
    }

    CInstalledTextDatabase m_Texts{ScopeTexts};
    CTestRealm m_Realm;
};

TEST_F(CharacterScopeTest, TablesHaveEveryRowAndTheirAliases)
{
    int32_t count = 0;
    const CScopeTableEntry* links = GetCharacterLinkTable(count);
    ASSERT_EQ(count, 46);
    for (int32_t row = 0; row < count; ++row)
        EXPECT_EQ(links[row].id, row) << links[row].name;
    const CScopeTableEntry* values = GetCharacterValueTable(count);
    ASSERT_EQ(count, 138);
    std::vector<int32_t> uses(126, 0);
    for (int32_t row = 0; row < count; ++row)
        ++uses[size_t(values[row].id)];
    for (int32_t id = 0; id < 126; ++id) {
        const int32_t expected = id == 20 || id == 21 || id == 113 ? 0 : (id >= 48 && id <= 62 ? 2 : 1);
        EXPECT_EQ(uses[size_t(id)], expected) << id;
    }
}

TEST_F(CharacterScopeTest, GenderedWordsTakeTheirKeysAndCapitaliseOnlyWhereAsked)
{
    CCharacter& woman = m_Realm.MakeCharacter("Maelis");
    woman.SetFemale(true);
    const struct
    {
        CCharacter* character;
        const char* text;
        const char* expected;
    } cases[] = {
        {&woman, "[GetSheHe]", "she"},
        {&woman, "[GetSubjectPronoun]", "she"},
        {&woman, "[GetSheHeOpp]", "he"},
        {&woman, "[GetSheHeCap]", "She"},
        // Its own key, not capitalised again.
        {&woman, "[GetHerHimCap]", "Her Grace"},
        {&woman, "[GetHerHim]", "her"},
        {&woman, "[GetKingQueen]", "Queen"},
        {&woman, "[GetFatherMotherCap]", "Mother"},
        {&m_Realm.m_King, "[GetKingQueen]", "King"},
        {&m_Realm.m_King, "[GetHerHimCap]", "His Grace"},
        {&m_Realm.m_King, "[GetManWoman]", "man"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ExpandFor(*test.character, test.text), test.expected) << test.text;
}

TEST_F(CharacterScopeTest, NamesNicknamesAttributesAndNumbers)
{
    CCharacter& knight = m_Realm.MakeCharacter("Orrel");
    const CNickname bold("nick_bold", true);
    const CNickname fair("nick_fair", false);
    knight.SetNickname(bold);
    EXPECT_EQ(ExpandFor(knight, "[GetFirstNameWithNick]"), "'the Bold' Orrel");
    knight.SetNickname(fair);
    EXPECT_EQ(ExpandFor(knight, "[GetFirstNameWithNick]"), "Orrel 'Fair'");
    knight.SetName("Tancred");
    EXPECT_EQ(ExpandFor(knight, "[GetFirstName]/[GetBirthName]"), "Tancred/Orrel");

    knight.AccessBaseAttributes().Set(1, -3);
    knight.AccessBaseAttributes().Set(4, 12);
    EXPECT_EQ(ExpandFor(knight, "[GetMartial] [GetLearning]"), "0 12");
    knight.SetAge(31);
    EXPECT_EQ(ExpandFor(knight, "[GetAgeYears]"), "31");
    EXPECT_EQ(ExpandFor(knight, "[GetID]"), ToString(int32_t(knight.GetId())));
    // Names are case-sensitive.
    EXPECT_EQ(ExpandFor(knight, "<[getfirstname]>"), "<>");
}

TEST_F(CharacterScopeTest, FamilyAndLiegeLinks)
{
    CCharacter& king = m_Realm.m_King;
    EXPECT_EQ(ExpandFor(m_Realm.m_Count, "[Liege.GetFirstName] and [GetFirstName]"), "Duke and Count");
    EXPECT_EQ(ExpandFor(m_Realm.m_Baron, "[TopLiege.GetFirstName]"), "Emperor");
    // An unmarried character stays where it is.
    EXPECT_EQ(ExpandFor(king, "[Spouse.GetFirstName]"), "King");
    CCharacter& queen = m_Realm.MakeCharacter("Ysolde");
    king.AddSpouse(queen);
    EXPECT_EQ(ExpandFor(king, "[Spouse.GetFirstName]"), "Ysolde");
    // A link to the null character leads on, and its values are empty.
    EXPECT_EQ(ExpandFor(king, "<[Father.GetFirstName]>"), "<>");
    CCharacter& heir = m_Realm.MakeCharacter("Edwin");
    heir.SetFather(king);
    EXPECT_EQ(ExpandFor(heir, "[Father.Liege.GetFirstName]"), "Emperor");
    EXPECT_EQ(ExpandFor(king, "[PrimaryTitle.GetBaseName]"), "k_north");
}

TEST_F(CharacterScopeTest, TopLiegeStopsAtTheSixthOfALongChain)
{
    std::vector<CCharacter*> chain{&m_Realm.MakeCharacter("Vassal")};
    for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6", "L7"}) {
        CCharacter& liege = m_Realm.MakeCharacter(name);
        chain.back()->SetLiege(liege);
        chain.push_back(&liege);
    }
    chain.back()->SetLiege(*chain.back());
    EXPECT_EQ(ExpandFor(*chain.front(), "[TopLiege.GetFirstName]"), "L6");
}

TEST_F(CharacterScopeTest, RootOfAScriptScopeVariablesAndChosenNames)
{
    CCharacter& guest = m_Realm.MakeCharacter("Guest");
    auto root = std::make_shared<CScope>();
    root->ResetToCharacter(&m_Realm.m_Duke);
    CScope scope;
    scope.ResetToCharacter(&guest);
    scope.SetRoot(root);
    root->SetLocalVariable("local_debt", CFixedPoint::FromRaw(-1500));
    CLocalizationScopeContext context;
    context.SetScope(scope);
    // The context keeps a copy: what the scope saves later is not seen.
    root->SetLocalVariable("local_later", CFixedPoint::FromRaw(1000));
    EXPECT_EQ(context.Expand("[Root.GetFirstName] greets [This.GetFirstName]"), "Duke greets Guest");
    EXPECT_EQ(ExpandFor(guest, "[Root.GetFirstName]"), "Guest");

    EXPECT_EQ(ExpandFor(guest, "[global_x.GetValue]"), "0");
    SetGlobalVariable("global_harvest", CFixedPoint::FromRaw(3000));
    EXPECT_EQ(ExpandFor(guest, "[global_harvest.GetValue]"), "3");
    EXPECT_EQ(context.Expand("[local_debt.GetValue] [local_later.GetValue] [local_none.GetValue]"), "-1.5 0 0");

    // A name a player chose is shown as written: not expanded again, and a '[' cuts nothing.
    guest.SetName("[GetFirstName][GetFirstName]");
    EXPECT_EQ(ExpandFor(guest, "[GetFirstName] arrives"), "[GetFirstName][GetFirstName] arrives");
    guest.SetName("Ser [Bold");
    EXPECT_EQ(ExpandFor(guest, "[GetFirstName] of [Father.GetFirstName]"), "Ser [Bold of ");
}

TEST_F(CharacterScopeTest, CopiedContextsKeepTheirOwnScriptScope)
{
    auto copy = std::make_unique<CLocalizationScopeContext>();
    {
        CScope scope;
        scope.ResetToCharacter(&m_Realm.m_Count);
        CLocalizationScopeContext context;
        context.SetScope(scope);
        *copy = context;
    }
    EXPECT_EQ(copy->Expand("[Root.Liege.GetFirstName]"), "Duke");
    CLocalizationScopeContext second(*copy);
    copy.reset();
    EXPECT_EQ(second.Expand("[Root.GetFirstName]"), "Count");
}

}  // namespace
