// CPersistent: the shared block writer and the statement loop that reads an object member by member.
#include "korvathlib/persistent/persistent.h"

#include <stdexcept>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

// Keeps the parser's object depth right on every way out, exceptions included.
class CObjectDepthGuard
{
public:
    explicit CObjectDepthGuard(CParser& parser) : m_Parser(parser) {}
    ~CObjectDepthGuard() { m_Parser.LeaveObject(); }

private:
    CParser& m_Parser;
};

// Logs and clears the errors of one statement; they are charged to the object whose statement it was.
void LogErrors(CParser& parser)
{
    for (const CParseError& error : parser.GetErrors()) {
        if (parser.CountLoggedError(error))
            LOG_FORMAT(LOG_KORVATH_ERROR, "Error: \"%s\" in file: \"%s\"", error.GetDescription().c_str(),
                       parser.GetFileName().c_str());
    }
    parser.ClearErrors();
}

}  // namespace

CPersistent::~CPersistent() = default;

bool CPersistent::Write(CScriptWriter& writer) const
{
    writer.BeginBlock(true);
    WriteMembers(writer);
    writer.EndBlock(true);
    return true;
}

void CPersistent::WriteMembers(CScriptWriter&) const
{
}

int32_t CPersistent::Read(CParser& parser)
{
    if (!parser.EnterObject())
        return 0;
    CObjectDepthGuard depth(parser);
    CLexer& lexer = parser.GetLexer();
    bool failed = false;
    while (parser.ReadStatement()) {
        try {
            ReadMember(parser, parser.GetToklhs().GetKind());
        } catch (const std::runtime_error& error) {
            // A reader that gives a data key an id of its own can run the token registry out of ids
            // ("Out of token space!"); hostile input must not end the program that way.
            parser.AddError(error.what(), parser.GetTokenText());
        }
        if (parser.HasErrors()) {
            LogErrors(parser);
            failed = true;
        }
    }
    const int32_t result = lexer.Next();
    if (!failed)
        return AfterRead();
    if (RunsAfterReadOnErrors())
        AfterRead();
    return result;
}

int32_t CPersistent::ReadMember(CParser& parser, int32_t)
{
    return parser.ReportUnexpected();
}

int32_t CPersistent::AfterRead()
{
    return 1;
}
