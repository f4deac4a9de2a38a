// Tests of the sample world's faiths: its religions, doctrines and title files load through the real
// loaders, with the English tables, without an error line; every religion keeps five holy sites and the
// Radiant Creed has its head and its offices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"
#include "korvathlib/table.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religionfeaturegroup.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldReligionsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CDirectorySettings::Create();
        ReligionDatabase::Destroy();
        CTitleDatabase::Destroy();
        CTextDatabase::SetInstance(
            new CTextDatabase(CTable(JoinedLocalisationTables(), LANGUAGE_ENGLISH), LANGUAGE_ENGLISH));
    }
    void TearDown() override
    {
        CTextDatabase::SetInstance(nullptr);
        CTitleDatabase::Destroy();
        ReligionDatabase::Destroy();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(SampleWorldReligionsTest, TheFaithsLoadWithTheirHolySitesAndNoErrorLine)
{
    CLogCapture capture;
    ReligionDatabase& religions = ReligionDatabase::Instance();
    religions.Load();
    CTitleDatabase::Instance().LoadLandedTitles();
    CTitleDatabase::Instance().LoadReligiousTitles();
    religions.CheckHolySites(true);
    religions.ResetToTemplates();
    EXPECT_EQ(capture.Texts(LOG_ERROR), std::vector<std::string>());
    EXPECT_EQ(capture.Texts(LOG_KORVATH_ERROR), std::vector<std::string>());

    ASSERT_EQ(religions.GetReligionGroups().size(), 3u);
    const std::vector<std::string> keys = {"radiant", "ashen", "embral", "veshan_reformed", "veshan"};
    ASSERT_EQ(religions.GetReligions().size(), keys.size() + 1);
    for (const std::string& key : keys) {
        const CReligionInstance* religion = religions.GetReligion(key.c_str());
        ASSERT_NE(religion, nullptr) << key;
        EXPECT_EQ(religion->GetHolySites().size(), 5u) << key;
        for (const CLandedTitle* site : religion->GetHolySites())
            EXPECT_TRUE(site->HasFlag(TITLE_FLAG_HOLY_SITE)) << key << " " << site->GetKey();
    }
    const CReligionInstance& radiant = *religions.GetReligion("radiant");
    const CReligionInstance& embral = *religions.GetReligion("embral");
    const CReligionInstance& veshan = *religions.GetReligion("veshan");
    const CReligionInstance& reformed = *religions.GetReligion("veshan_reformed");
    EXPECT_EQ(&embral.GetParent(), &radiant);
    EXPECT_EQ(&veshan.GetReformed(), &reformed);
    EXPECT_TRUE(reformed.IsReformed());
    EXPECT_FALSE(veshan.IsReformed());
    EXPECT_EQ(CTitleDatabase::Instance().GetReligiousHeadTitle(radiant).GetKey(), "k_dawnseat");
    EXPECT_EQ(CTitleDatabase::Instance().GetReligiousTitle(radiant).GetKey(), "religious_lantern_keeper");
    EXPECT_TRUE(radiant.IsHostileTo(veshan));
    EXPECT_TRUE(radiant.IsHostileTo(embral));
    EXPECT_FALSE(radiant.IsHostileTo(*religions.GetReligion("ashen")));

    ASSERT_EQ(religions.GetFeatureGroups().size(), 1u);
    EXPECT_EQ(religions.GetFeatureGroups().front()->GetButtons().size(), 2u);
    EXPECT_EQ(religions.GetFeatureGroups().front()->GetFeatures().size(), 3u);
}

TEST_F(SampleWorldReligionsTest, EveryReligionHasEnglishNamesAndGodNames)
{
    ReligionDatabase& religions = ReligionDatabase::Instance();
    religions.Load();
    religions.ResetToTemplates();
    const struct
    {
        const char* key;
        const char* name;
        const char* god;
    } cases[] = {
        {"radiant", "Radiant Creed", "Solaen"},
        {"ashen", "Ashen Rite", "Emberlin"},
        {"embral", "Embral", "Flamaru"},
        {"veshan", "Veshan", "Thalvesh"},
        {"veshan_reformed", "Reformed Veshan", "Thalvesh"},
    };
    for (const auto& c : cases) {
        const CReligionInstance& religion = *religions.GetReligion(c.key);
        EXPECT_EQ(religion.GetName(), c.name);
        EXPECT_EQ(religion.GetGodNames().empty(), false) << c.key;
        EXPECT_EQ(religion.GetScopeValue("GetRandomGodNameCap").empty(), false) << c.key;
        EXPECT_EQ(LocalizeKnownKey(religion.GetGodNames().front()), c.god) << c.key;
    }
    EXPECT_EQ(religions.GetReligionGroup("dawn_faiths").GetName(), "Dawn Faiths");
}

}  // namespace
