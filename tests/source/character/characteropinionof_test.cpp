// Tests of the opinion of one character of another: the early answers, the regent's exceptions, raised
// levies, opinion records, close kin, the identity terms and the allocation-free path without explanation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "source/character/opinionquery.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/modifier/modifiertypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/opinionworld.h"

namespace {

// Counts the allocations of this thread while switched on.
thread_local bool CountingAllocations = false;
thread_local int64_t CountedAllocations = 0;

}  // namespace

void* operator new(std::size_t size)
{
    if (CountingAllocations)
        ++CountedAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The library's nothrow forms (temporary buffers of stable sorts) must come from the same heap as the
// replaced delete frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (CountingAllocations)
        ++CountedAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

class CharacterOpinionOfTest : public COpinionWorldTest
{
protected:
    const CTrait& AddTrait(const std::string& text)
    {
        CTraitDatabase::Instance().ReadFile(*TextParser(text));
        CTraitDatabase::Instance().ResolveAll();
        return CTraitDatabase::Instance().FindByKey(text.substr(0, text.find(' ')).c_str());
    }
    COpinionRecord& Record(CCharacter& from, CCharacter& toward) { return from.GetOrCreateOpinionRecord(toward); }
};

TEST_F(CharacterOpinionOfTest, ACharacterLikesItselfFullyAndNoOneWithoutRulerData)
{
    for (bool asLiege : {false, true}) {
        COpinionQuery query(Duke(), Duke());
        query.asLiege = asLiege;
        query.closeKin = !asLiege;
        EXPECT_EQ(CCharacter::GetOpinionOf(query), 100);
    }
    EXPECT_EQ(GetNullCharacter().GetOpinionOf(GetNullCharacter()), 100) << "even an invalid character";

    CCharacter plain(false, false);
    plain.AssignNewIdentity();
    ASSERT_EQ(plain.GetRulerData(), nullptr);
    Record(Duke(), King())
        .AddOpinionModifier(COpinionModifierDatabase::Instance().FindOpinionModifier("test_plus_ten"), Date_1_1_1);
    for (auto [from, toward] : {std::pair<CCharacter*, CCharacter*>{&plain, &King()}, {&King(), &plain}}) {
        CString text;
        EXPECT_EQ(Explained(*from, *toward, text), 0);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(CharacterOpinionOfTest, TheRegentDropsOnlyTheNegativeDiplomacyReignAndPrestigeTerms)
{
    // The realm form reads the diplomacy of whoever acts for the king, its regent included: both have 5.
    struct SCase
    {
        const char* term;
        std::function<void()> setUp;
        int32_t value;
    };
    const SCase cases[] = {
        {"diplomacy",
         [&] {
             SetDefine(NDefines::NDiplomacy::REALM_DIPLOMACY_OPINION_MUL_FACTOR, CFixedPoint::FromRaw(-1000));
             King().AccessBaseAttributes().Set(0, 5);
             Duke().AccessBaseAttributes().Set(0, 5);
         },
         -5},
        {"reign",
         [&] {
             SetDefine(NDefines::NDiplomacy::SHORT_REIGN_YEARS_END, 5);
             SetDefine(NDefines::NDiplomacy::SHORT_REIGN_OPINION_MULT, CFixedPoint::FromRaw(1000));
         },
         -5},
        {"prestige",
         [&] {
             SetDefine(NDefines::NDiplomacy::PRESTIGE_OPINION_DIV, 100);
             SetDefine(NDefines::NDiplomacy::PRESTIGE_OPINION_MAX, 20);
             King().GetRulerData()->m_Prestige = CFixedPoint::FromRaw(-100000);
         },
         -5},
        {"positive diplomacy",
         [&] {
             SetDefine(NDefines::NDiplomacy::REALM_DIPLOMACY_OPINION_MUL_FACTOR, CFixedPoint::FromRaw(1000));
             King().AccessBaseAttributes().Set(0, 5);
             Duke().AccessBaseAttributes().Set(0, 5);
         },
         5},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.term);
        test.setUp();
        King().SetRegent(GetNullCharacter());
        EXPECT_EQ(Duke().GetOpinionOf(King()), test.value);
        King().SetRegent(Duke());
        EXPECT_EQ(Duke().GetOpinionOf(King()), test.value > 0 ? test.value : 0);
        for (auto it = m_Restores.rbegin(); it != m_Restores.rend(); ++it)
            (*it)();
        m_Restores.clear();
        King().AccessBaseAttributes().Set(0, 0);
        Duke().AccessBaseAttributes().Set(0, 0);
        King().GetRulerData()->m_Prestige = CFixedPoint();
        King().SetRegent(GetNullCharacter());
    }
}

TEST_F(CharacterOpinionOfTest, RaisedLeviesCostOnePointPerFullPeriod)
{
    SetDefine(NDefines::NCharacter::RAISED_TROOPS_VASSAL_OPINION_DAYS, 30);
    const struct
    {
        uint16_t days;
        int32_t opinion;
    } cases[] = {{0, 0}, {29, 0}, {30, -1}, {60, -2}};
    for (const auto& test : cases) {
        Record(Duke(), King()).SetRaisedDays(test.days);
        CString text;
        EXPECT_EQ(Explained(Duke(), King(), text), test.opinion) << test.days;
        EXPECT_EQ(text.find("opinion_yearly_raised_levies") != std::string::npos, test.opinion != 0) << text;
    }
}

TEST_F(CharacterOpinionOfTest, ARecordWhoseModifiersCancelOutWritesNoneOfThem)
{
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    COpinionRecord& record = Record(Count(), Duke());
    record.AddOpinionModifier(modifiers.FindOpinionModifier("test_plus_ten"), Date_1_1_1);
    CString text;
    EXPECT_EQ(Explained(Count(), Duke(), text), 10);
    EXPECT_NE(text.find("test_plus_ten"), std::string::npos);
    record.AddOpinionModifier(modifiers.FindOpinionModifier("test_minus_ten"), Date_1_1_1);
    text.clear();
    EXPECT_EQ(Explained(Count(), Duke(), text), 0);
    EXPECT_TRUE(text.empty()) << text;
}

TEST_F(CharacterOpinionOfTest, CloseKinSkipTheRealmTermsButKeepTheFamilyOnes)
{
    // Every realm term toward the liege, each with its own value: levies -2, reign -5, law +8, war -50,
    // culture -9, and the female-ruler liege term -13.
    SetDefine(NDefines::NCharacter::RAISED_TROOPS_VASSAL_OPINION_DAYS, 30);
    SetDefine(NDefines::NDiplomacy::SHORT_REIGN_YEARS_END, 5);
    SetDefine(NDefines::NDiplomacy::SHORT_REIGN_OPINION_MULT, CFixedPoint::FromRaw(1000));
    Record(Duke(), King()).SetRaisedDays(60);
    King().SetFemale(true);
    Duke().EnsureRealmBlock().m_Enemies.push_back(&King());
    CCultureDatabase::Instance().ReadCultureFile(*TextParser("north = { varr = { } } south = { esk = { } }"));
    Duke().SetCulture(CCultureDatabase::Instance().FindCulture("varr"));
    King().SetCulture(CCultureDatabase::Instance().FindCulture("esk"));
    CDecision& law = CDecisionDatabase::Instance().AddLaw("cognatic_succession", DECISION_GENDER_LAW);
    law.SetLawOpinion(LAW_dynasty_opinion, 8);
    m_Realm->m_Kingdom.SetGenderLaw(0);
    COpinionQuery query(Duke(), King());
    CString text;
    query.explanation = &text;
    EXPECT_EQ(CCharacter::GetOpinionOf(query), -2 - 5 - 50 - 9 - 13) << text;
    query.closeKin = true;
    text.clear();
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 0) << text;
    EXPECT_TRUE(text.empty()) << text;

    // The child's own view of its father: the father term counts either way; a child never weighs its
    // parent's culture.
    Duke().SetFather(King());
    King().AddChild(Duke());
    query.closeKin = false;
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 7 - 2 - 5 - 50 - 13);
    query.closeKin = true;
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 7);
}

