// Tests of a province's holdings and slots, its culture and religion, its owner and top titles, its
// modifiers and timed modifiers, its holdings' modifiers and their tax.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "source/modifier/modifiertypes.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titletypes.h"
#include "tests/support/logcapture.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"
#include "tests/support/vfsfixture.h"

namespace {

bool HasSource(const CModifier& sum, const char* key)
{
    return std::any_of(sum.GetSources().begin(), sum.GetSources().end(),
                       [key](const CModifier* source) { return source->GetKey() == key; });
}

class ProvinceRulesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        testmap::WriteTestMap(m_Content);
        m_Content.WriteFile(
            "common/religions/a.txt",
            "sun_faiths = { radiant = { } ember = { parent = radiant } }\nstone_faiths = { deep = { } }\n");
        m_Content.WriteFile("common/cultures/a.txt",
                            "northern = { norse = { } fjord = { } }\nsouthern = { southron = { } }\n");
        MountAll();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        m_Realm = std::make_unique<CTestRealm>();
        ReligionDatabase::Instance().Load();
        CCultureDatabase::Instance().Load();
        for (CCharacter* character :
             {&m_Realm->m_Emperor, &m_Realm->m_King, &m_Realm->m_Duke, &m_Realm->m_Count, &m_Realm->m_Baron}) {
            character->SetCulture(Culture("norse"));
            character->SetReligion(Religion("radiant"));
        }
        Province(1).SetCountyTitle(m_Realm->m_County);
        for (CLandedTitle* barony : {&m_Realm->m_CountBarony, &m_Realm->m_Barony})
            barony->SetDeJureLiege(&m_Realm->m_County, true);
        Province(1).SetMaxSettlements(7);
        m_SavedEnforce = NDefines::NTitle::ENFORCE_ONE_OF_EACH_HOLDING;
        m_SavedNomads = NDefines::NNomad::ALWAYS_GENERATE_NOMADS;
    }
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        OnAction::ResetFireCounts();
        NDefines::NTitle::ENFORCE_ONE_OF_EACH_HOLDING = m_SavedEnforce;
        NDefines::NNomad::ALWAYS_GENERATE_NOMADS = m_SavedNomads;
        CMap::Destroy();
        ResetSettlementTable();
        m_Realm.reset();
        CCultureDatabase::Instance().Clear();
        ReligionDatabase::Destroy();
        CVirtualFileSystemTest::TearDown();
    }

    static CProvince& Province(int32_t id) { return CMap::Instance().GetProvince(id); }
    static const CCulture& Culture(const char* key) { return CCultureDatabase::Instance().FindCulture(key); }
    static const CReligion& Religion(const char* key) { return *ReligionDatabase::Instance().GetReligion(key); }
    CLandedTitle& Barony(const char* key, CCharacter& holder)
    {
        CLandedTitle& barony = m_Realm->MakeTitle(key, holder, m_Realm->m_County);
        barony.SetDeJureLiege(&m_Realm->m_County, true);
        return barony;
    }
    // A static modifier of the database with one value.
    static CKeyedModifier& Static(const char* key, int32_t kind = -1, int32_t raw = 0)
    {
        auto modifier = std::make_unique<CKeyedModifier>(key);
        if (kind >= 0)
            modifier->SetValue(kind, CFixedPoint::FromRaw(raw));
        return CStaticModifierDatabase::Instance().Add(std::move(modifier));
    }
    CSettlement& Build(CProvince& province, int32_t type)
    {
        EXPECT_TRUE(province.CreateSettlement(type));
        return SettlementByIndex(province.GetSettlementHandles().back());
    }

    // A message handler that knows the types and shows the local player's messages to the world's view.
    void ListenToMessages(const char* types)
    {
        CMessageHandler::SetInstance(new CMessageHandler);
        CMessageHandler::Instance().CreateNullMessageType();
        CMessageHandler::Instance().ReadMessageTypes(TextParser(types), false);
        m_Realm->m_World.State().SetInGame(true);
    }
    // The types of the messages shown since the last call.
    std::vector<std::string> TakeMessages()
    {
        CMessageHandler::Instance().Update();
        std::vector<std::string> types;
        const auto& messages = m_Realm->m_World.m_View.GetMessages();
        for (size_t index = m_SeenMessages; index < messages.size(); ++index)
            types.emplace_back(messages[index]->GetType().GetName().c_str());
        m_SeenMessages = messages.size();
        return types;
    }
    static void ListenToOnActions(const char* names)
    {
        CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser(names));
        OnAction::ResetFireCounts();
    }

    std::unique_ptr<CTestRealm> m_Realm;
    size_t m_SeenMessages = 0;
    int32_t m_SavedEnforce = 0;
    int32_t m_SavedNomads = 0;
};

