// Landed titles: the one reader of the title files and of the title blocks of saves, nested titles included.
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <strings.h>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/modifier/modifier.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"
#include "source/title/lawvote.h"
#include "source/title/rejectedlawchange.h"
#include "source/title/religioustitle.h"
#include "source/title/successionlaws.h"
#include "source/title/successionnomination.h"
#include "source/title/titledatabase.h"
#include "source/title/titleflagkeys.h"
#include "source/title/titlehistory.h"
#include "source/title/titlereference.h"

namespace {

// "yes" or "no" in any case; any other text is reported and reads as no.
bool ReadYesNo(CParser& parser)
{
    bool value = false;
    if (!parser.ReadBool(value))
        value = false;
    return value;
}

CString ReadText(CParser& parser)
{
    CString text;
    parser.ReadString(text);
    return text;
}

// The leading signed digits of the value; 0 without any, never reported.
int32_t ReadNumber(CParser& parser)
{
    return ScanDecimal(parser.GetTokrhs().GetText());
}

// The keyword id of the value's text; -1 when it is no keyword or word the program knows.
int32_t ReadValueKeyword(CParser& parser)
{
    return FindTokenId(parser.GetTokrhs().GetText());
}

CDate ReadDate(CParser& parser)
{
    CDate date;
    date.Parse(ReadText(parser));
    return date;
}

// A value that must open a block: anything else is reported and its statement passed over.
bool ExpectBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return true;
    parser.ReportMalformed();
    return false;
}

// The title a reference names; a created title missing from the world is made again.
CLandedTitle& ReadTitleReference(CParser& parser, CString* text = nullptr)
{
    const CTitleReference reference(parser);
    if (text != nullptr)
        *text = reference.GetKey();
    return reference.Resolve();
}

// Characters are registered under {66, id}; an unknown id gives the null character.
CCharacter& FindCharacterById(uint32_t id)
{
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

// The dynasty under {67, id}; the null dynasty for 0 and unknown ids.
CDynasty& ReadDynasty(CParser& parser)
{
    const int32_t id = ReadNumber(parser);
    return id > 0 ? CDynastyDatabase::Instance().GetDynasty(id) : GetNullDynasty();
}

const CReligion& FindReligion(const CString& key)
{
    const CReligion* religion = ReligionDatabase::Instance().GetReligion(key);
    return religion != nullptr ? *religion : GetNullReligion();
}

bool IsLoadingSave()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsLoadedFromSave();
}

}  // namespace

