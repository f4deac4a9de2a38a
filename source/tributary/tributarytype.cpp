// CTributaryType: the shared null tributary type.
#include "source/tributary/tributarytype.h"

#include <cstring>

#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"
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

int32_t CTributaryType::ReadMember(CParser& parser, int32_t key)
{
    const char* text = parser.GetToklhs().GetText();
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
