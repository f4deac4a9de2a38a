// Tests of a character's ruler state: landed and active-ruler marks, the realm AI's kind, the regent, and
// what gaining and losing a title changes; and of the liege links a going character leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/ai/realmai.h"
#include "source/character/charclaim.h"
#include "source/character_manager/charactermanager.h"
#include "source/government/government.h"
#include "source/settlement/settlement.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"

namespace {

struct STitleShape
{
    const char* key;
    int32_t flag;
    bool rebel;
    int32_t holding;
};

constexpr int32_t NoFlag = -1;

// A title with its marks set before the holder gets it, so that the gain sees them.
CLandedTitle& GiveTitle(CTestWorldCharacters& world, CCharacter& holder, const STitleShape& shape)
{
    CLandedTitle& title =
        CTitleDatabase::Instance().CreateLandedTitle(shape.key, TitleTierFromKey(shape.key), false, nullptr);
    if (shape.flag != NoFlag)
        title.SetFlag(ETitleFlag(shape.flag), true);
    title.SetRebel(shape.rebel);
    if (shape.holding != HOLDING_NONE)
        title.SetHolding(world.MakeHolding(shape.holding));
    title.ChangeHolder(holder);
    return title;
}

bool IsActiveRuler(const CCharacter& character)
{
    return (character.GetRulerData()->m_Flags1 & RULER1_ACTIVE_RULER) != 0;
}

bool IsLandedMark(const CCharacter& character)
{
    return (character.GetRulerData()->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

TEST(CharacterRulerStateTest, TheHeldTitlesDecideActiveRulerAndTheKindOfRealmAI)
{
    const STitleShape landless{"d_band", TITLE_FLAG_LANDLESS, false, HOLDING_NONE};
    const STitleShape rebel{"d_riot", NoFlag, true, HOLDING_NONE};
    const STitleShape county{"c_keep", NoFlag, false, HOLDING_NONE};
    const STitleShape barony{"b_keep", NoFlag, false, HOLDING_CASTLE};
    const STitleShape palace{"b_house", TITLE_FLAG_FAMILY_PALACE_BARONY, false, HOLDING_FAMILY_PALACE};
    struct SCase
    {
        const char* name;
        std::vector<STitleShape> titles;
        bool active;
        // Made when the ruler first became active, kept while it stays landed.
        bool ai;
        ERealmAIKind kind;
    };
    const SCase cases[] = {
        {"landless alone", {landless}, true, true, REALM_AI_RULER},
        {"landless with a rebel title", {landless, rebel}, false, true, REALM_AI_RULER},
        {"rebel, but a barony and a county", {landless, rebel, county, barony}, true, true, REALM_AI_RULER},
        {"a county alone", {county}, false, false, REALM_AI_RULER},
        {"a barony alone", {barony}, false, false, REALM_AI_PLAIN},
        {"a family palace alone", {palace}, true, true, REALM_AI_PATRICIAN},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CTestWorldCharacters world;
        CCharacter& ruler = world.MakeCharacter("Ruler");
        for (const STitleShape& shape : test.titles)
            GiveTitle(world, ruler, shape);
        EXPECT_TRUE(IsLandedMark(ruler));
        EXPECT_NE(ruler.GetFlags() & CHARACTER_HAS_HELD_TITLES, 0);
        EXPECT_EQ(IsActiveRuler(ruler), test.active);
        EXPECT_EQ((ruler.GetRulerData()->m_Flags4 & RULER4_PLAYABLE) != 0, test.active) << "playable";
        EXPECT_EQ(ruler.GetAI() != nullptr, test.ai) << "an active ruler of the running game gets its AI";
        const CRealmAI* ai = ruler.GetRealmBlock()->m_RealmAI.get();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->GetKind(), test.kind);
        EXPECT_EQ(&ai->GetOwner(), &ruler);
    }
}

TEST(CharacterRulerStateTest, LosingTheLastTitleEndsTheRealmAIAndKeepsTheRulerMark)
{
    CTestWorldCharacters world;
    CCharacter& ruler = world.MakeCharacter("Ruler");
    CLandedTitle& county = GiveTitle(world, ruler, {"c_keep", NoFlag, false, HOLDING_NONE});
    CLandedTitle& barony = GiveTitle(world, ruler, {"b_keep", NoFlag, false, HOLDING_CASTLE});
    ASSERT_NE(ruler.GetRealmBlock()->m_RealmAI, nullptr);
    ASSERT_NE(ruler.GetAI(), nullptr);
    barony.ChangeHolder(GetNullCharacter());
    county.ChangeHolder(GetNullCharacter());
    EXPECT_FALSE(IsLandedMark(ruler));
    EXPECT_FALSE(IsActiveRuler(ruler));
    EXPECT_EQ(ruler.GetRulerData()->m_Flags4 & RULER4_PLAYABLE, 0);
    EXPECT_EQ(ruler.GetRealmBlock()->m_RealmAI, nullptr);
    EXPECT_EQ(ruler.GetAI(), nullptr) << "no longer active, it leaves the AI's table";
    EXPECT_NE(ruler.GetFlags() & CHARACTER_HAS_HELD_TITLES, 0) << "once a ruler, always marked so";
}

TEST(CharacterRulerStateTest, ARealmAIOfTheRightKindIsKeptAndOneOfTheWrongKindReplaced)
{
    CTestWorldCharacters world;
    CCharacter& ruler = world.MakeCharacter("Ruler");
    GiveTitle(world, ruler, {"b_keep", NoFlag, false, HOLDING_CASTLE});
    const CRealmAI* plain = ruler.GetRealmBlock()->m_RealmAI.get();
    ASSERT_NE(plain, nullptr);
    ruler.RefreshRulerState(false);
    EXPECT_EQ(ruler.GetRealmBlock()->m_RealmAI.get(), plain) << "kept while it fits";
    const int32_t changes = plain->GetPendingRealmChanges();
    GiveTitle(world, ruler, {"b_mill", NoFlag, false, HOLDING_CASTLE});
    EXPECT_EQ(ruler.GetRealmBlock()->m_RealmAI.get(), plain);
    EXPECT_EQ(plain->GetPendingRealmChanges(), changes + 1) << "told that the realm changed";
    GiveTitle(world, ruler, {"c_keep", NoFlag, false, HOLDING_NONE});
    ASSERT_NE(ruler.GetRealmBlock()->m_RealmAI, nullptr);
    EXPECT_TRUE(ruler.GetRealmBlock()->m_RealmAI->IsRuler()) << "a county calls for the ruler AI";
}

TEST(CharacterRulerStateTest, ADeadCharactersRefreshOnlyClearsItsRegent)
{
    CTestWorldCharacters world;
    world.m_World.State().SetDate(DateOf("1000.1.1"));
    CCharacter& ruler = world.MakeCharacter("Ruler");
    CCharacter& regent = world.MakeCharacter("Regent");
    GiveTitle(world, ruler, {"c_keep", NoFlag, false, HOLDING_NONE});
    GiveTitle(world, ruler, {"b_keep", NoFlag, false, HOLDING_CASTLE});
    ASSERT_TRUE(IsActiveRuler(ruler));
    ruler.SetRegent(regent);
    ruler.SetBirthDate(DateOf("950.1.1"));
    ruler.SetDeathDate(DateOf("990.1.1"));
    ruler.RefreshRulerState(true);
    EXPECT_FALSE(ruler.GetRegent().IsValid());
    EXPECT_TRUE(IsActiveRuler(ruler)) << "the marks are left as they were";
    EXPECT_TRUE(IsLandedMark(ruler));

    // A living landed ruler keeps its regent.
    CCharacter& living = world.MakeCharacter("Living");
    GiveTitle(world, living, {"c_other", NoFlag, false, HOLDING_NONE});
    living.SetRegent(regent);
    living.RefreshRulerState(true);
    EXPECT_EQ(&living.GetRegent(), &regent);
    // An unlanded one loses it.
    CCharacter& courtier = world.MakeCharacter("Courtier");
    courtier.SetRegent(regent);
    courtier.RefreshRulerState(true);
    EXPECT_FALSE(courtier.GetRegent().IsValid());
}

TEST(CharacterRulerStateTest, OnlyANewFirstTitleOrAFirstCountyReChoosesTheGovernment)
{
    CTestWorldCharacters world;
    CGovernment handMade("hand_made_government");
    CCharacter& ruler = world.MakeCharacter("Ruler");
    ruler.SetGovernment(handMade);
    GiveTitle(world, ruler, {"c_keep", NoFlag, false, HOLDING_NONE});
    EXPECT_NE(&ruler.GetGovernment(), &handMade) << "the first county";

    GiveTitle(world, ruler, {"d_first", NoFlag, false, HOLDING_NONE});
    ruler.SetGovernment(handMade);
    GiveTitle(world, ruler, {"d_second", NoFlag, false, HOLDING_NONE});
    EXPECT_EQ(&ruler.GetGovernment(), &handMade) << "a second duchy leaves the first title as it was";
    GiveTitle(world, ruler, {"k_crown", NoFlag, false, HOLDING_NONE});
    EXPECT_NE(&ruler.GetGovernment(), &handMade) << "a kingdom becomes the first title";
}

TEST(CharacterRulerStateTest, AGainedTitleEndsTheClaimOnItAndBringsTheHolderHome)
{
    CTestRealm realm;
    CCharacter& mother = realm.MakeCharacter("Mother");
    CCharacter& heir = realm.MakeCharacter("Heir");
    CCharacter& child = realm.MakeCharacter("Child");
    heir.SetMother(mother);
    heir.AddChild(child);
    heir.SetEmployer(realm.m_Duke);
    heir.SetHost(realm.m_Duke);
    CTestWorldCharacters::MakeVassal(heir, realm.m_Duke);
    CLandedTitle& crown = CTitleDatabase::Instance().CreateLandedTitle("k_south", TITLE_TIER_KINGDOM, false, nullptr);
    heir.AddClaim(crown, true, false);
    for (CCharacter* character : {&realm.m_Duke, &realm.m_King, &realm.m_Emperor, &mother, &child})
        character->EnsureRealmBlock().m_Flags &= uint8_t(~REALM_STRENGTH_STALE);
    mother.GetRulerData()->m_Flags4 &= uint8_t(~RULER4_LOW);
    child.GetRulerData()->m_Flags4 &= uint8_t(~RULER4_LOW);

    crown.ChangeHolder(heir);
    EXPECT_FALSE(heir.HasClaim(crown, true, true, true));
    EXPECT_EQ(&heir.GetEmployer(), &heir);
    EXPECT_EQ(&heir.GetHost(), &heir);
    EXPECT_NE(heir.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING, 0);
    for (CCharacter* above : {&heir, &realm.m_Duke, &realm.m_King})
        EXPECT_NE(above->GetRealmBlock()->m_Flags & REALM_STRENGTH_STALE, 0) << above->GetBirthName();
    EXPECT_EQ(realm.m_Emperor.GetRealmBlock()->m_Flags & REALM_STRENGTH_STALE, 0) << "two lieges up, no more";
    EXPECT_NE(mother.GetRulerData()->m_Flags4 & RULER4_LOW, 0) << "a crown after a duchy at most";
    EXPECT_NE(child.GetRulerData()->m_Flags4 & RULER4_LOW, 0);

    // A prisoner gains a title where it is held.
    CCharacter& prisoner = realm.MakeCharacter("Prisoner");
    prisoner.SetHost(realm.m_Duke);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    realm.MakeTitle("c_cell", prisoner);
    EXPECT_EQ(&prisoner.GetHost(), &realm.m_Duke);
    EXPECT_EQ(&prisoner.GetEmployer(), &prisoner);
}

TEST(CharacterRulerStateTest, AQuietLossStillRefreshesTheRulerStateAndTheImmunity)
{
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet);
        CTestRealm realm;
        CCharacter& lord = realm.MakeCharacter("Lord");
        CTestWorldCharacters::MakeVassal(lord, realm.m_Duke);
        CLandedTitle& county = GiveTitle(realm, lord, {"c_keep", NoFlag, false, HOLDING_NONE});
        CLandedTitle& barony = GiveTitle(realm, lord, {"b_keep", NoFlag, false, HOLDING_CASTLE});
        ASSERT_TRUE(IsActiveRuler(lord));
        lord.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, false);
        realm.m_Duke.GetRealmBlock()->m_Flags &= uint8_t(~REALM_STRENGTH_STALE);

