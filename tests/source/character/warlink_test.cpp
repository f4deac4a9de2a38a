// Tests of the war state a character keeps and of the war links between characters: through the other's
// enemies, competing claims on one title, fighting on the same side, and lieges at war.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/diplomaticrelation.h"
#include "source/war/casusbellitype.h"
#include "source/war/war.h"
#include "tests/support/testrealm.h"

namespace {

class WarLinkWorld : public CTestWorldCharacters
{
public:
    // An independent ruler of a county and its barony.
    CCharacter& MakeRuler(const char* name)
    {
        CCharacter& ruler = MakeCharacter(name);
        CLandedTitle& county = MakeTitle(("c_" + std::string(name)).c_str(), ruler);
        MakeTitle(("b_" + std::string(name)).c_str(), ruler, county);
        return ruler;
    }
    // A running war whose opposing pairs share it in their relation records, as the war's set-up does.
    CWar& MakeWar(const std::vector<CCharacter*>& attackers, const std::vector<CCharacter*>& defenders,
                  const CCasusBelliType* type = nullptr, CLandedTitle* target = nullptr)
    {
        auto owned = std::make_unique<CWar>("test war");
        CWar& war = *owned;
        for (CCharacter* attacker : attackers)
            war.AddAttacker(*attacker);
        for (CCharacter* defender : defenders)
            war.AddDefender(*defender);
        war.SetCasusBelliType(type);
        if (target != nullptr)
            war.SetTargetTitle(*target);
        for (CCharacter* attacker : attackers) {
            for (CCharacter* defender : defenders)
                attacker->GetOrCreateRelationWith(*defender, true).SetWar(&war);
        }
        m_World.State().AddActiveWar(std::move(owned));
        return war;
    }
    void RefreshAll(const std::vector<CCharacter*>& characters)
    {
        for (CCharacter* character : characters)
            character->RefreshWarState();
    }
};

struct SLink
{
    bool hostile = false;
    bool direct = false;
    int32_t kind = -1;
    const CCharacter* through = nullptr;
};

SLink LinkOf(const CCharacter& from, const CCharacter& to)
{
    SLink link;
    link.through = &from.GetWarLink(to, link.hostile, link.direct, link.kind);
    return link;
}

TEST(WarStateTest, RefreshFindsEnemiesOnceTakesTheBringerAndKeepsFightsForAfterThePeace)
{
    WarLinkWorld world;
    CCharacter& attacker = world.MakeRuler("attacker");
    CCharacter& ally = world.MakeRuler("ally");
    CCharacter& defender = world.MakeRuler("defender");
    CCharacter& helper = world.MakeRuler("helper");
    CCasusBelliType hostileType(0, "test_hostile");
    hostileType.SetHostileAgainstOthers(true);
    CWar& first = world.MakeWar({&attacker, &ally}, {&defender});
    first.AddJoiner(ally, attacker);
    world.MakeWar({&attacker}, {&defender, &helper}, &hostileType);
    ally.GetRealmBlock()->m_Demesne->SetPeaceMonths(30);
    world.RefreshAll({&attacker, &ally, &defender, &helper});

    const CCharRealmBlock& attackerBlock = *attacker.GetRealmBlock();
    EXPECT_NE(attackerBlock.m_Flags & REALM_AT_WAR, 0);
    EXPECT_TRUE(attackerBlock.m_InHostileWar);
    EXPECT_EQ(attackerBlock.m_Enemies, (std::vector<CCharacter*>{&defender, &helper})) << "each once, in order";
    EXPECT_FALSE(ally.GetRealmBlock()->m_InHostileWar);
    EXPECT_EQ(&ally.GetFightsFor(), &attacker) << "the war names who brought it in";
    EXPECT_EQ(ally.GetRealmBlock()->m_Demesne->GetPeaceMonths(), 0);

    while (!world.m_World.State().GetActiveWars().empty())
        world.m_World.State().RemoveActiveWar(*world.m_World.State().GetActiveWars().front());
    world.RefreshAll({&attacker, &ally});
    EXPECT_EQ(ally.GetRealmBlock()->m_Flags & REALM_AT_WAR, 0);
    EXPECT_TRUE(ally.GetRealmBlock()->m_Enemies.empty());
    EXPECT_EQ(&ally.GetFightsFor(), &attacker) << "fights-for survives the rebuild";
}

TEST(WarLinkTest, AttackersOfOneDefenderOverOneTitleAreHostileWhenOneWarIsHostileToOthers)
{
    struct SCase
    {
        const char* name;
        bool firstHostile;
        bool secondHostile;
        bool sameTitle;
        bool oneWar;
        bool fullHostility;
        bool hostile;
    };
    const SCase cases[] = {
        {"one hostile type, same title", true, false, true, false, false, true},
        {"both hostile types", true, true, true, false, false, true},
        {"no hostile type", false, false, true, false, false, false},
        {"different titles", true, false, false, false, false, false},
        {"fellow attackers of one war", true, false, true, true, false, false},
        {"full hostility: the defender's first title", true, false, true, false, true, true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        WarLinkWorld world;
        CCharacter& first = world.MakeRuler("first");
        CCharacter& second = world.MakeRuler("second");
        CCharacter& defender = world.MakeRuler("defender");
        CLandedTitle& contested = world.MakeTitle("d_contested", defender);
        CLandedTitle& other = CTitleDatabase::Instance().CreateLandedTitle("d_other", TITLE_TIER_DUCHY, false, nullptr);
        CCasusBelliType hostileType(0, "test_hostile");
        hostileType.SetHostileAgainstOthers(true);
        hostileType.SetFullHostility(test.fullHostility);
        CCasusBelliType plainType(1, "test_plain");
        plainType.SetHostileAgainstOthers(test.secondHostile);
        if (test.oneWar) {
            world.MakeWar({&first, &second}, {&defender}, &hostileType, &contested);
        } else {
            world.MakeWar({&first}, {&defender}, test.firstHostile ? &hostileType : &plainType,
                          test.fullHostility ? nullptr : &contested);
            world.MakeWar({&second}, {&defender}, &plainType, test.sameTitle ? &contested : &other);
        }
        world.RefreshAll({&first, &second, &defender});
        const SLink link = LinkOf(first, second);
        EXPECT_EQ(link.hostile, test.hostile);
        EXPECT_FALSE(link.direct);
        EXPECT_EQ(link.kind, test.hostile ? 1 : 0);
        EXPECT_EQ(link.through, test.hostile ? &first : &GetNullCharacter());
    }
}

TEST(WarLinkTest, AttackingOneWhoFightsForMyLordMakesUsHostileThroughThatEnemy)
{
    for (const bool sameLord : {true, false}) {
        SCOPED_TRACE(sameLord);
        WarLinkWorld world;
        CCharacter& self = world.MakeRuler("self");
        CCharacter& lord = world.MakeRuler("lord");
        CCharacter& foe = world.MakeRuler("foe");
        CCharacter& other = world.MakeRuler("other");
        CCharacter& friendOfLord = world.MakeRuler("friend");
        CWar& lordsWar = world.MakeWar({&lord, &self}, {&foe});
        lordsWar.AddJoiner(self, lord);
        world.MakeWar({&other}, {&friendOfLord});
        world.RefreshAll({&self, &lord, &foe, &other, &friendOfLord});
        if (sameLord)
            friendOfLord.SetFightsFor(lord);
        ASSERT_EQ(&self.GetFightsFor(), &lord);

        const SLink link = LinkOf(self, other);
        EXPECT_EQ(link.hostile, sameLord);
        EXPECT_EQ(link.kind, sameLord ? 2 : 0);
        EXPECT_EQ(link.through, sameLord ? &friendOfLord : &GetNullCharacter());
        EXPECT_FALSE(link.direct);
    }
}

TEST(WarLinkTest, ADirectWarComesBeforeEveryOtherLink)
{
    WarLinkWorld world;
    CCharacter& attacker = world.MakeRuler("attacker");
    CCharacter& defender = world.MakeRuler("defender");
    world.MakeWar({&attacker}, {&defender});
    world.RefreshAll({&attacker, &defender});
    const SLink link = LinkOf(defender, attacker);
    EXPECT_TRUE(link.hostile);
    EXPECT_TRUE(link.direct);
    EXPECT_EQ(link.kind, 0);
    EXPECT_EQ(link.through, &defender);
}

TEST(WarLinkTest, BoundToFightForNeedsTheSameSideOrACommonEnemy)
{
    WarLinkWorld world;
    CCharacter& leader = world.MakeRuler("leader");
    CCharacter& ally = world.MakeRuler("ally");
    CCharacter& enemy = world.MakeRuler("enemy");
    CCharacter& stranger = world.MakeRuler("stranger");
    world.MakeWar({&leader, &ally}, {&enemy});
    world.RefreshAll({&leader, &ally, &enemy, &stranger});
    struct SCase
    {
        const char* name;
        const CCharacter* first;
        const CCharacter* second;
        const CCharacter* enemy;
        bool ignoreHostility;
        bool bound;
    };
    const SCase cases[] = {
        {"itself", &enemy, &enemy, nullptr, false, true},
        {"not yet marked co-belligerents", &ally, &leader, nullptr, false, false},
        {"a common enemy", &ally, &leader, &enemy, false, true},
        {"no common enemy", &stranger, &leader, &enemy, false, false},
        {"hostile to each other", &enemy, &leader, nullptr, false, false},
        {"hostility ignored, no mark", &enemy, &leader, nullptr, true, false},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(IsBoundToFightFor(*test.first, *test.second, test.enemy, test.ignoreHostility), test.bound);
    }
    ally.GetOrCreateRelationWith(leader, true).SetFlag(DIPLO_CO_BELLIGERENT, true);
    EXPECT_TRUE(IsBoundToFightFor(ally, leader, nullptr, false)) << "the war code's mark";
    EXPECT_TRUE(IsBoundToFightFor(leader, ally, nullptr, false));
}

TEST(WarLinkTest, AnyLiegeAtWarClimbsWhileTheTiersRise)
{
    CTestRealm realm;
    CCharacter& foe = realm.MakeCharacter("Foe");
    auto war = std::make_unique<CWar>("ducal war");
    war->AddAttacker(realm.m_Duke);
    war->AddDefender(foe);
    realm.m_World.State().AddActiveWar(std::move(war));
    realm.m_Duke.RefreshWarState();
    const std::pair<CCharacter*, bool> cases[] = {
        {&realm.m_Baron, true}, {&realm.m_Count, true}, {&realm.m_Duke, false}, {&realm.m_Emperor, false}};
    for (const auto& [character, expected] : cases) {
        SCOPED_TRACE(character->GetBirthName());
        EXPECT_EQ(IsAnyLiegeAtWar(*character), expected);
    }
    // A liege of no higher rank ends the climb before the duke.
    realm.m_Count.SetLiege(realm.m_Baron);
    realm.m_Baron.SetLiege(realm.m_Duke);
    CCharacter& knight = realm.MakeCharacter("Knight");
    knight.SetLiege(realm.m_Count);
    EXPECT_FALSE(IsAnyLiegeAtWar(knight)) << "count, then a mere baron";
    EXPECT_TRUE(IsAnyLiegeAtWar(realm.m_Baron));
}

}  // namespace