TEST_F(ProvinceRulesTest, SlotsAreClampedAndCappedByTheDeJureBaronies)
{
    for (const auto& [set, stored] : {std::pair{0, 1}, std::pair{12, 7}, std::pair{4, 4}}) {
        Province(1).SetMaxSettlements(set);
        EXPECT_EQ(Province(1).GetMaxHoldings(), stored) << set;
    }
    Barony("b_third", m_Realm->m_Count);
    Province(1).SetMaxSettlements(5);
    EXPECT_EQ(Province(1).GetMaxSettlements(), 3);
}

TEST_F(ProvinceRulesTest, ASecondHoldingOfOneBaronyIsRefusedAndChangesNothing)
{
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    const uint32_t other = CreateSettlement(&Province(1), HOLDING_CITY, castle.GetBaronyTitle());
    const std::vector<uint32_t> before = Province(1).GetSettlementHandles();
    EXPECT_FALSE(Province(1).AddSettlement(other));
    EXPECT_FALSE(Province(1).AddSettlement(castle.GetHandle()));
    EXPECT_EQ(Province(1).GetSettlementHandles(), before);
    EXPECT_EQ(&castle.GetBaronyTitle().GetHolding(), &castle);
    FreeSettlement(other);
}

TEST_F(ProvinceRulesTest, DestroyingTheLastHoldingEmptiesCultureAndReligionUnlessKept)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
        Province(1).SetCulture(Culture("fjord"));
        Province(1).SetReligion(Religion("deep"));
        Province(1).DestroySettlement(castle.GetHandle(), true, keep);
        EXPECT_TRUE(Province(1).GetSettlementHandles().empty());
        EXPECT_EQ(Province(1).GetStoredCulture().IsValid(), keep);
        EXPECT_EQ(Province(1).GetStoredReligion().IsValid(), keep);
        EXPECT_FALSE(Province(1).GetPrimarySettlement().IsValid());
        EXPECT_EQ(Province(1).GetRemovedSettlements().size(), 1u) << "the record stays for history";
        Province(1).Reset();
        Province(1).SetCountyTitle(m_Realm->m_County);
        Province(1).SetMaxSettlements(7);
    }
}

TEST_F(ProvinceRulesTest, OneOfEachHoldingMustBeBuiltBeforeASecondOfAType)
{
    NDefines::NTitle::ENFORCE_ONE_OF_EACH_HOLDING = 1;
    for (const char* key : {"b_third", "b_fourth"})
        Barony(key, m_Realm->m_Count);
    Build(Province(1), HOLDING_CASTLE);
    Build(Province(1), HOLDING_CASTLE);
    CString tooltip;
    EXPECT_FALSE(Province(1).CanBuildHolding(HOLDING_CASTLE, m_Realm->m_Count, nullptr, &tooltip));
    EXPECT_NE(tooltip.find("MUST_BUILD_RIGHT_TYPE"), CString::npos) << tooltip;
    EXPECT_TRUE(Province(1).CanBuildHolding(HOLDING_CITY, m_Realm->m_Count));
    EXPECT_TRUE(Province(1).CanBuildHolding(HOLDING_CITY, m_Realm->m_Duke)) << "a liege above the county";
    EXPECT_FALSE(Province(1).CanBuildHolding(HOLDING_CITY, m_Realm->m_Baron)) << "a vassal below it";
}

TEST_F(ProvinceRulesTest, AnActiveHoldingConstructionRefusesEveryNewBaronyHolding)
{
    Province(1).AccessConstructions().push_back({HOLDING_CASTLE, true});
    for (const int32_t type : {HOLDING_CASTLE, HOLDING_CITY, HOLDING_TEMPLE, HOLDING_TRIBAL})
        EXPECT_FALSE(Province(1).CanBuildHolding(type, m_Realm->m_Count)) << type;
    Province(1).AccessConstructions().back().active = false;
    EXPECT_TRUE(Province(1).CanBuildHolding(HOLDING_CITY, m_Realm->m_Count));
}

TEST_F(ProvinceRulesTest, DestroyingAHolySiteTempleMovesTheSiteToAnotherTempleOrTheCounty)
{
    Barony("b_third", m_Realm->m_Count);
    CSettlement& first = Build(Province(1), HOLDING_TEMPLE);
    CSettlement& second = Build(Province(1), HOLDING_TEMPLE);
    CLandedTitle& secondBarony = second.GetBaronyTitle();
    CReligionInstance& radiant = *ReligionDatabase::Instance().GetReligion("radiant");
    radiant.AddHolySite(first.GetBaronyTitle());
    const auto sites = [&radiant] { return radiant.GetHolySites(); };
    Province(1).DestroySettlement(first.GetHandle(), true, false);
    EXPECT_EQ(sites(), std::vector<CLandedTitle*>{&secondBarony});
    Province(1).DestroySettlement(second.GetHandle(), true, false);
    EXPECT_EQ(sites(), std::vector<CLandedTitle*>{&m_Realm->m_County});
}

