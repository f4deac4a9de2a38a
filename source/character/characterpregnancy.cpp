// CCharacter: conception, the pregnancy records of a mother, and the daily delivery of the children due
// with its stillbirth roll, birth messages, caste and religious branch, and birth on-actions.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/localize.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/defines/defines.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

constexpr int32_t PregnancyMinimumMotherAge = 13;
constexpr int32_t PregnancyMinimumFatherAge = 11;
constexpr int32_t PregnancyMonths = 9;
// A pregnancy becomes known this many days after conception.
constexpr int32_t PregnancyAnnounceDays = 60;
// Conception is a draw out of this many per attempt.
constexpr int32_t ConceptionDrawRange = 600;
// Fertility lost per child already born, thousandths.
constexpr int32_t FertilityPerChild = 50;
// Below this lower fertility the lower one decides, above it the mean of both (thousandths).
constexpr int32_t FertilityMeanFrom = 100;

int64_t PregnancyDayNumber(CDate date)
{
    return date.GetHours() / CDate::HoursPerDay;
}

bool PregnancyRulerFlag(const CCharacter& character, uint8_t flag)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags1 & flag) != 0;
}

bool HasIncapacitatingTrait(const CCharacter& character)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    return std::any_of(character.GetTraits().begin(), character.GetTraits().end(),
                       [&traits](uint16_t trait) { return traits.GetTrait(trait).HasFlag(TRAIT_INCAPACITATING); });
}

bool IsHumanControlled(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// The tier a partner counts with: its first title, at least a duke's with a family palace, and the tiers
// of the titles it is heir to while alive.
int32_t ConceptionRankTier(const CCharacter& character)
{
    int32_t tier = character.GetFirstTitleTier();
    if (character.HasFamilyPalace())
        tier = std::max(tier, 3);
    return tier;
}

void RaiseToHeirTitleTierOf(const CCharacter& character, int32_t& tier)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr || !character.IsLivingNotDying())
        return;
    for (const CLandedTitle* title : ruler->m_HeirTitles)
        tier = std::max(tier, title->GetTier());
}

// The children a couple of this rank may have.
int32_t AllowedChildren(const CCharacter& woman, const CCharacter& man, int32_t tier)
{
    int32_t allowed = NDefines::NCharacter::BASE_NR_OF_CHILDREN_PER_COUPLE + tier + (tier > 1 ? 1 : 0);
    if ((uint64_t(woman.GetId()) + man.GetId()) % 2 == 1)
        --allowed;
    const bool player = IsHumanControlled(woman) || IsHumanControlled(man);
    if (player)
        allowed += NDefines::NCharacter::EXTRA_NR_OF_CHILDREN_FOR_PLAYERS;
    if (tier > 1 && man.GetReligion().GetMaxWives() > 1)
        allowed += player ? 2 : 1;
    return allowed;
}

int32_t CountLegitimateLivingChildren(const CCharacter& parent)
{
    if (parent.IsImmortal())
        return 0;
    return int32_t(std::count_if(parent.GetChildren().begin(), parent.GetChildren().end(), [](const CCharacter* child) {
        return child->IsValid() && child->IsLivingNotDying() && !child->HasBastardTrait();
    }));
}

// Her fertility by her age against the last age of child birth, less a share per child she has had.
int32_t WomansConceptionFertility(const CCharacter& woman)
{
    int32_t fertility = woman.GetRulerData()->m_EffectiveFertility.GetRaw();
    const int32_t age = woman.IsImmortal() ? woman.GetImmortalAge() : woman.GetAge();
    const int32_t last = NDefines::NCharacter::MAX_CHILD_BIRTH_AGE;
    int32_t scale = 1000;
    if (age > last - 5)
        scale = 330;
    else if (age > last - 10)
        scale = 500;
    else if (age > last - 15)
        scale = 700;
    else if (age > last - 20)
        scale = 900;
    fertility = CFixedPoint::Multiply(CFixedPoint::FromRaw(fertility), CFixedPoint::FromRaw(scale)).GetRaw();
    if (!woman.IsImmortal())
        fertility -= FertilityPerChild * int32_t(woman.GetChildren().size());
    return fertility;
}

bool IsPartnerOfAnyKind(const CCharacter& woman, const CCharacter& man)
{
    return man.IsSpouse(woman) || man.IsConsort(woman) || woman.IsConsort(man);
}

CString PregnancySexText(bool female)
{
    return Localize(female ? "DAUGHTER" : "SON");
}

void PostStillbirthMessage(CCharacter& mother, CCharacter& father)
{
    CMessageVariables variables;
    variables.Add("MOTHER", mother.GetDisplayName());
    variables.Add("SEX", PregnancySexText(GetSyncRandom() % 2 == 0));
    CCharacter* recipients[] = {&father, &mother, &mother.GetEmployer()};
    CMessageHandler::Instance().PostMessage("STILLBIRTH", variables, recipients, &mother, &father, &mother, 0, nullptr);
}

