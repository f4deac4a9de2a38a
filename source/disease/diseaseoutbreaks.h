// DiseaseOutbreaks: the campaign's disease state: the id the next outbreak takes. Outbreaks themselves
// and the places that do not break out again are kept here once diseases spread.
#pragma once

#include <cstdint>

class DiseaseOutbreaks
{
public:
    // The program's state, made on first use.
    static DiseaseOutbreaks& Instance();

    int32_t GetNextOutbreakId() const { return m_NextOutbreakId; }
    void SetNextOutbreakId(int32_t id) { m_NextOutbreakId = id; }
    // Back to the state of a new campaign.
    void Reset();

private:
    int32_t m_NextOutbreakId = 0;
};
