// Tests of the save-conversion mappings: the files of common/save_conversion, the look-ups, and the
// character and province readers that consult them for religions of older saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/savegameinterfaces/saveconversionmappings.h"
#include "source/society_object/societydatabase.h"
#include "source/society_object/societytype.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlesave.h"
#include "tests/support/vfsfixture.h"

namespace {

class SaveConversionMappingsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        ReligionDatabase::Instance().Clear();
        ReligionDatabase::Instance().ReadReligionFile(*TextParser("dawn = { faith_a = { } faith_b = { } }\n"));
        CSocietyDatabase::Instance().Clear();
        CSocietyDatabase::Instance().ReadEntries(*TextParser("order_of_dawn = { } circle_of_dusk = { }\n"));
        Mappings().Clear();
    }
    void TearDown() override
    {
        Mappings().Clear();
        CSocietyDatabase::Instance().Clear();
        ReligionDatabase::Instance().Clear();
        CVirtualFileSystemTest::TearDown();
    }

    static CSaveConversionMappings& Mappings() { return CSaveConversionMappings::AccessInstance(); }
    // The mappings of one file held in memory.
    static void ReadMappings(const std::string& text)
    {
        std::unique_ptr<CParser> parser = TextParser(text);
        Mappings().ReadFile(*parser);
        EXPECT_FALSE(parser->HasErrors()) << parser->GetErrorText();
    }
    // The key of the religion, "" for the null religion.
    static std::string KeyOf(const CReligion& religion)
    {
        return religion.IsValid() ? std::string(religion.GetKey()) : std::string();
    }
    // The religion of a character read from the block.
    std::string ReadCharacterReligion(const std::string& block)
    {
        CCharacter character(false, false);
        character.AssignNewIdentity();
        ReadRecord(character, "1 = { " + block + " }");
        return KeyOf(character.GetReligion());
    }

    CTestWorldCharacters m_World;
};

TEST_F(SaveConversionMappingsTest, ACharacterSavedWithAnOldReligionLoadsWithItsMapping)
{
    struct SCase
    {
        const char* mappings;
        const char* block;
        const char* religion;
    };
    const SCase cases[] = {
        {"religions = { old_faith = faith_a }", "rel = old_faith", "faith_a"},
        {"religions = { old_faith = faith_a }", "religion = old_faith", "faith_a"},
        // A current key is found first: the mapping is never consulted for it.
        {"religions = { faith_b = faith_a }", "rel = faith_b", "faith_b"},
        // The later pair wins.
        {"religions = { old_faith = faith_a old_faith = faith_b }", "rel = old_faith", "faith_b"},
        {"religions = { old_faith = faith_a }\nreligions = { old_faith = faith_b }", "rel = old_faith", "faith_b"},
        // Neither current nor mapped, or mapped to a key that names no religion: the null religion.
        {"religions = { old_faith = faith_a }", "rel = lost_faith", ""},
        {"religions = { old_faith = gone_faith }", "rel = old_faith", ""},
        {"", "rel = old_faith", ""},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(std::string(test.mappings) + " / " + test.block);
        Mappings().Clear();
        ReadMappings(test.mappings);
        EXPECT_EQ(ReadCharacterReligion(test.block), test.religion);
    }
}

TEST_F(SaveConversionMappingsTest, AProvinceSavedWithAnOldReligionLoadsWithItsMapping)
{
    ReadMappings("religions = { old_faith = faith_a ghost_faith = nowhere }");
    CProvinceTemplate provinceTemplate(5, 0, "");
    struct SCase
    {
        const char* saved;
        const CReligion* religion;
    };
    const SCase cases[] = {
        {"old_faith", ReligionDatabase::Instance().GetReligion("faith_a")},
        {"faith_b", ReligionDatabase::Instance().GetReligion("faith_b")},
        // The province's own handling of an unknown religion: none, as without the mappings.
        {"ghost_faith", nullptr},
        {"unheard_of", nullptr},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.saved);
        CProvince province(5, provinceTemplate);
        ReadRecord(province, std::string("5 = { religion = ") + test.saved + " }");
        if (test.religion == nullptr)
            EXPECT_FALSE(province.GetReligion().IsValid());
        else
            EXPECT_EQ(&province.GetReligion(), test.religion);
    }
}

