// CGameCommand: the envelope members written and read by every command, and the text form of a command.
#include "korvathlib/order/gamecommand.h"

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"

CGameCommand::CGameCommand(int32_t type, bool targetAsynchronous)
    : m_Type(type), m_TargetAsynchronous(targetAsynchronous)
{
    SetKeyword(type);
}

CGameCommand::CGameCommand(const CGameCommand& other)
    : CPersistent(other), m_TargetAddress(other.m_TargetAddress), m_TargetPort(other.m_TargetPort),
      m_Type(other.m_Type), m_Tickstamp(other.m_Tickstamp), m_TargetAsynchronous(other.m_TargetAsynchronous),
      m_Identity(other.m_Identity), m_SenderMachineId(other.m_SenderMachineId),
      m_PreExecutionChecksums(other.m_PreExecutionChecksums), m_PostExecutionChecksums(other.m_PostExecutionChecksums)
{
}

CGameCommand::~CGameCommand() = default;

void CGameCommand::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KEYWORD_TICKSTAMP, int32_t(uint16_t(m_Tickstamp)));
    writer.WriteBool(KEYWORD_ISTARGETASYNCHRONOUS, m_TargetAsynchronous);
    writer.WriteUInt(KEYWORD_IDENTITY, m_Identity);
    writer.WriteUIntList(KEYWORD_PRE_EXECUTION_CHECKSUMS, m_PreExecutionChecksums);
    writer.WriteUIntList(KEYWORD_POST_EXECUTION_CHECKSUMS, m_PostExecutionChecksums);
    if (m_SenderMachineId != 0)
        writer.WriteUInt(KEYWORD_MACHINE, m_SenderMachineId);
}

int32_t CGameCommand::ReadMember(CParser& parser, int32_t key)
{
    if (m_SenderName.empty())
        m_SenderName = parser.GetSessionName();
    switch (key) {
    case KEYWORD_TICKSTAMP: {
        // A 16-bit stamp, written unsigned; the signed form of older writers reads back too.
        int32_t value = 0;
        if (parser.ReadInt(value)) {
            if (value >= -32768 && value <= 65535) {
                m_Tickstamp = int16_t(uint16_t(value));
            } else {
                m_Tickstamp = 0;
                parser.ReportMalformed();
            }
        } else {
            m_Tickstamp = 0;
        }
        break;
    }
    case KEYWORD_ISTARGETASYNCHRONOUS:
        parser.ReadBool(m_TargetAsynchronous);
        break;
    case KEYWORD_IDENTITY:
        parser.ReadUInt(m_Identity);
        break;
    case KEYWORD_PRE_EXECUTION_CHECKSUMS:
        return parser.ReadUIntList(m_PreExecutionChecksums);
    case KEYWORD_POST_EXECUTION_CHECKSUMS:
        return parser.ReadUIntList(m_PostExecutionChecksums);
    case KEYWORD_MACHINE:
        parser.ReadUInt(m_SenderMachineId);
        break;
    default:
        return parser.ReportUnexpected();
    }
    // A block where a single value belongs is skipped whole, so the reader stays in step.
    return parser.SkipValue();
}

CString WriteCommandText(const CGameCommand& command)
{
    CByteBuffer buffer;
    {
        CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
        CScriptWriter writer(&file, false);
        writer.WriteKey(command.GetType());
        command.Write(writer);
    }
    return CString(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

CString GetCommandKeyword(const CGameCommand& command)
{
    const int32_t type = command.GetType();
    return type > 0 && type <= MAX_TOKEN_ID ? GetKeywordText(type) : CString();
}
