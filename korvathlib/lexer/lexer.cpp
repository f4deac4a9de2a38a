// CLexer: stream ownership and the look-ahead protocol shared by the text and binary lexers.
#include "korvathlib/lexer/lexer.h"

#include "qvn_core/file.h"

namespace {

// What lexers that read nothing ahead watch: no word is ever added.
const std::atomic<uint32_t> NoWordsAdded{0};

}  // namespace

CLexer::CLexer(CFile* stream, bool ownsStream) : m_Stream(stream), m_WordsAdded(&NoWordsAdded), m_OwnsStream(ownsStream)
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

bool CLexer::ReadAheadBatch()
{
    return false;
}

bool CLexer::TakeBatch(const SAheadToken*& begin, const SAheadToken*& end)
{
    if (PeekAhead(1) == nullptr && (m_Held || !ReadAheadBatch()))
        return false;
    begin = m_AheadNext;
    end = m_AheadEnd;
    TakeAheadUntil(end);
    return true;
}

int32_t CLexer::GetLine() const
{
    return m_Stream->GetLine();
}

const CString& CLexer::GetName() const
{
    return m_Stream->GetName();
}
