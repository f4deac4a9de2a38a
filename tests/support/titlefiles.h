// Test support: title blocks read from text as the title files and saves give them, and a fixture whose
// content folder holds title files, with the title database and the law, religion and culture tables
// emptied around each test.
#pragma once

#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decisiondatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/map/map.h"
#include "source/religion/religiondatabase.h"
#include "source/title/titledatabase.h"
#include "tests/support/vfsfixture.h"

// Reads "<key> = { body }" into the title through its own reader, as a file or save entry is read.
inline void ReadTitleBlock(CPersistent& title, const std::string& key, const std::string& body)
{
    const std::string text = key + " = {\n" + body + "\n}\n";
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    parser.ReadAssignment();
    title.Read(parser);
}

// Empties the tables that title reading looks into; the title database is made afresh.
inline void ClearTitleTables()
{
    CTitleDatabase::Destroy();
    CDecisionDatabase::Instance().ClearLaws();
    CReligionDatabase::Instance().ClearReligions();
    CCultureDatabase::Instance().Clear();
    CMap::Destroy();
}

class CTitleFilesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        ClearTitleTables();
    }
    void TearDown() override
    {
        ClearTitleTables();
        CVirtualFileSystemTest::TearDown();
    }

    // Mounts the content written so far and sets up the content folders the loaders list.
    void Mount()
    {
        MountAll();
        CDirectorySettings::Create();
    }
};
