// CCharacter: a new character's parents, its set-up at birth (family, court, health, fertility, line,
// portrait, prestige, name, bloodlines and the traits it is born with: bastardy, inbreeding, twins, traits of
// its lines, inherited and random ones, purple birth), the claims of a posthumous child, its childhood
// attributes, the chance of twins and the first name its culture gives it.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

bool NewbornIsAlive(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

// A bastard parent heads a house of its own: it, its living children of no house or of its old one, and then
// the newborn join it.
void NewbornFoundBastardHouse(CCharacter& child, CCharacter& parent)
{
    CDynasty& old = parent.GetDynasty();
    const uint32_t random = uint32_t(GetSyncRandom());
    const CString name = GenerateDynastyName(child.GetCulture(), GetNullTitle(), child.GetFather(), child.GetMother(),
                                             false, false, random, parent);
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(child.GetCulture(), name, child.GetReligion());
    parent.SetDynasty(house);
    const std::vector<CCharacter*> children = parent.GetChildren();
    for (CCharacter* other : children) {
        if (other != &child && NewbornIsAlive(*other) &&
            (!other->GetDynasty().IsValid() || &other->GetDynasty() == &old))
            other->SetDynasty(house);
    }
    child.SetDynasty(house);
}

// A newborn takes faith and culture from the parent its line follows (the other one when that parent is
// missing), and that parent's house; a bastard parent founds a house first.
void NewbornTakeLine(CCharacter& child, CCharacter& line, CCharacter& other)
{
    CCharacter& source = line.IsValid() ? line : other;
    child.SetReligion(source.GetReligion());
    child.SetCulture(source.GetCulture());
    const CCharacter& mother = child.GetMother();
    const CCharacter& graphical =
        mother.IsValid() && (!source.IsValid() || &source.GetGraphicalCulture() == &mother.GetGraphicalCulture())
            ? mother
            : source;
    child.SetGraphicalCulture(graphical.GetGraphicalCulture().IsValid() ? graphical.GetGraphicalCulture()
                                                                        : source.GetCulture());
    CDynasty& house = source.GetDynasty();
    const bool heads = house.IsValid() && !house.GetMembers().empty() && house.GetMembers().front() == &source;
    if (source.IsValid() && source.HasBastardTrait() && !heads)
        NewbornFoundBastardHouse(child, source);
    else if (house.IsValid())
        child.SetDynasty(house);
}

void NewbornAddSlotTrait(CCharacter& character, ETraitSlot slot)
{
    const CTrait& trait = CTraitDatabase::Instance().GetSlot(slot);
    if (trait.IsValid() && !character.HasTrait(trait.GetIndex()))
        character.AddTrait(trait.GetIndex());
}

// A character and its forebears over four generations, breadth first: the mother before the father (the
// real one when known). A missing parent keeps its place; a forebear met again is neither listed nor
// followed, and in the second pedigree neither is one the first holds, which marks the two as kin.
struct NewbornPedigree
{
    static constexpr size_t Capacity = 31;
    static constexpr int32_t Generations = 4;

    bool Holds(const CCharacter& character) const
    {
        return character.IsValid() && std::find(entries.begin(), entries.begin() + std::ptrdiff_t(size), &character) !=
                                          entries.begin() + std::ptrdiff_t(size);
    }

    void Fill(const CCharacter& root, const NewbornPedigree* first, bool& found)
    {
        entries[0] = &root;
        generation[0] = 0;
        size = 1;
        for (size_t next = 0; next < size && size < Capacity; ++next) {
            if (generation[next] >= Generations)
                continue;
            const CCharacter& child = *entries[next];
            const CCharacter& father = child.GetRealFather().IsValid() ? child.GetRealFather() : child.GetFather();
            const CCharacter* parents[] = {&child.GetMother(), &father};
            for (const CCharacter* parent : parents) {
                if (size >= Capacity)
                    break;
                if (Holds(*parent))
                    continue;
                if (first != nullptr && first->Holds(*parent)) {
                    found = true;
                    continue;
                }
                entries[size] = parent;
                generation[size] = generation[next] + 1;
                ++size;
            }
        }
    }

    std::array<const CCharacter*, Capacity> entries = {};
    std::array<int32_t, Capacity> generation = {};
    size_t size = 0;
};

// Parents of one blood may give the child the inbred and the lunatic trait, the more likely the closer.
void NewbornRollInbreeding(CCharacter& child, const CCharacter& mother, const CCharacter& father)
{
    bool found = false;
    const int32_t first = CCharacter::CountDistinctAncestors(mother, father, found);
    if (!found)
        return;
    const int32_t count = std::min(first, CCharacter::CountDistinctAncestors(father, mother, found));
    int64_t x = int64_t(62 - count) * CFixedPoint::Scale;
    if (x <= 30 * CFixedPoint::Scale)
        x /= 3;
    else if (x < 35 * CFixedPoint::Scale)
        x = x * 3 / 4;
    else if (x >= 45 * CFixedPoint::Scale)
        x *= 3;
    else if (x >= 40 * CFixedPoint::Scale)
        x *= 2;
    const int64_t base = x * 10;
    const bool divine = child.GetDynasty().HasDivineBlood();
    const CFixedPoint inbredFactor = divine ? NDefines::NCharacter::INBRED_DIVINE_BLOOD_TRAIT_CHANCE_FACTOR
                                            : NDefines::NCharacter::INBRED_TRAIT_CHANCE_FACTOR;
    const CFixedPoint lunaticFactor = divine ? NDefines::NCharacter::LUNATIC_DIVINE_BLOOD_TRAIT_CHANCE_FACTOR
                                             : NDefines::NCharacter::LUNATIC_TRAIT_CHANCE_FACTOR;
    const std::pair<CFixedPoint, ETraitSlot> rolls[] = {{inbredFactor, TRAIT_SLOT_INBRED},
                                                        {lunaticFactor, TRAIT_SLOT_LUNATIC}};
    for (const auto& [factor, slot] : rolls) {
        const int64_t whole = base * factor.GetRaw() / CFixedPoint::Scale / CFixedPoint::Scale;
        if (whole >= 1 && GetSyncRandom() % 1000 < whole)
            NewbornAddSlotTrait(child, slot);
    }
}

// Every trait of the parent that passes down its side of the family.
void NewbornAddLineTraits(CCharacter& child, const CCharacter& parent, ETraitFlag side)
{
    if (!parent.IsValid())
        return;
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    const std::vector<uint16_t> held = parent.GetTraits();
    for (uint16_t index : held) {
        if (traits.GetTrait(index).HasFlag(side) && !child.HasTrait(index))
            child.AddTrait(index);
    }
}

// The father's, then the mother's traits by their chance of inheritance; the number the child gained.
int32_t NewbornInheritTraits(CCharacter& child, const CCharacter& father, const CCharacter& mother)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    const CTrait& mirza = traits.GetSlot(TRAIT_SLOT_MIRZA);
    int32_t added = 0;
    for (const CCharacter* parent : {&father, &mother}) {
        if (!parent->IsValid())
            continue;
        const CCharacter& partner = parent == &father ? mother : father;
        const std::vector<uint16_t> held = parent->GetTraits();
        for (uint16_t index : held) {
            const CTrait& trait = traits.GetTrait(index);
            if (parent == &mother && trait.HasFlag(TRAIT_SAYYID)) {
                if (mirza.IsValid() && child.CanHaveTrait(mirza)) {
                    child.AddTrait(mirza.GetIndex());
                    ++added;
                }
                continue;
            }
            if (trait.GetInheritChance() <= 0 || !child.CanHaveTrait(trait))
                continue;
            int32_t chance = trait.GetInheritChance();
            if (trait.GetBothParentsInheritChance() > 0 && partner.IsValid() && partner.HasTrait(index))
                chance = trait.GetBothParentsInheritChance();
            if (GetSyncRandom() % 100 < chance) {
                child.AddTrait(index);
                ++added;
            }
        }
    }
    return added;
}

