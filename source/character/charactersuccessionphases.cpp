// Characters: the phases of one succession of titles: the heir of each title and the handover, the titles
// left without an heir, the receivers' lieges, capitals and governments, the player heir, the claims a
// succession creates, and the vassals put back into the realm afterwards.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/titlesuccessionrun.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"

namespace {

// Holder-change kinds of a succession: by descent, or by an election.
constexpr int32_t SuccessionKindDescent = 1;
constexpr int32_t SuccessionKindElection = 8;
// The succession message names at most this many titles.
constexpr size_t SuccessionNamedTitles = 6;

bool HasSuccessionStarted()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsCampaignStarted();
}

// The holder-change kind of a title: elective laws elect, the others descend; the feudal elective family
// elects only for the primary title and for kingdoms and empires.
int32_t SuccessionKindOf(const CLandedTitle& title, const CLandedTitle& primaryTitle)
{
    const int32_t law = title.GetSuccessionLaw();
    if (law == SUCCESSION_OPEN_ELECTIVE || law == SUCCESSION_CATHOLIC_BISHOPRIC || law == SUCCESSION_PAPAL)
        return SuccessionKindElection;
    const bool realmTitle = &title == &primaryTitle || title.GetTier() >= TITLE_TIER_KINGDOM;
    if (realmTitle && (law == SUCCESSION_FEUDAL_ELECTIVE || law == SUCCESSION_TANISTRY ||
                       law == SUCCESSION_PATRICIAN_ELECTIVE || law == SUCCESSION_ELECTIVE_GAVELKIND))
        return SuccessionKindElection;
    return SuccessionKindDescent;
}

// Whether a title without an heir of its own may follow the primary title: any ordinary title may; a
// mercenary band or holy order only with itself, with the title it is held under, or with a title of the
// same laws (a holy order only with another holy order).
bool MayPassWithPrimaryTitle(const CLandedTitle& title, const CLandedTitle& primary)
{
    const bool band = title.HasFlag(TITLE_FLAG_MERCENARY);
    if (!band && !title.IsHolyOrder())
        return true;
    if (&title == &primary || &title.GetLiege() == &primary)
        return true;
    return title.GetSuccessionLaw() == primary.GetSuccessionLaw() && title.GetGenderLaw() == primary.GetGenderLaw() &&
           (band || primary.IsHolyOrder());
}

// The relation kinds close enough for an elected heir to take over the vassals' opinion of the
// predecessor: parents, children, twins, siblings, half-siblings, grandparents, grandchildren and spouses.
bool IsCloseSuccessionRelation(int32_t kind)
{
    return (kind >= 0 && kind <= 13) || (kind >= 18 && kind <= 21) || kind == 31 || kind == 32 ||
           (kind >= 40 && kind <= 42) || (kind >= 46 && kind <= 50) || kind == 54 || kind == 55;
}

// The province a held title stands for: a county's own, a barony's holding's; 0 for others.
uint16_t ProvinceOfTitle(const CLandedTitle& title)
{
    if (title.GetTier() == TITLE_TIER_COUNTY)
        return title.GetProvince();
    if (title.GetTier() == TITLE_TIER_BARONY && title.GetHolding().IsValid()) {
        const CProvince* province = title.GetHolding().GetProvince();
        return province != nullptr ? province->GetId() : 0;
    }
    return 0;
}

// A capital the receiver no longer holds moves to its first holding's province, else its first county's.
void RefreshReceiverCapital(CCharacter& receiver)
{
    if (receiver.GetRealmBlock() == nullptr)
        return;
    const uint16_t capital = receiver.GetCapital();
    const std::vector<CLandedTitle*>& titles = receiver.GetDemesne().GetTitles();
    if (capital != 0 && std::any_of(titles.begin(), titles.end(), [capital](const CLandedTitle* title) {
            return ProvinceOfTitle(*title) == capital;
        }))
        return;
    uint16_t province = ProvinceOfTitle(receiver.GetFirstBarony());
    if (province == 0)
        province = ProvinceOfTitle(receiver.GetFirstCounty());
    if (province != 0)
        receiver.SetCapitalProvince(province);
}

void AppendOnce(std::vector<CCharacter*>& list, CCharacter& character)
{
    if (std::find(list.begin(), list.end(), &character) == list.end())
        list.push_back(&character);
}

}  // namespace

