// CCharacter: reading the character block of saves (long and short keys), the checks after it, and the
// post-load pass that resolves the references the block held by id.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/electorrecord.h"
#include "source/character/killlist.h"
#include "source/character/unbornchild.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/nickname/nicknamedatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/savegameinterfaces/saveconversionmappings.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

const char* const NumericDeathReasons[] = {
    "death_natural",  "death_trait",       "death_murder",     "death_murder_unknown", "death_execution",
    "death_accident", "death_battle",      "death_dungeon",    "death_suicide",        "death_rabble",
    "death_duel",     "death_hashshashin", "death_sacrificed", "death_childbirth",     "death_poor_health",
};

// The nickname the database defines for the key; for a key it does not know, one instance per key shared by
// every character that bears it.
const CNickname& SavedNickname(const CString& key)
{
    static std::map<std::string, std::unique_ptr<CNickname>> nicknames;
    if (key.empty())
        return GetNullNickname();
    if (const CNickname& defined = CNicknameDatabase::Instance().FindNickname(key); defined.IsValid())
        return defined;
    auto& nickname = nicknames[key];
    if (nickname == nullptr)
        nickname = std::make_unique<CNickname>(key, false);
    return *nickname;
}

// A block where a plain value belongs is reported and passed over.
bool IsPlainSaveValue(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return true;
    parser.ReportUnexpected("Malformed");
    return false;
}

// yes/no into the bit; anything else is reported and the bit stays.
template <class Flags>
void ReadSaveFlag(CParser& parser, Flags& flags, Flags bit)
{
    bool on = (flags & bit) != 0;
    if (parser.ReadBool(on))
        flags = on ? Flags(flags | bit) : Flags(flags & ~bit);
}

CDate ReadSaveDate(CParser& parser, CDate date)
{
    CString text;
    parser.ReadString(text);
    date.Parse(text);
    return date;
}

CPersistentId ReadCharacterId(CParser& parser)
{
    uint32_t id = 0;
    parser.ReadUInt(id);
    return CPersistentId(CHARACTER_ID_TYPE, id);
}

// An identity number: a bare number, or a block whose `id` gives it; all bits set when none was read.
uint32_t ReadIdNumber(CParser& parser)
{
    uint32_t id = UINT32_MAX;
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReadUInt(id);
        return id;
    }
    class CIdBlock : public CPersistent
    {
    public:
        int32_t ReadMember(CParser& blockParser, int32_t key) override
        {
            if (key == KW_id && IsPlainSaveValue(blockParser))
                return blockParser.ReadUInt(value);
            return blockParser.ReportUnexpected();
        }
        uint32_t value = UINT32_MAX;
    } block;
    block.Read(parser);
    return block.value;
}

// Reads a braced list whose every statement is an `id = { ... }` identity; other statements are
// reported and skipped.
class CIdentityList : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_id)
            return parser.ReportUnexpected();
        CPersistentId id;
        if (parser.ReadPersistentId(id))
            ids.push_back(id);
        return 1;
    }
    std::vector<CPersistentId> ids;
};

// A braced list of `unborn = { ... }` pregnancy records.
class CUnbornList : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_unborn || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        auto child = std::make_unique<CUnbornChild>();
        child->Read(parser);
        records.push_back(std::move(child));
        return 1;
    }
    std::vector<std::unique_ptr<CUnbornChild>> records;
};

// One offer waiting for an answer: its interaction under the interaction's type, `ai_will_do` and the
// `date` the answer is due.
class COfferRecord : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_ai_will_do || key == KW_date) {
            if (!IsPlainSaveValue(parser))
                return 0;
            if (key == KW_ai_will_do) {
                parser.ReadBool(offer.accept);
                return 1;
            }
            const CDate due = ReadSaveDate(parser, CDate());
            offer.dueHours = due.GetHours();
            return 1;
        }
        std::unique_ptr<CCharacterInteraction> interaction = CreateInteraction(key);
        if (interaction == nullptr || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        if (offer.interaction != nullptr)
            return parser.ReportUnexpected("Malformed");
        interaction->Read(parser);
        offer.interaction = std::move(interaction);
        return 1;
    }
    SInteractionOffer offer;
};

