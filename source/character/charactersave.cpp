// CCharacter: the character block of saves (keys, their order and their conditions) and the character's
// out-of-sync checksum.
#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/electorrecord.h"
#include "source/character/killlist.h"
#include "source/character/opinionrecord.h"
#include "source/character/rangeset.h"
#include "source/character/unbornchild.h"
#include "source/character_action/characteraction.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/directorysettings/folderdatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"

namespace {

// Dates after year 2 are set; earlier ones are the unset defaults.
bool IsSetSaveDate(CDate date)
{
    return DateToYear(date) > 2;
}

void WriteSaveDate(CScriptWriter& writer, int32_t key, CDate date)
{
    writer.WriteDate(key, date);
}

void WriteSaveText(CScriptWriter& writer, int32_t key, const CString& text)
{
    writer.WriteText(key, text);
}

// A reference is written only to a real character.
void WriteCharacterRef(CScriptWriter& writer, int32_t key, const CCharacter& character)
{
    if (character.IsValid())
        writer.WriteUInt(key, character.GetId());
}

void WriteFixed64IfSet(CScriptWriter& writer, int32_t key, CFixedPoint64 value)
{
    if (value.GetRaw() != 0)
        writer.WriteFixedPoint64(key, value);
}

// The offers waiting for an answer, each under the key of the list: the interaction under its type, the
// AI's answer when it accepts, and the day the answer is due once it was decided.
void WriteInteractionOffers(CScriptWriter& writer, const std::vector<SInteractionOffer>& offers)
{
    writer.WriteKey(KW_character_action);
    writer.BeginBlock(false);
    for (const SInteractionOffer& offer : offers) {
        writer.WriteKey(KW_character_action);
        writer.BeginBlock(false);
        writer.WriteKey(offer.interaction->GetType());
        offer.interaction->Write(writer);
        if (offer.accept)
            writer.WriteBool(KW_ai_will_do, true);
        if (offer.dueHours != 0)
            WriteSaveDate(writer, KW_date, CDate::FromHours(offer.dueHours));
        writer.EndBlock(true);
    }
    writer.EndBlock(true);
}

uint32_t HashSaveValue(int64_t value, uint32_t seed)
{
    return SuperFastHash(&value, int32_t(sizeof(value)), seed);
}

uint32_t HashSaveText(const CString& text, uint32_t seed)
{
    return HashSaveValue(int64_t(text.size()), SuperFastHash(text.data(), int32_t(text.size()), seed));
}

// The count, then each character's id: the same on every peer, whatever the addresses.
uint32_t HashCharacterList(const std::vector<CCharacter*>& list, uint32_t seed)
{
    uint32_t hash = HashSaveValue(int64_t(list.size()), seed);
    for (const CCharacter* character : list)
        hash = HashSaveValue(character->GetId(), hash);
    return hash;
}

uint32_t HashTitleList(const std::vector<CLandedTitle*>& list, uint32_t seed)
{
    uint32_t hash = HashSaveValue(int64_t(list.size()), seed);
    for (const CLandedTitle* title : list)
        hash = HashSaveText(title->GetKey(), hash);
    return hash;
}

uint32_t HashRulerData(const CCharRulerData& ruler, uint32_t seed)
{
    uint32_t hash = seed;
    if (const CCharRealmBlock* block = ruler.m_RealmBlock.get()) {
        hash = HashSaveValue(block->m_Score.GetRaw(), hash);
        hash = HashCharacterList(block->m_Enemies, hash);
        hash = HashSaveValue((int64_t(block->m_RetinueReinforceRate) << 16) | (block->m_Flags << 8) | block->m_Flags2,
                             hash);
        hash = HashTitleList(block->m_Demesne->GetTitles(), hash);
    }
    if (ruler.m_ElectorRecord != nullptr)
        hash = ruler.m_ElectorRecord->GetChecksum(hash);
    hash = HashSaveValue(int64_t(ruler.m_Claims.size()), hash);
    for (const auto& claim : ruler.m_Claims) {
        hash = HashSaveText(claim->GetTitle().GetKey(), hash);
        hash = HashSaveValue((claim->IsPressed() ? 4 : 0) | (claim->IsWeak() ? 2 : 0) | (claim->IsRemoved() ? 1 : 0),
                             hash);
    }
    hash = HashTitleList(ruler.m_TitleLinks, hash);
    for (const CFixedPoint64& money : ruler.m_Money)
        hash = HashSaveValue(money.GetRaw(), hash);
    hash = HashSaveValue(int64_t(ruler.m_DatedModifiers.size()), hash);
    hash = HashSaveValue(int64_t(ruler.m_Relations.size()), hash);
    for (const SRelationEntry& entry : ruler.m_Relations)
        hash = entry.relation->GetChecksum(HashSaveValue(entry.otherId, hash));
    hash = HashSaveValue(int64_t(ruler.m_OpinionRecords.size()), hash);
    for (const SOpinionEntry& entry : ruler.m_OpinionRecords)
        hash = entry.record->GetChecksum(HashSaveValue(entry.other->GetId(), hash));
    hash = HashTitleList(ruler.m_TitleCandidacies, hash);
    hash = HashSaveValue(int64_t(ruler.m_InteractionOffers.size()), hash);
    for (const SInteractionOffer& offer : ruler.m_InteractionOffers) {
        const CCharacterInteraction& interaction = *offer.interaction;
        hash =
            HashSaveValue((int64_t(interaction.GetActor().GetId()) << 32) | interaction.GetRecipient().GetId(), hash);
        hash = HashSaveValue((int64_t(interaction.GetType()) << 32) | uint32_t(offer.dueHours), hash);
        hash = HashSaveValue(interaction.GetAnswerState() * 4 + (offer.accept ? 2 : 0) + (offer.sent ? 1 : 0), hash);
    }
    hash = HashCharacterList(ruler.m_Lovers, hash);
    hash = HashCharacterList(ruler.m_Consorts, hash);
    const CCharacter* links[] = {ruler.m_WarTarget, ruler.m_ConsortOf,     ruler.m_Betrothed,
                                 ruler.m_Guardian,  ruler.m_Reincarnation, ruler.m_ReligiousHead};
    for (const CCharacter* link : links)
        hash = HashSaveValue(link->GetId(), hash);
    hash = HashSaveValue(ruler.m_Prestige.GetRaw(), hash);
    hash = HashSaveValue(ruler.m_Piety.GetRaw(), hash);
    hash = HashSaveValue(ruler.m_Fertility.GetRaw(), hash);
    hash = HashSaveValue(ruler.m_Health.GetRaw(), hash);
    hash = HashSaveValue(ruler.m_ImprisonmentDate.GetHours(), hash);
    hash = HashSaveValue(int64_t(ruler.m_Unborn.size()), hash);
    return HashSaveValue(
        (int64_t(ruler.m_Flags1) << 24) | (ruler.m_Flags2 << 16) | (ruler.m_Flags3 << 8) | ruler.m_Flags4, hash);
}

}  // namespace

