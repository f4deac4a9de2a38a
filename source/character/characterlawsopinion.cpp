// CCharacter: the opinion a character holds of a ruler for the laws of the ruler's titles: succession and
// gender laws for the ruler's children and kin, the government terms of the other laws for its vassals.
#include <algorithm>
#include <string>
#include <vector>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionlines.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/liegetitlewalk.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

bool IsLawChildDead(const CCharacter& child)
{
    const CCharRulerData* ruler = child.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0)
        return true;
    return child.GetDeathDate() > Date_1_1_1 && !child.IsAliveNow();
}

// The top of the title's de facto liege chain; the title itself when it has no liege.
const CLandedTitle& LawRealmTitle(const CLandedTitle& title)
{
    const CLandedTitle* top = &title;
    WalkLiegeTitles(title, false, [&top](const CLandedTitle& liege) {
        top = &liege;
        return false;
    });
    return *top;
}

bool HasLawVassalTitles(const CLandedTitle& title)
{
    return !title.GetDeJureVassals().empty();
}

// Another law of the same kind in the law table, as a law group offers besides the one in force.
bool OffersAnotherLaw(const CDecision& law)
{
    const uint8_t kind = law.GetFlags() & (DECISION_SUCCESSION_LAW | DECISION_GENDER_LAW | DECISION_DE_JURE_LAW);
    for (const auto& other : CDecisionDatabase::Instance().GetLaws()) {
        if (other.get() != &law &&
            (other->GetFlags() & (DECISION_SUCCESSION_LAW | DECISION_GENDER_LAW | DECISION_DE_JURE_LAW)) == kind)
            return true;
    }
    return false;
}

}  // namespace

int32_t CCharacter::GetLawOpinionByGovernment(const CDecision& law, const CCharacter& ruler) const
{
    int32_t value = law.GetLawOpinion(LAW_vassal_opinion);
    const CGovernment& government = GetGovernment();
    if (government.IsFeudal() && !HasFamilyPalace()) {
        value += law.GetLawOpinion(LAW_feudal_opinion);
    } else if (government.IsTheocracy() && &GetReligion() == &ruler.GetReligion()) {
        value += law.GetLawOpinion(LAW_temple_opinion);
    } else if (government.IsTribal()) {
        value += law.GetLawOpinion(LAW_tribal_opinion);
        if (GetReligion().GetSetting(RELIGION_SETTING_dislike_tribal_organization))
            value += law.GetLawOpinion(LAW_unreformed_tribal_opinion);
    } else if (government.IsRepublic() || government.IsMerchantRepublic()) {
        value += law.GetLawOpinion(LAW_city_opinion);
    }
    const CReligion& faith = ruler.GetReligion();
    if (law.GetLawOpinion(LAW_free_invest_vassal_opinion) != 0 && &GetReligion() == &faith &&
        faith.GetSetting(RELIGION_SETTING_investiture)) {
        const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
        const bool head = titles != nullptr && &titles->GetReligiousHeadTitle(faith).GetHolder() == this;
        if (!head) {
            for (const CCharacter* vassal : GetDemesne().GetDirectVassals()) {
                if (vassal->GetGovernment().IsTheocracy() && &vassal->GetReligion() == &GetReligion()) {
                    value += law.GetLawOpinion(LAW_free_invest_vassal_opinion);
                    break;
                }
            }
        }
    }
    return value;
}

int32_t CDecision::GetSuccessionLawOpinion(const CCharacter& ruler, const CCharacter& observer,
                                           const CLandedTitle& title, int32_t& sum, CString* text) const
{
    if (title.HasFlag(TITLE_FLAG_VICE_ROYALTY))
        return 0;
    const int32_t gender = title.GetGenderLaw();
    bool isChild = false;
    bool oldest = false;
    bool youngest = false;
    if (&observer.GetMother() == &ruler || &observer.GetFather() == &ruler) {
        const CCharacter* first = nullptr;
        const CCharacter* last = nullptr;
        for (const CCharacter* child : ruler.GetChildren()) {
            if (IsLawChildDead(*child) || child->HasBastardTrait())
                continue;
            const bool eligible = child->IsFemale() ? gender >= 2 && gender <= 4 : gender >= 0 && gender <= 2;
            if (!eligible)
                continue;
            if (first == nullptr)
                first = child;
            last = child;
            if (child == &observer)
                isChild = true;
        }
        oldest = first == &observer;
        youngest = last == &observer;
    }
    const bool firstHeir = !title.GetLineOfSuccession().empty() && title.GetLineOfSuccession().front() == &observer;
    int32_t extreme = 0;
    const int32_t youngValue = GetLawOpinion(LAW_youngest_child_opinion);
    const int32_t oldValue = GetLawOpinion(LAW_oldest_child_opinion);
    const bool youngApplies = youngest && youngValue != 0;
    if (youngApplies)
        extreme = youngValue;
    if (oldest && oldValue != 0 && !(youngApplies && youngValue > oldValue))
        extreme = oldValue;

    int32_t term = 0;
    if (extreme != 0) {
        if (title.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS))
            term = 0;
        else if (!firstHeir || extreme > 0 ||
                 (IsSuccessionLaw() && (title.GetSuccessionLaw() == SUCCESSION_GAVELKIND ||
                                        title.GetSuccessionLaw() == SUCCESSION_ELECTIVE_GAVELKIND)))
            term = extreme;
    } else {
        auto counts = [&](int32_t value) { return value != 0 && !(value < 0 && firstHeir); };
        const int32_t childValue = GetLawOpinion(LAW_child_opinion);
        const int32_t dynastyValue = GetLawOpinion(LAW_dynasty_opinion);
        if (isChild && counts(childValue)) {
            term = childValue;
        } else if (&observer.GetDynasty() == &ruler.GetDynasty() && observer.GetDynasty().IsValid() &&
                   counts(dynastyValue)) {
            term = dynastyValue;
        } else if (observer.IsRuler() && &observer.GetLiege() == &ruler &&
                   counts(observer.GetLawOpinionByGovernment(*this, ruler))) {
            term = IsLiegeTitleOf(title, observer.GetPrimaryTitle(), false)
                       ? observer.GetLawOpinionByGovernment(*this, ruler)
                       : 0;
        } else {
            const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
            const bool head =
                titles != nullptr && &titles->GetReligiousHeadTitle(ruler.GetReligion()).GetHolder() == &observer;
            term = head ? GetLawOpinion(LAW_rel_head_opinion) : 0;
        }
    }
    sum += term;
    if (text != nullptr && term != 0) {
        BeginOpinionLine(*text);
        *text += GetName();
        *text += " ";
        *text += LocalizeKnownKey("SUCCESSION");
        *text += ": ";
        *text += term > 0 ? "\xA7G+" : "\xA7R";
        *text += CString(std::to_string(term).c_str());
        *text += "\xA7!\n";
    }
    return term;
}

