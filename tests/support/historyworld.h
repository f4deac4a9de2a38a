// Test support: a small world for history replays: six provinces (three land with files, one land
// without, a sea zone and a major river), a realm of titles over the counties, a wonder type, a trait,
// the world state and the settlement table. The test writes the history files and calls Load.
#pragma once

#include <cstdint>
#include <string>

#include <memory>

#include "korvathlib/id/persistentidobject.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "source/wonder/wondertypedatabase.h"
#include "tests/support/testbitmap.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

class CHistoryWorldTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CHistory::Destroy();
        CTitleDatabase::Destroy();
        CMap::Destroy();
        // Rows of ten pixels: 1 Alpha, 2 Beta, 3 Gamma, 4 the sea, 5 the river, 6 Delta.
        const auto pixel = [](int32_t, int32_t y) -> uint32_t {
            static const uint32_t colours[] = {0x100000, 0x200000, 0x300000, 0x000040, 0x000050, 0x600000, 0x600000};
            return colours[y / 10];
        };
        const auto water = [](int32_t, int32_t y) -> uint32_t { return y >= 30 && y < 50 ? 15u : 0u; };
        m_Content.WriteFile("map/default.map",
                            "max_provinces = 7\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                            "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                            "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n"
                            "sea_zones = { 4 4 }\nmajor_rivers = { 5 }\n");
        m_Content.WriteFile("map/definition.csv", "province;red;green;blue;x;x\n1;16;0;0;Alpha;x\n2;32;0;0;Beta;x\n"
                                                  "3;48;0;0;Gamma;x\n4;0;0;64;Sea;x\n5;0;0;80;River;x\n"
                                                  "6;96;0;0;Delta;x\n");
        m_Content.WriteFile("map/provinces.bmp", MakeBitmapFile(64, 64, 24, pixel));
        m_Content.WriteFile("map/rivers.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 255u; }));
        m_Content.WriteFile("map/terrain.bmp", MakeBitmapFile(64, 64, 8, water));
        m_Content.WriteFile("map/topology.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 100u; }));
        m_Content.WriteFile("map/trees.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 0u; }));
        m_Content.WriteFile("map/terrain.txt", "terrain = 2\ncategories = {\n\tplains = { movement_cost = 1.0 }\n"
                                               "\tocean = { movement_cost = 1.0 is_water = yes }\n}\n"
                                               "plains_0 = { type = plains color = { 0 } }\n"
                                               "ocean_15 = { type = ocean color = { 15 } }\n");
        m_Content.WriteFile("common/landed_titles/realm.txt",
                            "k_one = { d_one = {\n"
                            "  c_alpha = { b_alpha_keep = { } b_alpha_market = { } }\n"
                            "  c_beta = { b_beta_keep = { } }\n"
                            "  c_gamma = { b_gamma_keep = { } }\n"
                            "  c_delta = { b_delta_keep = { } }\n"
                            "} }\n");
        // Every land province with a file but Gamma.
        for (const char* file : {"1 - Alpha.txt", "2 - Beta.txt", "6 - Delta.txt"})
            m_Content.WriteFile(std::string("history/provinces/") + file, "");
        m_Content.WriteFile("common/wonders/wonders.txt", "tower = { }\n");
        m_Content.WriteFile("common/traits/traits.txt", "brave = { }\n");
        m_Content.WriteFile("common/religions/a.txt", "plains_faiths = { old_way = { } }\n");
    }

    void TearDown() override
    {
        // The provinces free their holdings, which name their baronies: the map goes before the titles.
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
        m_Texts.reset();
        CVirtualFileSystemTest::TearDown();
    }

    // Mounts the content, reads the map, titles, wonder types, traits, religions and dynasties, and then the
    // history.
    void Load()
    {
        LoadTextsAndIds();
        CCurrentGameState::Create().Init();
        LoadDatabases();
        CDynastyDatabase::Instance().LoadDynasties();
        CHistory::AccessInstance().LoadHistory();
    }

    // What comes before the world state: the content mounted, the texts, the ids and the directory settings.
    void LoadTextsAndIds()
    {
        MountAll();
        m_Texts = std::make_unique<CInstalledTextDatabase>(
            "PROV1;Alpha;\nPROV2;Beta;\nPROV3;Gamma;\nPROV4;Sea;\nPROV5;River;\nPROV6;Delta;\nk_one;One;\n"
            "d_one;One;\nc_alpha;Alpha;\nc_beta;Beta;\nc_gamma;Gamma;\nc_delta;Delta;\nb_alpha_keep;Keep;\n"
            "b_alpha_market;Market;\nb_beta_keep;Keep;\nb_gamma_keep;Keep;\nb_delta_keep;Keep;\n");
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
    }

    // What the world state needs in place: the map, titles, wonder types, traits, the culture and religions.
    void LoadDatabases()
    {
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        CTitleDatabase::Instance().LoadLandedTitles();
        CreateWonderTypeDatabase().Load();
        CTraitDatabase::Instance().Load();
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().AddCulture("plainsfolk");
        ReligionDatabase::Instance().Load();
    }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;

    static CHistory& History() { return CHistory::AccessInstance(); }
    static CCurrentGameState& State() { return *CCurrentGameState::AccessInstance(); }
    static CLandedTitle& Title(const char* key) { return CTitleDatabase::Instance().FindLandedTitle(key); }
    static CProvince& Province(int32_t id) { return CMap::Instance().GetProvince(id); }

public:
    // The date of a "year.month.day" text.
    static CDate Date(const char* text)
    {
        CDate date = Date_1_1_1;
        date.Parse(text);
        return date;
    }
    // The character of the id; the null character when there is none.
    static CCharacter& Character(uint32_t id) { return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)); }
};