// A living parent whose leading titles are born in the purple: its primary title and those of kingdom
// tier or above, walked in the demesne's order up to the first title of neither kind.
bool NewbornParentGivesPurple(const CCharacter& parent)
{
    if (!NewbornIsAlive(parent))
        return false;
    for (const CLandedTitle* title : parent.GetDemesne().GetTitles()) {
        if (!title->IsPrimary() && title->GetTier() < TITLE_TIER_KINGDOM)
            break;
        if (title->HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS))
            return true;
    }
    return false;
}

// A child that inherited nothing may be born with one of the inheritable traits, each by its birth chance.
void NewbornAddRandomTrait(CCharacter& child)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    std::vector<uint16_t> candidates;
    for (int32_t index = 0; index < traits.GetCount(); ++index) {
        const CTrait& trait = traits.GetTrait(index);
        if (!trait.IsValid() || trait.GetInheritChance() <= 0)
            continue;
        if (trait.GetBirth() > GetSyncRandom() % 10000)
            candidates.push_back(trait.GetIndex());
    }
    if (!candidates.empty())
        child.AddTrait(candidates[size_t(GetSyncRandom() % int32_t(candidates.size()))]);
}

// A child born after its father's death claims his titles of his primary title's tier that pass by blood.
void NewbornClaimFathersTitles(CCharacter& child, const CCharacter& father)
{
    if (!father.IsValid() || NewbornIsAlive(father))
        return;
    const CLandedTitle& primary = father.GetPrimaryTitle();
    if (!primary.IsValid())
        return;
    const std::vector<CLandedTitle*> titles =
        father.GetDemesne().GetTitles().empty() ? father.GetOwnTitles() : father.GetDemesne().GetTitles();
    for (CLandedTitle* title : titles) {
        const int32_t law = title->GetSuccessionLaw();
        if (title->GetTier() != primary.GetTier() || law == SUCCESSION_OPEN_ELECTIVE ||
            law == SUCCESSION_CATHOLIC_BISHOPRIC || law == SUCCESSION_PAPAL || title->IsPrimaryBarony())
            continue;
        child.AddClaim(*title, true, true);
    }
}

}  // namespace

