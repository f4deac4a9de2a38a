// Characters: the phases of one succession of titles: the heir of each title and the handover, the titles
// left without an heir, the receivers' lieges, capitals and governments, the player heir, the claims a
// succession creates, and the vassals put back into the realm afterwards.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/titlesuccessionrun.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/nomad/nomad.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/successionnomination.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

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

// Whether a religion's temple holder is a woman: always where only women hold temples, one time in four
// where both sexes do.
bool IsSuccessionTempleHolderFemale(const CReligion& religion)
{
    if (!religion.GetSetting(RELIGION_SETTING_female_temple_holders))
        return false;
    return !religion.GetSetting(RELIGION_SETTING_male_temple_holders) || GetSyncRandom() % 4 == 0;
}

// Feudal rulers and pagans press the claims a succession hands out.
bool PressesSuccessionClaims(const CCharacter& character)
{
    return character.GetGovernment().IsFeudal() || character.GetReligion().GetGroup().IsPaganGroup();
}

// A religion's head title that is primary gives no claims through the line or the family.
bool IsPrimaryReligiousHeadTitle(const CLandedTitle& title)
{
    return title.GetControlledReligion().IsValid() && title.IsPrimary();
}

bool IsAntipopeClaimTitle(const CLandedTitle& title)
{
    const CReligion& religion = title.GetControlledReligion();
    return religion.IsValid() && religion.GetSetting(RELIGION_SETTING_can_have_antipopes);
}

bool HasSuccessionTrait(const CCharacter& character, const char* key)
{
    const CTrait& trait = CTraitDatabase::Instance().FindByKey(key);
    return trait.IsValid() && character.HasTrait(uint16_t(trait.GetIndex()));
}

void AppendOnce(std::vector<CCharacter*>& list, CCharacter& character)
{
    if (std::find(list.begin(), list.end(), &character) == list.end())
        list.push_back(&character);
}

}  // namespace

