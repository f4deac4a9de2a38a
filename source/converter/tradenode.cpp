// A trade node's members read from the converter's trade-node files and its open centres of trade.
#include "source/converter/tradenode.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

int32_t CTradeNode::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_members) {
        parser.SkipValue();
        return 1;
    }
    std::vector<int32_t> ids;
    if (!parser.ReadIntList(ids))
        return 0;
    for (const int32_t id : ids) {
        int32_t value = 0;
        if (m_Converter->FindMemberValue(id, value))
            m_Members.push_back(CTradeNodeMember{id, value, false});
    }
    std::stable_sort(m_Members.begin(), m_Members.end(),
                     [](const CTradeNodeMember& a, const CTradeNodeMember& b) { return a.value > b.value; });
    return 1;
}

void CTradeNode::CountOpenCenters()
{
    m_OpenCenters = int32_t(std::count_if(m_Members.begin(), m_Members.end(), [this](const CTradeNodeMember& member) {
        return m_Converter->HadCenterOfTrade(member.provinceId);
    }));
}