// A braced list of `character_action = { ... }` offers; an offer without an interaction is dropped.
class COfferList : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_character_action || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        COfferRecord record;
        record.Read(parser);
        if (record.offer.interaction == nullptr) {
            parser.AddError("Offer without an interaction", CString());
            return 1;
        }
        // An answer already given is one already sent: the state is set only when the answer goes out.
        const int32_t answer = record.offer.interaction->GetAnswerState();
        record.offer.sent = answer == INTERACTION_ANSWER_DECLINED || answer == INTERACTION_ANSWER_ACCEPTED;
        records.push_back(std::move(record.offer));
        return 1;
    }
    std::vector<SInteractionOffer> records;
};

// Reads a braced list of records and appends them, in their order, to the ruler data's list.
template <class List, class Records>
int32_t AppendSavedRecords(CParser& parser, Records& target)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    List list;
    list.Read(parser);
    for (auto& record : list.records)
        target.push_back(std::move(record));
    return 1;
}

}  // namespace

void CCharacter::SetPortraitProperties(const CString& properties)
{
    m_Properties = properties;
    if (!properties.empty())
        m_PropertiesPending = 0;
}

void CCharacter::SetDying(bool dying)
{
    CCharRulerData& ruler = EnsureRulerDataWithBirthday();
    ruler.m_Flags1 =
        dying ? uint8_t(ruler.m_Flags1 | RULER1_DEATH_PENDING) : uint8_t(ruler.m_Flags1 & ~RULER1_DEATH_PENDING);
}

void CCharacter::SetEasterEgg(bool on)
{
    if (m_PendingLinks != nullptr) {
        m_PendingLinks->m_Flags = on ? uint8_t(m_PendingLinks->m_Flags | PENDING_EASTER_EGG)
                                     : uint8_t(m_PendingLinks->m_Flags & ~PENDING_EASTER_EGG);
    }
    if (m_RulerData != nullptr)
        m_RulerData->m_Flags4 = on ? uint8_t(m_RulerData->m_Flags4 | RULER4_EASTER_EGG)
                                   : uint8_t(m_RulerData->m_Flags4 & ~RULER4_EASTER_EGG);
}

void CCharacter::SetDisallowRandomTraits(bool on)
{
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_Flags2 = on ? uint8_t(ruler.m_Flags2 | RULER2_KEEPS_DEFINED_TRAITS)
                        : uint8_t(ruler.m_Flags2 & ~RULER2_KEEPS_DEFINED_TRAITS);
}

bool CCharacter::IsDisallowRandomTraits() const
{
    return m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_KEEPS_DEFINED_TRAITS) != 0;
}

bool CCharacter::IsEasterEgg() const
{
    if (m_PendingLinks != nullptr)
        return (m_PendingLinks->m_Flags & PENDING_EASTER_EGG) != 0;
    return m_RulerData != nullptr && (m_RulerData->m_Flags4 & RULER4_EASTER_EGG) != 0;
}

int32_t CCharacter::ReadDetached(CParser& parser)
{
    m_Detached = true;
    return Read(parser);
}

