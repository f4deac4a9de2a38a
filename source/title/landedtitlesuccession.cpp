// CLandedTitle: the real and preview lines of succession with the heirs' records, who may inherit, the law
// title, the elector votes and the de jure look-ups the succession rules read.
#include <algorithm>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"

namespace {

void SuccessionLineRecordTitle(std::vector<CLandedTitle*>& titles, CLandedTitle& title)
{
    if (std::find(titles.begin(), titles.end(), &title) == titles.end())
        titles.push_back(&title);
}

void SuccessionLineForgetTitle(std::vector<CLandedTitle*>& titles, const CLandedTitle& title)
{
    titles.erase(std::remove(titles.begin(), titles.end(), &title), titles.end());
}

}  // namespace

void CLandedTitle::ClearLineOfSuccession()
{
    ClearSuccessionLine();
    for (CPointerList<CCharacter>& line : m_PreviewLines) {
        line.ForEach([this](CCharacter* character) {
            if (CCharRulerData* ruler = character->GetRulerData())
                SuccessionLineForgetTitle(ruler->m_PreviewLineTitles, *this);
        });
        line.Clear();
    }
}

CCharacter& CLandedTitle::GetHeir() const
{
    return m_LineOfSuccession.empty() ? GetNullCharacter() : *m_LineOfSuccession.front();
}

void CLandedTitle::ClearSuccessionLine()
{
    for (CCharacter* character : m_LineOfSuccession) {
        if (CCharRulerData* ruler = character->GetRulerData()) {
            SuccessionLineForgetTitle(ruler->m_HeirTitles, *this);
            SuccessionLineForgetTitle(ruler->m_TitleLinks, *this);
        }
    }
    m_LineOfSuccession.clear();
}

void CLandedTitle::AddToSuccessionLine(CCharacter& character)
{
    if (!character.IsValid() ||
        std::find(m_LineOfSuccession.begin(), m_LineOfSuccession.end(), &character) != m_LineOfSuccession.end())
        return;
    m_LineOfSuccession.push_back(&character);
    CCharRulerData& ruler = character.EnsureRulerData();
    SuccessionLineRecordTitle(m_LineOfSuccession.size() == 1 ? ruler.m_HeirTitles : ruler.m_TitleLinks, *this);
}

void CLandedTitle::PutFirstInSuccessionLine(CCharacter& character)
{
    if (!character.IsValid())
        return;
    RemoveFromSuccessionLine(character);
    if (!m_LineOfSuccession.empty()) {
        // The former first heir moves back.
        CCharacter& former = *m_LineOfSuccession.front();
        if (CCharRulerData* ruler = former.GetRulerData()) {
            SuccessionLineForgetTitle(ruler->m_HeirTitles, *this);
            SuccessionLineRecordTitle(ruler->m_TitleLinks, *this);
        }
    }
    m_LineOfSuccession.insert(m_LineOfSuccession.begin(), &character);
    SuccessionLineRecordTitle(character.EnsureRulerData().m_HeirTitles, *this);
}

void CLandedTitle::AppendToSuccessionLine(const CPointerList<CCharacter>& list)
{
    list.ForEach([this](CCharacter* character) { AddToSuccessionLine(*character); });
}

void CLandedTitle::RemoveFromSuccessionLine(CCharacter& character)
{
    const auto found = std::find(m_LineOfSuccession.begin(), m_LineOfSuccession.end(), &character);
    if (found == m_LineOfSuccession.end())
        return;
    const bool wasFirst = found == m_LineOfSuccession.begin();
    m_LineOfSuccession.erase(found);
    if (CCharRulerData* ruler = character.GetRulerData()) {
        SuccessionLineForgetTitle(ruler->m_HeirTitles, *this);
        SuccessionLineForgetTitle(ruler->m_TitleLinks, *this);
    }
    if (wasFirst && !m_LineOfSuccession.empty()) {
        // The next heir moves up to first.
        CCharRulerData& next = m_LineOfSuccession.front()->EnsureRulerData();
        SuccessionLineForgetTitle(next.m_TitleLinks, *this);
        SuccessionLineRecordTitle(next.m_HeirTitles, *this);
    }
}

void CLandedTitle::TrimSuccessionLine(int32_t length)
{
    while (int32_t(m_LineOfSuccession.size()) > std::max(length, 0))
        RemoveFromSuccessionLine(*m_LineOfSuccession.back());
}

CPointerList<CCharacter>* CLandedTitle::AccessPreviewLineOfLaw(int32_t law)
{
    switch (law) {
    case SUCCESSION_SENIORITY:
        return &m_PreviewLines[PREVIEW_SENIORITY];
    case SUCCESSION_PRIMOGENITURE:
        return &m_PreviewLines[PREVIEW_PRIMOGENITURE];
    case SUCCESSION_ULTIMOGENITURE:
        return &m_PreviewLines[PREVIEW_ULTIMOGENITURE];
    default:
        return nullptr;
    }
}

