// Conversion of a character: its public and secret religion and its culture, with the antipope office,
// crusades, traits, government, laws, a theocracy's temples and modifiers that follow them and the
// on-actions that tell the scripts.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/crusade/crusade.h"
#include "source/culture/culture.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Not dead by the ruler data's flag or by the dates.
bool ConvertIsAlive(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0)
        return false;
    if (character.GetDeathDate() <= Date_1_1_1)
        return true;
    const CDate today = CCharacter::Today();
    return character.GetBirthDate() <= today && today < character.GetDeathDate();
}

bool ConvertSameReligion(const CReligion& first, const CReligion& second)
{
    return &first == &second || (first.IsValid() && second.IsValid() && first.GetKey() == second.GetKey());
}

// A heresy and the faith it broke from keep each other's religious traits.
bool ConvertReligionsRelated(const CReligion& converted, const CReligion& old)
{
    return (converted.GetParent().IsValid() && ConvertSameReligion(converted.GetParent(), old)) ||
           (old.GetParent().IsValid() && ConvertSameReligion(old.GetParent(), converted));
}

// The conversion rules that keep a character in its faith unless forced.
bool ConvertIsBoundToFaith(const CCharacter& character, const CLandedTitle& first, const CReligion& converted)
{
    if (first.IsMercenaryOrHolyOrder() && !ConvertSameReligion(first.GetReligion(), converted))
        return true;
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles != nullptr) {
        const CLandedTitle& head = titles->GetReligiousHeadTitle(character.GetReligion());
        if (head.IsValid() && &head.GetHolder() == &character)
            return true;
    }
    return first.IsRebel() || first.IsPirate();
}

// Leaving a faith that may have antipopes ends the office on the first claimed head title of such a faith.
void ConvertEndAntipope(CCharacter& character, const CReligion& converted)
{
    CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr || !character.GetReligion().GetSetting(RELIGION_SETTING_can_have_antipopes) ||
        ConvertSameReligion(character.GetReligion(), converted))
        return;
    for (const std::unique_ptr<CCharClaim>& claim : ruler->m_Claims) {
        if (claim->IsRemoved())
            continue;
        CLandedTitle& title = claim->GetTitle();
        const CReligion& controlled = title.GetControlledReligion();
        if (controlled.IsValid() && controlled.GetSetting(RELIGION_SETTING_can_have_antipopes)) {
            character.EndAntipope(title);
            return;
        }
    }
}

// The character's faith's crusade, under way or being prepared, goes on without it.
void ConvertLeaveCrusades(const CCharacter& character)
{
    if (CCrusade* crusade = character.GetReligion().GetInstance().GetCrusade())
        crusade->RemoveParticipant(character);
}

// A crusade target changing faith: the old faith's crusade still being prepared against it is aimed at
// nobody; every crusade under way against it is checked again.
void ConvertRetargetCrusades(CCharacter& character, const CReligion& old)
{
    const CCharRealmBlock* realm = character.GetRealmBlock();
    if (realm == nullptr || (realm->m_Flags2 & REALM2_CRUSADE_TARGET) == 0)
        return;
    if (CCrusade* prepared = old.GetInstance().GetCrusade();
        prepared != nullptr && !prepared->IsActive() && &prepared->GetTargetCharacter() == &character)
        prepared->ChangeTarget(character, GetNullCharacter());
    for (CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        CCrusade* crusade = religion->GetCrusade();
        if (crusade == nullptr || !crusade->IsActive() || &crusade->GetTargetCharacter() != &character)
            continue;
        crusade->ChangeTarget(character, character);
        crusade->Revalidate();
    }
}

// The lord the temples of a converted theocrat go to: its top liege as cached, else the top of its chain.
CCharacter& ConvertTempleLord(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && ruler->m_CachedTopLiege != nullptr && ruler->m_CachedTopLiege->IsValid())
        return *ruler->m_CachedTopLiege;
    CCharacter* lord = &character.GetLiege();
    if (!lord->IsValid())
        return const_cast<CCharacter&>(character);
    for (int32_t step = 0; step < 5; ++step) {
        CCharacter& next = lord->GetLiege();
        if (!next.IsValid() || &next == lord)
            break;
        lord = &next;
    }
    return *lord;
}