void SortTitlesByPrecedence(std::vector<CLandedTitle*>& titles, const CLandedTitle& holding)
{
    // The rank of the title; a title above the holding with de jure vassals whose realm holds it comes first
    // among its equals.
    auto precedence = [&holding](const CLandedTitle* title) {
        int32_t score = title->GetRankScore();
        if (title->GetTier() >= TITLE_TIER_COUNTY && holding.IsValid() && holding.GetTier() < title->GetTier() &&
            !title->GetDeJureVassals().empty() && holding.IsDeJureLiegeOrSelf(*title))
            score += 250;
        return score;
    };
    std::stable_sort(titles.begin(), titles.end(), [&precedence](const CLandedTitle* left, const CLandedTitle* right) {
        return precedence(left) > precedence(right);
    });
}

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
    const bool nomad = title.HasFlag(TITLE_FLAG_NOMAD);
    if (heir == &m_Predecessor || (nomad && ((&heir->GetDynasty() != &m_Predecessor.GetDynasty() && !m_Replace) ||
                                             (heir->IsValid() && heir->FindNomadClanData().IsValid())))) {
        heir = &GetNullCharacter();
    } else if (title.HasFlag(TITLE_FLAG_MAJOR_REVOLT)) {
        // A revolt passes only to the realm's pretender when there is one.
        const CCharacter& pretender = m_Predecessor.GetRealmPretender();
        if (pretender.IsValid() && heir != &pretender)
            heir = &GetNullCharacter();
    }
    if (!heir->IsValid() && title.IsTemporary() && title.HasFlag(TITLE_FLAG_MAJOR_REVOLT)) {
        m_Predecessor.ReleaseRevoltVassals(title);
        m_DeferredTitles.push_back(&title);
        return;
    }
    // A vice-royalty without an heir returns to its liege; it never falls to the primary heir here.
    if (!heir->IsValid() && m_PrimaryHeir->IsValid() && !nomad && !title.HasFlag(TITLE_FLAG_VICE_ROYALTY) &&
        title.CanBeInheritedWith(*m_PrimaryTitle))
        heir = m_PrimaryHeir;
    if (heir->IsValid() && !heir->IsLivingNotDying())
        heir = &GetNullCharacter();
    const int32_t kind = SuccessionKindOf(title, *m_PrimaryTitle);

    if (!heir->IsValid()) {
        if (title.IsFamilyPalace() || nomad || title.GetTier() >= TITLE_TIER_DUCHY)
            m_DeferredTitles.push_back(&title);
        else
            GiveToNewHolder(title, kind);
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

void CTitleSuccessionRun::GiveToNewHolder(CLandedTitle& title, int32_t kind)
{
    CHolderChange change;
    change.acquisition = kind;
    change.oldHolderDeparted = !m_StillAlive;
    CCharacter* holder = &GetNullCharacter();
    if (m_PrimaryTitle->IsTemporary() && m_PrimaryTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT)) {
        // The lands of a revolt's leader go to the side it fought for, else to the holder of the title it
        // rose against; that one is no receiver.
        holder = &m_Predecessor.GetFightsFor();
        if (!holder->IsValid())
            holder = &m_PrimaryTitle->GetBaseTitle().GetHolder();
        if (holder->IsValid())
            title.SetFlag(TITLE_FLAG_ACTIVE, true);
        title.ChangeHolder(*holder, change);
    } else {
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state == nullptr) {
            VacateTitle(title);
            return;
        }
        // The place: the county's province and its primary holding, or the barony's holding.
        CSettlement* settlement = nullptr;
        CProvince* province = nullptr;
        if (title.GetTier() == TITLE_TIER_COUNTY) {
            CMap* map = CMap::AccessInstance();
            if (map != nullptr && title.GetProvince() != 0 && int32_t(title.GetProvince()) < map->GetProvinceCount())
                province = &map->GetProvince(title.GetProvince());
            if (province != nullptr && province->GetPrimarySettlement().IsValid())
                settlement = &province->GetPrimarySettlement();
        } else if (title.GetHolding().IsValid()) {
            settlement = &title.GetHolding();
            province = settlement->GetProvince();
        }
        const bool temple = settlement != nullptr && settlement->GetType() == HOLDING_TEMPLE;

        // Culture and religion of the predecessor's liege; half the time the culture of the place.
        const CCharacter& liege = m_Predecessor.GetLiege();
        const CCulture* culture = &liege.GetCulture();
        const CReligion* religion = &liege.GetReligion();
        if (province != nullptr && !temple && GetSyncRandom() % 2 == 0)
            culture = &province->GetCulture();
        bool band = false;
        const bool primaryDeferred =
            std::find(m_DeferredTitles.begin(), m_DeferredTitles.end(), m_PrimaryTitle) != m_DeferredTitles.end();
        if (title.GetControlledReligion().IsValid()) {
            religion = &title.GetControlledReligion();
        } else if (m_PrimaryTitle->GetControlledReligion().IsValid() && primaryDeferred) {
            religion = &m_PrimaryTitle->GetControlledReligion();
        } else if (m_PrimaryTitle->IsMercenaryOrHolyOrder()) {
            band = true;
            religion =
                m_PrimaryTitle->GetReligion().IsValid() ? &m_PrimaryTitle->GetReligion() : &m_Predecessor.GetReligion();
            if (m_PrimaryTitle->GetCulture().IsValid())
                culture = &m_PrimaryTitle->GetCulture();
        }
        const bool templeHolder = temple && !band;

        CCharacterCreationParams params;
        params.culture = culture;
        params.religion = religion;
        params.female = templeHolder && IsSuccessionTempleHolderFemale(*religion);
        params.province = province != nullptr ? province->GetId() : 0;
        params.holding = settlement;
        params.priest = templeHolder;
        params.warrior = band;
        CCharacter& created = state->GetCharacterManager().CreateCharacter(params);
        holder = &created;

        // A house of its own for a landed family, none for a temple holder or an elected title.
        const bool family = m_TitleSnapshot.size() > 1 || title.GetTier() == TITLE_TIER_COUNTY ||
                            title.IsPrimaryBarony() ||
                            (settlement != nullptr && settlement->GetType() == HOLDING_CASTLE);
        if (family && !templeHolder && m_PrimaryLaw != SUCCESSION_OPEN_ELECTIVE) {
            CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
            CDynasty* dynasty = &dynasties.FindUnusedDynasty(m_Predecessor.GetCulture());
            if (!dynasty->IsValid() && culture->IsValid()) {
                const CLandedTitle& barony = settlement != nullptr ? settlement->GetBaronyTitle() : title;
                const CString name = GenerateDynastyName(*culture, barony, GetNullCharacter(), GetNullCharacter(),
                                                         false, false, uint32_t(GetSyncRandom()), created);
                dynasty = &dynasties.CreateDynasty(*culture, name, *religion);
            }
            if (dynasty->IsValid()) {
                created.SetDynasty(*dynasty);
                dynasty->RefreshCoatOfArms();
            }
        }
        title.ChangeHolder(created, change);
        if (title.GetTier() == TITLE_TIER_COUNTY)
            AddReceiver(created);
    }

    // A made holder becomes the primary heir when there is none, or in place of one holding only a
    // secondary barony.
    if (!holder->IsValid())
        return;
    if (!m_PrimaryHeir->IsValid()) {
        m_PrimaryHeir = holder;
        m_PrimaryHeirTierBefore = holder->GetPrimaryTitle().GetTier();
    } else if (!title.IsSecondaryBarony() && m_PrimaryHeir->GetPrimaryTitle().IsSecondaryBarony()) {
        m_PrimaryHeir = holder;
    }
}