int32_t CCharacter::ReadMember(CParser& parser, int32_t key)
{
    // A detached record keeps nothing that links it to other records of the world.
    if (m_Detached) {
        switch (key) {
        case KW_kill_list:
        case KW_claim:
        case KW_elector_funds:
        case KW_character_action:
        case KW_saved_event_target:
            return parser.SkipValue();
        default:
            break;
        }
    }
    // Keys whose value is a block read it here; every other key wants a plain value.
    switch (key) {
    case KW_kill_list: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        CIdentityList list;
        list.Read(parser);
        if (list.ids.empty())
            return 1;
        DestroyKillList();
        m_KillList = std::make_unique<CKillList>(*this);
        for (const CPersistentId& victim : list.ids)
            m_KillList->Add(victim);
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
            state->RegisterKillList(*m_KillList);
            state->SortKillLists();
        }
        return 1;
    }
    case KW_att:
    case KW_attributes: {
        std::vector<int32_t> values;
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        parser.ReadIntList(values);
        for (size_t attribute = 0; attribute < values.size() && attribute < size_t(ATTRIBUTE_COUNT); ++attribute)
            m_Attributes.Set(int32_t(attribute), std::clamp(std::clamp(values[attribute], -128, 127), 0, 100));
        return 1;
    }
    case KW_tr:
    case KW_traits: {
        std::vector<int32_t> values;
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        parser.ReadIntList(values);
        const int32_t count = CTraitDatabase::Instance().GetCount();
        for (int32_t index : values) {
            if (index < 0 || index >= count) {
                parser.AddError("Unknown trait index", CString(std::to_string(index)));
                continue;
            }
            AddTrait(uint16_t(index));
        }
        return 1;
    }
    case KW_known_plots: {
        std::vector<int32_t> values;
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        parser.ReadIntList(values);
        for (int32_t id : values)
            EnsurePendingLinks().m_KnownPlots.push_back({nullptr, CPersistentId(CHARACTER_ID_TYPE, uint32_t(id))});
        return 1;
    }
    case KW_claim: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        auto claim = std::make_unique<CCharClaim>();
        claim->Read(parser);
        CCharRulerData& ruler = EnsureRulerDataWithBirthday();
        claim->GetTitle().AddClaimant(*this);
        ruler.m_Claims.push_back(std::move(claim));
        return 1;
    }
    case KW_unborn:
        return AppendSavedRecords<CUnbornList>(parser, EnsureRulerDataWithBirthday().m_Unborn);
    case KW_elector_funds: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        CElectorFund fund;
        fund.Read(parser);
        CElectorRecord& record = EnsureElectorRecord();
        if (!record.IsElector())
            CreateElectorRecord(record.GetKind(), true);
        EnsureElectorRecord().AddFund(fund.m_Giver, fund.m_Wealth, false);
        return 1;
    }
    case KW_society:
    case KW_interested_in_society:
        // Societies come with their own records; the number is read and kept for nothing yet.
        ReadIdNumber(parser);
        return 1;
    case KW_nick:
    case KW_nickname: {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            class CNicknameBlock : public CPersistent
            {
            public:
                int32_t ReadMember(CParser& blockParser, int32_t blockKey) override
                {
                    if (blockKey == KW_nickname && IsPlainSaveValue(blockParser))
                        return blockParser.ReadString(key);
                    return blockParser.ReportUnexpected();
                }
                CString key;
            } block;
            block.Read(parser);
            m_Nickname = &SavedNickname(block.key);
            return 1;
        }
        CString text;
        parser.ReadString(text);
        m_Nickname = &SavedNickname(text);
        return 1;
    }
    case KW_lgr:
    case KW_ledger:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        ReadLedger(parser);
        return 1;
    case KW_character_action:
        return AppendSavedRecords<COfferList>(parser, EnsureRulerDataWithBirthday().m_InteractionOffers);
    case KW_events:
        return parser.SkipBlock() ? 1 : 0;
    case KW_vars:
    case KW_variables:
    case KW_saved_event_target:
        return EnsureRulerDataWithBirthday().m_ScriptStore.ReadMember(parser, key);
    default:
        break;
    }
    if (!IsPlainSaveValue(parser))
        return 0;

    CString text;
    const auto pending = [this](EPendingLink which, CParser& valueParser) {
        EnsurePendingLinks().m_Links[which] = {nullptr, ReadCharacterId(valueParser)};
    };
    switch (key) {
    case KW_id: {
        CPersistentId id;
        parser.ReadPersistentId(id);
        return 1;
    }
    case KW_type:
        return 1;
    case KW_name:
        parser.ReadString(m_NameOverride);
        return 1;
    case KW_birth_name:
    case KW_bn:
        parser.ReadString(m_BirthName);
        return 1;
    case KW_special_character_title:
    case KW_spectit:
        parser.ReadString(text);
        SetSpecialTitle(text);
        return 1;
    case KW_birth_date:
    case KW_b_d:
        m_BirthDate = ReadSaveDate(parser, m_BirthDate);
        return 1;
    case KW_death_date:
    case KW_d_d:
        m_DeathDate = ReadSaveDate(parser, m_DeathDate);
        return 1;
    case KW_c_d:
        parser.ReadString(text);
        if (text.empty())
            m_DeathCause = KW_death_natural;
        else
            m_DeathCause = m_Detached ? FindTokenId(text) : int32_t(GetOrAddTokenId(text));
        return 1;
    case KW_death_reason:
    case KW_d_r: {
        uint32_t number = 0;
        if (parser.ReadUInt(number))
            m_DeathCause = number < std::size(NumericDeathReasons) ? FindTokenId(NumericDeathReasons[number]) : -1;
        return 1;
    }
    case KW_killer:
        parser.ReadUInt(m_KillerId);
        return 1;
    case KW_immortal: {
        uint32_t age = 0;
        if (parser.ReadUInt(age))
            m_ImmortalAge = uint8_t(std::min<uint32_t>(age & 0xFFFF, 255));
        return 1;
    }
    case KW_female:
    case KW_fem:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_FEMALE);
        return 1;
    case KW_ruler:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_HAS_HELD_TITLES);
        return 1;
    case KW_historical:
    case KW_hist:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_HISTORICAL);
        return 1;
    case KW_immune_to_prune:
    case KW_pi:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_IMMUNE_TO_PRUNING);
        return 1;
    case KW_spawned_bastards: {
        bool on = false;
        if (parser.ReadBool(on) && on)
            m_Flags |= CHARACTER_IMMUNE_TO_PRUNING;
        return 1;
    }
    case KW_dynasty_named_title:
    case KW_dynnam:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_DYNASTY_NAMED_TITLE);
        return 1;
    case KW_occluded:
        ReadSaveFlag<uint8_t>(parser, m_Flags, CHARACTER_OCCLUDED);
        return 1;
    case KW_easter_egg:
    case KW_ee: {
        bool on = false;
        if (parser.ReadBool(on)) {
            EnsurePendingLinks();
            SetEasterEgg(on);
        }
        return 1;
    }
    case KW_forced_portrait:
        parser.ReadBool(m_ForcedPortrait);
        return 1;
    case KW_father:
    case KW_fat:
        pending(PENDING_FATHER, parser);
        return 1;
    case KW_real_father:
    case KW_rfat:
        pending(PENDING_REAL_FATHER, parser);
        return 1;
    case KW_mother:
    case KW_mot:
        pending(PENDING_MOTHER, parser);
        return 1;
    case KW_regent:
        pending(PENDING_REGENT, parser);
        return 1;
    case KW_betrothal:
    case KW_btrh:
        pending(PENDING_BETROTHED, parser);
        return 1;
    case KW_reincarnation:
        pending(PENDING_REINCARNATION, parser);
        return 1;
    case KW_consort_of:
        pending(PENDING_CONSORT_OF, parser);
        return 1;
    case KW_employer:
    case KW_emp:
        // Only characters with ruler data write their employer and host: the copy gets it as well.
        EnsureRulerDataWithBirthday();
        pending(PENDING_EMPLOYER, parser);
        return 1;
    case KW_liege:
    case KW_lge:
        pending(PENDING_LIEGE, parser);
        return 1;
    case KW_host:
        EnsureRulerDataWithBirthday();
        pending(PENDING_HOST, parser);
        return 1;
    case KW_guardian:
        pending(PENDING_GUARDIAN, parser);
        return 1;
    case KW_war_target:
        pending(PENDING_WAR_TARGET, parser);
        return 1;
    case KW_designated_heir:
    case KW_dh:
        pending(PENDING_DESIGNATED_HEIR, parser);
        return 1;
    case KW_lover:
        EnsurePendingLinks().m_Lovers.push_back({nullptr, ReadCharacterId(parser)});
        return 1;
    case KW_spouse:
        EnsurePendingLinks().m_Spouses.push_back({nullptr, ReadCharacterId(parser)});
        return 1;
    case KW_consort:
        EnsurePendingLinks().m_Consorts.push_back({nullptr, ReadCharacterId(parser)});
        return 1;
    case KW_old_holding:
    case KW_oh:
        parser.ReadString(text);
        EnsurePendingLinks().m_TitleKeys[0].push_back(text);
        return 1;
    case KW_title:
        parser.ReadString(text);
        EnsureRulerDataWithBirthday();
        EnsurePendingLinks().m_TitleKeys[1].push_back(text);
        return 1;
    case KW_player_name:
        parser.ReadString(EnsurePendingLinks().m_PlayerName);
        return 1;
    case KW_culture:
    case KW_cul:
        parser.ReadString(text);
        m_Culture = &CCultureDatabase::Instance().FindCulture(text);
        if (!m_GraphicalCulture->IsValid())
            m_GraphicalCulture = m_Culture;
        return 1;
    case KW_graphical_culture:
    case KW_g_cul:
        parser.ReadString(text);
        m_GraphicalCulture = &CCultureDatabase::Instance().FindCulture(text);
        if (!m_GraphicalCulture->IsValid())
            m_GraphicalCulture = m_Culture;
        return 1;
    case KW_religion:
    case KW_rel: {
        parser.ReadString(text);
        // A key that names no current religion may be an older one that the conversion mappings know.
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(text);
        m_Religion = religion != nullptr ? religion : &CSaveConversionMappings::AccessInstance().MapReligion(text);
        return 1;
    }
    case KW_dynasty:
    case KW_dnt: {
        uint32_t number = 0;
        parser.ReadUInt(number);
        CDynasty* dynasty = dynamic_cast<CDynasty*>(FindPersistentObject(CPersistentId(DYNASTY_ID_TYPE, number)));
        if (dynasty == nullptr)
            return 1;
        // A detached record takes the house's culture and religion but is no member of it.
        if (!m_Detached)
            SetDynasty(*dynasty);
        if (!m_Culture->IsValid()) {
            m_Culture = &dynasty->GetCulture();
            if (!m_GraphicalCulture->IsValid())
                m_GraphicalCulture = m_Culture;
        }
        if (!m_Religion->IsValid() && dynasty->GetReligion().IsValid())
            m_Religion = &dynasty->GetReligion();
        return 1;
    }
    case KW_government:
    case KW_gov:
        // The government rules resolve the key once they are read.
        parser.ReadString(EnsurePendingLinks().m_GovernmentKey);
        return 1;
    case KW_trait: {
        parser.ReadString(text);
        const CTrait& trait = CTraitDatabase::Instance().FindByKey(text);
        if (trait.IsValid() && !HasTrait(trait.GetIndex()))
            AddTrait(trait.GetIndex());
        return 1;
    }
    case KW_dna:
        parser.ReadString(m_Dna);
        return 1;
    case KW_properties:
    case KW_prp:
        parser.ReadString(text);
        SetPortraitProperties(text);
        return 1;
    default:
        break;
    }
    return ReadRulerMember(parser, key);
}

