// CTributaryType: the shared null tributary type.
#include "source/tributary/tributarytype.h"

#include <cstring>

#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"
#include "source/script/modifiedvalue.h"
#include "source/tributary/tributarytypedatabase.h"

namespace {
class CNullTributaryType : public CTributaryType
{
public:
    CNullTributaryType() : CTributaryType(-1, 0) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullTributaryType> NullTributaryType;
}  // namespace

CTributaryType& GetNullTributaryType()
{
    return NullTributaryType.Get();
}

CGuardedObjectBase& GetNullTributaryTypeStore()
{
    return NullTributaryType;
}

CTributaryType::CTributaryType(int32_t index, int32_t tokenId) : CPendingTokenEntry(index, tokenId)
{
}

CTributaryType::~CTributaryType() = default;

const CModifiedValue* CTributaryType::GetBondValue(int32_t which) const
{
    return which >= 0 && which < BOND_VALUE_COUNT ? m_BondValues[which].get() : nullptr;
}

namespace {
constexpr const char* TributaryBondValueKeys[BOND_VALUE_COUNT] = {"prestige_to_suzerain", "prestige_to_tributary",
                                                                  "piety_to_suzerain", "piety_to_tributary"};
}  // namespace

int32_t CTributaryType::ReadMember(CParser& parser, int32_t key)
{
    const char* text = parser.GetToklhs().GetText();
    for (int32_t which = 0; which < BOND_VALUE_COUNT; ++which) {
        if (std::strcmp(text, TributaryBondValueKeys[which]) != 0)
            continue;
        auto value = std::make_unique<CModifiedFloatValue>(0.0f);
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            value->Read(parser);
        } else {
            float base = 0.0f;
            if (!parser.ReadFloat(base))
                return 1;
            value = std::make_unique<CModifiedFloatValue>(base);
        }
        m_BondValues[which] = std::move(value);
        return 1;
    }
    if (std::strcmp(text, "tributary_plural") == 0 || std::strcmp(text, "tribute_name") == 0) {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Not a localisation key");
        parser.ReadString(std::strcmp(text, "tribute_name") == 0 ? m_TributeName : m_TributaryPlural);
        return 1;
    }
    bool* setting = std::strcmp(text, "breaks_at_tributary_death") == 0  ? &m_BreaksAtTributaryDeath
                    : std::strcmp(text, "breaks_at_suzerain_death") == 0 ? &m_BreaksAtSuzerainDeath
                    : std::strcmp(text, "breaks_on_realm_change") == 0   ? &m_BreaksOnRealmChange
                                                                         : nullptr;
    if (setting == nullptr)
        return CPendingTokenEntry::ReadMember(parser, key);
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Not a yes/no value");
    parser.ReadBool(*setting);
    return 1;
}

const CTributaryType& FindTributaryType(const CString& name)
{
    const CTributaryTypeDatabase* types = GetTributaryTypeDatabase();
    if (types != nullptr && !name.empty()) {
        for (const auto& type : types->GetEntries()) {
            if (type->GetName() == name)
                return *type;
        }
    }
    return GetNullTributaryType();
}
