// The trait database: reading common/traits, sorting the traits into lists and slots, and the default
// trait.
#include "source/trait/traitdatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"
#include "source/trait/trait.h"

namespace {

class CDefaultTrait : public CTrait
{
public:
    CDefaultTrait() : CTrait(CString(), 0) {}
    bool IsValid() const override { return false; }
};

std::unique_ptr<CTraitDatabase>& TraitDatabaseInstance()
{
    static std::unique_ptr<CTraitDatabase> instance;
    return instance;
}

// Indices are 16 bits wide and the highest value marks no trait.
constexpr size_t MaxTraits = 0xffff;

struct SSpecialName
{
    const char* key;
    ETraitSlot slot;
    ETraitFlag flag;
};

constexpr ETraitSlot NoSlot = TRAIT_SLOT_COUNT;
constexpr ETraitFlag NoFlag = TRAIT_FLAG_COUNT;

// Compared in this order; the first match applies and keeps the trait out of the education and general
// lists.
constexpr SSpecialName SpecialNames[] = {
    {"bastard", TRAIT_SLOT_BASTARD, TRAIT_BASTARD},
    {"legit_bastard", TRAIT_SLOT_LEGIT_BASTARD, TRAIT_BASTARD},
    {"pregnant", TRAIT_SLOT_PREGNANT, TRAIT_PREGNANT},
    {"excommunicated", TRAIT_SLOT_EXCOMMUNICATED, TRAIT_EXCOMMUNICATED},
    {"kinslayer", TRAIT_SLOT_KINSLAYER, TRAIT_KINSLAYER},
    {"imbecile", NoSlot, TRAIT_IMBECILE},
    {"homosexual", TRAIT_SLOT_HOMOSEXUAL, TRAIT_HOMOSEXUAL},
    {"vudaduru", NoSlot, TRAIT_CRUSADER},
    {"mujahid", NoSlot, TRAIT_CRUSADER},
    {"twin", TRAIT_SLOT_TWIN, TRAIT_TWIN},
    {"sayyid", TRAIT_SLOT_SAYYID, TRAIT_SAYYID},
    {"mirza", TRAIT_SLOT_MIRZA, TRAIT_MIRZA},
    {"born_in_the_purple", TRAIT_SLOT_BORN_IN_THE_PURPLE, TRAIT_BORN_IN_THE_PURPLE},
    {"siege_leader", TRAIT_SLOT_SIEGE_LEADER, NoFlag},
    {"monk", TRAIT_SLOT_MONK, NoFlag},
    {"nun", TRAIT_SLOT_NUN, NoFlag},
};

}  // namespace

CTraitDatabase& CTraitDatabase::Instance()
{
    std::unique_ptr<CTraitDatabase>& instance = TraitDatabaseInstance();
    if (instance == nullptr)
        instance = std::make_unique<CTraitDatabase>();
    return *instance;
}

void CTraitDatabase::Destroy()
{
    TraitDatabaseInstance().reset();
}

CTraitDatabase::CTraitDatabase()
{
    Clear();
}

CTraitDatabase::~CTraitDatabase() = default;

void CTraitDatabase::Clear()
{
    m_Traits.assign(1, &GetDefaultTrait());
    m_ByKey.clear();
    for (std::vector<const CTrait*>& list : m_Lists)
        list.clear();
    for (const CTrait*& slot : m_Slots)
        slot = &GetDefaultTrait();
    m_Owned.clear();
}

void CTraitDatabase::Load()
{
    Clear();
    ReadScriptFolder(FOLDER_COMMON_TRAITS, [this](CParser& parser) { ReadFile(parser); });
    ResolveAll();
}

void CTraitDatabase::ReadFile(CParser& parser)
{
    ReadTopLevelBlocks(parser, [this](CParser& parser) {
        const CTrait& added = Add(std::make_unique<CTrait>(parser.GetTokenText(), GetCount()));
        if (!added.IsValid()) {
            parser.SkipValue();
            return;
        }
        CTrait& trait = *m_Owned.back();
        trait.Read(parser);
        Classify(trait);
    });
}

void CTraitDatabase::ResolveAll()
{
    const auto log = [](const CTrait& trait) {
        LOG_LINE(LOG_SETUP) << "Trait #" << trait.GetIndex() << " tag = " << trait.GetKey()
                            << " name = " << trait.GetName() << std::endl;
    };
    // The default trait is index 0 and has nothing to resolve; the owned traits follow in index order.
    log(GetDefaultTrait());
    for (const std::unique_ptr<CTrait>& trait : m_Owned) {
        trait->ResolveReferences();
        log(*trait);
    }
}

