// Tests of a trade node read by the save converter: the known provinces best first, equal values in file
// order, the other keys passed over, and the open centres that decide whether the node is kept.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "source/converter/tradenode.h"
#include "tests/support/textparser.h"

namespace {

class CFakeTradeProvinces : public CTradeNodeProvinces
{
public:
    bool FindMemberValue(int32_t provinceId, int32_t& value) const override
    {
        const auto found = m_Values.find(provinceId);
        if (found == m_Values.end())
            return false;
        value = found->second;
        return true;
    }
    bool HadCenterOfTrade(int32_t provinceId) const override { return m_Centers.count(provinceId) != 0; }

    std::map<int32_t, int32_t> m_Values{{1, 12}, {2, 30}, {3, 12}, {4, 7}, {5, 30}};
    std::set<int32_t> m_Centers{4, 5};
};

std::vector<int32_t> MemberIds(const CTradeNode& node)
{
    std::vector<int32_t> ids;
    for (const CTradeNodeMember& member : node.GetMembers())
        ids.push_back(member.provinceId);
    return ids;
}

TEST(TradeNodeTest, ReadsKnownMembersBestFirstAndCountsTheirCentres)
{
    const CFakeTradeProvinces provinces;
    const struct
    {
        const char* text;
        std::vector<int32_t> members;
        int32_t openCenters;
    } cases[] = {
        {"members = { 1 2 3 4 5 }", {2, 5, 1, 3, 4}, 2},
        // Unknown provinces go; the name, colour and other keys are passed over with their blocks.
        {"name = \"Golden Sea\" color = { 1 2 3 } members = { 99 3 1 } outgoing = { x = { 1 } }", {3, 1}, 0},
        {"members = { }", {}, 0},
        {"location = 4", {}, 0},
    };
    for (const auto& test : cases) {
        CTradeNode node(provinces);
        node.Read(*TextParser(test.text));
        node.CountOpenCenters();
        EXPECT_EQ(MemberIds(node), test.members) << test.text;
        EXPECT_EQ(node.GetOpenCenters(), test.openCenters) << test.text;
        EXPECT_EQ(node.IsKept(), !test.members.empty() && test.openCenters > 0) << test.text;
        for (const CTradeNodeMember& member : node.GetMembers())
            EXPECT_FALSE(member.taken);
    }
}

}  // namespace
