// The static modifiers by name, their fixed slots and the per-point attribute modifiers.
#include "source/modifier/staticmodifierdatabase.h"

#include <cstring>

#include "korvathlib/base/namehashtable.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierreader.h"

namespace {

// In the order of the slots.
const char* const StaticModifierSlotNames[STATIC_SLOT_COUNT] = {
    "base_values",
    "very_easy_player",
    "easy_player",
    "normal_player",
    "hard_player",
    "very_hard_player",
    "very_easy_ai",
    "easy_ai",
    "normal_ai",
    "hard_ai",
    "very_hard_ai",
    "static_diplomacy_mod",
    "static_martial_mod",
    "static_stewardship_mod",
    "static_intrigue_mod",
    "static_learning_mod",
    "age_child",
    "age_teen",
    "age_young",
    "age_adult",
    "age_old",
    "age_very_old",
    "in_seclusion",
};

std::unique_ptr<CStaticModifierDatabase>& StaticModifierDatabaseInstance()
{
    static std::unique_ptr<CStaticModifierDatabase> instance;
    return instance;
}

}  // namespace

CStaticModifierDatabase& CStaticModifierDatabase::Instance()
{
    std::unique_ptr<CStaticModifierDatabase>& instance = StaticModifierDatabaseInstance();
    if (instance == nullptr)
        instance = std::make_unique<CStaticModifierDatabase>();
    return *instance;
}

void CStaticModifierDatabase::Destroy()
{
    StaticModifierDatabaseInstance().reset();
}

CStaticModifierDatabase::CStaticModifierDatabase() = default;
CStaticModifierDatabase::~CStaticModifierDatabase() = default;

void CStaticModifierDatabase::Load(const CString& staticModifierFile)
{
    const auto readModifiers = [this](CParser& parser) {
        while (parser.GetLexer().Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                parser.SkipValue();
                continue;
            }
            CKeyedModifier& modifier = Add(std::make_unique<CKeyedModifier>(parser.GetTokenText()));
            CModifierReader reader(modifier);
            reader.Read(parser);
        }
    };
    ReadScriptFile(staticModifierFile, readModifiers);
    ReadScriptFolder(FOLDER_COMMON_EVENT_MODIFIERS, readModifiers);
    ResolveFixedSlots();
}

CKeyedModifier& CStaticModifierDatabase::Add(std::unique_ptr<CKeyedModifier> modifier)
{
    const CString& key = modifier->GetKey();
    m_Buckets[NameHash(key.data(), key.size()) % BucketCount].push_back(modifier.get());
    m_Modifiers.push_back(std::move(modifier));
    return *m_Modifiers.back();
}

bool CStaticModifierDatabase::AddNamed(CModifier& sum, const char* name)
{
    const CKeyedModifier* modifier = Instance().Find(name);
    if (modifier == nullptr)
        return false;
    sum.Add(*modifier);
    return true;
}

CKeyedModifier* CStaticModifierDatabase::Find(const CString& name) const
{
    const std::vector<CKeyedModifier*>& bucket = m_Buckets[NameHash(name.data(), name.size()) % BucketCount];
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
        const CString& key = (*it)->GetKey();
        if (key.size() == name.size() && std::memcmp(key.data(), name.data(), key.size()) == 0)
            return *it;
    }
    return nullptr;
}

void CStaticModifierDatabase::ResolveFixedSlots()
{
    for (int32_t slot = 0; slot < STATIC_SLOT_COUNT; ++slot)
        m_Fixed[slot] = Find(StaticModifierSlotNames[slot]);
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        std::vector<std::unique_ptr<CKeyedModifier>>& table = m_AttributeTables[attribute];
        table.clear();
        const CKeyedModifier* base = m_Fixed[STATIC_DIPLOMACY_MOD + attribute];
        if (base == nullptr)
            continue;
        for (int32_t points = 1; points <= AttributeTableSize; ++points) {
            table.push_back(std::make_unique<CKeyedModifier>(*base));
            table.back()->MultiplyBy(points);
        }
    }
}

const CModifier& CStaticModifierDatabase::GetAttributeModifier(int32_t attribute, int32_t points,
                                                               std::unique_ptr<CModifier>& temporary) const
{
    if (attribute >= 0 && attribute < ATTRIBUTE_COUNT) {
        const std::vector<std::unique_ptr<CKeyedModifier>>& table = m_AttributeTables[attribute];
        if (points >= 1 && points <= int32_t(table.size()))
            return *table[size_t(points - 1)];
        if (const CKeyedModifier* base = m_Fixed[STATIC_DIPLOMACY_MOD + attribute]) {
            temporary = std::make_unique<CModifier>(*base);
            temporary->MultiplyBy(points);
            return *temporary;
        }
    }
    temporary = std::make_unique<CModifier>();
    return *temporary;
}
