// Tests of the character block of saves: which keys are written and when, what reading them does, the
// post-load references, the checksum and the null character.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/electorrecord.h"
#include "source/character/unbornchild.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_manager/charactermanager.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/culture/culturedatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/localizationhelpers.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/opinionmodifiers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"
#include "tests/support/titlesave.h"

namespace {

// The keys of a text block in their order, nested blocks left out.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    int32_t depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{')
            ++depth;
        else if (text[at] == '}')
            --depth;
        else if (text[at] == '=' && depth == 1) {
            size_t begin = at;
            while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1])) && text[begin - 1] != '{')
                --begin;
            keys.push_back(text.substr(begin, at - begin));
        }
    }
    return keys;
}

bool HasKey(const std::string& text, const std::string& key)
{
    const std::vector<std::string> keys = KeysOf(text);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

class CharacterSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ReligionDatabase::Instance().Clear();
        ReligionDatabase::Instance().ReadReligionFile(*TextParser("dawn_faiths = { sunlit = { } moonlit = { } }\n"));
        CCultureDatabase::Instance().ReadCultureFile(*TextParser("g = { aurelan = { } varr = { } }"));
        m_World.m_World.State().SetDate(DateOf("1000.1.1"));
    }
    void TearDown() override
    {
        CDynastyDatabase::Instance().Clear();
        CCultureDatabase::Instance().Clear();
        ReligionDatabase::Instance().Clear();
    }

    static const CCulture& Culture(const char* key) { return CCultureDatabase::Instance().FindCulture(key); }
    static const CReligion& Religion(const char* key)
    {
        return *static_cast<const CReligion*>(ReligionDatabase::Instance().GetReligion(key));
    }
    CDynasty& House()
    {
        return CDynastyDatabase::Instance().CreateDynasty(Culture("aurelan"), "Orvel", Religion("sunlit"));
    }
    // A character read from the block text into a fresh record.
    std::unique_ptr<CCharacter> Read(const std::string& block)
    {
        auto character = std::make_unique<CCharacter>(false, false);
        character->AssignNewIdentity();
        ReadRecord(*character, "1 = { " + block + " }");
        return character;
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterSaveTest, ALivingCharacterHasNoDeathKeysAndADeadOneHasThem)
{
    CCharacter& living = m_World.MakeCharacter("Living");
    CCharacter& liege = m_World.MakeCharacter("Liege");
    living.SetBirthDate(DateOf("970.1.1"));
    living.SetDeathCause(FindTokenId("death_murder"), liege.GetId());
    living.SetLiege(liege);
    const std::string text = WriteRecord("1", living);
    for (const char* key : {"d_d", "c_d", "killer", "lge"})
        EXPECT_FALSE(HasKey(text, key)) << key << "\n" << text;

    living.SetDeathDate(DateOf("999.1.1"));
    const std::string dead = WriteRecord("1", living);
    for (const char* key : {"d_d", "c_d", "killer", "lge"})
        EXPECT_TRUE(HasKey(dead, key)) << key << "\n" << dead;
    EXPECT_FALSE(HasKey(dead, "fer")) << "fertility only for the living";

    living.SetDeathCause(FindTokenId("death_natural"), 0);
    EXPECT_FALSE(HasKey(WriteRecord("1", living), "c_d")) << "death_natural is never written";
}

TEST_F(CharacterSaveTest, WritingSavesANegativeAttributeAsZeroAndChangesNothing)
{
    CCharacter& character = m_World.MakeCharacter("Sulk");
    character.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, -3);
    const uint32_t before = character.ComputeStateHash(0);
    const std::string text = WriteRecord("1", character);
    EXPECT_NE(text.find("att={0 0 0 0 0}"), std::string::npos) << text;
    EXPECT_EQ(character.GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), -3) << "the record keeps its value";
    EXPECT_EQ(character.ComputeStateHash(0), before);
    EXPECT_EQ(WriteRecord("1", character), text) << "a second save writes the same";
}

TEST_F(CharacterSaveTest, EmptyTraitsAndTheMarriageAiFlagAreLeftOutUnlessTheyCarrySomething)
{
    CCharacter& character = m_World.MakeCharacter("Plain");
    std::string text = WriteRecord("1", character);
    EXPECT_FALSE(HasKey(text, "tr"));
    EXPECT_FALSE(HasKey(text, "marriage_ai")) << "set by default, and never written as yes";
    character.GetRulerData()->m_Flags4 &= uint8_t(~RULER4_AI_MARRIAGES);
    text = WriteRecord("1", character);
    EXPECT_NE(text.find("marriage_ai=\"no\""), std::string::npos) << text;
    const auto read = Read(text.substr(text.find('{') + 1, text.rfind('}') - text.find('{') - 1));
    EXPECT_EQ(read->GetRulerData()->m_Flags4 & RULER4_AI_MARRIAGES, 0);
}

