// CTitle: construction, the shared keys and the null title of no kind.
#include "source/title/title.h"

#include <stdexcept>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"

namespace {

// A key without a text names itself.
CString LocalizeOrKey(const CString& key)
{
    return HasLocalization(key) ? Localize(key) : key;
}

class CNullBaseTitle : public CTitle
{
public:
    CNullBaseTitle() : CTitle(CString(), 0) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CTitle::CTitle(const CString& key, uint16_t id) : m_Key(key), m_Id(id)
{
    m_Name = LocalizeOrKey(key.empty() ? CString("NO_TITLE") : key);
    if (key.empty())
        return;
    try {
        m_KeyToken = int32_t(GetOrAddTokenId(key));
    } catch (const std::runtime_error&) {
        // The registry is full: the title keeps no token, as a title without a key.
        m_KeyToken = 0;
    }
}

CTitle::~CTitle() = default;

int32_t CTitle::GetDignityValue(const CCharacter&) const
{
    return 0;
}

int32_t CTitle::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_title:
        parser.ReadString(m_RankTitle);
        return 1;
    case KW_title_female:
        parser.ReadString(m_RankTitleFemale);
        return 1;
    case KW_foa:
        parser.ReadString(m_FormOfAddress);
        return 1;
    case KW_dignity:
        parser.ReadFixedPoint(m_Dignity);
        return 1;
    case KW_is_voter:
        parser.ReadBool(m_IsVoter);
        return 1;
    case KW_is_offmap_holder:
        parser.ReadBool(m_IsOffmapHolder);
        return 1;
    case KW_allow:
    case KW_gain_effect:
    case KW_lose_effect:
    case KW_retire_effect:
    case KW_death_effect:
        // Conditions and effects are passed over until the script language reads them.
        parser.SkipValue();
        return 1;
    default:
        ReportUnknownField(parser);
        return 0;
    }
}

void CTitle::ReportUnknownField(CParser& parser) const
{
    LOG_LINE(LOG_ERROR) << "Unknown field '" << parser.GetTokenText() << "' in file " << parser.GetFileName()
                        << ", line " << parser.GetLexer().GetLine();
    parser.SkipValue();
}

CTitle& GetNullBaseTitle()
{
    static CNullBaseTitle null;
    return null;
}
