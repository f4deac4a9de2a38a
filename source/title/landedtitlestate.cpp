// Landed titles: the operations that keep their own fields in step: de jure liege, names, culture names, the
// bound dynasty, the law modifier, and the reset to the file state.
#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/decision/decision.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/modifier.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/lawvote.h"
#include "source/title/rejectedlawchange.h"
#include "source/title/successionlaws.h"
#include "source/title/successionnomination.h"
#include "source/title/titledatabase.h"

namespace {

void RemoveFrom(std::vector<CLandedTitle*>& titles, const CLandedTitle* title)
{
    auto it = std::find(titles.begin(), titles.end(), title);
    if (it != titles.end())
        titles.erase(it);
}

}  // namespace

void CLandedTitle::SetDeJureLiege(CLandedTitle* liege, bool force)
{
    if (!IsValid())
        return;
    if (liege == nullptr || (!liege->IsValid() && !force))
        liege = m_OriginalDeJureLiege != nullptr ? m_OriginalDeJureLiege : &GetNullTitle();
    if (liege->IsValid() && liege->GetTier() != m_Tier + 1)
        return;
    // Nested file blocks ignore tiers, so a title one tier up may still lie below this one.
    if (liege->IsValid() && liege->IsDeJureLiegeOrSelf(*this))
        return;
    if (liege != m_DeJureLiege) {
        if (m_Tier == TITLE_TIER_BARONY && IsCampaignRunning())
            return;
        if (m_DeJureLiege->IsValid())
            RemoveFrom(m_DeJureLiege->m_DeJureVassals, this);
        if (!IsDynamic() && m_OriginalDeJureLiege == nullptr && !m_DeJureLiege->IsDynamic())
            m_OriginalDeJureLiege = m_DeJureLiege;
        m_DeJureLiege = liege;
        if (liege->IsValid() && std::find(liege->m_DeJureVassals.begin(), liege->m_DeJureVassals.end(), this) ==
                                    liege->m_DeJureVassals.end())
            liege->m_DeJureVassals.push_back(this);
    }
    if (m_DeJureLiege == m_OriginalDeJureLiege)
        m_OriginalDeJureLiege = nullptr;
    if (IsCampaignRunning() && m_Holder->IsValid()) {
        const std::vector<CLandedTitle*> held = m_Holder->GetDemesne().GetTitles();
        for (CLandedTitle* title : held)
            title->RefreshLiege(true);
    }
}

void CLandedTitle::ClearDeJureLiege()
{
    if (!m_DeJureLiege->IsValid())
        return;
    RemoveFrom(m_DeJureLiege->m_DeJureVassals, this);
    m_DeJureLiege = &GetNullTitle();
}

bool CLandedTitle::IsDeJureLiegeOrSelf(const CLandedTitle& title) const
{
    for (const CLandedTitle* above = this; above->IsValid(); above = above->m_DeJureLiege) {
        if (above == &title)
            return true;
    }
    return false;
}

void CLandedTitle::SetName(const CString& name, bool custom)
{
    if (!IsValid())
        return;
    if (m_OriginalName.empty())
        m_OriginalName = m_Name;
    m_Name = name;
    if (name != m_OriginalName || custom) {
        SetFlag(TITLE_FLAG_CUSTOM_NAME, custom);
    } else {
        m_OriginalName.clear();
        SetFlag(TITLE_FLAG_CUSTOM_NAME, false);
    }
}

void CLandedTitle::RestoreOriginalName()
{
    if (m_OriginalName.empty())
        return;
    m_Name = m_OriginalName;
    m_OriginalName.clear();
    SetFlag(TITLE_FLAG_CUSTOM_NAME, false);
}

void CLandedTitle::RefreshName()
{
    // A county is named after its province once provinces carry names; until then it keeps its key's text.
    if (IsDynamic() || !m_OriginalName.empty())
        return;
    m_Name = HasLocalization(GetKey()) ? Localize(GetKey()) : GetKey();
}

void CLandedTitle::AddCultureName(int32_t cultureId, const CString& name)
{
    for (auto it = m_CultureNames.begin(); it != m_CultureNames.end(); ++it) {
        if (it->first == cultureId)
            break;
        if (it->first > cultureId) {
            m_CultureNames.insert(it, {cultureId, name});
            return;
        }
    }
    m_CultureNames.emplace_back(cultureId, name);
}

CString CLandedTitle::GetCultureName(int32_t cultureId) const
{
    auto it = std::lower_bound(m_CultureNames.begin(), m_CultureNames.end(), cultureId,
                               [](const std::pair<int32_t, CString>& entry, int32_t id) { return entry.first < id; });
    return it != m_CultureNames.end() && it->first == cultureId ? it->second : CString();
}

void CLandedTitle::SetDynasty(CDynasty& dynasty)
{
    m_HouseName.clear();
    m_Dynasty = &dynasty;
    if (dynasty.IsValid()) {
        m_HouseName = m_Name;
        dynasty.SetDynastyTitle(this);
    }
}

void CLandedTitle::CreateLawModifier()
{
    m_LawModifier = std::make_unique<CModifier>();
}

void CLandedTitle::RebuildLawModifier()
{
    if (m_LawModifier == nullptr)
        return;
    m_LawModifier->Reset();
    for (const CDecision* law : m_Laws) {
        if (!law->IsEmpty())
            m_LawModifier->Add(*law);
    }
}