TEST_F(ProvinceRulesTest, ANomadHeldProvinceShowsTheHoldersCultureOnlyBeforeSetUp)
{
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = 1;
    CGovernment nomads("nomadic");
    nomads.SetFlags(GOVERNMENT_NOMADIC);
    m_Realm->m_Count.SetGovernment(nomads);
    m_Realm->m_World.State().SetGameRunning(false);
    Province(1).SetCulture(Culture("southron"));
    Province(1).SetReligion(Religion("deep"));
    EXPECT_EQ(&Province(1).GetCulture(), &Culture("norse"));
    EXPECT_EQ(&Province(1).GetReligion(), &Religion("radiant"));
    EXPECT_EQ(&Province(1).GetStoredCulture(), &Culture("southron"));
    EXPECT_EQ(&Province(1).GetStoredReligion(), &Religion("deep"));
    m_Realm->m_World.State().SetGameRunning(true);
    EXPECT_EQ(&Province(1).GetCulture(), &Culture("southron"));
    m_Realm->m_Count.SetGovernment(GetNullGovernment());
}

TEST_F(ProvinceRulesTest, AnInvalidCultureShowsTheCountyHolders)
{
    Province(1).SetCulture(GetNullCulture());
    EXPECT_EQ(&Province(1).GetCulture(), &Culture("norse"));
    EXPECT_EQ(&Province(1).GetReligion(), &Religion("radiant"));
}

TEST_F(ProvinceRulesTest, SettingTheSameCultureAgainChangesNoCount)
{
    Build(Province(1), HOLDING_CASTLE);
    Province(1).SetCulture(Culture("fjord"));
    EXPECT_EQ(Culture("fjord").GetProvinceCount(), 1);
    Province(1).SetCulture(Culture("fjord"), true);
    EXPECT_EQ(Culture("fjord").GetProvinceCount(), 1);
    Province(1).SetCulture(Culture("southron"));
    EXPECT_EQ(Culture("fjord").GetProvinceCount(), 0);
    EXPECT_EQ(Culture("southron").GetProvinceCount(), 1);
}

TEST_F(ProvinceRulesTest, WhileTheGameRunsAProvinceWithoutHoldingsKeepsItsCulture)
{
    Province(1).SetCulture(Culture("fjord"));
    EXPECT_FALSE(Province(1).GetStoredCulture().IsValid());
}

TEST_F(ProvinceRulesTest, TheChangeMessageReachesTheHolderOrALiegeBelowTheTop)
{
    struct SCase
    {
        CCharacter* player;
        bool told;
    };
    for (const SCase& test :
         {SCase{&m_Realm->m_Count, true}, SCase{&m_Realm->m_Duke, true}, SCase{&m_Realm->m_King, true},
          SCase{&m_Realm->m_Emperor, false}, SCase{&m_Realm->m_Baron, false}}) {
        SCOPED_TRACE(test.player->GetBirthName());
        m_Realm->m_World.Player().SetCharacter(*test.player);
        EXPECT_EQ(Province(1).FindChangeMessageRecipient(64), test.told ? test.player : nullptr);
    }
    // An independent county holder is the top of its own chain.
    m_Realm->m_Count.SetLiege(m_Realm->m_Count);
    m_Realm->m_World.Player().SetCharacter(m_Realm->m_Count);
    EXPECT_EQ(Province(1).FindChangeMessageRecipient(64), nullptr);
}

TEST_F(ProvinceRulesTest, AReligionChangeWithNotifyFiresTheOnActionWithTheOldReligionAsFrom)
{
    ListenToOnActions("on_county_religion_change = { }\n");
    Build(Province(1), HOLDING_CASTLE);
    Province(1).SetReligion(Religion("radiant"));
    EXPECT_EQ(OnAction::GetFireCount("on_county_religion_change"), 0) << "without notify";
    Province(1).SetReligion(Religion("ember"), true);
    ASSERT_EQ(OnAction::GetFireCount("on_county_religion_change"), 1);
    const SProvinceOnActionScope* scope = OnAction::GetLastProvinceScope("on_county_religion_change");
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->province, &Province(1));
    EXPECT_EQ(scope->fromReligion, &Religion("radiant"));
    EXPECT_EQ(&Province(1).GetStoredReligion(), &Religion("ember"));
}