const CTrait& CTraitDatabase::Add(std::unique_ptr<CTrait> trait)
{
    if (m_Traits.size() >= MaxTraits)
        return GetDefaultTrait();
    trait->SetIndex(uint16_t(m_Traits.size()));
    m_ByKey[trait->GetKey()] = trait.get();
    m_Traits.push_back(trait.get());
    m_Owned.push_back(std::move(trait));
    return *m_Owned.back();
}

void CTraitDatabase::Classify(CTrait& trait)
{
    if (trait.HasFlag(TRAIT_INBRED))
        m_Slots[TRAIT_SLOT_INBRED] = &trait;
    if (trait.GetKey() == "lunatic")
        m_Slots[TRAIT_SLOT_LUNATIC] = &trait;
    const auto list = [this, &trait](ETraitList which, bool condition) {
        if (condition)
            m_Lists[which].push_back(&trait);
    };
    list(TRAIT_LIST_INHERITABLE, trait.GetInheritChance() > 0);
    list(TRAIT_LIST_PERSONALITY, trait.IsPersonality());
    list(TRAIT_LIST_LIFESTYLE, trait.IsLifestyle());
    list(TRAIT_LIST_HEALTH, trait.IsHealth());
    list(TRAIT_LIST_EPIDEMIC, trait.HasFlag(TRAIT_EPIDEMIC));
    list(TRAIT_LIST_RANDOM_LEADER, trait.HasFlag(TRAIT_LEADER) && !trait.HasFlag(TRAIT_NOT_RANDOM));
    list(TRAIT_LIST_CHILDHOOD, trait.HasFlag(TRAIT_CHILDHOOD));
    list(TRAIT_LIST_SYMPTOM, trait.HasFlag(TRAIT_SYMPTOM));
    list(TRAIT_LIST_CASTE, trait.GetCasteTier() != 0);
    if (trait.GetCasteTier() == 1)
        m_Slots[TRAIT_SLOT_CASTE_TIER_1] = &trait;
    else if (trait.GetCasteTier() == 2)
        m_Slots[TRAIT_SLOT_CASTE_TIER_2] = &trait;
    else if (trait.GetCasteTier() == 3)
        m_Slots[TRAIT_SLOT_CASTE_TIER_3] = &trait;
    list(TRAIT_LIST_RELIGIOUS_BRANCH, !trait.GetReligiousBranch().empty());

    for (const SSpecialName& special : SpecialNames) {
        if (trait.GetKey() != special.key)
            continue;
        if (special.slot != NoSlot)
            m_Slots[special.slot] = &trait;
        if (special.flag != NoFlag)
            trait.SetFlag(special.flag, true);
        return;
    }
    if (trait.GetKey() == "decadent") {
        m_Slots[TRAIT_SLOT_DECADENT] = &trait;
        return;
    }
    if (trait.HasFlag(TRAIT_EDUCATION)) {
        static constexpr ETraitList ByAttribute[] = {TRAIT_LIST_DIPLOMACY_EDUCATION, TRAIT_LIST_MARTIAL_EDUCATION,
                                                     TRAIT_LIST_STEWARDSHIP_EDUCATION, TRAIT_LIST_INTRIGUE_EDUCATION,
                                                     TRAIT_LIST_LEARNING_EDUCATION};
        m_Lists[TRAIT_LIST_EDUCATION].push_back(&trait);
        const int32_t attribute = trait.GetAttribute();
        if (attribute < 0 || attribute > 4) {
            LOG_LINE(LOG_ERROR) << "Trait '" << trait.GetName()
                                << "' is marked as an education trait but has no attribute group." << std::endl;
            return;
        }
        m_Lists[ByAttribute[attribute]].push_back(&trait);
        return;
    }
    if (!trait.HasFlag(TRAIT_INCAPACITATING))
        m_Lists[TRAIT_LIST_GENERAL].push_back(&trait);
}

const CTrait& CTraitDatabase::GetTrait(int32_t index) const
{
    return index >= 0 && index < GetCount() ? *m_Traits[size_t(index)] : GetDefaultTrait();
}

const CTrait& CTraitDatabase::FindByKey(const CString& key) const
{
    const CTrait* trait = FindMutable(key);
    return trait != nullptr ? *trait : GetDefaultTrait();
}

CTrait* CTraitDatabase::FindMutable(const CString& key) const
{
    const auto found = m_ByKey.find(key);
    return found != m_ByKey.end() ? found->second : nullptr;
}

void CTraitDatabase::ClearCachedHolders()
{
    for (const std::unique_ptr<CTrait>& trait : m_Owned) {
        if (trait->HasFlag(TRAIT_CACHED))
            trait->GetCachedHolders().clear();
    }
}

const CTrait& GetDefaultTrait()
{
    static const CDefaultTrait trait;
    return trait;
}
