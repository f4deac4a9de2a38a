// CCharacter: the terms a vassal adds toward its direct liege from the realm's constitution, council seat
// candidacy, and the opinion a former ruler's vassals carry over to the heir.
#include <algorithm>
#include <string>
#include <vector>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionlines.h"
#include "source/character/opinionquery.h"
#include "source/character/opinionrecord.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/modifier/modifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/liegetitlewalk.h"
#include "source/title/minortitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

constexpr int32_t VassalKindChurchOpinion = 106;
constexpr int32_t VassalKindCastleOpinion = 107;
constexpr int32_t VassalKindTownOpinion = 108;
constexpr int32_t VassalKindTribalOpinion = 109;
constexpr int32_t VassalKindUnreformedTribalOpinion = 110;
// Each elector title a liege keeps beyond the legal number costs this much, whatever the defines say.
constexpr int32_t ElectorTitleOpinionCost = 15;

// One government-type kind: the capital's and the liege's own positive totals and the hospitals.
int32_t AddGovernmentKind(const CCharacter& liege, int32_t kind, bool ownModifiers, CString* explanation)
{
    int32_t sum = 0;
    if (const uint16_t capital = liege.GetCapital(); capital != 0 && CMap::AccessInstance() != nullptr) {
        const CModifier& provinceTotals = CMap::Instance().GetProvince(capital).GetModifier();
        if (const int32_t raw = provinceTotals.GetValue(kind).GetRaw(); raw > 0 && raw / 1000 != 0) {
            sum += raw / 1000;
            AppendOpinionSourcesLine(explanation, provinceTotals, kind);
        }
    }
    sum += liege.GetHospitalOpinion(kind, explanation);
    if (ownModifiers) {
        if (const CCharRulerData* ruler = liege.GetRulerData()) {
            if (const int32_t raw = ruler->m_ModifierTotals.GetValue(kind).GetRaw(); raw > 0 && raw / 1000 != 0) {
                sum += raw / 1000;
                AppendOpinionSourcesLine(explanation, ruler->m_ModifierTotals, kind);
            }
        }
    }
    return sum;
}

}  // namespace

int32_t CCharacter::CountExcessElectorTitles(const CCharacter& vassal) const
{
    const std::vector<CLandedTitle*>& held = GetDemesne().GetTitles();
    int32_t excess = 0;
    for (const CLandedTitle* realm : held) {
        if (realm->GetTier() < TITLE_TIER_KINGDOM || realm->GetSuccessionLaw() != SUCCESSION_FEUDAL_ELECTIVE)
            continue;
        bool concerns = false;
        for (const CLandedTitle* own : vassal.GetDemesne().GetTitles())
            concerns = concerns || IsLiegeTitleOf(*realm, *own, true);
        if (!concerns)
            continue;
        // The electors of the realm are the titles one tier below it within its de jure lands.
        int32_t electors = 0;
        for (const CLandedTitle* title : held) {
            if (title->GetTier() == realm->GetTier() - 1 && &title->GetDeJureLiege() == realm)
                ++electors;
        }
        excess += std::max(0, electors - NDefines::NDiplomacy::MAX_ELECTOR_TITLES_LEGALLY_HELD);
    }
    return excess;
}

int32_t CCharacter::GetHospitalOpinion(int32_t kind, CString* explanation) const
{
    int64_t raw = 0;
    for (const uint32_t handle : GetDemesne().GetHoldings()) {
        const CSettlement& holding = SettlementByIndex(handle);
        if (!holding.IsValid() || holding.GetType() != HOLDING_HOSPITAL || &holding.GetOwner() != this)
            continue;
        raw += holding.GetModifier().GetValue(kind).GetRaw();
    }
    const int32_t value = int32_t(raw / 1000);
    if (value != 0 && explanation != nullptr) {
        BeginOpinionLine(*explanation);
        *explanation +=
            LocalizeWithVar("HOSPITAL_BUILDINGS_MODIFIERS", "VALUE",
                            CString(OpinionValueColour(value)) + CString(std::to_string(value).c_str()) + "\xA7!");
    }
    return value;
}

bool CCharacter::IsCouncilSeatCandidate() const
{
    const CCharacter& liege = GetLiege();
    if (m_RulerData == nullptr)
        return false;
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    if (!CanHoldCouncilPosition(liege) && !HasOpinionModifier(liege, modifiers.GetFixed(FIXED_opinion_recently_fired)))
        return false;
    if (liege.HasOpinionModifier(*this, modifiers.GetFixed(FIXED_opinion_resigned_from_council)))
        return false;
    if (IsFemale() && !CanWomenSitOnCouncil())
        return false;
    return !GetCouncilJobTitleIndex(nullptr);
}

