// CSong: its keys.
#include "source/musicmanager/song.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum ESongKey : int32_t
{
    SONG_KEY_NAME = KW_name,
    SONG_KEY_VOLUME = KW_volume,
    SONG_KEY_CHANCE = KW_chance,
    SONG_KEY_SONG_NAME = KW_song_name,
};
}  // namespace

int32_t CSong::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case SONG_KEY_NAME:
        parser.ReadString(m_File);
        return 0;
    case SONG_KEY_SONG_NAME:
        parser.ReadString(m_DisplayName);
        return 0;
    case SONG_KEY_VOLUME:
        parser.ReadFloat(m_Volume);
        return 0;
    case SONG_KEY_CHANCE:
        parser.SkipValue();
        return 0;
    default:
        return parser.ReportUnexpected();
    }
}