TEST_F(CharacterSaveTest, ACharacterWithoutRulerDataWritesTheRecordKeysThenRulerAndDynastyNameThenTheLastKeys)
{
    CCharacter character(false, false);
    character.AssignNewIdentity();
    character.SetBirthName("Quiet");
    character.SetFlag(CHARACTER_HAS_HELD_TITLES, true);
    character.SetFlag(CHARACTER_DYNASTY_NAMED_TITLE, true);
    character.SetFlag(CHARACTER_OCCLUDED, true);
    character.SetForcedPortrait(true);
    character.SetDynasty(House());
    character.SetCulture(Culture("varr"));
    EXPECT_EQ(KeysOf(WriteRecord("1", character)),
              (std::vector<std::string>{"bn", "b_d", "att", "rel", "cul", "dnt", "dna", "prp", "ruler", "dynnam",
                                        "occluded", "forced_portrait"}));
}

TEST_F(CharacterSaveTest, CultureAndReligionComeFromTheDynastyWhateverTheOrderOfKeys)
{
    CDynasty& house = House();
    const std::string dynasty = "dnt=" + std::to_string(house.GetId());
    const auto before = Read("cul=varr " + dynasty);
    const auto after = Read(dynasty + " cul=varr");
    EXPECT_EQ(&before->GetCulture(), &Culture("varr"));
    EXPECT_EQ(&after->GetCulture(), &Culture("varr"));
    EXPECT_EQ(&after->GetReligion(), &Religion("sunlit"));

    const auto inherited = Read(dynasty);
    EXPECT_EQ(&inherited->GetCulture(), &Culture("aurelan"));
    EXPECT_EQ(&inherited->GetGraphicalCulture(), &Culture("aurelan"));
    EXPECT_EQ(&inherited->GetReligion(), &Religion("sunlit"));

    CLogCapture log;
    Read("bn=\"Lost\"");
    const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("has invalid culture"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("has invalid religion"), std::string::npos) << errors[1];
}

TEST_F(CharacterSaveTest, AttributesAreClampedAndOnlyFiveAreRead)
{
    const auto character = Read("att={120 -5 7 200 3 9}");
    const int32_t expected[] = {100, 0, 7, 100, 3};
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        EXPECT_EQ(character->GetBaseAttributes().Get(attribute), expected[attribute]) << attribute;
}

TEST_F(CharacterSaveTest, ASpouseNamingADeadCharacterEndsInTheDeadSpouseList)
{
    CCharacter& dead = m_World.MakeCharacter("Dead");
    dead.SetDeathDate(DateOf("990.1.1"));
    CCharacter& living = m_World.MakeCharacter("Living");
    const auto character = Read("spouse=" + std::to_string(dead.GetId()) + " spouse=" + std::to_string(living.GetId()));
    character->ResolveSavedReferences();
    EXPECT_EQ(character->GetSpouses(), std::vector<CCharacter*>{&living});
    EXPECT_EQ(character->GetFormerSpouses(), std::vector<CCharacter*>{&dead});
    EXPECT_EQ(character->GetPendingLinks(), nullptr);
}

TEST_F(CharacterSaveTest, BadValuesAreReportedAndTheRestOfTheBlockIsRead)
{
    CLogCapture log;
    const auto character = Read("acloc=40000 tr={7} bn=\"After\"");
    EXPECT_TRUE(character->GetTraits().empty()) << "no trait of that index";
    EXPECT_EQ(character->GetBirthName(), "After");
    bool location = false;
    bool trait = false;
    for (const std::string& line : log.Texts(LOG_KORVATH_ERROR)) {
        location |= line.find("Loaded character has invalid action_location province! Char ID: ") != std::string::npos;
        trait |= line.find("Unknown trait index") != std::string::npos;
    }
    EXPECT_TRUE(location);
    EXPECT_TRUE(trait);
}

