// Tests of the dynasty record: members in birth order, the last name part, the written block, modifiers,
// decadence and its texts.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/date.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/modifier/modifier.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"

namespace {

CDate DynastyDate(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

// The record's members as the text writer writes them inside its block.
std::string Members(const CPersistent& record)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    record.WriteMembers(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

CFixedPoint64 Raw(int64_t raw)
{
    return CFixedPoint64::FromRaw(raw);
}

TEST(DynastyTest, MembersStaySortedByBirthDate)
{
    CTestWorldCharacters world;
    CDynasty dynasty("Castemar");
    CCharacter& middle = world.MakeCharacter("Middle");
    middle.SetBirthDate(DynastyDate("950.1.1"));
    CCharacter& late = world.MakeCharacter("Late");
    late.SetBirthDate(DynastyDate("980.1.1"));
    CCharacter& early = world.MakeCharacter("Early");
    early.SetBirthDate(DynastyDate("920.1.1"));
    CCharacter& between = world.MakeCharacter("Between");
    between.SetBirthDate(DynastyDate("930.1.1"));
    for (CCharacter* member : {&middle, &late, &early, &between})
        member->SetDynasty(dynasty);
    EXPECT_EQ(dynasty.GetMembers(), (std::vector<CCharacter*>{&early, &middle, &late, &between}));
    dynasty.AddMember(early);
    EXPECT_EQ(dynasty.GetMembers().size(), 4u) << "a member is in once";

    early.SetDynasty(GetNullDynasty());
    EXPECT_EQ(dynasty.GetMembers(), (std::vector<CCharacter*>{&between, &middle, &late}))
        << "removing the first re-sorts the rest";
    for (CCharacter* member : {&between, &middle, &late})
        member->SetDynasty(GetNullDynasty());
    EXPECT_TRUE(dynasty.GetMembers().empty());

    EXPECT_TRUE(GetNullDynasty().GetMembers().empty()) << "the null dynasty keeps no members";
}

TEST(DynastyTest, ADeletedDynastyLeavesItsMembersWithoutOne)
{
    CTestWorldCharacters world;
    CCharacter& member = world.MakeCharacter("Member");
    {
        CDynasty dynasty("Brief");
        member.SetDynasty(dynasty);
        EXPECT_EQ(&member.GetDynasty(), &dynasty);
    }
    EXPECT_EQ(&member.GetDynasty(), &GetNullDynasty());
}

TEST(DynastyTest, TheLastNamePartIsTheLastWordAfterItsLastApostrophe)
{
    const std::pair<const char*, const char*> cases[] = {
        {"von Berg", "Berg"},     {"O'Dea", "Dea"},         {"d'Aragona", "Aragona"},
        {"de la Cerda", "Cerda"}, {"Castemar", "Castemar"}, {"", ""},
    };
    for (const auto& [name, last] : cases)
        EXPECT_EQ(CDynasty(name).GetLastNamePart(), last) << name;
    EXPECT_EQ(GetNullDynasty().GetName(), "NO_DYNASTY");
}

TEST(DynastyTest, ADefinedDynastyWritesOnlyWhatChangedInPlay)
{
    CCultureDatabase::Instance().Clear();
    CCultureDatabase::Instance().AddCulture("aurelan");
    CDynasty dynasty;
    dynasty.SetDefined(true);
    ReadRecord("name = \"Castemar\" culture = aurelan", dynasty, false);
    EXPECT_TRUE(dynasty.IsModified()) << "a defined dynasty read a name";
    dynasty.SetModified(false);
    EXPECT_EQ(Members(dynasty), "");
    dynasty.SetDecadence(Raw(32768));
    EXPECT_EQ(Members(dynasty), "decadence=1.00000\n");

    dynasty.SetModified(true);
    const std::string modified = Members(dynasty);
    EXPECT_NE(modified.find("name=\"Castemar\""), std::string::npos) << modified;
    EXPECT_NE(modified.find("culture=\"aurelan\""), std::string::npos) << modified;
    EXPECT_NE(modified.find("is_modified=yes"), std::string::npos) << modified;
    EXPECT_EQ(modified.find("religion"), std::string::npos) << "the null religion is not written";

    CDynasty created("Smith");
    const std::string written = Members(created);
    EXPECT_EQ(written, "name=\"Smith\"\n");
    CCultureDatabase::Instance().Clear();
}

TEST(DynastyTest, AddingAModifierNeedsAMember)
{
    CTestWorldCharacters world;
    CKeyedModifier fertile("fertile_line");
    CDynasty dynasty("Castemar");
    dynasty.AddModifier(&fertile);
    EXPECT_TRUE(dynasty.GetModifiers().empty());
    world.MakeCharacter("Heir").SetDynasty(dynasty);
    dynasty.AddModifier(&fertile);
    dynasty.AddModifier(&fertile);
    dynasty.AddModifier(nullptr);
    ASSERT_EQ(dynasty.GetModifiers().size(), 1u);
    EXPECT_TRUE(dynasty.HasModifier(&fertile));
    dynasty.RemoveModifier(fertile);
    EXPECT_FALSE(dynasty.HasModifier(&fertile));

    // Read from a definition or save, a modifier is held without a member.
    auto modifier = std::make_unique<CKeyedModifier>("blessed_line");
    CStaticModifierDatabase::Instance().Add(std::move(modifier));
    CDynasty read("Orsolan");
    ReadRecord("modifier = blessed_line modifier = unknown_line", read, false);
    ASSERT_EQ(read.GetModifiers().size(), 1u);
    EXPECT_EQ(read.GetModifiers()[0]->GetKey(), "blessed_line");
    EXPECT_EQ(Members(read), "name=\"Orsolan\"\nmodifier=\"blessed_line\"\n");
}

TEST(DynastyDecadenceTest, DecadenceStaysWithinTheShownRange)
{
    CDynasty dynasty("Castemar");
    for (int32_t i = 0; i < 10; ++i)
        dynasty.AddBattleDecadence(Raw(32768 * 30));
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), CDynasty::MaxDecadence);
    EXPECT_EQ(dynasty.GetBattleDecadence().GetRaw(), 32768 * 300) << "the yearly counter is not clamped";
    for (int32_t i = 0; i < 10; ++i)
        dynasty.AddEventDecadence(Raw(-32768 * 40));
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), CDynasty::MinDecadence);
}