void PostBirthMessage(CCharacter& mother, CCharacter& child, bool knownFather)
{
    CCharacter& father = child.GetFather();
    CCharacter& childsMother = child.GetMother();
    CCharacter& local = CCurrentGameState::GetLocalCharacter();
    CMessageVariables variables;
    variables.Add("MESSENGER", Localize("MESSAGE_HEAD_CHAN"));
    variables.Add("CHILD", child.GetNameOverride().empty() ? child.GetBirthName() : child.GetNameOverride());
    variables.Add("MOTHER", mother.GetDisplayName());
    variables.Add("SEX", PregnancySexText(child.IsFemale()));
    CCharacter* first = &father;
    if (&local == &father) {
        variables.Add("CHAR1", father.GetDisplayName()).Add("CHAR2", childsMother.GetDisplayName());
    } else if (!father.IsValid()) {
        variables.Add("CHAR1", childsMother.GetDisplayName()).Add("CHAR2", Localize("AN_UNKNOWN_FATHER"));
    } else if (&local == &mother ||
               (childsMother.IsValid() &&
                (childsMother.IsLanded() || (PregnancyRulerFlag(child, RULER1_BASTARD) && knownFather)))) {
        variables.Add("CHAR1", childsMother.GetDisplayName()).Add("CHAR2", father.GetDisplayName());
        first = &childsMother;
    } else {
        variables.Add("CHAR1", father.GetDisplayName()).Add("CHAR2", childsMother.GetDisplayName());
    }
    const CTrait& purple = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_BORN_IN_THE_PURPLE);
    const bool born = purple.IsValid() && child.HasTrait(purple.GetIndex());
    CCharacter* recipients[] = {&father, &childsMother};
    CMessageHandler::Instance().PostMessage(born ? "NEWBORN_PURPLE" : "NEWBORN", variables, recipients, first, &child,
                                            &child, 0, nullptr);
}

// An on-action's scope takes one draw for its seed before the character is set.
void FireBirthOnAction(const char* name, CCharacter& character)
{
    GetSyncRandom();
    OnAction::Fire(name, character, nullptr, nullptr);
}

}  // namespace

int32_t CCharacter::GetConceptionChance(const CCharacter& woman, const CCharacter& man)
{
    const CCharRulerData* herData = woman.GetRulerData();
    const CCharRulerData* hisData = man.GetRulerData();
    if (herData == nullptr || hisData == nullptr || !woman.IsFemale() || man.IsFemale() || !man.IsValid())
        return 0;
    if (!herData->m_Unborn.empty() || woman.GetAge() < PregnancyMinimumMotherAge)
        return 0;
    // A prisoner conceives only with the one who holds her, or him.
    if (woman.IsImprisoned() && &woman.GetHost() != &man)
        return 0;
    if (man.IsImprisoned() && &man.GetHost() != &woman)
        return 0;
    if (PregnancyRulerFlag(woman, RULER1_IN_HIDING) || PregnancyRulerFlag(man, RULER1_IN_HIDING))
        return 0;
    if (HasIncapacitatingTrait(woman) || HasIncapacitatingTrait(man))
        return 0;
    const int32_t herAge = woman.IsImmortal() ? woman.GetImmortalAge() : woman.GetAge();
    if (herAge > NDefines::NCharacter::MAX_CHILD_BIRTH_AGE || man.GetAge() < PregnancyMinimumFatherAge)
        return 0;

    int32_t tier = std::max(ConceptionRankTier(woman), ConceptionRankTier(man));
    for (const CCharacter* relative : {&woman, &man, static_cast<const CCharacter*>(&woman.GetFather()),
                                       static_cast<const CCharacter*>(&man.GetFather())})
        RaiseToHeirTitleTierOf(*relative, tier);
    const CCharacter& counting =
        woman.HoldsTitles() && woman.GetFirstTitleTier() > man.GetFirstTitleTier() ? woman : man;
    if (CountLegitimateLivingChildren(counting) >= AllowedChildren(woman, man, tier))
        return 0;

    if (!woman.GetChildren().empty()) {
        CDate ready = woman.GetChildren().back()->GetBirthDate();
        AddMonthsToDate(ready, NDefines::NCharacter::CHILD_BIRTH_TO_PREGNANCY_WAIT);
        if (!(ready < Today()))
            return 0;
    }

    const int32_t hers = WomansConceptionFertility(woman);
    const int32_t his = hisData->m_EffectiveFertility.GetRaw();
    if (hers <= 0 || his <= 0)
        return 0;
    int32_t fertility = std::min(hers, his);
    if (fertility >= FertilityMeanFrom)
        fertility = (hers + his) / 2;
    CFixedPoint chance = CFixedPoint::FromRaw(std::clamp(fertility * 50, 1000, 50000));
    chance = CFixedPoint::Multiply(chance, NDefines::NCharacter::FERTILITY_BASE_MULT);
    if (&man.GetLatestSpouse(false) == &woman) {
        if (man.IsLover(woman))
            chance = CFixedPoint::Multiply(chance, NDefines::NCharacter::MARRIED_LOVERS_FERTILITY_MULT);
    } else if (IsPartnerOfAnyKind(woman, man)) {
        chance = CFixedPoint::Multiply(chance, NDefines::NCharacter::SECONDARY_SPOUSE_FERTILITY_MULT);
    } else {
        chance = CFixedPoint::Multiply(chance, NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT);
    }
    // Whole draws out of 600, rounded half away from zero.
    const int32_t raw = chance.GetRaw();
    return raw >= 0 ? (raw + 500) / 1000 : 0;
}

