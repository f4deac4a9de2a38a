// The title database's repair passes of a campaign started from history: the hierarchy history left, rulers
// for titles without a living holder, and holders dead by their history dates.
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"

namespace {

CProvince* RepairProvince(int32_t id)
{
    CMap* map = CMap::AccessInstance();
    return map != nullptr && id > 0 && id < map->GetProvinceCount() ? &map->GetProvince(id) : nullptr;
}

// Dying, or outside its life at the date.
bool IsScriptedDead(const CCharacter& character, CDate date)
{
    if (!character.IsValid())
        return false;
    if (const CCharRulerData* data = character.GetRulerData();
        data != nullptr && (data->m_Flags1 & RULER1_DEATH_PENDING))
        return true;
    return character.GetDeathDate() > Date_1_1_1 &&
           (date < character.GetBirthDate() || !(date < character.GetDeathDate()));
}

// The holdings of the province in slot order, valid ones only.
std::vector<CSettlement*> ValidHoldings(const CProvince& province)
{
    std::vector<CSettlement*> holdings;
    for (uint32_t handle : province.GetSettlementHandles()) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            holdings.push_back(&holding);
    }
    return holdings;
}

CHolderChange RepairChange(bool propagate, bool updateGovernments, const CDate& date)
{
    CHolderChange change;
    change.propagate = propagate;
    change.updateGovernments = updateGovernments;
    change.date = &date;
    return change;
}

CCharacterManager* RepairCharacters()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? &state->GetCharacterManager() : nullptr;
}

}  // namespace

void CLandedTitle::ReplaceDeadHolder(CCharacter& who, CDate date, bool force)
{
    if (!IsValid())
        return;
    const bool dead = m_Holder->IsValid() &&
                      (IsScriptedDead(*m_Holder, CCurrentGameState::GetWorldDate()) || date < m_Holder->GetBirthDate());
    if (dead)
        LOG_LINE(LOG_ERROR) << m_Holder->GetNameOfTitle() << " holds title " << GetKey()
                            << " while scripted as DEAD in " << date.ToString() << std::endl;
    if (m_Holder->IsValid() && !(force && dead))
        return;
    if (m_Holder->IsValid())
        m_Holder->EnsureRulerData();
    SetFlag(TITLE_FLAG_ACTIVE, true);
    const CDate today = CCurrentGameState::GetWorldDate();
    ChangeHolder(who, RepairChange(false, false, today));
}

void CTitleDatabase::SettleHistoryHierarchy()
{
    const CDate today = CCurrentGameState::GetWorldDate();
    for (CLandedTitle* title : m_LandedTitles) {
        if (!title->IsValid())
            continue;
        if (title->HasFlag(TITLE_FLAG_COPIES_BASE_HISTORY)) {
            const CLandedTitle* root = title;
            for (int32_t steps = 0; steps < MaxLandedTitles && root->GetBaseTitleLink().IsValid(); ++steps)
                root = &root->GetBaseTitleLink();
            if (root != title && root->IsValid())
                title->CopyHistory(*root, false);
        }
        if (title->GetTier() >= TITLE_TIER_DUCHY && title->HasFlag(TITLE_FLAG_HISTORY_VACANT)) {
            while (!title->GetDeFactoVassals().empty())
                title->GetDeFactoVassals().front()->SetLiege(GetNullTitle(), false);
            if (title->GetLiege().IsValid())
                title->SetLiege(GetNullTitle(), false);
        }
        if (title->GetTier() == TITLE_TIER_COUNTY) {
            if (CProvince* province = RepairProvince(title->GetProvince())) {
                bool first = true;
                for (CSettlement* holding : ValidHoldings(*province)) {
                    CLandedTitle& barony = holding->GetBaronyTitle();
                    if (!barony.IsValid())
                        continue;
                    if (!barony.GetLiege().IsValid() && !barony.HasFlag(TITLE_FLAG_HISTORY_INDEPENDENT))
                        barony.SetLiege(*title, false);
                    if (!first)
                        continue;
                    first = false;
                    if (&barony.GetHolder() == &title->GetHolder())
                        continue;
                    CHolderChange change = RepairChange(false, false, today);
                    change.updateStructure = false;
                    if (title->GetHolder().IsValid()) {
                        barony.SetFlag(TITLE_FLAG_ACTIVE, true);
                        barony.ChangeHolder(title->GetHolder(), change);
                    } else {
                        title->SetFlag(TITLE_FLAG_ACTIVE, true);
                        title->ChangeHolder(barony.GetHolder(), change);
                    }
                }
            }
        }
        if (title->GetHolder().IsValid())
            title->RefreshLiege(false);
    }
}

