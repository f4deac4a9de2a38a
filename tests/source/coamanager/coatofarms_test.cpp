// Tests of the coat-of-arms record: the data list, layer blocks, the written form, the key, the order and
// the check of colour indices against the template set.
#include <gtest/gtest.h>

#include <string>

#include "source/coamanager/coatofarms.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

class CoatOfArmsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CCoatOfArmsManager::Instance().Clear();
        CReligionDatabase::Instance().ClearReligions();
    }

    // A set of n colours alternating light and dark, one texture and one template.
    static void LoadSetOfColors(int32_t n)
    {
        std::string colors;
        for (int32_t i = 0; i < n; ++i)
            colors += i % 2 == 0 ? "{ 250 250 250 } " : "{ 10 10 10 } ";
        auto parser = TextParser("culture = { textures = { a = { noOfFrames = 1 } } templates = { \"plain:1\" } "
                                 "color = { " +
                                 colors + "} }");
        CCoatOfArmsManager::Instance().ReadTemplateFile(*parser);
    }

    static CCoatOfArms Read(const std::string& body)
    {
        CCoatOfArms coatOfArms;
        ReadRecord(body, coatOfArms, false);
        return coatOfArms;
    }
};

TEST_F(CoatOfArmsTest, DataListsGiveTheTemplateAndWholeLayersOnly)
{
    struct SCase
    {
        const char* data;
        int32_t templateIndex;
        size_t layers;
    };
    const SCase cases[] = {
        {"2", 2, 0},
        {"2 1 2 3 4 5", 2, 0},
        {"2 1 2 3 4 5 6", 2, 1},
        {"2 1 2 3 4 5 6 7 8 9 10 11", 2, 1},
        {"2 1 2 3 4 5 6 7 8 9 10 11 12", 2, 2},
    };
    for (const SCase& entry : cases) {
        const CCoatOfArms coatOfArms = Read(std::string("data = { ") + entry.data + " }");
        EXPECT_EQ(coatOfArms.GetTemplate(), entry.templateIndex) << entry.data;
        EXPECT_EQ(coatOfArms.GetLayers().size(), entry.layers) << entry.data;
    }
    const CCoatOfArmsLayer layer = Read("data = { 2 1 2 3 4 5 6 }").GetLayers().at(0);
    EXPECT_EQ(layer.m_Texture, 1);
    EXPECT_EQ(layer.m_Emblem, 2);
    EXPECT_EQ(layer.m_TextureInternal, 3);
    EXPECT_EQ(layer.m_Colors[0], 4);
    EXPECT_EQ(layer.m_Colors[1], 5);
    EXPECT_EQ(layer.m_Colors[2], 6);
}

TEST_F(CoatOfArmsTest, ADataListOfMoreThan256ValuesIsReadToItsEndAndNotTaken)
{
    std::string values;
    for (int32_t i = 0; i < 300; ++i)
        values += "1 ";
    const CCoatOfArms coatOfArms = Read("template = 4 data = { " + values + "} layer = { texture = 7 }");
    EXPECT_EQ(coatOfArms.GetTemplate(), 4) << "the long list set nothing";
    ASSERT_EQ(coatOfArms.GetLayers().size(), 1u) << "the statement after the list is still read";
    EXPECT_EQ(coatOfArms.GetLayers()[0].m_Texture, 7);
}

TEST_F(CoatOfArmsTest, LayerBlocksFillTheColoursInOrder)
{
    const CCoatOfArms coatOfArms = Read(
        "template = 0 layer = { texture = 0x2 texture_internal = 010 color = 0x1f color = 3 color = 4 color = 5 }");
    ASSERT_EQ(coatOfArms.GetLayers().size(), 1u);
    const CCoatOfArmsLayer& layer = coatOfArms.GetLayers()[0];
    EXPECT_EQ(layer.m_Texture, 2);
    EXPECT_EQ(layer.m_TextureInternal, 8);
    EXPECT_EQ(layer.m_Emblem, -1);
    EXPECT_EQ(layer.m_Colors[0], 31);
    EXPECT_EQ(layer.m_Colors[1], 3);
    EXPECT_EQ(layer.m_Colors[2], 4) << "a fourth colour is ignored";
}

