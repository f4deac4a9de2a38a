// The database load order of phase 2, the loading tasks it hands out and the check of its waits.
#include "source/vl_application/databaseloadorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/buttonmenu.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/soundsystem.h"
#include "platform/messagebox.h"
#include "platform/stoprequest.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/achievements/achievementmanager.h"
#include "source/alternatestart/alternatestartsettings.h"
#include "source/artifact/artifactdatabase.h"
#include "source/artifact/artifactspawndatabase.h"
#include "source/bloodline/bloodlinetypedatabase.h"
#include "source/bookmark/bookmarkdatabase.h"
#include "source/building/buildingtypedatabase.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/character_death/deathtextdatabase.h"
#include "source/character_death/executionmethoddatabase.h"
#include "source/character_death/heirtextdatabase.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/council/councilpositiondatabase.h"
#include "source/culture/culturedatabase.h"
#include "source/customizablelocalisation/customizablelocalisationdatabase.h"
#include "source/decision/decisiondatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/disease/diseasedatabase.h"
#include "source/dlc_metadata/expansionrecommendationdatabase.h"
#include "source/dlc_metadata/featuredcharacterdatabase.h"
#include "source/dlc_metadata/suggestedcharacterdatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/frontend/frontend.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/governmentflavordatabase.h"
#include "source/government/mercenarytypedatabase.h"
#include "source/hint/hintmanager.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/modifier/triggeredmodifierdatabase.h"
#include "source/nickname/nicknamedatabase.h"
#include "source/objective/objectivedatabase.h"
#include "source/offmap_history/offmappolicydatabase.h"
#include "source/offmap_history/offmappowerlist.h"
#include "source/offmap_history/offmapstatusdatabase.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "source/portrait/portraitpropertydatabase.h"
#include "source/portrait/portraittypetable.h"
#include "source/religion/religiondatabase.h"
#include "source/savegameinterfaces/saveconversionmappings.h"
#include "source/script/scriptedeffectdatabase.h"
#include "source/script/scriptedscorevaluedatabase.h"
#include "source/script/scriptedtriggerdatabase.h"
#include "source/settlement/holdingtypedatabase.h"
#include "source/society_object/societydatabase.h"
#include "source/startuptasks.h"
#include "source/succession_voting/successionvotingdatabase.h"
#include "source/technology/technologydatabase.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "source/tributary/tributarytypedatabase.h"
#include "source/unit/retinuesubunitdatabase.h"
#include "source/vl_application/gameapplication.h"
#include "source/war/casusbellidatabase.h"
#include "source/wonder/wondertypedatabase.h"
#include "source/wonder_upgrade/wonderupgradetypedatabase.h"

namespace {

// The largest texture side the map's textures may have; the devices report no smaller limit.
constexpr int32_t MaxTextureSize = 16384;
SLoadStep Main(const char* name, std::vector<CString> writes, std::vector<CString> reads, std::function<void()> run)
{
    return {LOAD_STEP_MAIN, name, std::move(writes), std::move(reads), std::move(run)};
}

SLoadStep Queue(const char* name, std::vector<CString> writes, std::vector<CString> reads, std::function<void()> run)
{
    return {LOAD_STEP_QUEUE, name, std::move(writes), std::move(reads), std::move(run)};
}

SLoadStep Wait()
{
    return {LOAD_STEP_WAIT, "wait"};
}

SLoadStep Screen(float progress, const char* status)
{
    SLoadStep step{LOAD_STEP_SCREEN, "loading screen"};
    step.progress = progress;
    step.status = status;
    return step;
}

// The map and its settings. There is no game without the map: a map file that is missing, unreadable or
// refused ends the start-up from the loading thread, with a message naming the file.
void CreateMap(CGraphics* graphics)
{
    CMap& map = CMap::Instance();
    try {
        map.Load(graphics);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_ERROR) << "Could not load the map: " << exception.GetDescription() << std::endl;
        ShowErrorMessageBox("ERROR", exception.GetMessage().c_str());
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    const CGameSettings* settings = CGameSettings::Instance();
    map.SetMapSizeDefines(settings != nullptr && settings->ForcesPowerOfTwoTextures(), MaxTextureSize);
}

// Seconds of the application's clock between two steps of the order.
struct STimings
{
    double databasesStart = 0.0;
    double flagsStart = 0.0;
    SCommonFiles commonFiles;
};
}  // namespace

void QueueLoadingTask(CLoadingTask* task)
{
    if (CLoadingTaskPool* pool = GetLoadingTaskPool()) {
        pool->AddTask(task);
        return;
    }
    task->Run();
    delete task;
}

