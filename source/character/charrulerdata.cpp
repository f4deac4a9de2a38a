// Creation and destruction of a character's ruler data.
#include "source/character/charrulerdata.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/electorrecord.h"
#include "source/character/opinionrecord.h"
#include "source/character/religioussuccessionvote.h"
#include "source/character/unbornchild.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/culture/culture.h"
#include "source/event/delayedevent.h"
#include "source/modifier/modifierentry.h"
#include "source/plot/plot.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

void ForgetCharacter(std::vector<CCharacter*>& list, const CCharacter& character)
{
    list.erase(std::remove(list.begin(), list.end(), &character), list.end());
}

}  // namespace

CCharRulerData::CCharRulerData(CCharacter& owner)
    : m_TitleMarks(CTitleDatabase::Instance().GetTitles().size(), 0), m_Job(&GetNullJobTitle()),
      m_WarTarget(&GetNullCharacter()), m_SecondLink(&GetNullCharacter()), m_Owner(&owner),
      m_RealmCulture(&owner.GetCulture()), m_ConsortOf(&GetNullCharacter()), m_Betrothed(&GetNullCharacter()),
      m_Guardian(&GetNullCharacter()), m_ReligiousHead(&GetNullCharacter()), m_FavorInUse(&GetNullDiplomaticRelation()),
      m_SuccessionFavorInUse(&GetNullDiplomaticRelation()), m_SecretReligion(&GetNullReligion()),
      m_Reincarnation(&GetNullCharacter())
{
}

CCharRulerData::~CCharRulerData()
{
    // The titles whose lines name the owner forget it.
    for (std::vector<CLandedTitle*>* titles : {&m_HeirTitles, &m_TitleLinks, &m_PreviewLineTitles}) {
        for (CLandedTitle* title : *titles)
            title->ForgetSuccessionCandidate(*m_Owner);
    }
    m_RealmBlock.reset();
    for (CCharacter* lover : m_Lovers) {
        if (CCharRulerData* other = lover->GetRulerData(); other != nullptr && other != this)
            ForgetCharacter(other->m_Lovers, *m_Owner);
    }
    m_DatedModifiers.clear();
    for (auto it = m_Consorts.rbegin(); it != m_Consorts.rend(); ++it) {
        if (CCharRulerData* other = (*it)->GetRulerData(); other != nullptr && other->m_ConsortOf == m_Owner)
            other->m_ConsortOf = &GetNullCharacter();
    }
    if (CCharRulerData* other = m_ConsortOf->GetRulerData(); other != nullptr && other != this)
        ForgetCharacter(other->m_Consorts, *m_Owner);
    // The other parties let go of their shares; a record goes with its last share.
    const std::vector<SRelationEntry> relations = std::move(m_Relations);
    for (const SRelationEntry& entry : relations) {
        CCharacter& other = entry.relation->GetOther(*m_Owner);
        if (&other != m_Owner && other.GetRulerData() != nullptr && other.GetRulerData() != this)
            other.RemoveRelationWith(*m_Owner);
    }
    for (const auto& claim : m_Claims)
        claim->GetTitle().RemoveClaimant(*m_Owner);
}
