// Value readers shared by the religion, group and feature readers: every value that has the wrong shape is
// reported "Malformed" with its file and line and leaves the setting as it was.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"

namespace NReligionScript {

// The value opens a block; otherwise it is reported.
inline bool ExpectBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return true;
    parser.ReportMalformed();
    return false;
}

// A block where a single value belongs: reported and skipped, so that its contents are not read as keys.
inline bool RejectBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return false;
    parser.ReportMalformed();
    parser.SkipValue();
    return true;
}

// A single word or text.
inline bool ReadWord(CParser& parser, CString& value)
{
    return !RejectBlock(parser) && parser.ReadString(value);
}

// yes or no.
inline bool ReadYesNo(CParser& parser, bool& value)
{
    return !RejectBlock(parser) && parser.ReadBool(value);
}

// A C integer: decimal, hexadecimal after 0x, octal after a leading 0.
inline bool ReadInteger(CParser& parser, int32_t& value)
{
    return !RejectBlock(parser) && parser.ReadInt(value);
}

inline bool ReadFixed(CParser& parser, CFixedPoint& value)
{
    return !RejectBlock(parser) && parser.ReadFixedPoint(value);
}

inline CString ReadWord(CParser& parser)
{
    CString value;
    ReadWord(parser, value);
    return value;
}

// The words of a block, appended.
inline void ReadWordList(CParser& parser, std::vector<CString>& values)
{
    if (ExpectBlock(parser))
        parser.ReadStringList(values);
}

// A script block whose conditions or effects the script framework reads: until it does, the block is
// passed over and its stand-in keeps its default.
inline void SkipScriptBlock(CParser& parser)
{
    if (ExpectBlock(parser))
        parser.SkipValue();
}

// The index of the graphical culture type of that name; -1 for an unknown name.
int32_t FindGraphicalCultureType(const CString& name);

}  // namespace NReligionScript
