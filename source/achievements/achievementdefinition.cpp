// CAchievementDefinition: its keys.
#include "source/achievements/achievementdefinition.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EAchievementKey : int32_t
{
    ACHIEVEMENT_KEY_ID = KW_id,
    ACHIEVEMENT_KEY_POSSIBLE = KW_possible,
    ACHIEVEMENT_KEY_HAPPENED = KW_happened,
};
}  // namespace

int32_t CAchievementDefinition::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case ACHIEVEMENT_KEY_ID: {
        int32_t id = m_Id;
        if (parser.ReadInt(id) && (id < INT16_MIN || id > INT16_MAX))
            parser.ReportMalformed();
        else
            m_Id = int16_t(id);
        return 0;
    }
    case ACHIEVEMENT_KEY_POSSIBLE:
    case ACHIEVEMENT_KEY_HAPPENED:
        parser.SkipValue();
        return 0;
    default:
        return parser.ReportUnexpected();
    }
}
