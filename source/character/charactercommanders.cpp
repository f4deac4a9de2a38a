// CCharacter: who may be appointed commander by the player, and the automatic filling of free commander
// posts.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

CMinorTitle& CommanderTitle()
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return const_cast<CMinorTitle&>(titles != nullptr ? titles->GetSpecialMinorTitle(MINOR_ROLE_COMMANDER)
                                                      : GetNullMinorTitle());
}

bool IsIncapable(const CCharacter& character)
{
    const CTrait& incapable = CTraitDatabase::Instance().FindByKey("incapable");
    return incapable.IsValid() && character.HasTrait(incapable.GetIndex());
}

bool IsPlayedByHuman(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// Candidates in pool order: the direct vassals, the courtiers, then the prisoners, each once.
std::vector<CCharacter*> CommanderCandidatePool(const CCharacter& ruler)
{
    std::vector<CCharacter*> pool;
    const auto add = [&pool](CCharacter* candidate) {
        if (std::find(pool.begin(), pool.end(), candidate) == pool.end())
            pool.push_back(candidate);
    };
    for (CCharacter* vassal : ruler.GetDemesne().GetDirectVassals())
        add(vassal);
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return pool;
    const CCharacterManager* manager = &state->GetCharacterManager();
    for (CCharacter* character : manager->GetCharacters()) {
        if (character != &ruler && &character->GetEmployer() == &ruler && !character->IsImprisoned())
            add(character);
    }
    for (CCharacter* character : manager->GetCharacters()) {
        if (character != &ruler && &character->GetHost() == &ruler && character->IsImprisoned())
            add(character);
    }
    return pool;
}

}  // namespace

bool CCharacter::CanBeAppointedCommander(const CMinorTitle& title, bool asThirdCharacter) const
{
    // The appointment interaction has no further test of its own yet; the third character changes nothing.
    (void)asThirdCharacter;
    if (!IsValid() || IsMarkedToDie() || !IsAliveNow())
        return false;
    if (IsImprisoned() || IsIncapable(*this))
        return false;
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    if (!CanReceiveTitle(title, player, false, true, false, false) || HoldsMinorTitle(title))
        return false;
    if (title.IsCommander() && GetJob().IsValid() && GetJob().IsMarshal())
        return false;
    const CLandedTitle& employerTitle = m_Employer->GetPrimaryTitle();
    return employerTitle.IsValid() && employerTitle.IsActive() && !employerTitle.IsRebel();
}

void CCharacter::AutoAppointCommanders(CCharacter& ruler, const std::vector<CCharacter*>& excluded, int32_t count)
{
    CMinorTitle& commander = CommanderTitle();
    const int32_t limit = ruler.GetMaxCommanders();
    const int32_t current = ruler.CountCommanders();
    if (!commander.IsValid() || current >= limit)
        return;
    int32_t posts = count != 0 ? count : limit - current;
    std::vector<CCharacter*> candidates;
    for (CCharacter* candidate : CommanderCandidatePool(ruler)) {
        if (candidate->CanBeAppointedCommander(commander, false) && !IsPlayedByHuman(*candidate) &&
            std::find(excluded.begin(), excluded.end(), candidate) == excluded.end())
            candidates.push_back(candidate);
    }
    // The best commanders first; equals keep their pool order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const CCharacter* a, const CCharacter* b) {
        return a->GetAttribute(ATTRIBUTE_MARTIAL) > b->GetAttribute(ATTRIBUTE_MARTIAL);
    });
    for (CCharacter* candidate : candidates) {
        if (posts <= 0)
            break;
        // The appointment the ruler offers takes effect as the candidate accepts it.
        if (candidate->CanReceiveTitle(commander, ruler, false, false, false, false) &&
            candidate->GiveMinorTitle(commander, true))
            --posts;
    }
}

void CCharacter::AppointReplacementCommander(CCharacter& ruler, CCharacter& excluded)
{
    AutoAppointCommanders(ruler, {&excluded}, 1);
}
