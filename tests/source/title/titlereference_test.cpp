// Tests of title references: the bare key of an ordinary title, the block of a created one that makes the
// title again when the world lacks it, numeric ids and over-long keys.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlereference.h"
#include "source/title/titletypes.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlesave.h"

namespace {

class TitleReferenceTest : public testing::Test
{
protected:
    CLandedTitle& Created(const char* key, CLandedTitle& base)
    {
        return CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), true, &base);
    }
    static CTitleReference ReadBack(const std::string& bytes, bool binary)
    {
        CTitleReference reference;
        std::unique_ptr<CParser> parser(NewSaveParser(bytes, binary));
        parser->ReadAssignment();
        reference.Read(*parser);
        return reference;
    }

    CTestRealm m_Realm;
};

TEST_F(TitleReferenceTest, AnOrdinaryTitleWritesAndReadsBackAsItsBareKey)
{
    const CTitleReference reference(m_Realm.m_Kingdom);
    const std::string text = WriteRecord("liege", reference);
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_NE(text.find("k_north"), std::string::npos) << text;
    EXPECT_EQ(text.find('"'), std::string::npos) << "a plain key is written bare: " << text;
    for (bool binary : {false, true}) {
        const CTitleReference back = ReadBack(WriteRecord("liege", reference, binary), binary);
        EXPECT_EQ(back.GetKey(), "k_north");
        EXPECT_FALSE(back.IsCustom() || back.IsDynamic() || !back.GetBaseKey().empty());
        EXPECT_EQ(&back.Resolve(), &m_Realm.m_Kingdom);
    }
}

TEST_F(TitleReferenceTest, ACreatedDuchyIsMadeAgainWithItsBaseWhenTheWorldLacksIt)
{
    CLandedTitle& created = Created("d_rebuilt", m_Realm.m_Duchy);
    const CTitleReference reference(created);
    EXPECT_TRUE(reference.IsCustom());
    EXPECT_TRUE(reference.IsDynamic());
    EXPECT_EQ(reference.GetBaseKey(), "d_ford");
    for (bool binary : {false, true}) {
        const std::string bytes = WriteRecord("liege", reference, binary);
        if (!binary) {
            EXPECT_NE(bytes.find("is_custom"), std::string::npos) << bytes;
            EXPECT_NE(bytes.find("is_dynamic"), std::string::npos) << bytes;
        }
        // The world reset deletes created titles; the save's reference makes the duchy again.
        if (CLandedTitle* existing = CTitleDatabase::Instance().FindByKey("d_rebuilt"))
            CTitleDatabase::Instance().DestroyTitle(*existing, true);
        ASSERT_EQ(CTitleDatabase::Instance().FindByKey("d_rebuilt"), nullptr);
        CLogCapture log;
        CLandedTitle& again = ReadBack(bytes, binary).Resolve();
        ASSERT_TRUE(again.IsValid());
        EXPECT_EQ(again.GetKey(), "d_rebuilt");
        EXPECT_EQ(again.GetTier(), TITLE_TIER_DUCHY);
        EXPECT_TRUE(again.IsDynamic());
        EXPECT_EQ(&again.GetBaseTitle(), &m_Realm.m_Duchy);
        const std::vector<std::string> lines = log.Texts(LOG_APPLICATION_DEBUG);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Creating title d_rebuilt based on ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(" on date "), std::string::npos) << lines[0];
        // Found the second time: nothing is made again.
        EXPECT_EQ(&ReadBack(bytes, binary).Resolve(), &again);
    }
}

TEST_F(TitleReferenceTest, ReadFormsAndTheirTitles)
{
    const struct
    {
        const char* value;
        const char* key;
        int32_t tier;
        bool valid;
    } cases[] = {
        // A key starting with another letter and marked dynamic makes a title of tier 0.
        {"{ title = \"x_band\" is_dynamic = yes }", "x_band", 0, true},
        {"{ title = \"k_made\" is_custom = yes base_title = \"k_nowhere\" }", "k_made", TITLE_TIER_KINGDOM, true},
        // Neither flag: an unknown key is simply no title.
        {"{ title = \"d_unknown\" }", "d_unknown", 0, false},
        {"c_unknown", "c_unknown", 0, false},
        // The integer 0 is the null title's id.
        {"0", "---", 0, false},
        {"99999", "---", 0, false},
        {"1", "e_varr", TITLE_TIER_EMPIRE, true},
    };
    for (const auto& expected : cases) {
        const CTitleReference reference = ReadBack(std::string("liege = ") + expected.value + "\n", false);
        EXPECT_EQ(reference.GetKey(), expected.key) << expected.value;
        CLandedTitle& title = reference.Resolve();
        EXPECT_EQ(title.IsValid(), expected.valid) << expected.value;
        if (expected.valid) {
            EXPECT_EQ(title.GetTier(), expected.tier) << expected.value;
            EXPECT_EQ(title.GetKey(), expected.key);
        } else {
            EXPECT_EQ(&title, &GetNullTitle()) << expected.value;
        }
    }
    EXPECT_FALSE(CTitleDatabase::Instance().FindLandedTitle("k_made").GetBaseTitle().IsValid())
        << "an unknown base key gives the null base";
}

TEST_F(TitleReferenceTest, AKeyOf600CharactersIsWrittenCutTo511)
{
    const std::string key = "c_" + std::string(598, 'a');
    CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TITLE_TIER_COUNTY, false, nullptr);
    for (bool binary : {false, true}) {
        const CTitleReference back = ReadBack(WriteRecord("liege", CTitleReference(title), binary), binary);
        EXPECT_EQ(back.GetKey(), key.substr(0, 511));
    }
}

}  // namespace