CTitleSuccessionRun::CTitleSuccessionRun(CCharacter& predecessor, CCharacter& designatedHeir, bool stillAlive,
                                         bool replace)
    : m_Predecessor(predecessor), m_DesignatedHeir(designatedHeir), m_StillAlive(stillAlive), m_Replace(replace),
      m_PrimaryHeir(&GetNullCharacter()), m_PlayerHeir(&GetNullCharacter()), m_OldTopLiege(&predecessor),
      m_PrimaryTitle(&GetNullTitle()), m_FirstHolding(&GetNullTitle()),
      m_PredecessorGovernment(&predecessor.GetGovernment())
{
}

bool CTitleSuccessionRun::IsInSnapshot(const CLandedTitle& title) const
{
    return std::find(m_TitleSnapshot.begin(), m_TitleSnapshot.end(), &title) != m_TitleSnapshot.end();
}

void CTitleSuccessionRun::AddReceiver(CCharacter& receiver)
{
    AppendOnce(m_Receivers, receiver);
}

void CTitleSuccessionRun::AddAffectedTopLiege(CCharacter& liege)
{
    if (liege.IsValid() && &liege != &m_Predecessor)
        AppendOnce(m_AffectedTopLieges, liege);
}

void CTitleSuccessionRun::Prologue()
{
    CCharRulerData& ruler = m_Predecessor.EnsureRulerData();
    ruler.m_CachedTopLiege = nullptr;
    m_OldTopLiege = &m_Predecessor.GetTopLiege(true);
    AddAffectedTopLiege(*m_OldTopLiege);
    // While the mark is set the titles taken from the predecessor fire "on_new_holder_inheritance".
    ruler.m_Flags2 |= RULER2_INHERITING;
    m_WasPlayer = (ruler.m_Flags2 & RULER2_HUMAN) != 0;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && (m_WasPlayer || m_Predecessor.GetAI() != nullptr))
        state->RemoveHumanCharacter(m_Predecessor, false);
    if (CCharRealmBlock* block = m_Predecessor.GetRealmBlock())
        block->m_Demesne->UpdateRealm(SUCCESSION_NONE, false, false);

    // The direct vassals: the demesne's list, and the holders of the titles right below the predecessor's.
    const CDemesne& demesne = m_Predecessor.GetDemesne();
    for (CCharacter* vassal : demesne.GetDirectVassals()) {
        if (vassal->IsValid() && vassal != &m_Predecessor)
            AppendOnce(m_VassalSnapshot, *vassal);
    }
    for (const CLandedTitle* title : demesne.GetTitles()) {
        for (const CLandedTitle* below : title->GetDeFactoVassals()) {
            CCharacter& holder = below->GetHolder();
            if (holder.IsValid() && &holder != &m_Predecessor)
                AppendOnce(m_VassalSnapshot, holder);
        }
    }
    m_FirstHolding = &m_Predecessor.GetFirstBarony();
    m_PrimaryTitle = &m_Predecessor.GetPrimaryTitle();
    m_HighestTier = m_Predecessor.GetHighestTitleTier(false, false, nullptr);
    m_PrimaryLaw = m_PrimaryTitle->GetSuccessionLaw();
    m_PrimaryGenderLaw = m_PrimaryTitle->GetGenderLaw();
    m_TitleSnapshot = demesne.GetTitles();
}

void CTitleSuccessionRun::HandOverTitles()
{
    for (CLandedTitle* title : m_TitleSnapshot)
        HandOverTitle(*title);
}

