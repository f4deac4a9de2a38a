// Tests of character names: the birth name and the adopted name, regnal numbers through the culture's name
// forms, patronymics of the fixture cultures, nicknames, titled names and the courtier's rank word.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/nickname/nickname.h"
#include "source/religion/religion.h"
#include "tests/support/testdata.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

const char* const NameTexts = "TITLED_NAME;$TITLE$$NAME$ of $HOLDING$;\n"
                              "TITLED_FIRST_NAME;$TITLE$$NAME$;\nNAME_WITH_HOLDING;$NAME$ of $HOLDING$;\n"
                              "NAME_W_NICK;$TITLE$ $NAME$ $NICK$;\n"
                              "NAME_W_NICK_NO_TITLE;$NAME$ $NICK$;\n"
                              "NICK_W_NAME;$NICK$ $TITLE$ $NAME$;\n"
                              "NICK_W_NAME_NO_TITLE;$NICK$ $NAME$;\n"
                              "TITLED_NAME_W_NICK;$TITLE$ $NAME$ $NICK$ of $HOLDING$;\n"
                              "king;King;\nking_female;Queen;\nduke;Duke;\ncount;Count;\n"
                              "COURTIER_MALE;courtier;\nCOURTIER_FEMALE;lady-in-waiting;\n"
                              "nick_great;the Great;\nnick_bold;Bold;\n";

class CharacterNameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream file(TestDataFolder() / "cultures" / "patronymic_cultures.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        auto parser = TextParser(text.str(), "patronymic_cultures.txt");
        CCultureDatabase::Instance().ReadCultureFile(*parser);
    }
    void TearDown() override { CCultureDatabase::Instance().Clear(); }

    static const CCulture& Culture(const char* key) { return CCultureDatabase::Instance().FindCulture(key); }

    // A character of the culture, child of a father of the given first name.
    CCharacter& SonOf(const char* father, const char* culture, bool female = false)
    {
        CCharacter& parent = m_Realm.MakeCharacter(father);
        CCharacter& child = m_Realm.MakeCharacter(female ? "Elvira" : "Sancho");
        child.SetFemale(female);
        child.SetCulture(Culture(culture));
        child.SetFather(parent);
        return child;
    }

    CInstalledTextDatabase m_Texts{NameTexts};
    CTestRealm m_Realm;
};

TEST_F(CharacterNameTest, TheBirthNameShowsUntilANameIsAdopted)
{
    CCharacter& unnamed = m_Realm.MakeCharacter("");
    unnamed.SetName("Perrin");
    EXPECT_EQ(unnamed.GetBirthName(), "Perrin") << "a character without a birth name takes it as its birth name";
    EXPECT_TRUE(unnamed.GetNameOverride().empty());

    CCharacter& named = m_Realm.MakeCharacter("Orrel");
    EXPECT_EQ(named.GetFirstName(), "Orrel");
    EXPECT_EQ(named.GetDisplayName(), "Orrel");
    named.SetName("Tancred");
    EXPECT_EQ(named.GetBirthName(), "Orrel");
    EXPECT_EQ(named.GetFirstName(), "Tancred");
    named.ResetName();
    EXPECT_EQ(named.GetFirstName(), "Orrel");
}

TEST_F(CharacterNameTest, RegnalNumbersCountNamesakesThroughTheNameForms)
{
    CTestRealm& realm = m_Realm;
    CCharacter& king = realm.m_King;
    king.SetBirthName("Charles");
    for (const char* earlier : {"Charles", "Karl", "Charles"})
        realm.m_Kingdom.AddPreviousHolder(realm.MakeCharacter(earlier).GetId());
    realm.m_Kingdom.AddPreviousHolder(realm.MakeCharacter("Louis").GetId());
    EXPECT_EQ(king.GetFirstName(realm.m_Kingdom, nullptr), "Charles IV") << "Karl's form is Charles";
    EXPECT_TRUE(king.IsSameRegnalName(realm.MakeCharacter("Karl"), nullptr));
    EXPECT_FALSE(king.IsSameRegnalName(realm.MakeCharacter("Louis"), nullptr));

    // The numeral follows the first word; a barony or a county never numbers.
    king.SetName("Charles Martel");
    EXPECT_EQ(king.GetFirstName(realm.m_Kingdom, nullptr), "Charles IV Martel");
    realm.m_County.AddPreviousHolder(realm.MakeCharacter("Charles").GetId());
    realm.m_Barony.AddPreviousHolder(realm.MakeCharacter("Charles").GetId());
    EXPECT_EQ(king.GetFirstName(realm.m_County, nullptr), "Charles Martel");
    EXPECT_EQ(king.GetFirstName(realm.m_Barony, nullptr), "Charles Martel");
    EXPECT_EQ(king.GetFirstName(GetNullTitle(), nullptr), "Charles Martel");

    // A sole holder has no numeral; the first of two becomes I once the second is listed.
    CCharacter& duke = realm.m_Duke;
    duke.SetBirthName("Jean");
    realm.m_Duchy.AddPreviousHolder(duke.GetId());
    EXPECT_EQ(duke.GetFirstName(realm.m_Duchy, nullptr), "Jean");
    CCharacter& second = realm.MakeCharacter("Jean Baptiste");
    realm.m_Duchy.AddPreviousHolder(second.GetId());
    EXPECT_EQ(duke.GetFirstName(realm.m_Duchy, nullptr), "Jean I");
    EXPECT_EQ(second.GetFirstName(realm.m_Duchy, nullptr), "Jean II Baptiste");
}