// The temple a county or barony stands for: a barony's own holding; a county's capital holding, the
// primary holding of its province.
const CSettlement* ConvertTitleHolding(const CLandedTitle& title)
{
    if (title.GetTier() == TITLE_TIER_BARONY)
        return title.GetHolding().IsValid() ? &title.GetHolding() : nullptr;
    CMap* map = CMap::AccessInstance();
    if (map != nullptr && title.GetProvince() != 0 && title.GetProvince() < map->GetProvinceCount()) {
        const CSettlement& capital = map->GetProvince(title.GetProvince()).GetPrimarySettlement();
        if (capital.IsValid())
            return &capital;
    }
    return title.GetHolding().IsValid() ? &title.GetHolding() : nullptr;
}

// A theocrat whose new faith lets priests of its sex hold temples hands each temple title below the
// duchies, but for its provinces' primary baronies, to a new priest of its lord's faith and culture.
void ConvertHandTemplesToPriests(CCharacter& character)
{
    CCurrentGameState* world = CCurrentGameState::AccessInstance();
    if (world == nullptr || !world->IsCampaignStarted() || !character.GetGovernment().IsTheocracy() ||
        !character.IsLanded())
        return;
    const CReligion& faith = character.GetReligion();
    if (!faith.GetSetting(character.IsFemale() ? RELIGION_SETTING_female_temple_holders
                                               : RELIGION_SETTING_male_temple_holders))
        return;
    CCharacter& lord = ConvertTempleLord(character);
    const CReligion& lordFaith = lord.GetReligion();
    const bool women = lordFaith.GetSetting(RELIGION_SETTING_female_temple_holders);
    const bool men = lordFaith.GetSetting(RELIGION_SETTING_male_temple_holders);
    const std::vector<CLandedTitle*> titles = character.GetDemesne().GetTitles();
    for (size_t at = titles.size(); at-- > 0;) {
        CLandedTitle& title = *titles[at];
        if (title.GetTier() >= TITLE_TIER_DUCHY || title.IsPrimaryBarony())
            continue;
        const CSettlement* holding = ConvertTitleHolding(title);
        if (holding == nullptr || holding->GetType() != HOLDING_TEMPLE)
            continue;
        CCharacterCreationParams params;
        params.female = women && men ? GetSyncRandom() % 4 == 0 : women;
        params.religion = &lordFaith;
        params.culture = &lord.GetCulture();
        params.employer = character.GetLiege().IsValid() ? &character.GetLiege() : nullptr;
        params.province = holding->GetProvince() != nullptr ? holding->GetProvince()->GetId() : title.GetProvince();
        CCharacter& priest = world->GetCharacterManager().CreateCharacter(params);
        title.ChangeHolder(priest, CHolderChange());
    }
}

}  // namespace

void CCharacter::EndAntipope(CLandedTitle& title)
{
    if (m_RulerData == nullptr)
        return;
    std::vector<CLandedTitle*>& offices = m_RulerData->m_AntipopeTitles;
    const auto found = std::find(offices.begin(), offices.end(), &title);
    if (found == offices.end())
        return;
    offices.erase(found);
    CMessageVariables variables;
    variables.Add("REL_TITLE", title.GetName());
    variables.Add("ANTIPOPE", GetDisplayName());
    CMessageHandler::Instance().PostCharacterMessage("ANTI_POPE_CESSATION", variables, this, this, nullptr, nullptr, 0,
                                                     nullptr);
}

const CReligion& CCharacter::GetSecretReligion() const
{
    return m_RulerData != nullptr && m_RulerData->m_SecretReligion != nullptr ? *m_RulerData->m_SecretReligion
                                                                              : GetNullReligion();
}

const CReligion& CCharacter::GetTrueReligion() const
{
    const CReligion& secret = GetSecretReligion();
    return secret.IsValid() ? secret : *m_Religion;
}

const CReligion& CCharacter::GetReligionByKind(int32_t kind) const
{
    switch (kind) {
    case 0:
        return *m_Religion;
    case 1:
        return GetSecretReligion();
    case 2:
        return GetTrueReligion();
    default:
        return GetNullReligion();
    }
}

void CCharacter::SetSecretReligion(const CReligion& religion, bool fire)
{
    if (m_RulerData == nullptr)
        return;
    const CReligion& secret = ConvertSameReligion(religion, *m_Religion) ? GetNullReligion() : religion;
    if (secret.IsValid() && !secret.GetSetting(RELIGION_SETTING_secret_religion))
        return;
    if (ConvertSameReligion(secret, GetSecretReligion()))
        return;
    m_RulerData->m_SecretReligion = &secret;
    if (fire)
        OnAction::Fire("on_character_convert_secret_religion", *this, nullptr, nullptr);
}

