// Tests of the keyed script databases: entries by first definition, redefinition in place, statements
// of the wrong form, and databases keyed by token id.
#include <gtest/gtest.h>

#include <map>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/exception.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/vfsfixture.h"

namespace {

// PostLoad calls by entry name; an entry's own fields do not survive a redefinition.
std::map<CString, int32_t> g_PostLoads;

template <class Base, class Key>
class CEntryOf : public Base, public CPersistent
{
public:
    CEntryOf(int32_t index, Key key) : Base(index, key) {}

    void PostLoad() override { ++g_PostLoads[this->GetName()]; }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        const STestRecordKeys& keys = STestRecordKeys::Get();
        if (key == keys.count)
            parser.ReadInt(m_Count);
        else if (key == keys.name)
            parser.ReadString(m_Title);
        else
            return parser.ReportUnexpected();
        return parser.SkipValue();
    }

    int32_t m_Count = -1;
    CString m_Title = "untitled";
};

using CFeat = CEntryOf<CKeyedScriptEntry, const CString&>;
using CTributaryType = CEntryOf<CTokenKeyedScriptEntry, int32_t>;

// Listing a content folder belongs to the game's databases; these read their files one by one.
template <class Entry>
class CTestDatabase : public CKeyedScriptDatabase<Entry>
{
public:
    using CKeyedScriptDatabase<Entry>::CKeyedScriptDatabase;
    void LoadAll() override {}
};

template <class Entry>
void Read(CTestDatabase<Entry>& database, const std::string& text, const CString& name = "feats.txt")
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    database.ReadEntries(parser);
}

class CKeyedScriptDatabaseTest : public testing::Test
{
protected:
    void SetUp() override { g_PostLoads.clear(); }

    CTestDatabase<CFeat> m_Feats{17};
    CLogCapture m_Capture;
};

TEST_F(CKeyedScriptDatabaseTest, NothingToReadAddsNothing)
{
    Read(m_Feats, "");
    Read(m_Feats, "# only a comment\n\n   # and another\n");
    EXPECT_TRUE(m_Feats.GetEntries().empty());
    EXPECT_TRUE(m_Capture.Lines().empty());
    EXPECT_EQ(m_Feats.GetContentFolder(), 17);
}

TEST_F(CKeyedScriptDatabaseTest, EntriesInOrderOfFirstDefinition)
{
    Read(m_Feats, "first = { count = 1 }\nsecond = { }\nFirst = { name = upper }\n");
    Read(m_Feats, "third = { count = 3 name = \"Third\" }", "more.txt");
    const auto& entries = m_Feats.GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    const char* names[] = {"first", "second", "First", "third"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[size_t(i)]->GetIndex(), i);
        EXPECT_EQ(entries[size_t(i)]->GetName(), names[i]);
    }
    EXPECT_EQ(entries[0]->m_Count, 1);
    EXPECT_EQ(entries[1]->m_Count, -1);
    EXPECT_EQ(entries[1]->m_Title, "untitled");
    EXPECT_EQ(entries[2]->m_Title, "upper");
    EXPECT_EQ(entries[3]->m_Title, "Third");
    EXPECT_TRUE(g_PostLoads.empty());
    m_Feats.PostLoadAll();
    EXPECT_EQ(g_PostLoads.size(), 4u);
}

TEST_F(CKeyedScriptDatabaseTest, RedefinitionResetsTheEntryInPlace)
{
    Read(m_Feats, "feat = { count = 1 name = Old }\nother = { }\n");
    const CFeat* address = m_Feats.GetEntries()[0].get();
    Read(m_Feats, "feat = { name = New }", "later.txt");
    ASSERT_EQ(m_Feats.GetEntries().size(), 2u);
    const CFeat& feat = *m_Feats.GetEntries()[0];
    EXPECT_EQ(&feat, address);
    EXPECT_EQ(feat.GetIndex(), 0);
    EXPECT_EQ(feat.m_Title, "New");
    EXPECT_EQ(feat.m_Count, -1);
    EXPECT_EQ(g_PostLoads["feat"], 1);
    EXPECT_EQ(g_PostLoads.count("other"), 0u);
}

TEST_F(CKeyedScriptDatabaseTest, StatementsOfAnotherFormAreReportedAndDropped)
{
    // The error is logged by the next member statement read inside an entry.
    Read(m_Feats, "broken = 5\nfeat = { count = 2 }\n");
    ASSERT_EQ(m_Feats.GetEntries().size(), 1u);
    EXPECT_EQ(m_Feats.GetEntries()[0]->GetName(), "feat");
    ASSERT_EQ(m_Capture.Lines().size(), 1u);
    EXPECT_EQ(m_Capture.Lines()[0].channel, LOG_KORVATH_ERROR);
    EXPECT_NE(m_Capture.Lines()[0].text.find("Expected format is \"key={\""), std::string::npos);
    EXPECT_NE(m_Capture.Lines()[0].text.find("feats.txt"), std::string::npos);

    // Another operator before a brace: the statements inside are read at top level.
    Read(m_Feats, "odd > { inner = { count = 4 } }");
    ASSERT_EQ(m_Feats.GetEntries().size(), 2u);
    EXPECT_EQ(m_Feats.GetEntries()[1]->GetName(), "inner");
    EXPECT_EQ(m_Feats.GetEntries()[1]->m_Count, 4);

    // Errors after the last member statement go unlogged.
    const size_t lines = m_Capture.Lines().size();
    Read(m_Feats, "feat = { }\ntrailing = yes");
    EXPECT_EQ(m_Capture.Lines().size(), lines);
}

TEST_F(CKeyedScriptDatabaseTest, TokenKeyedEntriesMatchByTokenId)
{
    CTestDatabase<CTributaryType> tributaries(3);
    Read(tributaries, "vassal_tributary = { count = 1 }\nVASSAL_TRIBUTARY = { count = 2 }\nprotected = { }\n");
    const auto& entries = tributaries.GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->GetTokenId(), FindTokenId("vassal_tributary"));
    EXPECT_EQ(entries[0]->GetName(), "vassal_tributary");
    EXPECT_EQ(entries[0]->m_Count, 2);
    EXPECT_EQ(entries[1]->GetTokenId(), FindTokenId("protected"));
    EXPECT_EQ(g_PostLoads["vassal_tributary"], 1);
}

using CKeyedScriptFileTest = CVirtualFileSystemTest;

TEST_F(CKeyedScriptFileTest, ReadsFilesOfTheFileSystem)
{
    m_Content.WriteFile("common/feats/a.txt", "a = { count = 1 }\n");
    m_Content.WriteFile("common/feats/b.txt", "b = { count = 2 }\na = { count = 3 }\n");
    MountAll();
    CTestDatabase<CFeat> feats(17);
    feats.ReadScriptFile("common/feats/a.txt");
    feats.ReadScriptFile("common/feats/b.txt");
    ASSERT_EQ(feats.GetEntries().size(), 2u);
    EXPECT_EQ(feats.GetEntries()[0]->m_Count, 3);
    EXPECT_EQ(feats.GetEntries()[1]->m_Count, 2);
    EXPECT_THROW(feats.ReadScriptFile("common/feats/missing.txt"), CFileException);
}

}  // namespace
