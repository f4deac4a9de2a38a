// CCustomizableLocalisationDatabase: loading the sets and finding them by name.
#include "source/customizablelocalisation/customizablelocalisationdatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/directorysettings.h"

CCustomizableLocalisationDatabase& CCustomizableLocalisationDatabase::Instance()
{
    static CCustomizableLocalisationDatabase database;
    return database;
}

CCustomizableLocalisationDatabase::CCustomizableLocalisationDatabase() = default;

void CCustomizableLocalisationDatabase::Load()
{
    m_Sets.clear();
    LoadAll();
}

void CCustomizableLocalisationDatabase::LoadAll()
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_LOCALISATION_CUSTOMIZABLE_LOCALISATION, ".txt");
    for (const CString& file : files) {
        try {
            ReadScriptFile(file);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << file << ": " << exception.GetMessage() << std::endl;
        }
    }
}

void CCustomizableLocalisationDatabase::ReadScriptFile(const CString& path)
{
    CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
    ReadSets(parser);
}

void CCustomizableLocalisationDatabase::ReadSets(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (parser.GetOperator().GetKind() != TOKEN_EQUALS || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed("Expected format is \"key={\"");
            continue;
        }
        auto set = std::make_unique<CDefinedText>();
        set->Read(parser);
        m_Sets.push_back(std::move(set));
    }
}

const CDefinedText* CCustomizableLocalisationDatabase::Find(std::string_view name) const
{
    for (const auto& set : m_Sets) {
        if (set->GetName() == name)
            return set.get();
    }
    return nullptr;
}
