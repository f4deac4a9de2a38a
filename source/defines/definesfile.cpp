// CDefinesFile: reading the campaign dates and the instance that holds them.
#include "source/defines/definesfile.h"

#include <memory>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"

namespace {

enum EDefinesFileKeyword : int32_t
{
    DEFINES_FILE_CHARACTER = KW_character,
    DEFINES_FILE_START_DATE = KW_start_date,
    DEFINES_FILE_LAST_START_DATE = KW_last_start_date,
    DEFINES_FILE_END_DATE = KW_end_date,
    DEFINES_FILE_DIPLOMACY = KW_diplomacy,
    DEFINES_FILE_ECONOMY = KW_economy,
    DEFINES_FILE_MILITARY = KW_military,
};

// Deletes the instance at exit when the application has not.
std::unique_ptr<CDefinesFile>& InstalledDefinesFile()
{
    static std::unique_ptr<CDefinesFile> instance;
    return instance;
}

}  // namespace

CDefinesFile* CDefinesFile::Instance()
{
    std::unique_ptr<CDefinesFile>& instance = InstalledDefinesFile();
    if (instance == nullptr)
        instance = std::make_unique<CDefinesFile>();
    return instance.get();
}

void CDefinesFile::SetInstance(CDefinesFile* instance)
{
    std::unique_ptr<CDefinesFile>& installed = InstalledDefinesFile();
    if (installed.get() != instance)
        installed.reset(instance);
}

bool CDefinesFile::Load(const CString& path)
{
    CTextLexer* lexer;
    try {
        lexer = new CTextLexer(path);
    } catch (const CFileException&) {
        return false;
    }
    CParser parser(lexer, "UNNAMED_SESSION", true);
    Read(parser);
    return true;
}

int32_t CDefinesFile::ReadMember(CParser& parser, int32_t key)
{
    CDate* date = nullptr;
    switch (key) {
    case DEFINES_FILE_START_DATE:
        date = &m_StartDate;
        break;
    case DEFINES_FILE_LAST_START_DATE:
        date = &m_LastStartDate;
        break;
    case DEFINES_FILE_END_DATE:
        date = &m_EndDate;
        break;
    case DEFINES_FILE_CHARACTER:
    case DEFINES_FILE_DIPLOMACY:
    case DEFINES_FILE_ECONOMY:
    case DEFINES_FILE_MILITARY: {
        // Blocks of numbers from older files: read and dropped.
        std::vector<int32_t> dropped;
        return parser.ReadIntList(dropped);
    }
    default:
        break;
    }
    if (date != nullptr)
        date->Parse(parser.GetTokrhs().GetString());
    // Any other key, and a block where a date belongs, is passed over whole: its statements must not
    // be read as this file's.
    return parser.SkipValue();
}
