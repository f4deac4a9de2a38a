// Tests of the identity tables: new identities per machine, the static and play-made tables, duplicate
// identities, removal and the reset of a new game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentidobject.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

class CIdObject : public CPersistentIdObject
{
};

TEST(PersistentIdObjectTest, NewIdentitiesCarryTheMachineOffsetAndTheNextCount)
{
    InitIdSystem(41, 3);
    CIdObject object;
    EXPECT_TRUE(object.CreateNew());
    EXPECT_EQ(object.GetPersistentId(), CPersistentId(4715, 42));
    EXPECT_EQ(FindPersistentObject(CPersistentId(4715, 42)), &object);
    InitIdSystem(0, 1);
}

TEST(PersistentIdObjectTest, EachTableKeepsItsTypesAndANewGameEmptiesOnlyThePlayMadeTable)
{
    InitIdSystem(0, 0);
    CIdObject machineZero;
    machineZero.CreateNew();
    EXPECT_EQ(machineZero.GetPersistentId(), CPersistentId(4712, 1));
    CIdObject history;
    history.RegisterPersistentId(CPersistentId(66, 900), false);
    InitIdSystem(0, 1);
    CIdObject played;
    played.CreateNew();
    EXPECT_EQ(played.GetPersistentId(), CPersistentId(4713, 1));

    InitIdSystem(0, 1);
    EXPECT_EQ(FindPersistentObject(CPersistentId(4713, 1)), nullptr);
    EXPECT_FALSE(played.IsRegistered());
    EXPECT_EQ(FindPersistentObject(CPersistentId(4712, 1)), &machineZero);
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 900)), &history);
}

TEST(PersistentIdObjectTest, DuplicateIdentities)
{
    InitIdSystem(0, 1);
    CLogCapture log;
    CIdObject first;
    ASSERT_TRUE(first.RegisterPersistentId(CPersistentId(66, 5), false));
    {
        CIdObject refused;
        EXPECT_FALSE(refused.RegisterPersistentId(CPersistentId(66, 5), true));
        EXPECT_FALSE(refused.IsRegistered());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, LOG_KORVATH_ERROR);
    EXPECT_EQ(log.Lines()[0].text, "Failed to create id 5 66. Already exists in game.");
    {
        CIdObject second;
        EXPECT_TRUE(second.RegisterPersistentId(CPersistentId(66, 5), false));
        EXPECT_EQ(FindPersistentObject(CPersistentId(66, 5)), &second);
    }
    // The second object's entry left with it; the first keeps its own.
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 5)), &first);

    CIdObject taken;
    taken.RegisterPersistentId(CPersistentId(4713, 7), false);
    CIdObject moved;
    moved.RegisterPersistentId(CPersistentId(4713, 7), false);
    EXPECT_NE(moved.GetPersistentId(), CPersistentId(4713, 7));
    EXPECT_EQ(FindPersistentObject(moved.GetPersistentId()), &moved);

    CIdObject unset;
    unset.RegisterPersistentId(CPersistentId(), false);
    EXPECT_EQ(unset.GetPersistentId().GetType(), 4713u);
}

TEST(PersistentIdObjectTest, RemovalMarksTheIdentityAndReRegistrationMovesTheEntry)
{
    InitIdSystem(0, 1);
    CIdObject object;
    object.RegisterPersistentId(CPersistentId(66, 5), false);
    object.RegisterPersistentId(CPersistentId(66, 6), false);
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 5)), nullptr);
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 6)), &object);
    EXPECT_TRUE(object.RemoveFromIdTables());
    EXPECT_EQ(object.GetPersistentId(), CPersistentId(6, 65534));
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 6)), nullptr);
    // Out of the tables for good: a second removal finds nothing and keeps the marked identity.
    EXPECT_FALSE(object.IsRegistered());
    EXPECT_FALSE(object.RemoveFromIdTables());
    EXPECT_EQ(object.GetPersistentId(), CPersistentId(6, 65534));
}

TEST(PersistentIdObjectTest, AnIdentityReadIntoARegisteredObjectMovesItsEntry)
{
    InitIdSystem(0, 1);
    {
        CIdObject object;
        object.RegisterPersistentId(CPersistentId(66, 5), false);
        object.Read(*TextParser("id = { id = 9 type = 66 } }"));
        EXPECT_EQ(object.GetPersistentId(), CPersistentId(66, 9));
        EXPECT_EQ(FindPersistentObject(CPersistentId(66, 9)), &object);
        EXPECT_EQ(FindPersistentObject(CPersistentId(66, 5)), nullptr);
        // The unset identity leaves a registered object where it is.
        object.Read(*TextParser("id = { id = 0 type = 0 } }"));
        EXPECT_EQ(FindPersistentObject(CPersistentId(66, 9)), &object);
    }
    // Gone with the object: nothing dangles under either identity.
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 9)), nullptr);
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 5)), nullptr);
}

TEST(PersistentIdObjectTest, HighestIdsPerPlayMadeTypeFromBothTables)
{
    InitIdSystem(0, 0);
    CIdObject machineZeroLow;
    machineZeroLow.RegisterPersistentId(CPersistentId(4712, 3), false);
    CIdObject machineZeroHigh;
    machineZeroHigh.RegisterPersistentId(CPersistentId(4712, 90), false);
    CIdObject machineTwo;
    machineTwo.RegisterPersistentId(CPersistentId(4714, 7), false);
    CIdObject lastType;
    lastType.RegisterPersistentId(CPersistentId(9422, 11), false);
    // Types outside the play-made range count for nothing.
    CIdObject history;
    history.RegisterPersistentId(CPersistentId(66, 5000), false);
    CIdObject beyond;
    beyond.RegisterPersistentId(CPersistentId(9423, 5000), false);

    const std::vector<CPersistentId> highest = CollectHighestIds();
    ASSERT_EQ(highest.size(), size_t(PERSISTENT_ID_PLAY_TYPE_COUNT));
    for (uint32_t i = 0; i < highest.size(); ++i) {
        ASSERT_EQ(highest[i].GetType(), 4712 + i);
        const uint32_t expected = i == 0 ? 90 : i == 2 ? 7 : i == 4710 ? 11 : 0;
        EXPECT_EQ(highest[i].GetId(), expected) << "type " << 4712 + i;
    }
    InitIdSystem(0, 1);
}

TEST(PersistentIdObjectDeathTest, WithoutTablesNothingIsFound)
{
    // A fresh process of this test alone: no table has been made there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool none = !IsIdSystemInitialised() && FindPersistentObject(CPersistentId(66, 1)) == nullptr &&
                              FindPersistentObject(CPersistentId(4713, 1)) == nullptr;
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PersistentIdObjectTest, CharactersAreFoundByTheirTypeAndPlayMadeIdsOnlyInTheirTable)
{
    InitIdSystem(0, 1);
    CIdObject character;
    ASSERT_TRUE(character.RegisterPersistentId(CPersistentId(66, 77), false));
    CIdObject played;
    ASSERT_TRUE(played.RegisterPersistentId(CPersistentId(4713, 77), false));
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 77)), &character);
    EXPECT_EQ(FindPersistentObject(CPersistentId(67, 77)), nullptr) << "a dynasty of the same id is another object";
    EXPECT_EQ(FindPersistentObject(CPersistentId(4713, 77)), &played);
    InitIdSystem(0, 1);
    EXPECT_EQ(FindPersistentObject(CPersistentId(4713, 77)), nullptr) << "a new game empties the play-made table";
    EXPECT_EQ(FindPersistentObject(CPersistentId(66, 77)), &character);
}

}  // namespace