void CLandedTitle::ForgetSuccessionCandidate(const CCharacter& character)
{
    m_LineOfSuccession.erase(std::remove(m_LineOfSuccession.begin(), m_LineOfSuccession.end(), &character),
                             m_LineOfSuccession.end());
    for (CPointerList<CCharacter>& line : m_PreviewLines)
        line.RemoveIf([&character](const CCharacter* entry) { return entry == &character; });
    m_SuccessionVotes.erase(std::remove_if(m_SuccessionVotes.begin(), m_SuccessionVotes.end(),
                                           [&character](const SSuccessionVote& vote) {
                                               return vote.voter == &character || vote.candidate == &character;
                                           }),
                            m_SuccessionVotes.end());
}

bool CLandedTitle::CanInherit(const CCharacter& character, bool notFirst) const
{
    (void)notFirst;
    if (!IsValid() || !character.IsValid() || &character == m_Holder)
        return false;
    if (character.IsDeadForSuccession() || character.IsMarkedToDie())
        return false;
    const CLandedTitle& primary = character.GetPrimaryTitle();
    if (primary.IsValid() && (primary.IsRebel() || primary.IsPirate()))
        return false;
    const int32_t gender = GetSuccessionLawTitle().GetGenderLaw();
    if (gender == GENDER_AGNATIC && character.IsFemale())
        return false;
    if (gender == GENDER_ENATIC && !character.IsFemale())
        return false;
    return true;
}

CLandedTitle& CLandedTitle::GetSuccessionLawTitle() const
{
    CLandedTitle& self = const_cast<CLandedTitle&>(*this);
    if (!m_Holder->IsValid())
        return self;
    CLandedTitle& primary = m_Holder->GetPrimaryTitle();
    return primary.IsValid() && primary.GetTier() > m_Tier ? primary : self;
}

void CLandedTitle::AddSuccessionVote(CCharacter& voter, CCharacter& candidate, int32_t weight)
{
    m_SuccessionVotes.push_back({&voter, &candidate, weight});
}

void CLandedTitle::PurgeInvalidSuccessionVotes()
{
    if (!m_Holder->IsValid())
        return;
    std::erase_if(m_SuccessionVotes, [](const SSuccessionVote& vote) {
        return !vote.voter->IsValid() || vote.voter->IsDeadForSuccession() || !vote.candidate->IsValid() ||
               vote.candidate->IsDeadForSuccession();
    });
}

bool CLandedTitle::AllDeJureCountiesHaveHoldings() const
{
    std::vector<const CLandedTitle*> pending{this};
    while (!pending.empty()) {
        const CLandedTitle* title = pending.back();
        pending.pop_back();
        if (title->m_Tier > TITLE_TIER_COUNTY) {
            pending.insert(pending.end(), title->m_DeJureVassals.begin(), title->m_DeJureVassals.end());
            continue;
        }
        if (title->m_Tier != TITLE_TIER_COUNTY)
            continue;
        bool held = title->m_Province != 0 && CMap::AccessInstance() != nullptr &&
                    !CMap::AccessInstance()->GetProvince(title->m_Province).GetSettlementHandles().empty();
        for (const CLandedTitle* barony : title->m_DeJureVassals)
            held = held || barony->GetHolding().IsValid();
        if (!held)
            return false;
    }
    return true;
}

CLandedTitle& CLandedTitle::GetDeJureOfTier(int32_t tier) const
{
    const CLandedTitle* title = this;
    for (int32_t step = 0; step < TITLE_TIER_EMPIRE && title->IsValid(); ++step) {
        if (title->m_Tier == tier)
            return const_cast<CLandedTitle&>(*title);
        if (title->m_Tier > tier || title->m_DeJureLiege == title)
            break;
        title = title->m_DeJureLiege;
    }
    return GetNullTitle();
}

void CLandedTitle::ApplyHistoricalSuccessionLaws()
{
    for (const CString& key : m_HistoricalLaws) {
        if (key.size() > 5 && key.compare(0, 5, "succ_") == 0) {
            const int32_t law = SuccessionLawFromToken(FindTokenId(key.substr(5).c_str()));
            if (law != SUCCESSION_NONE)
                SetSuccessionLaw(law);
            continue;
        }
        for (int32_t gender = 0; gender < GENDER_LAW_COUNT; ++gender) {
            if (key == GenderLawObjectKey(gender))
                SetGenderLaw(gender);
        }
    }
}