TEST_F(CharacterSaveTest, AJobActionIsFoundAgainByKeyAndAnUnknownOneIsReported)
{
    CharacterActionDatabase& actions = CharacterActionDatabase::AccessInstance();
    actions.Clear();
    actions.ReadActions(*TextParser("action_improve_rule = { }\n"));
    const auto known = Read("action=\"action_improve_rule\"");
    ASSERT_NE(known->GetRulerData(), nullptr);
    ASSERT_NE(known->GetRulerData()->m_JobAction, nullptr);
    EXPECT_EQ(known->GetRulerData()->m_JobAction->GetKey(), "action_improve_rule");

    CLogCapture log;
    const auto unknown = Read("action=\"action_gone\"");
    EXPECT_TRUE(unknown->GetRulerData() == nullptr || unknown->GetRulerData()->m_JobAction == nullptr);
    bool reported = false;
    for (const std::string& line : log.Texts(LOG_KORVATH_ERROR))
        reported |= line.find("unknown job action 'action_gone'") != std::string::npos;
    EXPECT_TRUE(reported);
    actions.Clear();
}

TEST_F(CharacterSaveTest, ARichCharacterWritesTheSameAfterARoundTripInTextAndBinary)
{
    LoadTestOpinionModifiers();
    CDynasty& house = House();
    CCharacter& father = m_World.MakeCharacter("Father");
    CCharacter& spouse = m_World.MakeCharacter("Spouse");
    CCharacter& character = m_World.MakeCharacter("Rich");
    character.SetDynasty(house);
    character.SetCulture(Culture("aurelan"));
    character.SetReligion(Religion("moonlit"));
    character.SetFather(father);
    character.AddSpouse(spouse);
    character.SetNameOverride("Rikka");
    character.SetSpecialTitle("The Warden");
    character.SetBirthDate(DateOf("960.3.2"));
    character.SetDna("abcdef");
    character.SetPortraitProperties("0a0");
    character.AccessBaseAttributes().Set(ATTRIBUTE_LEARNING, 9);
    CCharRulerData& ruler = *character.GetRulerData();
    ruler.m_Prestige = CFixedPoint::FromRaw(12500);
    ruler.m_Money[MONEY_WEALTH] = CFixedPoint64(40.5f);
    ruler.m_Flags1 |= RULER1_BASTARD | RULER1_PRISONER;
    ruler.m_ImprisonmentDate = DateOf("999.2.2");
    ruler.m_AmbitionDate = DateOf("998.1.1");
    ruler.m_Lovers.push_back(&father);
    ruler.m_LastObjective = 3;
    character.AddToKillList(father);
    auto child = std::make_unique<CUnbornChild>();
    child->SetMother(character);
    child->SetFather(spouse);
    child->m_Date = DateOf("1000.6.1");
    child->m_FatherKnown = false;
    ruler.m_Unborn.push_back(std::move(child));
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRecord("1", character, binary);
        CCharacter read(false, false);
        read.AssignNewIdentity();
        ReadRecord(read, bytes, binary);
        read.ResolveSavedReferences();
        EXPECT_EQ(WriteRecord("1", read, binary), bytes);
        EXPECT_EQ(&read.GetFather(), &father);
        EXPECT_EQ(read.GetPortraitProperties(), "0a0");
        EXPECT_FALSE(read.ArePortraitPropertiesPending());
    }
}

TEST_F(CharacterSaveTest, OffersWaitingForAnAnswerSurviveARoundTripInTextAndBinary)
{
    CCharacter& sender = m_World.MakeCharacter("Sender");
    CCharacter& character = m_World.MakeCharacter("Asked");
    const auto offer = [&](bool accept, const char* due, int32_t answer) {
        auto interaction = std::make_unique<CImprisonCharacterInteraction>();
        interaction->SetActor(sender);
        interaction->SetRecipient(character);
        interaction->SetAnswerState(answer);
        const bool sent = answer != 0;
        character.GetRulerData()->m_InteractionOffers.push_back(
            {std::move(interaction), accept, due != nullptr ? DateOf(due).GetHours() : 0, sent});
    };
    const uint32_t withoutOffers = character.ComputeStateHash(0);
    offer(false, nullptr, 0);
    offer(true, "1000.2.3", 0);
    offer(false, "999.12.30", INTERACTION_ANSWER_DECLINED);
    const std::vector<SInteractionOffer>& saved = character.GetRulerData()->m_InteractionOffers;
    const uint32_t withOffers = character.ComputeStateHash(0);
    EXPECT_NE(withOffers, withoutOffers) << "peers compare the offers too";
    character.GetRulerData()->m_InteractionOffers[1].accept = false;
    EXPECT_NE(character.ComputeStateHash(0), withOffers) << "and the AI's answer";
    character.GetRulerData()->m_InteractionOffers[1].accept = true;
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRecord("1", character, binary);
        if (!binary)
            EXPECT_TRUE(HasKey(bytes, "character_action")) << bytes;
        CCharacter read(false, false);
        read.AssignNewIdentity();
        ReadRecord(read, bytes, binary);
        read.ResolveSavedReferences();
        ASSERT_NE(read.GetRulerData(), nullptr);
        const std::vector<SInteractionOffer>& offers = read.GetRulerData()->m_InteractionOffers;
        ASSERT_EQ(offers.size(), saved.size());
        for (size_t index = 0; index < offers.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(offers[index].interaction->GetType(), KW_imprison_character_interaction);
            EXPECT_EQ(&offers[index].interaction->GetActor(), &sender);
            EXPECT_EQ(&offers[index].interaction->GetRecipient(), &character);
            EXPECT_EQ(offers[index].interaction->GetAnswerState(), saved[index].interaction->GetAnswerState());
            EXPECT_EQ(offers[index].accept, saved[index].accept);
            EXPECT_EQ(offers[index].dueHours, saved[index].dueHours);
            EXPECT_EQ(offers[index].sent, saved[index].sent) << "an answer given was an answer sent";
        }
        EXPECT_EQ(WriteRecord("1", read, binary), bytes);
    }
}

