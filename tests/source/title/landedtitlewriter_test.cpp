// Tests of the title save writer: what created and ordinary titles write, the law and date forms, the
// former holders of counties, the saved history, and the round trip of a title through a save: written,
// read back into the title reset to its file state and written again, the same block, text and binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titlehistory.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"
#include "tests/support/titlesave.h"

namespace {

// The keys of a block in order, each with the text of its value (empty for a block value).
class CKeyCollector : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t) override
    {
        const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
        m_Keys.push_back(parser.GetTokenText());
        m_Values.push_back(block ? CString() : parser.GetTokrhs().GetString());
        if (block)
            parser.SkipValue();
        return 1;
    }
    bool Has(const char* key) const { return Find(key) >= 0; }
    int32_t Find(const char* key) const
    {
        for (size_t index = 0; index < m_Keys.size(); ++index) {
            if (m_Keys[index] == key)
                return int32_t(index);
        }
        return -1;
    }
    CString Value(const char* key) const { return Has(key) ? m_Values[size_t(Find(key))] : CString("<none>"); }

    std::vector<CString> m_Keys;
    std::vector<CString> m_Values;
};

class LandedTitleWriterTest : public testing::Test
{
protected:
    void SetUp() override { m_Realm.m_World.State().SetDate(DateOf("1000.1.1")); }

    static CKeyCollector Keys(const CLandedTitle& title)
    {
        CKeyCollector keys;
        ReadRecord(keys, WriteRecord(title.GetKey(), title));
        return keys;
    }
    // Written, reset, read back and written again: both writes, text or binary.
    static std::pair<std::string, std::string> RoundTrip(CLandedTitle& title, bool binary)
    {
        const std::string first = WriteRecord(title.GetKey(), title, binary);
        title.ResetToFileState();
        ReadRecord(title, first, binary);
        return {first, WriteRecord(title.GetKey(), title, binary)};
    }
    CString Id(const CCharacter& character) const { return CString(std::to_string(character.GetId())); }

    CTestRealm m_Realm;
};

TEST_F(LandedTitleWriterTest, ACreatedTitleAlwaysWritesDynamicCapitalColourAndName)
{
    CLandedTitle& created =
        CTitleDatabase::Instance().CreateLandedTitle("d_made", TITLE_TIER_DUCHY, true, &m_Realm.m_Duchy);
    const CKeyCollector keys = Keys(created);
    ASSERT_FALSE(keys.m_Keys.empty());
    EXPECT_EQ(keys.m_Keys.front(), "dynamic");
    for (const char* key : {"capital", "color", "name", "base_title", "succession", "gender"})
        EXPECT_TRUE(keys.Has(key)) << key;
    EXPECT_LT(keys.Find("capital"), keys.Find("color"));
}

TEST_F(LandedTitleWriterTest, WhatAnOrdinaryTitleLeavesOut)
{
    CLandedTitle& county = m_Realm.m_County;
    ReadTitleBlock(county, "c_ash", "capital = 3\nusurp_date = 1.1.1\nprevious = { 4 5 }\n");
    CKeyCollector keys = Keys(county);
    for (const char* key : {"capital", "usurp_date", "previous", "dynamic", "name", "last_change", "history"})
        EXPECT_FALSE(keys.Has(key)) << key;
    EXPECT_EQ(keys.Value("holder"), Id(m_Realm.m_Count));
    EXPECT_EQ(keys.Value("liege"), "d_ford");

    // A capital changed after the files, and a duchy's former holders, are written.
    ReadTitleBlock(county, "c_ash", "capital = 5\n");
    EXPECT_EQ(Keys(county).Value("capital"), "5");
    ReadTitleBlock(m_Realm.m_Duchy, "d_ford", "previous = { 4 5 }\n");
    EXPECT_TRUE(Keys(m_Realm.m_Duchy).Has("previous"));
}

TEST_F(LandedTitleWriterTest, LawAndDateForms)
{
    const struct
    {
        const char* body;
        const char* key;
        const char* value;
    } cases[] = {
        {"succession = none", "succession", "none"},
        {"succession = primogeniture", "succession", "primogeniture"},
        {"gender = agnatic", "gender", "agnatic"},
        {"gender = true_cognatic", "gender", "true_cognatic"},
        {"gender = enatic_cognatic", "gender", "enatic_cognatic"},
        // The cooldown of usurpation is over at once with the default define.
        {"usurp_date = 990.1.1", "usurp_date", "<none>"},
        {"usurp_date = 1000.6.1", "usurp_date", "1000.6.1"},
        {"last_change = 1.1.1", "last_change", "<none>"},
        {"last_change = 2.1.1", "last_change", "2.1.1"},
        {"set_investiture = head", "set_investiture", "head"},
        {"active = no", "active", "no"},
        // The files' own short name is no change.
        {"short_name = yes", "short_name", "<none>"},
    };
    for (const auto& expected : cases) {
        CLandedTitle& kingdom = m_Realm.m_Kingdom;
        kingdom.ResetToFileState();
        ReadTitleBlock(kingdom, "k_north", expected.body);
        EXPECT_EQ(Keys(kingdom).Value(expected.key), expected.value) << expected.body;
    }
    // Cleared in play after the files gave it; set in play without the files giving it.
    m_Realm.m_Kingdom.SetFlag(TITLE_FLAG_SHORT_NAME, false);
    EXPECT_EQ(Keys(m_Realm.m_Kingdom).Value("short_name"), "no");
    EXPECT_EQ(Keys(m_Realm.m_Duchy).Value("short_name"), "<none>");
    m_Realm.m_Duchy.SetFlag(TITLE_FLAG_SHORT_NAME, true);
    EXPECT_EQ(Keys(m_Realm.m_Duchy).Value("short_name"), "yes");
    m_Realm.m_Kingdom.SetSuccessionLaw(SUCCESSION_NONE);
    m_Realm.m_Kingdom.SetGenderLaw(GENDER_AGNATIC);
    EXPECT_EQ(Keys(m_Realm.m_Kingdom).Value("succession"), "none");
    EXPECT_EQ(Keys(m_Realm.m_Kingdom).Value("gender"), "agnatic");
}

