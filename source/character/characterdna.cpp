// CCharacter: portrait DNA inherited from parents, twins or children (or made up) and the portrait
// properties picked by weight and checked against the portrait type; every draw is seeded by the id, so a
// character looks the same on every run and every machine.
#include <vector>

#include "korvathlib/graphics/portraittype.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/orvelidler/orvelidler.h"
#include "source/portrait/portraitdna.h"
#include "source/portrait/portraitpropertydatabase.h"
#include "source/portrait/portraittypetable.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"

namespace {

// The chance that a letter of a twin's DNA is drawn afresh, and of a child's.
constexpr double TwinMutationChance = 0.05;
constexpr double ChildMutationChance = 0.1;
// Generations of forebears given DNA when a character's family lacks it.
constexpr int32_t FamilyDnaGenerations = 4;
// The portrait property whose value a regeneration keeps.
constexpr int32_t KeptPortraitProperty = 4;
// The in-game view's refresh of the local player's portrait.
constexpr int32_t PortraitRefreshId = 3;

int32_t DnaLength()
{
    return NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES;
}

// The other parent's DNA, given DNA first when it has none, or a random DNA without a valid parent.
CString OtherParentDna(CCharacter& parent, int32_t generations, uint32_t& seed)
{
    if (!parent.IsValid())
        return MakeRandomDna(seed, DnaLength());
    if (parent.GetDna().empty())
        GenerateDNA(parent, generations, nullptr, nullptr, nullptr);
    return parent.GetDna();
}

const CPortraitPropertyDatabase* PortraitProperties()
{
    return GetPortraitPropertyDatabase();
}

// The value stored at the position: 0 for '0', 1 .. 26 for 'a' .. 'z', -1 for any other letter and 0
// past the end.
int32_t PortraitValueAt(const CString& properties, size_t position)
{
    if (position >= properties.size())
        return 0;
    const char letter = properties[position];
    if (letter == '0')
        return 0;
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a' + 1;
    return -1;
}

void StorePortraitValue(CString& properties, size_t position, int32_t value)
{
    while (properties.size() <= position)
        properties.push_back('0');
    const int32_t stored = ((value % 27) + 27) % 27;
    properties[position] = stored == 0 ? '0' : char('a' + stored - 1);
}

}  // namespace

CString GetPortraitTypeName(const CCharacter& character)
{
    const CString& culture = character.GetGraphicalCulture().GetKey();
    return culture.empty() ? CString() : CString("PORTRAIT_") + culture;
}

void GenerateDNA(CCharacter& character, int32_t generations, CCharacter* fatherOverride, CCharacter* motherOverride,
                 const uint32_t* seedOverride)
{
    uint32_t seed = seedOverride != nullptr ? *seedOverride : character.GetId();
    CCharacter& father = fatherOverride != nullptr ? *fatherOverride : character.GetFather();
    CCharacter& mother = motherOverride != nullptr ? *motherOverride : character.GetMother();
    const int32_t length = DnaLength();
    if (generations >= 0) {
        if (mother.IsValid() && !mother.GetDna().empty()) {
            for (const CCharacter* sibling : mother.GetChildren()) {
                if (sibling == &character || &sibling->GetFather() != &father ||
                    sibling->GetBirthDate() != character.GetBirthDate() || sibling->GetDna().empty())
                    continue;
                character.SetDna(CombineDna(sibling->GetDna(), sibling->GetDna(), TwinMutationChance, seed, length));
                return;
            }
        }
        const int32_t older = generations - 1;
        if (father.IsValid() && !father.GetDna().empty()) {
            const CString other = OtherParentDna(mother, older, seed);
            character.SetDna(CombineDna(father.GetDna(), other, ChildMutationChance, seed, length));
        } else if (mother.IsValid() && !mother.GetDna().empty()) {
            const CString other = OtherParentDna(father, older, seed);
            character.SetDna(CombineDna(mother.GetDna(), other, ChildMutationChance, seed, length));
        }
        if (character.GetDna().empty()) {
            for (CCharacter* child : character.GetChildren()) {
                if (child->GetDna().empty())
                    continue;
                CCharacter* partner = &child->GetFather() == &character   ? &child->GetMother()
                                      : &child->GetMother() == &character ? &child->GetFather()
                                                                          : nullptr;
                if (partner != nullptr && !partner->IsValid())
                    break;
                const CString other =
                    partner != nullptr ? OtherParentDna(*partner, older, seed) : MakeRandomDna(seed, length);
                character.SetDna(CombineDna(child->GetDna(), other, ChildMutationChance, seed, length));
                break;
            }
        }
    }
    if (character.GetDna().empty())
        character.SetDna(MakeRandomDna(seed, length));
}

