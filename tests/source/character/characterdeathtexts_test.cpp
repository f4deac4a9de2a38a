// Tests of the texts that tell when and how a character died: the date of death, the reason's date line,
// the cause with and without a killer or by a deadly trait, and the values of characters that show them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/charrulerdata.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/modifier/modifiertypes.h"
#include "source/script/scopelocalization.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

const char* const DeathTexts =
    "CH_BORN;Born;\nDEATH_DATE_MURDER;Slain on $DATE$ aged $AGE$;\n"
    "DEATH_DATE_DESC;Died on $DATE$;\n"
    "DEATH_MURDER;murdered by $KILLER$ in [Root.GetFirstName]'s hall;\n"
    "DEATH_MURDER_NO_KILLER;murdered by unknown hands;\nDEATH_TRAIT;taken by $TRAIT_DEATH$;\n"
    "deathtexts_pox_death;the pox;\n";

const char* const DeathReasons = "death_natural = { long_desc = DEATH_NATURAL }\n"
                                 "death_murder = { long_desc = DEATH_MURDER death_date_desc = DEATH_DATE_MURDER "
                                 "can_nokiller = yes }\n"
                                 "death_trait = { long_desc = DEATH_TRAIT }\n";

uint16_t HealthTrait(const char* key, int32_t health, int32_t penalty)
{
    auto made = std::make_unique<CTrait>(key);
    made->SetValue(MODIFIER_KIND_HEALTH, CFixedPoint::FromRaw(health));
    made->SetValue(MODIFIER_KIND_HEALTH_PENALTY, CFixedPoint::FromRaw(penalty));
    return CTraitDatabase::Instance().Add(std::move(made)).GetIndex();
}

class CharacterDeathTextsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Content.WriteFile("common/death/a.txt", DeathReasons);
        MountAll();
        CDeathReasonDatabase::Instance().Load();
        m_Texts = std::make_unique<CInstalledTextDatabase>(DeathTexts);
        m_Realm = std::make_unique<CTestRealm>();
        m_Realm->m_World.State().SetDate(DateOf("1050.6.1"));
        InstallLocalizationScope();
    }
    void TearDown() override
    {
        m_Realm.reset();
        m_Texts.reset();
        m_Content.WriteFile("common/death/a.txt", "");
        CDeathReasonDatabase::Instance().Load();
        CVirtualFileSystemTest::TearDown();
    }

    // A character of 40 who died on 1050.3.2 of the reason, by the killer's hand when given.
    CCharacter& Dead(const char* name, const char* reason, const CCharacter* killer)
    {
        CCharacter& character = m_Realm->MakeCharacter(name);
        character.SetBirthDate(DateOf("1010.1.1"));
        character.SetDeathDate(DateOf("1050.3.2"));
        character.SetAge(40);
        character.SetDeathCause(FindTokenId(reason), killer != nullptr ? killer->GetId() : 0);
        return character;
    }
    static CString ExpandFor(CCharacter& character, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(text);
    }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
    std::unique_ptr<CTestRealm> m_Realm;
};

TEST_F(CharacterDeathTextsTest, TheDateOfDeathAndTheReasonsDateLine)
{
    CCharacter& slain = Dead("Orrel", "death_murder", &m_Realm->m_King);
    EXPECT_EQ(slain.GetDeathDateText(), DateOf("1050.3.2").ToLocalizedString(false));
    EXPECT_EQ(slain.GetDeathText(), "Slain on " + DateOf("1050.3.2").ToLocalizedString(false) + " aged 40");
    CCharacter& natural = Dead("Maelis", "death_natural", nullptr);
    EXPECT_EQ(natural.GetDeathText(), "Died on " + DateOf("1050.3.2").ToLocalizedString(false))
        << "the reason's default key";

    // A death still pending shows today's date.
    CCharacter& dying = m_Realm->MakeCharacter("Dying");
    dying.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    EXPECT_EQ(dying.GetDeathDateText(), DateOf("1050.6.1").ToLocalizedString(false));
}