SCommonFiles SelectCommonFiles()
{
    const CDirectorySettings* directories = CDirectorySettings::Instance();
    const CString base = directories != nullptr ? directories->GetBasePath(FOLDER_COMMON) : CString("common");
    const EFolderMode mode = directories != nullptr ? directories->GetMode(FOLDER_COMMON) : FOLDER_MODE_BASE;
    const CString folder = mode == FOLDER_MODE_REPLACE ? directories->GetModPath(FOLDER_COMMON) : base;
    SCommonFiles files{folder + "/static_modifiers.txt", folder + "/hints.txt"};
    if (mode == FOLDER_MODE_EXTEND) {
        const CString modded = directories->GetModPath(FOLDER_COMMON) + "/static_modifiers.txt";
        if (CVirtualFileSystem::Exists(modded))
            files.staticModifiers = modded;
    }
    return files;
}

void LoadSoundDefinitions()
{
    CSoundSystem& sound = GetSoundSystem();
    if (!sound.AreSoundsLoaded()) {
        const char* file = "interface/sound.sfx";
        try {
            CParser parser(new CTextLexer(file), "UNNAMED_SESSION", true);
            sound.ReadSounds(parser);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_ERROR) << "Could not read " << file << ": " << exception.GetMessage() << std::endl;
        }
    }
    CMessageHandler::Instance().RegisterDeathSounds();
}

