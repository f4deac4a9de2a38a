// Tests of the stop request that SIGTERM and SIGINT make.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/stoprequest.h"

namespace {
// Puts the signals' handlers and mask back as they were, and forgets the request.
class StopRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearStopRequest();
        sigaction(SIGTERM, nullptr, &m_Term);
        sigaction(SIGINT, nullptr, &m_Int);
        pthread_sigmask(SIG_SETMASK, nullptr, &m_Mask);
    }
    void TearDown() override
    {
        sigaction(SIGTERM, &m_Term, nullptr);
        sigaction(SIGINT, &m_Int, nullptr);
        pthread_sigmask(SIG_SETMASK, &m_Mask, nullptr);
        ClearStopRequest();
    }

    struct sigaction m_Term = {};
    struct sigaction m_Int = {};
    sigset_t m_Mask = {};
};

TEST_F(StopRequestTest, EitherSignalAsksForTheEndInsteadOfEndingTheProcess)
{
    for (int signal : {SIGTERM, SIGINT}) {
        ClearStopRequest();
        InstallStopSignalHandlers();
        EXPECT_FALSE(IsStopRequested());
        raise(signal);
        EXPECT_TRUE(IsStopRequested()) << signal;
    }
}

// A signal blocked by the parent still arrives once the handlers are in place.
TEST_F(StopRequestTest, ABlockedSignalIsUnblockedAndArrives)
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    raise(SIGTERM);
    EXPECT_FALSE(IsStopRequested());
    InstallStopSignalHandlers();
    EXPECT_TRUE(IsStopRequested());
}

// What the parent set to be ignored (Ctrl+C for a background job) stays ignored.
TEST_F(StopRequestTest, AnIgnoredSignalStaysIgnored)
{
    signal(SIGINT, SIG_IGN);
    InstallStopSignalHandlers();
    raise(SIGINT);
    EXPECT_FALSE(IsStopRequested());
    raise(SIGTERM);
    EXPECT_TRUE(IsStopRequested());
}
}  // namespace
