// Fuzz target of the start-up's readers, chosen by the first byte: the rest as a .gui file, a .gfx file,
// a music file, an offmap policy or status file, a portrait offsets file, an achievements file or a
// texture header. Nothing crashes; the windows of the definitions read are built and drawn.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/guiobjecttype.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/portraittype.h"
#include "korvathlib/graphics/spritetype.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/achievements/achievementmanager.h"
#include "source/musicmanager/musicmanager.h"
#include "source/musicmanager/song.h"
#include "source/offmap_history/offmappolicy.h"
#include "source/offmap_history/offmaprecorddatabase.h"
#include "source/offmap_history/offmapstatus.h"

namespace {
// The file system the sprite types look their textures up in: started once, with nothing mounted.
void StartFileSystem()
{
    static const bool started = [] {
        if (!CVirtualFileSystem::Init(nullptr))
            std::abort();
        return true;
    }();
    (void)started;
}

// A parser over the bytes as a text file of the given name.
std::unique_ptr<CParser> TextParser(const std::string& bytes, const char* name)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

// Every window definition read is built, marked and drawn, then released.
void BuildWindows(CGraphics& graphics, CGuiTypeRegistry& registry, const std::string& bytes)
{
    std::vector<CString> names;
    for (size_t at = bytes.find("name"); at != std::string::npos; at = bytes.find("name", at + 1)) {
        const size_t open = bytes.find('"', at);
        const size_t close = open == std::string::npos ? open : bytes.find('"', open + 1);
        if (close != std::string::npos && close - open < 64)
            names.emplace_back(bytes.substr(open + 1, close - open - 1));
    }
    CGuiLayer layer;
    graphics.AddLayer(&layer);
    for (const CString& name : names) {
        if (CWindow* window = registry.CreateWindow(name, &layer))
            window->MarkForDrawing();
    }
    graphics.RenderInterfaceFrame();
    graphics.EndFrame();
    graphics.RemoveLayer(&layer);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    StartFileSystem();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CGraphicsSettings settings;
    switch (data[0] % 8) {
    case 0: {
        CGraphics graphics(nullptr, settings);
        CGuiTypeRegistry registry(graphics);
        registry.Read(*TextParser(bytes, "interface/fuzz.gui"));
        registry.ResolveAll();
        BuildWindows(graphics, registry, bytes);
        break;
    }
    case 1: {
        CGraphics graphics(nullptr, settings);
        graphics.ReadDefinitions(*TextParser(bytes, "interface/fuzz.gfx"));
        graphics.FinishSetUp();
        for (const auto& sprite : graphics.GetSpriteTypes())
            sprite->GetShownWidth(int32_t(bytes.size()));
        break;
    }
    case 2: {
        CMusicManager music;
        music.Load(*TextParser(bytes, "music/fuzz.txt"), "music/");
        for (const auto& song : music.GetSongs()) {
            if (music.FindSong(song->GetPath()) == nullptr)
                std::abort();
        }
        break;
    }
    case 3:
    case 4: {
        COffmapRecordDatabase<COffmapPolicy> policies(0);
        COffmapRecordDatabase<COffmapStatus> statuses(0);
        if (data[0] % 8 == 3)
            policies.Read(*TextParser(bytes, "common/offmap_powers/policies/fuzz.txt"));
        else
            statuses.Read(*TextParser(bytes, "common/offmap_powers/statuses/fuzz.txt"));
        // Every record is in the table, under a name that finds a record of that name.
        if (policies.GetTableCount() != int32_t(policies.GetRecords().size()))
            std::abort();
        for (const auto& record : policies.GetRecords()) {
            if (policies.Find(record->GetKey()) == nullptr || record->GetTrailingValue() != 1)
                std::abort();
        }
        break;
    }
    case 5: {
        CPortraitType portrait;
        portrait.GetLayers() = {{"GFX_beard:p3"}, {"GFX_hair:p2"}};
        std::vector<CPortraitType*> types{&portrait};
        ReadPortraitOffsets(bytes, "fuzz.txt", types);
        break;
    }
    case 6: {
        CAchievementManager achievements;
        achievements.Read(*TextParser(bytes, "common/achievements.txt"));
        break;
    }
    default: {
        int32_t width = 0;
        int32_t height = 0;
        if (ReadTextureSize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), width, height) &&
            (width <= 0 || height <= 0 || width > 16384 || height > 16384))
            std::abort();
        break;
    }
    }
    return 0;
}
