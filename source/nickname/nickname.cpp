// CNickname: the text of a nickname and the shared null nickname.
#include "source/nickname/nickname.h"

#include "korvathlib/localize.h"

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
