// CCharacter: the council side of a character: default job actions and whether an action may go on,
// voting titles held and lost, leaving the councils, and the court titles lost with a change of court.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/characteractioncommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"

namespace {

// The action a council seat starts on, by the seat's position.
const char* DefaultActionOfSeat(int32_t position)
{
    static const char* const Actions[] = {"action_statecraft", "action_organize_army", "action_administer_realm",
                                          "action_uncover_plots_offmap", "action_hunt_heretics"};
    return position >= 0 && position < 5 ? Actions[position] : nullptr;
}

bool IsInCouncilOf(const CCharacter& ruler, const CCharacter& councillor)
{
    const std::vector<CCharacter*>& councillors = ruler.GetDemesne().GetCouncillors();
    return std::find(councillors.begin(), councillors.end(), &councillor) != councillors.end();
}

}  // namespace

void CCharacter::SetDefaultJobAction()
{
    if (!IsValid() || m_RulerData == nullptr || m_Liege == this || !GetJob().IsValid())
        return;
    const char* key = DefaultActionOfSeat(GetJob().GetCouncilPosition());
    if (key == nullptr)
        return;
    const uint16_t capital = m_Liege->GetRealmBlock() != nullptr ? m_Liege->GetCapital() : 0;
    // Run here and now on every machine alike: the appointment that calls this already runs inside a command.
    CCharacterActionCommand command(*m_Liege, *this, key, capital, false);
    command.Execute();
}

bool CCharacter::IsJobActionAllowed() const
{
    const CCharacterAction& action = GetJobAction();
    if (!action.IsValid())
        return true;
    if (!GetJob().IsValid())
        return false;
    const uint16_t province = m_RulerData->m_ActionLocation;
    if (province == 0)
        return true;
    const CCharRulerData* liege = m_Liege->GetRulerData();
    if (liege == nullptr || (liege->m_Flags2 & RULER2_HOLDS_TITLES) == 0)
        return false;
    return action.IsTriggerMet(*this, *m_Liege, province) && action.IsPotentialMet(*this, *m_Liege, province);
}

bool CCharacter::GetCouncilJobTitleIndex(int32_t* minorPosition) const
{
    if (GetJob().IsValid() && GetJob().IsVoter())
        return true;
    if (m_RulerData != nullptr) {
        const std::vector<CMinorTitle*>& held = m_RulerData->m_MinorTitles;
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i]->IsVoter()) {
                if (minorPosition != nullptr)
                    *minorPosition = int32_t(i);
                return true;
            }
        }
    }
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    return std::any_of(titles.begin(), titles.end(), [](const CLandedTitle* title) { return title->IsVoter(); });
}

void CCharacter::GetVotingTitles(std::vector<CTitle*>& titles) const
{
    if (GetJob().IsValid() && GetJob().IsVoter())
        titles.push_back(const_cast<CJobTitle*>(&GetJob()));
    if (m_RulerData != nullptr) {
        for (CMinorTitle* title : m_RulerData->m_MinorTitles) {
            if (title->IsVoter())
                titles.push_back(title);
        }
    }
    for (CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->IsVoter())
            titles.push_back(title);
    }
}