TEST(DynastyDecadenceTest, TheMonthlyUpdateAddsTheMembersGainWithinTheRange)
{
    CTestWorldCharacters world;
    CCurrentGameState::AccessInstance()->SetDate(DynastyDate("1000.3.1"));
    CDynasty dynasty("Castemar");
    dynasty.SetDecadence(Raw(CDynasty::MaxDecadence - 10));
    dynasty.AddSiegeDecadence(Raw(5));
    CTraitDatabase::Instance().Add(std::make_unique<CTrait>("decadent"));
    const uint16_t decadent = CTraitDatabase::Instance().FindByKey("decadent").GetIndex();
    CCharacter& heir = world.MakeCharacter("Heir");
    heir.SetBirthDate(DynastyDate("960.1.1"));
    heir.SetAge(40);
    heir.AddTrait(decadent);
    heir.SetDynasty(dynasty);
    const CFixedPoint previous = NDefines::NDecadence::BASE_UNLANDED_GAIN;
    NDefines::NDecadence::BASE_UNLANDED_GAIN = CFixedPoint::FromRaw(5000);
    EXPECT_GT(dynasty.GetDecadenceChange(nullptr).GetRaw(), 0);
    dynasty.UpdateDecadence();
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), CDynasty::MaxDecadence);
    EXPECT_EQ(dynasty.GetDemesneFraction(), 500);
    EXPECT_NE(dynasty.GetSiegeDecadence().GetRaw(), 0) << "cleared only in January";
    CCurrentGameState::AccessInstance()->SetDate(DynastyDate("1001.1.1"));
    dynasty.UpdateDecadence();
    EXPECT_EQ(dynasty.GetSiegeDecadence().GetRaw(), 0);
    NDefines::NDecadence::BASE_UNLANDED_GAIN = previous;
}

TEST(DynastyDecadenceTest, TheEffectScalesEachSide)
{
    CDynasty dynasty("Castemar");
    dynasty.SetDecadence(Raw(75 * 32768));
    EXPECT_EQ(dynasty.GetDecadenceEffect().GetRaw(), 75 * 436);
    EXPECT_NEAR(double(dynasty.GetDecadenceEffect().GetRaw()) / 32768.0, 0.998, 0.001);
    dynasty.SetDecadence(Raw(-25 * 32768));
    EXPECT_NEAR(double(dynasty.GetDecadenceEffect().GetRaw()) / 32768.0, -0.9995, 0.0005);
}

TEST(DynastyDecadenceTest, TheTooltipColoursTheChangeAndShowsEffectsOnlyWhenDecadent)
{
    CDynasty dynasty("Castemar");
    CString negative;
    AppendDecadenceTooltip(dynasty, Raw(-16384), negative);
    EXPECT_NE(negative.find("\xA7R-0.500%\xA7!"), CString::npos) << negative;
    CString zero;
    AppendDecadenceTooltip(dynasty, Raw(0), zero);
    EXPECT_NE(zero.find("\xA7G"
                        "0%\xA7!"),
              CString::npos)
        << zero;
    EXPECT_EQ(zero.find("EFFECTS"), CString::npos) << "stored 0 has no effects section: " << zero;
    EXPECT_NE(zero.find("25.0%"), CString::npos) << zero;
    EXPECT_EQ(zero.find("YEARLY_DEC_CHANGE"), CString::npos);

    dynasty.AddBattleDecadence(Raw(32768));
    CString decadent;
    AppendDecadenceTooltip(dynasty, Raw(32768), decadent);
    EXPECT_NE(decadent.find("\xA7R+1.000%"), CString::npos) << decadent;
    EXPECT_NE(decadent.find("YEARLY_DEC_CHANGE"), CString::npos) << decadent;
    EXPECT_NE(decadent.find("EFFECTS"), CString::npos) << decadent;
    EXPECT_NE(decadent.find("26.0%"), CString::npos) << decadent;

    CString change;
    EXPECT_EQ(dynasty.GetDecadenceChange(&change).GetRaw(), 0) << "no members, no change";
    EXPECT_FALSE(change.empty());
}

}  // namespace
