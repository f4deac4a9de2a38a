// Landed titles: the save writer, which keeps only what play and history changed from the title files.
#include <cstdlib>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/decision/decision.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"

#include "source/title/lawvote.h"
#include "source/title/rejectedlawchange.h"
#include "source/title/successionlaws.h"
#include "source/title/successionnomination.h"
#include "source/title/titleflagkeys.h"
#include "source/title/titlehistory.h"
#include "source/title/titlereference.h"
#include <algorithm>

namespace {

// The calendar year of a date from year 1 on, as the writer tests it.
int32_t WrittenYear(CDate date)
{
    const int32_t days = (date.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
    return int32_t(double(days) / 365.0);
}

void WriteReference(CScriptWriter& writer, int32_t key, const CLandedTitle& title)
{
    writer.WriteKey(key);
    CTitleReference(title).Write(writer);
}

void WriteColor(CScriptWriter& writer, int32_t key, const CColor& color)
{
    const auto thousandths = [](float value) { return CFixedPoint::FromRaw(int32_t(value * 1000.0f + 0.5f)); };
    writer.WriteFixedPointList(key, {thousandths(color.GetRed()), thousandths(color.GetGreen()),
                                     thousandths(color.GetBlue()), thousandths(color.GetAlpha())});
}

const CDate& SaveDate()
{
    static const CDate none = Date_1_1_1;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : none;
}

void WriteFlags(CScriptWriter& writer, const CLandedTitle& title, std::span<const STitleFlagKey> flags)
{
    for (const STitleFlagKey& flag : flags) {
        if (title.HasFlag(flag.flag))
            writer.WriteBool(flag.keyword, true);
    }
}

// A dated block of the title's history as saves keep it: its holder entries only.
class CHistoryBlockWriter : public CPersistent
{
public:
    explicit CHistoryBlockWriter(const CHistoryNode& block) : m_Block(block) {}
    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const CHistoryNode* entry : m_Block.GetEntries()) {
            if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(entry))
                holder->WriteEntry(writer);
        }
    }

private:
    const CHistoryNode& m_Block;
};

// A date a save can key a block with: set, not 1.1.1, and not in year 0, whose key (leading integer 0) reads
// back as an entry key.
bool IsSavedDate(const CHistoryNode& node)
{
    return node.IsDated() && node.GetDate().GetYear() != 0;
}

// A holder entry is saved when dated after 1.1.1; one of an acquisition kind only with a valid holder.
bool IsWrittenEntry(const CHistoryNode& entry)
{
    const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(&entry);
    return holder != nullptr && IsSavedDate(entry) && (holder->GetAcquisition() == 0 || holder->GetHolderId() != 0);
}

bool HasWritableEntry(const CHistoryNode& block)
{
    const std::vector<CHistoryNode*>& entries = block.GetEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [](const CHistoryNode* entry) { return IsWrittenEntry(*entry); });
}

// key={"a" "b"} on one line.
void WriteStringList(CScriptWriter& writer, int32_t key, const std::vector<CString>& texts)
{
    writer.WriteKey(key);
    writer.BeginBlock(false);
    for (const CString& text : texts) {
        writer.WriteString(text, true);
        writer.WriteToken(TOKEN_SPACE);
    }
    writer.EndBlock(false);
}

}  // namespace

