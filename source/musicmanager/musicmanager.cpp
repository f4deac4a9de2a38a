// CMusicManager: the program's manager, reading songs and finding them.
#include "source/musicmanager/musicmanager.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/musicmanager/song.h"

namespace {
constexpr int32_t KEYWORD_SONG = KW_song;
}  // namespace

CMusicManager& CMusicManager::Instance()
{
    static CMusicManager manager;
    return manager;
}

CMusicManager::CMusicManager() = default;

CMusicManager::~CMusicManager() = default;

void CMusicManager::Load(CParser& parser, const CString& folder)
{
    while (parser.GetLexer().Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (parser.GetToklhs().GetKind() != KEYWORD_SONG || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.SkipValue();
            continue;
        }
        auto song = std::make_unique<CSong>(folder);
        song->Read(parser);
        m_Songs.push_back(std::move(song));
        m_PlayCounts.push_back(0);
    }
    LOG_LINE(LOG_KERNEL_RELEASE) << "Loaded " << m_Songs.size() << " songs." << std::endl;
}

void CMusicManager::LoadMusicFolder()
{
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(MusicFolder, files, ".txt", 0);
    for (const CString& file : files)
        ReadScriptFile(CString(MusicFolder) + "/" + file, [this](CParser& parser) { Load(parser, "music/"); });
}

const CSong* CMusicManager::FindSong(const CString& path) const
{
    for (const std::unique_ptr<CSong>& song : m_Songs) {
        if (song->GetPath() == path)
            return song.get();
    }
    return nullptr;
}

void CMusicManager::Clear()
{
    m_Songs.clear();
    m_PlayCounts.clear();
}