TEST_F(ProvinceRulesTest, AnOccupiedPrimaryHoldingAnswersTheOccupier)
{
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    EXPECT_EQ(&Province(1).GetOwner(), &castle.GetOwner());
    castle.SetController(m_Realm->m_Emperor, true);
    EXPECT_EQ(&Province(1).GetOwner(), &m_Realm->m_Emperor);
    castle.SetController(GetNullCharacter(), true);
    EXPECT_EQ(&Province(1).GetOwner(), &castle.GetOwner());
}

TEST_F(ProvinceRulesTest, AnOccupiedPrimaryHoldingAnswersItsOwnerOnceTheOccupiersRecordIsGone)
{
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    // Marked invalid, then freed.
    CCharacter& dead = m_Realm->MakeCharacter("Raider");
    castle.SetController(dead, true);
    ASSERT_EQ(&Province(1).GetOwner(), &dead);
    dead.SetFlag(CHARACTER_VALID, false);
    EXPECT_EQ(&Province(1).GetOwner(), &castle.GetOwner());

    auto raider = std::make_unique<CCharacter>(false, true);
    raider->AssignNewIdentity();
    castle.SetController(*raider, true);
    ASSERT_EQ(&Province(1).GetOwner(), raider.get());
    raider.reset();
    EXPECT_EQ(&Province(1).GetOwner(), &castle.GetOwner());
    EXPECT_FALSE(castle.IsOccupied());
}

TEST_F(ProvinceRulesTest, AProvinceWithoutHoldingsAnswersItsCountyHolder)
{
    EXPECT_EQ(&Province(1).GetOwner(), &m_Realm->m_Count);
}

TEST_F(ProvinceRulesTest, TopTitlesFollowTheDeFactoChain)
{
    EXPECT_EQ(&Province(1).GetTopLiegeTitle(), &m_Realm->m_Empire);
    EXPECT_EQ(&Province(1).GetTopTitleHolder(), &m_Realm->m_Emperor);
    m_Realm->m_County.SetLiege(GetNullTitle(), false);
    EXPECT_EQ(&Province(1).GetTopLiegeTitle(), &m_Realm->m_County);
    EXPECT_EQ(&Province(1).GetTopTitleHolder(), &m_Realm->m_Count);
}

TEST_F(ProvinceRulesTest, AWaterProvincesModifierNeverChanges)
{
    Static("province_base_values", MODIFIER_KIND_TAX_INCOME, 1000);
    Province(4).RecalcModifiers();
    EXPECT_TRUE(Province(4).GetModifier().IsEmpty());
    Province(1).RecalcModifiers();
    EXPECT_EQ(Province(1).GetModifier().GetValue(MODIFIER_KIND_TAX_INCOME).GetRaw(), 1000);
}

TEST_F(ProvinceRulesTest, CultureAndReligionTermsFollowTheTopLiegeAndTheCountyHolder)
{
    for (const char* key :
         {"same_culture_group", "non_accepted_culture", "county_heresy", "same_religion_group", "different_religion"})
        Static(key, MODIFIER_KIND_LOCAL_REVOLT_RISK, 10);
    struct SCase
    {
        const char* culture;
        const char* religion;
        std::vector<const char*> expected;
    };
    for (const SCase& test : {
             SCase{"norse", "radiant", {}},
             SCase{"fjord", "ember", {"same_culture_group", "county_heresy"}},
             SCase{"southron", "deep", {"non_accepted_culture", "different_religion"}},
         }) {
        SCOPED_TRACE(test.culture);
        Province(1).SetCulture(Culture(test.culture));
        Province(1).SetReligion(Religion(test.religion));
        Build(Province(1), HOLDING_CASTLE);
        Province(1).SetCulture(Culture(test.culture));
        Province(1).SetReligion(Religion(test.religion));
        Province(1).RecalcModifiers();
        for (const char* key : {"same_culture_group", "non_accepted_culture", "county_heresy", "same_religion_group",
                                "different_religion"}) {
            const bool wanted = std::find_if(test.expected.begin(), test.expected.end(), [key](const char* other) {
                                    return std::string(other) == key;
                                }) != test.expected.end();
            EXPECT_EQ(HasSource(Province(1).GetModifier(), key), wanted) << key;
        }
        Province(1).DestroySettlement(Province(1).GetSettlementHandles().front(), true, true);
    }
}

