// Test support of the interface tests: a graphics object on the headless device over a content folder
// with textures, and the .gfx and .gui texts read into it.
#pragma once

#include <memory>
#include <string>

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "tests/support/texturefile.h"
#include "tests/support/vfsfixture.h"

class CGraphicsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Content.WriteFile("gfx/wide.dds", DdsFileBytes(64, 12));
        m_Content.WriteFile("gfx/square.dds", DdsFileBytes(32, 32));
        m_Content.WriteFile("gfx/strip.dds", DdsFileBytes(96, 24));
        MountAll();
        m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
    }
    void TearDown() override
    {
        m_Registry.reset();
        m_Graphics.reset();
        CVirtualFileSystemTest::TearDown();
    }

    // Reads the text as a .gfx file, then loads the textures.
    void ReadSprites(const std::string& text)
    {
        m_Content.WriteFile("interface/test.gfx", text);
        CParser parser(new CTextLexer(CString("interface/test.gfx")), "UNNAMED_SESSION", true);
        m_Graphics->ReadDefinitions(parser);
        m_Graphics->FinishSetUp();
    }

    // Reads each text as a .gui file of its own into a new registry, then resolves it.
    CGuiTypeRegistry& ReadGui(std::initializer_list<std::string> files)
    {
        m_Registry = std::make_unique<CGuiTypeRegistry>(*m_Graphics);
        int index = 0;
        for (const std::string& text : files) {
            const std::string path = "interface/test" + std::to_string(index++) + ".gui";
            m_Content.WriteFile(path, text);
            CParser parser(new CTextLexer(CString(path)), "UNNAMED_SESSION", true);
            m_Registry->Read(parser);
        }
        m_Registry->ResolveAll();
        return *m_Registry;
    }

    CGraphicsSettings m_Settings;
    std::unique_ptr<CGraphics> m_Graphics;
    std::unique_ptr<CGuiTypeRegistry> m_Registry;
};
