// Tests of the lobby server's configuration: its defaults, which hold for the whole run.
#include <gtest/gtest.h>

#include "korvathlib/metaserverconfiguration.h"

namespace {

TEST(MetaserverConfigurationTest, TheProgramsRecordHoldsTheDefaults)
{
    const CMetaserverConfiguration& configuration = GetMetaserverConfiguration();
    EXPECT_EQ(&GetMetaserverConfiguration(), &configuration);
    EXPECT_EQ(configuration.m_Name, "metaserver");
    EXPECT_EQ(configuration.m_Address, "localhost");
    EXPECT_EQ(configuration.m_Game, "sorvel");
    EXPECT_EQ(configuration.m_Port, 1635);
    EXPECT_EQ(configuration.m_User, "root");
    // No password is built into the program.
    EXPECT_TRUE(configuration.m_Password.empty());
    EXPECT_TRUE(configuration.m_VersionText.empty());
    EXPECT_TRUE(configuration.m_Version.GetName().empty());
    EXPECT_EQ(configuration.m_Version.GetDataChecksum(), 0);
    EXPECT_EQ(configuration.m_Version.GetExecutableChecksum(), 0);
    EXPECT_EQ(configuration.GetKeyword(), CPersistent::DefaultKeyword);
}

}  // namespace