SLoadOrder MakeLoadOrder(CGameApplication& application)
{
    CGameApplication* app = &application;
    auto timings = std::make_shared<STimings>();
    SLoadOrder order;

    order.sounds = {
        Main("game rules", {"game rules"}, {}, [] { CGameRuleDatabase::Instance().Load(); }),
        Screen(-1.0f, "LOADING_SOUNDS"),
        Wait(),
        Queue("LoadSoundsTask", {"sounds", "death sounds"}, {}, [] { LoadSoundDefinitions(); }),
        Screen(0.05f, ""),
    };

    order.databases = {
        Main("common files", {}, {}, [timings] { timings->commonFiles = SelectCommonFiles(); }),
        Main("database timing", {}, {}, [app, timings] { timings->databasesStart = app->GetClock().GetTime(); }),
        Screen(0.05f, "LOADING_DATABASES"),
        Main("scripted trigger names", {"scripted triggers"}, {},
             [] {
                 CScriptedTriggerDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Scripted Triggers Initialized" << std::endl;
             }),
        Main("scripted effect names", {"scripted effects"}, {},
             [] {
                 CScriptedEffectDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Scripted Effects Initialized" << std::endl;
             }),
        Main("scripted score values", {"scripted score values"}, {"scripted triggers", "scripted effects"},
             [] {
                 CScriptedScoreValueDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Scripted ScoreValues Initialized and Loaded" << std::endl;
             }),
        Main("game state", {"game state"}, {},
             [] {
                 if (CCurrentGameState::AccessInstance() == nullptr)
                     CCurrentGameState::Create().Init();
             }),
        Main("static modifiers", {"static modifiers"}, {"modifier definitions"},
             [timings] {
                 CStaticModifierDatabase::Instance().Load(timings->commonFiles.staticModifiers);
                 LOG_LINE(LOG_SETUP) << "Static Modifiers Initialized" << std::endl;
             }),
        Main("technology", {"technology"}, {"modifier definitions"},
             [] {
                 CTechnologyDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Technology Database Initialized" << std::endl;
             }),
        Queue("ReadOpinionModifiersTask", {"opinion modifiers"}, {"modifier definitions"},
              [] { COpinionModifierDatabase::Instance().Load(); }),
        Queue("LoadCultureDatabaseTask", {"cultures"}, {"graphical culture types"},
              [] { CCultureDatabase::Instance().Load(); }),
        Queue("LoadCoatOfArmsTask", {"coat of arms templates"}, {},
              [] { CCoatOfArmsManager::Instance().LoadTemplates(); }),
        Wait(),
        // After the wait: a religion reads graphical culture types and the religion modifiers of its authority.
        Main("religions", {"religions"}, {"modifier definitions", "opinion modifiers", "graphical culture types"},
             [] {
                 ReligionDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "ReligionDatabase Initialized" << std::endl;
             }),
        Queue("InitMapTask", {"events", "on actions"},
              {"scripted triggers", "scripted effects", "scripted score values", "religions", "cultures"},
              [] { CEventManager::Instance().Load(); }),
        Queue("LoadBuildingsTask", {"buildings"}, {"technology"}, [] { CBuildingTypeDatabase::Instance().Load(); }),
        Queue("LoadCBsTask", {"casus belli"}, {"scripted triggers"}, [] { CCasusBelliDatabase::Instance().Load(); }),
        Queue("LoadMinorDBsTask",
              {"nicknames", "death reasons", "execution methods", "death texts", "heir texts",
               "customizable localisation", "retinue subunits"},
              {},
              [] {
                  CNicknameDatabase::Instance().Load();
                  CDeathReasonDatabase::Instance().Load();
                  CExecutionMethodDatabase::Instance().Load();
                  CDeathTextDatabase::Instance().Load();
                  CHeirTextDatabase::Instance().Load();
                  CCustomizableLocalisationDatabase::Instance().Load();
                  CRetinueSubunitDatabase::Instance().Load();
              }),
        Queue("LoadTraitsTask", {"traits"}, {"modifier definitions", "religions"},
              [] { CTraitDatabase::Instance().Load(); }),
        Queue("CreateMapTask", {"map"}, {"sprite types"}, [app] { CreateMap(app->GetGraphics()); }),
        Screen(0.25f, "INIT_MAP_LOGIC"),
        Main("coat of arms religions", {"coat of arms templates"}, {"religions"},
             [app] {
                 CCoatOfArmsManager::Instance().ResolveReligions();
                 if (app->GetGraphics() != nullptr)
                     CCoatOfArmsManager::Instance().LoadTextures(app->GetGraphics()->GetTextureHandler());
             }),
        Queue("LoadDynastiesTask", {"dynasties"}, {"cultures", "religions", "coat of arms templates"},
              [] {
                  CDynastyDatabase::Instance().LoadDynasties();
                  CDynastyDatabase::Instance().GenerateMissingCoatsOfArms();
              }),
        Screen(0.3f, "LOADING_DATABASES"),
        Main("mercenary types", {"mercenary types"}, {}, [] { CMercenaryTypeDatabase::Instance().Load(); }),
        // CreateMapTask may still build the map here: the titles keep the capitals they read, and the
        // capitals are checked against the map after the next wait.
        Main("landed titles", {"titles"}, {"cultures", "religions"},
             [] {
                 CTitleDatabase::Instance().LoadLandedTitles();
                 ReligionDatabase::Instance().CheckHolySites(true);
             }),
        Main("societies", {"society types"}, {}, [] { CSocietyDatabase::Instance().Load(); }),
        Main("artifacts", {"artifact types"}, {}, [] { CArtifactDatabase::Instance().Load(); }),
        Main("artifact spawns", {"artifact spawns"}, {"artifact types"}, [] { CreateArtifactSpawnDatabase().Load(); }),
        Main("bloodlines", {"bloodline types"}, {}, [] { CBloodlineTypeDatabase::Instance().Load(); }),
        Main("featured characters", {"featured characters"}, {}, [] { CreateFeaturedCharacterDatabase().Load(); }),
        Main("expansion recommendations", {"expansion recommendations"}, {},
             [] { CreateExpansionRecommendationDatabase().Load(); }),
        Main("suggested characters", {"suggested characters"}, {}, [] { CreateSuggestedCharacterDatabase().Load(); }),
        Main("portrait properties", {"portrait properties"}, {}, [] { CreatePortraitPropertyDatabase().Load(); }),
        Main("portrait types", {"portrait types"}, {"sprite types"},
             [app] {
                 if (app->GetGraphics() != nullptr)
                     CPortraitTypeTable::Instance().Build(*app->GetGraphics());
             }),
        Main("wonder upgrades", {"wonder upgrade types"}, {}, [] { CreateWonderUpgradeTypeDatabase().Load(); }),
        Main("wonders", {"wonder types"}, {"wonder upgrade types"}, [] { CreateWonderTypeDatabase().Load(); }),
        Main("minor titles", {"minor titles"}, {}, [] { CTitleDatabase::Instance().LoadMinorTitles(); }),
        Main("offmap powers", {"offmap powers"}, {}, [] { COffmapPowerList::Instance().Load(); }),
        Main("offmap policies", {"offmap policies"}, {}, [] { LoadOffmapPolicies(); }),
        Main("offmap statuses", {"offmap statuses"}, {}, [] { LoadOffmapStatuses(); }),
        Screen(0.35f, ""),
        Wait(),
        Main("title capitals", {"titles"}, {"map", "titles"},
             [] { CTitleDatabase::Instance().CheckCapitals(CMap::Instance().GetProvinceCount()); }),
        Queue("LoadHistoryDatabaseTask", {"history"},
              {"titles", "dynasties", "cultures", "religions", "traits", "map", "nicknames"},
              [] { LoadHistoryDatabaseTask().Run(); }),
        Queue("LoadCombatTacticsTask", {"combat tactics"}, {}, [] { LoadCombatTacticsTask().Run(); }),
        Queue("PrecalculateStraitsTask", {"map straits"}, {"map"}, [] { CMap::Instance().PrecalculateStraits(); }),
        Queue("LoadAlternateStartTask", {"alternate start"}, {}, [] { CAlternateStartSettings::Instance().Load(); }),
        Main("technology history", {"technology history"}, {"technology", "titles"},
             [] { CTechnologyDatabase::Instance().LoadHistory(); }),
        Main("holding types", {"holding types"}, {}, [] { CHoldingTypeDatabase::Instance().Load(); }),
        Main("diseases", {"diseases"}, {}, [] { CDiseaseDatabase::Instance().Load(); }),
        Main("tributary types", {"tributary types"}, {},
             [] {
                 CreateTributaryTypeDatabase().Load();
                 LOG_LINE(LOG_SETUP) << "Diseases Initialized" << std::endl;
             }),
        Main("message types", {"message types"}, {}, [] { CMessageHandler::Instance().LoadMessageTypes(); }),
        Main("database timing", {}, {},
             [app, timings] {
                 LOG_LINE(LOG_SETUP) << "Loading Databases <" << app->GetClock().GetTime() - timings->databasesStart
                                     << ">" << std::endl;
             }),
        Main("job titles", {"job titles"}, {},
             [] {
                 CTitleDatabase::Instance().LoadJobTitles();
                 LOG_LINE(LOG_SETUP) << "Job Titles Initialized" << std::endl;
             }),
        Main("job actions", {"job actions", "job titles"}, {"job titles"},
             [] {
                 CharacterActionDatabase::AccessInstance().LoadActions();
                 LOG_LINE(LOG_SETUP) << "CharacterActionDatabase Initialized" << std::endl;
                 CTitleDatabase::Instance().LinkJobActions();
             }),
        Main("religious titles", {"religious titles"}, {"religions"},
             [] {
                 CTitleDatabase::Instance().LoadReligiousTitles();
                 LOG_LINE(LOG_SETUP) << "Religious Titles Initialized" << std::endl;
             }),
        Main("council positions", {"council positions"}, {"job titles"},
             [] {
                 CCouncilPositionDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Positions Initialized" << std::endl;
             }),
        Main("objectives", {"objectives"}, {},
             [] {
                 CObjectiveDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Objectives Initialized" << std::endl;
             }),
        Main("triggered modifiers", {"triggered modifiers"}, {},
             [] {
                 CTriggeredModifierDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Triggered Modifiers Initialized" << std::endl;
             }),
        Main("decisions", {"decisions"}, {"offmap powers"},
             [] {
                 CDecisionDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Decisions Initialized" << std::endl;
             }),
        Main("government flavours", {"government flavours"}, {}, [] { CGovernmentFlavorDatabase::Instance().Load(); }),
        Main("scripted trigger bodies", {"scripted triggers"}, {},
             [] {
                 CScriptedTriggerDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Scripted Triggers Loaded" << std::endl;
                 CScriptedEffectDatabase::Instance().Load();
                 LOG_LINE(LOG_SETUP) << "Scripted Effects Loaded" << std::endl;
             }),
        Screen(0.4f, "GENERATING_COAS"),
        Main("succession voting", {"succession voting"}, {}, [] { CSuccessionVotingDatabase::Instance().Load(); }),
        Main("hints", {"hints"}, {}, [timings] { CHintManager::Instance().Load(timings->commonFiles.hints); }),
        Main("save conversion", {"save conversion"}, {}, [] { CSaveConversionMappings::AccessInstance().Load(); }),
    };

    order.afterDatabases = {
        Main("achievements", {"achievements"}, {},
             [] {
                 if (!CVirtualFileSystem::Exists(CAchievementManager::AchievementsFile))
                     return;
                 CParser parser(new CTextLexer(CAchievementManager::AchievementsFile), "UNNAMED_SESSION", true);
                 CAchievementManager::Instance().Read(parser);
             }),
        Main("flag timing", {}, {}, [app, timings] { timings->flagsStart = app->GetClock().GetTime(); }),
        Screen(0.5f, "LOAD_EVENTS"),
        Wait(),
        Main("religion reset", {"religions"}, {"titles"}, [] { ReligionDatabase::Instance().ResetToTemplates(); }),
        Screen(0.55f, ""),
        Queue("LoadFlagTextures", {"flag textures"}, {"titles"},
              [app] {
                  if (app->GetGraphics() != nullptr)
                      app->GetGraphics()->LoadFlagTextures(true);
              }),
        Queue("ValidateSpriteTexturesTask", {}, {"sprite types"},
              [app] {
                  if (app->GetGraphics() != nullptr)
                      app->GetGraphics()->ValidateSpriteTextures();
              }),
        Queue("SettingUpTask", {"game state", "history run", "title de jure counts", "game rule values", "map links"},
              {"history", "titles", "defines file", "map"}, [] { SettingUpTask().Run(); }),
        Queue("InitMapTask", {"graphical map", "map naval distances", "map loading data"}, {"map", "sprite types"},
              [app] { app->InitGraphicalMap(); }),
        Main("flag timing", {}, {},
             [app, timings] {
                 LOG_LINE(LOG_SETUP) << "Loading Flags <" << app->GetClock().GetTime() - timings->flagsStart << ">"
                                     << std::endl;
             }),
        Main("dynasty coats of arms", {"dynasties"}, {"coat of arms templates"},
             [app] {
                 if (app->GetGraphics() != nullptr)
                     CDynastyDatabase::Instance().CheckDefinedCoatsOfArms(app->GetGraphics()->GetTextureHandler());
             }),
        Screen(0.6f, ""),
        Wait(),
        Main("flag textures", {"flag textures"}, {},
             [app] {
                 if (app->GetGraphics() != nullptr && app->GetGraphics()->HasFlagTexturesToLoad())
                     app->GetGraphics()->LoadFlagTextures(false);
             }),
        Main("first history execution", {}, {},
             [] { LOG_LINE(LOG_GAME) << "After first history execution" << std::endl; }),
        // The menus follow the loading screen once the application runs its frames.
        Main("front end", {}, {}, [app] { app->SetNextState(std::make_unique<CFrontEnd>(*app)); }),
        Screen(0.7f, ""),
        Main("bookmarks", {"bookmarks"}, {}, [] { CBookmarkDatabase::Instance().Load(); }),
        Main("button menu", {"button menu"}, {},
             [app] {
                 CButtonMenu::Instance().SetDefinitions("ButtonMenuWindow", "ButtonMenuButton", app->GetGuiRegistry());
             }),
    };
    return order;
}