void CLandedTitle::ClearSuccessionRecords()
{
    m_Nominations.clear();
    m_LawVotes.clear();
    m_RejectedLawChanges.clear();
    m_SuccessionElectors.clear();
}

void CLandedTitle::ResetToFileState()
{
    if (!IsValid())
        return;
    // 1, 2: the lieges of the title files.
    if (m_Liege->IsValid())
        SetLiege(GetNullTitle(), false);
    m_DeFactoVassals.clear();
    // A save may have nested the remembered liege below this title since; going back would close a circle,
    // so the title then stays where it is.
    if (m_OriginalDeJureLiege != nullptr && !m_OriginalDeJureLiege->IsDeJureLiegeOrSelf(*this)) {
        if (m_DeJureLiege->IsValid())
            RemoveFrom(m_DeJureLiege->m_DeJureVassals, this);
        m_DeJureLiege = m_OriginalDeJureLiege;
        if (m_DeJureLiege->IsValid())
            m_DeJureLiege->m_DeJureVassals.push_back(this);
    }
    m_OriginalDeJureLiege = nullptr;
    // 3, 4: religion, links and culture.
    if (m_OriginalReligion->IsValid()) {
        m_Religion = m_OriginalReligion;
        m_OriginalReligion = &GetNullReligion();
    }
    if (m_ControlsReligion != m_FileControlsReligion) {
        if (CTitleDatabase* database = CTitleDatabase::AccessInstance())
            database->SetReligiousHeadTitle(*m_FileControlsReligion, *this);
        else
            m_ControlsReligion = m_FileControlsReligion;
    }
    m_Pentarch = m_AssimilatingLiege = &GetNullTitle();
    m_DeJureAssYears = 0;
    m_ScriptStore.Clear();
    m_ConquestCulture = &GetNullCulture();
    // 5, 6: holding, dynasties, holder.
    m_Holding = &GetNullSettlement();
    m_Dynasty = m_HoldingDynasty = m_CoaDynasty = &GetNullDynasty();
    m_Holder = &GetNullCharacter();
    if (m_LawModifier != nullptr)
        m_LawModifier->Reset();
    // 7: succession and laws.
    m_Succession = SUCCESSION_GAVELKIND;
    m_Gender = GENDER_COGNATIC;
    m_VotingPattern = KW_none;
    m_SuccessorsDate = Date_1_1_1;
    m_Successors.clear();
    m_Laws.clear();
    m_SaveSuccession = &GetNullDecision();
    ClearLineOfSuccession();
    m_Claimants.Clear();
    ClearHistory();
    m_HistoricalLaws.clear();
    m_HistoryGovernments.clear();
    m_Hereditary.clear();
    m_Previous.clear();
    m_CouncilVoting.clear();
    // 8: the flags that play and history set.
    constexpr uint8_t Bit0 = 0x01, Bit1 = 0x02;
    m_Flags[4] &= uint8_t(~0x80);
    m_Flags[5] &= uint8_t(~(Bit0 | Bit1));
    m_Flags[2] &= uint8_t(~Bit0);
    m_Flags[1] = 0;
    m_Flags[0] &= uint8_t(0x01 | 0x02 | 0x08);
    m_Flags[5] &= uint8_t(~(0x20 | 0x80));
    m_Flags[4] &= uint8_t(~Bit1);
    m_Flags[6] &= uint8_t(0x07);
    m_Flags[7] &= uint8_t(~Bit0);
    m_Flags[4] |= Bit0;
    m_Flags[6] &= uint8_t(~Bit0);
    m_Flags[5] &= uint8_t(~0x40);
    m_Flags[0] = (m_NameFlags & 3) == 0 ? uint8_t(m_Flags[0] | Bit0) : uint8_t(m_Flags[0] & ~Bit0);
    // 9, 10, 11: bands, votes and dates.
    m_SetAllowViceRoyalties = 0;
    m_Army.clear();
    m_Navy = CPersistentId();
    m_CampaignFund = 0;
    m_ArmySizePercentage = m_NavySizePercentage = CFixedPoint::FromRaw(CFixedPoint::Scale);
    ClearSuccessionRecords();
    m_LawVoteDate = m_LawChangeTimeout = m_CrownLawChangeTimeout = Date_1_1_1;
    m_NormalLawChange = m_DeJureLawChange = m_UsurpDate = m_LastChange = m_LiegeDate = Date_1_1_1;
    m_SuccLawChanger = m_DeJureLawChanger = m_DeJureLawChanges = m_NormalLawChanger = 0;
    // 12: names.
    if (!m_OriginalName.empty()) {
        m_Name = m_OriginalName;
        m_OriginalName.clear();
    }
    m_Adjective.clear();
    m_LocalisedAdjective.clear();
    m_RankNameCache.clear();
    // 14: coat of arms, capital, tribute links.
    m_SetCoa = GetId();
    if (m_FileCapital != NoFileCapital) {
        m_Capital = m_FileCapital;
        m_FileCapital = NoFileCapital;
    }
    m_TributeSuzerains.clear();
    m_TributeValues.clear();
    m_TributeTypes.clear();
    m_TributaryTitles.clear();
}