void CCharacter::LoseVotingTitle(CTitle& title, bool withMessage, int32_t kind)
{
    if (!title.IsValid())
        return;
    // The lord is known after the loss, which may take the demesne's first title; the seats before it.
    const bool inLiegeCouncil = IsInCouncilOf(*m_Liege, *this);
    const bool inEmployerCouncil = IsInCouncilOf(*m_Employer, *this);
    CString lostName;
    if (title.IsJobTitle()) {
        lostName = title.GetNameFor(*this);
        RemoveJobTitle(false, false, kind);
    } else if (CMinorTitle* minor = title.AsMinorTitle(); minor != nullptr) {
        lostName = minor->GetNameFor(*this);
        RemoveMinorTitle(*minor, kind);
    } else if (CLandedTitle* landed = title.AsLandedTitle(); landed != nullptr) {
        lostName = landed->GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetGovernment(), this, false);
        CTitleDatabase::Instance().DestroyTitle(*landed, false);
    }
    CCharacter& lord = GetDemesne().GetTitles().empty() ? *m_Employer : *m_Liege;
    const bool wasVoter = &lord == m_Liege ? inLiegeCouncil : inEmployerCouncil;
    if (withMessage && wasVoter && &lord == &CCurrentGameState::GetLocalCharacter()) {
        CMessageVariables variables;
        variables.Add("VOTER", GetTitledFirstName(GetNullTitle(), true, true))
            .Add("TITLE", lostName)
            .Add("OLD_LIEGE", lord.GetTitledFirstName(GetNullTitle(), true, true));
        CMessageHandler::Instance().PostCharacterMessage("VOTER_LOST", variables, &lord, this, &lord, nullptr, 0,
                                                         nullptr);
    }
    if (lord.GetRealmBlock() != nullptr && !GetCouncilJobTitleIndex(nullptr))
        std::erase(lord.EnsureDemesne().AccessCouncillors(), this);
}

void CCharacter::LoseVotingTitles(int32_t kind)
{
    std::vector<CTitle*> titles;
    GetVotingTitles(titles);
    for (CTitle* title : titles)
        LoseVotingTitle(*title, true, kind);
}

void CCharacter::LoseCourtTitles()
{
    if (m_RulerData != nullptr) {
        const std::vector<CMinorTitle*> held = m_RulerData->m_MinorTitles;
        for (CMinorTitle* title : held) {
            const bool kept = (title->GetGrantLimit() > 0 || title->IsReligiousTitle()) && !title->IsRegent() &&
                              !title->IsCommander();
            if (!kept)
                RemoveMinorTitle(*title, 0);
        }
    }
    if (!GetJob().IsValid())
        return;
    RemoveJobTitle(1);
    // A landed free man keeps a court of its own.
    if (IsLanded() && !IsImprisoned()) {
        m_Employer = this;
        m_Host = this;
    }
}

void CCharacter::LeaveCouncil(bool markRefresh, bool postMessage, const CJobTitle& job)
{
    CCharacter* courts[3] = {m_Employer, nullptr, nullptr};
    if (m_Liege != m_Employer)
        courts[1] = m_Liege;
    if (m_Host != m_Employer && m_Host != m_Liege)
        courts[2] = m_Host;
    for (CCharacter* ruler : courts) {
        if (ruler == nullptr || !IsInCouncilOf(*ruler, *this))
            continue;
        if (ruler->GetRulerData() != nullptr && ruler->GetRealmBlock() != nullptr) {
            CDemesne& demesne = ruler->EnsureDemesne();
            demesne.UnseatCouncillor(*this);
            std::erase(demesne.AccessCouncillors(), this);
        }
        if (postMessage && ruler == &CCurrentGameState::GetLocalCharacter()) {
            CMessageVariables variables;
            variables.Add("COUNCILLOR", GetTitledFirstName(GetNullTitle(), true, true))
                .Add("JOBTITLE", job.GetNameFor(*this))
                .Add("OLD_LIEGE", ruler->GetTitledFirstName(GetNullTitle(), true, true));
            CMessageHandler::Instance().PostCharacterMessage("COUNCILLOR_LOST", variables, ruler, this, ruler, nullptr,
                                                             0, nullptr);
        }
        if (markRefresh)
            MarkRulerFlagLow();
    }
}

void CCharacter::RemoveAllMinorTitles(bool religiousToo, int32_t kind)
{
    if (m_RulerData == nullptr)
        return;
    std::vector<CMinorTitle*> held;
    for (CMinorTitle* title : m_RulerData->m_MinorTitles) {
        if (religiousToo || !title->IsReligiousTitle())
            held.push_back(title);
    }
    for (CMinorTitle* title : held)
        RemoveMinorTitle(*title, kind);
}

bool CCharacter::HasReligiousMinorTitle() const
{
    return m_RulerData != nullptr && std::any_of(m_RulerData->m_MinorTitles.begin(), m_RulerData->m_MinorTitles.end(),
                                                 [](const CMinorTitle* title) { return title->IsReligiousTitle(); });
}