TEST_F(CharacterOpinionOfTest, TheLawTermCountsForTheHouseUnlessCloseKin)
{
    CDecision& law = CDecisionDatabase::Instance().AddLaw("cognatic_succession", DECISION_GENDER_LAW);
    law.SetLawOpinion(LAW_dynasty_opinion, 8);
    m_Realm->m_Kingdom.SetGenderLaw(0);
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Varn", GetNullReligion());
    Duke().SetDynasty(house);
    King().SetDynasty(house);
    // Same house: 10, and the house law 8.
    COpinionQuery query(Duke(), King());
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 18);
    query.closeKin = true;
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 10);
}

TEST_F(CharacterOpinionOfTest, ATraitToleratingTheOtherFaithRemovesTheInfidelTerm)
{
    const CTrait& tolerant = AddTrait("tolerant = { tolerates_starlit = yes }");
    ASSERT_TRUE(tolerant.IsValid());
    Count().SetReligion(Religion("starlit"));
    const struct
    {
        CCharacter* holder;
        int32_t opinion;
    } cases[] = {{nullptr, -20}, {&Duke(), 0}, {&Count(), -20}};
    for (const auto& test : cases) {
        Duke().RemoveTrait(tolerant.GetIndex());
        Count().RemoveTrait(tolerant.GetIndex());
        if (test.holder != nullptr)
            test.holder->AddTrait(tolerant.GetIndex());
        EXPECT_EQ(Duke().GetOpinionOf(Count()), test.opinion);
    }
    // The other's trait tolerating the observer's group spares it as well.
    Duke().RemoveTrait(tolerant.GetIndex());
    const CTrait& open = AddTrait("open = { tolerates_sunlit = yes }");
    Count().AddTrait(open.GetIndex());
    EXPECT_EQ(Duke().GetOpinionOf(Count()), 0);
}