void CTitleSuccessionRun::GiveToNewLeader(CLandedTitle& title, int32_t kind)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr) {
        VacateTitle(title);
        return;
    }
    const bool band = title.IsMercenaryOrHolyOrder() || title.IsTemporary();
    const CReligion* religion = &title.GetControlledReligion();
    if (!religion->IsValid() && band)
        religion = &m_Predecessor.GetReligion();
    // The band's own culture, else that of the predecessor's first holding, else of the band's capital.
    const CCulture* culture = &title.GetCulture();
    const CProvince* home = m_FirstHolding->IsValid() && m_FirstHolding->GetHolding().IsValid()
                                ? m_FirstHolding->GetHolding().GetProvince()
                                : nullptr;
    if (home != nullptr) {
        if (!culture->IsValid())
            culture = &home->GetCulture();
        if (!religion->IsValid())
            religion = &home->GetReligion();
    }
    if (!religion->IsValid())
        religion = &title.GetReligion();
    CMap* map = CMap::AccessInstance();
    const CProvince* capital =
        map != nullptr && title.GetCapital() != 0 && int32_t(title.GetCapital()) < map->GetProvinceCount()
            ? &map->GetProvince(title.GetCapital())
            : nullptr;
    if (capital != nullptr) {
        if (!religion->IsValid())
            religion = &capital->GetReligion();
        if (!culture->IsValid())
            culture = &capital->GetCulture();
    }
    const bool priest = title.GetControlledReligion().IsValid();

    CCharacterCreationParams params;
    params.culture = culture;
    params.religion = religion;
    params.female = priest && IsSuccessionTempleHolderFemale(title.GetControlledReligion());
    params.dynasty = &m_Predecessor.GetDynasty();
    params.province = capital != nullptr ? capital->GetId() : 0;
    params.priest = priest;
    params.warrior = band;
    CCharacter& leader = state->GetCharacterManager().CreateCharacter(params);
    if (title.HasFlag(TITLE_FLAG_REBELS)) {
        for (uint16_t index : m_Predecessor.GetTraits()) {
            if (CTraitDatabase::Instance().GetTrait(index).HasFlag(TRAIT_REBEL_INHERITED))
                leader.AddTrait(index);
        }
    }
    CHolderChange change;
    change.acquisition = kind;
    change.oldHolderDeparted = !m_StillAlive;
    title.ChangeHolder(leader, change);
    if (!m_PrimaryHeir->IsValid()) {
        m_PrimaryHeir = &leader;
        m_PrimaryHeirTierBefore = 0;
    }
    AddReceiver(leader);
}