int32_t CCharacter::GetLiegeGovernmentOpinion(const CCharacter& liege, uint8_t& ambition, CString* explanation) const
{
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    int32_t sum = 0;
    if (IsLanded() && &liege.GetRegent() != this) {
        if (&GetGovernment() != &liege.GetGovernment() && !GetGovernment().AcceptsLiegeGovernment(*this) &&
            GetFirstTitleTier() >= TITLE_TIER_COUNTY) {
            const COpinionModifier& wrong = modifiers.GetFixed(FIXED_opinion_count_wrong_gov_vs_liege);
            sum = wrong.GetOpinion();
            if (explanation != nullptr)
                AppendOpinionLine(explanation, wrong.GetLocalizedName(), wrong.GetOpinion(), "\xA7R", "\xA7W");
        }
        if (const int32_t electors = liege.CountExcessElectorTitles(*this); electors > 0) {
            ambition = 1;
            sum -= ElectorTitleOpinionCost * electors;
            AppendOpinionLine(explanation, explanation != nullptr ? LocalizeKnownKey("ELECTOR_TITLES_HELD") : CString(),
                              -ElectorTitleOpinionCost * electors, "\xA7R", "\xA7W");
        }
        const bool hidden = m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_IN_HIDING) != 0;
        if (HasFamilyPalace() && !IsChild() && !IsImprisoned() && !hidden && !HasValidJob() &&
            !const_cast<CCharacter*>(this)->IsTopMerchantRepublic(false, false)) {
            const COpinionModifier& patrician = modifiers.GetFixed(FIXED_opinion_patrician_wo_council_position);
            sum += patrician.GetOpinion();
            if (explanation != nullptr)
                AppendOpinionLine(explanation, patrician.GetLocalizedName(), patrician.GetOpinion(), "\xA7R", "\xA7W");
        }
        const CLandedTitle& first = liege.GetPrimaryTitle();
        const auto& line = first.GetLineOfSuccession();
        const CCharacter& heir = line.empty() ? GetNullCharacter() : *line.front();
        if (heir.IsValid() && heir.IsChild() && &heir.GetEmployer() == &liege && heir.GetRulerData() != nullptr) {
            const CCharacter* guardian = heir.GetRulerData()->m_Guardian;
            if (guardian != nullptr && guardian->IsValid() && &guardian->GetCulture() != &liege.GetCulture()) {
                const bool mine = &GetCulture() == &guardian->GetCulture();
                const COpinionModifier& culture = modifiers.GetFixed(
                    mine ? FIXED_opinion_heir_guardian_my_culture : FIXED_opinion_heir_guardian_foreign_culture);
                sum += culture.GetOpinion();
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, culture.GetLocalizedName(), culture.GetOpinion(),
                                      mine ? "\xA7G+" : "\xA7R", "\xA7W");
            }
        }
    }
    const CJobTitle& job = GetJob();
    if (job.IsValid() && job.GetOpinionEffect() != 0) {
        sum += job.GetOpinionEffect();
        if (explanation != nullptr)
            AppendOpinionLine(explanation, job.GetNameFor(*this), job.GetOpinionEffect(), nullptr, "\xA7W");
    }
    if (IsLanded() && !GetCouncilJobTitleIndex(nullptr) && IsPowerfulVassal() && IsCouncilSeatCandidate()) {
        const COpinionModifier& left = modifiers.GetFixed(FIXED_opinion_powerful_vassal_not_voter);
        sum += left.GetOpinion();
        AppendOpinionModifierLine(explanation, left, left.GetOpinion());
    }
    const CGovernment& government = GetGovernment();
    if (government.IsTheocracy())
        sum += AddGovernmentKind(liege, VassalKindChurchOpinion, false, explanation);
    if (government.IsFeudal())
        sum += AddGovernmentKind(liege, VassalKindCastleOpinion, true, explanation);
    if (government.IsRepublic())
        sum += AddGovernmentKind(liege, VassalKindTownOpinion, true, explanation);
    if (government.IsTribal()) {
        sum += AddGovernmentKind(liege, VassalKindTribalOpinion, true, explanation);
        if (GetReligion().GetSetting(RELIGION_SETTING_dislike_tribal_organization))
            sum += AddGovernmentKind(liege, VassalKindUnreformedTribalOpinion, true, explanation);
    }
    return sum;
}

int32_t CCharacter::GetInheritableOpinion(const CCharacter& former) const
{
    uint8_t ambition = 0;
    const int32_t value =
        GetOpinionRecord(former).GetOpinionSum() + COpinionQuery(*this, former).GetIdentityOpinion(ambition);
    if (value == 0)
        return 0;
    return CFixedPoint::Multiply(NDefines::NCharacter::INHERITED_OPINION_FACTOR, CFixedPoint::FromRaw(value * 1000))
               .GetRaw() /
           1000;
}

void CCharacter::InheritOpinions(const CCharacter& former)
{
    std::vector<CCharacter*> vassals = former.GetDemesne().GetDirectVassals();
    const auto& indirect = former.GetDemesne().GetIndirectVassals();
    vassals.insert(vassals.end(), indirect.begin(), indirect.end());
    const CDate today = Today();
    const int32_t birthMonths = DateToYear(GetBirthDate()) * 12 + DateToMonth(GetBirthDate());
    const int32_t todayMonths = DateToYear(today) * 12 + DateToMonth(today);
    const int32_t months = std::max(birthMonths + NDefines::NCharacter::INHERITED_OPINION_END_AGE * 12 - todayMonths,
                                    NDefines::NCharacter::INHERITED_OPINION_MIN_MONTHS);
    CDate expiry = today;
    AddMonthsToDate(expiry, months);
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    for (CCharacter* vassal : vassals) {
        if (vassal == this || vassal->GetRulerData() == nullptr)
            continue;
        const int32_t carried = vassal->GetInheritableOpinion(former);
        if (carried > 0)
            vassal->AddOpinionModifierCount(*this, modifiers.GetFixed(FIXED_opinion_inherited), expiry, CString(),
                                            carried);
        else if (carried < 0)
            vassal->AddOpinionModifierCount(*this, modifiers.GetFixed(FIXED_opinion_inherited_negative), expiry,
                                            CString(), -carried);
    }
}