void CTitleSuccessionRun::HandOverTitle(CLandedTitle& title)
{
    // A primary barony follows its county.
    if (title.IsPrimaryBarony() || &title.GetHolder() != &m_Predecessor)
        return;
    if (title.GetTier() >= TITLE_TIER_KINGDOM && (!title.GetDeJureVassals().empty() || &title == m_PrimaryTitle))
        m_RealmTitles.push_back(&title);

    CCharacter* heir = &GetNullCharacter();
    if (m_DesignatedHeir.IsValid())
        heir = &m_DesignatedHeir;
    else if (!title.GetLineOfSuccession().empty())
        heir = title.GetLineOfSuccession().front();
    if (heir == &m_Predecessor)
        heir = &GetNullCharacter();
    const bool nomad = title.HasFlag(TITLE_FLAG_NOMAD);
    if (nomad && &heir->GetDynasty() != &m_Predecessor.GetDynasty() && !m_Replace)
        heir = &GetNullCharacter();
    // A vice-royalty without an heir returns to its liege; it never falls to the primary heir here.
    if (!heir->IsValid() && m_PrimaryHeir->IsValid() && !nomad && !title.HasFlag(TITLE_FLAG_VICE_ROYALTY) &&
        MayPassWithPrimaryTitle(title, *m_PrimaryTitle))
        heir = m_PrimaryHeir;
    if (heir->IsValid() && !heir->IsLivingNotDying())
        heir = &GetNullCharacter();
    const int32_t kind = SuccessionKindOf(title, *m_PrimaryTitle);

    if (!heir->IsValid()) {
        if (title.IsFamilyPalace() || nomad || title.GetTier() >= TITLE_TIER_DUCHY)
            m_DeferredTitles.push_back(&title);
        else
            VacateTitle(title);
        return;
    }
    if ((title.IsFamilyPalace() || nomad) && !m_Replace) {
        const CCharRulerData* heirRuler = heir->GetRulerData();
        const bool heirPlayer = heirRuler != nullptr && (heirRuler->m_Flags2 & RULER2_HUMAN) != 0;
        if (heirPlayer && m_WasPlayer) {
            m_DeferredTitles.push_back(&title);
            return;
        }
    }
    if (!m_PrimaryHeir->IsValid() && !title.HasFlag(TITLE_FLAG_VICE_ROYALTY))
        TakePrimaryHeir(*heir, kind);

    const bool heirWasLanded = heir->GetFirstBarony().IsValid();
    if (heirWasLanded) {
        // A realm that loses a landed heir to another realm keeps pressed claims on what it loses.
        CCharacter& top = heir->GetTopLiege(false);
        if (&top != &m_Predecessor) {
            AddAffectedTopLiege(top);
            if (heir->GetFirstTitleTier() < title.GetTier() && heir != &top && !heir->IsVassalOf(top, false)) {
                const std::vector<CLandedTitle*> own = heir->GetDemesne().GetTitles();
                for (CLandedTitle* held : own) {
                    if (!IsInSnapshot(*held) && !held->IsPrimaryBarony())
                        top.AddClaim(*held, true, false);
                }
            }
        }
        if (m_OldTopLiege != &m_Predecessor) {
            const std::vector<CLandedTitle*>& own = heir->GetDemesne().GetTitles();
            auto first =
                std::find_if(own.begin(), own.end(), [this](const CLandedTitle* held) { return !IsInSnapshot(*held); });
            if (first != own.end() && (*first)->GetTier() > title.GetTier() && heir != m_OldTopLiege &&
                !heir->IsVassalOf(*m_OldTopLiege, false))
                m_OldTopLiege->AddClaim(title, true, false);
        }
    }

    title.SetFlag(TITLE_FLAG_ACTIVE, true);
    CHolderChange change;
    change.acquisition = kind;
    change.oldHolderDeparted = !m_StillAlive;
    title.ChangeHolder(*heir, change);
    AddReceiver(*heir);

    const bool nomadicPredecessor = m_PredecessorGovernment->IsNomadic();
    if (!heirWasLanded || (nomadicPredecessor && nomad)) {
        const bool freshGovernment = title.GetTier() >= TITLE_TIER_KINGDOM && nomadicPredecessor && !nomad;
        heir->UpdateGovernment(false, freshGovernment ? GetNullGovernment() : *m_PredecessorGovernment, true, true,
                               true, true, false);
    }
    if (!heirWasLanded && heir->GetFirstBarony().IsValid()) {
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
            state->GetCharacterManager().MoveToCourt(*heir, *heir, *heir, false, false, true, true, false);
    }
}

void CTitleSuccessionRun::TakePrimaryHeir(CCharacter& heir, int32_t kind)
{
    m_PrimaryHeir = &heir;
    m_PrimaryHeirTierBefore = heir.GetFirstTitleTier();
    const bool sameHouse = heir.GetDynasty().IsValid() && &heir.GetDynasty() == &m_Predecessor.GetDynasty();
    if (kind == SuccessionKindDescent || IsCloseSuccessionRelation(heir.GetRelationKind(m_Predecessor, true)) ||
        sameHouse)
        heir.InheritOpinions(m_Predecessor);
}

void CTitleSuccessionRun::VacateTitle(CLandedTitle& title)
{
    CHolderChange change;
    change.acquisition = 0;
    change.oldHolderDeparted = !m_StillAlive;
    title.ChangeHolder(GetNullCharacter(), change);
}

