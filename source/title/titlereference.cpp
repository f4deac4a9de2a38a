// CTitleReference: writing a title's key or its block, reading the three forms, and making a created
// title again when a save names one the world does not have.
#include "source/title/titlereference.h"

#include <cctype>
#include <limits>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {
// A key the text lexer reads back as one word when written without quotes.
bool IsPlainWord(const CString& key)
{
    if (key.empty())
        return false;
    for (const char c : key) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) == 0 && c != '_' && c != '-' && c != '.' && c != '\'' && byte < 0x80)
            return false;
    }
    return true;
}

}  // namespace

CTitleReference::CTitleReference(const CLandedTitle& title) : m_Title(title.GetKey()), m_IsDynamic(title.IsDynamic())
{
    const CLandedTitle& root = title.GetBaseTitle();
    if (root.IsValid()) {
        m_BaseTitle = root.GetKey();
        m_IsCustom = true;
    }
}

CTitleReference::CTitleReference(CParser& parser)
{
    Read(parser);
}

bool CTitleReference::Write(CScriptWriter& writer) const
{
    if (!m_BaseTitle.empty() || m_IsCustom || m_IsDynamic)
        return CPersistent::Write(writer);
    const CString key = m_Title.size() > MaxWrittenKey ? CString(m_Title.substr(0, MaxWrittenKey)) : m_Title;
    // Binary saves keep every key as a string token; a text save writes a word bare and anything the lexer
    // would split quoted, so that it reads back whole.
    if (writer.IsBinary() || IsPlainWord(key)) {
        writer.WriteValueToken(CToken(key));
        writer.WriteToken(TOKEN_NEWLINE);
    } else {
        writer.WriteString(key);
    }
    return true;
}

void CTitleReference::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_title);
    writer.WriteString(m_Title.size() > MaxWrittenKey ? CString(m_Title.substr(0, MaxWrittenKey)) : m_Title);
    if (!m_BaseTitle.empty()) {
        writer.WriteKey(KW_base_title);
        writer.WriteString(m_BaseTitle);
    }
    if (m_IsCustom)
        writer.WriteBool(KW_is_custom, true);
    if (m_IsDynamic)
        writer.WriteBool(KW_is_dynamic, true);
}

int32_t CTitleReference::Read(CParser& parser)
{
    const CToken& value = parser.GetTokrhs();
    if (value.GetKind() == TOKEN_OPEN_BRACE)
        return CPersistent::Read(parser);
    if (value.GetKind() == TOKEN_NUMBER) {
        uint32_t id = 0;
        parser.ReadUInt(id);
        m_Title = id <= std::numeric_limits<uint16_t>::max()
                      ? CTitleDatabase::Instance().FindTitleByIndex(uint16_t(id)).GetKey()
                      : GetNullTitle().GetKey();
        return 1;
    }
    parser.ReadString(m_Title);
    return 1;
}

int32_t CTitleReference::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_title:
        return parser.ReadString(m_Title) ? 1 : 0;
    case KW_base_title:
        return parser.ReadString(m_BaseTitle) ? 1 : 0;
    case KW_is_custom:
        return parser.ReadBool(m_IsCustom) ? 1 : 0;
    case KW_is_dynamic:
        return parser.ReadBool(m_IsDynamic) ? 1 : 0;
    default:
        return parser.ReportUnexpected();
    }
}

CLandedTitle& CTitleReference::Resolve() const
{
    CTitleDatabase& titles = CTitleDatabase::Instance();
    if (!m_Title.empty()) {
        CLandedTitle& found = titles.FindLandedTitle(m_Title);
        if (found.IsValid())
            return found;
    }
    if (!m_IsCustom && !m_IsDynamic)
        return GetNullTitle();
    CLandedTitle& base = m_IsCustom && !m_BaseTitle.empty() ? titles.FindLandedTitle(m_BaseTitle) : GetNullTitle();
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Creating title " << m_Title << " based on " << base.GetName() << " on date "
                                    << CCurrentGameState::GetWorldDate().ToString() << std::endl;
    return titles.CreateLandedTitle(m_Title, TitleTierFromKey(m_Title), m_IsDynamic, &base);
}
