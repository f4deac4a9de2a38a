// CProvinceHistory: the history root of one province id and the reader of its entries.
#pragma once

#include "source/gamestate/historynode.h"

class CProvince;

class CProvinceHistory : public CHistoryBranch
{
public:
    explicit CProvinceHistory(uint16_t province) : CHistoryBranch(nullptr, true), m_Province(province) {}

    int32_t GetType() const override { return KW_province; }
    uint16_t GetProvinceId() const { return m_Province; }
    // The map's province of the id; null without a map or for an id beyond it.
    CProvince* GetProvince() const;

protected:
    // title, culture, religion, max_settlements, build_wonder, set_wonder_name and a barony key with its
    // holding type.
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    const char* GetKindName() const override { return "Province"; }

private:
    uint16_t m_Province;
};