void CLandedTitle::WriteMembers(CScriptWriter& writer) const
{
    if (IsDynamic()) {
        writer.WriteBool(KW_dynamic, true);
        if (HasFlag(TITLE_FLAG_LANDLESS))
            writer.WriteBool(KW_landless, true);
        if (m_Culture->IsValid())
            writer.WriteText(KW_culture, m_Culture->GetKey());
        for (const auto& [key, text] :
             {std::pair{KW_title, &GetRankTitle()}, std::pair{KW_title_female, &GetRankTitleFemale()},
              std::pair{KW_foa, &GetFormOfAddress()}}) {
            if (!text->empty())
                writer.WriteText(key, *text);
        }
        if (HasFlag(TITLE_FLAG_MERCENARY)) {
            writer.WriteBool(KW_mercenary, true);
            if (!m_MercenaryType.empty())
                writer.WriteText(KW_mercenary_type, m_MercenaryType);
            if (HasFlag(TITLE_FLAG_REPLACE_CAPTAIN_ON_DEATH))
                writer.WriteBool(KW_replace_captain_on_death, true);
        }
        writer.WriteInt(KW_capital, m_Capital);
        WriteColor(writer, KW_color, m_Color);
    } else if (m_FileCapital != NoFileCapital) {
        writer.WriteInt(KW_capital, m_Capital);
    }
    if (m_SiphonsIncomeToCreator.GetRaw() > 0)
        writer.WriteFixedPoint64(KW_siphons_income_to_creator, m_SiphonsIncomeToCreator);
    for (const std::unique_ptr<CRejectedLawChange>& change : m_RejectedLawChanges) {
        writer.WriteKey(KW_rejected_law_changes);
        change->Write(writer);
    }
    if (m_OriginalReligion->IsValid())
        writer.WriteText(KW_religion, m_Religion->GetKey());
    if (m_ControlsReligion != m_FileControlsReligion)
        writer.WriteText(KW_controls_religion, m_ControlsReligion->GetKey());
    if (m_HoldingDynasty->IsValid()) {
        writer.WriteUInt(KW_holding_dynasty, m_HoldingDynasty->GetId());
        if (m_Holding->IsValid()) {
            writer.WriteKey(KW_settlement);
            m_Holding->Write(writer);
        }
    }
    if (m_CoaDynasty->IsValid())
        writer.WriteUInt(KW_coa_dynasty, m_CoaDynasty->GetId());
    WriteFlags(writer, *this, TitleBandFlagKeys);
    if (m_Liege->IsValid())
        WriteReference(writer, KW_liege, *m_Liege);
    if (m_Holder->IsValid())
        writer.WriteUInt(KW_holder, m_Holder->GetId());
    if (HasFlag(TITLE_FLAG_TEMPORARY) || IsDynamic() || m_HoldingDynasty->IsValid() ||
        (!m_OriginalName.empty() && m_OriginalName != m_Name))
        writer.WriteText(KW_name, m_Name);
    if (HasFlag(TITLE_FLAG_CUSTOM_NAME))
        writer.WriteBool(KW_custom_name, true);
    if (!m_Adjective.empty())
        writer.WriteText(KW_adjective, m_Adjective);
    writer.WriteTokenValue(KW_succession, SuccessionLawToToken(m_Succession));
    writer.WriteTokenValue(KW_gender, GenderLawToToken(m_Gender));
    for (const CDecision* law : m_Laws)
        writer.WriteText(KW_law, law->GetKey());
    if (m_SaveSuccession->IsValid())
        writer.WriteText(KW_save_succession, m_SaveSuccession->GetKey());
    if (HasFlag(TITLE_FLAG_COUNCIL_SUCCESSION_VOTE))
        writer.WriteBool(KW_council_succession_vote, true);
    if (!m_SuccessionElectors.empty()) {
        std::vector<uint32_t> ids;
        for (const CCharacter* elector : m_SuccessionElectors)
            ids.push_back(elector->GetId());
        writer.WriteUIntList(KW_succession_electors, ids);
    }
    for (const std::unique_ptr<CSuccessionNomination>& nomination : m_Nominations) {
        // A dead party's nomination is left out of the save and kept in memory.
        if (!IsLivingForTitles(nomination->GetNominee()) || !IsLivingForTitles(nomination->GetVoter()))
            continue;
        writer.WriteKey(KW_nomination);
        nomination->Write(writer);
    }
    for (const std::unique_ptr<CLawVote>& vote : m_LawVotes) {
        writer.WriteKey(KW_law_vote);
        vote->Write(writer);
    }
    if (m_CoatOfArms.GetTemplate() >= 0 && !m_CoatOfArms.GetLayers().empty()) {
        writer.WriteKey(KW_coat_of_arms);
        m_CoatOfArms.Write(writer);
    }
    if (m_SetCoa != GetId())
        writer.WriteInt(KW_set_coa, m_SetCoa);
    if (m_SuccLawChanger > 0)
        writer.WriteInt(KW_succ_law_changer, m_SuccLawChanger);
    if (m_DeJureLawChanger > 0) {
        writer.WriteInt(KW_de_jure_law_changer, m_DeJureLawChanger);
        writer.WriteDate(KW_de_jure_law_change, m_DeJureLawChange);
    }
    if (m_DeJureLawChanges > 0)
        writer.WriteInt(KW_de_jure_law_changes, m_DeJureLawChanges);
    if (m_NormalLawChanger > 0) {
        writer.WriteInt(KW_normal_law_changer, m_NormalLawChanger);
        writer.WriteDate(KW_normal_law_change, m_NormalLawChange);
    }
    if (WrittenYear(m_UsurpDate) > 2) {
        CDate cooldownEnd = m_UsurpDate;
        AddMonthsToDate(cooldownEnd, NDefines::NTitle::TITLE_USURP_COOLDOWN_MONTHS);
        if (!(cooldownEnd < SaveDate()))
            writer.WriteDate(KW_usurp_date, m_UsurpDate);
    }
    if (WrittenYear(m_LastChange) > 1)
        writer.WriteDate(KW_last_change, m_LastChange);
    if (m_Tier >= TITLE_TIER_DUCHY && !m_Previous.empty())
        writer.WriteUIntList(KW_previous, m_Previous);
    WriteFlags(writer, *this, TitleCrownLawFlagKeys);
    if (m_SetAllowViceRoyalties != 0)
        writer.WriteInt(KW_set_allow_vice_royalties, m_SetAllowViceRoyalties);
    WriteFlags(writer, *this, TitleFurtherFlagKeys);
    if (HasFlag(TITLE_FLAG_INVESTITURE_KING))
        writer.WriteText(KW_set_investiture, "king");
    else if (HasFlag(TITLE_FLAG_INVESTITURE_OTHER))
        writer.WriteText(KW_set_investiture, "head");
    for (const CString& hereditary : m_Hereditary)
        writer.WriteText(KW_hereditary, hereditary);
    for (const CPersistentId& unit : m_Army) {
        writer.WriteKey(KW_army);
        writer.WritePersistentId(unit);
    }
    if (m_Navy.GetType() != 0 || m_Navy.GetId() != 0) {
        writer.WriteKey(KW_navy);
        writer.WritePersistentId(m_Navy);
    }
    if (m_ArmySizePercentage.GetRaw() != CFixedPoint::Scale)
        writer.WriteFixedPoint(KW_army_size_percentage, m_ArmySizePercentage);
    if (m_NavySizePercentage.GetRaw() != CFixedPoint::Scale)
        writer.WriteFixedPoint(KW_navy_size_percentage, m_NavySizePercentage);
    if (m_CampaignFund != 0)
        writer.WriteInt(KW_campaign_fund, m_CampaignFund);
    // An empty history block reads back as no history: the block is written only when it holds something.
    const bool writesHistory = std::any_of(m_History.begin(), m_History.end(), [](const CHistoryNode* child) {
        return IsWrittenEntry(*child) || (IsSavedDate(*child) && HasWritableEntry(*child));
    });
    if (writesHistory) {
        writer.WriteKey(KW_history);
        writer.BeginBlock(true);
        WriteHistory(writer);
        writer.EndBlock(true);
    }
    if (m_DeJureLiege->IsValid())
        WriteReference(writer, KW_de_jure_liege, *m_DeJureLiege);
    if (m_DeJureAssYears != 0)
        writer.WriteInt(KW_de_jure_ass_years, m_DeJureAssYears);
    if (m_AssimilatingLiege != nullptr && m_AssimilatingLiege->IsValid())
        WriteReference(writer, KW_assimilating_liege, *m_AssimilatingLiege);
    if (m_Pentarch != nullptr && m_Pentarch->IsValid())
        WriteReference(writer, KW_pentarch, *m_Pentarch);
    if (!IsActive())
        writer.WriteBool(KW_active, false);
    if (m_Dynasty->IsValid())
        writer.WriteUInt(KW_dynasty, m_Dynasty->GetId());
    if (m_ConquestCulture->IsValid())
        writer.WriteText(KW_conquest_culture, m_ConquestCulture->GetKey());
    if (m_BaseTitle->IsValid())
        WriteReference(writer, KW_base_title, *m_BaseTitle);
    m_ScriptStore.WriteMembers(writer);
    for (const auto& [key, date] :
         {std::pair{KW_law_vote_date, m_LawVoteDate}, std::pair{KW_law_change_timeout, m_LawChangeTimeout},
          std::pair{KW_crown_law_change_timeout, m_CrownLawChangeTimeout}}) {
        if (date != Date_1_1_1)
            writer.WriteDate(key, date);
    }
    const bool fileShortName = (m_NameFlags & 3) == 0;
    if (HasFlag(TITLE_FLAG_SHORT_NAME) != fileShortName)
        writer.WriteBool(KW_short_name, HasFlag(TITLE_FLAG_SHORT_NAME));
    if (!m_CouncilVoting.empty()) {
        std::vector<CString> words;
        for (int32_t word : m_CouncilVoting)
            words.push_back(GetKeywordText(word));
        WriteStringList(writer, KW_council_voting, words);
    }
    if (!HasFlag(TITLE_FLAG_USURPATION_ABIDES_ALLOW))
        writer.WriteBool(KW_usurpation_abides_allow, false);
    if (m_VotingPattern != KW_none)
        writer.WriteTokenValue(KW_et, m_VotingPattern);
    if (!m_QueuedLaws.empty())
        WriteStringList(writer, KW_historical_law, m_QueuedLaws);
}

void CLandedTitle::WriteHistory(CScriptWriter& writer) const
{
    for (const CHistoryNode* child : m_History) {
        if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(child)) {
            holder->WriteEntry(writer);
            continue;
        }
        // A block without a holder entry would read back as an empty block, which is undated: it is left out.
        if (!IsSavedDate(*child) || !HasWritableEntry(*child))
            continue;
        writer.WriteObject(child->GetDate().ToString(), CHistoryBlockWriter(*child));
    }
}
