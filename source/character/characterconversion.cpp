// Conversion of a character: its public and secret religion and its culture, with the traits, government,
// laws and modifiers that follow them and the on-actions that tell the scripts.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religioninstance.h"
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

}  // namespace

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

    const CReligion& old = *m_Religion;
    m_Religion = &religion;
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
