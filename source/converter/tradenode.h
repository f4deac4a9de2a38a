// CTradeNode: a trade node of the later game as the save converter reads it from its trade-node folder:
// the node's provinces with their development values, best first, and the number of centres of trade it
// has to hand out.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/persistent/persistent.h"

// What the converter knows of the later game's provinces.
class CTradeNodeProvinces
{
public:
    virtual ~CTradeNodeProvinces() = default;
    // The province's value (its three base values added up); false when the converter keeps no record of
    // the province or no base values for it.
    virtual bool FindMemberValue(int32_t provinceId, int32_t& value) const = 0;
    // The later game shipped the province as a centre of trade.
    virtual bool HadCenterOfTrade(int32_t provinceId) const = 0;
};

struct CTradeNodeMember
{
    int32_t provinceId;
    int32_t value;
    // A centre of trade was handed to it.
    bool taken;
};

class CTradeNode : public CPersistent
{
public:
    explicit CTradeNode(const CTradeNodeProvinces& converter) : m_Converter(&converter) {}

    // members: the known provinces of the list, sorted by value, largest first (equal values keep their
    // order); every other key is passed over with its block.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The centres of trade the node's provinces had in the later game.
    void CountOpenCenters();

    const std::vector<CTradeNodeMember>& GetMembers() const { return m_Members; }
    std::vector<CTradeNodeMember>& AccessMembers() { return m_Members; }
    int32_t GetOpenCenters() const { return m_OpenCenters; }
    // The converter keeps a node with at least one member and an open centre.
    bool IsKept() const { return !m_Members.empty() && m_OpenCenters > 0; }

private:
    const CTradeNodeProvinces* m_Converter;
    std::vector<CTradeNodeMember> m_Members;
    int32_t m_OpenCenters = 0;
};