int32_t CLandedTitle::ReadMember(CParser& parser, int32_t key)
{
    for (const std::span<const STitleFlagKey> group : TitleFlagKeyGroups) {
        for (const STitleFlagKey& flagKey : group) {
            if (flagKey.keyword == key) {
                SetFlag(flagKey.flag, ReadYesNo(parser));
                return 1;
            }
        }
    }
    switch (key) {
    case KW_name:
        m_OriginalName = m_Name;
        m_Name = ReadText(parser);
        return 1;
    case KW_adjective:
        m_Adjective = ReadText(parser);
        m_LocalisedAdjective = HasLocalization(m_Adjective) ? Localize(m_Adjective) : m_Adjective;
        return 1;
    case KW_title_prefix:
        m_TitlePrefix = ReadText(parser);
        return 1;
    case KW_short_name:
    case KW_set_short_name: {
        const bool value = ReadYesNo(parser);
        SetFlag(TITLE_FLAG_SHORT_NAME, value);
        if ((m_NameFlags & 3) == 2 && !IsDynamic())
            m_NameFlags = (m_NameFlags & ~3) | (value ? 0 : 1);
        return 1;
    }
    case KW_name_tier: {
        static constexpr int32_t RankKeywords[] = {KW_baron, KW_count, KW_duke, KW_king, KW_emperor};
        const int32_t rank = ReadValueKeyword(parser);
        m_NameTier = 0;
        for (int32_t tier = 0; tier < TITLE_RANK_COUNT; ++tier) {
            if (RankKeywords[tier] == rank)
                m_NameTier = tier + 1;
        }
        return 1;
    }
    case KW_male_names:
        ReadNames(parser, m_MaleNames);
        return 1;
    case KW_female_names:
        ReadNames(parser, m_FemaleNames);
        return 1;
    case KW_color:
        if (ExpectBlock(parser)) {
            m_Color.Read(parser);
            m_Colors[0] = m_Color;
            SetFlag(TITLE_FLAG_OWN_COLOR, true);
        }
        return 1;
    case KW_color2:
        if (ExpectBlock(parser))
            m_Colors[1].Read(parser);
        return 1;
    case KW_coat_of_arms:
        if (ExpectBlock(parser))
            m_CoatOfArms.Read(parser);
        return 1;
    case KW_pagan_coa:
        if (ExpectBlock(parser)) {
            CCoatOfArms coatOfArms;
            coatOfArms.Read(parser);
            CTitleDatabase::Instance().AddPaganCoatOfArms(*this, coatOfArms);
        }
        return 1;
    case KW_set_coa:
        m_SetCoa = uint16_t(ReadNumber(parser));
        return 1;
    case KW_graphical_culture:
        m_GraphicalCulture = ReadText(parser);
        return 1;
    case KW_dynasty:
        SetDynasty(ReadDynasty(parser));
        return 1;
    case KW_holding_dynasty: {
        CDynasty& dynasty = ReadDynasty(parser);
        m_HoldingDynasty = &dynasty;
        if (dynasty.IsValid())
            m_Name = dynasty.GetName();
        return 1;
    }
    case KW_coa_dynasty:
        m_CoaDynasty = &ReadDynasty(parser);
        return 1;
    case KW_holder:
        ReadHolder(parser);
        return 1;
    case KW_liege: {
        CLandedTitle& liege = ReadTitleReference(parser);
        if (liege.IsValid())
            SetLiege(liege, true);
        return 1;
    }
    case KW_de_jure_liege: {
        if (m_Tier == TITLE_TIER_BARONY) {
            parser.SkipValue();
            return 1;
        }
        CString text;
        CLandedTitle& liege = ReadTitleReference(parser, &text);
        if (liege.IsValid() || text == "---")
            SetDeJureLiege(&liege, true);
        return 1;
    }
    case KW_assimilating_liege: {
        CLandedTitle& liege = ReadTitleReference(parser);
        if (liege.IsValid())
            m_AssimilatingLiege = &liege;
        return 1;
    }
    case KW_de_jure_ass_years: {
        uint32_t years = 0;
        parser.ReadUInt(years);
        m_DeJureAssYears = uint16_t(std::min<uint32_t>(years, std::numeric_limits<uint16_t>::max()));
        return 1;
    }
    case KW_base_title: {
        CLandedTitle& base = ReadTitleReference(parser);
        // A title cannot be made from itself: the base chain must end.
        m_BaseTitle = &base == this ? &GetNullTitle() : &base;
        if (GetBaseTitle().IsValid())
            m_SetCoa = GetBaseTitle().m_SetCoa;
        return 1;
    }
    case KW_pentarch:
        m_Pentarch = &ReadTitleReference(parser);
        return 1;
    case KW_capital:
        ReadCapital(parser);
        return 1;
    case KW_settlement:
        // Holdings are made by the provinces' settlement table, which the title's block cannot reach yet.
        parser.SkipValue();
        return 1;
    case KW_previous:
        if (ExpectBlock(parser))
            parser.ReadUIntList(m_Previous);
        return 1;
    case KW_culture:
        m_Culture = &CCultureDatabase::Instance().FindCulture(ReadText(parser));
        return 1;
    case KW_conquest_culture:
        m_ConquestCulture = &CCultureDatabase::Instance().FindCulture(ReadText(parser));
        return 1;
    case KW_religion:
        ReadReligion(parser, false);
        return 1;
    case KW_controls_religion:
        ReadReligion(parser, true);
        return 1;
    case KW_holy_site:
        ReligionDatabase::Instance().AddHolySite(*this, ReadText(parser));
        return 1;
    case KW_pentarchy:
        ReligionDatabase::Instance().AddPentarch(*this, ReadText(parser));
        return 1;
    case KW_succession:
        ReadSuccession(parser);
        return 1;
    case KW_gender:
        m_Gender = GenderLawFromToken(ReadValueKeyword(parser));
        return 1;
    case KW_et: {
        const int32_t pattern = ReadValueKeyword(parser);
        m_VotingPattern = pattern > 0 ? pattern : int32_t(KW_none);
        return 1;
    }
    case KW_law: {
        const CDecision& law = CDecisionDatabase::Instance().FindLaw(ReadText(parser));
        if (law.IsValid() && std::find(m_Laws.begin(), m_Laws.end(), &law) == m_Laws.end())
            m_Laws.push_back(&law);
        return 1;
    }
    case KW_save_succession: {
        const CDecision& law = CDecisionDatabase::Instance().FindLaw(ReadText(parser));
        if (law.IsValid() && std::find(m_Laws.begin(), m_Laws.end(), &law) == m_Laws.end())
            m_SaveSuccession = &law;
        return 1;
    }
    case KW_historical_law:
        if (ExpectBlock(parser))
            parser.ReadStringList(m_HistoricalLaws);
        return 1;
    case KW_succession_electors:
        ReadElectors(parser);
        return 1;
    case KW_nomination:
        ReadNomination(parser);
        return 1;
    case KW_law_vote:
        if (ExpectBlock(parser)) {
            auto vote = std::make_unique<CLawVote>();
            vote->Read(parser);
            m_LawVotes.push_back(std::move(vote));
        }
        return 1;
    case KW_rejected_law_changes:
        if (ExpectBlock(parser)) {
            auto change = std::make_unique<CRejectedLawChange>();
            change->Read(parser);
            m_RejectedLawChanges.push_back(std::move(change));
        }
        return 1;
    case KW_council_voting: {
        if (!ExpectBlock(parser))
            return 1;
        std::vector<CString> words;
        parser.ReadStringList(words);
        for (const CString& word : words) {
            int32_t id = FindTokenId(word);
            if (id < 0)
                id = 12;
            if (std::find(m_CouncilVoting.begin(), m_CouncilVoting.end(), id) == m_CouncilVoting.end())
                m_CouncilVoting.push_back(id);
        }
        return 1;
    }
    case KW_council_succession_vote:
        SetFlag(TITLE_FLAG_COUNCIL_SUCCESSION_VOTE, strcasecmp(parser.GetTokrhs().GetText(), "yes") == 0);
        return 1;
    case KW_law_vote_date:
        m_LawVoteDate = ReadDate(parser);
        return 1;
    case KW_law_change_timeout:
        m_LawChangeTimeout = ReadDate(parser);
        return 1;
    case KW_crown_law_change_timeout:
        m_CrownLawChangeTimeout = ReadDate(parser);
        return 1;
    case KW_normal_law_change:
        m_NormalLawChange = ReadDate(parser);
        return 1;
    case KW_de_jure_law_change:
        m_DeJureLawChange = ReadDate(parser);
        return 1;
    case KW_usurp_date:
        m_UsurpDate = ReadDate(parser);
        return 1;
    case KW_last_change:
        m_LastChange = ReadDate(parser);
        return 1;
    case KW_succ_law_changer:
        m_SuccLawChanger = ReadNumber(parser);
        return 1;
    case KW_de_jure_law_changer:
        m_DeJureLawChanger = ReadNumber(parser);
        return 1;
    case KW_de_jure_law_changes:
        m_DeJureLawChanges = ReadNumber(parser);
        return 1;
    case KW_normal_law_changer:
        m_NormalLawChanger = ReadNumber(parser);
        return 1;
    case KW_set_allow_vice_royalties:
        m_SetAllowViceRoyalties = ReadNumber(parser);
        return 1;
    case KW_set_investiture:
        SetFlag(std::strcmp(parser.GetTokrhs().GetText(), "king") == 0 ? TITLE_FLAG_INVESTITURE_KING
                                                                       : TITLE_FLAG_INVESTITURE_OTHER,
                true);
        return 1;
    case KW_hereditary:
        m_Hereditary.push_back(ReadText(parser));
        return 1;
    case KW_mercenary_type:
        // A band's own type in a block comes with the mercenary type table; a named type is kept by its key.
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            parser.SkipValue();
        else
            m_MercenaryType = ReadText(parser);
        return 1;
    case KW_army:
    case KW_navy: {
        CPersistentId id;
        parser.ReadPersistentId(id);
        if (FindPersistentObject(id) != nullptr) {
            if (key == KW_army)
                m_Army.push_back(id);
            else
                m_Navy = id;
        }
        return 1;
    }
    case KW_army_size_percentage:
        parser.ReadFixedPoint(m_ArmySizePercentage);
        return 1;
    case KW_navy_size_percentage:
        parser.ReadFixedPoint(m_NavySizePercentage);
        return 1;
    case KW_campaign_fund:
        parser.ReadInt(m_CampaignFund);
        return 1;
    case KW_extra_ai_eval_troops:
        parser.ReadInt(m_ExtraAIEvalTroops);
        return 1;
    case KW_siphons_income_to_creator:
        parser.ReadFixedPoint64(m_SiphonsIncomeToCreator);
        return 1;
    case KW_hire_range:
        parser.ReadFixedPoint(m_HireRange);
        return 1;
    case KW_strength_growth_per_century:
        parser.ReadFixedPoint(m_StrengthGrowthPerCentury);
        return 1;
    case KW_monthly_income:
        parser.ReadInt(m_MonthlyIncome);
        return 1;
    case KW_modifier:
        m_Modifier = CStaticModifierDatabase::Instance().Find(ReadText(parser));
        return 1;
    case KW_rebel:
        m_Rebel = true;
        parser.SkipValue();
        return 1;
    case KW_pirate:
        m_Pirate = true;
        parser.SkipValue();
        return 1;
    case KW_history:
        if (ExpectBlock(parser))
            ReadHistory(parser);
        return 1;
    case KW_variables:
    case KW_vars:
    case KW_saved_event_target:
        return m_ScriptStore.ReadMember(parser, key);
    case KW_infamy:
    case KW_flags:
    case KW_vice_royalty_tier:
        // Infamy, flags and vice-royalty tiers keep their own records, which come with their subsystems.
        parser.SkipValue();
        return 1;
    default:
        if (ReadKeyByText(parser))
            return 1;
        return CTitle::ReadMember(parser, key);
    }
}

