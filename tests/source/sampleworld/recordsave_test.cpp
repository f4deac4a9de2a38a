// Tests of the sample world's big records in saves after a year of play: every character (in the order
// of the character manager's block), title, province, dynasty, culture and religion written by its own
// writer, read into a fresh record of its kind and written again gives the same block.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/dates.h"
#include "tests/support/gameworld.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/titlesave.h"

namespace {

// What a block writer writes, as text or binary.
std::string WriteBlock(const std::function<void(CScriptWriter&)>& write, bool binary)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    write(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

// The text without its tabs: a block nested deeper is indented more, also inside a line.
std::string WithoutIndent(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c != '\t')
            result += c;
    }
    return result;
}

// The first line where the two texts differ, with its neighbours; empty when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return std::string();
    std::istringstream left(expected);
    std::istringstream right(actual);
    std::string a;
    std::string b;
    int32_t line = 1;
    while (true) {
        const bool moreLeft = bool(std::getline(left, a));
        const bool moreRight = bool(std::getline(right, b));
        if (!moreLeft && !moreRight)
            return "the texts differ in their line ends";
        if (a != b || moreLeft != moreRight)
            return "line " + std::to_string(line) + ": written '" + (moreLeft ? a : "<end>") + "', read back '" +
                   (moreRight ? b : "<end>") + "'";
        ++line;
    }
}

// What a character read back must have of the original, beyond the text it writes again.
void ExpectSameCharacter(const CCharacter& original, const CCharacter& copy)
{
    SCOPED_TRACE("character " + std::to_string(original.GetId()));
    EXPECT_EQ(copy.GetBirthName(), original.GetBirthName());
    EXPECT_EQ(copy.IsFemale(), original.IsFemale());
    EXPECT_EQ(copy.GetBirthDate(), original.GetBirthDate());
    EXPECT_EQ(copy.GetDeathDate(), original.GetDeathDate());
    EXPECT_EQ(&copy.GetReligion(), &original.GetReligion());
    EXPECT_EQ(&copy.GetCulture(), &original.GetCulture());
    EXPECT_EQ(&copy.GetGraphicalCulture(), &original.GetGraphicalCulture());
    EXPECT_EQ(&copy.GetDynasty(), &original.GetDynasty());
    EXPECT_EQ(&copy.GetFather(), &original.GetFather());
    EXPECT_EQ(&copy.GetMother(), &original.GetMother());
    EXPECT_EQ(copy.GetSpouses(), original.GetSpouses());
    EXPECT_EQ(copy.GetFormerSpouses(), original.GetFormerSpouses());
    EXPECT_EQ(copy.GetTraits(), original.GetTraits());
    EXPECT_EQ(&copy.GetGovernment(), &original.GetGovernment());
    EXPECT_EQ(copy.GetDna(), original.GetDna());
    EXPECT_EQ(copy.GetPrestige().GetRaw(), original.GetPrestige().GetRaw());
    EXPECT_EQ(copy.GetPiety().GetRaw(), original.GetPiety().GetRaw());
    EXPECT_EQ(copy.GetWealth().GetRaw(), original.GetWealth().GetRaw());
    const auto* copyModifiers = copy.GetDatedModifiers();
    const auto* originalModifiers = original.GetDatedModifiers();
    EXPECT_EQ(copyModifiers != nullptr ? copyModifiers->size() : 0u,
              originalModifiers != nullptr ? originalModifiers->size() : 0u);
}

class SampleWorldRecordSaveTest : public CRunningSampleWorldTest
{
protected:
    void TearDown() override
    {
        AIEnabled = true;
        CRunningSampleWorldTest::TearDown();
    }

    // The sample world a year and a few days after its start, AI on, one player. The characters are set
    // up for play as the in-game view does it when a new campaign starts: the dead spouses of history,
    // among others, become former spouses then.
    void RunAYear(CSession& session, COrvelIdler& view)
    {
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        CCharacter::RunCampaignSetUp(false);
        StartWorld();
        const CDate end = DateOf("1001.1.4");
        for (int32_t days = 0; State().GetCurrentDate() < end && days < 400; ++days) {
            session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
            session.Update();
        }
        ASSERT_EQ(State().GetCurrentDate(), end);
    }
};