TEST_F(ProvinceRulesTest, TimedModifiersExpireAfterTheirDays)
{
    CKeyedModifier& lasting = Static("blessed", MODIFIER_KIND_LOCAL_TAX_MODIFIER, 100);
    CKeyedModifier& brief = Static("festival", MODIFIER_KIND_LOCAL_TAX_MODIFIER, 200);
    CCurrentGameState& state = m_Realm->m_World.State();
    state.SetDate(Date_769_1_1);
    Province(1).AddModifier("blessed", -1, 0, true);
    Province(1).AddModifier("festival", 10, 0, false);
    EXPECT_EQ(Province(1).GetModifier().GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER).GetRaw(), 300);
    state.SetDate(CDate::FromHours(Date_769_1_1.GetHours() + 10 * 24));
    Province(1).RecalcModifiers();
    EXPECT_NE(Province(1).FindModifier("festival"), nullptr) << "still the tenth day";
    state.SetDate(CDate::FromHours(Date_769_1_1.GetHours() + 11 * 24));
    Province(1).RecalcModifiers();
    EXPECT_EQ(Province(1).FindModifier("festival"), nullptr);
    EXPECT_TRUE(Province(1).HasModifier(lasting));
    EXPECT_FALSE(Province(1).HasModifier(brief));
    EXPECT_EQ(Province(1).GetModifier().GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER).GetRaw(), 100);
    Province(1).RemoveModifier("blessed", false);
    EXPECT_EQ(Province(1).GetModifier().GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER).GetRaw(), 0);
}

TEST_F(ProvinceRulesTest, AMajorModifierTellsTheCountyHolderOnlyWhenTheLocalPlayerHoldsIt)
{
    ListenToMessages("MAJOR_PROVINCE_MODIFIER_GAINED = { }\nMAJOR_PROVINCE_MODIFIER_LOST = { }\n");
    Static("plague", MODIFIER_KIND_LOCAL_REVOLT_RISK, 20).SetMajor(true);
    Static("fair", MODIFIER_KIND_LOCAL_REVOLT_RISK, -20);
    m_Realm->m_World.Player().SetCharacter(m_Realm->m_Count);
    Province(1).AddModifier("plague", -1, 0, true);
    Province(1).AddModifier("fair", -1, 0, true);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"MAJOR_PROVINCE_MODIFIER_GAINED"});
    ASSERT_EQ(m_Realm->m_World.m_View.GetMessages().size(), 1u);
    EXPECT_EQ(&m_Realm->m_World.m_View.GetMessages().back()->GetMainCharacter(), &m_Realm->m_Count);
    Province(1).RemoveModifier("fair", true);
    Province(1).RemoveModifier("plague", false);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"MAJOR_PROVINCE_MODIFIER_LOST"});
    EXPECT_EQ(Province(1).GetModifier().GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw(), 0);

    // The duke above the county holder hears nothing.
    m_Realm->m_World.Player().SetCharacter(m_Realm->m_Duke);
    Province(1).AddModifier("plague", -1, 0, true);
    Province(1).RemoveModifier("plague", true);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProvinceRulesTest, TheYearlyPulseFiresOnceForEachMajorModifierFromTheLastToTheFirst)
{
    ListenToOnActions("on_province_major_modifier = { }\n");
    Static("plague", MODIFIER_KIND_LOCAL_REVOLT_RISK, 20).SetMajor(true);
    Static("fair", MODIFIER_KIND_LOCAL_REVOLT_RISK, -20);
    Static("famine", MODIFIER_KIND_LOCAL_REVOLT_RISK, 30).SetMajor(true);
    for (const char* key : {"plague", "fair", "famine"})
        Province(1).AddModifier(key, -1, 0, false);
    Province(1).YearlyMajorModifierPulse();
    EXPECT_EQ(OnAction::GetFireCount("on_province_major_modifier"), 2);
    const SProvinceOnActionScope* scope = OnAction::GetLastProvinceScope("on_province_major_modifier");
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->province, &Province(1));
    EXPECT_EQ(scope->nameToken, int32_t(GetOrAddTokenId("plague"))) << "the first record fires last";
    EXPECT_EQ(scope->fromReligion, nullptr);

    // The world's yearly update pulses every province through its own yearly step.
    Province(1).YearlyUpdate();
    EXPECT_EQ(OnAction::GetFireCount("on_province_major_modifier"), 4);
}

