// CCharacter: minor titles gained, lost and kept in line with family and rank, and the council job.
#include <algorithm>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_action/characteraction.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/messagehandler/messagehandler.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/religioustitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Title effects run only in a running game, never while history is replayed or a game is set up.
bool IsGameRunning()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

int32_t EffectOfKind(int32_t kind)
{
    return kind == 1 ? TITLE_EFFECT_RETIRE : kind == 2 ? TITLE_EFFECT_DEATH : TITLE_EFFECT_LOSE;
}

const CMinorTitle& SpecialMinorTitle(int32_t role)
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return titles != nullptr ? titles->GetSpecialMinorTitle(role) : GetNullMinorTitle();
}

// Royal courts: governments outside the republics and theocracies.
bool HasRoyalCourt(const CGovernment& government)
{
    return !government.IsRepublic() && !government.IsTheocracy() && !government.IsMerchantRepublic();
}

// A feudal parent of the child's house holding a kingdom or an empire.
bool IsRoyalParent(const CCharacter& parent, const CCharacter& child)
{
    return parent.IsValid() && &parent.GetDynasty() == &child.GetDynasty() && parent.GetGovernment().IsFeudal() &&
           parent.GetPrimaryTitle().GetTier() >= TITLE_TIER_KINGDOM;
}

bool HoldsVotingTitle(const CCharacter& character)
{
    if (character.GetJob().IsValid() && character.GetJob().IsVoter())
        return true;
    if (const CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr) {
        for (const CMinorTitle* title : ruler->m_MinorTitles) {
            if (title->IsVoter())
                return true;
        }
    }
    const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
    return std::any_of(titles.begin(), titles.end(), [](const CLandedTitle* title) { return title->IsVoter(); });
}

void AddVoter(CCharacter& liege, CCharacter& voter)
{
    std::vector<CCharacter*>& voters = liege.EnsureDemesne().AccessCouncillors();
    if (std::find(voters.begin(), voters.end(), &voter) == voters.end())
        voters.push_back(&voter);
}

void RemoveVoter(CCharacter& liege, const CCharacter& voter)
{
    if (liege.GetRealmBlock() != nullptr)
        std::erase(liege.EnsureDemesne().AccessCouncillors(), &voter);
}

// The message of a minor title gained: a religious one only to a player of its faith in a running game.
void PostMinorTitleGained(CCharacter& holder, const CMinorTitle& title)
{
    CCharacter& liege = holder.GetLiege();
    CMessageVariables variables;
    variables.Add("NEWHOLDER", holder.GetDisplayName())
        .Add("TITLE", liege.GetTitle(false))
        .Add("JOB_TITLE", title.GetName());
    CMessageHandler& messages = CMessageHandler::Instance();
    if (const CReligiousTitle* religious = const_cast<CMinorTitle&>(title).AsReligiousTitle(); religious != nullptr) {
        CCharacter& player = CCurrentGameState::GetLocalCharacter();
        if (!IsGameRunning() || !player.IsValid() || &religious->GetReligion() != &player.GetReligion())
            return;
        const char* type =
            holder.IsVassalOf(player, false) ? "TITLE_GAINED_RELIGIOUS_PLAYER" : "TITLE_GAINED_RELIGIOUS";
        messages.PostCharacterMessage(type, variables, &player, &holder, &religious->GetReligion().GetReligiousHead(),
                                      nullptr, 0, nullptr);
        return;
    }
    messages.PostCharacterMessage("TITLE_GAINED_MINOR", variables, &liege, &holder, &liege, nullptr, 0, nullptr);
}

}  // namespace

bool CCharacter::HoldsMinorTitle(const CMinorTitle& title) const
{
    return m_RulerData != nullptr && std::find(m_RulerData->m_MinorTitles.begin(), m_RulerData->m_MinorTitles.end(),
                                               &title) != m_RulerData->m_MinorTitles.end();
}

