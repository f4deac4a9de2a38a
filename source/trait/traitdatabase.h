// CTraitDatabase: the traits of the world by index and by key, the lists and special slots the game asks
// for, and the default (null) trait.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvathlib/base/cstring.h"

class CParser;
class CTrait;

// The special roles a trait can have; the default trait fills each until a trait of the role is read.
enum ETraitSlot : int32_t
{
    TRAIT_SLOT_INBRED,
    TRAIT_SLOT_LUNATIC,
    TRAIT_SLOT_BASTARD,
    TRAIT_SLOT_LEGIT_BASTARD,
    TRAIT_SLOT_PREGNANT,
    TRAIT_SLOT_EXCOMMUNICATED,
    TRAIT_SLOT_KINSLAYER,
    TRAIT_SLOT_HOMOSEXUAL,
    TRAIT_SLOT_TWIN,
    TRAIT_SLOT_SAYYID,
    TRAIT_SLOT_MIRZA,
    TRAIT_SLOT_BORN_IN_THE_PURPLE,
    TRAIT_SLOT_SIEGE_LEADER,
    TRAIT_SLOT_MONK,
    TRAIT_SLOT_NUN,
    TRAIT_SLOT_DECADENT,
    TRAIT_SLOT_CASTE_TIER_1,
    TRAIT_SLOT_CASTE_TIER_3,
    TRAIT_SLOT_CASTE_TIER_2,
    TRAIT_SLOT_COUNT,
};

// The lists of traits the game walks.
enum ETraitList : int32_t
{
    TRAIT_LIST_INTRIGUE_EDUCATION,
    TRAIT_LIST_DIPLOMACY_EDUCATION,
    TRAIT_LIST_STEWARDSHIP_EDUCATION,
    TRAIT_LIST_MARTIAL_EDUCATION,
    TRAIT_LIST_LEARNING_EDUCATION,
    TRAIT_LIST_EDUCATION,
    TRAIT_LIST_GENERAL,
    TRAIT_LIST_INHERITABLE,
    TRAIT_LIST_PERSONALITY,
    TRAIT_LIST_LIFESTYLE,
    TRAIT_LIST_HEALTH,
    TRAIT_LIST_EPIDEMIC,
    TRAIT_LIST_RANDOM_LEADER,
    TRAIT_LIST_CASTE,
    TRAIT_LIST_RELIGIOUS_BRANCH,
    TRAIT_LIST_CHILDHOOD,
    TRAIT_LIST_SYMPTOM,
    TRAIT_LIST_COUNT,
};

// Index 0 is the default trait; the traits of the files follow from 1 in reading order.
class CTraitDatabase
{
public:
    // Created empty on first use.
    static CTraitDatabase& Instance();
    // Deletes the traits; the next Instance makes a new database.
    static void Destroy();

    CTraitDatabase();
    CTraitDatabase(const CTraitDatabase&) = delete;
    CTraitDatabase& operator=(const CTraitDatabase&) = delete;
    ~CTraitDatabase();

    // Reads common/traits in place of any earlier content: every top-level block is a trait, sorted into
    // the lists and slots as it is read; then every trait resolves its opposites, opinions and cost.
    void Load();
    // Only the default trait remains.
    void Clear();
    // The traits of one parser's input, each read and sorted; references are resolved by ResolveAll.
    void ReadFile(CParser& parser);
    // Resolves every trait's references in index order and logs each trait.
    void ResolveAll();
    // Gives the trait the next index and makes its key find it; the default trait once the 16-bit
    // indices are used up.
    const CTrait& Add(std::unique_ptr<CTrait> trait);
    // The trait of the index, else the default trait.
    const CTrait& GetTrait(int32_t index) const;
    // The trait of the key (exact; the later of two traits of one key), else the default trait. The empty
    // key finds the default trait.
    const CTrait& FindByKey(const CString& key) const;
    // The same for the database's own resolution step; null when no trait has the key.
    CTrait* FindMutable(const CString& key) const;
    int32_t GetCount() const { return int32_t(m_Traits.size()); }
    const std::vector<const CTrait*>& GetList(ETraitList list) const { return m_Lists[list]; }
    const CTrait& GetSlot(ETraitSlot slot) const { return *m_Slots[slot]; }
    // Empties the holder lists of the cached traits; a game set up or loaded fills them anew.
    void ClearCachedHolders();

private:
    void Classify(CTrait& trait);

    std::vector<std::unique_ptr<CTrait>> m_Owned;
    std::vector<const CTrait*> m_Traits;
    std::unordered_map<std::string, CTrait*> m_ByKey;
    std::vector<const CTrait*> m_Lists[TRAIT_LIST_COUNT];
    const CTrait* m_Slots[TRAIT_SLOT_COUNT];
};

// The trait of bad indices and unknown keys: never valid, an empty modifier.
const CTrait& GetDefaultTrait();
