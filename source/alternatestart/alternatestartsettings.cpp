// CAlternateStartSettings: the program's database and its folder.
#include "source/alternatestart/alternatestartsettings.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/directorysettings/contentfolder.h"

CAlternateStartSettings& CAlternateStartSettings::Instance()
{
    static CAlternateStartSettings database;
    return database;
}

CAlternateStartSettings::CAlternateStartSettings() : CFolderDatabase(FOLDER_COMMON_ALTERNATE_START)
{
}

void CAlternateStartSettings::WriteSettings(CScriptWriter& writer) const
{
    writer.BeginBlock(true);
    writer.WriteBool(KW_shattered, m_ShatteredWorld);
    writer.EndBlock(true);
}