bool CCharacter::CanGrantMinorTitle(const CMinorTitle& title, bool skipConditions, bool skipLimits) const
{
    // Conditions of the title files wait for the script language; skipConditions changes nothing yet.
    (void)skipConditions;
    if (title.IsRegent())
        return false;
    if (!skipLimits) {
        if (title.IsCommander() && CountCommanders() >= GetMaxCommanders())
            return false;
        if (title.GetGrantLimit() > 0 && CountMinorTitleHolders(title, false) >= title.GetGrantLimit())
            return false;
    }
    return true;
}

bool CCharacter::CanReceiveTitle(const CTitle& title, const CCharacter& grantor, bool skipConditions, bool skipLimits,
                                 bool ignoreHeld, bool replaceJob) const
{
    if (!title.IsValid() || this == &grantor || IsMarkedToDie() || !IsAliveNow())
        return false;
    const CMinorTitle* minor = const_cast<CTitle&>(title).AsMinorTitle();
    if (minor != nullptr && !grantor.CanGrantMinorTitle(*minor, skipConditions, skipLimits))
        return false;
    if (title.IsVoter()) {
        if (!replaceJob && HoldsVotingTitle(*this))
            return false;
        if (!skipConditions && m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_DIPLOMATIC_IMMUNITY) != 0 &&
            m_Liege->GetDemesne().GetDirectVassals().empty())
            return false;
    }
    if (title.IsJobTitle()) {
        if (!replaceJob && GetJob().IsValid() && &GetJob() != &title)
            return false;
        return &grantor == m_Liege;
    }
    if (minor != nullptr) {
        if (!ignoreHeld && HoldsMinorTitle(*minor))
            return false;
        if (minor->IsUnique() && m_RulerData != nullptr &&
            std::any_of(m_RulerData->m_MinorTitles.begin(), m_RulerData->m_MinorTitles.end(),
                        [](const CMinorTitle* held) { return held->IsUnique(); }))
            return false;
        if (&grantor != m_Liege)
            return false;
        return !IsImprisoned() || minor->IsReligiousTitle();
    }
    return true;
}

bool CCharacter::GiveMinorTitle(CMinorTitle& title, bool withMessage)
{
    if (!title.IsValid())
        return false;
    if (m_RulerData == nullptr)
        return true;
    if (!HoldsMinorTitle(title)) {
        m_RulerData->m_MinorTitles.push_back(&title);
        if (IsGameRunning())
            title.RunEffect(TITLE_EFFECT_GAIN, *this, *m_Liege);
        if (title.IsVoter() && m_Liege->IsValid() && m_Liege != this &&
            (!title.IsRegent() || &m_Liege->GetRegent() == this))
            AddVoter(*m_Liege, *this);
    }
    if (withMessage && title.SendsMessage())
        PostMinorTitleGained(*this, title);
    return true;
}

void CCharacter::RemoveMinorTitle(CMinorTitle& title, int32_t kind)
{
    if (!HoldsMinorTitle(title))
        return;
    if (IsGameRunning())
        title.RunEffect(EffectOfKind(kind), *this, *m_Liege);
    bool commandEnded = false;
    if (title.IsCommander() && !GetJob().IsMarshal() && IsCommanding()) {
        m_RulerData->m_Unit = nullptr;
        commandEnded = true;
    }
    std::erase(m_RulerData->m_MinorTitles, &title);
    if (title.IsRegent() && &m_Liege->GetRegent() == this)
        m_Liege->SetRegent(GetNullCharacter());
    // A dead commander of a player who asked for it is replaced at once.
    const CCharPlayerData* liegeData = m_Liege->GetPlayerData();
    if (commandEnded && (m_RulerData->m_Flags1 & RULER1_DEAD) != 0 && liegeData != nullptr &&
        liegeData->m_AutoAssignCommanders)
        AppointReplacementCommander(*m_Liege, *this);
    if (title.IsVoter() && !HoldsVotingTitle(*this))
        RemoveVoter(*m_Liege, *this);
}

