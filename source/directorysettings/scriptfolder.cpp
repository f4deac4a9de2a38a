// ReadScriptFolder: the files of a content folder, one parser each.
#include "source/directorysettings/scriptfolder.h"

#include <stdexcept>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"
#include "source/directorysettings/directorysettings.h"

void ReadScriptFolder(int32_t folder, const std::function<void(CParser& parser)>& reader)
{
    std::vector<CString> files;
    ListDirectoryFiles(files, folder, ".txt");
    for (const CString& path : files)
        ReadScriptFile(path, reader);
}

bool ReadScriptFile(const CString& path, const std::function<void(CParser& parser)>& reader)
{
    CTextLexer* lexer = nullptr;
    try {
        lexer = new CTextLexer(path);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << path << ": " << exception.GetMessage() << std::endl;
        return false;
    }
    CParser parser(lexer, "UNNAMED_SESSION", true);
    reader(parser);
    // Errors of the members were logged by the objects that read them; these are the file's own.
    for (const CParseError& error : parser.GetErrors())
        LOG_FORMAT(LOG_KORVATH_ERROR, "Error: \"%s\" in file: \"%s\"", error.GetDescription().c_str(), path.c_str());
    return true;
}

void ReadEntryKeys(CParser& parser, const std::function<void(const CString& key)>& onEntry)
{
    while (parser.GetLexer().Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            continue;
        }
        onEntry(parser.GetTokenText());
        parser.SkipValue();
    }
}

void ReadTopLevelBlocks(CParser& parser, const std::function<void(CParser& parser)>& onBlock)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        if (lexer.Peek().GetKind() == TOKEN_CLOSE_BRACE) {
            lexer.Next();
            parser.AddError("Unexpected", "}");
            continue;
        }
        parser.ReadAssignment();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportUnexpected("Malformed");
            continue;
        }
        onBlock(parser);
    }
}

bool ReadKeyTokenId(CParser& parser, int32_t& id)
{
    try {
        id = int32_t(GetOrAddTokenId(parser.GetTokenText()));
        return true;
    } catch (const std::runtime_error& error) {
        parser.AddError(error.what(), parser.GetTokenText());
        parser.SkipValue();
        return false;
    }
}