void CTitleSuccessionRun::SettleElectedLeader()
{
    const bool band =
        m_PrimaryTitle->IsMercenaryOrHolyOrder() || m_PrimaryTitle->IsRebel() || m_PrimaryTitle->IsPirate();
    const CReligion& religion = m_Predecessor.GetReligion();
    const bool head =
        religion.IsValid() && &m_PrimaryTitle->GetControlledReligion() == &religion && m_OldTopLiege == &m_Predecessor;
    if ((band || head) && m_PrimaryLaw == SUCCESSION_OPEN_ELECTIVE && m_PrimaryHeir->IsValid()) {
        const CCulture* culture = &m_PrimaryTitle->GetCulture();
        CMap* map = CMap::AccessInstance();
        const uint16_t capital = m_PrimaryTitle->GetCapital();
        if (!culture->IsValid() && map != nullptr && capital != 0 && int32_t(capital) < map->GetProvinceCount())
            culture = &map->GetProvince(capital).GetCulture();
        if (culture->IsValid() && culture != &m_PrimaryHeir->GetCulture())
            m_PrimaryHeir->ChangeCulture(*culture, true);
    }
    // A new grand master gives up every claim, even on titles outside the order.
    CCharRulerData* ruler = m_PrimaryHeir->GetRulerData();
    if (!m_PrimaryTitle->IsHolyOrder() || ruler == nullptr || ruler->m_Claims.empty())
        return;
    for (const std::unique_ptr<CCharClaim>& claim : ruler->m_Claims)
        claim->GetTitle().RemoveClaimant(*m_PrimaryHeir);
    ruler->m_Claims.clear();
}

