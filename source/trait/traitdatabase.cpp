// The trait database and its default trait.
#include "source/trait/traitdatabase.h"

#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/trait/trait.h"

namespace {

class CDefaultTrait : public CTrait
{
public:
    CDefaultTrait() : CTrait(CString()) {}
    bool IsValid() const override { return false; }
};

std::unique_ptr<CTraitDatabase>& TraitDatabaseInstance()
{
    static std::unique_ptr<CTraitDatabase> instance;
    return instance;
}

// Indices are 16 bits wide and the highest value marks no trait.
constexpr size_t MaxTraits = 0xffff;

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

CTraitDatabase::CTraitDatabase() = default;
CTraitDatabase::~CTraitDatabase() = default;

void CTraitDatabase::Load()
{
    ReadScriptFolder(FOLDER_COMMON_TRAITS, [this](CParser& parser) {
        ReadEntryKeys(parser, [this](const CString& key) { Add(std::make_unique<CTrait>(key)); });
    });
}

const CTrait& CTraitDatabase::Add(std::unique_ptr<CTrait> trait)
{
    if (m_Traits.size() >= MaxTraits)
        return GetDefaultTrait();
    trait->SetIndex(uint16_t(m_Traits.size()));
    m_Traits.push_back(std::move(trait));
    return *m_Traits.back();
}

const CTrait& CTraitDatabase::GetTrait(int32_t index) const
{
    return index >= 0 && index < int32_t(m_Traits.size()) ? *m_Traits[size_t(index)] : GetDefaultTrait();
}

const CTrait& CTraitDatabase::FindByKey(const CString& key) const
{
    for (const std::unique_ptr<CTrait>& trait : m_Traits) {
        if (trait->GetKey() == key)
            return *trait;
    }
    return GetDefaultTrait();
}

const CTrait& GetDefaultTrait()
{
    static const CDefaultTrait trait;
    return trait;
}
