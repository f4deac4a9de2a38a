// Test support for the religion tests: the religion database emptied around each test, files read from
// text under a name of their own, and the game constants and every expansion's content back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/defines/defines.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/script/expansioncontent.h"
#include "tests/support/vfsfixture.h"

class ReligionTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        ReligionDatabase::Destroy();
    }
    void TearDown() override
    {
        ReligionDatabase::Destroy();
        for (int32_t flag = 0; flag < CONTENT_FLAG_COUNT; ++flag)
            SetExpansionContentEnabled(flag, true);
        ResetDefines();
        CVirtualFileSystemTest::TearDown();
    }

    // The files of common/religions in reading order, then the end of loading and the reset to the
    // templates.
    static void LoadReligions(const std::vector<std::pair<std::string, std::string>>& files)
    {
        ReligionDatabase& database = ReligionDatabase::Instance();
        for (const auto& [name, text] : files) {
            auto* buffer = new CByteBuffer;
            buffer->Append(text.data(), int32_t(text.size()));
            auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
            file->SetName(CString("common/religions/") + name.c_str());
            CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
            database.ReadReligionFile(parser);
        }
        database.FinishLoading();
        database.ResetToTemplates();
    }
    static void LoadFeatures(const std::string& text)
    {
        auto* buffer = new CByteBuffer;
        buffer->Append(text.data(), int32_t(text.size()));
        auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
        file->SetName("common/religion_features/features.txt");
        CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
        ReligionDatabase::Instance().ReadFeatureFile(parser);
    }
    static CReligionInstance& Religion(const char* key)
    {
        CReligionInstance* religion = ReligionDatabase::Instance().GetReligion(key);
        return religion != nullptr ? *religion : GetNullReligionInstance();
    }
};