bool CLandedTitle::ReadKeyByText(CParser& parser)
{
    const CString key = parser.GetTokenText();
    if (key.size() >= 2 && key[1] == '_') {
        ReadNestedTitle(parser);
        return true;
    }
    ReligionDatabase& religions = ReligionDatabase::Instance();
    if (CReligionGroup& group = religions.GetReligionGroup(key); group.IsValid()) {
        const int32_t weight = ReadNumber(parser);
        for (CReligion* religion : group.GetReligions()) {
            if (religion->IsValid())
                religion->SetTitleWeight(*this, weight);
        }
        return true;
    }
    if (CReligionInstance* religion = religions.GetReligion(key)) {
        religion->GetTemplate().SetTitleWeight(*this, ReadNumber(parser));
        return true;
    }
    if (const CCulture& culture = CCultureDatabase::Instance().FindCulture(key); culture.IsValid()) {
        AddCultureName(culture.GetId(), ReadText(parser));
        return true;
    }
    return false;
}

void CLandedTitle::ReadNestedTitle(CParser& parser)
{
    const CString key = parser.GetTokenText();
    if (!ExpectBlock(parser))
        return;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle* title = titles.FindByKey(key);
    if (title != nullptr && title->IsValid() && !title->IsDynamic())
        titles.LogTitleAlreadyExists(key, parser);
    if (title == nullptr || !title->IsValid())
        title = &titles.CreateLandedTitle(key, TitleFileTierFromKey(key), false, nullptr);
    if (!title->IsValid()) {
        parser.SkipValue();
        return;
    }
    // A title nested inside itself or inside one of its own vassals would make the de jure chain a circle.
    if (IsDeJureLiegeOrSelf(*title)) {
        LOG_LINE(LOG_ERROR) << "Title " << key << " cannot be its own de jure liege, in file " << parser.GetFileName()
                            << ", line " << parser.GetLexer().GetLine();
        parser.SkipValue();
        return;
    }
    if (title->m_DeJureLiege->IsValid() && title->m_DeJureLiege != this) {
        std::vector<CLandedTitle*>& siblings = title->m_DeJureLiege->m_DeJureVassals;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), title), siblings.end());
    }
    title->m_OriginalDeJureLiege = this;
    title->m_DeJureLiege = this;
    if (std::find(m_DeJureVassals.begin(), m_DeJureVassals.end(), title) == m_DeJureVassals.end())
        m_DeJureVassals.push_back(title);
    title->Read(parser);
    if (!title->HasFlag(TITLE_FLAG_OWN_COLOR))
        title->m_Color = m_Color;
}

