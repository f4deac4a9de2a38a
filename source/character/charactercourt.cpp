// CCharacter: the employer it serves, the court it lives at, its guardian and its wards, with the court
// lists of the demesnes kept in step.
#include <vector>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/courtpopulationregistry.h"
#include "source/demesne/demesne.h"
#include "source/title/landedtitle.h"

namespace {

// The holder's demesne when it has a realm block; null for the shared empty one, whose lists never change.
CDemesne* CourtListsOf(const CCharacter& holder)
{
    CCharRealmBlock* block = holder.GetRealmBlock();
    return block != nullptr && block->m_Demesne->IsValid() ? block->m_Demesne.get() : nullptr;
}

// Living, not marked to die and not flagged dead: only such characters are listed at a court.
bool BelongsAtCourt(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return character.IsLivingNotDying() && (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0);
}

bool IsCourtGuardianUsable(const CCharacter& character)
{
    return character.IsValid() && BelongsAtCourt(character);
}

}  // namespace

void CCharacter::SetEmployer(CCharacter& employer)
{
    if (!IsValid() || &employer == m_Employer)
        return;
    GetCourtPopulationRegistry().MarkCharacter(*this);
    const CLandedTitle& oldTopTitle = GetTopLiege(false).GetPrimaryTitle();
    if (CDemesne* old = CourtListsOf(*m_Employer))
        old->RemoveEmployeeElsewhere(*this);
    StoreEmployer(employer);
    if (&employer == m_Host)
        AddToCourt(*this, *m_Host);
    UpdateLiege(false);
    if (&GetTopLiege(false).GetPrimaryTitle() == &oldTopTitle)
        return;
    // A ward brought up in another realm than its new top liege's loses its guardian.
    std::vector<CCharacter*> wards;
    GetWards(wards);
    for (CCharacter* ward : wards)
        ward->SetGuardian(GetNullCharacter());
}

namespace {

// Guardians never form a ring on purpose; the bound keeps a broken one from moving wards forever.
constexpr int32_t CourtWardDepthLimit = 8;

void AddToCourtWithWards(CCharacter& character, CCharacter& host, int32_t depth)
{
    GetCourtPopulationRegistry().MarkCharacter(character);
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0 && &host != &character) {
        AddToCourtWithWards(character, character, depth);
        return;
    }
    if (!character.IsValid())
        return;
    // The wards are those of the court the character leaves, found before the lists change.
    std::vector<CCharacter*> wards;
    character.GetWards(wards);
    if (CDemesne* old = CourtListsOf(character.GetHost()))
        old->RemoveFromCourtList(character);
    const bool belongs = BelongsAtCourt(character);
    if (CDemesne* court = CourtListsOf(host); court != nullptr && belongs)
        court->AddToCourtList(character);
    CCharacter& employer = character.GetEmployer();
    if (CDemesne* lists = CourtListsOf(employer)) {
        // The dead are no one's employees abroad either.
        if (&host != &employer && belongs)
            lists->AddEmployeeElsewhere(character);
        else
            lists->RemoveEmployeeElsewhere(character);
    }
    if (depth < CourtWardDepthLimit) {
        for (CCharacter* ward : wards)
            AddToCourtWithWards(*ward, host, depth + 1);
    }
    character.SetHost(host);
    // A councillor that no longer lives at its liege's court gives up its seat.
    const CCharacter& liege = character.GetLiege();
    const CCharRulerData* liegeRuler = liege.GetRulerData();
    if (character.HasValidJob() && &host != &liege && &host != &character &&
        (liegeRuler == nullptr || (liegeRuler->m_Flags1 & RULER1_IN_HIDING) == 0))
        character.RemoveJobTitle(0);
    if (CCharRulerData* own = character.GetRulerData(); own != nullptr && &employer == &host)
        own->m_Flags4 = uint8_t(own->m_Flags4 & ~RULER4_FORCED_TO_HOST);
}

}  // namespace

void CCharacter::AddToCourt(CCharacter& character, CCharacter& host)
{
    AddToCourtWithWards(character, host, 0);
}

void CCharacter::SetGuardian(CCharacter& guardian)
{
    const bool adding = guardian.IsValid();
    if (adding && (!IsValid() || !BelongsAtCourt(*this) || !IsCourtGuardianUsable(guardian)))
        return;
    if (&guardian == this)
        return;
    if (m_RulerData == nullptr) {
        if (!adding)
            return;
        EnsureRulerData();
    }
    m_RulerData->m_Guardian = &guardian;
    if (adding) {
        if (&guardian.GetHost() != m_Host)
            AddToCourt(*this, guardian.GetHost());
        return;
    }
    ReturnToEmployerCourt();
}

void CCharacter::GetWards(std::vector<CCharacter*>& wards) const
{
    wards.clear();
    const CDemesne& court = m_Host->GetDemesne();
    for (CCharacter* member : court.GetCourt()) {
        const CCharRulerData* ruler = member->GetRulerData();
        if (member != this && ruler != nullptr && ruler->m_Guardian == this)
            wards.push_back(member);
    }
}