TEST_F(CharacterOpinionOfTest, ReligionFlexScalesThePenaltyRoundingHalvesAway)
{
    Count().SetReligion(Religion("starlit"));
    SetCapitalModifier(Count(), 98, -500);
    const struct
    {
        const char* penalty;
        int32_t opinion;
    } cases[] = {{"opinion_infidel = { opinion = -20 }", -10}, {"opinion_infidel = { opinion = -15 }", -8}};
    for (const auto& test : cases) {
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(*TextParser(test.penalty));
        CString text;
        EXPECT_EQ(Explained(Duke(), Count(), text), test.opinion);
        EXPECT_NE(text.find("\xA7!"), std::string::npos) << "the scaled line ends in the reset code";
    }
    COpinionModifierDatabase::Instance().ReadOpinionModifiers(*TextParser("opinion_infidel = { opinion = -20 }"));
}

TEST_F(CharacterOpinionOfTest, ModifierKindsInThousandthsTruncateAndTraitKindsRound)
{
    const CTrait& brave = AddTrait("brave = { }");
    Count().AddTrait(brave.GetIndex());
    const struct
    {
        const char* kind;
        int32_t raw;
        int32_t opinion;
    } cases[] = {{"general", 1999, 1},
                 {"general", -1999, -1},
                 {"opinion_of", 1500, 2},
                 {"opinion_of", -1500, -2},
                 {"opinion_of", 1499, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.kind) + " " + std::to_string(test.raw));
        Count().GetRulerData()->m_ModifierTotals.Reset();
        Duke().GetRulerData()->m_ModifierTotals.Reset();
        if (std::string(test.kind) == "general")
            Count().GetRulerData()->m_ModifierTotals.SetValue(105, CFixedPoint::FromRaw(test.raw));
        else
            Duke().GetRulerData()->m_ModifierTotals.AddDefinedValue(brave.GetOpinionOfToken(), test.raw);
        EXPECT_EQ(Duke().GetOpinionOf(Count()), test.opinion);
    }
}

TEST_F(CharacterOpinionOfTest, ASameTraitHiddenFromThePlayerCountsWithAHiddenLine)
{
    const CTrait& secret = AddTrait("secret_cult = { same_opinion = 12 same_trait_visibility = yes }");
    Duke().AddTrait(secret.GetIndex());
    Count().AddTrait(secret.GetIndex());
    COpinionQuery query(Duke(), Count());
    CString text;
    query.explanation = &text;
    query.viewer = &Baron();
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 12);
    EXPECT_NE(text.find("HIDDEN_COLON_VALUE"), std::string::npos) << text;
    Baron().AddTrait(secret.GetIndex());
    text.clear();
    EXPECT_EQ(CCharacter::GetOpinionOf(query), 12);
    EXPECT_EQ(text.find("HIDDEN_COLON_VALUE"), std::string::npos) << "a viewer of the same trait sees it: " << text;
}

TEST_F(CharacterOpinionOfTest, WithoutAnExplanationTheOpinionAllocatesNothing)
{
    const CTrait& brave = AddTrait("brave = { same_opinion = 5 }");
    Duke().AddTrait(brave.GetIndex());
    King().AddTrait(brave.GetIndex());
    Record(Duke(), King())
        .AddOpinionModifier(COpinionModifierDatabase::Instance().FindOpinionModifier("test_plus_ten"), Date_1_1_1);
    King().SetFemale(true);
    King().SetReligion(Religion("starlit"));
    const int32_t expected = Duke().GetOpinionOf(King());
    EXPECT_EQ(expected, 10 + 5 - 13 - 20);
    CountedAllocations = 0;
    CountingAllocations = true;
    int32_t opinion = 0;
    for (int32_t round = 0; round < 100; ++round)
        opinion += Duke().GetOpinionOf(King());
    CountingAllocations = false;
    EXPECT_EQ(CountedAllocations, 0);
    EXPECT_EQ(opinion, 100 * expected);
}

}  // namespace