TEST_F(CoatOfArmsTest, ARecordWithoutLayersWritesOnlyItsReligionAndReadsBackEmpty)
{
    CReligionDatabase::Instance().AddReligion("sunfaith", GetNullReligionGroup());
    CCoatOfArms coatOfArms = Read("template = 3 religion = sunfaith");
    EXPECT_EQ(coatOfArms.GetTemplate(), 3);
    const std::string written = WriteRecord(coatOfArms, false);
    EXPECT_EQ(written.find("data"), std::string::npos) << written;
    EXPECT_NE(written.find("religion=\"sunfaith\""), std::string::npos) << written;
    const CCoatOfArms back = Read(written);
    EXPECT_EQ(back.GetTemplate(), -1);
    EXPECT_EQ(back.GetKey(), 0);
    EXPECT_EQ(back.GetReligion().GetKey(), "sunfaith");

    const CCoatOfArms layered = Read("data = { 1 2 3 4 5 6 7 } religion = nowhere");
    EXPECT_FALSE(layered.GetReligion().IsValid()) << "an unknown religion is the null religion";
    const std::string again = WriteRecord(Read(WriteRecord(layered, false)), false);
    EXPECT_EQ(again, WriteRecord(layered, false));
}

TEST_F(CoatOfArmsTest, TheKeyIsAChecksumOfTheContentsUnlessFixed)
{
    EXPECT_EQ(Read("data = { 0 0 0 0 0 0 0 }").GetKey(), 1);
    EXPECT_EQ(Read("data = { 1 0 0 0 0 0 0 0 0 0 0 0 0 }").GetKey(), 6);
    CCoatOfArms fixed = Read("data = { 1 0 0 0 0 0 0 }");
    fixed.SetKey(99);
    EXPECT_EQ(fixed.GetKey(), 99);
    EXPECT_EQ(CCoatOfArms().GetKey(), 0);
}

TEST_F(CoatOfArmsTest, TheOrderIgnoresReligionAndKey)
{
    CReligionDatabase::Instance().AddReligion("sunfaith", GetNullReligionGroup());
    const CCoatOfArms a = Read("data = { 1 2 3 4 5 6 7 } religion = sunfaith");
    CCoatOfArms b = Read("data = { 1 2 3 4 5 6 7 }");
    b.SetKey(5);
    const CCoatOfArmsLess less;
    EXPECT_FALSE(less(a, b));
    EXPECT_FALSE(less(b, a));
    // Texture frame before emblem.
    const CCoatOfArms frame = Read("data = { 1 2 9 1 5 6 7 }");
    const CCoatOfArms emblem = Read("data = { 1 2 1 9 5 6 7 }");
    EXPECT_TRUE(less(frame, emblem));
    EXPECT_TRUE(less(Read("data = { 0 9 9 9 9 9 9 }"), a));
}

TEST_F(CoatOfArmsTest, AColourAboveTheTableIsLoggedOnceAndKept)
{
    LoadSetOfColors(30);
    CLogCapture capture;
    const CCoatOfArms coatOfArms = Read("data = { 0 0 0 0 3 40 -1 }");
    EXPECT_EQ(capture.Texts(LOG_ERROR), std::vector<std::string>{"Too high color index in CoA. Color index: 40"});
    EXPECT_EQ(coatOfArms.GetLayers().at(0).m_Colors[1], 40);
    // The generator never draws from such a record: it only writes indices of the table.
    const CCoatOfArms generated = CCoatOfArmsManager::Instance().GenerateCoatOfArms(7, GetNullReligion(), true, false);
    for (const CCoatOfArmsLayer& layer : generated.GetLayers()) {
        for (int32_t color : layer.m_Colors)
            EXPECT_LT(color, 30);
    }
}

}  // namespace