bool CCharacter::UpdateAutomaticMinorTitles(bool checkOnly)
{
    if (m_RulerData == nullptr)
        return false;
    if (!checkOnly)
        m_RulerData->m_AutomaticTitlesDirty = false;
    bool changed = false;
    // Gives or takes the built-in title when holding it differs from what it should be.
    const auto align = [&](int32_t role, bool should) {
        CMinorTitle& title = const_cast<CMinorTitle&>(SpecialMinorTitle(role));
        if (!title.IsValid() || HoldsMinorTitle(title) == should)
            return false;
        changed = true;
        if (checkOnly)
            return true;
        if (should)
            GiveMinorTitle(title, true);
        else
            RemoveMinorTitle(title, 0);
        return false;
    };

    const CCharacter& liege = *m_Liege;
    if (IsFemale() && GetAge() >= GetMarriageAge(true)) {
        const bool mother = &liege != this && &liege.GetMother() == this && HasRoyalCourt(liege.GetGovernment()) &&
                            liege.GetPrimaryTitle().GetTier() >= TITLE_TIER_KINGDOM;
        if (align(MINOR_ROLE_QUEEN_MOTHER, mother))
            return true;
    }
    const CCharacter& spouse = GetLatestSpouse(false);
    const bool consort =
        spouse.IsValid() && spouse.IsLivingNotDying() && spouse.IsRuler() && HasRoyalCourt(spouse.GetGovernment());
    if (align(MINOR_ROLE_RULER_CONSORT, consort))
        return true;
    const CCharacter& keeper = m_RulerData->m_ConsortOf != nullptr ? *m_RulerData->m_ConsortOf : GetNullCharacter();
    const bool kept =
        keeper.IsValid() && keeper.IsLivingNotDying() && &keeper == &liege && keeper.GetMarriageDemand(false) >= 2;
    if (align(IsFemale() ? MINOR_ROLE_COURTESAN : MINOR_ROLE_MALE_CONSORT, kept))
        return true;
    const bool royalParent = IsRoyalParent(*m_Father, *this) || IsRoyalParent(*m_Mother, *this);
    const bool prince = royalParent && GetPrimaryTitle().GetTier() < TITLE_TIER_KINGDOM && !HasBastardTrait();
    if (align(MINOR_ROLE_PRINCE, prince))
        return true;
    const bool tanist =
        std::any_of(m_RulerData->m_HeirTitles.begin(), m_RulerData->m_HeirTitles.end(),
                    [](const CLandedTitle* title) { return title->GetSuccessionLaw() == SUCCESSION_TANISTRY; });
    if (align(MINOR_ROLE_TANIST, tanist))
        return true;

    // The other titles held: a regent who no longer is one, and grant-limited titles at one's own court.
    const CCharacter& grantor = IsGameRunning() ? *m_Liege : ComputeLiege();
    std::vector<CMinorTitle*> limited;
    for (CMinorTitle* title : m_RulerData->m_MinorTitles) {
        if (title->IsRegent() && &grantor.GetRegent() != this) {
            changed = true;
            if (checkOnly)
                return true;
            RemoveMinorTitle(*title, 0);
            break;
        }
        if (title->GetGrantLimit() > 0 && limited.size() < 30)
            limited.push_back(title);
    }
    for (CMinorTitle* title : limited) {
        if (!title->IsReligiousTitle() && &grantor == this && HoldsMinorTitle(*title)) {
            changed = true;
            if (checkOnly)
                return true;
            RemoveMinorTitle(*title, 0);
        }
    }
    return changed;
}

