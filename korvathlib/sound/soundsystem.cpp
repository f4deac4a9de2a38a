// CSoundSystem: the operations the interface implements itself, the installed system and the name registry.
#include "korvathlib/sound/soundsystem.h"

#include <cstdlib>
#include <initializer_list>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/nametree.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "korvathlib/sound/sounddefinition.h"

namespace {
CSoundSystem*& Installed()
{
    static CSoundSystem* installed = nullptr;
    return installed;
}

CNameTree<int32_t>& SoundNames()
{
    static CNameTree<int32_t> names(-1);
    return names;
}

// rand, not the game's synchronised generator: which variation plays must not change the game.
int32_t Pick(std::initializer_list<int32_t> ids)
{
    return ids.begin()[std::rand() % int32_t(ids.size())];
}
}  // namespace

CSoundSystem::~CSoundSystem() = default;

void CSoundSystem::ReadSounds(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        const CString name = parser.GetTokenText();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Sound definition " << name << " is not a block; skipped in"
                                        << parser.GetLocation() << std::endl;
            continue;
        }
        CSoundDefinition(name, *this).Read(parser);
    }
    m_SoundsLoaded = true;
}

void CSoundSystem::PlayRandom5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    Play(Pick({a, b, c, d, e}));
}

void CSoundSystem::PlayRandom4(int32_t a, int32_t b, int32_t c, int32_t d)
{
    Play(Pick({a, b, c, d}));
}

void CSoundSystem::PlayRandom3(int32_t a, int32_t b, int32_t c)
{
    Play(Pick({a, b, c}));
}

void CSoundSystem::PlayRandom2(int32_t a, int32_t b)
{
    Play(Pick({a, b}));
}

void CSoundSystem::Play(int32_t id)
{
    PlaySound(id, 0, m_DefaultVolume);
}

void CSoundSystem::PlayWithLoopMode(int32_t id, int32_t loopMode)
{
    PlaySound(id, loopMode, m_DefaultVolume);
}

void CSoundSystem::PlaySoundByName(const CString& name)
{
    PlayIfNotPlaying(FindSoundId(name, true));
}

void CSoundSystem::PlayIfNotPlaying(int32_t id)
{
    if (!IsSoundPlaying(id))
        Play(id);
}

int32_t CSoundSystem::FindSoundId(const CString& name, bool warn)
{
    const int32_t id = SoundNames().Find(name);
    if (id >= 0)
        return id;
    if (warn)
        LOG_LINE(LOG_KORVATH_ERROR) << "Sound " << name << " not found." << std::endl;
    return -1;
}

CSoundSystem& GetSoundSystem()
{
    if (Installed() == nullptr)
        Installed() = new CSilentSoundSystem;
    return *Installed();
}

void SetSoundSystem(CSoundSystem* system)
{
    if (Installed() != system)
        delete Installed();
    Installed() = system;
}

bool RegisterSoundName(const CString& name, int32_t id)
{
    if (SoundNames().Find(name) >= 0) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Duplicate sound: " << name << std::endl;
        return false;
    }
    SoundNames().Insert(id, name);
    return true;
}
