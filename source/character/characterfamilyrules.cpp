// CCharacter: who may act for a character: its regent, the relatives whose marriage AI arranges its
// marriages, and the heir who continues its house.
#include <algorithm>
#include <iterator>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"

namespace {

// Ten 365-day years.
constexpr int32_t FreshRulerHours = 87600;

bool IsHumanPlayed(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

}  // namespace

bool CCharacter::NeedsRegent(bool countImprisonment) const
{
    if (m_Age < GetAdulthoodAge(IsFemale()))
        return true;
    if (countImprisonment && IsImprisoned())
        return true;
    return m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_IN_HIDING) != 0;
}

bool CCharacter::CanBeRegentOf(const CCharacter& ruler) const
{
    if (this == &ruler || NeedsRegent(false) || m_Liege != &ruler)
        return false;
    if (m_RulerData != nullptr &&
        (m_RulerData->m_Flags1 & (RULER1_PRISONER | RULER1_IN_HIDING | RULER1_DEATH_PENDING)) != 0)
        return false;
    const CDate today = Today();
    return m_DeathDate <= Date_1_1_1 || (m_BirthDate <= today && today < m_DeathDate);
}

bool CCharacter::CheckMarriageAiRulerRule(CString* text) const
{
    if (!IsLanded())
        return true;
    if (IsHumanPlayed(*this))
        return false;
    const int32_t limit = Today().GetHours() - FreshRulerHours;
    for (const CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->GetLastChange().GetHours() < limit) {
            if (text != nullptr) {
                CLocalizedText reason = GetLocalizedText("MARRIAGE_AI_RULER_TOO_LONG");
                reason.AddVariable("YEARS", 10);
                *text = Localize(reason);
            }
            return false;
        }
    }
    return true;
}

bool CCharacter::CanMarriageAiArrangeFor(const CCharacter& relative, bool checkRulerRule, CString* text) const
{
    const CCharacter* relatives[] = {m_Mother,
                                     m_Father,
                                     &m_Father->GetMother(),
                                     &m_Father->GetFather(),
                                     &m_Mother->GetMother(),
                                     &m_Mother->GetFather()};
    if (!relative.IsValid() || std::find(std::begin(relatives), std::end(relatives), &relative) == std::end(relatives))
        return false;
    bool reached = &relative == m_Liege;
    // Up the liege chain while the tiers rise.
    const CCharacter* current = m_Liege;
    int32_t tier = 0;
    while (!reached && &current->GetLiege() != current) {
        const CCharacter& next = current->GetLiege();
        const int32_t nextTier =
            next.GetDemesne().GetTitles().empty() ? 0 : next.GetDemesne().GetTitles().front()->GetTier();
        if (nextTier <= tier)
            break;
        reached = &next == &relative;
        tier = nextTier;
        current = &next;
    }
    if (!reached) {
        if (text != nullptr)
            *text = Localize("MARRIAGE_AI_NOT_VASSAL");
        return false;
    }
    return !checkRulerRule || CheckMarriageAiRulerRule(text);
}

bool CCharacter::IsDynasticHeir(const CCharacter& candidate, int32_t successionLaw) const
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !state->IsCampaignStarted())
        return true;
    if (successionLaw == SUCCESSION_OPEN_ELECTIVE || successionLaw == SUCCESSION_CATHOLIC_BISHOPRIC ||
        successionLaw == SUCCESSION_PAPAL)
        return true;
    if (!m_Dynasty->IsValid() || &candidate.GetDynasty() != m_Dynasty)
        return false;
    return !candidate.HasBastardTrait();
}

CLandedTitle& CCharacter::GetFirstActiveTitle() const
{
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    for (CLandedTitle* title : demesne.empty() ? m_OwnTitles : demesne) {
        if (!title->HasFlag(TITLE_FLAG_TEMPORARY))
            return *title;
    }
    return GetNullTitle();
}

CCharacter& CCharacter::GetRealmPretender() const
{
    const CLandedTitle& first = GetFirstActiveTitle();
    const int32_t firstLaw = first.GetSuccessionLaw();
    const bool electedFirst = firstLaw == SUCCESSION_FEUDAL_ELECTIVE || firstLaw == SUCCESSION_TANISTRY ||
                              firstLaw == SUCCESSION_PATRICIAN_ELECTIVE || firstLaw == SUCCESSION_ELECTIVE_GAVELKIND;
    for (const CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->HasFlag(TITLE_FLAG_VICE_ROYALTY) || title->HasFlag(TITLE_FLAG_MAJOR_REVOLT))
            continue;
        CCharacter& heir =
            title->GetLineOfSuccession().empty() ? GetNullCharacter() : *title->GetLineOfSuccession().front();
        const bool bothHuman = IsHumanPlayed(heir) && IsHumanPlayed(*this);
        if (!bothHuman && IsDynasticHeir(heir, title->GetSuccessionLaw()))
            return heir;
        if (!GetFamilyPalaceTitle().IsValid() && !electedFirst && title->GetTier() < first.GetTier())
            return GetNullCharacter();
    }
    return GetNullCharacter();
}
