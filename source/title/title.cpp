// CTitle: construction, the shared keys and the null title of no kind.
#include "source/title/title.h"

#include <stdexcept>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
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
        // Conditions are passed over until the script language reads them.
        parser.SkipValue();
        return 1;
    case KW_gain_effect:
    case KW_lose_effect:
    case KW_retire_effect:
    case KW_death_effect:
        // The block is kept for the script language's runner; only its presence is known here.
        m_Effects[key == KW_gain_effect     ? TITLE_EFFECT_GAIN
                  : key == KW_lose_effect   ? TITLE_EFFECT_LOSE
                  : key == KW_retire_effect ? TITLE_EFFECT_RETIRE
                                            : TITLE_EFFECT_DEATH] = true;
        parser.SkipValue();
        return 1;
    default:
        ReportUnknownField(parser);
        return 0;
    }
}

namespace {

TitleEffectRunner InstalledEffectRunner = nullptr;

}  // namespace

void CTitle::RunEffect(int32_t effect, CCharacter& root, CCharacter& from) const
{
    if (effect >= 0 && effect < TITLE_EFFECT_COUNT && m_Effects[effect] && InstalledEffectRunner != nullptr)
        InstalledEffectRunner(*this, effect, root, from);
}

TitleEffectRunner CTitle::SetEffectRunner(TitleEffectRunner runner)
{
    const TitleEffectRunner previous = InstalledEffectRunner;
    InstalledEffectRunner = runner;
    return previous;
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

CString CTitle::GetNameFor(const CCharacter&) const
{
    return m_Name;
}

CString CTitle::GetShownName(const CCharacter& holder) const
{
    const CString& key = holder.IsFemale() && !m_RankTitleFemale.empty() ? m_RankTitleFemale : m_RankTitle;
    return key.empty() ? m_Name : LocalizeKnownKey(key);
}