int32_t CCharacter::GetLawsOpinion(const CCharacter& ruler, CString* explanation) const
{
    if (&ruler.GetRegent() == this)
        return 0;
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    const CCharacter& head =
        titles != nullptr ? titles->GetReligiousHeadTitle(ruler.GetReligion()).GetHolder() : GetNullCharacter();
    const CLandedTitle& primary = ruler.GetPrimaryTitle();
    const CLandedTitle& realm = primary.IsValid() ? LawRealmTitle(primary) : GetNullTitle();
    const CCharacter& realmHolder = realm.GetHolder();
    const bool rulerIsLiege = &GetLiege() == &ruler;
    const bool sameDynasty = &GetDynasty() == &ruler.GetDynasty() && GetDynasty().IsValid();
    if (!rulerIsLiege && &ruler != &realmHolder && !sameDynasty && &GetMother() != &ruler && &GetFather() != &ruler &&
        &head != this)
        return 0;

    int32_t sum = 0;
    // The laws counted so far: a law held on several titles counts once. Most rulers carry a handful.
    const CDecision* counted[32];
    size_t countedSize = 0;
    auto isCounted = [&](const CDecision* law) {
        return std::find(counted, counted + countedSize, law) != counted + countedSize;
    };
    auto markCounted = [&](const CDecision* law) {
        if (countedSize < std::size(counted))
            counted[countedSize++] = law;
    };
    const std::vector<CLandedTitle*>& held = ruler.GetDemesne().GetTitles();
    for (const CLandedTitle* title : held) {
        if (title != &primary && title->GetTier() < TITLE_TIER_KINGDOM)
            break;
        if (!HasLawVassalTitles(*title))
            continue;
        if (title != &primary && (title->GetSuccessionLaw() == SUCCESSION_GAVELKIND ||
                                  title->GetSuccessionLaw() == SUCCESSION_ELECTIVE_GAVELKIND)) {
            int32_t under = 0;
            for (const CLandedTitle* lower : held) {
                if (lower->GetTier() <= TITLE_TIER_COUNTY && !lower->IsPrimaryBarony() &&
                    IsLiegeTitleOf(*title, *lower, false))
                    ++under;
            }
            if (under < 2)
                continue;
        }
        for (const CDecision* law : title->GetLaws()) {
            if (law == nullptr || !law->IsValid() || isCounted(law))
                continue;
            const bool succession = law->IsSuccessionLaw() || law->IsGenderLaw();
            if (title != &primary) {
                if (!succession && !law->IsDeJureLaw())
                    continue;
                if (law->IsDeJureLaw() && title != &realm)
                    continue;
            }
            if (succession) {
                if (law->GetSuccessionLawOpinion(ruler, *this, *title, sum, explanation) != 0)
                    markCounted(law);
            } else if (IsRuler()) {
                const int32_t value = GetLawOpinionByGovernment(*law, ruler);
                if (value != 0 && (law->IsDeJureLaw() ? &ruler == &realmHolder : rulerIsLiege)) {
                    sum += value;
                    markCounted(law);
                    if (explanation != nullptr)
                        AppendOpinionLine(explanation, law->GetName(), value, value > 0 ? "\xA7G+" : "\xA7R", "\xA7!");
                }
            }
            const int32_t relHead = law->GetLawOpinion(LAW_rel_head_opinion);
            if (relHead != 0 && &head == this && OffersAnotherLaw(*law)) {
                sum += relHead;
                markCounted(law);
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, law->GetName(), relHead, relHead > 0 ? "\xA7G+" : "\xA7R", "\xA7!");
            }
        }
    }

    if (rulerIsLiege && realmHolder.IsValid() && GetGovernment().IsTheocracy() &&
        &GetReligion() == &ruler.GetReligion() && &ruler.GetReligion() == &realmHolder.GetReligion()) {
        for (const CDecision* law : realm.GetLaws()) {
            if (law == nullptr || !law->IsDeJureLaw() || law->GetLawOpinion(LAW_temple_all_opinion) == 0)
                continue;
            const int32_t value = law->GetLawOpinion(LAW_temple_all_opinion);
            sum += value;
            if (explanation != nullptr) {
                AppendOpinionLine(explanation, law->GetName(), value, value > 0 ? "\xA7G+" : "\xA7R", "\xA7!");
                *explanation += '\n';
            }
        }
    }
    return sum;
}
