// CSuccessionRegistry and the behaviour shared by every succession object.
#include "source/title/successionregistry.h"

#include "korvathlib/pointerlist.h"
#include "source/nomad/nomadsuccession.h"
#include "source/title/landedtitle.h"
#include "source/title/succession.h"
#include "source/title/successionlaws.h"

const CString& CSuccession::GetKey() const
{
    static const CString None("none");
    return None;
}

void CSuccession::CollectCandidates(const CLandedTitle&, const CLandedTitle&, CPointerList<CCharacter>&) const
{
}

void CSuccession::GetFallbackHeir(const CLandedTitle&, const CLandedTitle&, CPointerList<CCharacter>&) const
{
}

CSuccessionRegistry::CSuccessionRegistry()
{
    Initialize();
}

CSuccessionRegistry::~CSuccessionRegistry() = default;

CSuccessionRegistry& CSuccessionRegistry::Instance()
{
    static CSuccessionRegistry registry;
    return registry;
}

void CSuccessionRegistry::Initialize()
{
    m_Objects.clear();
    m_Objects.push_back(std::make_unique<CDefaultSuccession>(0));
    m_Default = m_Objects.back().get();
    m_Objects.push_back(std::make_unique<CNomadSuccession>(int32_t(m_Objects.size())));
    m_Nomad = m_Objects.back().get();
}

const CSuccession& CSuccessionRegistry::GetHandlerFor(const CLandedTitle& title) const
{
    return title.GetSuccessionLawTitle().GetSuccessionLaw() == SUCCESSION_NOMAD ? *m_Nomad : *m_Default;
}