void CCharacter::GiveJobTitle(const CJobTitle& job)
{
    CCharacter& host = *m_Host;
    if (!IsValid() || host.GetRealmBlock() == nullptr || &host == this || !job.IsValid() || m_RulerData == nullptr)
        return;
    const bool isNew = m_RulerData->m_Job != &job;
    if ((isNew || (m_Liege->IsValid() && m_Liege != &host)) && GetJob().IsValid())
        RemoveJobTitle(1);
    if (isNew && IsGameRunning())
        job.RunEffect(TITLE_EFFECT_GAIN, *this, *m_Liege);
    m_RulerData->m_Job = &job;
    const CMinorTitle& commander = SpecialMinorTitle(MINOR_ROLE_COMMANDER);
    if (job.IsMarshal() && &host == m_Liege && HoldsMinorTitle(commander))
        RemoveMinorTitle(const_cast<CMinorTitle&>(commander), 0);
    const CCharacterAction& previousAction = GetJobAction();
    if (isNew) {
        m_RulerData->m_JobAction = nullptr;
        m_RulerData->m_ActionLocation = 0;
        m_RulerData->m_ActionDate = Date_1_1_1;
        if (job.IsVoter())
            AddVoter(host, *this);
    }
    host.EnsureDemesne().SeatCouncillor(job, *this);
    if (host.m_RulerData != nullptr)
        host.m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    if (isNew && !previousAction.GetModifier().IsEmpty())
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    if (&CCurrentGameState::GetLocalCharacter() != &host) {
        CMessageVariables variables;
        variables.Add("NEWHOLDER", GetNameWithDynasty(GetNullTitle()))
            .Add("JOB_TITLE", job.GetNameFor(*this))
            .Add("EMPLOYER", host.GetNameWithDynasty(GetNullTitle()));
        CMessageHandler::Instance().PostCharacterMessage("TITLE_GAINED_JOB", variables, &host, &host, this, nullptr, 0,
                                                         nullptr);
    }
}

void CCharacter::RemoveJobTitle(int32_t kind)
{
    RemoveJobTitle(false, false, kind);
}

void CCharacter::RemoveJobTitle(bool markRefresh, bool postMessage, int32_t kind)
{
    if (m_RulerData == nullptr || !m_RulerData->m_Job->IsValid())
        return;
    const CJobTitle& job = *m_RulerData->m_Job;
    if (IsGameRunning())
        job.RunEffect(EffectOfKind(kind), *this, *m_Liege);
    const CCharacterAction& previousAction = GetJobAction();
    m_RulerData->m_Job = &GetNullJobTitle();
    m_RulerData->m_JobAction = nullptr;
    m_RulerData->m_ActionLocation = 0;
    if (m_Liege->GetRealmBlock() != nullptr) {
        m_Liege->EnsureDemesne().UnseatCouncillor(*this);
        if (m_Liege->m_RulerData != nullptr)
            m_Liege->m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
        if (job.IsVoter() && !HoldsVotingTitle(*this))
            LeaveCouncil(markRefresh, postMessage, job);
    }
    if (job.IsMarshal() && !HoldsMinorTitle(SpecialMinorTitle(MINOR_ROLE_COMMANDER)))
        m_RulerData->m_Unit = nullptr;
    if (!previousAction.GetModifier().IsEmpty())
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
}

bool CCharacter::CanBeAssignedJob(CString* reason) const
{
    if (m_RulerData == nullptr)
        return false;
    if (IsCommanding()) {
        if (reason != nullptr)
            *reason = Localize("CANNOT_ASSIGN_JOB_WHILE_GENERAL");
        return false;
    }
    const int32_t dueHours = m_RulerData->m_ActionDate.GetHours() + NDefines::NCharacter::ASSIGN_ACTION_DAYS * 24;
    const CDate due = CDate::FromHours(dueHours);
    if (Today().GetHours() / 24 >= dueHours / 24)
        return true;
    if (reason != nullptr)
        *reason = Localize("CANNOT_ASSIGN_JOB_BEFORE") + "\xA7Y" + due.ToLocalizedString(false) + "\xA7W";
    return false;
}
