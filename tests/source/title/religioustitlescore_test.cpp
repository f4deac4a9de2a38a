// Tests of the election of a religious head's successor: the score an elector gives a candidate, the
// votes of the electors and the head's favourite, the papal line of succession that follows it, and a
// liege choosing who gets a title by the election of its faith.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/electorrecord.h"
#include "source/character/religioussuccessionvote.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/religioustitle.h"
#include "tests/support/successionworld.h"
#include "tests/support/titlefiles.h"

namespace {

using NameList = std::vector<std::string>;

// Sets the elector factors of a test and puts every one back at its end.
class ElectorFactors
{
public:
    ElectorFactors() { Zero(); }
    ~ElectorFactors()
    {
        using namespace NDefines::NReligion;
        ELECTOR_TITLE_OPINION_FACTOR = m_Saved[0];
        ELECTOR_TITLE_REALM_POWER_FACTOR = m_Saved[1];
        ELECTOR_TITLE_CAMPAIGN_FUND_FACTOR = m_Saved[2];
        ELECTOR_TITLE_LEARNING_FACTOR = m_Saved[3];
        ELECTOR_TITLE_PIETY_FACTOR = m_Saved[4];
        ELECTOR_TITLE_AGE_FACTOR = m_Saved[5];
        ELECTOR_FAMOUS_DYNASTY_FACTOR = m_Saved[6];
        ELECTOR_TRAITS_FACTOR = m_Saved[7];
        ELECTOR_TITLE_CULTURE_FACTOR = m_SavedInt[0];
        ELECTOR_TITLE_CULTURE_GROUP_FACTOR = m_SavedInt[1];
        ELECTOR_TITLE_AT_CAPITAL_FACTOR = m_SavedInt[2];
    }

private:
    void Zero()
    {
        using namespace NDefines::NReligion;
        CFixedPoint* fixed[] = {&ELECTOR_TITLE_OPINION_FACTOR,       &ELECTOR_TITLE_REALM_POWER_FACTOR,
                                &ELECTOR_TITLE_CAMPAIGN_FUND_FACTOR, &ELECTOR_TITLE_LEARNING_FACTOR,
                                &ELECTOR_TITLE_PIETY_FACTOR,         &ELECTOR_TITLE_AGE_FACTOR,
                                &ELECTOR_FAMOUS_DYNASTY_FACTOR,      &ELECTOR_TRAITS_FACTOR};
        for (size_t index = 0; index < std::size(fixed); ++index) {
            m_Saved[index] = *fixed[index];
            *fixed[index] = CFixedPoint();
        }
        int32_t* whole[] = {&ELECTOR_TITLE_CULTURE_FACTOR, &ELECTOR_TITLE_CULTURE_GROUP_FACTOR,
                            &ELECTOR_TITLE_AT_CAPITAL_FACTOR};
        for (size_t index = 0; index < std::size(whole); ++index) {
            m_SavedInt[index] = *whole[index];
            *whole[index] = 0;
        }
    }

    CFixedPoint m_Saved[8];
    int32_t m_SavedInt[3] = {};
};

CFixedPoint Factor(int32_t thousandths)
{
    return CFixedPoint::FromRaw(thousandths);
}

// A faith whose head holds k_see under the papal law, with an elector title "cardinal" of the faith and
// a second faith without one.
class PapalElectionTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        ReligionDatabase& religions = ReligionDatabase::Instance();
        m_Faith = &religions.AddReligion(std::make_unique<CReligion>(GetNullReligionGroup(), "dawn"));
        m_OtherFaith = &religions.AddReligion(std::make_unique<CReligion>(GetNullReligionGroup(), "dusk"));
        m_Content.WriteFile("common/religious_titles/a.txt",
                            "cardinal = { religion = dawn can_elect_head = yes }\nprior = { religion = dusk }\n");
        Mount();
        m_World = std::make_unique<CSuccessionWorld>();
        CTitleDatabase& titles = CTitleDatabase::Instance();
        titles.LoadReligiousTitles();
        m_Cardinal = &titles.GetReligiousTitle(*m_Faith);
        m_Pope = &Priest("Pope", 1030);
        m_See = &m_World->LawTitle("k_see", *m_Pope, SUCCESSION_PAPAL, GENDER_AGNATIC);
        m_See->SetControlledReligion(*m_Faith);
        titles.SetReligiousHeadTitle(*m_Faith, *m_See);
    }
    void TearDown() override
    {
        m_World.reset();
        CTitleFilesTest::TearDown();
    }

    CCharacter& Priest(const char* name, int32_t born)
    {
        CCharacter& priest = m_World->Person(name, false, born);
        priest.SetReligion(*m_Faith);
        return priest;
    }
    // A vassal of the head holding the elector title.
    CCharacter& Elector(const char* name, int32_t born)
    {
        CCharacter& elector = Priest(name, born);
        elector.EnsureRulerData().m_MinorTitles.push_back(m_Cardinal);
        CTestWorldCharacters::MakeVassal(elector, *m_Pope);
        return elector;
    }
    void Update() { m_Pope->EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }
    NameList Line() const { return CSuccessionWorld::NamesOf(m_See->GetLineOfSuccession()); }

    ElectorFactors m_Factors;
    std::unique_ptr<CSuccessionWorld> m_World;
    const CReligion* m_Faith = nullptr;
    const CReligion* m_OtherFaith = nullptr;
    CReligiousTitle* m_Cardinal = nullptr;
    CCharacter* m_Pope = nullptr;
    CLandedTitle* m_See = nullptr;
};

