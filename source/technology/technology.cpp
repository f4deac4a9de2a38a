// CTechnology: its reader and unlock lists.
#include "source/technology/technology.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"

namespace {

const std::vector<CString>& NoUnlocks()
{
    static const std::vector<CString> none;
    return none;
}

}  // namespace

CTechnology::CTechnology(const CString& key, int32_t index, ETechGroup group)
    : m_Modifier(key), m_Key(key), m_Index(index), m_Group(group)
{
}

const std::vector<CString>& CTechnology::GetBuildingUnlocks(int32_t level) const
{
    return level >= 1 && level <= LevelCount ? m_BuildingUnlocks[size_t(level - 1)] : NoUnlocks();
}

const std::vector<CString>& CTechnology::GetDecisionUnlocks(int32_t level) const
{
    return level >= 1 && level <= LevelCount ? m_DecisionUnlocks[size_t(level - 1)] : NoUnlocks();
}

int32_t CTechnology::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    if (m_StatementsRead++ == 0) {
        if (key == KW_modifier && block)
            return m_Modifier.Read(parser);
        // Anything else in the modifier's place has no effect.
        return parser.SkipValue();
    }
    if (!block) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    const int32_t level = m_NextLevel++;
    const CString text = parser.GetTokenText();
    if (level > LevelCount) {
        LOG_LINE(LOG_ERROR) << "Technology " << m_Key << " has no slot for techlevel:" << text << std::endl;
        return parser.SkipValue();
    }
    if (text != CString(std::to_string(level)))
        LOG_LINE(LOG_ERROR) << "Unexpected techlevel:" << text << " expected: " << level << std::endl;
    ReadLevel(parser, level - 1);
    return 1;
}

void CTechnology::ReadLevel(CParser& parser, int32_t slot)
{
    if (!parser.EnterObject())
        return;
    while (parser.ReadStatement()) {
        const int32_t key = parser.GetToklhs().GetKind();
        if ((key == KW_add_building || key == KW_add_decision) && parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            CString value;
            parser.ReadString(value);
            (key == KW_add_building ? m_BuildingUnlocks : m_DecisionUnlocks)[size_t(slot)].push_back(value);
        } else {
            // Other keys of a level block are passed over without a message.
            parser.SkipValue();
        }
    }
    parser.LeaveObject();
    parser.GetLexer().Next();
}