int32_t CCharacter::ReadRulerMember(CParser& parser, int32_t key)
{
    CString text;
    const auto ruler = [this]() -> CCharRulerData& { return EnsureRulerDataWithBirthday(); };
    const auto block = [this]() -> CCharRealmBlock& { return EnsureRealmBlock(); };
    switch (key) {
    case KW_fertility:
    case KW_fer:
        parser.ReadFixedPoint(ruler().m_Fertility);
        return 1;
    case KW_health:
        parser.ReadFixedPoint(ruler().m_Health);
        return 1;
    case KW_prestige:
    case KW_prs:
        parser.ReadFixedPoint(ruler().m_Prestige);
        return 1;
    case KW_piety:
        parser.ReadFixedPoint(ruler().m_Piety);
        return 1;
    case KW_wealth:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_WEALTH]);
        return 1;
    case KW_current_income:
    case KW_curinc:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_INCOME]);
        return 1;
    case KW_current_expense:
    case KW_curexp:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_EXPENSE]);
        return 1;
    case KW_estimated_monthly_income:
    case KW_emi:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_ESTIMATED_MONTHLY_INCOME]);
        return 1;
    case KW_estimated_monthly_expense:
    case KW_eme:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_ESTIMATED_MONTHLY_EXPENSE]);
        return 1;
    case KW_estimated_yearly_income:
    case KW_eyi:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_ESTIMATED_YEARLY_INCOME]);
        return 1;
    case KW_estimated_yearly_peacetime_income:
    case KW_eypi:
        parser.ReadFixedPoint64(ruler().m_Money[MONEY_ESTIMATED_YEARLY_PEACE_INCOME]);
        return 1;
    case KW_averaged_income:
    case KW_avi:
        ruler();
        return 1;
    case KW_is_bastard:
    case KW_bstd:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags1, RULER1_BASTARD);
        return 1;
    case KW_diplomatic_immunity:
    case KW_diplo_imm:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags1, RULER1_DIPLOMATIC_IMMUNITY);
        return 1;
    case KW_in_hiding:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags1, RULER1_IN_HIDING);
        return 1;
    case KW_is_prisoner:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags1, RULER1_PRISONER);
        return 1;
    case KW_disallow_random_traits:
    case KW_drt:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags2, RULER2_KEEPS_DEFINED_TRAITS);
        return 1;
    case KW_offmap_ruler:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags4, RULER4_OFFMAP_RULER);
        return 1;
    case KW_marriage_ai:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags4, RULER4_AI_MARRIAGES);
        return 1;
    case KW_force_host:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags4, RULER4_FORCED_TO_HOST);
        return 1;
    case KW_player:
        ReadSaveFlag<uint8_t>(parser, ruler().m_Flags2, RULER2_HUMAN);
        return 1;
    case KW_imprisoned:
        ruler().m_ImprisonmentDate = ReadSaveDate(parser, ruler().m_ImprisonmentDate);
        ruler().m_Flags1 |= RULER1_PRISONER;
        return 1;
    case KW_ambition_date:
        ruler().m_AmbitionDate = ReadSaveDate(parser, ruler().m_AmbitionDate);
        return 1;
    case KW_focus_date:
        ruler().m_FocusDate = ReadSaveDate(parser, ruler().m_FocusDate);
        return 1;
    case KW_plot_date:
        ruler().m_PlotDate = ReadSaveDate(parser, ruler().m_PlotDate);
        return 1;
    case KW_action: {
        if (!parser.ReadString(text))
            return 1;
        const CCharacterAction& action = CharacterActionDatabase::AccessInstance().Find(text);
        if (action.IsValid()) {
            ruler().m_JobAction = &action;
        } else {
            LOG_LINE(LOG_KORVATH_ERROR) << "Loaded character has unknown job action '" << text
                                        << "'! Char ID: " << GetId() << std::endl;
        }
        return 1;
    }
    case KW_action_date:
    case KW_acdate:
        ruler().m_ActionDate = ReadSaveDate(parser, ruler().m_ActionDate);
        return 1;
    case KW_action_location:
    case KW_acloc: {
        int32_t province = 0;
        if (!parser.ReadInt(province))
            return 1;
        if (province >= 0 && province < CMap::Instance().GetProvinceCount()) {
            ruler().m_ActionLocation = uint16_t(province);
        } else {
            LOG_LINE(LOG_KORVATH_ERROR) << "Loaded character has invalid action_location province! Char ID: " << GetId()
                                        << ", Province ID: " << province << std::endl;
        }
        return 1;
    }
    case KW_job:
    case KW_job_title: {
        parser.ReadString(text);
        const CJobTitle& job = CTitleDatabase::Instance().FindJobTitle(text);
        if (job.IsValid())
            ruler().m_Job = &job;
        return 1;
    }
    case KW_secret_religion: {
        parser.ReadString(text);
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(text);
        ruler().m_SecretReligion = religion != nullptr ? religion : &GetNullReligion();
        return 1;
    }
    case KW_last_objective: {
        uint32_t objective = 0;
        if (parser.ReadUInt(objective))
            ruler().m_LastObjective = int16_t(uint16_t(objective));
        return 1;
    }
    case KW_score:
        parser.ReadFixedPoint(block().m_Score);
        return 1;
    case KW_moved_capital:
        ReadSaveFlag<uint8_t>(parser, block().m_Flags, REALM_CAPITAL_MOVED);
        return 1;
    case KW_moved_capital_months:
        parser.ReadInt(block().m_CapitalMoveMonth);
        return 1;
    case KW_retinue_reinforce_rate:
    case KW_retrat:
        parser.ReadInt(block().m_RetinueReinforceRate);
        return 1;
    case KW_auto_stop_plots:
        ReadSaveFlag<uint8_t>(parser, block().m_Flags, REALM_AUTO_STOP_PLOTS);
        return 1;
    case KW_council_discontent_start:
        block().m_CouncilDiscontentStart = ReadSaveDate(parser, block().m_CouncilDiscontentStart);
        return 1;
    case KW_council_discontent_update:
        block().m_CouncilDiscontentUpdate = ReadSaveDate(parser, block().m_CouncilDiscontentUpdate);
        return 1;
    case KW_council_discontent_reason:
        parser.ReadString(block().m_CouncilDiscontentReason);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

