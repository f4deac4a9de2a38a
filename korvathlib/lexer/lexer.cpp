// CLexer: stream ownership and the look-ahead protocol shared by the text and binary lexers.
#include "korvathlib/lexer/lexer.h"

#include "qvn_core/file.h"

CLexer::CLexer(CFile* stream, bool ownsStream) : m_Stream(stream), m_OwnsStream(ownsStream)
{
}

CLexer::~CLexer()
{
    if (m_OwnsStream)
        delete m_Stream;
}

void CLexer::PeekNext()
{
    m_LastResult = NextToken();
    if (m_LastResult == 0)
        m_Token.SetKind(TOKEN_END);
    m_Held = true;
}

int32_t CLexer::GetLine() const
{
    return m_Stream->GetLine();
}

const CString& CLexer::GetName() const
{
    return m_Stream->GetName();
}