void CTitleDatabase::FillVacantHolders(bool replaceDead)
{
    const CDate today = CCurrentGameState::GetWorldDate();
    CCharacterManager* characters = RepairCharacters();
    if (characters == nullptr)
        return;
    const auto toReplace = [replaceDead, today](const CCharacter& holder) {
        return !holder.IsValid() || (replaceDead && (IsScriptedDead(holder, today) || today < holder.GetBirthDate()));
    };
    // Landless titles.
    for (CLandedTitle* title : m_LandedTitles) {
        if (!title->IsValid() || !title->HasFlag(TITLE_FLAG_LANDLESS) || !title->IsActive() ||
            !toReplace(title->GetHolder()))
            continue;
        if (title->GetHolder().IsValid())
            title->GetHolder().EnsureRulerData();
        CProvince* province = RepairProvince(title->GetCapital());
        const CCharacter* former = nullptr;
        if (!title->GetPreviousHolders().empty()) {
            CCharacter& last = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, title->GetPreviousHolders().back()));
            if (last.IsValid())
                former = &last;
        }
        CCharacterCreationParams params;
        params.culture = title->GetCulture().IsValid()                             ? &title->GetCulture()
                         : province != nullptr && province->GetCulture().IsValid() ? &province->GetCulture()
                         : former != nullptr                                       ? &former->GetCulture()
                                                                                   : nullptr;
        params.religion = title->GetReligion().IsValid()                             ? &title->GetReligion()
                          : province != nullptr && province->GetReligion().IsValid() ? &province->GetReligion()
                          : former != nullptr                                        ? &former->GetReligion()
                                                                                     : nullptr;
        params.province = province != nullptr ? province->GetId() : 0;
        params.priest = title->GetControlledReligion().IsValid();
        params.warrior = title->HasFlag(TITLE_FLAG_MERCENARY) || title->HasFlag(TITLE_FLAG_HOLY_ORDER);
        CCharacter& ruler = characters->CreateCharacter(params);
        title->SetFlag(TITLE_FLAG_ACTIVE, true);
        title->ChangeHolder(ruler, RepairChange(false, params.priest || params.warrior, today));
        if (title->GetSuccessionLaw() != SUCCESSION_OPEN_ELECTIVE && !title->HasFlag(TITLE_FLAG_MERCENARY) &&
            !title->HasFlag(TITLE_FLAG_HOLY_ORDER) && !title->IsRebel() && !title->IsPirate() &&
            params.culture != nullptr && params.religion != nullptr) {
            const CLandedTitle& county = province != nullptr ? province->GetCountyTitle() : GetNullTitle();
            const CString name = GenerateDynastyName(*params.culture, county, GetNullCharacter(), GetNullCharacter(),
                                                     false, false, uint32_t(GetSyncRandom()), ruler);
            ruler.SetDynasty(CDynastyDatabase::Instance().CreateDynasty(*params.culture, name, *params.religion));
        }
    }
    // Provinces.
    CMap* map = CMap::AccessInstance();
    const int32_t provinceCount = map != nullptr ? map->GetProvinceCount() : 0;
    for (int32_t id = 1; id < provinceCount; ++id) {
        CProvince& province = map->GetProvince(id);
        if (!province.IsLand())
            continue;
        CLandedTitle& county = province.GetCountyTitle();
        const std::vector<CSettlement*> holdings = ValidHoldings(province);
        for (size_t index = 0; index < holdings.size(); ++index) {
            CSettlement& holding = *holdings[index];
            CLandedTitle& barony = holding.GetBaronyTitle();
            if (!barony.IsValid())
                continue;
            CCharacter& holder = barony.GetHolder();
            if (toReplace(holder)) {
                if (holder.IsValid() && barony.GetTier() >= TITLE_TIER_COUNTY) {
                    LOG_LINE(LOG_ERROR) << (holder.GetNameOverride().empty() ? holder.GetBirthName()
                                                                             : holder.GetNameOverride())
                                        << " (" << holder.GetId() << ") holds title " << barony.GetKey()
                                        << " while scripted as DEAD in " << today.ToString() << std::endl;
                }
                CCharacterCreationParams params;
                params.culture = &province.GetCulture();
                params.religion = &province.GetReligion();
                if (holder.IsValid()) {
                    holder.EnsureRulerData();
                    params.culture = &holder.GetCulture();
                    params.religion = &holder.GetReligion();
                } else {
                    const CLandedTitle* above = &barony.GetLiege();
                    for (int32_t level = 0; level < 3 && above->IsValid(); ++level, above = &above->GetLiege()) {
                        if (above->GetHolder().IsValid()) {
                            params.culture = &above->GetHolder().GetCulture();
                            params.religion = &above->GetHolder().GetReligion();
                            break;
                        }
                    }
                }
                if (holding.GetType() == HOLDING_TEMPLE) {
                    params.priest = true;
                    if (params.religion->GetSetting(RELIGION_SETTING_female_temple_holders)) {
                        params.female = !params.religion->GetSetting(RELIGION_SETTING_male_temple_holders) ||
                                        GetSyncRandom() % 4 == 0;
                    }
                }
                params.province = province.GetId();
                CCharacter& ruler = RepairCharacters()->CreateCharacter(params);
                if (holding.GetType() == HOLDING_CASTLE && params.culture->IsValid()) {
                    CDynasty* dynasty = &CDynastyDatabase::Instance().FindUnusedDynasty(*params.culture);
                    if (!dynasty->IsValid()) {
                        const CString name =
                            GenerateDynastyName(*params.culture, barony, GetNullCharacter(), GetNullCharacter(), false,
                                                false, uint32_t(GetSyncRandom()), ruler);
                        dynasty = &CDynastyDatabase::Instance().CreateDynasty(*params.culture, name, *params.religion);
                    }
                    ruler.SetDynasty(*dynasty);
                }
                barony.SetFlag(TITLE_FLAG_ACTIVE, true);
                barony.ChangeHolder(ruler, RepairChange(true, index != 0, today));
            }
            if (index == 0)
                county.ReplaceDeadHolder(barony.GetHolder(), today, replaceDead);
        }
        if (province.GetSettlementHandles().empty())
            continue;
        CSettlement& first = SettlementByIndex(province.GetSettlementHandles().front());
        CCharacter& owner = first.GetBaronyTitle().GetHolder();
        CLandedTitle* kingdom = &GetNullTitle();
        CLandedTitle* empire = &GetNullTitle();
        for (CLandedTitle* above = &county; above->GetLiege().IsValid();) {
            above = &above->GetLiege();
            if (above->GetTier() == TITLE_TIER_KINGDOM && !kingdom->IsValid())
                kingdom = above;
            if (above->GetTier() == TITLE_TIER_EMPIRE && !empire->IsValid())
                empire = above;
            if (above->GetTier() >= TITLE_TIER_EMPIRE)
                break;
        }
        county.GetLiege().ReplaceDeadHolder(owner, today, replaceDead);
        kingdom->ReplaceDeadHolder(owner, today, replaceDead);
        empire->ReplaceDeadHolder(owner, today, replaceDead);
    }
    // The honorary titles of the elector religions come with the character interactions.
}