TEST_F(SaveConversionMappingsTest, SocietyKeysMapToTheirTypeOrTheDefault)
{
    ReadMappings("societies = { old_order = order_of_dawn dusk = circle_of_dusk twice = order_of_dawn "
                 "twice = circle_of_dusk vanished = no_such_society }");
    struct SCase
    {
        const char* oldKey;
        const char* type;
    };
    const SCase cases[] = {
        {"old_order", "order_of_dawn"}, {"dusk", "circle_of_dusk"}, {"twice", "circle_of_dusk"}, {"vanished", ""},
        {"never_mapped", ""},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.oldKey);
        const CSocietyType& type = Mappings().MapSociety(int32_t(GetOrAddTokenId(test.oldKey)));
        EXPECT_EQ(std::string(type.IsValid() ? type.GetKey() : CString()), test.type);
    }
    EXPECT_FALSE(Mappings().MapSociety(0).IsValid());
    EXPECT_FALSE(Mappings().MapSociety(-1).IsValid());
}

TEST_F(SaveConversionMappingsTest, AnUnknownNewKeyMapsToTheNullReligionWithoutAMessage)
{
    CLogCapture capture;
    ReadMappings("religions = { old_faith = renamed_again }\nsocieties = { old_order = renamed_order }");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(Mappings().MapReligion("old_faith").IsValid());
    EXPECT_FALSE(Mappings().MapSociety(FindTokenId("old_order")).IsValid());
    EXPECT_EQ(ReadCharacterReligion("rel = old_faith"), "");
    for (const CCapturingLogManager::SLine& line : capture.Lines())
        EXPECT_EQ(line.text.find("old_faith"), std::string::npos) << line.text;
}

TEST_F(SaveConversionMappingsTest, LoadReadsTheFolderInListingOrderAndForgetsEarlierMappings)
{
    ReadMappings("religions = { stale_faith = faith_a }");
    m_Content.WriteFile("common/save_conversion/a.txt", "religions = { old_faith = faith_a }\n");
    m_Content.WriteFile("common/save_conversion/b.txt", "religions = { old_faith = faith_b }\n");
    m_Content.WriteFile("common/save_conversion/notes.csv", "religions = { old_faith = faith_a }\n");
    MountAll();
    Mappings().Load();
    EXPECT_EQ(KeyOf(Mappings().MapReligion("old_faith")), "faith_b");
    EXPECT_EQ(KeyOf(Mappings().MapReligion("stale_faith")), "");
}

TEST_F(SaveConversionMappingsTest, AnEmptyOrMissingFolderMapsNothing)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder);
        if (folder)
            std::filesystem::create_directories(m_Content / "common/save_conversion");
        MountAll();
        CLogCapture capture;
        Mappings().Load();
        EXPECT_FALSE(Mappings().MapReligion("faith_a").IsValid()) << "a current key is not mapped to itself";
        EXPECT_FALSE(Mappings().MapReligion("old_faith").IsValid());
        EXPECT_FALSE(Mappings().MapSociety(FindTokenId("order_of_dawn")).IsValid());
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(SaveConversionMappingsTest, BadStatementsAreReportedWithFileAndLineAndReadingGoesOn)
{
    m_Content.WriteFile("common/save_conversion/mappings.txt", "religions = { old_faith = faith_a }\n"
                                                               "cultures = { old_culture = new_culture }\n"
                                                               "religions = { nested = { faith_b } }\n"
                                                               "societies = old_order\n"
                                                               "}\n"
                                                               "religions = { other_faith = faith_b }\n");
    MountAll();
    CLogCapture capture;
    Mappings().Load();
    std::vector<std::string> errors;
    for (const CCapturingLogManager::SLine& line : capture.Lines())
        errors.push_back(line.text);
    const auto logged = [&errors](const std::string& part) {
        for (const std::string& error : errors)
            if (error.find(part) != std::string::npos &&
                error.find("common/save_conversion/mappings.txt") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(logged("Unexpected token: cultures, near line: 2")) << testing::PrintToString(errors);
    EXPECT_TRUE(logged("Malformed token: nested, near line: 3")) << testing::PrintToString(errors);
    EXPECT_TRUE(logged("Malformed token: societies, near line: 4")) << testing::PrintToString(errors);
    EXPECT_TRUE(logged("Unexpected token: }, near line: 5")) << testing::PrintToString(errors);
    EXPECT_EQ(KeyOf(Mappings().MapReligion("old_faith")), "faith_a");
    EXPECT_EQ(KeyOf(Mappings().MapReligion("other_faith")), "faith_b");
    EXPECT_FALSE(Mappings().MapReligion("old_culture").IsValid());
}

TEST_F(SaveConversionMappingsTest, TheSampleWorldsMappingsLoadAndNameItsReligions)
{
    CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
    ReligionDatabase::Instance().Load();
    CLogCapture capture;
    Mappings().Load();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(KeyOf(Mappings().MapReligion("old_veshan")), "veshan_reformed");
    EXPECT_EQ(ReadCharacterReligion("rel = cinder_rite"), "ashen");
}

}  // namespace