void RunLoadSteps(const std::vector<SLoadStep>& steps, CGameApplication& application)
{
    for (const SLoadStep& step : steps) {
        // Asked to end: the loads not begun are left; the tasks handed out end at the next wait or with the
        // pool.
        if (IsStopRequested())
            return;
        switch (step.kind) {
        case LOAD_STEP_MAIN:
            step.run();
            break;
        case LOAD_STEP_QUEUE:
            QueueLoadingTask(new CFunctionLoadingTask(step.name, step.run));
            break;
        case LOAD_STEP_WAIT:
            if (CLoadingTaskPool* pool = GetLoadingTaskPool())
                pool->WaitForAll();
            break;
        case LOAD_STEP_SCREEN:
            if (step.progress >= 0.0f)
                SetLoadingProgress(step.progress);
            if (!step.status.empty() && application.GetGraphics() != nullptr)
                UpdateLoadingScreen(*application.GetGraphics(), Localize(step.status), false);
            break;
        }
    }
}

std::vector<CString> FindLoadOrderOverlaps(const std::vector<SLoadStep>& steps)
{
    const auto touches = [](const std::vector<CString>& names, const CString& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<CString> overlaps;
    std::vector<const SLoadStep*> running;
    for (const SLoadStep& step : steps) {
        if (step.kind == LOAD_STEP_WAIT) {
            running.clear();
            continue;
        }
        if (step.kind == LOAD_STEP_SCREEN)
            continue;
        for (const SLoadStep* task : running) {
            for (const CString& written : task->writes) {
                if (touches(step.reads, written) || touches(step.writes, written))
                    overlaps.push_back(step.name + " / " + task->name + ": " + written);
            }
            for (const CString& read : task->reads) {
                if (touches(step.writes, read))
                    overlaps.push_back(step.name + " / " + task->name + ": " + read);
            }
        }
        if (step.kind == LOAD_STEP_QUEUE)
            running.push_back(&step);
    }
    return overlaps;
}