void CCharacter::UpdateAge(CDate date)
{
    const bool diedBefore = m_DeathDate > Date_1_1_1 && m_DeathDate < date;
    const int64_t hours = int64_t((diedBefore ? m_DeathDate : date).GetHours()) - m_BirthDate.GetHours();
    SetAge(int32_t(std::max<int64_t>(0, hours / (CDate::HoursPerDay * CDate::DaysPerYear))));
}

void CCharacter::SetParents(CCharacter& first, CCharacter& second)
{
    if (first.IsValid() && second.IsValid() && first.IsFemale() == second.IsFemale())
        return;
    CCharacter* mother = &GetNullCharacter();
    CCharacter* father = &GetNullCharacter();
    for (CCharacter* parent : {&first, &second}) {
        if (parent->IsValid())
            (parent->IsFemale() ? mother : father) = parent;
    }
    m_Mother = mother;
    m_Father = father;
    for (CCharacter* parent : {mother, father}) {
        const std::vector<CCharacter*>& children = parent->GetChildren();
        if (parent->IsValid() && std::find(children.begin(), children.end(), this) == children.end())
            parent->AddChild(*this);
    }
    InheritReligiousBranch();
    InheritCaste();
}

void CCharacter::SetupNewborn(bool matrilineal)
{
    // A child made up for a generated family: its father is known and shown, and it came from no pregnancy
    // (so it is never born a bastard); everything else is a birth like any other.
    InitNewborn(matrilineal, true, false, false);
}