void CCharacter::ChangeReligion(const CReligion& religion, bool fire, bool force)
{
    if (!ConvertIsAlive(*this) && religion.IsValid())
        return;
    CLandedTitle& first = GetPrimaryTitle();
    const bool differs = !ConvertSameReligion(*m_Religion, religion);
    if (!force && m_Religion->IsValid() && differs && ConvertIsBoundToFaith(*this, first, religion))
        return;

    ConvertEndAntipope(*this, religion);
    ConvertLeaveCrusades(*this);
    const CReligion& old = *m_Religion;
    m_Religion = &religion;
    ConvertRetargetCrusades(*this, old);
    if (ConvertSameReligion(religion, GetSecretReligion()))
        SetSecretReligion(GetNullReligion(), true);

    if (religion.IsValid() && differs) {
        const bool related = ConvertReligionsRelated(religion, old);
        const CTraitDatabase& database = CTraitDatabase::Instance();
        std::vector<uint16_t> removed;
        for (uint16_t index : m_Traits) {
            const CTrait& trait = database.GetTrait(index);
            if ((trait.HasFlag(TRAIT_RELIGIOUS) && !related) || !trait.IsAllowedFor(*this))
                removed.push_back(index);
        }
        for (uint16_t index : removed)
            RemoveTrait(index, fire);
        ReleaseSurplusPartners();
    }

    if (m_Government != &CDecisionDatabase::Instance().GetDefaultGovernment())
        UpdateGovernment();

    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (first.IsValid() && state != nullptr && state->IsCampaignStarted()) {
        const std::vector<CLandedTitle*> titles = GetDemesne().GetTitles();
        for (size_t at = 0; at < titles.size(); ++at) {
            if (at > 0 && titles[at]->GetTier() < TITLE_TIER_DUCHY)
                break;
            titles[at]->ValidateLaws(false, true);
        }
    }
    ConvertHandTemplesToPriests(*this);

    if (m_RulerData != nullptr) {
        // The religion's character modifier is one of the sources the totals are rebuilt from.
        RecalculateModifiers();
        m_RulerData->m_ReligiousHead = &religion.GetReligiousHead();
    }
    if (fire && old.IsValid())
        OnAction::Fire("on_character_convert_religion", *this, nullptr, nullptr);
}

void CCharacter::ReleaseSurplusPartners()
{
    if (m_RulerData != nullptr) {
        std::vector<CCharacter*>& consorts = m_RulerData->m_Consorts;
        const size_t allowed = size_t(std::max(GetMarriageDemand(true), 0));
        for (size_t at = consorts.size(); at-- > allowed;) {
            if (at < consorts.size())
                RemoveConsort(*consorts[at]);
        }
    }
    const size_t wives = size_t(std::max(GetMaxWives(), 0));
    if (IsFemale() || m_Spouses.size() <= wives)
        return;
    for (size_t at = m_Spouses.size(); at-- > wives;) {
        if (at >= m_Spouses.size())
            continue;
        CCharacter& wife = *m_Spouses[at];
        Divorce(*this, wife, true);
        // A wife the new faith does not allow stays on as a consort where there is room.
        if (m_RulerData != nullptr && int32_t(m_RulerData->m_Consorts.size()) < GetMarriageDemand(true) &&
            !wife.IsMarkedToDie() && ConvertIsAlive(wife))
            AddConsort(wife);
    }
}

void CCharacter::ChangeCulture(const CCulture& culture, bool fire)
{
    if (!culture.IsValid() || !ConvertIsAlive(*this))
        return;
    if (IsLanded() && m_Government->IsNomadic()) {
        LOG_LINE(LOG_ERROR) << "Character '" << GetId() << "' is a nomad and can therefore not change culture."
                            << std::endl;
        return;
    }
    const CCulture& old = *m_Culture;
    m_Culture = &culture;
    if (!m_GraphicalCulture->IsValid())
        m_GraphicalCulture = &culture;
    m_PropertiesPending = 1;
    if (fire && old.IsValid())
        OnAction::Fire("on_character_convert_culture", *this, nullptr, nullptr);
}
