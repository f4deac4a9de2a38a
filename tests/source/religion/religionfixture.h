// Test support for the religion tests: the religion database emptied around each test, files read from
// text under a name of their own, the expansion content the rules read switched on, and the game constants
// and the content back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/defines/defines.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "tests/support/vfsfixture.h"

class ReligionTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        ReligionDatabase::Destroy();
        SetContent(true);
    }
    void TearDown() override
    {
        ReligionDatabase::Destroy();
        SetContent(false);
        ResetDefines();
        CVirtualFileSystemTest::TearDown();
    }

    // The expansion content the religion rules read: on in every test unless it says otherwise, off (as
    // before start-up sets it) afterwards.
    static void SetContent(bool active)
    {
        for (uint32_t bit : {ReligionDatabase::HeresyTakeoverContent, ReligionDatabase::AztecReligionContent,
                             ReligionDatabase::ReligionFeaturesContent})
            SetExpansionContentActive(bit, active);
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
