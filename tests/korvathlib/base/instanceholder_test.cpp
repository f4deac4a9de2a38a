// Tests of the instance holder: one instance per accessor, installs that destroy exactly the replaced
// instance, and an exit release that destroys only what is held.
#include <gtest/gtest.h>

#include <stdexcept>

#include "korvathlib/base/instanceholder.h"

namespace {

// Counts its destructions in a counter the test owns.
class CCountedService
{
public:
    explicit CCountedService(int& destroyed) : m_Destroyed(destroyed) {}
    virtual ~CCountedService() { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

class CDerivedService : public CCountedService
{
public:
    CDerivedService(int& destroyed, int& derivedDestroyed) : CCountedService(destroyed), m_Derived(derivedDestroyed) {}
    ~CDerivedService() override { ++m_Derived; }

private:
    int& m_Derived;
};

TEST(InstanceHolderTest, AnAccessorCalledTwiceGivesOneInstance)
{
    int destroyed = 0;
    int created = 0;
    {
        CInstanceHolder<CCountedService> holder;
        auto access = [&]() -> CCountedService& {
            return holder.GetOrCreate([&] {
                ++created;
                return new CCountedService(destroyed);
            });
        };
        CCountedService& first = access();
        EXPECT_EQ(&access(), &first);
        EXPECT_EQ(holder.Get(), &first);
        EXPECT_EQ(created, 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(InstanceHolderTest, InstallingDestroysOnlyADifferentInstanceAndOnlyOnce)
{
    int destroyed = 0;
    int derivedDestroyed = 0;
    CInstanceHolder<CCountedService> holder;
    auto* first = new CDerivedService(destroyed, derivedDestroyed);
    holder.Install(first);
    holder.Install(first);
    EXPECT_EQ(destroyed, 0);

    auto* second = new CCountedService(destroyed);
    holder.Install(second);
    // Through the virtual destructor: the derived part went too.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(derivedDestroyed, 1);
    EXPECT_EQ(holder.Get(), second);

    holder.Install(nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(InstanceHolderTest, TakingOutLeavesTheHolderEmptyAndTheInstanceAlive)
{
    int destroyed = 0;
    CCountedService* taken = nullptr;
    {
        CInstanceHolder<CCountedService> holder;
        holder.Install(new CCountedService(destroyed));
        taken = holder.TakeOut();
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_EQ(holder.TakeOut(), nullptr);
    }
    EXPECT_EQ(destroyed, 0);
    delete taken;
    EXPECT_EQ(destroyed, 1);
}

TEST(InstanceHolderTest, AHolderNeverFilledDestroysNothing)
{
    int destroyed = 0;
    {
        CInstanceHolder<CCountedService> holder;
        EXPECT_EQ(holder.Get(), nullptr);
    }
    EXPECT_EQ(destroyed, 0);
}

TEST(InstanceHolderTest, AFailedCreationKeepsTheHolderAsItWas)
{
    CInstanceHolder<CCountedService> holder;
    EXPECT_THROW(holder.GetOrCreate([]() -> CCountedService* { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(InstanceHolderTest, AnInstanceInstalledDuringCreationIsReplacedByTheCreatedOne)
{
    int destroyed = 0;
    CInstanceHolder<CCountedService> holder;
    CCountedService* created = nullptr;
    holder.GetOrCreate([&] {
        holder.Install(new CCountedService(destroyed));
        created = new CCountedService(destroyed);
        return created;
    });
    EXPECT_EQ(holder.Get(), created);
    EXPECT_EQ(destroyed, 1);
}

// A program-wide holder is empty before any code runs: no start-up order can find it half built.
constinit CInstanceHolder<CCountedService> ProgramWideHolder;

TEST(InstanceHolderTest, AProgramWideHolderIsConstantInitialised)
{
    EXPECT_EQ(ProgramWideHolder.Get(), nullptr);
}

}  // namespace
