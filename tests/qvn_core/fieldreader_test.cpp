// Tests of the semicolon field reader and the HSV colour conversion.
#include <gtest/gtest.h>

#include "qvn_core/fieldreader.h"
#include "qvn_core/hsvtorgb.h"
#include "tests/support/streamonlyfile.h"

namespace {

CFieldReader ReaderOf(const std::string& text)
{
    return CFieldReader(new CStreamOnlyFile(text, "fields.txt"));
}

}  // namespace

TEST(CFieldReaderTest, FieldsEndAtSemicolonsAndLineFeeds)
{
    CFieldReader reader = ReaderOf("from;to\r\n12; -7x;\n70000\n");
    CString field;
    EXPECT_TRUE(reader.ReadField(field));
    EXPECT_EQ(field, "from");
    EXPECT_TRUE(reader.ReadField(field));
    EXPECT_EQ(field, "to\r");
    int32_t value = 0;
    EXPECT_TRUE(reader.ReadInt(value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(reader.ReadInt(value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(reader.ReadInt(value));
    EXPECT_EQ(value, 0);
    int16_t cut = 0;
    EXPECT_TRUE(reader.ReadShort(cut));
    EXPECT_EQ(cut, int16_t(70000 - 65536));
    EXPECT_FALSE(reader.ReadInt(value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(reader.ReadField(field));
    EXPECT_EQ(field, std::string(1, '\0'));
}

TEST(CFieldReaderTest, LastFieldWithoutLineEnd)
{
    CFieldReader reader = ReaderOf("1;2");
    int32_t value = 0;
    EXPECT_TRUE(reader.ReadInt(value));
    EXPECT_FALSE(reader.ReadInt(value));
    EXPECT_EQ(value, 1);
}

TEST(HsvToRgbTest, SixSectors)
{
    struct
    {
        float h, s, v;
        float r, g, b;
    } cases[] = {
        {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},     {1.0f / 6, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
        {2.0f / 6, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
        {4.0f / 6, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f}, {5.0f / 6, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f},     {0.25f, 0.5f, 0.8f, 0.6f, 0.8f, 0.4f},
        {0.3f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        float r, g, b;
        HsvToRgb(c.h, c.s, c.v, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-5f) << c.h;
        EXPECT_NEAR(g, c.g, 1e-5f) << c.h;
        EXPECT_NEAR(b, c.b, 1e-5f) << c.h;
    }
}
