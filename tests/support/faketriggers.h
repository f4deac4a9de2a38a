// Test support: stand-in conditions for weighted values and other condition blocks, installed as the
// condition factory while the object lives. "holds = yes|no" holds or fails; "probe = N" holds and
// records N each time it is evaluated, so a test sees which conditions a run reached.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/parser/parser.h"
#include "source/script/trigger.h"

class CFakeTriggers : public CTriggerFactory
{
public:
    CFakeTriggers() { SetTriggerFactory(this); }
    ~CFakeTriggers() override { SetTriggerFactory(nullptr); }
    CFakeTriggers(const CFakeTriggers&) = delete;
    CFakeTriggers& operator=(const CFakeTriggers&) = delete;

    std::unique_ptr<CTrigger> Create(CParser& parser, int32_t) override
    {
        const CString key = parser.GetTokenText();
        if (key == "holds") {
            bool holds = false;
            parser.ReadBool(holds);
            return std::make_unique<CFakeTrigger>(*this, holds, -1);
        }
        if (key == "probe") {
            int32_t probe = 0;
            parser.ReadInt(probe);
            return std::make_unique<CFakeTrigger>(*this, true, probe);
        }
        parser.ReportUnexpected();
        return nullptr;
    }

    // The probes evaluated, in order.
    std::vector<int32_t> m_Probes;

private:
    class CFakeTrigger : public CTrigger
    {
    public:
        CFakeTrigger(CFakeTriggers& owner, bool holds, int32_t probe) : m_Owner(owner), m_Holds(holds), m_Probe(probe)
        {
        }
        bool Evaluate(const CScope&) const override
        {
            if (m_Probe >= 0)
                m_Owner.m_Probes.push_back(m_Probe);
            return m_Holds;
        }
        CString GetTooltip(const CScope&, int32_t, int32_t depth) const override
        {
            return CString(std::string(size_t(depth), ' ') + (m_Holds ? "holds" : "fails"));
        }

    private:
        CFakeTriggers& m_Owner;
        bool m_Holds;
        int32_t m_Probe;
    };
};