        lord.OnTitleLost(county, quiet);
        EXPECT_FALSE(IsActiveRuler(lord)) << "a barony alone";
        EXPECT_TRUE(IsLandedMark(lord));
        EXPECT_NE(lord.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING, 0);
        EXPECT_EQ((realm.m_Duke.GetRealmBlock()->m_Flags & REALM_STRENGTH_STALE) != 0, !quiet);
        // The title's own record is not touched by the hook; give it back as the holder change would.
        lord.OnTitleGained(county, false);
        EXPECT_TRUE(IsActiveRuler(lord));
        (void)barony;
    }
}

TEST(CharacterRulerStateTest, AGoingCharactersVassalsBecomeTheirOwnLieges)
{
    CTestWorldCharacters world;
    CCharacterManager& manager = world.m_World.State().GetCharacterManager();
    auto liege = std::make_unique<CCharacter>(false, true);
    liege->AssignNewIdentity();
    CCharacter& vassal = world.MakeCharacter("Vassal");
    CCharacter& subVassal = world.MakeCharacter("SubVassal");
    for (CCharacter* character : {liege.get(), &vassal, &subVassal})
        manager.AddCharacter(*character);
    vassal.SetLiege(*liege);
    subVassal.SetLiege(vassal);
    ASSERT_EQ(&subVassal.GetTopLiege(true), liege.get());
    subVassal.GetRulerData()->m_CachedTopLiege = liege.get();

    liege.reset();
    EXPECT_EQ(&vassal.GetLiege(), &vassal);
    EXPECT_EQ(&subVassal.GetLiege(), &vassal);
    EXPECT_EQ(subVassal.GetRulerData()->m_CachedTopLiege, nullptr);
    EXPECT_EQ(&subVassal.GetTopLiege(false), &vassal);
}

}  // namespace
