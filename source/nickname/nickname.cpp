// CNickname: the text of a nickname, the shared null nickname, and the reader of a nickname block.
#include "source/nickname/nickname.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"

namespace {

class CNullNickname : public CNickname
{
public:
    CNullNickname() : CNickname(CString(), false) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CString CNickname::GetText() const
{
    return LocalizeKnownKey(m_Key);
}

const CNickname& GetNullNickname()
{
    static const CNullNickname null;
    return null;
}

int32_t CNicknameDefinition::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_is_prefix) {
        parser.SkipValue();
        return 0;
    }
    bool prefix = false;
    parser.ReadBool(prefix);
    m_Nickname.SetPrefix(prefix);
    return 1;
}