TEST_F(CharacterSaveTest, AnOfferOfAnUnknownKindOrWithoutAnInteractionIsDroppedAndTheBlockReadOn)
{
    CCharacter& sender = m_World.MakeCharacter("Sender");
    const std::string actor = std::to_string(sender.GetId());
    const struct
    {
        const char* offers;
        size_t kept;
    } cases[] = {
        {"character_action = { no_such_interaction = { type = 0 } ai_will_do = yes }", 0},
        {"character_action = { ai_will_do = yes date = \"1000.2.1\" }", 0},
        {"character_action = { imprison_character_interaction = { actor = ACTOR junk = 1 } }", 1},
        {"character_action = { imprison_character_interaction = 4 }", 0},
        {"junk = { } character_action = { imprison_character_interaction = { actor = ACTOR } }", 1},
        {"character_action = { imprison_character_interaction = { actor = 99999 } }", 1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.offers);
        std::string offers = expected.offers;
        if (const size_t at = offers.find("ACTOR"); at != std::string::npos)
            offers.replace(at, 5, actor);
        CLogCapture log;
        const auto character = Read("character_action = { " + offers + " } bn=\"After\"");
        character->ResolveSavedReferences();
        EXPECT_EQ(character->GetBirthName(), "After");
        ASSERT_NE(character->GetRulerData(), nullptr);
        const std::vector<SInteractionOffer>& kept = character->GetRulerData()->m_InteractionOffers;
        ASSERT_EQ(kept.size(), expected.kept);
        if (!kept.empty()) {
            const CCharacter& read = kept[0].interaction->GetActor();
            EXPECT_TRUE(&read == &sender || !read.IsValid()) << "a sender that is gone is the null character";
        }
    }
}

TEST_F(CharacterSaveTest, ALoadedCourtListsItsCourtiersAndTheEmployeesLivingElsewhereAgain)
{
    // A king with a courtier and a guest he employs who lives at a count's court; the save keeps only the
    // employer and host of each.
    CCharacterManager& manager = m_World.m_World.State().GetCharacterManager();
    manager.Read(*TextParser("61={ bn=\"King\" score=1.000 emp=61 host=61 }\n"
                             "62={ bn=\"Courtier\" emp=61 host=61 }\n"
                             "63={ bn=\"Guest\" emp=61 host=64 }\n"
                             "64={ bn=\"Count\" score=1.000 emp=64 host=64 }\n"
                             "65={ bn=\"Gone\" b_d=\"900.1.1\" d_d=\"990.1.1\" emp=61 host=61 }\n"));
    const auto find = [](uint32_t id) -> CCharacter& { return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)); };
    CCharacter& king = find(61);
    CCharacter& courtier = find(62);
    CCharacter& guest = find(63);
    CCharacter& count = find(64);
    ASSERT_TRUE(king.IsValid() && courtier.IsValid() && guest.IsValid() && count.IsValid());
    const auto sorted = [](std::vector<CCharacter*> list) {
        std::sort(list.begin(), list.end(),
                  [](const CCharacter* a, const CCharacter* b) { return a->GetId() < b->GetId(); });
        return list;
    };
    EXPECT_EQ(sorted(king.GetDemesne().GetCourt()), (std::vector<CCharacter*>{&king, &courtier}));
    EXPECT_EQ(king.GetDemesne().GetEmployeesElsewhere(), std::vector<CCharacter*>{&guest});
    EXPECT_EQ(sorted(count.GetDemesne().GetCourt()), (std::vector<CCharacter*>{&guest, &count}));
    EXPECT_TRUE(count.GetDemesne().GetEmployeesElsewhere().empty());
    EXPECT_EQ(&guest.GetEmployer(), &king);
    EXPECT_EQ(&guest.GetHost(), &count);

    // Written again, each keeps its employer and host.
    for (CCharacter* character : {&king, &courtier, &guest, &count}) {
        const std::string text = WriteRecord("1", *character);
        EXPECT_NE(text.find("emp=" + std::to_string(character->GetEmployer().GetId())), std::string::npos) << text;
        EXPECT_NE(text.find("host=" + std::to_string(character->GetHost().GetId())), std::string::npos) << text;
    }
}

