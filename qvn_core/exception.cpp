// CException: construction and the description text handlers log.
#include "qvn_core/exception.h"

CException::CException(int32_t line, const CString& file, const CString& message)
    : m_Line(line), m_File(file), m_Message(message)
{
}

CException::~CException() = default;

CString CException::GetDescription() const
{
    return "Exception in: " + m_File + ", line: " + ToString(m_Line) + ". Description: " + m_Message;
}
