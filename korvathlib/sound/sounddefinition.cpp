// CSoundDefinition: the keys of a sound definition and its registration.
#include "korvathlib/sound/sounddefinition.h"

#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/soundsystem.h"

namespace {
enum ESoundKeyword : int32_t
{
    SOUND_KEY_FILE = KW_file,
    SOUND_KEY_PAN = KW_pan,
    SOUND_KEY_VOLUME = KW_volume,
    SOUND_KEY_ON_DEMAND = KW_on_demand,
};

// The next id to give; never reset.
int32_t NextSoundId = 0;
}  // namespace

int32_t CSoundDefinition::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case SOUND_KEY_FILE:
        parser.ReadString(m_File);
        break;
    case SOUND_KEY_VOLUME:
        parser.ReadInt(m_Volume);
        break;
    case SOUND_KEY_PAN:
        parser.ReadInt(m_Pan);
        break;
    case SOUND_KEY_ON_DEMAND:
        parser.ReadBool(m_OnDemand);
        break;
    default:
        return parser.ReportUnexpected();
    }
    parser.SkipBlock();
    return 0;
}

int32_t CSoundDefinition::AfterRead()
{
    const int32_t id = NextSoundId;
    m_System.LoadSound(id, m_File, m_OnDemand);
    // A duplicate's file is still loaded, under an id that no name leads to.
    RegisterSoundName(m_Name, id);
    m_System.SetBaseVolume(float(m_Volume), id);
    if (m_Pan != 0)
        m_System.SetSoundPan(id, m_Pan);
    ++NextSoundId;
    LOG_LINE(LOG_KERNEL_DEBUG) << "Loaded sound " << m_File << " " << NextSoundId << " " << m_Volume << std::endl;
    return 1;
}
