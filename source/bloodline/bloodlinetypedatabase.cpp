// CBloodlineTypeDatabase: loading the bloodline types and finding them by key.
#include "source/bloodline/bloodlinetypedatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"

CBloodlineTypeDatabase& CBloodlineTypeDatabase::Instance()
{
    static CBloodlineTypeDatabase database;
    return database;
}

void CBloodlineTypeDatabase::Clear()
{
    m_ByKey.clear();
    m_Types.clear();
}

void CBloodlineTypeDatabase::Load()
{
    Clear();
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_COMMON_BLOODLINES, ".txt");
    for (const CString& file : files) {
        try {
            CParser parser(new CTextLexer(file), "UNNAMED_SESSION", true);
            ReadFile(parser);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << file << ": " << exception.GetMessage() << std::endl;
        }
    }
}

void CBloodlineTypeDatabase::ReadFile(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        const CString key = parser.GetTokenText();
        if (parser.GetOperator().GetKind() != TOKEN_EQUALS || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed("Expected format is \"key={\"");
            continue;
        }
        auto type = std::make_unique<CBloodlineType>(key);
        type->Read(parser);
        m_ByKey[key] = type.get();
        m_Types.push_back(std::move(type));
    }
}

CBloodlineType& CBloodlineTypeDatabase::FindByKey(const CString& key) const
{
    const auto found = m_ByKey.find(key);
    return found != m_ByKey.end() ? *found->second : GetNullBloodlineType();
}
