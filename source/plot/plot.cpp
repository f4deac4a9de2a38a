// CPlot: backers and the plot's month.
#include "source/plot/plot.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

namespace {
// Not marked dead, not dying, and alive by the dates.
bool PlotIsLiving(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return character.IsValid() && (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0) &&
           character.IsLivingNotDying();
}
}  // namespace

CPlot::CPlot(const CPlotType& type, CCharacter& leader, CCharacter& target)
    : m_Type(&type), m_Leader(&leader), m_Target(&target)
{
}

void CPlot::AddBacker(CCharacter& backer)
{
    if (&backer != m_Leader && std::find(m_Backers.begin(), m_Backers.end(), &backer) == m_Backers.end())
        m_Backers.push_back(&backer);
}

void CPlot::RemoveBacker(const CCharacter& backer)
{
    std::erase(m_Backers, &backer);
}

void CPlot::MonthlyUpdate()
{
    std::erase_if(m_Backers, [](const CCharacter* backer) { return !PlotIsLiving(*backer); });
    CCharRulerData* ruler = m_Leader->GetRulerData();
    if (m_Target->IsValid() && !PlotIsLiving(*m_Target)) {
        m_Target = &GetNullCharacter();
        if (ruler != nullptr)
            ruler->m_Flags3 |= PENDING_PLOT_ABORTED;
    }
}
