// Landed titles: construction and destruction, holdings, flags and the shared null title.
#include "source/title/landedtitle.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/culture/culture.h"
#include "source/decision/decision.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/historynode.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifier.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/lawvote.h"
#include "source/title/rejectedlawchange.h"
#include "source/title/successionlaws.h"
#include "source/title/successionnomination.h"
#include "source/title/titlehistory.h"

namespace {

// Set once the null title is built: titles made before it (the null title itself) keep no links.
CLandedTitle* NullTitleInstance = nullptr;

// Bytes A to H of a new title: set_allow_title_revokation; active, dynasty_title_names,
// creation_requires_capital; assimilate, used_for_dynasty_names; can_change_to_nomad_on_start;
// can_be_claimed, can_be_usurped, usurpation_abides_allow.
constexpr uint8_t DefaultFlags[TITLE_FLAG_BYTE_COUNT] = {0x00, 0x10, 0x00, 0x00, 0x0D, 0x14, 0x02, 0x4C};

class CNullTitle : public CLandedTitle
{
public:
    CNullTitle() : CLandedTitle("---", 0, TITLE_TIER_NONE, false, nullptr) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CLandedTitle::CLandedTitle(const CString& key, uint16_t id, int32_t tier, bool created, CLandedTitle* baseTitle)
    : CTitle(key, id), m_SetCoa(id), m_Holding(&GetNullSettlement()), m_Tier(tier), m_NameTier(tier),
      m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_Colors{m_Color, m_Color, m_Color}, m_Holder(&GetNullCharacter()),
      m_Succession(SUCCESSION_GAVELKIND), m_Gender(GENDER_COGNATIC), m_VotingPattern(KW_none),
      m_SaveSuccession(&GetNullDecision()), m_Religion(&GetNullReligion()), m_OriginalReligion(&GetNullReligion()),
      m_ControlsReligion(&GetNullReligion()), m_FileControlsReligion(&GetNullReligion()), m_Culture(&GetNullCulture()),
      m_ConquestCulture(&GetNullCulture()), m_Dynasty(&GetNullDynasty()), m_HoldingDynasty(&GetNullDynasty()),
      m_CoaDynasty(&GetNullDynasty()), m_BaseTitle(baseTitle)
{
    std::copy(std::begin(DefaultFlags), std::end(DefaultFlags), m_Flags);
    if (created)
        m_Flags[TITLE_FLAG_DYNAMIC >> 3] |= uint8_t(1u << (TITLE_FLAG_DYNAMIC & 7));
    // Only the null title itself is built before the null title exists; it links to itself afterwards.
    if (NullTitleInstance == nullptr && key != "---")
        GetNullTitle();
    CLandedTitle* const null = NullTitleInstance;
    if (m_BaseTitle == nullptr)
        m_BaseTitle = null;
    if (null != nullptr) {
        m_DeJureLiege = m_Liege = m_AssimilatingLiege = m_Pentarch = null;
        if (m_BaseTitle->IsValid()) {
            const CLandedTitle& root =
                m_BaseTitle->GetBaseTitle().IsValid() ? m_BaseTitle->GetBaseTitle() : *m_BaseTitle;
            m_SetCoa = root.m_SetCoa;
            m_Capital = m_BaseTitle->m_Capital;
        }
    }
    if (tier != TITLE_TIER_NONE && !created && !key.empty() && !HasLocalization(key) && tier != TITLE_TIER_COUNTY)
        LOG_LINE(LOG_ERROR) << "No name defined in loc for title: " << key;
}

CLandedTitle::~CLandedTitle()
{
    // The titles may go before the holdings (the title database before the settlement table at shutdown).
    if (m_Holding->IsValid())
        m_Holding->ForgetBaronyTitle();
    for (CLandedTitle* vassal : m_DeFactoVassals) {
        if (vassal->m_Liege == this)
            vassal->m_Liege = NullTitleInstance;
    }
    ResetToFileState();
    if (m_DeJureLiege != nullptr && m_DeJureLiege != this) {
        std::vector<CLandedTitle*>& siblings = m_DeJureLiege->m_DeJureVassals;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (CLandedTitle* vassal : m_DeJureVassals) {
        if (vassal->m_DeJureLiege == this)
            vassal->m_DeJureLiege = NullTitleInstance;
    }
}

void CLandedTitle::ForgetLinks()
{
    m_DeJureLiege = m_Liege = m_AssimilatingLiege = m_Pentarch = m_BaseTitle = NullTitleInstance;
    m_OriginalDeJureLiege = nullptr;
    m_DeJureVassals.clear();
    m_DeFactoVassals.clear();
    m_TributeSuzerains.clear();
    m_TributaryTitles.clear();
}

int32_t CLandedTitle::GetDignityValue(const CCharacter&) const
{
    return m_Tier * 100;
}

CLandedTitle& CLandedTitle::GetDeJureLawTitle()
{
    return *this;
}

CLandedTitle& CLandedTitle::GetProtectedInheritanceTitle()
{
    return *this;
}

void CLandedTitle::SetFlag(int32_t flag, bool on)
{
    if (!IsValid() || flag < 0 || flag >= TITLE_FLAG_BYTE_COUNT * 8)
        return;
    const uint8_t bit = uint8_t(1u << (flag & 7));
    m_Flags[flag >> 3] = on ? uint8_t(m_Flags[flag >> 3] | bit) : uint8_t(m_Flags[flag >> 3] & ~bit);
}

void CLandedTitle::SetHolding(CSettlement& holding)
{
    if (!IsValid())
        return;
    // A barony and its one holding point at each other, so that either may go first: the holding given
    // up forgets the barony, and the new one leaves the barony it had.
    if (m_Holding != &holding && m_Holding->IsValid() && &m_Holding->GetBaronyTitle() == this)
        m_Holding->ForgetBaronyTitle();
    if (holding.IsValid() && &holding.GetBaronyTitle() != this) {
        CLandedTitle& before = holding.GetBaronyTitle();
        if (before.IsValid() && &before.GetHolding() == &holding)
            before.SetHolding(GetNullSettlement());
        holding.SetBaronyTitle(*this);
    }
    m_Holding = &holding;
    SetFlag(TITLE_FLAG_FAMILY_PALACE_BARONY, holding.GetType() == HOLDING_FAMILY_PALACE);
}

void CLandedTitle::CheckCapital(int32_t provinceCount)
{
    if (int32_t(m_Capital) >= provinceCount)
        m_Capital = 0;
}

bool IsLivingForTitles(const CCharacter& character)
{
    return character.IsValid() && character.IsAliveNow();
}

bool IsCampaignRunning()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsCampaignStarted();
}

CLandedTitle* CLandedTitle::NullBase()
{
    return &GetNullTitle();
}

CLandedTitle& GetNullTitle()
{
    // Built once and kept for the whole run: every title links to it, also while titles are deleted.
    static CLandedTitle* const null = [] {
        CLandedTitle* title = new CNullTitle;
        NullTitleInstance = title;
        title->m_BaseTitle = title;
        // No title: no flag of a title holds for it, active included.
        std::fill(std::begin(title->m_Flags), std::end(title->m_Flags), uint8_t(0));
        title->m_Color = CColor(0.15f, 0.15f, 0.15f, 0.0f);
        title->SetLiege(*title, false);
        title->m_DeJureLiege = title;
        title->m_OriginalDeJureLiege = title;
        return title;
    }();
    return *null;
}