void CLandedTitle::ReadNames(CParser& parser, SNameList& list)
{
    if (!ExpectBlock(parser))
        return;
    std::vector<CString> entries;
    parser.ReadStringList(entries);
    for (const CString& entry : entries) {
        const size_t colon = entry.find(':');
        list.names.push_back(entry.substr(0, colon));
        const int32_t weight =
            colon == CString::npos ? DefaultNameWeight : std::max(ScanDecimal(entry.c_str() + colon + 1), 0);
        list.weights.push_back(weight);
        list.sum = int32_t(uint32_t(list.sum) + uint32_t(weight));
    }
}

void CLandedTitle::ReadHolder(CParser& parser)
{
    uint32_t id = 0;
    parser.ReadUInt(id);
    CCharacter& holder = FindCharacterById(id);
    if (!IsValid())
        return;
    ChangeHolder(holder);
    // The religious title of a papal successor is handed over once characters hold religious titles.
}

void CLandedTitle::ReadSuccession(CParser& parser)
{
    int32_t law = SuccessionLawFromToken(ReadValueKeyword(parser));
    if (law == SUCCESSION_OPEN_ELECTIVE && m_ControlsReligion->IsValid() &&
        CTitleDatabase::Instance().GetReligiousTitle(*m_ControlsReligion).IsValid())
        law = SUCCESSION_PAPAL;
    m_Succession = law;
}