TEST_F(CharacterDeathTextsTest, TheCauseByKillerByUnknownHandsAndByTrait)
{
    const CString killerName = m_Realm->m_King.GetTitledName(m_Realm->m_King.GetNamingTitle(), false);
    CCharacter& pox = Dead("Poxed", "death_trait", nullptr);
    pox.AddTrait(HealthTrait("deathtexts_mild", -500, 0));
    pox.AddTrait(HealthTrait("deathtexts_pox", 0, -2000));
    CCharacter& healthy = Dead("Healthy", "death_trait", nullptr);
    healthy.AddTrait(HealthTrait("deathtexts_hale", 1000, 0));
    const struct
    {
        CCharacter* character;
        std::string expected;
    } cases[] = {
        {&Dead("Orrel", "death_murder", &m_Realm->m_King),
         "murdered by " + std::string(killerName) + " in Orrel's hall"},
        {&Dead("Tancred", "death_murder", nullptr), "murdered by unknown hands"},
        {&pox, "taken by the pox"},
        {&m_Realm->MakeCharacter("Living"), ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(std::string(test.character->GetDeathReasonText()), test.expected) << test.character->GetFirstName();
    // Without a deadly trait the key goes without the trait's text.
    const std::string unknown = healthy.GetDeathReasonText();
    EXPECT_EQ(unknown.rfind("taken by ", 0), 0u) << unknown;
    EXPECT_EQ(unknown.find("pox"), std::string::npos) << unknown;
}

TEST_F(CharacterDeathTextsTest, TheDeadliestTraitIsTheMostNegativeHealthTheFirstOfEquals)
{
    const uint16_t mild = HealthTrait("deathtexts_cough", -500, 0);
    const uint16_t grave = HealthTrait("deathtexts_plague", 3000, -2000);
    const uint16_t equal = HealthTrait("deathtexts_plague_too", -2000, 0);
    const uint16_t hale = HealthTrait("deathtexts_strong", 2000, 0);
    const struct
    {
        std::vector<uint16_t> traits;
        const char* expected;
    } cases[] = {
        {{hale}, nullptr},
        {{}, nullptr},
        {{mild, hale}, "deathtexts_cough"},
        {{mild, grave, equal}, "deathtexts_plague"},
        {{equal, grave}, "deathtexts_plague_too"},
    };
    for (const auto& test : cases) {
        CCharacter& character = m_Realm->MakeCharacter("Sick");
        for (const uint16_t trait : test.traits)
            character.AddTrait(trait);
        const CTrait& deadliest = character.GetDeadliestTrait();
        if (test.expected == nullptr)
            EXPECT_FALSE(deadliest.IsValid());
        else
            EXPECT_EQ(deadliest.GetKey(), test.expected);
    }
}

TEST_F(CharacterDeathTextsTest, TheValuesOfCharactersThatShowTheDeath)
{
    CCharacter& slain = Dead("Orrel", "death_murder", nullptr);
    const CString born =
        CString("Born: ") + COLOR_ESCAPE + "Y" + DateOf("1010.1.1").ToLocalizedString(false) + COLOR_ESCAPE + "W";
    EXPECT_EQ(ExpandFor(slain, "[GetBornAndDeathDate]"),
              born + "\nSlain on " + DateOf("1050.3.2").ToLocalizedString(false) + " aged 40");
    EXPECT_EQ(ExpandFor(slain, "[GetDeathDate]"), DateOf("1050.3.2").ToLocalizedString(false));
    EXPECT_EQ(ExpandFor(slain, "[GetDeathReason]/[GetDeathReasonCap]"),
              "murdered by unknown hands/Murdered by unknown hands");

    CCharacter& living = m_Realm->MakeCharacter("Living");
    living.SetBirthDate(DateOf("1010.1.1"));
    EXPECT_EQ(ExpandFor(living, "[GetBornAndDeathDate]"), born) << "no death line for the living";
}

}  // namespace