bool CCharacter::IsLivingForSave() const
{
    if (IsMarkedToDie())
        return false;
    const CDate today = Today();
    return m_DeathDate <= Date_1_1_1 || (m_BirthDate <= today && today < m_DeathDate);
}

void CCharacter::WriteMembers(CScriptWriter& writer) const
{
    const bool living = IsLivingForSave();
    const CCharRulerData* ruler = m_RulerData.get();

    WriteSaveText(writer, KW_bn, m_BirthName);
    if (!m_NameOverride.empty())
        WriteSaveText(writer, KW_name, m_NameOverride);
    if (m_SpecialTitle != nullptr)
        WriteSaveText(writer, KW_spectit, *m_SpecialTitle);
    if (m_Nickname->IsValid())
        WriteSaveText(writer, KW_nick, m_Nickname->GetKey());
    if ((m_Flags & CHARACTER_HISTORICAL) != 0)
        writer.WriteBool(KW_hist, true);
    if ((m_Flags & CHARACTER_IMMUNE_TO_PRUNING) != 0)
        writer.WriteBool(KW_pi, true);
    if (IsEasterEgg())
        writer.WriteBool(KW_ee, true);
    if (IsFemale())
        writer.WriteBool(KW_fem, true);
    WriteSaveDate(writer, KW_b_d, m_BirthDate);
    if (IsSetSaveDate(m_DeathDate)) {
        WriteSaveDate(writer, KW_d_d, m_DeathDate);
        if (m_DeathCause != -1 && m_DeathCause != KW_death_natural && !GetKeywordText(m_DeathCause).empty())
            writer.WriteTokenValue(KW_c_d, m_DeathCause);
        if (m_KillerId != 0)
            writer.WriteUInt(KW_killer, m_KillerId);
        if (m_Liege != this)
            writer.WriteUInt(KW_lge, m_Liege->GetId());
    }
    if (m_ImmortalAge != 0)
        writer.WriteInt(KW_immortal, m_ImmortalAge);
    WriteCharacterRef(writer, KW_fat, *m_Father);
    WriteCharacterRef(writer, KW_rfat, *m_RealFather);
    WriteCharacterRef(writer, KW_mot, *m_Mother);
    for (const CCharacter* spouse : m_Spouses)
        WriteCharacterRef(writer, KW_spouse, *spouse);
    for (const CCharacter* spouse : m_FormerSpouses)
        WriteCharacterRef(writer, KW_spouse, *spouse);
    if (m_KillList != nullptr && m_KillList->GetCount() != 0) {
        writer.WriteKey(KW_kill_list);
        writer.BeginBlock(false);
        for (const CPersistentId& victim : m_KillList->GetEntries()) {
            writer.WriteKey(KW_id);
            writer.WritePersistentId(victim);
        }
        writer.EndBlock(true);
    }
    // A negative value is saved as 0; the record keeps its own value, so that saving changes no world.
    std::vector<int32_t> attributes;
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        attributes.push_back(std::max(0, m_Attributes.Get(attribute)));
    writer.WriteIntList(KW_att, attributes);
    if (!m_Traits.empty())
        writer.WriteIntList(KW_tr, std::vector<int32_t>(m_Traits.begin(), m_Traits.end()));
    if (m_Religion != &m_Dynasty->GetReligion())
        WriteSaveText(writer, KW_rel, m_Religion->GetKey());
    if (ruler != nullptr && ruler->m_SecretReligion->IsValid())
        WriteSaveText(writer, KW_secret_religion, ruler->m_SecretReligion->GetKey());
    if (m_Culture != &m_Dynasty->GetCulture())
        WriteSaveText(writer, KW_cul, m_Culture->GetKey());
    // An unset graphical culture follows the culture when read; writing its null key would not.
    if (m_GraphicalCulture != m_Culture && m_GraphicalCulture->IsValid())
        WriteSaveText(writer, KW_g_cul, m_GraphicalCulture->GetKey());
    if (m_Dynasty->IsValid())
        writer.WriteUInt(KW_dnt, m_Dynasty->GetId());
    for (const CLandedTitle* title : m_OwnTitles)
        WriteSaveText(writer, KW_oh, title->GetKey());
    WriteSaveText(writer, KW_dna, m_Dna);
    WriteSaveText(writer, KW_prp, m_Properties);
    if (m_Government->IsValid())
        WriteSaveText(writer, KW_gov, m_Government->GetKey());

    if (ruler != nullptr) {
        if (living) {
            writer.WriteFixedPoint(KW_fer, ruler->m_Fertility);
            writer.WriteFixedPoint(KW_health, ruler->m_Health);
        }
        for (const CCharacter* consort : ruler->m_Consorts)
            WriteCharacterRef(writer, KW_consort, *consort);
        WriteCharacterRef(writer, KW_consort_of, *ruler->m_ConsortOf);
        for (const CCharacter* lover : ruler->m_Lovers)
            WriteCharacterRef(writer, KW_lover, *lover);
        if (ruler->m_Prestige.GetRaw() != 0)
            writer.WriteFixedPoint(KW_prs, ruler->m_Prestige);
        if (ruler->m_Piety.GetRaw() != 0)
            writer.WriteFixedPoint(KW_piety, ruler->m_Piety);
        if ((ruler->m_Flags1 & RULER1_BASTARD) != 0)
            writer.WriteBool(KW_bstd, true);
        if ((ruler->m_Flags1 & RULER1_DIPLOMATIC_IMMUNITY) != 0)
            writer.WriteBool(KW_diplo_imm, true);
        if ((ruler->m_Flags2 & RULER2_HUMAN) != 0) {
            writer.WriteBool(KW_player, true);
            WriteSaveText(writer, KW_player_name, m_PendingLinks != nullptr ? m_PendingLinks->m_PlayerName : CString());
        }
        if ((ruler->m_Flags2 & RULER2_KEEPS_DEFINED_TRAITS) != 0)
            writer.WriteBool(KW_drt, true);
        for (const auto& claim : ruler->m_Claims) {
            if (!claim->IsRemoved() && claim->GetTitle().IsValid() && claim->GetTitle().IsActive()) {
                writer.WriteKey(KW_claim);
                claim->Write(writer);
            }
        }
        if (ruler->m_RealmBlock != nullptr) {
            for (const CLandedTitle* title : ruler->m_RealmBlock->m_Demesne->GetTitles())
                WriteSaveText(writer, KW_title, title->GetKey());
        }
        if (ruler->m_Job->IsValid())
            WriteSaveText(writer, KW_job, ruler->m_Job->GetKey());
        WriteFixed64IfSet(writer, KW_wealth, ruler->m_Money[MONEY_WEALTH]);
        writer.WriteUInt(KW_emp, m_Employer->GetId());
        writer.WriteUInt(KW_host, m_Host->GetId());
        if ((ruler->m_Flags4 & RULER4_FORCED_TO_HOST) != 0)
            writer.WriteBool(KW_force_host, true);
        WriteCharacterRef(writer, KW_regent, *m_Regent);
        WriteCharacterRef(writer, KW_guardian, *ruler->m_Guardian);
        WriteCharacterRef(writer, KW_btrh, *ruler->m_Betrothed);
        WriteCharacterRef(writer, KW_war_target, *ruler->m_WarTarget);
        if ((ruler->m_Flags1 & RULER1_PRISONER) != 0)
            WriteSaveDate(writer, KW_imprisoned, ruler->m_ImprisonmentDate);
        if ((ruler->m_Flags1 & RULER1_IN_HIDING) != 0)
            writer.WriteBool(KW_in_hiding, true);
        if (!ruler->m_Unborn.empty()) {
            writer.WriteKey(KW_unborn);
            writer.BeginBlock(false);
            for (const auto& child : ruler->m_Unborn) {
                writer.WriteKey(KW_unborn);
                child->Write(writer);
            }
            writer.EndBlock(true);
        }
        if (ruler->m_LastObjective >= 0)
            writer.WriteInt(KW_last_objective, ruler->m_LastObjective);
        WriteFixed64IfSet(writer, KW_curinc, ruler->m_Money[MONEY_INCOME]);
        WriteFixed64IfSet(writer, KW_curexp, ruler->m_Money[MONEY_EXPENSE]);
        WriteFixed64IfSet(writer, KW_emi, ruler->m_Money[MONEY_ESTIMATED_MONTHLY_INCOME]);
        WriteFixed64IfSet(writer, KW_eme, ruler->m_Money[MONEY_ESTIMATED_MONTHLY_EXPENSE]);
        WriteFixed64IfSet(writer, KW_eyi, ruler->m_Money[MONEY_ESTIMATED_YEARLY_INCOME]);
        WriteFixed64IfSet(writer, KW_eypi, ruler->m_Money[MONEY_ESTIMATED_YEARLY_PEACE_INCOME]);
        if (living)
            WriteLedger(writer);
        ruler->m_ScriptStore.WriteMembers(writer);
        if (ruler->m_JobAction != nullptr && ruler->m_JobAction->IsValid()) {
            WriteSaveText(writer, KW_action, ruler->m_JobAction->GetName());
            WriteSaveDate(writer, KW_acdate, ruler->m_ActionDate);
            if (ruler->m_ActionLocation != 0)
                writer.WriteInt(KW_acloc, ruler->m_ActionLocation);
        }
        if (IsSetSaveDate(ruler->m_AmbitionDate))
            WriteSaveDate(writer, KW_ambition_date, ruler->m_AmbitionDate);
        if (IsSetSaveDate(ruler->m_FocusDate))
            WriteSaveDate(writer, KW_focus_date, ruler->m_FocusDate);
        if (IsSetSaveDate(ruler->m_PlotDate))
            WriteSaveDate(writer, KW_plot_date, ruler->m_PlotDate);
        if (!ruler->m_InteractionOffers.empty())
            WriteInteractionOffers(writer, ruler->m_InteractionOffers);
        if (ruler->m_ElectorRecord != nullptr && ruler->m_ElectorRecord->IsElector()) {
            for (const CElectorFund& fund : ruler->m_ElectorRecord->GetFunds()) {
                writer.WriteKey(KW_elector_funds);
                fund.Write(writer);
            }
        }
        if ((ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0)
            writer.WriteBool(KW_offmap_ruler, true);
        WriteCharacterRef(writer, KW_reincarnation, *ruler->m_Reincarnation);
        if ((ruler->m_Flags4 & RULER4_AI_MARRIAGES) == 0) {
            writer.WriteKey(KW_marriage_ai);
            writer.WriteString("no");
        }
        if (const CCharRealmBlock* block = ruler->m_RealmBlock.get()) {
            if (block->m_Score.GetRaw() != 0)
                writer.WriteFixedPoint(KW_score, block->m_Score);
            if ((block->m_Flags & REALM_CAPITAL_MOVED) != 0)
                writer.WriteBool(KW_moved_capital, true);
            if (block->m_CapitalMoveMonth >= 0)
                writer.WriteInt(KW_moved_capital_months, block->m_CapitalMoveMonth);
            if (living) {
                if (block->m_CouncilDiscontentStart.GetHours() != 0)
                    WriteSaveDate(writer, KW_council_discontent_start, block->m_CouncilDiscontentStart);
                if (block->m_CouncilDiscontentUpdate.GetHours() != 0)
                    WriteSaveDate(writer, KW_council_discontent_update, block->m_CouncilDiscontentUpdate);
                if (!block->m_CouncilDiscontentReason.empty())
                    WriteSaveText(writer, KW_council_discontent_reason, block->m_CouncilDiscontentReason);
            }
            if (block->m_RetinueReinforceRate != 2)
                writer.WriteInt(KW_retrat, block->m_RetinueReinforceRate);
            if ((block->m_Flags & REALM_AUTO_STOP_PLOTS) != 0)
                writer.WriteBool(KW_auto_stop_plots, true);
        }
    } else {
        if ((m_Flags & CHARACTER_HAS_HELD_TITLES) != 0 && m_OwnTitles.empty())
            writer.WriteBool(KW_ruler, true);
        if ((m_Flags & CHARACTER_DYNASTY_NAMED_TITLE) != 0)
            writer.WriteBool(KW_dynnam, true);
    }
    if ((m_Flags & CHARACTER_OCCLUDED) != 0)
        writer.WriteBool(KW_occluded, true);
    if (m_ForcedPortrait)
        writer.WriteBool(KW_forced_portrait, true);
}

uint32_t CCharacter::ComputeStateHash(uint32_t seed) const
{
    uint32_t hash = seed;
    if (m_RulerData != nullptr)
        hash = HashRulerData(*m_RulerData, hash);
    if (m_Nickname->IsValid())
        hash = HashSaveText(m_Nickname->GetKey(), hash);
    hash = HashTitleList(m_OwnTitles, hash);
    hash = HashSaveText(m_NameOverride, hash);
    hash = HashCharacterList(m_Spouses, hash);
    hash = HashCharacterList(m_FormerSpouses, hash);
    hash = HashCharacterList(m_Children, hash);
    hash = HashSaveValue(int64_t(m_Traits.size()), hash);
    if (!m_Traits.empty())
        hash = SuperFastHash(m_Traits.data(), int32_t(m_Traits.size() * sizeof(uint16_t)), hash);
    // The record's own values: names, dates, links by id, attributes and flags; never the portrait
    // properties or their pending mark.
    hash = HashSaveText(m_BirthName, hash);
    hash = HashSaveText(m_SpecialTitle != nullptr ? *m_SpecialTitle : CString(), hash);
    hash = HashSaveValue((int64_t(m_BirthDate.GetHours()) << 32) | uint32_t(m_DeathDate.GetHours()), hash);
    const CCharacter* links[] = {m_RealFather, m_Father, m_Mother, m_Regent, m_Employer, m_Host, m_Liege};
    for (const CCharacter* link : links)
        hash = HashSaveValue(link->GetId(), hash);
    hash = HashSaveText(m_Dynasty->IsValid() ? CString(std::to_string(m_Dynasty->GetId())) : CString(), hash);
    hash = HashSaveText(m_Religion->GetKey(), hash);
    hash = HashSaveText(m_Culture->GetKey(), hash);
    hash = HashSaveText(m_GraphicalCulture->GetKey(), hash);
    hash = HashSaveText(m_Government->GetKey(), hash);
    hash = HashSaveValue((int64_t(m_KillerId) << 32) | uint32_t(m_DeathCause), hash);
    hash = HashSaveValue((int64_t(m_Age) << 24) | (m_ImmortalAge << 16) | m_Flags, hash);
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        hash = HashSaveValue(m_Attributes.Get(attribute), hash);
    hash = HashSaveText(m_Dna, hash);
    hash = HashSaveValue(m_ForcedPortrait ? 1 : 0, hash);
    if (m_KillList != nullptr) {
        hash = HashSaveValue(int64_t(m_KillList->GetCount()), hash);
        for (const CPersistentId& victim : m_KillList->GetEntries())
            hash = HashSaveValue((int64_t(victim.GetType()) << 32) | victim.GetId(), hash);
    }
    return hash;
}
