// CReligionModifier: its reader and the shared null definition.
#include "source/modifier/religionmodifier.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"

namespace {

class CNullReligionModifier : public CReligionModifier
{
public:
    CNullReligionModifier() : CReligionModifier(-1, CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

int32_t CReligionModifier::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_authority && parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReadInt(m_Authority);
        return 1;
    }
    parser.SkipValue();
    return 0;
}

CString CReligionModifier::GetLocalizedName() const
{
    return LocalizeKnownKey(GetName());
}

const CReligionModifier& GetNullReligionModifier()
{
    static const CNullReligionModifier null;
    return null;
}