TEST_F(CharacterNameTest, PatronymicsOfTheFixtureCultures)
{
    const struct
    {
        const char* father;
        const char* culture;
        bool female;
        const char* patronymic;
    } cases[] = {
        {"Pedro", "spanish", false, "P\xE9rez"},
        {"Diego", "spanish", false,
         "D\xED"
         "az"},
        {"Fernando", "spanish", false, "Fernandez"},
        {"Rodrigo", "spanish", false, "Rodriguez"},
        {"Ram\xF3n", "spanish", false, "Raim\xFAndez"},
        {"io", "spanish", false, "ez"},
        {"Sebasti\xE3o", "spanish", false, "Sebasti\xE3nez"},
        {"Blasco", "spanish", false, "Vel\xE1zquez"},
        {"Magnus", "norse", false, "Magnusson"},
        {"Magnus", "norse", true, "Magnusdottir"},
        {"Olaf Tryggve", "norse", false, "Olafsson"},
        {"Aed", "gaelic", false, "mac Aed"},
        {"Domnalls", "gaelic", true, "nic Domnalls"},
        {"Charles", "frankish", false, ""},
        {"Aeio", "spanish", false, "Aez"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::string(expected.father) + " / " + expected.culture);
        const CCharacter& child = SonOf(expected.father, expected.culture, expected.female);
        EXPECT_EQ(child.GetPatronymic(), expected.patronymic);
    }
    CCharacter& orphan = m_Realm.MakeCharacter("Sancho");
    orphan.SetCulture(Culture("spanish"));
    EXPECT_EQ(orphan.GetPatronymic(), "");
    // Without a house the patronymic is the surname of every text.
    EXPECT_EQ(SonOf("Pedro", "spanish").GetDisplayName(), "Sancho P\xE9rez");
    EXPECT_EQ(SonOf("Pedro", "spanish").GetFirstNameWithPatronymic(GetNullTitle()), "Sancho P\xE9rez");
}

TEST_F(CharacterNameTest, TitledNamesNicknamesAndTheDynastyOrder)
{
    CTestRealm& realm = m_Realm;
    CCharacter& king = realm.m_King;
    king.SetBirthName("Charles");
    realm.m_Kingdom.SetName("Varrow", false);
    realm.m_Kingdom.AddPreviousHolder(realm.MakeCharacter("Charles").GetId());
    EXPECT_EQ(king.GetDisplayName(), "King Charles II of Varrow");
    EXPECT_EQ(king.GetDisplayName(GetNullTitle(), nullptr, true), "King Charles of Varrow");
    king.SetFemale(true);
    EXPECT_EQ(king.GetTitle(false), "Queen");
    king.SetFemale(false);

    EXPECT_EQ(king.GetTitledName(GetNullTitle(), false), "King Charles II of Varrow");
    EXPECT_EQ(king.GetTitledName(GetNullTitle(), true), "King Charles of Varrow");
    EXPECT_EQ(king.GetTitledFirstName(GetNullTitle(), true, true), "King Charles II");
    EXPECT_EQ(king.GetTitledFirstName(GetNullTitle(), true, false), "King Charles");
    EXPECT_EQ(king.GetNameWithHolding(), "Charles of Varrow");
    EXPECT_EQ(king.GetNameFittingLength(40), "King Charles II of Varrow");
    EXPECT_EQ(king.GetNameFittingLength(12), "Charles II");

    const CNickname great("nick_great", false);
    const CNickname bold("nick_bold", true);
    king.SetNickname(great);
    EXPECT_EQ(king.GetDisplayName(), "King Charles the Great") << "a nickname drops the numeral";
    EXPECT_EQ(king.GetFullDisplayName(), "King Charles II the Great of Varrow") << "the window keeps it";
    king.SetNickname(bold);
    EXPECT_EQ(king.GetDisplayName(), "Bold King Charles");
    const CString other("Louis");
    EXPECT_EQ(king.GetDisplayName(GetNullTitle(), &other, false), "King Louis of Varrow")
        << "an override name ignores the nickname";

    // A courtier is named by first name and house; the culture may put the house first.
    CCharacter& courtier = realm.MakeCharacter("Perrin");
    EXPECT_EQ(courtier.GetTitle(false), "Courtier");
    courtier.SetFemale(true);
    EXPECT_EQ(courtier.GetTitle(false), "Lady-in-waiting");
    courtier.SetFemale(false);
    courtier.SetNickname(great);
    EXPECT_EQ(courtier.GetDisplayName(), "Perrin the Great");
    courtier.SetNickname(GetNullNickname());
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(Culture("frankish"), "Aurel", GetNullReligion());
    courtier.SetDynasty(house);
    courtier.SetCulture(Culture("frankish"));
    EXPECT_EQ(courtier.GetDisplayName(), "Perrin Aurel");
    EXPECT_EQ(courtier.GetNameWithDynasty(GetNullTitle()), "Perrin Aurel");
    EXPECT_EQ(courtier.GetTitledName(GetNullTitle(), false), "Perrin Aurel") << "without a title, name and house";
    courtier.SetBirthName("\xC9mile");
    EXPECT_EQ(courtier.GetSortName(), "emile aurel");
    courtier.SetBirthName("Perrin");
    const_cast<CCulture&>(Culture("frankish")).SetDynastyNameFirst(true);
    EXPECT_EQ(courtier.GetDisplayName(), "Aurel Perrin");
    courtier.SetDynasty(GetNullDynasty());
    CDynastyDatabase::Instance().Clear();
}

}  // namespace