void CCharacter::TryConceive(CCharacter& woman, CCharacter& man, bool outOfWedlock)
{
    const int32_t chance = GetConceptionChance(woman, man);
    if (chance < 1 || GetSyncRandom() % ConceptionDrawRange >= chance)
        return;
    bool fatherKnown = true;
    if (outOfWedlock) {
        const CCharRulerData& ruler = *woman.GetRulerData();
        const bool tied = !woman.GetSpouses().empty() || !ruler.m_Consorts.empty() || ruler.m_ConsortOf->IsValid();
        fatherKnown = !tied;
    }
    Impregnate(woman, man, outOfWedlock, fatherKnown);
    if (!outOfWedlock && GetSyncRandom() % 100 < woman.GetTwinChance())
        Impregnate(woman, man, false, true);
}

void CCharacter::Impregnate(CCharacter& mother, CCharacter& father, bool isBastard, bool fatherKnown)
{
    CCharRulerData* ruler = mother.GetRulerData();
    if (ruler == nullptr)
        return;
    auto child = std::make_unique<CUnbornChild>();
    child->SetMother(mother);
    child->SetFather(father);
    child->m_IsBastard = isBastard;
    child->m_FatherKnown = fatherKnown;
    CCharacter& latest = mother.GetLatestSpouse(false);
    CCharacter& partner = !fatherKnown && latest.IsValid() && latest.IsLivingNotDying() ? latest : father;
    // The marriage's own succession mark lives with the union; meanwhile the union's matrilineal test says it.
    child->m_MothersSide = mother.IsMatrilinealPartnerOf(partner) || mother.IsConsort(father);
    CDate due = Today();
    AddMonthsToDate(due, PregnancyMonths);
    child->m_Date = due;
    ruler->m_Unborn.push_back(std::move(child));
}

void CCharacter::UpdatePregnancy()
{
    CCharRulerData& ruler = EnsureRulerData();
    if (ruler.m_Unborn.empty())
        return;
    const CDate today = Today();
    int32_t born = 0;
    bool stillborn = false;
    CCharacter* lastChild = nullptr;
    CCharacter& local = CCurrentGameState::GetLocalCharacter();
    for (size_t index = 0; index < ruler.m_Unborn.size();) {
        CUnbornChild& record = *ruler.m_Unborn[index];
        if (!(today < record.m_Date)) {
            // One roll per delivery: twins due together live or die together.
            if (born == 0) {
                const int32_t draw = GetSyncRandom();
                if (draw % 1000 < NDefines::NCharacter::INFANT_DEATH_CHANCE.GetRaw()) {
                    CCharacter& father = record.GetFather();
                    ruler.m_Unborn.clear();
                    PostStillbirthMessage(*this, father);
                    const CTrait& pregnant = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_PREGNANT);
                    if (pregnant.IsValid() && HasTrait(pregnant.GetIndex()))
                        RemoveTrait(pregnant.GetIndex());
                    stillborn = true;
                    break;
                }
            }
            ++born;
            const bool knownFather = record.m_FatherKnown;
            CCharacter& child = record.CreateChild();
            // The record is freed once its child exists; the next record moves into its place.
            ruler.m_Unborn.erase(ruler.m_Unborn.begin() + std::ptrdiff_t(index));
            if (!child.IsValid())
                continue;
            CCharacter& father = child.GetFather();
            if (&local == &GetEmployer() || (father.IsValid() && &local == &father.GetEmployer()))
                PostBirthMessage(*this, child, knownFather);
            child.InheritCaste();
            child.InheritReligiousBranch();
            FireBirthOnAction("on_birth", child);
            lastChild = &child;
            continue;
        }
        CDate conception = record.m_Date;
        AddMonthsToDate(conception, -PregnancyMonths);
        if (PregnancyDayNumber(today) - PregnancyDayNumber(conception) >= PregnancyAnnounceDays && !record.m_Message) {
            FireBirthOnAction("on_pregnancy", record.GetMother());
            for (const std::unique_ptr<CUnbornChild>& entry : ruler.m_Unborn)
                entry->m_Message = true;
        }
        ++index;
    }
    if (lastChild != nullptr)
        FireBirthOnAction("on_post_birth", *lastChild);
    else if (stillborn)
        FireBirthOnAction("on_post_birth_stillbirth", *this);
}
