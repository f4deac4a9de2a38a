// CCharacter: the ruler state derived from the held titles, and the hooks of gaining and losing a title.
#include <algorithm>
#include <memory>

#include "source/ai/characterai.h"
#include "source/ai/realmai.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

bool IsRulerStateGameStarted()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

// Marks the realm's strength for recounting, on a character that has a realm block.
void MarkRulerStateStrengthStale(CCharacter& character)
{
    if (CCharRealmBlock* block = character.GetRealmBlock())
        block->m_Flags |= REALM_STRENGTH_STALE;
}

// The character, its liege and its liege's liege recount their strength.
void MarkRulerStateRealmsStale(CCharacter& character)
{
    MarkRulerStateStrengthStale(character);
    CCharacter& liege = character.GetLiege();
    if (&liege == &character)
        return;
    MarkRulerStateStrengthStale(liege);
    if (&liege.GetLiege() != &liege)
        MarkRulerStateStrengthStale(liege.GetLiege());
}

// The names and titles of a character with ruler data are to be refreshed.
void MarkRulerStateNamesStale(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData())
        ruler->m_Flags4 |= RULER4_LOW;
}

void MarkRulerStateFamilyNamesStale(CCharacter& character)
{
    MarkRulerStateNamesStale(character.GetMother());
    for (CCharacter* child : character.GetChildren())
        MarkRulerStateNamesStale(*child);
}

// Lasting titles above barony tier, and patrician houses, keep their holder out of the court clean-up.
bool RulerStateTitleProtects(const CLandedTitle& title)
{
    return (!title.HasFlag(TITLE_FLAG_TEMPORARY) && title.GetTier() > TITLE_TIER_BARONY) || title.IsFamilyPalace();
}

}  // namespace