void CTitleSuccessionRun::SettleTitlesWithoutHeir()
{
    for (CLandedTitle* deferred : m_DeferredTitles) {
        CLandedTitle& title = *deferred;
        if (title.IsFamilyPalace()) {
            std::erase(m_TitleSnapshot, &title);
            VacateTitle(title);
            continue;
        }
        if (title.HasFlag(TITLE_FLAG_NOMAD)) {
            // The clan falls with its title.
            std::erase(m_TitleSnapshot, &title);
            title.SetFlag(TITLE_FLAG_ACTIVE, false);
            VacateTitle(title);
            continue;
        }
        const int32_t kind = SuccessionKindOf(title, *m_PrimaryTitle);
        CCharacter& liegeHolder = title.GetLiege().GetHolder();
        CCharacter* receiver = &GetNullCharacter();
        if (title.HasFlag(TITLE_FLAG_VICE_ROYALTY) && liegeHolder.IsValid() && &liegeHolder != &m_Predecessor &&
            liegeHolder.IsLivingNotDying())
            receiver = &liegeHolder;
        else if (m_PrimaryHeir->IsValid() && title.CanBeInheritedWith(*m_PrimaryTitle))
            receiver = m_PrimaryHeir;
        if (!receiver->IsValid()) {
            // A band, order or rebellion that goes on gets a leader of its own.
            if (title.IsLandless() && title.IsActive() && (!title.IsTemporary() || title.HasFlag(TITLE_FLAG_REBELS)))
                GiveToNewLeader(title, kind);
            else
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
    const bool stillRuler = m_Predecessor.IsRuler();
    if (stillRuler && HasSuccessionStarted()) {
        CCharacter* rest = m_PrimaryHeir;
        if (!rest->IsValid() && &m_Predecessor.GetLiege() != &m_Predecessor)
            rest = &m_Predecessor.GetLiege();
        for (CLandedTitle* title : m_TitleSnapshot) {
            if (!rest->IsValid() || &title->GetHolder() != &m_Predecessor)
                continue;
            title->SetFlag(TITLE_FLAG_ACTIVE, true);
            CHolderChange change;
            change.acquisition = SuccessionKindDescent;
            change.oldHolderDeparted = !m_StillAlive;
            title->ChangeHolder(*rest, change);
        }
    }
    // The old holdings in order of precedence, for the first holding the predecessor has now.
    if (!m_DeferredTitles.empty() || stillRuler)
        SortTitlesByPrecedence(m_Predecessor.AccessOwnTitles(), m_Predecessor.GetFirstBarony());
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
    for (CCharacter* receiver : m_Receivers) {
        ConsiderPlayerHeir(*receiver);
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

void CTitleSuccessionRun::ConsiderPlayerHeir(CCharacter& receiver)
{
    const CCharRulerData* ruler = receiver.GetRulerData();
    const CLandedTitle& primary = receiver.GetPrimaryTitle();
    const bool candidate = (ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0) ||
                           (primary.GetTier() >= TITLE_TIER_KINGDOM && IsInSnapshot(primary));
    if (!candidate)
        return;
    // A viceroy's liege chosen before gives way to a later heir.
    const bool viceroyLiege = m_PrimaryTitle->HasFlag(TITLE_FLAG_VICE_ROYALTY) && m_PlayerHeir->IsValid() &&
                              m_PlayerHeir == &m_PrimaryTitle->GetLiege().GetHolder();
    if (!m_PlayerHeir->IsValid() || viceroyLiege) {
        const bool receiverPlayer = ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
        if (m_Replace || !(receiverPlayer && m_WasPlayer))
            m_PlayerHeir = &receiver;
    }
    // The player's new primary title of the same rank follows the laws the player ruled by.
    if (m_PlayerHeir != &receiver || !m_WasPlayer)
        return;
    CLandedTitle& own = receiver.GetPrimaryTitle();
    if (&own != m_PrimaryTitle && own.GetTier() == m_PrimaryTitle->GetTier()) {
        own.SetSuccessionLaw(m_PrimaryLaw);
        own.SetGenderLaw(m_PrimaryGenderLaw);
    }
}

void CTitleSuccessionRun::ContinuePlayer()
{
    if (!m_WasPlayer)
        return;
    // Before the campaign runs the player always has a character to continue as.
    if (!m_PlayerHeir->IsValid() && !HasSuccessionStarted())
        m_PlayerHeir = m_PrimaryHeir;
    if (!m_PlayerHeir->IsValid())
        return;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->SetCharacterHuman(*m_PlayerHeir, m_Predecessor.GetId());
}

void CTitleSuccessionRun::ThankNominator()
{
    if (!m_PrimaryHeir->IsValid())
        return;
    const CCharRulerData* ruler = m_PrimaryHeir->GetRulerData();
    if (&m_PrimaryHeir->GetHost() == &m_Predecessor && ruler != nullptr && (ruler->m_Flags1 & RULER1_PRISONER) != 0)
        m_PrimaryHeir->Release(false, true);
    if (!m_PrimaryTitle->IsValid() || m_PrimaryTitle->GetSuccessionLaw() != SUCCESSION_CATHOLIC_BISHOPRIC ||
        m_PrimaryTitle->GetNominations().empty())
        return;
    CCharacter& nominator = m_PrimaryTitle->GetNominations().front()->GetVoter();
    if (nominator.IsValid())
        m_PrimaryHeir->AddOpinionModifier(nominator, "opinion_investiture", 1);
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
    // The rest of the line of the great titles, and the player heir, press claims; the children claim
    // the highest titles.
    if ((m_PredecessorGovernment->IsFeudal() || m_PredecessorGovernment->IsTribal() ||
         m_PredecessorGovernment->IsNomadic()) &&
        m_PrimaryHeir->IsValid()) {
        for (size_t index = 0; index < m_TitleSnapshot.size(); ++index) {
            CLandedTitle& title = *m_TitleSnapshot[index];
            const int32_t law = title.GetSuccessionLaw();
            if (title.HasFlag(TITLE_FLAG_CAN_BE_CLAIMED) && (index == 0 || title.GetTier() >= TITLE_TIER_KINGDOM) &&
                law != SUCCESSION_FEUDAL_ELECTIVE && law != SUCCESSION_TANISTRY && law != SUCCESSION_GAVELKIND &&
                law != SUCCESSION_ELECTIVE_GAVELKIND) {
                const std::vector<CCharacter*> line = title.GetLineOfSuccession();
                const bool religiousHead = IsPrimaryReligiousHeadTitle(title);
                for (size_t place = 1; place < line.size(); ++place) {
                    if (!religiousHead && PressesSuccessionClaims(*line[place]))
                        line[place]->AddClaim(title, true, false);
                }
                if (m_PredecessorGovernment->IsNomadic() && title.GetTier() == TITLE_TIER_EMPIRE &&
                    &title == m_PrimaryTitle) {
                    const CFixedPoint heirPrestige = m_PrimaryHeir->GetPrestige();
                    for (CCharacter* vassal : m_VassalSnapshot) {
                        if (vassal->GetPrimaryTitle().HasFlag(TITLE_FLAG_NOMAD) && heirPrestige < vassal->GetPrestige())
                            vassal->AddClaim(title, false, true);
                    }
                }
                const bool inLine =
                    line.size() > 1 && std::find(line.begin() + 1, line.end(), m_PlayerHeir) != line.end();
                if (m_PlayerHeir->IsValid() && m_PlayerHeir != m_PrimaryHeir && !inLine && !religiousHead &&
                    PressesSuccessionClaims(*m_PlayerHeir))
                    m_PlayerHeir->AddClaim(title, true, false);
            }
            if (!title.IsPrimaryBarony() && !IsPrimaryReligiousHeadTitle(title) && title.GetTier() == m_HighestTier &&
                !title.IsTemporary())
                m_Predecessor.GiveChildrenClaims(title, false);
        }
    }

    // The heirs of a realm divided by elective gavelkind claim one another's shares.
    if (m_PrimaryLaw == SUCCESSION_ELECTIVE_GAVELKIND) {
        for (CCharacter* receiver : m_Receivers) {
            const int32_t ownTier = receiver->GetPrimaryTitle().GetTier();
            const std::vector<CLandedTitle*> held = receiver->GetDemesne().GetTitles();
            for (CLandedTitle* share : held) {
                if (share->GetTier() <= TITLE_TIER_DUCHY && share->GetTier() < ownTier)
                    break;
                if (!IsInSnapshot(*share))
                    continue;
                for (CCharacter* other : m_Receivers) {
                    if (other != receiver && !receiver->IsVassalOf(*other, false))
                        other->AddClaim(*share, true, false);
                }
            }
        }
    }

    // A ruler who leaves its titles alive keeps pressed claims on them, unless it headed a religion of
    // investiture.
    if (!m_StillAlive)
        return;
    if (m_PrimaryTitle->GetControlledReligion().IsValid() &&
        m_Predecessor.GetReligion().GetSetting(RELIGION_SETTING_investiture))
        return;
    for (CLandedTitle* title : m_TitleSnapshot) {
        if (!title->IsPrimaryBarony() && &title->GetHolder() != &m_Predecessor)
            m_Predecessor.AddClaim(*title, true, false);
    }
}

void CTitleSuccessionRun::PassPressedClaimsToChildren()
{
    const CCharRulerData* ruler = m_Predecessor.GetRulerData();
    if (ruler == nullptr)
        return;
    std::vector<std::pair<CLandedTitle*, bool>> pressed;
    for (const std::unique_ptr<CCharClaim>& claim : ruler->m_Claims) {
        CLandedTitle& title = claim->GetTitle();
        if (claim->IsPressed() && !claim->IsRemoved() && !title.GetControlledReligion().IsValid() && !title.IsPrimary())
            pressed.emplace_back(&title, title.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS));
    }
    if (pressed.empty())
        return;
    const std::vector<CCharacter*> children = m_Predecessor.GetChildren();
    for (CCharacter* child : children) {
        if (!child->IsValid() || !child->IsLivingNotDying() || !child->IsAliveNow())
            continue;
        if (child->GetGovernment().IsTheocracy() && !child->GetReligion().GetGroup().IsPaganGroup())
            continue;
        const bool purple = !child->IsFemale() && HasSuccessionTrait(*child, "born_in_the_purple");
        for (const auto& [title, purpleBorn] : pressed)
            child->AddClaim(*title, false, !(purple && purpleBorn));
    }
}

void CTitleSuccessionRun::PassOwnClaims()
{
    CCharRulerData* ruler = m_Predecessor.GetRulerData();
    if (ruler != nullptr) {
        std::vector<std::pair<CLandedTitle*, bool>> claims;
        for (const std::unique_ptr<CCharClaim>& claim : ruler->m_Claims) {
            if (!claim->IsRemoved())
                claims.emplace_back(&claim->GetTitle(), claim->IsPressed());
        }
        const bool playerHeir = m_PlayerHeir->IsValid() && m_PlayerHeir != &m_DesignatedHeir;
        for (const auto& [title, pressed] : claims) {
            if (pressed && IsAntipopeClaimTitle(*title)) {
                // An antipope's claim passes to a theocratic primary heir at death.
                if (!m_PrimaryHeir->IsValid() || m_PrimaryHeir == &m_DesignatedHeir || m_StillAlive ||
                    !m_PrimaryHeir->GetGovernment().IsTheocracy())
                    continue;
                if (&m_PrimaryHeir->GetLiege() != m_PrimaryHeir)
                    m_PrimaryHeir->AddOpinionModifier(m_PrimaryHeir->GetLiege(), "opinion_controlled_antipope", 1);
                m_PrimaryHeir->AddClaim(*title, true, false);
            } else if (pressed) {
                if (playerHeir && m_PredecessorGovernment->IsFeudal())
                    m_PlayerHeir->AddClaim(*title, false, true);
            } else if (playerHeir) {
                CMessageVariables variables;
                variables.Add("TOCHARACTER", m_PlayerHeir->GetDisplayName());
                variables.Add("FROMCHARACTER", m_Predecessor.GetDisplayName());
                variables.Add("CLAIM", title->GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false,
                                                          nullptr, false));
                CMessageHandler::Instance().PostCharacterMessage("CLAIM_LOST", variables, m_PlayerHeir, &m_Predecessor,
                                                                 nullptr, nullptr, 0, nullptr);
            }
        }
    }
    // Vassals with claims on an antipope's title resent the heir.
    if (!m_PrimaryHeir->IsValid())
        return;
    for (CCharacter* vassal : m_VassalSnapshot) {
        const CCharRulerData* vassalRuler = vassal->GetRulerData();
        if (vassalRuler == nullptr || !vassal->IsLivingNotDying() || !vassal->IsAliveNow() || vassal == m_PrimaryHeir)
            continue;
        int32_t count = 0;
        for (const std::unique_ptr<CCharClaim>& claim : vassalRuler->m_Claims) {
            if (!claim->IsRemoved() && IsAntipopeClaimTitle(claim->GetTitle()))
                ++count;
        }
        for (; count > 0; --count)
            vassal->AddOpinionModifier(*m_PrimaryHeir, "opinion_controlled_antipope", 1);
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