TEST_F(LandedTitleWriterTest, EveryKeyComesBackTheSameThroughASave)
{
    CLandedTitle& duchy = m_Realm.m_Duchy;
    const std::string count = Id(m_Realm.m_Count);
    const std::string baron = Id(m_Realm.m_Baron);
    ReadTitleBlock(duchy, "d_ford",
                   "capital = 2\nname = \"Fordshire\"\nadjective = Fordish\nsuccession = primogeniture\n"
                   "gender = true_cognatic\nlast_change = 990.5.6\nusurp_date = 1001.1.1\nprevious = { " +
                       count + " " + baron +
                       " }\nset_the_kings_peace = yes\nduchy_revokation = yes\nset_allow_vice_royalties = 3\n"
                       "feminist = yes\nnomad = yes\nset_investiture = king\nhereditary = \"old_blood\"\n"
                       "army_size_percentage = 0.5\ncampaign_fund = 12\nde_jure_ass_years = 4\n"
                       "assimilating_liege = e_varr\npentarch = k_north\nactive = no\nlaw_vote_date = 999.1.1\n"
                       "crown_law_change_timeout = 1003.2.1\nshort_name = yes\nusurpation_abides_allow = no\n"
                       "set_coa = 7\nsucc_law_changer = 3\nde_jure_law_changer = 2\nde_jure_law_change = 998.1.1\n"
                       "de_jure_law_changes = 1\nnormal_law_changer = 5\nnormal_law_change = 997.1.1\n"
                       "siphons_income_to_creator = 1.5\nrebels = yes\nhas_coa_graphics = yes\n"
                       "history = { 980.1.1 = { holder = " +
                       count + " } 985.1.1 = { holder = { who = " + baron +
                       " type = claim } } 990.5.6 = { holder = 0 } }\n");
    ReadTitleBlock(duchy, "d_ford", "capital = 3\n");
    for (bool binary : {false, true}) {
        const auto [first, second] = RoundTrip(duchy, binary);
        EXPECT_EQ(first, second) << (binary ? "binary" : first);
    }
    const CKeyCollector keys = Keys(duchy);
    for (const char* key : {"capital", "name", "adjective", "last_change", "usurp_date", "previous", "pentarch",
                            "assimilating_liege", "history", "siphons_income_to_creator", "set_coa", "active"})
        EXPECT_TRUE(keys.Has(key)) << key;
    EXPECT_EQ(duchy.CollectHolderEntries().size(), 3u);

    CLandedTitle& created =
        CTitleDatabase::Instance().CreateLandedTitle("k_made", TITLE_TIER_KINGDOM, true, &m_Realm.m_Kingdom);
    created.ChangeHolder(m_Realm.m_Duke);
    created.SetLiege(m_Realm.m_Empire, false);
    for (bool binary : {false, true}) {
        const auto [first, second] = RoundTrip(created, binary);
        EXPECT_EQ(first, second) << (binary ? "binary" : first);
    }
}

TEST_F(LandedTitleWriterTest, TheSavedHistoryKeepsDatedHolderEntriesOnly)
{
    CLandedTitle& duchy = m_Realm.m_Duchy;
    const std::string count = Id(m_Realm.m_Count);
    ReadTitleBlock(duchy, "d_ford",
                   "history = { holder = " + count +
                       " 982.1.1 = { holder = 0 } 983.1.1 = { holder = { who = 0 "
                       "type = claim } } 984.1.1 = { holder = { who = " +
                       count + " type = claim } } }\n");
    const std::string text = WriteRecord("d_ford", duchy);
    EXPECT_NE(text.find("982.1.1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"0\""), std::string::npos) << "a vacancy is written as the text 0: " << text;
    EXPECT_EQ(text.find("983.1.1"), std::string::npos) << "nothing to write for a vacancy of a kind: " << text;
    EXPECT_NE(text.find("type=claim"), std::string::npos) << text;
}

// An empty history block reads back as no history, so a history with no entry to save writes no block:
// written, read back and written again, the same text.
TEST_F(LandedTitleWriterTest, AHistoryWithNothingToSaveWritesNoBlock)
{
    const std::string count = Id(m_Realm.m_Count);
    const struct
    {
        const char* name;
        std::string history;
    } cases[] = {
        {"an undated holder, dated 1.1.1", "history = { holder = " + count + " }"},
        {"a block of a claim without a holder", "history = { 983.1.1 = { holder = { who = 0 type = claim } } }"},
        {"an undated holder beside such a block",
         "history = { holder = " + count + " 983.1.1 = { holder = { who = 0 type = claim } } }"},
        {"a block whose missing day puts it in year 0", "history = { 1.1.0 = { holder = " + count + " } }"},
    };
    CLandedTitle& county = m_Realm.m_County;
    for (const auto& row : cases) {
        county.ResetToFileState();
        ReadTitleBlock(county, "c_ash", row.history);
        EXPECT_FALSE(Keys(county).Has("history")) << row.name << ":\n" << WriteRecord("c_ash", county);
        for (bool binary : {false, true}) {
            const auto [first, second] = RoundTrip(county, binary);
            EXPECT_EQ(first, second) << row.name << (binary ? " (binary)" : "");
        }
    }
}

}  // namespace
