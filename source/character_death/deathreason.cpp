// CDeathReason: reading a reason and its sound lists.
#include "source/character_death/deathreason.h"

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"

namespace {

struct SDeathReasonKeys
{
    int32_t icon = FindTokenId("icon");
    int32_t killerIcon = FindTokenId("killer_icon");
    int32_t longDesc = FindTokenId("long_desc");
    int32_t shortDesc = FindTokenId("short_desc");
    int32_t deathDateDesc = FindTokenId("death_date_desc");
    int32_t violent = FindTokenId("violent");
    int32_t canNoKiller = FindTokenId("can_nokiller");
    int32_t execution = FindTokenId("execution");
    int32_t murderUnknown = FindTokenId("murder_unknown");
    int32_t sound = FindTokenId("sound");
    int32_t soundList = FindTokenId("sound_list");
    int32_t female = FindTokenId("female");
    int32_t male = FindTokenId("male");

    static const SDeathReasonKeys& Get()
    {
        static const SDeathReasonKeys keys;
        return keys;
    }
};

// yes sets, no clears; any other text is reported and clears.
void ReadSwitch(CParser& parser, bool& value)
{
    bool read = false;
    if (!parser.GetTokrhs().GetBool(read))
        parser.ReportMalformed();
    value = read;
}

}  // namespace

int32_t CDeathSoundList::ReadMember(CParser& parser, int32_t key)
{
    const SDeathReasonKeys& keys = SDeathReasonKeys::Get();
    if (key == keys.female)
        return parser.ReadStringList(m_Female);
    if (key == keys.male)
        return parser.ReadStringList(m_Male);
    return parser.ReportUnexpected();
}

int32_t CDeathReason::ReadMember(CParser& parser, int32_t key)
{
    const SDeathReasonKeys& keys = SDeathReasonKeys::Get();
    if (key == keys.soundList) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        m_SoundList.Read(parser);
        m_HasOwnSounds = !m_SoundList.m_Female.empty() || !m_SoundList.m_Male.empty();
        return 0;
    }
    if (key == keys.icon)
        parser.ReadUInt(m_Icon);
    else if (key == keys.killerIcon)
        parser.ReadUInt(m_KillerIcon);
    else if (key == keys.longDesc)
        parser.ReadString(m_LongDescription);
    else if (key == keys.shortDesc)
        parser.ReadString(m_ShortDescription);
    else if (key == keys.deathDateDesc)
        parser.ReadString(m_DeathDateDescription);
    else if (key == keys.violent)
        ReadSwitch(parser, m_Violent);
    else if (key == keys.canNoKiller)
        ReadSwitch(parser, m_CanHaveNoKiller);
    else if (key == keys.execution)
        ReadSwitch(parser, m_Execution);
    else if (key == keys.murderUnknown)
        ReadSwitch(parser, m_MurderUnknown);
    else if (key == keys.sound)
        ReadSwitch(parser, m_Sound);
    else
        return parser.ReportUnexpected();
    // A block where a single value belongs is skipped whole, so the reason stays in step.
    return parser.SkipValue();
}