TEST_F(ProvinceRulesTest, RevoltRiskAddsTheRealmValuesOfAtMostFourCharactersUpTheChain)
{
    Static("province_base_values", MODIFIER_KIND_LOCAL_REVOLT_RISK, 50);
    Province(1).RecalcModifiers();
    const auto setRealmRisk = [](CCharacter& character, int32_t raw) {
        character.GetRulerData()->m_ModifierTotals.SetValue(MODIFIER_KIND_GLOBAL_REVOLT_RISK,
                                                            CFixedPoint::FromRaw(raw));
    };
    setRealmRisk(m_Realm->m_Baron, 1000);
    setRealmRisk(m_Realm->m_Count, 1);
    setRealmRisk(m_Realm->m_Duke, 2);
    setRealmRisk(m_Realm->m_King, 4);
    setRealmRisk(m_Realm->m_Emperor, 8);
    EXPECT_EQ(Province(1).GetRevoltRisk().GetRaw(), 50 + 1 + 2 + 4 + 8) << "the top of the chain counts";

    CCharacter& overlord = m_Realm->MakeCharacter("Overlord");
    setRealmRisk(overlord, 16);
    m_Realm->m_Emperor.SetLiege(overlord);
    EXPECT_EQ(Province(1).GetRevoltRisk().GetRaw(), 50 + 1 + 2 + 4 + 8) << "a fifth character does not";
    // The overlord goes before the emperor when the realm is torn down: the emperor is independent again.
    m_Realm->m_Emperor.SetLiege(m_Realm->m_Emperor);

    // The realm value's sources are named under the character.
    m_Realm->m_Duke.GetRulerData()->m_ModifierTotals.Add(Static("tyranny", MODIFIER_KIND_GLOBAL_REVOLT_RISK, 3000));
    CString tooltip;
    Province(1).GetRevoltRiskTooltip(tooltip);
    EXPECT_EQ(tooltip.find("province_base_values: 0.05\n\xA7Y"), 0u) << tooltip;
    EXPECT_NE(tooltip.find(":\xA7!\ntyranny: 3.00\n"), CString::npos) << tooltip;
    EXPECT_EQ(tooltip.substr(tooltip.size() - 11), ": \xA7Y0.00%\xA7W") << tooltip;
}

TEST_F(ProvinceRulesTest, AnUnknownModifierIsLogged)
{
    const CLogCapture log;
    Province(1).AddModifier("no_such_thing", 5, 0, true);
    const std::vector<std::string> lines = log.Texts(LOG_ERROR);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), "Trying to add non-existent modifier no_such_thing to province (ID: 1 )");
    EXPECT_TRUE(Province(1).GetTimedModifiers().IsEmpty());
}

TEST_F(ProvinceRulesTest, AHospitalTakesNoProvinceModifier)
{
    Static("province_base_values", MODIFIER_KIND_LOCAL_REVOLT_RISK, 50);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    const uint32_t handle = CreateSettlement(&Province(1), HOLDING_HOSPITAL, GetNullTitle());
    CSettlement& hospital = SettlementByIndex(handle);
    Province(1).RecalcModifiers();
    hospital.RecalcModifiers();
    EXPECT_EQ(castle.GetModifier().GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw(), 50);
    EXPECT_EQ(hospital.GetModifier().GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw(), 0);
    FreeSettlement(handle);
}

TEST_F(ProvinceRulesTest, CapitalDistanceFollowsThePrimaryTierAndTheDeJureChain)
{
    const char* keys[] = {"capital_county_independent_holder",
                          "capital_county_vassal_count",
                          "capital_county_vassal",
                          "capital_duchy_independent_holder",
                          "capital_duchy_vassal",
                          "capital_kingdom",
                          "capital_empire",
                          "outside_capital_empire"};
    for (const char* key : keys)
        Static(key, MODIFIER_KIND_LOCAL_REVOLT_RISK, 1);
    const auto distanceOf = [&keys](const CSettlement& holding) {
        for (const char* key : keys) {
            if (HasSource(holding.GetModifier(), key))
                return std::string(key);
        }
        return std::string("none");
    };
    // The baron's primary title is his barony: no capital distance at all.
    CSettlement& mill = SettlementByIndex(CreateSettlement(&Province(1), HOLDING_CITY, m_Realm->m_Barony));
    Province(1).AddSettlement(mill.GetHandle(), -1, false);
    mill.RecalcModifiers();
    EXPECT_EQ(distanceOf(mill), "none");

    // An independent king whose capital lies in another duchy of his kingdom.
    m_Realm->m_Kingdom.SetLiege(GetNullTitle(), false);
    m_Realm->m_King.SetLiege(m_Realm->m_King);
    m_Realm->m_County.SetDeJureLiege(&m_Realm->m_Duchy, true);
    m_Realm->m_Duchy.SetDeJureLiege(&m_Realm->m_Kingdom, true);
    CLandedTitle& home = m_Realm->MakeTitle("d_home", m_Realm->m_King, m_Realm->m_Kingdom);
    home.SetDeJureLiege(&m_Realm->m_Kingdom, true);
    CLandedTitle& homeCounty = m_Realm->MakeTitle("c_home", m_Realm->m_King, home);
    homeCounty.SetDeJureLiege(&home, true);
    CLandedTitle& seat = m_Realm->MakeTitle("b_seat", m_Realm->m_King, homeCounty);
    seat.SetDeJureLiege(&homeCounty, true);
    Province(2).SetCountyTitle(homeCounty);
    Province(2).SetMaxSettlements(3);
    ASSERT_TRUE(Province(2).CreateSettlement(HOLDING_CASTLE));
    m_Realm->m_Barony.ChangeHolder(m_Realm->m_King);
    ASSERT_EQ(&m_Realm->m_King.GetDemesne().GetFirstValidHolding(), &seat.GetHolding());
    mill.RecalcModifiers();
    EXPECT_EQ(distanceOf(mill), "capital_kingdom");
}

