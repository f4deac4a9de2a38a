// Tests of the dynasties' coats of arms at start-up: houses without arms get generated ones, and a defined
// house whose arms name a texture the handler does not hold is given new arms with a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/texturefile.h"
#include "tests/support/vfsfixture.h"

namespace {

class DynastyArmsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        InitIdSystem(0, 1);
        m_Content.WriteFile("gfx/plain.dds", DdsFileBytes(64, 64));
        m_Content.WriteFile("interface/coat_of_arms/set.txt",
                            "culture = {\n"
                            "  textures = {\n"
                            "    plain = { file = \"gfx/plain.dds\" noOfFrames = 1 }\n"
                            "    lost = { file = \"gfx/lost.dds\" noOfFrames = 1 random = no }\n"
                            "  }\n"
                            "  templates = { \"plain:1\" }\n"
                            "  color = { { 1 1 1 } { 0 0 0 } }\n"
                            "}\n");
        m_Content.WriteFile("common/dynasties/houses.txt",
                            "1 = { name = \"Castemar\" coat_of_arms = { data = { 0 0 0 0 0 1 1 } } }\n"
                            "2 = { name = \"Valdrenne\" coat_of_arms = { data = { 0 1 0 0 0 1 1 } } }\n"
                            "3 = { name = \"Orsolan\" }\n");
        MountAll();
    }
    void TearDown() override
    {
        CDynastyDatabase::Instance().Clear();
        CCoatOfArmsManager::Instance().Clear();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(DynastyArmsTest, OnlyArmsWhoseTextureFileIsMissingAreReplaced)
{
    CLogCapture capture;
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    manager.LoadTemplates();
    CTextureHandler textures;
    manager.LoadTextures(textures);
    CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
    dynasties.LoadDynasties();
    dynasties.GenerateMissingCoatsOfArms();
    EXPECT_TRUE(dynasties.GetDynasty(3).GetCoatOfArms().IsSet()) << "generated for the house without arms";
    EXPECT_EQ(manager.GetGenerated(), 1);
    std::vector<std::string> before;
    for (const auto& line : capture.Lines())
        before.push_back(line.text);

    dynasties.CheckDefinedCoatsOfArms(textures);
    std::vector<std::string> errors = capture.Texts(LOG_ERROR);
    EXPECT_EQ(errors, (std::vector<std::string>{"Scripted Dynasty: Valdrenne has an invalid texture in their coat of "
                                                "arms, randomizing!"}));
    EXPECT_EQ(dynasties.GetDynasty(1).GetCoatOfArms().GetLayers()[0].m_Texture, 0) << "its texture file exists";
    EXPECT_TRUE(dynasties.GetDynasty(1).IsArmsFixed());
    const CDynasty& replaced = dynasties.GetDynasty(2);
    ASSERT_TRUE(replaced.GetCoatOfArms().IsSet());
    EXPECT_EQ(replaced.GetCoatOfArms().GetLayers()[0].m_Texture, 0);
    EXPECT_FALSE(replaced.IsArmsFixed());
}

}  // namespace