int32_t CCharacter::AfterRead()
{
    // A death the save names no cause for was a natural one: the cause is written only when it is another.
    if (m_DeathDate > Date_2_1_1 && m_DeathCause == -1)
        m_DeathCause = KW_death_natural;
    if (!m_Culture->IsValid())
        LOG_LINE(LOG_KORVATH_ERROR) << "Character '" << GetNameOfTitle() << "' has invalid culture" << std::endl;
    if (!m_Religion->IsValid())
        LOG_LINE(LOG_KORVATH_ERROR) << "Character '" << GetNameOfTitle() << "' has invalid religion" << std::endl;
    return 1;
}

void CCharacter::ResolveSavedReferences()
{
    // The offers name their characters by id until every character of the save exists.
    if (m_RulerData != nullptr) {
        for (SInteractionOffer& offer : m_RulerData->m_InteractionOffers)
            offer.interaction->ResolveReferences();
    }
    CCharPendingLinks* pending = m_PendingLinks.get();
    if (pending == nullptr)
        return;
    const auto resolve = [](const SPendingLink& link) -> CCharacter* {
        if (link.character != nullptr)
            return link.character;
        if (link.id.IsNull())
            return nullptr;
        CCharacter& found = Find(link.id);
        return found.IsValid() ? &found : nullptr;
    };
    const auto link = [&](EPendingLink which) { return resolve(pending->m_Links[which]); };
    // The held titles come first: gaining one moves the holder into its own court, and the saved links
    // below must win over that.
    for (const CString& key : pending->m_TitleKeys[1]) {
        CLandedTitle* title = CTitleDatabase::Instance().FindByKey(key);
        if (title != nullptr && &title->GetHolder() != this)
            title->ChangeHolder(*this);
    }
    if (CCharacter* found = link(PENDING_FATHER))
        m_Father = found;
    if (CCharacter* found = link(PENDING_REAL_FATHER))
        m_RealFather = found;
    if (CCharacter* found = link(PENDING_MOTHER))
        m_Mother = found;
    if (CCharacter* found = link(PENDING_REGENT))
        m_Regent = found;
    if (CCharacter* found = link(PENDING_EMPLOYER))
        m_Employer = found;
    if (CCharacter* found = link(PENDING_HOST))
        m_Host = found;
    if (CCharacter* found = link(PENDING_LIEGE))
        m_Liege = found;
    for (const SPendingLink& entry : pending->m_Spouses) {
        CCharacter* spouse = resolve(entry);
        if (spouse == nullptr || spouse == this)
            continue;
        std::vector<CCharacter*>& list = spouse->IsLivingForSave() ? m_Spouses : m_FormerSpouses;
        if (std::find(list.begin(), list.end(), spouse) == list.end())
            list.push_back(spouse);
    }
    if (CCharRulerData* ruler = m_RulerData.get()) {
        if (CCharacter* found = link(PENDING_BETROTHED))
            ruler->m_Betrothed = found;
        if (CCharacter* found = link(PENDING_REINCARNATION))
            ruler->m_Reincarnation = found;
        if (CCharacter* found = link(PENDING_GUARDIAN); found != nullptr && found != this)
            ruler->m_Guardian = found;
        if (CCharacter* found = link(PENDING_WAR_TARGET))
            ruler->m_WarTarget = found;
        if (CCharacter* found = link(PENDING_CONSORT_OF))
            ruler->m_ConsortOf = found;
        for (const SPendingLink& entry : pending->m_Lovers) {
            if (CCharacter* lover = resolve(entry))
                ruler->m_Lovers.push_back(lover);
        }
        for (const SPendingLink& entry : pending->m_Consorts) {
            if (CCharacter* consort = resolve(entry))
                ruler->m_Consorts.push_back(consort);
        }
        if ((pending->m_Flags & PENDING_EASTER_EGG) != 0)
            ruler->m_Flags4 |= RULER4_EASTER_EGG;
    }
    for (const CString& key : pending->m_TitleKeys[0]) {
        if (CLandedTitle* title = CTitleDatabase::Instance().FindByKey(key))
            m_OwnTitles.push_back(title);
    }
    if (!pending->m_GovernmentKey.empty()) {
        const CGovernment& government = CDecisionDatabase::Instance().FindGovernment(pending->m_GovernmentKey);
        if (government.IsValid())
            m_Government = &government;
        else
            LOG_LINE(LOG_ERROR) << "Character " << GetId() << " has unknown government '" << pending->m_GovernmentKey
                                << "'" << std::endl;
    }
    // The save writes the mark of having held titles only for a character without old holdings: the
    // holdings stand for it.
    if (!m_OwnTitles.empty())
        m_Flags |= CHARACTER_HAS_HELD_TITLES;
    m_PendingLinks.reset();
}

void CCharacter::FinishLoading()
{
    if (!IsValid())
        return;
    CCharacter& host = *m_Host;
    CCharacter& employer = *m_Employer;
    if (!IsLivingNotDying()) {
        // The dead join no court: they keep the employer and host they had when they died, as saved, and
        // one that names none is its own.
        if (!host.IsValid())
            SetHost(*this);
        if (!employer.IsValid())
            StoreEmployer(*this);
    } else {
        // The host first, while the saved employer still stands, so that an employee living elsewhere is
        // listed by its employer; then the employer, which refreshes the court when it is the host.
        SetHost(*this);
        if (host.IsValid())
            AddToCourt(*this, host);
        // Going from itself to the saved employer is no move to another realm: the wards it brings up
        // keep their guardian.
        std::vector<CCharacter*> wards;
        GetWards(wards);
        StoreEmployer(*this);
        if (employer.IsValid())
            SetEmployer(employer);
        for (CCharacter* ward : wards) {
            if (CCharRulerData* wardRuler = ward->GetRulerData())
                wardRuler->m_Guardian = this;
        }
    }
    if (m_RulerData != nullptr)
        UpdatePreparedInvasion(*this, false, *this);
}