TEST_F(ProvinceRulesTest, ARaisedLevyMaximumMakesNoMenAndALoweredOneTakesThemAway)
{
    const CFixedPoint savedBase = NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE;
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE = CFixedPoint::FromRaw(1000);
    CKeyedModifier& castleType = Static("castle", TroopFlatModifierKind(0), 100000);
    castleType.SetValue(TroopFlatModifierKind(UNIT_TYPE_GALLEYS), CFixedPoint::FromRaw(5000));
    Static("province_base_values", MODIFIER_KIND_GARRISON_SIZE, -750);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    Province(1).RecalcModifiers();
    const CMilitaryComposition& home = castle.GetLevy();
    EXPECT_EQ(home.m_Max[0].GetRaw(), 125000) << "a levy of 100 and a garrison of 25";
    EXPECT_EQ(home.m_Current[0].GetRaw(), 0) << "reinforcement brings the men";
    EXPECT_EQ(home.m_Max[UNIT_TYPE_GALLEYS].GetRaw(), 0) << "no galleys away from the coast";
    castle.AccessLevy().m_Current[0] = CFixedPoint::FromRaw(125000);

    struct SCase
    {
        const char* step;
        std::function<void()> change;
        int32_t max;
        int32_t current;
    };
    CKeyedModifier& muster = Static("muster", MODIFIER_KIND_LEVY_SIZE, 1000);
    const SCase cases[] = {
        {"the levy doubles", [&] { castle.AddTimedModifier(&muster, -1, 0, false, false); }, 225000, 125000},
        {"the garrison shrinks to 10 while the levy stays doubled: its men do not join the levy",
         [&] { Province(1).AddModifierRecord(Static("walls_down", MODIFIER_KIND_GARRISON_SIZE, -150), -1, 0, true); },
         210000, 110000},
        {"the levy halves",
         [&] {
             castle.RemoveTimedModifier(&muster);
             castle.AddTimedModifier(&Static("plague", MODIFIER_KIND_LEVY_SIZE, -500), -1, 0, false, false);
         },
         60000, 60000},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.step);
        test.change();
        castle.RecalcModifiers();
        EXPECT_EQ(home.m_Max[0].GetRaw(), test.max);
        EXPECT_EQ(home.m_Current[0].GetRaw(), test.current);
    }
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE = savedBase;
}

TEST_F(ProvinceRulesTest, TheOwnersMartialRaisesTheLevySizeAndARegentsTakesItsPlace)
{
    const CFixedPoint savedBase = NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE;
    const CFixedPoint savedMult = NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_MULT;
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE = CFixedPoint::FromRaw(500);
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_MULT = CFixedPoint::FromRaw(100);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    m_Realm->m_Count.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 8);
    m_Realm->m_Duke.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 2);
    castle.RecalcModifiers();
    EXPECT_EQ(castle.GetModifier().GetValue(MODIFIER_KIND_LEVY_SIZE).GetRaw(), 500 + 800 - 1000);
    m_Realm->m_Count.SetRegent(m_Realm->m_Duke);
    castle.RecalcModifiers();
    EXPECT_EQ(castle.GetModifier().GetValue(MODIFIER_KIND_LEVY_SIZE).GetRaw(), 500 + 200 - 1000);
    m_Realm->m_Count.SetRegent(GetNullCharacter());
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE = savedBase;
    NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_MULT = savedMult;
}

