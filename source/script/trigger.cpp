// CCompoundTrigger: the "and" block of conditions, read through the installed condition factory.
#include "source/script/trigger.h"

#include "korvathlib/parser/parser.h"

namespace {

CTriggerFactory* TriggerFactoryInstance = nullptr;

}  // namespace

void SetTriggerFactory(CTriggerFactory* factory)
{
    TriggerFactoryInstance = factory;
}

CTriggerFactory* GetTriggerFactory()
{
    return TriggerFactoryInstance;
}

int32_t CCompoundTrigger::ReadMember(CParser& parser, int32_t key)
{
    ReadChild(parser, key);
    return 0;
}

bool CCompoundTrigger::ReadChild(CParser& parser, int32_t key)
{
    if (TriggerFactoryInstance == nullptr) {
        parser.ReportUnexpected();
        return false;
    }
    std::unique_ptr<CTrigger> child = TriggerFactoryInstance->Create(parser, key);
    if (child == nullptr)
        return false;
    AddChild(std::move(child));
    return true;
}

void CCompoundTrigger::AddChild(std::unique_ptr<CTrigger> child)
{
    m_Children.push_back(child.get());
    m_Owned.push_back(std::move(child));
}

bool CCompoundTrigger::Evaluate(const CScope& scope) const
{
    for (const CTrigger* child : m_Children) {
        if (!child->Evaluate(scope))
            return false;
    }
    return true;
}

CString CCompoundTrigger::GetTooltip(const CScope& scope, int32_t mode, int32_t depth) const
{
    return GetConditionsTooltip(scope, mode, depth);
}

CString CCompoundTrigger::GetConditionsTooltip(const CScope& scope, int32_t mode, int32_t depth) const
{
    CString text;
    for (const CTrigger* child : m_Children) {
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text += child->GetTooltip(scope, mode, depth + 1);
    }
    return text;
}