void CCharacter::InitNewborn(bool fromMother, bool fatherKnown, bool fatherHidden, bool fromPregnancy)
{
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_Fertility = CFixedPoint::FromRaw(400 + 100 * (GetSyncRandom() % 3));
    ruler.m_EffectiveFertility = ruler.m_Fertility;

    // The legal father: none when hidden; for an unknown father the mother's husband (or the one she is
    // consort of). A different begetter is kept as the real father.
    CCharacter& mother = *m_Mother;
    CCharacter& begetter = *m_Father;
    CCharacter* legal = &begetter;
    if (fatherHidden) {
        legal = &GetNullCharacter();
    } else if (!fatherKnown) {
        legal = &mother.GetLatestSpouse(false);
        if (const CCharRulerData* hers = mother.GetRulerData(); hers != nullptr && hers->m_ConsortOf->IsValid())
            legal = hers->m_ConsortOf;
    }
    if (begetter.IsValid() && legal != &begetter) {
        SetRealFather(begetter);
        begetter.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
        begetter.RemoveChild(*this);
        if (legal->IsValid())
            legal->AddChild(*this);
    }
    m_Father = legal;
    if (!legal->IsValid())
        fromMother = true;
    const bool bastard = (ruler.m_Flags1 & RULER1_BASTARD) != 0;

    // The court the child is born into.
    CCharacter* court = &mother.GetEmployer();
    if (!fromMother && !(bastard && fatherKnown && &mother.GetHost() != legal) && legal->IsValid() &&
        legal->IsLivingNotDying())
        court = &legal->GetEmployer();
    if (court->IsValid()) {
        SetEmployer(*court);
        AddToCourt(*this, *court);
    }

    SetBirthDate(Today());
    ruler.m_BirthDay = uint8_t(m_BirthDate.GetDay());
    ruler.m_BirthMonth = uint8_t(m_BirthDate.GetMonth());
    SetAge(0);
    // The portrait draws are seeded by the id, not the shared sequence; a twin's copy needs the birth date.
    if (m_Dna.empty())
        GenerateDNA(*this, 1, nullptr, nullptr, nullptr);
    if (m_Properties.empty())
        GeneratePortraitProperties();

    SetFemale(GetSyncRandom() % 100 > 50);
    int32_t health = 5000 + 100 * (GetSyncRandom() % 10 - 4) + (IsFemale() ? 500 : 0);
    ruler.m_Health = CFixedPoint::FromRaw(std::max(health, 1));
    ruler.m_EffectiveHealth = ruler.m_Health;

    const bool mothersLine = (bastard && fatherKnown) || fromMother;
    CCharacter& lineParent = mothersLine || !legal->IsValid() ? mother : *legal;
    NewbornTakeLine(*this, lineParent, &lineParent == &mother ? *legal : mother);

    // Prestige of both houses.
    const int32_t divisor = NDefines::NCharacter::PRESTIGE_FROM_DYNASTY_ON_BIRTH_DIV;
    if (divisor != 0) {
        ruler.m_Prestige =
            CFixedPoint::FromRaw(ruler.m_Prestige.GetRaw() + legal->GetDynasty().GetTitleScore().GetRaw() / divisor +
                                 mother.GetDynasty().GetTitleScore().GetRaw() / divisor);
    }

    const uint32_t pick = uint32_t(GetSyncRandom());
    const int32_t percentile = GetSyncRandom() % 100;
    SetBirthName(ChooseFirstName(pick, percentile));

    if (fromPregnancy && (!legal->IsValid() || (bastard && fatherKnown)))
        NewbornAddSlotTrait(*this, TRAIT_SLOT_BASTARD);

    for (CCharacter* parent : {legal, &mother}) {
        if (parent->IsValid())
            parent->PassBloodlinesTo(*this);
    }
    NewbornRollInbreeding(*this, mother, begetter);

    // Brothers and sisters born the same day are twins.
    const CCharacter& family = mother.IsValid() ? mother : *legal;
    const CTrait& twin = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_TWIN);
    bool twins = false;
    for (CCharacter* sibling : family.GetChildren()) {
        if (sibling == this || sibling->GetBirthDate() != GetBirthDate() || !twin.IsValid() ||
            sibling->HasTrait(twin.GetIndex()))
            continue;
        sibling->AddTrait(twin.GetIndex());
        twins = true;
    }
    if (twins)
        NewbornAddSlotTrait(*this, TRAIT_SLOT_TWIN);

    NewbornAddLineTraits(*this, *legal, TRAIT_AGNATIC);
    NewbornAddLineTraits(*this, mother, TRAIT_ENATIC);
    const int32_t inherited = NewbornInheritTraits(*this, begetter, mother);
    if (!(bastard && fatherKnown) && (NewbornParentGivesPurple(*legal) || NewbornParentGivesPurple(mother)))
        NewbornAddSlotTrait(*this, TRAIT_SLOT_BORN_IN_THE_PURPLE);
    if (inherited == 0)
        NewbornAddRandomTrait(*this);
    NewbornClaimFathersTitles(*this, *legal);

    const CTrait& pregnant = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_PREGNANT);
    if (pregnant.IsValid() && mother.HasTrait(pregnant.GetIndex()))
        mother.RemoveTrait(pregnant.GetIndex());
    RecalculateModifiers();

    // A child born in prison is its mother's jailer's prisoner, and grows up in the jailer's faith and culture.
    if (mother.IsImprisoned()) {
        CCharacter& jailer = mother.GetHost();
        if (&jailer != &GetEmployer() && jailer.IsValid()) {
            AddToCourt(*this, jailer);
            Imprison(true, false);
        }
        if (GetHost().IsValid()) {
            SetCulture(GetHost().GetCulture());
            SetReligion(GetHost().GetReligion());
        }
    }
}

