// Tests of the casus belli type's reader: the flags the war links read, and everything else passed over.
#include <gtest/gtest.h>

#include <string>

#include "source/war/casusbellitype.h"
#include "tests/support/titlesave.h"

namespace {

TEST(CasusBelliTypeTest, ReadsItsFlagsAndPassesOverTheRest)
{
    struct SCase
    {
        const char* text;
        bool hostile;
        bool full;
        bool majorRevolt;
    };
    const SCase cases[] = {
        {"claim={ }", false, false, false},
        {"claim={ hostile_against_others=yes }", true, false, false},
        {"claim={ full_hostility=yes is_permanent=yes can_use={ always=yes } }", false, true, false},
        {"claim={ hostile_against_others={ full_hostility=yes } }", false, false, false},
        {"claim={ on_success={ hostile_against_others=yes } full_hostility=no }", false, false, false},
        {"claim={ major_revolt=yes is_revolt_cb=yes }", false, false, true},
        {"claim={ major_revolt={ full_hostility=yes } }", false, false, false},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.text);
        CCasusBelliType type(0, "claim");
        ReadRecord(type, test.text);
        EXPECT_EQ(type.IsHostileAgainstOthers(), test.hostile);
        EXPECT_EQ(type.IsFullHostility(), test.full);
        EXPECT_EQ(type.IsMajorRevolt(), test.majorRevolt);
    }
}

}  // namespace