TEST_F(SampleWorldRecordSaveTest, EveryBigRecordReadsBackToTheBlockItWroteAfterAYear)
{
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    RunAYear(session, view);
    ASSERT_FALSE(HasFailure());

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Titles, each reset to its file state and read back.
        for (CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
            if (!title->IsValid())
                continue;
            const std::string written = WriteRecord(title->GetKey(), *title, binary);
            title->ResetToFileState();
            ReadRecord(*title, written, binary);
            EXPECT_EQ(FirstDifference(written, WriteRecord(title->GetKey(), *title, binary)), "") << title->GetKey();
        }

        // Provinces, each reset and read back; the save has no block for province 0.
        for (const auto& province : CMap::Instance().GetProvinces()) {
            if (province == nullptr || province->GetId() == 0)
                continue;
            const CString key(std::to_string(province->GetId()));
            const std::string written = WriteRecord(key, *province, binary);
            province->Reset();
            ReadRecord(*province, written, binary);
            EXPECT_EQ(FirstDifference(written, WriteRecord(key, *province, binary)), "") << "province " << key;
        }

        // Dynasties: a defined one back to its definition and read into itself, as the dynasty block reads
        // it; a created one into a fresh dynasty.
        for (const auto& dynasty : CDynastyDatabase::Instance().GetDefinedDynasties()) {
            const CString key(std::to_string(dynasty->GetId()));
            const std::string written = WriteRecord(key, *dynasty, binary);
            dynasty->ResetToDefinition();
            ReadRecord(*dynasty, written, binary);
            EXPECT_EQ(FirstDifference(written, WriteRecord(key, *dynasty, binary)), "") << "dynasty " << key;
        }
        for (const auto& dynasty : CDynastyDatabase::Instance().GetCreatedDynasties()) {
            const CString key(std::to_string(dynasty->GetId()));
            const std::string written = WriteRecord(key, *dynasty, binary);
            CDynasty copy;
            ReadRecord(copy, written, binary);
            EXPECT_EQ(FirstDifference(written, WriteRecord(key, copy, binary)), "") << "dynasty " << key;
        }

        // Cultures, each into a fresh culture of its group.
        for (const auto& culture : CCultureDatabase::Instance().GetCultures()) {
            const std::string written = WriteRecord(culture->GetKey(), *culture, binary);
            CCulture copy(culture->GetKey(), &culture->GetGroup());
            ReadRecord(copy, written, binary);
            EXPECT_EQ(FirstDifference(written, WriteRecord(culture->GetKey(), copy, binary)), "") << culture->GetKey();
        }

        // Religions: the whole block read back after every live religion went back to its template.
        ReligionDatabase& religions = ReligionDatabase::Instance();
        const auto writeReligions = [&religions, binary] {
            return WriteBlock([&religions](CScriptWriter& writer) { religions.WriteReligionBlock(writer); }, binary);
        };
        const std::string written = writeReligions();
        religions.ResetToTemplates();
        std::unique_ptr<CParser> parser(NewSaveParser(written, binary));
        parser->ReadAssignment();
        religions.ReadReligionBlock(*parser);
        EXPECT_FALSE(parser->HasErrors()) << parser->GetErrorText();
        EXPECT_EQ(FirstDifference(written, writeReligions()), "") << "religions";
    }

    // Characters, as the character manager's block holds them, each read into a fresh character. The
    // blocks are all written first: a copy that takes its original's titles for a moment changes the
    // world a little (title changes in play mark the holder immune to pruning).
    const CCharacterManager& manager = State().GetCharacterManager();
    const std::string managerBlock = WithoutIndent(WriteRecord("character", manager));
    std::vector<CCharacter*> saved = manager.GetLivingCharacters();
    saved.insert(saved.end(), manager.GetDeadCharacters().begin(), manager.GetDeadCharacters().end());
    ASSERT_GE(saved.size(), 100u);
    std::vector<std::string> texts;
    std::vector<std::string> binaries;
    for (CCharacter* original : saved) {
        const CString key(std::to_string(original->GetId()));
        texts.push_back(WriteRecord(key, *original));
        binaries.push_back(WriteRecord(key, *original, true));
        EXPECT_NE(managerBlock.find(WithoutIndent(texts.back())), std::string::npos)
            << "character " << key << " is written as the manager writes it";
    }
    int32_t withTitles = 0;
    for (size_t at = 0; at < saved.size(); ++at) {
        CCharacter& original = *saved[at];
        const CString key(std::to_string(original.GetId()));
        std::vector<CLandedTitle*> held;
        if (const CCharRealmBlock* block = original.GetRealmBlock())
            held = block->m_Demesne->GetTitles();
        withTitles += held.empty() ? 0 : 1;
        for (const bool binary : {false, true}) {
            const std::string& written = binary ? binaries[at] : texts[at];
            CCharacter copy(false, false);
            ReadRecord(copy, written, binary);
            copy.ResolveSavedReferences();
            const std::string again = WriteRecord(key, copy, binary);
            ExpectSameCharacter(original, copy);
            for (CLandedTitle* title : held)
                title->ChangeHolder(original);
            EXPECT_EQ(FirstDifference(written, again), "") << "character " << key << (binary ? " binary" : "");
        }
    }
    EXPECT_GT(withTitles, 20);

    State().SetInterface(nullptr);
}

}  // namespace
