// Tests of the sample world's title history: after the set-up to the start date every title has the holder
// and liege its file gives, the duchy of Harrowmere passed through a vacancy to a third generation with its
// laws, and every title goes through a save and back to the same block.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "tests/support/dates.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldtest.h"
#include "tests/support/textdatabase.h"
#include "tests/support/titlesave.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldTitlesTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CTitleDatabase::Instance().LoadLandedTitles();
        CCultureDatabase::Instance().Load();
        CDynastyDatabase::Instance().LoadDynasties();
        History().LoadHistory();
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    }
    void To(const char* date)
    {
        CCurrentGameState::AccessInstance()->SetDate(DateOf(date));
        History().ExecuteHistory(m_Date, DateOf(date));
        m_Date = DateOf(date);
    }
    static CHistory& History() { return CHistory::AccessInstance(); }
    static CLandedTitle& Title(const char* key) { return CTitleDatabase::Instance().FindLandedTitle(key); }
    static CCharacter& Character(uint32_t id) { return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)); }

    CDate m_Date = Date_2_1_1;
};

TEST_F(SampleWorldTitlesTest, EveryTitleHasTheHolderItsFileGivesLastBeforeTheStart)
{
    To("1000.1.1");
    int32_t files = 0;
    for (const auto& root : History().GetTitleHistories()) {
        CLandedTitle& title = root->GetTitle();
        ASSERT_TRUE(title.IsValid()) << root->GetKey();
        ++files;
        std::vector<const CHistoryNode*> holders;
        CTitleHistory::CollectHolderEntries(*root, holders);
        const CCharacter* expected = &GetNullCharacter();
        for (const CHistoryNode* entry : holders) {
            if (entry->GetDate() <= DateOf("1000.1.1"))
                expected = &static_cast<const CTitleHistoryHolder*>(entry)->GetHolder();
        }
        EXPECT_EQ(&title.GetHolder(), expected) << root->GetKey();
    }
    EXPECT_GT(files, 100);
    const struct
    {
        const char* title;
        const char* liege;
    } lieges[] = {{"k_varrow", "e_aurelan"},         {"k_esmer", "e_aurelan"},
                  {"d_harrowmere", "k_varrow"},      {"c_ashvane", "d_harrowmere"},
                  {"b_ashvane_keep", "c_ashvane"},   {"d_saltreach", "k_esmer"},
                  {"c_ostrelhaven", "d_harrowmere"}, {"b_ostrelhaven_keep", "c_ostrelhaven"}};
    for (const auto& expected : lieges)
        EXPECT_EQ(Title(expected.title).GetLiege().GetKey(), expected.liege) << expected.title;
    EXPECT_FALSE(Title("e_aurelan").GetLiege().IsValid());
    EXPECT_FALSE(Title("d_quellisle").GetLiege().IsValid());
}

TEST_F(SampleWorldTitlesTest, HarrowmerePassesThroughAVacancyToAThirdGenerationAndOstrelhavenChangesLiege)
{
    const struct
    {
        const char* date;
        uint32_t holder;
        const char* ostrelhavenLiege;
    } steps[] = {
        {"980.1.1", 5, "d_quellisle"},    {"988.6.1", 0, "d_quellisle"},    {"990.1.1", 33, "d_quellisle"},
        {"997.1.1", 33, "d_harrowmere"},  {"1000.1.1", 85, "d_harrowmere"}, {"988.6.1", 0, "d_quellisle"},
        {"1000.1.1", 85, "d_harrowmere"},
    };
    CLandedTitle& duchy = Title("d_harrowmere");
    for (const auto& step : steps) {
        To(step.date);
        const CCharacter& holder = step.holder != 0 ? Character(step.holder) : GetNullCharacter();
        EXPECT_EQ(&duchy.GetHolder(), &holder) << step.date;
        EXPECT_EQ(duchy.HasFlag(TITLE_FLAG_HISTORY_VACANT), step.holder == 0) << step.date;
        EXPECT_EQ(Title("c_ostrelhaven").GetLiege().GetKey(), step.ostrelhavenLiege) << step.date;
    }
    // Three generations: Garrow, his son Norrin, Norrin's son Garrow.
    EXPECT_EQ(&Character(85).GetFather(), &Character(33));
    EXPECT_EQ(&Character(33).GetFather(), &Character(5));
    EXPECT_EQ(duchy.GetHistoricalLaws(), (std::vector<CString>{"succ_primogeniture", "agnatic_succession"}));
    EXPECT_EQ(Title("k_esmer").GetHistoricalLaws(), (std::vector<CString>{"succ_gavelkind", "cognatic_succession"}));
}

TEST_F(SampleWorldTitlesTest, EveryTitleGoesThroughASaveAndBackToTheSameBlock)
{
    To("1000.1.1");
    History().ApplyToWorld(DateOf("1000.1.1"));
    EXPECT_NE(WriteRecord("d_harrowmere", Title("d_harrowmere")).find("holder=\"0\""), std::string::npos);
    for (CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        if (!title->IsValid())
            continue;
        for (bool binary : {false, true}) {
            const std::string first = WriteRecord(title->GetKey(), *title, binary);
            title->ResetToFileState();
            ReadRecord(*title, first, binary);
            EXPECT_EQ(WriteRecord(title->GetKey(), *title, binary), first)
                << title->GetKey() << (binary ? " binary" : "");
        }
    }
}

}  // namespace