void CTitleSuccessionRun::SettleTitlesWithoutHeir()
{
    for (CLandedTitle* deferred : m_DeferredTitles) {
        CLandedTitle& title = *deferred;
        if (title.IsFamilyPalace() || title.HasFlag(TITLE_FLAG_NOMAD)) {
            std::erase(m_TitleSnapshot, &title);
            VacateTitle(title);
            continue;
        }
        const int32_t kind = SuccessionKindOf(title, *m_PrimaryTitle);
        CCharacter& liegeHolder = title.GetLiege().GetHolder();
        CCharacter* receiver = &GetNullCharacter();
        if (title.HasFlag(TITLE_FLAG_VICE_ROYALTY) && liegeHolder.IsValid() && &liegeHolder != &m_Predecessor &&
            liegeHolder.IsLivingNotDying())
            receiver = &liegeHolder;
        else if (m_PrimaryHeir->IsValid() && MayPassWithPrimaryTitle(title, *m_PrimaryTitle))
            receiver = m_PrimaryHeir;
        if (!receiver->IsValid()) {
            VacateTitle(title);
            continue;
        }
        title.SetFlag(TITLE_FLAG_ACTIVE, true);
        CHolderChange change;
        change.acquisition = title.HasFlag(TITLE_FLAG_VICE_ROYALTY) ? SuccessionKindDescent : kind;
        change.oldHolderDeparted = !m_StillAlive;
        title.ChangeHolder(*receiver, change);
        AddReceiver(*receiver);
    }

    // Whatever the predecessor still holds goes to the primary heir, else to its liege.
    if (!m_Predecessor.IsRuler() || !HasSuccessionStarted())
        return;
    CCharacter* rest = m_PrimaryHeir;
    if (!rest->IsValid() && &m_Predecessor.GetLiege() != &m_Predecessor)
        rest = &m_Predecessor.GetLiege();
    if (!rest->IsValid())
        return;
    for (CLandedTitle* title : m_TitleSnapshot) {
        if (&title->GetHolder() != &m_Predecessor)
            continue;
        title->SetFlag(TITLE_FLAG_ACTIVE, true);
        CHolderChange change;
        change.acquisition = SuccessionKindDescent;
        change.oldHolderDeparted = !m_StillAlive;
        title->ChangeHolder(*rest, change);
    }
}

void CTitleSuccessionRun::RefreshReceiverLieges()
{
    for (CCharacter* receiver : m_Receivers) {
        const std::vector<CLandedTitle*>& titles = receiver->GetDemesne().GetTitles();
        const bool holdsRealTitle = std::any_of(titles.begin(), titles.end(), [](const CLandedTitle* title) {
            return !title->IsTemporary() || title->IsFamilyPalace();
        });
        if (!holdsRealTitle)
            continue;
        auto temporary = std::find_if(titles.begin(), titles.end(), [](const CLandedTitle* title) {
            return title->IsTemporary() && !title->IsFamilyPalace();
        });
        if (temporary != titles.end()) {
            CLandedTitle& title = **temporary;
            title.SetFlag(TITLE_FLAG_ACTIVE, false);
            VacateTitle(title);
        }
    }
    // The player continues as the primary heir.
    m_PlayerHeir = m_PrimaryHeir;
    for (CCharacter* receiver : m_Receivers) {
        const std::vector<CLandedTitle*> titles = receiver->GetDemesne().GetTitles();
        for (CLandedTitle* title : titles)
            title->RefreshLiege(true);
        const std::vector<CCharacter*> vassals = receiver->GetDemesne().GetDirectVassals();
        for (CCharacter* vassal : vassals) {
            const std::vector<CLandedTitle*> below = vassal->GetDemesne().GetTitles();
            for (CLandedTitle* title : below)
                title->RefreshLiege(true);
        }
    }
}

void CTitleSuccessionRun::ContinuePlayer()
{
    if (!m_WasPlayer || !m_PlayerHeir->IsValid())
        return;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->SetCharacterHuman(*m_PlayerHeir, m_Predecessor.GetId());
}

