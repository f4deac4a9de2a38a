// Tests of the sample world's cultures, dynasties and coat-of-arms templates: they load without a
// complaint, every house gets a coat of arms whose textures exist, and every culture has an English name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/localize.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/culture/culturegroup.h"
#include "source/culture/graphicalculturetypedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religiondatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldDynastiesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        InitIdSystem(0, 1);
    }
    void TearDown() override
    {
        CDynastyDatabase::Instance().Clear();
        CCoatOfArmsManager::Instance().Clear();
        CCultureDatabase::Instance().Clear();
        CTextDatabase::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(SampleWorldDynastiesTest, CulturesDynastiesAndArmsLoadWithoutAComplaintAndEveryHouseHasArms)
{
    CLogCapture capture;
    CGraphicalCultureTypeDatabase::Instance().Load();
    CCultureDatabase::Instance().Load();
    CCoatOfArmsManager::Instance().LoadTemplates();
    CReligionDatabase::Instance().Load();
    CCoatOfArmsManager::Instance().ResolveReligions();
    CTextureHandler textures;
    CCoatOfArmsManager::Instance().LoadTextures(textures);
    CDynastyDatabase::Instance().LoadDynasties();
    CDynastyDatabase::Instance().GenerateMissingCoatsOfArms();
    CDynastyDatabase::Instance().CheckDefinedCoatsOfArms(textures);
    std::vector<std::string> setup;
    for (const auto& line : capture.Lines()) {
        if (line.channel == LOG_SETUP)
            setup.push_back(line.text);
        else
            ADD_FAILURE() << line.text;
    }

    const CCultureDatabase& cultures = CCultureDatabase::Instance();
    ASSERT_EQ(cultures.GetGroups().size(), 3u);
    EXPECT_EQ(setup.size(), 3u) << "one summary line per group";
    EXPECT_EQ(cultures.GetCultures().size(), 3u);
    bool founderNamed = false;
    for (const auto& culture : cultures.GetCultures()) {
        EXPECT_GT(culture->GetMaleNames().weightSum, 0) << culture->GetKey();
        EXPECT_GT(culture->GetFemaleNames().weightSum, 0) << culture->GetKey();
        EXPECT_EQ(culture->GetGraphicalCultures(), std::vector<CString>{"westerngfx"}) << culture->GetKey();
        founderNamed = founderNamed || culture->HasFlag(CULTURE_FOUNDER_NAMED_DYNASTIES);
    }
    EXPECT_TRUE(founderNamed);

    ASSERT_EQ(CCoatOfArmsManager::Instance().GetTemplateSets().size(), 1u);
    const CCoatOfArmsTemplateSet& set = *CCoatOfArmsManager::Instance().GetTemplateSets()[0];
    EXPECT_TRUE(set.IsUsable());
    EXPECT_EQ(set.CountEmblemFrames(false, true), 6);
    EXPECT_EQ(set.CountEmblemFrames(false, false), 6) << "every emblem's texture is loaded";

    const CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
    ASSERT_EQ(dynasties.GetDefinedDynasties().size(), 12u);
    for (const auto& dynasty : dynasties.GetDefinedDynasties()) {
        EXPECT_TRUE(dynasty->GetCoatOfArms().IsSet()) << dynasty->GetName();
        EXPECT_TRUE(dynasty->GetCulture().IsValid()) << dynasty->GetName();
    }
    EXPECT_TRUE(dynasties.GetDynasty(3).IsArmsFixed()) << "the house whose arms the file gives";
    EXPECT_EQ(CCoatOfArmsManager::Instance().GetGenerated(), 11);
}

TEST_F(SampleWorldDynastiesTest, EveryCultureAndGroupHasAnEnglishName)
{
    CreateTextDatabase(JoinedLocalisationTables(), LANGUAGE_ENGLISH);
    CGraphicalCultureTypeDatabase::Instance().Load();
    CCultureDatabase::Instance().Load();
    for (const CCultureGroup* group : CCultureDatabase::Instance().GetGroups()) {
        if (!group->IsValid())
            continue;
        EXPECT_TRUE(HasLocalization(group->GetKey())) << group->GetKey();
        for (const CCulture* culture : group->GetCultures())
            EXPECT_TRUE(HasLocalization(culture->GetKey())) << culture->GetKey();
    }
}

}  // namespace
