// Tests of the flag name registry: indices in order of first registration, exact names, the error name,
// and look-ups and names that stay right while other threads register.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "source/script/flagregistry.h"

namespace {

TEST(FlagRegistryTest, IndicesFollowTheOrderOfFirstRegistration)
{
    CFlagNameRegistry registry;
    EXPECT_EQ(registry.GetId("a"), 0);
    EXPECT_EQ(registry.GetId("b"), 1);
    EXPECT_EQ(registry.GetId("a"), 0);
    EXPECT_EQ(registry.GetCount(), 2);
    EXPECT_EQ(registry.GetName(1), "b");
    EXPECT_EQ(registry.GetName(0), "a");
}

TEST(FlagRegistryTest, FindIdNeverRegisters)
{
    CFlagNameRegistry registry;
    EXPECT_EQ(registry.FindId("c"), -1);
    EXPECT_EQ(registry.GetCount(), 0);
    registry.GetId("c");
    EXPECT_EQ(registry.FindId("c"), 0);
    EXPECT_EQ(registry.GetCount(), 1);
}

TEST(FlagRegistryTest, NamesAreExactByteStrings)
{
    CFlagNameRegistry registry;
    const CString high("\xE9l\xFCte\x80\xFF");
    const struct
    {
        CString name;
        int32_t id;
    } cases[] = {
        {"raiding_adventurer", 0},
        {"Raiding_Adventurer", 1},
        {high, 2},
        {"", 3},
        // The error name is no registered name: as a flag it is a name like any other.
        {"ERROR_FLAG_INDEX", 4},
        {CString("a\0b", 3), 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.GetId(c.name), c.id) << c.name;
    for (const auto& c : cases) {
        EXPECT_EQ(registry.FindId(c.name), c.id) << c.name;
        EXPECT_EQ(registry.GetName(c.id), c.name) << c.name;
    }
    // A name with a zero byte differs from its part before the zero, though both hash alike.
    EXPECT_EQ(registry.FindId("a"), -1);
    EXPECT_EQ(registry.GetName(-1), "ERROR_FLAG_INDEX");
}

TEST(FlagRegistryTest, LookUpsWhileOtherThreadsRegisterSeeNothingOrTheFinalIndex)
{
    constexpr int32_t NameCount = 20000;
    auto nameOf = [](int32_t i) { return CString("flag_" + std::to_string(i)); };
    CFlagNameRegistry registry;
    const CString first = nameOf(0);
    const CString* firstName = &registry.GetName(registry.GetId(first));
    std::atomic<bool> done{false};
    std::atomic<int32_t> wrong{0};

    // One writer registers the names in order; two more register the same names from the other end, so
    // both kinds of race happen: new names and names another thread is entering.
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int32_t i = 1; i < NameCount; ++i)
            registry.GetId(nameOf(i));
    });
    threads.emplace_back([&] {
        for (int32_t i = NameCount - 1; i >= 1; i -= 3)
            registry.GetId(nameOf(i));
    });
    for (int32_t reader = 0; reader < 2; ++reader) {
        threads.emplace_back([&, reader] {
            int32_t i = reader;
            while (!done.load()) {
                const CString name = nameOf(i % NameCount);
                const int32_t id = registry.FindId(name);
                if (id != -1 && registry.GetName(id) != name)
                    ++wrong;
                i += 7;
            }
        });
    }
    threads[0].join();
    threads[1].join();
    done = true;
    threads[2].join();
    threads[3].join();

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(registry.GetCount(), NameCount);
    // Every index names one name, every name has one index.
    std::vector<bool> seen(NameCount, false);
    for (int32_t i = 0; i < NameCount; ++i) {
        const int32_t id = registry.FindId(nameOf(i));
        ASSERT_GE(id, 0);
        ASSERT_LT(id, NameCount);
        EXPECT_FALSE(seen[size_t(id)]);
        seen[size_t(id)] = true;
        EXPECT_EQ(registry.GetName(id), nameOf(i));
    }
    // The reference handed out before all those registrations still names the first flag.
    EXPECT_EQ(&registry.GetName(0), firstName);
    EXPECT_EQ(*firstName, first);
}

TEST(FlagRegistryTest, TheProgramsRegistryNumbersNewNamesInOrder)
{
    const int32_t first = FlagRegistry::GetId("flag_registry_test_first");
    const int32_t second = FlagRegistry::GetId("flag_registry_test_second");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(FlagRegistry::GetId("flag_registry_test_first"), first);
    EXPECT_EQ(FlagRegistry::FindId("flag_registry_test_second"), second);
    EXPECT_EQ(FlagRegistry::FindId("flag_registry_test_never"), -1);
    EXPECT_EQ(FlagRegistry::GetName(second), "flag_registry_test_second");
    EXPECT_EQ(FlagRegistry::GetName(-1), "ERROR_FLAG_INDEX");
}

}  // namespace