void CTitleSuccessionRun::FinishReceivers()
{
    const CCharacter& localPlayer = CCurrentGameState::GetLocalCharacter();
    for (CCharacter* receiver : m_Receivers) {
        AddAffectedTopLiege(receiver->GetTopLiegeByTier());

        std::vector<CLandedTitle*> received;
        bool receivedAll = true;
        int32_t receivedMaxTier = 0;
        for (CLandedTitle* title : m_TitleSnapshot) {
            if (title->IsPrimaryBarony())
                continue;
            if (&title->GetHolder() != receiver) {
                receivedAll = false;
                continue;
            }
            received.push_back(title);
            receivedMaxTier = std::max(receivedMaxTier, title->GetTier());
        }

        if ((&m_Predecessor != &localPlayer || receiver != m_PlayerHeir) && !m_PrimaryTitle->IsLandless() &&
            m_FirstHolding->IsValid()) {
            const size_t named = std::min(received.size(), SuccessionNamedTitles);
            CString titles;
            if (named > 0 && receivedAll) {
                titles = received.front()->GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false,
                                                       nullptr, false);
                if (named >= 2)
                    titles += Localize("SUCCESSION_ALL_VASSALS");
            } else {
                for (size_t index = 0; index < named; ++index) {
                    if (index > 0)
                        titles += ", ";
                    titles += received[index]->GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false,
                                                           false, nullptr, false);
                }
            }
            CMessageVariables variables;
            variables.Add("TITLES", titles);
            variables.Add("SUCCESSOR", receiver->GetDisplayName());
            variables.Add("PREDECESSOR", m_Predecessor.GetDisplayName());
            CMessageHandler::Instance().PostCharacterMessage("SUCCESSION", variables, receiver, receiver,
                                                             &m_Predecessor, nullptr, 0, nullptr);
        }

        if (receivedMaxTier == 0)
            continue;
        CLandedTitle& primary = receiver->GetPrimaryTitle();
        if (std::find(received.begin(), received.end(), &primary) == received.end()) {
            receiver->UpdateGovernment();
            continue;
        }
        RefreshReceiverCapital(*receiver);
        const bool heldPrimary = &m_PrimaryTitle->GetHolder() == receiver;
        if (!heldPrimary || (m_PrimaryTitle->GetTier() <= TITLE_TIER_DUCHY && &primary != m_PrimaryTitle)) {
            receiver->UpdateGovernment();
            continue;
        }
        receiver->UpdateGovernment(false, *m_PredecessorGovernment, true, true, true, true, false);
        if (&receiver->GetGovernment() == m_PredecessorGovernment) {
            // The heir keeps the laws the predecessor ruled by, whatever the handover did to them.
            if (m_PrimaryTitle->GetSuccessionLaw() != m_PrimaryLaw)
                m_PrimaryTitle->SetSuccessionLaw(m_PrimaryLaw);
            if (m_PrimaryTitle->GetGenderLaw() != m_PrimaryGenderLaw)
                m_PrimaryTitle->SetGenderLaw(m_PrimaryGenderLaw);
        }
    }
}

void CTitleSuccessionRun::GrantClaims()
{
    // A ruler who leaves its titles alive keeps pressed claims on them.
    if (!m_StillAlive)
        return;
    for (CLandedTitle* title : m_TitleSnapshot) {
        if (!title->IsPrimaryBarony() && &title->GetHolder() != &m_Predecessor)
            m_Predecessor.AddClaim(*title, true, false);
    }
}

void CTitleSuccessionRun::CollectTopLieges()
{
    if (m_OldTopLiege != &m_Predecessor)
        return;
    for (CCharacter* receiver : m_Receivers) {
        if (receiver->IsValid())
            AddAffectedTopLiege(receiver->GetTopLiegeByTier());
    }
}

void CTitleSuccessionRun::Epilogue()
{
    if (CCharRulerData* ruler = m_Predecessor.GetRulerData())
        ruler->m_Flags2 &= uint8_t(~RULER2_INHERITING);
}

void CTitleSuccessionRun::RefreshRealms()
{
    for (CCharacter* receiver : m_Receivers) {
        receiver->UpdateLiege(true);
        if (CCharRealmBlock* block = receiver->GetRealmBlock(); block != nullptr && receiver->IsRuler())
            block->m_Demesne->UpdateRealm(SUCCESSION_NONE, false, false);
    }

    const int32_t primaryTier = m_PrimaryTitle->GetTier();
    for (CCharacter* vassal : m_VassalSnapshot) {
        vassal->UpdateLiege(true);
        const CLandedTitle& own = vassal->GetPrimaryTitle();
        if (&vassal->GetLiege() != vassal || own.GetTier() >= primaryTier || !vassal->IsLivingNotDying())
            continue;
        LOG_LINE(LOG_GAME) << "Vassal ID:" << vassal->GetId() << " (" << vassal->GetTitledName(own, false)
                           << ") became independent on the death of " << m_Predecessor.GetId() << " ("
                           << m_Predecessor.GetBirthName() << ")";
        CCharacter* liege = m_OldTopLiege;
        for (CCharacter* receiver : m_Receivers) {
            const CLandedTitle& receiverPrimary = receiver->GetPrimaryTitle();
            if (receiverPrimary.GetTier() <= own.GetTier())
                continue;
            liege = receiver;
            if (!receiverPrimary.GetDeJureVassals().empty() && own.IsDeJureLiegeOrSelf(receiverPrimary))
                break;
        }
        if (liege->IsValid() && liege != &m_Predecessor)
            CCharacter::SetLiege(*vassal, liege, 0, false, false, GetNullTitle(), true, false);
    }
}