TEST_F(CharacterSaveTest, TheNullCharacterIsItsOwnFamilyAndCourt)
{
    CCharacter& null = GetNullCharacter();
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(&null.GetFather(), &null);
    EXPECT_EQ(&null.GetMother(), &null);
    EXPECT_EQ(&null.GetEmployer(), &null);
    EXPECT_EQ(&null.GetHost(), &null);
}

// One small world: a couple, a child, a relation, an opinion record, a claim and a kill.
struct SChecksumWorld
{
    explicit SChecksumWorld(CTestWorldCharacters& world, size_t padding)
        : m_Padding(padding, 7), m_A(world.MakeCharacter("A")), m_B(world.MakeCharacter("B")),
          m_C(world.MakeCharacter("C"))
    {
        m_A.AddSpouse(m_B);
        m_A.AddChild(m_C);
        m_A.GetOrCreateRelationWith(m_B, false).SetFlag(DIPLO_ALLIANCE, true);
        m_A.AddOpinionModifierCount(m_B, TestOpinionModifier("test_wronged"), DateOf("1001.1.1"), "", 2);
        m_A.AddToKillList(m_C);
        m_A.EnsureElectorRecord().AddFund(m_B.GetPersistentId(), 5, false);
    }
    std::vector<char> m_Padding;
    CCharacter& m_A;
    CCharacter& m_B;
    CCharacter& m_C;
};

