// CReligion: reformation, the parent chain of heresies and the monthly update with the heresy takeover.
#include <vector>

#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

bool IsCampaignStarted()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsCampaignStarted();
}

bool IsHuman(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

bool IsControlledBy(const CLandedTitle& site, const CCharacter& character)
{
    const CCharacter& holder = site.GetHolder();
    return holder.IsValid() && holder.IsSelfOrVassalOf(character);
}

void AppendLine(CString& tooltip, const CString& line)
{
    if (!tooltip.empty())
        tooltip += "\n";
    tooltip += line;
}

}  // namespace

bool CReligion::CanReform(const CCharacter& character, CString* tooltip) const
{
    namespace NR = NDefines::NReligion;
    if (!IsCampaignStarted())
        return true;
    const CReligionInstance& self = GetInstance();
    if (!m_Reformed->IsValid() || &character.GetReligion().GetInstance() != &self)
        return false;
    if (const CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        const int32_t option = state->GetGameRules().GetOption(FindTokenId("pagan_reformation"));
        if (option >= 0 && option == FindTokenId("disallowed"))
            return false;
        if (option >= 0 && option == FindTokenId("players") && !IsHuman(character))
            return false;
    }

    bool allowed = true;
    int32_t controlled = 0;
    for (const CLandedTitle* site : m_HolySites)
        controlled += IsControlledBy(*site, character) ? 1 : 0;
    // A character that controls every holy site needs neither the authority nor the sites.
    if (controlled < int32_t(m_HolySites.size())) {
        CFixedPoint authority;
        if (CalcAuthority(authority, nullptr) < NR::REFORM_RELIGION_MIN_AUTHORITY) {
            allowed = false;
            if (tooltip != nullptr) {
                CLocalizedText text = GetLocalizedText("NOT_ENOUGH_AUTHORITY_TO_REFORM_RELIGION");
                text.AddVariable("RELIGION", GetName());
                text.AddVariable(
                    "NEED", ToString(CFixedPoint::FromRaw(NR::REFORM_RELIGION_MIN_AUTHORITY.GetRaw() * 100)) + "%");
                AppendLine(*tooltip, Localize(text));
            }
        }
        if (controlled < NR::REFORM_RELIGION_MIN_HOLY_SITES) {
            allowed = false;
            if (tooltip != nullptr) {
                CLocalizedText text = GetLocalizedText("NOT_ENOUGH_HOLY_SITES_TO_REFORM_RELIGION");
                text.AddVariable("RELIGION", GetName());
                text.AddVariable("CURRENT", controlled);
                text.AddVariable("NEED", NR::REFORM_RELIGION_MIN_HOLY_SITES);
                AppendLine(*tooltip, Localize(text));
            }
        }
    }
    const CFixedPoint piety = character.GetRulerData() != nullptr ? character.GetPiety() : CFixedPoint();
    if (piety < NR::REFORM_RELIGION_PIETY_COST) {
        allowed = false;
        if (tooltip != nullptr) {
            CLocalizedText text = GetLocalizedText("NOT_ENOUGH_PIETY_TO_REFORM_RELIGION");
            text.AddVariable("NEED", NR::REFORM_RELIGION_PIETY_COST);
            text.AddVariable("PIETYNAME", CCurrentGameState::GetLocalCharacter().GetReligion().GetPietyName());
            AppendLine(*tooltip, Localize(text));
        }
    }
    if (m_Parent == m_Reformed) {
        allowed = false;
        if (tooltip != nullptr)
            *tooltip += "\n" + Localize("CANNOT_REFORM_TWICE");
    }
    if (tooltip != nullptr) {
        for (const CLandedTitle* site : m_HolySites) {
            const bool controlledSite = IsControlledBy(*site, character);
            if (site->GetTier() == TITLE_TIER_BARONY) {
                // The county stands for the province of the holding until provinces have names of their own.
                AppendLine(*tooltip, CString(controlledSite ? "\xA7G" : "\xA7R") + site->GetName() + " \xA7Y(" +
                                         site->GetDeJureLiege().GetName() + ")\xA7!");
            } else {
                AppendLine(*tooltip, CString(controlledSite ? "\xA7Y" : "\xA7R") + site->GetName() + " " +
                                         (controlledSite ? "\xA7W" : "\xA7Y") + "(" + Localize("NO_TEMPLE_HOLDING") +
                                         ")\xA7!");
            }
        }
        *tooltip = ExpandText(*tooltip);
    }
    return allowed;
}