TEST_F(ProvinceRulesTest, ATradePostFortOrHospitalRaisesNoLevyButKeepsAGarrison)
{
    Static("fort", TroopFlatModifierKind(0), 40000);
    const uint32_t handle = CreateSettlement(&Province(1), HOLDING_FORT, GetNullTitle());
    CSettlement& fort = SettlementByIndex(handle);
    CMilitaryComposition levy;
    fort.RecalcModifiers();
    fort.CalcLevyMaximum(levy, true);
    EXPECT_EQ(levy.GetMaxTotal(), 0);
    EXPECT_EQ(fort.GetLevyComposition().m_Max[0].GetRaw(), 40000);
    EXPECT_EQ(fort.GetLevy().m_Max[0].GetRaw(), 40000) << "the home troops are the garrison";
    FreeSettlement(handle);
}

TEST_F(ProvinceRulesTest, ANewAdministrationLastsLongerForAnOwnerOfAnotherGroup)
{
    const int32_t savedCulture = NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTUREGROUP;
    const int32_t savedReligion = NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGIONGROUP;
    NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTUREGROUP = 12;
    NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGIONGROUP = 6;
    Static("new_administration", MODIFIER_KIND_LOCAL_TAX_MODIFIER, -100);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    Province(1).SetCulture(Culture("southron"));
    Province(1).SetReligion(Religion("deep"));
    CCurrentGameState& state = m_Realm->m_World.State();
    state.SetDate(Date_769_1_1);
    castle.OnHolderChanged(false, true);
    const STimedModifier* record = castle.FindTimedModifier("new_administration");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->expiry.GetHours() - Date_769_1_1.GetHours(), (18 + 12 + 6) * 30 * 24);
    castle.OnHolderChanged(false, true);
    EXPECT_EQ(castle.GetTimedModifiers().GetCount(), 1) << "the old record is replaced";
    NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTUREGROUP = savedCulture;
    NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGIONGROUP = savedReligion;
}

TEST_F(ProvinceRulesTest, ACastleYieldsItsTaxTimesTheProvincesCastleTax)
{
    Static("castle", MODIFIER_KIND_TAX_INCOME, 4000);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    Province(1).RecalcModifiers();
    CFixedPoint64 income;
    CString shortTip;
    castle.CalcTaxIncome(income, &shortTip, false, false, false, false);
    EXPECT_EQ(income.GetRaw(), 131072);
    EXPECT_EQ(shortTip, "\xA7Y"
                        "4.0\xA7!");

    Province(1).AddModifierRecord(Static("tax_drive", MODIFIER_KIND_CASTLE_TAX_MODIFIER, 500), -1, 0, true);
    EXPECT_EQ(castle.CalcTaxIncome(income, nullptr, false, false, false, false).GetRaw(), 196608);

    Province(1).AddModifierRecord(Static("ruin", MODIFIER_KIND_LOCAL_TAX_MODIFIER, -3000), -1, 0, true);
    EXPECT_EQ(castle.CalcTaxIncome(income, nullptr, false, false, false, false).GetRaw(), 0) << "never below 0";
}

TEST_F(ProvinceRulesTest, ALootedProvinceKeepsItsShareOfTheIncome)
{
    Static("castle", MODIFIER_KIND_TAX_INCOME, 4000);
    CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
    Province(1).RecalcModifiers();
    Province(1).SetLoot(CFixedPoint::FromRaw(3000), CFixedPoint::FromRaw(10000));
    const CInstalledTextDatabase texts("LOOTED_PROVINCE;Looted: $PERC$%;\n");
    CFixedPoint64 income;
    CString tooltip;
    castle.CalcTaxIncome(income, &tooltip, true, false, false, false);
    EXPECT_EQ(income.GetRaw(), 131072 * 9830 / 32768) << "30 % as 9830 of 32768";
    EXPECT_NE(tooltip.find("Looted: 70%"), CString::npos) << tooltip;
    EXPECT_EQ(castle.CalcTaxIncome(income, nullptr, false, false, true, false).GetRaw(), 131072) << "without looting";
}

TEST_F(ProvinceRulesTest, ASavedMaximumLootOfZeroOrLessSkipsTheLootFactor)
{
    Static("castle", MODIFIER_KIND_TAX_INCOME, 4000);
    for (const char* loot : {"loot = { -5.000 0.000 0.000 }\n", "loot = { -5.000 -1.000 0.000 }\n"}) {
        SCOPED_TRACE(loot);
        CSettlement& castle = Build(Province(1), HOLDING_CASTLE);
        ReadRecord(loot, Province(1), false);
        Province(1).RecalcModifiers();
        CFixedPoint64 income;
        EXPECT_EQ(castle.CalcTaxIncome(income, nullptr, false, false, false, false).GetRaw(), 131072);
        Province(1).DestroySettlement(castle.GetHandle(), true, true);
    }
}

}  // namespace
