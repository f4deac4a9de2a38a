// CFlagSet: setting, clearing and dating flags, and their save form.
#include "source/script/flagset.h"

#include <algorithm>
#include <cstring>

#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/script/flagregistry.h"

namespace {

CDate Today()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

// Whether the text lexer reads the name back as the same single word: no white space or control byte,
// nothing that ends a word, starts a comment or a quoted string.
bool IsBareWord(const CString& name)
{
    if (name.empty() || name.size() > size_t(CToken::MaxLength))
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || std::strchr("!\"#(),;<=>{}", c) != nullptr;
    });
}

}  // namespace

void CFlagSet::SetFlag(int32_t id)
{
    const auto found = std::find(m_Ids.begin(), m_Ids.end(), id);
    if (found != m_Ids.end()) {
        m_Dates[size_t(found - m_Ids.begin())] = Today();
        return;
    }
    if (id == -1)
        return;
    m_Ids.push_back(id);
    m_Dates.push_back(Today());
}

void CFlagSet::ClearFlag(int32_t id)
{
    const auto found = std::find(m_Ids.begin(), m_Ids.end(), id);
    if (found == m_Ids.end())
        return;
    const size_t i = size_t(found - m_Ids.begin());
    m_Ids[i] = m_Ids.back();
    m_Dates[i] = m_Dates.back();
    m_Ids.pop_back();
    m_Dates.pop_back();
}

CDate CFlagSet::GetFlagDate(int32_t id) const
{
    const auto found = std::find(m_Ids.begin(), m_Ids.end(), id);
    return found != m_Ids.end() ? m_Dates[size_t(found - m_Ids.begin())] : Date_1_1_1;
}

void CFlagSet::WriteMembers(CScriptWriter& writer) const
{
    for (size_t i = 0; i < m_Ids.size(); ++i) {
        const CString& registered = FlagRegistry::GetName(m_Ids[i]);
        if (registered.empty())
            continue;
        // What a token holds, so that the name reads back as written.
        const CString name = registered.SubString(0, CToken::MaxLength);
        const CString date = m_Dates[i].ToString();
        if (writer.IsBinary()) {
            writer.WriteValueToken(CToken(TOKEN_STRING, name));
            writer.WriteToken(TOKEN_EQUALS);
            writer.WriteValueToken(CToken(TOKEN_STRING, date + "\n"));
            continue;
        }
        for (int32_t level = 0; level < writer.GetDepth(); ++level)
            writer.WriteToken(TOKEN_TAB);
        if (IsBareWord(name))
            writer.WriteValueToken(CToken(TOKEN_STRING, name));
        else
            writer.WriteString(name, true);
        writer.WriteToken(TOKEN_EQUALS);
        writer.WriteValueToken(CToken(TOKEN_STRING, date));
        writer.WriteToken(TOKEN_NEWLINE);
    }
}

int32_t CFlagSet::ReadMember(CParser& parser, int32_t key)
{
    if (key == TOKEN_EQUALS)
        return 0;
    const int32_t id = FlagRegistry::GetId(parser.GetTokenText());
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        ReadBlockForm(parser, id);
        return 0;
    }
    CDate date = Date_1_1_1;
    date.Parse(parser.GetTokrhs().GetText());
    m_Ids.push_back(id);
    m_Dates.push_back(date);
    return 0;
}

void CFlagSet::ReadBlockForm(CParser& parser, int32_t id)
{
    CDate date = Date_1_1_1;
    CLexer& lexer = parser.GetLexer();
    int32_t statements = 0;
    for (;;) {
        const int32_t next = lexer.Peek().GetKind();
        if (next == TOKEN_END)
            break;
        if (next == TOKEN_CLOSE_BRACE) {
            lexer.Next();
            break;
        }
        parser.ReadAssignment();
        ++statements;
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            // A block inside is no part of the form: reported and skipped whole, so the set stays in step.
            parser.ReportMalformed();
            parser.SkipValue();
            continue;
        }
        if (statements == 1) {
            bool set = false;
            if (!parser.GetTokrhs().GetBool(set))
                parser.ReportMalformed();
        } else if (statements == 2) {
            date.Parse(parser.GetTokrhs().GetText());
        }
    }
    m_Ids.push_back(id);
    m_Dates.push_back(date);
}