TEST_F(CharacterSaveTest, TheSameWorldBuiltTwiceAtOtherAddressesHasTheSameChecksum)
{
    LoadTestOpinionModifiers();
    std::vector<uint32_t> hashes[2];
    for (int32_t run = 0; run < 2; ++run) {
        CTestWorldCharacters world;
        world.m_World.State().SetDate(DateOf("1000.1.1"));
        // Other allocations first, so that nothing lands where it did the first time.
        std::vector<std::unique_ptr<std::string>> spacers;
        for (int32_t i = 0; i < 50 * (run + 1); ++i)
            spacers.push_back(std::make_unique<std::string>(100 + i, 'x'));
        SChecksumWorld built(world, size_t(1000 * (run + 1)));
        for (const CCharacter* character : {&built.m_A, &built.m_B, &built.m_C})
            hashes[run].push_back(character->ComputeStateHash(0));
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(CharacterSaveTest, PortraitPropertiesDoNotChangeTheChecksumButOtherValuesDo)
{
    CCharacter& character = m_World.MakeCharacter("Face");
    const uint32_t before = character.ComputeStateHash(0);
    character.SetPortraitProperties("ff00");
    EXPECT_EQ(character.ComputeStateHash(0), before);
    character.AccessBaseAttributes().Set(ATTRIBUTE_DIPLOMACY, 4);
    EXPECT_NE(character.ComputeStateHash(0), before);
}

TEST(LocalizedTextsTest, AMissingVariableShowsNoTextForKeyAndTheFirstOfTwoNamesWins)
{
    const CInstalledTextDatabase texts("TITLED_NAME;$TITLE$ $NAME$ of $HOLDING$;\nTWICE;$NAME$/$OTHER$;\n"
                                       "STAR;*;\n");
    CLogCapture log;
    EXPECT_EQ(LocalizeWith3Vars("TITLED_NAME", "TITLE", "Count", "NAME", "Orm", "HOLDINGS", "x"),
              "Count Orm of NO_TEXT_FOR_KEY HOLDING");
    EXPECT_EQ(LocalizeWith3Vars("TWICE", "NAME", "first", "OTHER", "", "NAME", "third"), "first/");
    EXPECT_EQ(LocalizeWith4Vars("STAR", "A", "a", "B", "b", "C", "c", "D", "d"), "");
}

}  // namespace

TEST_F(CharacterSaveTest, TheLedgerOfBothMonthsSurvivesARoundTripAndAnOlderSaveWithoutItReadsEmpty)
{
    CCharacter& character = m_World.MakeCharacter("Steward");
    CCharRulerData& ruler = *character.GetRulerData();
    const std::string empty = WriteRecord("1", character, false);
    EXPECT_FALSE(HasKey(empty, "lgr")) << "an empty ledger is not written";

    // A value in each month and direction, the last expense kind among them, and a value of one raw step.
    ruler.m_LastMonthIncome[0] = CFixedPoint64(2.5f);
    ruler.m_LastMonthExpense[LEDGER_EXPENSE_KINDS - 1] = CFixedPoint64(7.25f);
    ruler.m_MonthIncome[LEDGER_INCOME_KINDS - 1] = CFixedPoint64::FromRaw(1);
    ruler.m_MonthExpense[3] = CFixedPoint64::FromRaw(-12345);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRecord("1", character, binary);
        if (!binary)
            EXPECT_TRUE(HasKey(bytes, "lgr"));
        CCharacter read(false, false);
        read.AssignNewIdentity();
        ReadRecord(read, bytes, binary);
        ASSERT_NE(read.GetRulerData(), nullptr);
        const CCharRulerData& got = *read.GetRulerData();
        EXPECT_TRUE(
            std::equal(ruler.m_LastMonthIncome, ruler.m_LastMonthIncome + LEDGER_INCOME_KINDS, got.m_LastMonthIncome));
        EXPECT_TRUE(std::equal(ruler.m_LastMonthExpense, ruler.m_LastMonthExpense + LEDGER_EXPENSE_KINDS,
                               got.m_LastMonthExpense));
        EXPECT_TRUE(std::equal(ruler.m_MonthIncome, ruler.m_MonthIncome + LEDGER_INCOME_KINDS, got.m_MonthIncome));
        EXPECT_TRUE(std::equal(ruler.m_MonthExpense, ruler.m_MonthExpense + LEDGER_EXPENSE_KINDS, got.m_MonthExpense));
    }

    // Only the last expense kind set still writes the ledger.
    for (CFixedPoint64* values : {ruler.m_LastMonthIncome, ruler.m_MonthIncome})
        std::fill_n(values, LEDGER_INCOME_KINDS, CFixedPoint64());
    for (CFixedPoint64* values : {ruler.m_LastMonthExpense, ruler.m_MonthExpense})
        std::fill_n(values, LEDGER_EXPENSE_KINDS, CFixedPoint64());
    EXPECT_FALSE(HasKey(WriteRecord("1", character, false), "lgr"));
    ruler.m_MonthExpense[LEDGER_EXPENSE_KINDS - 1] = CFixedPoint64(1.0f);
    EXPECT_TRUE(HasKey(WriteRecord("1", character, false), "lgr"));

    // A save from before the ledger was kept leaves it empty.
    const auto old = Read("bn=\"Old\" wealth=3.00000");
    ASSERT_NE(old->GetRulerData(), nullptr);
    EXPECT_EQ(old->GetRulerData()->m_MonthIncome[0], CFixedPoint64());
}

TEST_F(CharacterSaveTest, AMalformedLedgerIsReportedAndTheRestOfTheBlockIsRead)
{
    const struct
    {
        const char* block;
        double income0;
    } cases[] = {
        {"lgr = { month = { income = { 1.5 2 } } }", 1.5},
        {"lgr = { month = { income = { x 2 } junk = 3 } later = { } }", 0.0},
        {"lgr = 4", 0.0},
        {"lgr = { month = { income = { 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 } } }", 1.0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.block);
        CLogCapture log;
        const auto character = Read(std::string(expected.block) + " bn=\"After\"");
        EXPECT_EQ(character->GetBirthName(), "After");
        EXPECT_FALSE(log.Texts(LOG_KORVATH_ERROR).empty());
        const CCharRulerData* ruler = character->GetRulerData();
        const float income = ruler != nullptr ? ruler->m_MonthIncome[0].ToFloat() : 0.0f;
        EXPECT_FLOAT_EQ(income, float(expected.income0));
    }
}