void CCharacter::RefreshRulerState(bool force)
{
    CCharRulerData* ruler = m_RulerData.get();
    if (ruler != nullptr && (ruler->m_Flags2 & RULER2_INHERITING) != 0)
        return;
    const CDate today = Today();
    const bool alive = m_DeathDate <= Date_1_1_1 || (m_BirthDate.GetHours() <= today.GetHours() && today < m_DeathDate);
    const bool dying = IsMarkedToDie();
    if (!dying && alive && ruler != nullptr) {
        if ((ruler->m_Flags1 & RULER1_DEAD) != 0)
            return;
        const bool wasActive = (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0;
        const bool wasLanded = (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
        ruler->m_Flags1 &= uint8_t(~RULER1_ACTIVE_RULER);
        ruler->m_Flags2 &= uint8_t(~RULER2_HOLDS_TITLES);
        ruler->m_Flags4 &= uint8_t(~RULER4_PLAYABLE);

        bool outlaw = false;
        bool landless = false;
        bool adventurer = false;
        bool barony = false;
        bool palace = false;
        bool higher = false;
        const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
        for (const CLandedTitle* title : titles) {
            outlaw = outlaw || title->IsRebel() || title->IsPirate();
            landless = landless || title->HasFlag(TITLE_FLAG_LANDLESS);
            adventurer = adventurer || title->HasFlag(TITLE_FLAG_ADVENTURER);
            if (title->GetTier() == TITLE_TIER_BARONY) {
                barony = true;
                if (title->GetHolding().IsValid() && title->GetHolding().GetType() == HOLDING_FAMILY_PALACE)
                    palace = true;
            } else {
                higher = true;
                if (title->GetTier() == TITLE_TIER_COUNTY && m_Government->IsNomadic())
                    barony = true;
            }
            // Demesne limits are not counted yet, so a vassal title never stands in for a barony.
        }
        const bool landed = !titles.empty();
        const bool active = (landless && !outlaw) || palace || (barony && higher);
        if (landed) {
            ruler->m_Flags2 |= RULER2_HOLDS_TITLES;
            m_Flags |= CHARACTER_HAS_HELD_TITLES;
        }
        // An active ruler is one a player could take: the playable mark that is_playable reads.
        if (active) {
            ruler->m_Flags1 |= RULER1_ACTIVE_RULER;
            ruler->m_Flags4 |= RULER4_PLAYABLE;
        }
        if (landed && ruler->m_RealmBlock == nullptr)
            CreateRealmBlock();

        const bool started = IsRulerStateGameStarted();
        if (started || force) {
            CCharRealmBlock* block = ruler->m_RealmBlock.get();
            if (landed) {
                if (started && active && (ruler->m_Flags2 & RULER2_HUMAN) == 0 && ruler->m_AI == nullptr) {
                    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
                        state->SetCharacterHuman(*this, 0);
                }
                ERealmAIKind kind = REALM_AI_PLAIN;
                if (GetFamilyPalaceTitle().IsValid())
                    kind = REALM_AI_PATRICIAN;
                else if (higher || adventurer)
                    kind = REALM_AI_RULER;
                if (block->m_RealmAI != nullptr && block->m_RealmAI->GetKind() != kind)
                    block->m_RealmAI.reset();
                if (block->m_RealmAI == nullptr)
                    block->m_RealmAI = std::make_unique<CRealmAI>(kind, *this);
            } else {
                if (block != nullptr)
                    block->m_RealmAI.reset();
                if (!active && ruler->m_AI != nullptr) {
                    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
                        state->RemoveHumanCharacter(*this, false);
                }
            }
        }

        if (IsRuler() && !wasLanded)
            ruler->m_RealmBlock->m_Flags |= REALM_FLAG_A;
        if (landed != wasLanded || active != wasActive) {
            // Traits carry no allow condition of their own yet, so none is taken away here.
            if (!m_Spouses.empty())
                MarkRulerStateNamesStale(*m_Spouses.back());
        }
        if (landed)
            return;
    } else if (!dying && !alive) {
        if (m_Regent->IsValid())
            SetRegent(GetNullCharacter());
        return;
    }
    if (m_Regent->IsValid())
        SetRegent(GetNullCharacter());
}

void CCharacter::OnTitleGained(CLandedTitle& title, bool updateLaws)
{
    if (!IsValid() || m_RulerData == nullptr)
        return;
    CLandedTitle& oldFirst = GetPrimaryTitle();
    const int32_t oldFirstTier = oldFirst.GetTier();
    const bool hadCounty = GetFirstCounty().IsValid();
    if (GetRealmBlock() == nullptr) {
        CreateRealmBlock();
        RefreshWarState();
    }
    EnsureDemesne().AddTitle(title);
    RefreshRulerState(false);

    if (IsRulerStateGameStarted()) {
        if (RulerStateTitleProtects(title))
            m_Flags |= CHARACTER_IMMUNE_TO_PRUNING;
        MarkRulerStateRealmsStale(*this);
        RemoveClaim(title);
        if (updateLaws && ((!hadCounty && GetFirstCounty().IsValid()) || &GetPrimaryTitle() != &oldFirst))
            UpdateGovernment();
    }
    if (CCharRealmBlock* block = GetRealmBlock(); block != nullptr && block->m_RealmAI != nullptr)
        block->m_RealmAI->OnRealmChanged();

    m_Changed = 1;
    if (m_Employer != this)
        SetEmployer(*this);
    if (m_Host != this && !IsImprisoned() && !HasValidJob())
        AddToCourt(*this, *this);
    if (title.GetTier() >= TITLE_TIER_KINGDOM && oldFirstTier <= TITLE_TIER_DUCHY)
        MarkRulerStateFamilyNamesStale(*this);
}

void CCharacter::OnTitleLost(CLandedTitle& title, bool quiet)
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    CLandedTitle& oldFirst = GetPrimaryTitle();
    block->m_Demesne->RemoveTitle(title);
    RefreshRulerState(false);

    const bool started = IsRulerStateGameStarted();
    if (started && RulerStateTitleProtects(title))
        m_Flags |= CHARACTER_IMMUNE_TO_PRUNING;
    if (!quiet && started) {
        MarkRulerStateRealmsStale(*this);
        CLandedTitle& newFirst = GetPrimaryTitle();
        if (newFirst.IsValid() && &newFirst != &oldFirst) {
            // A lost revolt title must not pull the government choice toward the side fought for.
            const bool revolt = title.HasFlag(TITLE_FLAG_REBELS) || title.HasFlag(TITLE_FLAG_MAJOR_REVOLT);
            CCharacter* fightsFor = block->m_FightsFor;
            if (revolt)
                block->m_FightsFor = &GetNullCharacter();
            UpdateGovernment();
            if (revolt)
                block->m_FightsFor = fightsFor;
            if (title.GetTier() >= TITLE_TIER_KINGDOM && newFirst.GetTier() <= TITLE_TIER_DUCHY)
                MarkRulerStateFamilyNamesStale(*this);
        }
        if (block->m_RealmAI != nullptr)
            block->m_RealmAI->OnRealmChanged();
    }
    m_Changed = 1;
}

void CCharacter::AddTitle(CLandedTitle& title)
{
    EnsureRulerData();
    OnTitleGained(title, true);
}

void CCharacter::RemoveTitle(CLandedTitle& title, bool departed)
{
    const bool inheriting = m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_INHERITING) != 0;
    OnTitleLost(title, departed || inheriting);
}