void CTitleDatabase::KillDeadHolders()
{
    const CDate today = CCurrentGameState::GetWorldDate();
    for (int32_t tier = TITLE_TIER_EMPIRE; tier >= TITLE_TIER_BARONY; --tier) {
        for (CLandedTitle* title : m_LandedTitles) {
            if (title->GetTier() != tier || !title->GetHolder().IsValid())
                continue;
            for (int32_t deaths = 0; deaths < 10 && IsScriptedDead(title->GetHolder(), today); ++deaths) {
                if (tier == TITLE_TIER_BARONY && !title->GetHolding().IsValid()) {
                    title->SetFlag(TITLE_FLAG_ACTIVE, false);
                    CHolderChange change;
                    change.updateStructure = false;
                    title->ChangeHolder(GetNullCharacter(), change);
                    break;
                }
                CCharacter& dying = title->GetHolder();
                dying.OnDeath(false, true, KW_death_natural, 0, true, true);
                if (&title->GetHolder() == &dying || !title->GetHolder().IsValid())
                    break;
            }
        }
    }
}

void CTitleDatabase::RunHistoryRepairPasses()
{
    SettleHistoryHierarchy();
    FillVacantHolders(false);
    for (CLandedTitle* title : m_LandedTitles) {
        if (title->IsValid())
            title->ValidateLaws(false, true);
    }
    KillDeadHolders();
    FillVacantHolders(true);
}
