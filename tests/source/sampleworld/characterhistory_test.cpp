// Tests of the sample world's character histories: after the set-up to the start date a dozen characters
// have the spouses, children, traits and houses their files give them, the consort and the murder of
// history stand, the child due after the start is not yet born, and no line of the set-up complains.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvn_core/luainterface.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/character_manager/charactermanager.h"
#include "source/decision/decisiondatabase.h"
#include "source/defines/defines.h"
#include "source/defines/definesloader.h"
#include "source/dynasty/dynasty.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"

namespace {
CCharacter& Person(uint32_t id)
{
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

std::vector<uint32_t> SortedIds(const std::vector<CCharacter*>& characters)
{
    std::vector<uint32_t> ids;
    for (const CCharacter* character : characters)
        ids.push_back(character->GetId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> SortedTraitKeys(const CCharacter& character)
{
    std::vector<std::string> keys;
    for (uint16_t index : character.GetTraits())
        keys.push_back(CTraitDatabase::Instance().GetTrait(index).GetKey());
    std::sort(keys.begin(), keys.end());
    return keys;
}

struct SPersonCase
{
    uint32_t id;
    const char* house;
    std::vector<uint32_t> spouses;
    std::vector<uint32_t> children;
    std::vector<std::string> traits;
};

// With the sample world's constants and governments, as the game starts it.
class SampleWorldCharacterHistoryTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        CreateLuaState(GetLuaState());
        ResetDefines();
    }
    void TearDown() override
    {
        CRunningSampleWorldTest::TearDown();
        ResetDefines();
    }
};

TEST_F(SampleWorldCharacterHistoryTest, ADozenCharactersStartAsTheirFilesSayWithoutAComplaint)
{
    ASSERT_TRUE(LoadDefines());
    CDecisionDatabase::Instance().LoadGovernments();
    CLogCapture log;
    COrvelIdler view(nullptr);
    PrepareWorld(view);
    view.BeginCampaign();
    StartWorld();
    EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>());
    EXPECT_EQ(log.Texts(LOG_HISTORICAL_SETUP_ERRORS), std::vector<std::string>());

    const SPersonCase cases[] = {
        {1, "Castemar", {4}, {25, 26, 27, 28}, {"edu_captain", "valiant"}},
        {2, "Castemar", {23}, {69, 70, 71, 72}, {"hale"}},
        {3, "Valdrenne", {6}, {29, 30, 31, 32}, {"lame", "steadfast"}},
        {8, "Mirevaux", {5}, {33, 34, 35, 36}, {"edu_listener"}},
        {21, "Skaldorn", {24}, {65, 66, 67, 68}, {}},
        {24, "Brannvik", {21}, {65, 66, 67, 68}, {}},
        {25, "Castemar", {48}, {73, 74}, {"edu_envoy", "openhanded"}},
        {33, "Orsolan", {56}, {85, 86}, {"grasping"}},
        {42, "Teluric", {}, {99, 100}, {"edu_reckoner"}},
        {45, "Sarravel", {68}, {103, 104}, {"fickle"}},
        {73, "Castemar", {}, {}, {"curious_child"}},
        {145, "Quintaro", {}, {}, {}},
    };
    for (const SPersonCase& test : cases) {
        const CCharacter& person = Person(test.id);
        ASSERT_TRUE(person.IsValid()) << test.id;
        EXPECT_EQ(person.GetDynasty().GetName(), test.house) << test.id;
        // The set-up of the campaign keeps the living spouses and lists the dead ones as former spouses.
        std::vector<CCharacter*> married = person.GetSpouses();
        for (const CCharacter* spouse : person.GetSpouses())
            EXPECT_TRUE(spouse->IsAliveNow()) << test.id << " " << spouse->GetId();
        married.insert(married.end(), person.GetFormerSpouses().begin(), person.GetFormerSpouses().end());
        EXPECT_EQ(SortedIds(married), test.spouses) << test.id;
        EXPECT_EQ(SortedIds(person.GetChildren()), test.children) << test.id;
        // The traits of the file are kept; the set-up gives the living the personality and education the
        // files leave out.
        const std::vector<std::string> held = SortedTraitKeys(person);
        EXPECT_TRUE(std::includes(held.begin(), held.end(), test.traits.begin(), test.traits.end())) << test.id;
        if (person.IsAliveNow())
            EXPECT_EQ(person.GetEducationTrait().IsValid(), !person.IsChild()) << test.id;
    }

    // The consort taken in 995 and the murder of 993.
    EXPECT_TRUE(Person(42).IsConsort(Person(145)));
    EXPECT_TRUE(Person(145).IsConsortOf(Person(42)));
    const CCharacterManager& manager = State().GetCharacterManager();
    const std::vector<CCharacter*>& dead = manager.GetDeadCharacters();
    EXPECT_NE(std::find(dead.begin(), dead.end(), &Person(24)), dead.end());
    EXPECT_EQ(Person(24).GetDeathDate(), DateOf("993.6.1"));
    EXPECT_EQ(Person(24).GetKillerId(), 66u);
    ASSERT_NE(Person(66).GetKillList(), nullptr);
    EXPECT_EQ(Person(66).GetKillList()->GetCount(), 1u);
    EXPECT_EQ(Person(5).GetDeathDate(), DateOf("988.3.1"));

    // Orla's daughter is due in the spring: at the start she is nobody's child and not among the living.
    const std::vector<CCharacter*>& living = manager.GetLivingCharacters();
    EXPECT_EQ(std::find(living.begin(), living.end(), &Person(146)), living.end());
    EXPECT_EQ(Person(146).GetBirthDate(), DateOf("1000.4.12"));
    EXPECT_EQ(&Person(146).GetMother(), &Person(48));
}
}  // namespace