TEST_F(PapalElectionTest, TheCandidateScoreSumsItsTerms)
{
    using namespace NDefines::NReligion;
    ASSERT_TRUE(m_Cardinal->IsValid());
    CCharacter& elector = Elector("Elector", 1050);
    CCharacter& candidate = Elector("Candidate", 1050);  // 50 years old
    ELECTOR_TITLE_AGE_FACTOR = Factor(1000);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 50);
    ELECTOR_TITLE_PIETY_FACTOR = Factor(500);
    candidate.EnsureRulerData().m_Piety = Factor(101500);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 50 + 50) << "50.75, cut";

    // Realm power only in another's eyes: 100 x a duchy's tier, times 0.1.
    ELECTOR_TITLE_REALM_POWER_FACTOR = Factor(100);
    m_World->MakeTitle("d_chapter", candidate);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 100 + 30);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, candidate, candidate), 100);

    // The head's culture (it holds no capital and no county): the same culture, or one of its group.
    CCultureGroup group("sunward", 1);
    CCulture headCulture("aurean", &group);
    CCulture cousinCulture("palean", &group);
    CCulture farCulture("umbral");
    ELECTOR_TITLE_CULTURE_FACTOR = 25;
    ELECTOR_TITLE_CULTURE_GROUP_FACTOR = 10;
    m_Pope->SetCulture(headCulture);
    const struct
    {
        const CCulture* culture;
        int32_t bonus;
    } cultures[] = {{&headCulture, 25}, {&cousinCulture, 10}, {&farCulture, 0}};
    for (const auto& expected : cultures) {
        candidate.SetCulture(*expected.culture);
        EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 130 + expected.bonus)
            << expected.culture->GetKey();
    }
    candidate.SetCulture(farCulture);

    // Campaign funds count only in the head's own view.
    ELECTOR_TITLE_CAMPAIGN_FUND_FACTOR = Factor(100);
    m_Pope->EnsureElectorRecord().AddFund(candidate.GetPersistentId(), 400, false);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 130);
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, *m_Pope, candidate), 130 + 40);
    EXPECT_EQ(m_Cardinal->GetCandidateScoreFromHead(candidate), 170);

    // Nothing for a prisoner, an incapable candidate, a head of its own faith, or without a head.
    CCharRulerData& ruler = candidate.EnsureRulerData();
    ruler.m_Flags1 |= RULER1_PRISONER;
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 0);
    ruler.m_Flags1 &= uint8_t(~RULER1_PRISONER);
    ruler.m_Incapacitated = true;
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 0);
    ruler.m_Incapacitated = false;
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, *m_Pope), 0);
    m_See->ChangeHolder(GetNullCharacter());
    EXPECT_EQ(CReligiousTitle::GetCandidateScore(*m_Cardinal, elector, candidate), 0);
}

