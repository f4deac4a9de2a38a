// CCharacter: the monthly piety of a ruler with its explanation: offices, temples, peace, wars against the
// same faith, holdings, tributaries and dynasty, scaled by the capital's modifier.
#include "korvathlib/base/valueformat.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/characterprestigeterms.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifiertypes.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"

namespace characterpiety {

using characterprestige::AppendLine;
using characterprestige::CountTimes;

CFixedPoint TempleTerm(const CCharacter& character, CString* explanation)
{
    if (!character.GetGovernment().AllowsHoldingType(HOLDING_TEMPLE))
        return CFixedPoint();
    const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
    int32_t temples = 0;
    for (auto it = titles.rbegin(); it != titles.rend() && (*it)->GetTier() == TITLE_TIER_BARONY; ++it) {
        if ((*it)->GetHolding().GetType() == HOLDING_TEMPLE)
            ++temples;
    }
    const CFixedPoint value = CountTimes(temples, NDefines::NDiplomacy::MUSLIM_TEMPLE_HOLDING_MONTHLY_PIETY);
    if (value.GetRaw() != 0)
        AppendLine(explanation,
                   LocalizeWith2Vars(character.GetReligion().GetGroup().IsMuslim() ? "MUSLIM_TEMPLE_HOLDING_PIETY"
                                                                                   : "TEMPLE_HOLDING_PIETY",
                                     "VALUE", ToString(value, 3), "NUM", ToString(temples)));
    return value;
}

CFixedPoint PeaceTerm(const CCharacter& character, CString* explanation)
{
    const CFixedPoint gain = character.GetReligion().GetPeacePietyGain();
    if (gain.GetRaw() == 0 || characterprestige::RealmAtWar(character))
        return CFixedPoint();
    if (explanation != nullptr)
        *explanation +=
            "\n" + Localize("PEACE") + ": " + (gain.GetRaw() < 0 ? "\xA7R" : "\xA7G+") + ToString(gain, 3) + "\xA7!";
    return gain;
}

}  // namespace characterpiety

CFixedPoint CCharacter::GetMonthlyPietyBreakdown(CFixedPoint& total, CString* explanation) const
{
    using characterprestige::AppendLine;
    using characterprestige::CountTimes;
    total = CFixedPoint();
    if (m_RulerData == nullptr)
        return total;
    const CModifier& modifiers = m_RulerData->m_ModifierTotals;
    total = modifiers.GetValue(MODIFIER_KIND_MONTHLY_CHARACTER_PIETY);
    if (explanation != nullptr) {
        *explanation = BuildModifierSourcesTooltip(modifiers, MODIFIER_KIND_MONTHLY_CHARACTER_PIETY);
        explanation->Trim();
    }

    const int32_t liegeTier = characterprestige::LiegeTier(*this);
    const CJobTitle& job = GetJob();
    if (job.IsValid() && job.GetMonthlyPiety().GetRaw() != 0) {
        const CFixedPoint value = CountTimes(liegeTier - 1, job.GetMonthlyPiety());
        total += value;
        AppendLine(explanation, characterprestige::TitleValueLine(job, *this, value));
    }
    // Minor titles count by the liege's tier here, also those held for a spouse.
    for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
        if (minor->GetMonthlyPiety().GetRaw() == 0)
            continue;
        const CFixedPoint value = CountTimes(liegeTier - 1, minor->GetMonthlyPiety());
        total += value;
        AppendLine(explanation, characterprestige::TitleValueLine(*minor, *this, value));
    }
    total += characterpiety::TempleTerm(*this, explanation);
    total += characterpiety::PeaceTerm(*this, explanation);

    const CString pietyName = m_Religion->GetPietyName();
    CFixedPoint value;
    if (GetPietyToLiege(value, nullptr, true).GetRaw() > 0) {
        total += value;
        AppendLine(explanation,
                   LocalizeWith2Vars("LIEGE_PIETY_SELF", "PIETYNAME", pietyName, "VALUE", ToString(value)));
    }
    const CDemesne& demesne = GetDemesne();
    if (demesne.IsValid() && !demesne.GetDirectVassals().empty()) {
        CFixedPoint sum;
        for (const CCharacter* vassal : demesne.GetDirectVassals()) {
            if (vassal != this && &vassal->GetReligion() == m_Religion)
                sum += vassal->GetPietyToLiege(value, nullptr, false);
        }
        if (sum.GetRaw() > 0) {
            total += sum;
            AppendLine(explanation, LocalizeWith2Vars("LIEGE_PIETY", "PIETYNAME", pietyName, "VALUE", ToString(sum)));
        }
    }
    if (GetProvincePiety(value).GetRaw() != 0) {
        total += value;
        AppendLine(explanation, LocalizeWith2Vars("PROVINCE_PIETY", "PIETYNAME", pietyName, "VALUE",
                                                  FormatSignedFixedPoint(value, 3)));
    }
    if ((m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) != 0) {
        CString lines;
        total += GetTributaryPiety(value, explanation != nullptr ? &lines : nullptr);
        AppendLine(explanation, lines);
    }
    if ((m_RulerData->m_Flags4 & RULER4_PLAYABLE) != 0) {
        total += characterprestige::DynastyControlTerm(*this, explanation, true);
        total += characterprestige::JobActionTerm(*this, MODIFIER_KIND_MONTHLY_CHARACTER_PIETY, explanation);
    }
    total = characterprestige::CapitalMultiplier(*this, MODIFIER_KIND_ADD_PIETY, total, explanation);
    return total;
}