int32_t CCharacter::CountDistinctAncestors(const CCharacter& first, const CCharacter& second, bool& found)
{
    const CCharacter* a = &first;
    const CCharacter* b = &second;
    if (!a->IsValid())
        std::swap(a, b);
    NewbornPedigree own;
    own.Fill(*a, nullptr, found);
    if (!b->IsValid())
        return int32_t(own.size) + NewbornPedigree::Capacity;
    NewbornPedigree other;
    other.Fill(*b, &own, found);
    return int32_t(own.size + other.size);
}

void CCharacter::InitChildAttributes()
{
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (m_Attributes.Get(attribute) <= 0)
            m_Attributes.SetClamped(attribute, std::clamp(GetSyncRandom() % 10, 0, 100));
    }
}

bool CCharacter::HasTwinChildren() const
{
    return std::any_of(m_Children.begin(), m_Children.end(),
                       [](const CCharacter* child) { return child->GetTwin().IsValid(); });
}

int32_t CCharacter::GetTwinChance() const
{
    int32_t chance = 7;
    if (m_Age >= 26 && m_Age <= 34)
        chance += 2;
    if (!m_Mother->HasTwinChildren())
        chance -= 5;
    if (m_Mother->GetMother().HasTwinChildren())
        chance += 3;
    if (m_Father->GetMother().HasTwinChildren())
        chance += 3;
    return chance;
}

CString CCharacter::ChooseFirstName(uint32_t pick, int32_t) const
{
    const SCultureNameList& names = IsFemale() ? m_Culture->GetFemaleNames() : m_Culture->GetMaleNames();
    if (names.weightSum <= 0)
        return CString();
    int64_t left = int64_t(pick % uint32_t(names.weightSum));
    for (size_t index = 0; index < names.names.size() && index < names.weights.size(); ++index) {
        left -= names.weights[index];
        if (left < 0)
            return names.names[index];
    }
    return CString();
}