TEST_F(PapalElectionTest, AClearMajorityElectsTheSuccessorWhoHeadsTheLine)
{
    NDefines::NReligion::ELECTOR_TITLE_AGE_FACTOR = Factor(1000);
    // Each elector backs itself unless another is more than 50 years older: the youngest backs the eldest,
    // who has two backers.
    Elector("Young", 1060);   // 40
    Elector("Middle", 1040);  // 60
    Elector("Elder", 1005);   // 95
    Update();
    EXPECT_EQ(Line(), (NameList{"Elder"}));
    ASSERT_TRUE(m_Pope->IsInReligiousSuccession());
    const CReligiousSuccessionVote& vote = *m_Pope->GetRulerData()->m_ReligiousSuccessionVote;
    EXPECT_EQ(vote.GetBackers(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(&vote.GetElectorTitle(), m_Cardinal);
}

TEST_F(PapalElectionTest, WithoutAMajorityTheHeadsFavouriteWinsAndTheVoteStandsUntilItsChoiceDies)
{
    using namespace NDefines::NReligion;
    ELECTOR_TITLE_AGE_FACTOR = Factor(1000);
    ELECTOR_TITLE_CAMPAIGN_FUND_FACTOR = Factor(1000);
    CCharacter& young = Elector("Young", 1060);
    Elector("Middle", 1040);
    CCharacter& old = Elector("Old", 1020);
    m_Pope->EnsureElectorRecord().AddFund(young.GetPersistentId(), 100, false);
    Update();
    EXPECT_EQ(Line(), (NameList{"Young"})) << "40 and 100 in funds against 60 and 80";

    // The election stands while its choice lives, whatever the funds do.
    m_Pope->EnsureElectorRecord().AddFund(old.GetPersistentId(), 1000, false);
    Update();
    EXPECT_EQ(Line(), (NameList{"Young"}));
    CSuccessionWorld::Kill(young);
    EXPECT_FALSE(m_Pope->IsInReligiousSuccession());
    Update();
    EXPECT_EQ(Line(), (NameList{"Old"}));
}

TEST_F(PapalElectionTest, NoElectorsLeaveTheLineToTheFallbacks)
{
    m_Pope->SetReligion(*m_OtherFaith);
    Elector("Young", 1060);
    Update();
    EXPECT_FALSE(m_Pope->GetReligiousSuccessor().IsValid());
    EXPECT_FALSE(m_Pope->IsInReligiousSuccession());
}

TEST_F(PapalElectionTest, TheSameSuccessorOnEveryRun)
{
    NDefines::NReligion::ELECTOR_TITLE_AGE_FACTOR = Factor(1000);
    NDefines::NReligion::ELECTOR_TITLE_PIETY_FACTOR = Factor(700);
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    const auto run = [&] {
        for (size_t index = 0; index < std::size(names); ++index) {
            CCharacter& elector = Elector(names[index], int32_t(1000 + 13 * index));
            elector.EnsureRulerData().m_Piety = Factor(int32_t(1000 * ((index * 37) % 90)));
        }
        Update();
        return Line();
    };
    const NameList first = run();
    ASSERT_EQ(first.size(), 1u);
    // The same world built again in the same order elects the same.
    m_World.reset();
    m_World = std::make_unique<CSuccessionWorld>();
    CTitleDatabase::Instance().LoadReligiousTitles();
    m_Cardinal = &CTitleDatabase::Instance().GetReligiousTitle(*m_Faith);
    m_Pope = &Priest("Pope", 1030);
    m_See = &m_World->LawTitle("k_see", *m_Pope, SUCCESSION_PAPAL, GENDER_AGNATIC);
    m_See->SetControlledReligion(*m_Faith);
    CTitleDatabase::Instance().SetReligiousHeadTitle(*m_Faith, *m_See);
    EXPECT_EQ(run(), first);
}

TEST_F(PapalElectionTest, ALiegeGivesATitleByTheElectionOfItsFaith)
{
    NDefines::NReligion::ELECTOR_TITLE_AGE_FACTOR = Factor(1000);
    CCharacter& king = Priest("King", 1040);
    m_World->MakeTitle("k_crown", king);
    CCharacter& stranger = Priest("Stranger", 1020);  // 80
    CCharacter& cousin = Priest("Cousin", 1060);      // 40, of the king's house
    stranger.SetDynasty(m_World->m_OtherHouse);
    CTestWorldCharacters::MakeVassal(stranger, king);
    CTestWorldCharacters::MakeVassal(cousin, king);
    EXPECT_EQ(&king.ChooseTitleRecipient({&stranger, &cousin}), &cousin) << "40 and 200 against 80";
    king.SetReligion(*m_OtherFaith);
    EXPECT_EQ(&king.ChooseTitleRecipient({&stranger, &cousin}), &stranger) << "no election: the first";
}

}  // namespace