void CLandedTitle::ReadCapital(CParser& parser)
{
    uint32_t value = 0;
    if (parser.ReadUInt(value) && value > std::numeric_limits<uint16_t>::max()) {
        parser.ReportMalformed();
        value = 0;
    }
    if (HasFlag(TITLE_FLAG_CAPITAL_READ) && m_FileCapital == NoFileCapital)
        m_FileCapital = m_Capital;
    SetFlag(TITLE_FLAG_CAPITAL_READ, true);
    m_Capital = uint16_t(value);
    // The title files are read while the map may still be built: their capitals are checked once the map is
    // complete (CTitleDatabase::CheckCapitals). A save comes after the map and is checked at once.
    if (IsLoadingSave()) {
        const CMap* map = CMap::AccessInstance();
        CheckCapital(map != nullptr ? map->GetProvinceCount() : 0);
    }
}

void CLandedTitle::ReadReligion(CParser& parser, bool controls)
{
    const CReligion& religion = FindReligion(ReadText(parser));
    if (controls) {
        if (!IsLoadingSave()) {
            m_ControlsReligion = m_FileControlsReligion = &religion;
        } else {
            CTitleDatabase::Instance().SetReligiousHeadTitle(religion, *this);
        }
        return;
    }
    if (!m_Religion->IsValid()) {
        m_Religion = &religion;
        return;
    }
    if (&religion == m_OriginalReligion)
        m_OriginalReligion = &GetNullReligion();
    else if (!m_OriginalReligion->IsValid())
        m_OriginalReligion = m_Religion;
    m_Religion = &religion;
}

void CLandedTitle::ReadElectors(CParser& parser)
{
    if (!ExpectBlock(parser))
        return;
    std::vector<uint32_t> ids;
    parser.ReadUIntList(ids);
    for (uint32_t id : ids) {
        CCharacter& elector = FindCharacterById(id);
        if (elector.IsValid()) {
            m_SuccessionElectors.push_back(&elector);
        } else if (IsDebugScripts()) {
            LOG_FORMAT(LOG_KORVATH_ERROR, "Script Assert! assert: \"%s\", message: \"%s\", location: \"%s\"",
                       "pSuccElector->IsValid()", "Loading invalid elector", parser.GetLocation().c_str());
        }
    }
}

void CLandedTitle::ReadNomination(CParser& parser)
{
    if (!ExpectBlock(parser))
        return;
    auto nomination = std::make_unique<CSuccessionNomination>();
    nomination->Read(parser);
    if (!IsLivingForTitles(nomination->GetNominee()) || !IsLivingForTitles(nomination->GetVoter()))
        return;
    CCharacter* voter = &nomination->GetVoter();
    if (std::find(m_SuccessionElectors.begin(), m_SuccessionElectors.end(), voter) == m_SuccessionElectors.end())
        m_SuccessionElectors.push_back(voter);
    m_Nominations.push_back(std::move(nomination));
}

int32_t CLandedTitle::AfterRead()
{
    if (HasFlag(TITLE_FLAG_HOLY_ORDER)) {
        if (m_Succession != SUCCESSION_OPEN_ELECTIVE)
            SetSuccessionLaw(SUCCESSION_OPEN_ELECTIVE);
    } else if (m_Tier == TITLE_TIER_BARONY && IsFamilyPalace() && m_Succession != SUCCESSION_SENIORITY) {
        SetSuccessionLaw(SUCCESSION_SENIORITY);
    }
    m_Claimants.RemoveIf([](const CCharacter* claimant) { return !IsLivingForTitles(*claimant); });
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsWorldSetUp() && !state->IsVoskSave())
        ValidateLaws(false, true);
    return 1;
}
