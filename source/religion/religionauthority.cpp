// CReligion: religious authority, computed on demand with one explanation line per contribution.
#include <algorithm>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/defines/defines.h"
#include "source/modifier/religionmodifier.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

// The contribution as a percentage: thousandths x 100, up to three decimals.
CString Percent(CFixedPoint value)
{
    return ToString(CFixedPoint::FromRaw(int32_t(int64_t(value.GetRaw()) * 100)));
}

CFixedPoint Half(CFixedPoint value)
{
    return CFixedPoint::FromRaw(value.GetRaw() / 2);
}

}  // namespace

void CReligion::AddAuthorityModifier(const CReligionModifier& definition, CDate endDate)
{
    if (definition.IsValid())
        m_AuthorityModifiers.AddToFront(std::make_unique<CAuthorityModifier>(definition, endDate));
}

CFixedPoint& CReligion::CalcAuthority(CFixedPoint& value, CString* tooltip) const
{
    namespace NR = NDefines::NReligion;
    CString lines;
    CFixedPoint total;
    const CReligionInstance& self = GetInstance();
    const auto follows = [&self](const CCharacter& character) {
        return character.IsValid() && &character.GetReligion().GetInstance() == &self;
    };

    if (!m_Reformed->IsValid()) {
        total += NR::AUTHORITY_FROM_ORG_RELIGION;
        lines +=
            LocalizeKnownKey("ORGANIZED_RELIGION") + ": \xA7G" + Percent(NR::AUTHORITY_FROM_ORG_RELIGION) + "%\xA7W\n";
    }

    const CLandedTitle& head = CTitleDatabase::Instance().GetReligiousHeadTitle(self);
    const CCharacter& holder = head.GetHolder();
    if (NR::AUTHORITY_FROM_IMMORAL_HEAD.GetRaw() != 0 && holder.IsValid()) {
        const CKeyedModifier* immoral = CStaticModifierDatabase::Instance().Find("bad_rel_head");
        if (immoral != nullptr && holder.HasCharacterModifier(*immoral)) {
            const CFixedPoint part = NR::AUTHORITY_FROM_IMMORAL_HEAD;
            total += part;
            lines += holder.GetFirstName() + " " + LocalizeKnownKey("RELHEAD_IMMORAL") + ": " +
                     (part.GetRaw() < 0 ? "\xA7R" : "\xA7G") + Percent(part) + "%\xA7W\n";
        }
    }

    bool headHoldsSite = false;
    for (const CLandedTitle* site : m_HolySites) {
        const CCharacter& siteHolder = site->GetHolder();
        if (!siteHolder.IsValid())
            continue;
        CFixedPoint part;
        const bool holderFollows = follows(siteHolder);
        if (holderFollows)
            part += Half(NR::AUTHORITY_FROM_HOLY_SITE);
        const bool liegeFollows = follows(siteHolder.GetTopLiege(false));
        if (liegeFollows)
            part += Half(NR::AUTHORITY_FROM_HOLY_SITE);
        const bool noHolding = !site->GetHolding().IsValid();
        if (noHolding)
            part = CFixedPoint::Multiply(part, CFixedPoint::FromRaw(500));
        total += part;
        CString state;
        if (noHolding)
            state = ": \xA7G" + Percent(part) + "% " + LocalizeKnownKey("HOLY_SITE_NO_SETTLEMENT");
        else if (holderFollows && liegeFollows)
            state = ": \xA7G" + Percent(part) + "% " + LocalizeKnownKey("HOLY_SITE_CONTROLLED");
        else if (holderFollows || liegeFollows)
            state = ": \xA7Y" + Percent(part) + "% " + LocalizeKnownKey("HOLY_SITE_PARTIALLY_CONTROLLED");
        else
            state = ": \xA7R" + Percent(part) + "% " + LocalizeKnownKey("HOLY_SITE_NOT_CONTROLLED");
        lines += LocalizeKnownKey("HOLY_SITE_OF") + " " + site->GetName() + state + "\xA7W\n";
        headHoldsSite = headHoldsSite || &siteHolder == &holder;
    }

    if (head.IsValid() && holder.IsValid()) {
        if (headHoldsSite) {
            total += NR::AUTHORITY_FROM_RELHEAD_HOLY_SITE;
            lines += holder.GetFirstName() + " " + LocalizeKnownKey("RELHEAD_CONTROLS") + ": \xA7G" +
                     Percent(NR::AUTHORITY_FROM_RELHEAD_HOLY_SITE) + "%\xA7W\n";
        }
        const int32_t antipopes = head.GetClaimants().GetCount();
        if (m_Settings[RELIGION_SETTING_can_have_antipopes] && antipopes > 0) {
            const CFixedPoint part = CFixedPoint::FromRaw(antipopes * NR::AUTHORITY_FROM_ANTIPOPE.GetRaw());
            total += part;
            lines += LocalizeKnownKey("NR_OF_ANTIPOPES") + ": \xA7R" + Percent(part) + "%\xA7W\n";
        }
        const int32_t diplomacy = holder.GetNaturalAttribute(ATTRIBUTE_DIPLOMACY);
        const CFixedPoint diplomacyPart =
            CFixedPoint::FromRaw(int32_t(int64_t(diplomacy) * NR::AUTHORITY_FROM_RELHEAD_DIPLOMACY.GetRaw() / 10));
        total += diplomacyPart;
        lines += LocalizeKnownKey("RELHEAD_DIPLO") + " " + holder.GetFirstName() + "\xA7W" + ": \xA7G" +
                 Percent(diplomacyPart) + "%\xA7W\n";
        const CFixedPoint pietyPart =
            std::min(CFixedPoint::FromRaw(
                         CFixedPoint::Multiply(holder.GetPiety(), NR::AUTHORITY_FROM_RELHEAD_PIETY).GetRaw() / 100),
                     NR::AUTHORITY_FROM_PIETY_CAP);
        total += pietyPart;
        lines += LocalizeKnownKey("RELHEAD_PIETY") + " " + holder.GetFirstName() +
                 (pietyPart.GetRaw() < 0 ? ": \xA7R" : ": \xA7G") + Percent(pietyPart) + "%\xA7W\n";
    }

    const auto& entries = m_AuthorityModifiers.GetEntries();
    for (size_t position = 0; position < entries.size(); ++position) {
        const CReligionModifier& definition = entries[position]->GetDefinition();
        // An entry whose modifier the content does not define gives nothing.
        if (!definition.IsValid())
            continue;
        const auto same = [&definition](const std::unique_ptr<CAuthorityModifier>& entry) {
            return &entry->GetDefinition() == &definition;
        };
        if (std::any_of(entries.begin(), entries.begin() + std::ptrdiff_t(position), same))
            continue;
        const int32_t count = int32_t(std::count_if(entries.begin(), entries.end(), same));
        const int32_t points = count * definition.GetAuthority();
        total += CFixedPoint::FromRaw(points * 10);
        lines += definition.GetLocalizedName() + (points < 0 ? ": \xA7R" : ": \xA7G") +
                 ToString(CFixedPoint::FromRaw(points * CFixedPoint::Scale)) + "%\xA7W\n";
    }

    value = std::clamp(total, CFixedPoint(), CFixedPoint::FromRaw(CFixedPoint::Scale));
    if (tooltip != nullptr)
        *tooltip = ExpandText(*tooltip + lines);
    return value;
}
