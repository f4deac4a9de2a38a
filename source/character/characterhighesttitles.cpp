// CCharacter: the texts of the titles a character holds: its highest title or court position, the list of
// its titles and the diplomacy view's description of it.
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/nickname/nickname.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"

namespace {

bool ControlsValidReligion(const CLandedTitle& title)
{
    return title.IsValid() && title.GetControlledReligion().IsValid();
}

CString LandedRankWord(const CLandedTitle& title, const CCharacter& holder)
{
    return title.GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), &holder, false);
}

// The court position "TITLE_OF_EMPLOYER": the title's name for the holder in its employer's realm.
CString TitleOfEmployer(const CString& title, const CCharacter& holder)
{
    const CLandedTitle& realm = holder.GetEmployer().GetPrimaryTitle();
    return LocalizeWith2Vars("TITLE_OF_EMPLOYER", "TITLE", title, "EMPLOYER",
                             realm.IsValid() ? realm.GetOwnName() : CString());
}

const std::vector<CLandedTitle*>& DisplayedTitleList(const CCharacter& character)
{
    const std::vector<CLandedTitle*>& demesne = character.GetDemesne().GetTitles();
    return demesne.empty() ? character.GetOwnTitles() : demesne;
}

}  // namespace

CString CCharacter::GetHighestTitleText() const
{
    const CLandedTitle& primary = GetPrimaryTitle();
    if (ControlsValidReligion(primary))
        return LandedRankWord(primary, *this);
    const CLandedTitle& palace = GetFamilyPalaceTitle();
    if (palace.IsValid() && palace.GetTier() >= primary.GetTier())
        return palace.GetTitleText(*this);
    if (primary.IsValid())
        return primary.GetTitleText(*this);
    if (GetJob().IsValid())
        return TitleOfEmployer(GetJob().GetNameFor(*this), *this);
    if (m_RulerData != nullptr && !m_RulerData->m_MinorTitles.empty()) {
        const CMinorTitle* best = nullptr;
        int32_t bestValue = 0;
        for (const CMinorTitle* title : m_RulerData->m_MinorTitles) {
            const int32_t value = title->GetDignityValue(*this);
            if (best == nullptr || value > bestValue) {
                best = title;
                bestValue = value;
            }
        }
        return best->IsValid() ? best->GetTitleText(*this) : LocalizeKnownKey("TITLE_OF_EMPLOYER");
    }
    if (m_Employer == this)
        return CString();
    const CLandedTitle& realm = m_Employer->GetPrimaryTitle();
    const char* position = IsImprisoned() ? "PRISONER" : IsFemale() ? "COURTIER_FEMALE_CAP" : "COURTIER_MALE_CAP";
    return LocalizeWith2Vars("TITLE_IN_EMPLOYER", "TITLE", Localize(position), "EMPLOYER",
                             realm.IsValid() ? realm.GetOwnName() : CString());
}

void CCharacter::GetDisplayedTitles(std::vector<const CTitle*>& titles) const
{
    const CLandedTitle* head = nullptr;
    if (const CTitleDatabase* database = CTitleDatabase::AccessInstance(); database != nullptr) {
        CLandedTitle& headTitle = database->GetReligiousHeadTitle(GetReligion());
        if (headTitle.IsValid() && &headTitle.GetHolder() == this) {
            head = &headTitle;
            titles.push_back(head);
        }
    }
    const CLandedTitle& palace = GetFamilyPalaceTitle();
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    const int32_t firstTier = demesne.empty() ? GetNullTitle().GetTier() : demesne.front()->GetTier();
    bool palaceAdded = false;
    if (palace.IsValid() && firstTier < TITLE_TIER_DUCHY) {
        titles.push_back(&palace);
        palaceAdded = true;
    }
    for (const CLandedTitle* title : DisplayedTitleList(*this)) {
        if (title->GetTier() != firstTier)
            break;
        if (title == head || (palaceAdded && title == &palace))
            continue;
        titles.push_back(title);
    }
    if (palace.IsValid() && !palaceAdded)
        titles.push_back(&palace);
    if (GetJob().IsValid())
        titles.push_back(&GetJob());
    if (m_RulerData != nullptr) {
        for (const CMinorTitle* title : m_RulerData->m_MinorTitles)
            titles.push_back(title);
    }
}

CString CCharacter::GetHighestTitlesText() const
{
    std::vector<const CTitle*> titles;
    GetDisplayedTitles(titles);
    CString text;
    const auto addLine = [&text](const CString& line) {
        if (!text.empty())
            text += "\n";
        text += line;
    };
    for (const CTitle* title : titles) {
        if (const CLandedTitle* landed = const_cast<CTitle*>(title)->AsLandedTitle(); landed != nullptr) {
            addLine(ControlsValidReligion(*landed) ? LandedRankWord(*landed, *this) : landed->GetTitleText(*this));
        } else if (title->IsJobTitle()) {
            addLine(TitleOfEmployer(title->GetNameFor(*this), *this));
        } else if (const CString court = title->GetTitleText(*this); !court.empty()) {
            addLine(court);
        }
    }
    if (titles.size() < 3 && m_RulerData != nullptr && !m_RulerData->m_HeirTitles.empty()) {
        const CLandedTitle* best = nullptr;
        for (const CLandedTitle* title : m_RulerData->m_HeirTitles) {
            if (best == nullptr || title->GetDignityValue(*this) > best->GetDignityValue(*this))
                best = title;
        }
        addLine(LocalizeWithVar("HEIR_TO_TITLE", "TITLE",
                                best->GetFullName(9, GetNullGovernment(), false, false, nullptr, false)));
    }
    return text.GetTrimmed();
}

CString GetRelationalDescription(const CCharacter& subject, const CCharacter& other)
{
    if (&subject == &other)
        return CString();
    const CString relation = subject.GetRelationTypeName(other, false);
    const CString family =
        relation.empty() ? CString() : LocalizeWithVar("RELATIONAL_CHAR_FAMILY_REL", "REL", relation);
    std::vector<const CTitle*> primary;
    subject.GetPrimaryTitles(primary, 1);
    CString title = Localize("RELATIONAL_CHAR_COURTIER_TITLE");
    if (!primary.empty()) {
        if (const CLandedTitle* landed = const_cast<CTitle*>(primary.front())->AsLandedTitle(); landed != nullptr)
            title = LandedRankWord(*landed, subject);
        else if (primary.front()->IsMinorTitle())
            title = primary.front()->GetShownName(subject);
    }
    CString description = LocalizeWith2Vars("RELATIONAL_CHAR_DESC_01", "FAMILY_REL", family, "TITLE", title);
    if (subject.GetJob().IsValid())
        description += " " + LocalizeWithVar("RELATIONAL_CHAR_DESC_02", "JOB", subject.GetJob().GetJobText(subject));
    if (subject.GetNickname().IsValid()) {
        const CString nickname =
            LocalizeWithVar("RELATIONAL_CHAR_DESC_03", "NICKNAME", subject.GetNickname().GetText());
        description = subject.GetNickname().IsPrefix() ? nickname + " " + description : description + " " + nickname;
    }
    const CCharRulerData* ruler = subject.GetRulerData();
    if (subject.IsChild() && ruler != nullptr && ruler->m_Guardian->IsValid())
        description += " " + Localize("RELATIONAL_CHAR_DESC_04");
    return description;
}
