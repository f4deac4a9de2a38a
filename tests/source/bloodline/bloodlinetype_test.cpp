// Bloodline types: their keys read with their defaults, flags each once, the inheritance keywords, a key
// read twice, malformed values, and the sample world's types loaded from common/bloodlines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/bloodline/bloodline.h"
#include "source/bloodline/bloodlinetype.h"
#include "source/bloodline/bloodlinetypedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifiertypes.h"
#include "source/script/flagregistry.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/textparser.h"
#include "tests/support/vfsfixture.h"

namespace {

class BloodlineTypeTest : public ::testing::Test
{
protected:
    BloodlineTypeTest() { CBloodlineTypeDatabase::Instance().Clear(); }
    ~BloodlineTypeTest() override { CBloodlineTypeDatabase::Instance().Clear(); }

    static CBloodlineType& Read(const char* text)
    {
        CBloodlineTypeDatabase& database = CBloodlineTypeDatabase::Instance();
        database.ReadFile(*TextParser(text));
        return database.GetTypes().empty() ? GetNullBloodlineType() : *database.GetTypes().back();
    }
};

TEST_F(BloodlineTypeTest, AnEmptyTypeHasTheDefaults)
{
    const CBloodlineType& type = Read("bl_plain = { }");
    ASSERT_TRUE(type.IsValid());
    EXPECT_EQ(type.GetKey(), "bl_plain");
    EXPECT_TRUE(type.GetFlags().empty());
    EXPECT_EQ(type.GetPicture(), "GFX_bloodlines_placeholder_symbol");
    EXPECT_TRUE(type.IsStacking());
    EXPECT_FALSE(type.AllowsBastards());
    EXPECT_TRUE(type.HasMatrilinealOverride());
    EXPECT_EQ(type.GetInheritance(), BLOODLINE_ALL_DESCENDANTS);
    EXPECT_EQ(type.GetActive().GetChildCount(), 0);
    EXPECT_TRUE(type.IsEmpty());
}

TEST_F(BloodlineTypeTest, EachKeyIsRead)
{
    const CBloodlineType& type = Read("bl_full = { martial = 2 flags = { bl_test_a bl_test_b bl_test_a } "
                                      "picture = GFX_full stacking = no allow_bastards = yes "
                                      "matrilineal_override = no inheritance = patrilineal }");
    ASSERT_TRUE(type.IsValid());
    const std::vector<int32_t> flags = {FlagRegistry::FindId("bl_test_a"), FlagRegistry::FindId("bl_test_b")};
    EXPECT_EQ(type.GetFlags(), flags);
    EXPECT_NE(flags[0], flags[1]);
    EXPECT_EQ(type.GetPicture(), "GFX_full");
    EXPECT_FALSE(type.IsStacking());
    EXPECT_TRUE(type.AllowsBastards());
    EXPECT_FALSE(type.HasMatrilinealOverride());
    EXPECT_EQ(type.GetInheritance(), BLOODLINE_PATRILINEAL);
    EXPECT_EQ(type.GetValue(MODIFIER_KIND_MARTIAL).GetRaw(), 2000);
    EXPECT_FALSE(type.IsEmpty());
}

TEST_F(BloodlineTypeTest, InheritanceKeywords)
{
    const struct
    {
        const char* word;
        int32_t inheritance;
        bool logged;
    } cases[] = {
        {"all_descendants", BLOODLINE_ALL_DESCENDANTS, false},
        {"matrilineal", BLOODLINE_MATRILINEAL, false},
        {"patrilineal", BLOODLINE_PATRILINEAL, false},
        {"no_inheritance", BLOODLINE_NO_INHERITANCE, false},
        // An unknown word is logged and keeps what was read before it.
        {"sideways", BLOODLINE_MATRILINEAL, true},
    };
    for (const auto& test : cases) {
        CLogCapture log;
        const std::string text = std::string("bl_case = { inheritance = matrilineal inheritance = ") + test.word + " }";
        const CBloodlineType& type = Read(text.c_str());
        EXPECT_EQ(type.GetInheritance(), test.inheritance) << test.word;
        const std::vector<std::string> errors = log.Texts(LOG_ERROR);
        if (test.logged) {
            ASSERT_EQ(errors.size(), 1u) << test.word;
            EXPECT_EQ(errors[0], std::string("Invalid inheritance type in Bloodlines ") + test.word);
        } else {
            EXPECT_TRUE(errors.empty()) << test.word;
        }
    }
}

TEST_F(BloodlineTypeTest, MalformedValuesKeepTheDefaultsAndTheRestIsRead)
{
    CLogCapture log;
    auto parser = TextParser("bl_odd = { stacking = maybe picture = { a b } allow_bastards = { yes } "
                             "flags = plain inheritance = patrilineal }\nbl_next = { stacking = no }");
    CBloodlineTypeDatabase::Instance().ReadFile(*parser);
    // stacking, picture, allow_bastards and flags are each reported.
    EXPECT_GE(log.Texts(LOG_KORVATH_ERROR).size(), 4u);
    const auto& types = CBloodlineTypeDatabase::Instance().GetTypes();
    ASSERT_EQ(types.size(), 2u);
    const CBloodlineType& odd = *types[0];
    EXPECT_TRUE(odd.IsStacking());
    EXPECT_EQ(odd.GetPicture(), "GFX_bloodlines_placeholder_symbol");
    EXPECT_FALSE(odd.AllowsBastards());
    EXPECT_TRUE(odd.GetFlags().empty());
    EXPECT_EQ(odd.GetInheritance(), BLOODLINE_PATRILINEAL);
    EXPECT_EQ(types[1]->GetKey(), "bl_next");
    EXPECT_FALSE(types[1]->IsStacking());
}

TEST_F(BloodlineTypeTest, AKeyReadTwiceMakesTwoTypesAndTheLaterIsFound)
{
    Read("bl_twice = { stacking = no } bl_other = { } bl_twice = { allow_bastards = yes }");
    const CBloodlineTypeDatabase& database = CBloodlineTypeDatabase::Instance();
    ASSERT_EQ(database.GetTypes().size(), 3u);
    const CBloodlineType& found = database.FindByKey("bl_twice");
    EXPECT_EQ(&found, database.GetTypes()[2].get());
    EXPECT_TRUE(found.AllowsBastards());
    EXPECT_TRUE(found.IsStacking());
    EXPECT_FALSE(database.FindByKey("bl_missing").IsValid());
    EXPECT_EQ(&database.FindByKey("bl_missing"), &GetNullBloodlineType());
}

class BloodlineTypeSampleTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        CDirectorySettings::Create();
    }
    void TearDown() override
    {
        CBloodlineTypeDatabase::Instance().Clear();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(BloodlineTypeSampleTest, TheSampleTypesLoadWithoutAComplaint)
{
    CLogCapture log;
    CBloodlineTypeDatabase& database = CBloodlineTypeDatabase::Instance();
    database.Load();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    ASSERT_EQ(database.GetTypes().size(), 3u);
    const CBloodlineType& crown = database.FindByKey("bl_ember_crown");
    ASSERT_TRUE(crown.IsValid());
    EXPECT_EQ(crown.GetInheritance(), BLOODLINE_PATRILINEAL);
    EXPECT_TRUE(crown.AllowsBastards());
    EXPECT_EQ(crown.GetFlags().size(), 2u);
    EXPECT_EQ(crown.GetPicture(), "GFX_bloodline_ember_crown");
    const CBloodlineType& tide = database.FindByKey("bl_quell_tide");
    EXPECT_EQ(tide.GetInheritance(), BLOODLINE_MATRILINEAL);
    EXPECT_FALSE(tide.HasMatrilinealOverride());
    const CBloodlineType& saint = database.FindByKey("bl_radiant_saint");
    EXPECT_EQ(saint.GetFlags().size(), 1u);
    EXPECT_FALSE(saint.IsStacking());
    EXPECT_EQ(saint.GetValue(MODIFIER_KIND_LEARNING).GetRaw(), 2000);
}

}  // namespace