void CCharacter::EnsureFamilyDNA()
{
    for (CCharacter* parent : {m_Father, m_Mother}) {
        if (parent->IsValid() && parent->GetDna().empty())
            GenerateDNA(*parent, FamilyDnaGenerations, nullptr, nullptr, nullptr);
    }
    for (CCharacter* child : m_Children) {
        if (child->GetDna().empty())
            GenerateDNA(*child, FamilyDnaGenerations, nullptr, nullptr, nullptr);
    }
}

void CCharacter::CheckDna()
{
    CCharacter& character = *this;
    const CString& dna = character.GetDna();
    bool bad = false;
    for (char letter : dna)
        bad = bad || !(letter == '0' || (letter >= 'a' && letter <= 'z'));
    if (!bad)
        return;
    // A letter no portrait knows is drawn afresh from the id; the good ones stay.
    uint32_t seed = character.GetId();
    CString mended = dna;
    for (char& letter : mended) {
        const int32_t draw = GameRandom(seed);
        if (!(letter == '0' || (letter >= 'a' && letter <= 'z')))
            letter = char('a' + draw % 26);
    }
    character.SetDna(mended);
}

void CCharacter::GeneratePortraitProperties()
{
    const CPortraitPropertyDatabase* database = PortraitProperties();
    uint32_t seed = GetId();
    CScope scope(*this, GetNullTitle());
    scope.SetSeeds(seed);
    const bool existed = !m_Properties.empty();
    CString properties = m_Properties;
    if (database != nullptr) {
        for (const auto& definition : database->GetEntries()) {
            const size_t position = size_t(definition->GetIndex());
            if (existed && position == size_t(KeptPortraitProperty))
                continue;
            const int32_t draw = GameRandom(seed);
            const int32_t value = definition->GetOptionCount() == 0 ? draw : definition->PickOption(draw, scope);
            StorePortraitValue(properties, position, value);
        }
    }
    m_Properties = properties;
    CheckPortraitProperties(*this, true);
}

void CheckPortraitProperties(CCharacter& character, bool backward)
{
    character.ClearPortraitPropertiesPending();
    const CPortraitType* type = CPortraitTypeTable::Instance().Find(GetPortraitTypeName(character));
    const CPortraitPropertyDatabase* database = PortraitProperties();
    if (type == nullptr || database == nullptr)
        return;
    uint32_t seed = character.GetId();
    CScope scope(character, GetNullTitle());
    scope.SetSeeds(seed);
    const int32_t beard = FindPortraitLayerPosition(*type, "beard");
    int32_t hair = FindPortraitLayerPosition(*type, "hair");
    if (hair < 0)
        hair = FindPortraitLayerPosition(*type, "undermain");
    const auto& definitions = database->GetEntries();
    const size_t count = definitions.size();
    CString properties = character.GetPortraitProperties();
    const bool empty = properties.empty();
    bool changed = false;
    for (bool pass = true; pass;) {
        pass = false;
        for (size_t step = 0; step < count; ++step) {
            const size_t position = backward ? count - 1 - step : step;
            const CPortraitProperty& definition = *definitions[position];
            if (definition.GetOptionCount() == 0)
                continue;
            bool repick = empty;
            if (!repick) {
                const bool kept =
                    character.HasForcedPortrait() && (int32_t(position) == beard || int32_t(position) == hair);
                const SPortraitLayer* layer = FindPortraitLayerOfProperty(*type, int32_t(position));
                if (kept) {
                    repick = false;
                } else if (layer == nullptr || !DoesPortraitLayerKeepOption(*layer)) {
                    repick = true;
                } else {
                    // A letter outside '0' and 'a' .. 'z' is never an option: it is picked again.
                    const int32_t value = PortraitValueAt(properties, position);
                    repick = value < 0 || value >= definition.GetOptionCount() ||
                             definition.GetOptionWeight(value, scope) <= 0;
                }
            }
            if (repick) {
                StorePortraitValue(properties, position, definition.PickOption(GameRandom(seed), scope));
                changed = true;
            }
        }
        if (!backward && changed) {
            backward = true;
            pass = true;
        }
    }
    character.SetPortraitProperties(properties);
    const CCharRulerData* ruler = character.GetRulerData();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0 &&
        &CCurrentGameState::GetLocalCharacter() == &character && state != nullptr && state->GetInterface() != nullptr)
        state->GetInterface()->RefreshById(PortraitRefreshId);
}
