// CDLCDescriptor: reading and writing a descriptor file, with the paths it names checked.
#include "korvathlib/dlc/dlcdescriptor.h"

#include "korvathlib/dlc/dlckeywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
// key = { "a" "b" } on one line; nothing for an empty list.
void WriteStringList(CScriptWriter& writer, int32_t key, const std::vector<CString>& values)
{
    if (values.empty())
        return;
    writer.WriteKey(key);
    writer.BeginBlock(false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            writer.WriteToken(TOKEN_SPACE);
        writer.WriteString(values[i], true);
    }
    writer.EndBlock(false);
}

void WriteText(CScriptWriter& writer, int32_t key, const CString& value)
{
    if (!value.empty())
        writer.WriteText(key, value);
}

// The value, when it is one path that stays below the folder it is applied to; otherwise reported.
bool ReadSafePath(CParser& parser, CString& target, bool singleName)
{
    CString value;
    parser.ReadString(value);
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE ||
        !CVirtualFileSystem::IsSafeRelativePath(value, singleName)) {
        parser.ReportMalformed("Unsafe path");
        return false;
    }
    target = value;
    return true;
}
}  // namespace

void CDLCDescriptor::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(DLC_KEY_NAME);
    writer.WriteString(m_Name);
    WriteText(writer, DLC_KEY_PATH, m_Path);
    WriteText(writer, DLC_KEY_ARCHIVE, m_Archive);
    WriteStringList(writer, DLC_KEY_DEPENDENCIES, m_Dependencies);
    for (const CString& replacePath : m_ReplacePaths) {
        writer.WriteKey(DLC_KEY_REPLACE_PATH);
        writer.WriteString(replacePath);
    }
    WriteText(writer, DLC_KEY_USER_DIR, m_UserDirectory);
    WriteStringList(writer, DLC_KEY_TAGS, m_Tags);
    WriteText(writer, DLC_KEY_PICTURE, m_Picture);
    WriteStringList(writer, DLC_KEY_SUPPORTED_CHECKSUMS, m_SupportedChecksums);
}

int32_t CDLCDescriptor::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case DLC_KEY_NAME:
        parser.ReadString(m_Name);
        break;
    case DLC_KEY_PATH:
        ReadSafePath(parser, m_Path, false);
        break;
    case DLC_KEY_ARCHIVE:
        ReadSafePath(parser, m_Archive, false);
        break;
    case DLC_KEY_DEPENDENCIES:
        parser.ReadStringList(m_Dependencies);
        return 0;
    case DLC_KEY_REPLACE_PATH: {
        CString replacePath;
        if (ReadSafePath(parser, replacePath, false))
            m_ReplacePaths.push_back(replacePath);
        break;
    }
    case DLC_KEY_USER_DIR:
        ReadSafePath(parser, m_UserDirectory, true);
        break;
    case DLC_KEY_CHECKSUM:
        parser.ReadString(m_Checksum);
        break;
    case DLC_KEY_AFFECTS_CHECKSUM:
        parser.ReadBool(m_AffectsChecksum);
        break;
    case DLC_KEY_TAGS:
        parser.ReadStringList(m_Tags);
        return 0;
    case DLC_KEY_PICTURE:
        parser.ReadString(m_Picture);
        break;
    case DLC_KEY_SUPPORTED_CHECKSUMS:
        parser.ReadStringList(m_SupportedChecksums);
        return 0;
    case DLC_KEY_STEAM_ID:
        parser.ReadInt(m_SteamId);
        m_Origin = DLC_ORIGIN_STEAM;
        break;
    case DLC_KEY_QVN_ID:
        parser.ReadString(m_QvnId);
        m_Origin = DLC_ORIGIN_QVN;
        break;
    case DLC_KEY_GAMERSGATE_ID:
        parser.ReadInt(m_GamersgateId);
        m_Origin = DLC_ORIGIN_GAMERSGATE;
        break;
    default:
        return parser.ReportUnexpected();
    }
    // A block where a single value belongs is skipped whole, so the descriptor stays in step.
    parser.SkipBlock();
    return 0;
}

bool CDLCDescriptor::IsAcceptable() const
{
    if (m_Name.empty() || (m_Archive.empty() && m_Path.empty()))
        return false;
    switch (m_Origin) {
    case DLC_ORIGIN_STEAM:
        return m_SteamId != 0;
    case DLC_ORIGIN_QVN:
        return !m_QvnId.empty();
    case DLC_ORIGIN_GAMERSGATE:
        return m_GamersgateId != 0;
    case DLC_ORIGIN_ARCHIVE:
    case DLC_ORIGIN_LOCAL:
        return true;
    case DLC_ORIGIN_NONE:
        break;
    }
    return false;
}