CReligion& CReligion::Reform(const CCharacter& reformer, const std::vector<const CReligionFeature*>& features)
{
    CReligionInstance& self = GetInstance();
    CReligion* result = &self;
    if (IsCampaignStarted()) {
        CReligionInstance& reformed = self.GetReformed();
        if (!reformed.IsValid())
            return GetNullReligionInstance();
        self.SetParent(reformed);
        result = &reformed;
    } else {
        // The scripted effect reset_religion_features_effect runs here once scripted effects are read.
        self.ClearFeatures();
    }
    for (const CReligionFeature* feature : features)
        result->AddFeature(*feature, reformer);
    return *result;
}

void CReligion::SetParent(CReligionInstance& parent)
{
    CReligionInstance& self = GetInstance();
    // A religion cannot be a heresy of itself.
    CReligionInstance& newParent = &parent == &self ? GetNullReligionInstance() : parent;
    m_Settings[RELIGION_SETTING_was_heresy] = m_Parent->IsValid() && !newParent.IsValid();
    m_Parent = &newParent;
    if (!newParent.IsValid())
        return;
    if (newParent.GetParent().IsValid())
        newParent.SetParent(GetNullReligionInstance());
    const std::vector<CReligionInstance*>& religions = ReligionDatabase::Instance().GetReligions();
    for (size_t index = 1; index < religions.size(); ++index) {
        CReligionInstance& other = *religions[index];
        if (&other != &self && other.IsValid() && &other.GetParent() == &self)
            other.SetParent(newParent);
    }
}

void CReligion::MonthlyUpdate()
{
    namespace NR = NDefines::NReligion;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr)
        m_AuthorityModifiers.RemoveEndedBy(state->GetCurrentDate());
    CReligionInstance& self = GetInstance();
    ReligionDatabase& database = ReligionDatabase::Instance();

    if (HasPentarchy() && self.IsValid()) {
        CLandedTitle& head = CTitleDatabase::Instance().GetReligiousHeadTitle(self);
        CCharacter& holder = head.GetHolder();
        CLandedTitle* seat = nullptr;
        if (head.IsValid() && holder.IsValid() && head.GetCapital() != 0) {
            for (CLandedTitle* candidate : m_Pentarchs) {
                if (candidate->GetDeJureLiege().GetProvince() == head.GetCapital()) {
                    seat = candidate;
                    break;
                }
            }
        }
        if (seat != nullptr) {
            CCharacter& seatHolder = seat->GetHolder();
            if (&seatHolder != &holder && &seatHolder.GetReligion().GetInstance() == &self &&
                seatHolder.GetGovernment().IsTheocracy()) {
                // The head's place in the realm around the seat comes with the liege changes of characters.
                seat->SetFlag(TITLE_FLAG_ACTIVE, true);
                seat->ChangeHolder(holder);
            }
        }
    }

    if (m_Parent->IsValid() || state == nullptr || !state->IsCampaignStarted() ||
        !IsExpansionContentActive(ReligionDatabase::HeresyTakeoverContent))
        return;
    const std::vector<CReligionInstance*>& religions = database.GetReligions();
    const auto isHeresy = [&self](const CReligion& religion) {
        return &religion.GetParent() == &self && &religion.GetReformed() != &self;
    };
    bool hasHeresy = false;
    for (const CReligionInstance* religion : religions)
        hasHeresy = hasHeresy || (religion->IsValid() && isHeresy(*religion));
    if (!hasHeresy)
        return;
    int32_t own = 0;
    std::vector<int32_t> counts(religions.size(), 0);
    database.VisitProvinceReligions(true, [&](const CReligion& religion) {
        const CReligionInstance& live = religion.GetInstance();
        if (&live == &self)
            ++own;
        else if (isHeresy(live))
            ++counts[size_t(live.GetIndex())];
    });
    int32_t best = 0;
    CReligionInstance* heresy = nullptr;
    for (size_t index = 0; index < counts.size(); ++index) {
        if (counts[index] > best) {
            best = counts[index];
            heresy = religions[index];
        }
    }
    if (heresy == nullptr || best < own + NR::HERESY_TAKEOVER_PROVINCES)
        return;
    self.SetParent(*heresy);
    // The holy orders of the old orthodoxy follow the new one, their holders converted with them; the
    // courts and realms of the holders follow with the conversions of characters, and on_heresy_takeover
    // with the on-actions.
    for (CLandedTitle* order : CTitleDatabase::Instance().GetTitles()) {
        if (!order->HasFlag(TITLE_FLAG_HOLY_ORDER) || &order->GetReligion().GetInstance() != &self)
            continue;
        order->SetReligion(*heresy);
        if (order->IsActive() && order->GetHolder().IsValid())
            order->GetHolder().SetReligion(*heresy);
    }
}
