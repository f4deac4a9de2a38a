// CPlot: a plot a character leads against a target, with the characters backing it.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CPlotType;

class CPlot
{
public:
    CPlot(const CPlotType& type, CCharacter& leader, CCharacter& target);
    CPlot(const CPlot&) = delete;
    CPlot& operator=(const CPlot&) = delete;

    const CPlotType& GetType() const { return *m_Type; }
    CCharacter& GetLeader() const { return *m_Leader; }
    // The null character for a plot without a target.
    CCharacter& GetTarget() const { return *m_Target; }
    const std::vector<CCharacter*>& GetBackers() const { return m_Backers; }
    // Each backer once; the leader never backs its own plot.
    void AddBacker(CCharacter& backer);
    void RemoveBacker(const CCharacter& backer);

    // The plot's month: backers no longer living fall away; a plot whose target has died is over, which the
    // leader's next serial pass takes up as an aborted plot (the target is let go).
    void MonthlyUpdate();

private:
    const CPlotType* m_Type;
    CCharacter* m_Leader;
    CCharacter* m_Target;
    std::vector<CCharacter*> m_Backers;
};
