// CDynasty: the monthly decadence update, the decadence effect and the decadence and dynasty tooltips.
#include <algorithm>
#include <cstdio>

#include "korvathlib/base/valueformat.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/modifier/modifier.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/tooltiptext.h"

namespace {
constexpr char ColorRed[] = "\xA7R";
constexpr char ColorGreen[] = "\xA7G";
constexpr char ColorYellow[] = "\xA7Y";
constexpr char ColorWhite[] = "\xA7W";
constexpr char ColorEnd[] = "\xA7!";

// Baronies whose holding is no family palace, fort or hospital.
int32_t CountRealmHoldings(const CCharacter& character)
{
    int32_t count = 0;
    for (const CLandedTitle* title : character.GetDemesne().GetTitles()) {
        if (title->GetTier() != TITLE_TIER_BARONY)
            continue;
        const int32_t type = title->GetHolding().GetType();
        if (type != HOLDING_FAMILY_PALACE && type != HOLDING_FORT && type != HOLDING_HOSPITAL)
            ++count;
    }
    return count;
}

void EnsureTrailingNewline(CString& text)
{
    if (!text.empty() && text.back() != '\n')
        text += '\n';
}

// Thousandths as 15-bit fractions, truncated.
int64_t FromThousandths(int32_t thousandths)
{
    return int64_t(thousandths) * CFixedPoint64::Scale / 1000;
}

// Sign, integer part, "." and three decimals of a 15-bit fraction value.
CString FormatChange(CFixedPoint64 change)
{
    const double value = double(change.GetRaw()) / double(CFixedPoint64::Scale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return CString(buffer);
}
}  // namespace

CFixedPoint64 CDynasty::GetDecadenceEffect() const
{
    const int64_t factor = m_Decadence.GetRaw() < 0 ? NegativeEffectFactor : PositiveEffectFactor;
    return CFixedPoint64::FromRaw((factor * m_Decadence.GetRaw()) >> CFixedPoint64::FractionBits);
}

int32_t CDynasty::ComputeDemesneFraction(const CCharacter&) const
{
    // Measured only for a head whose government and religion use decadence; no government or religion
    // carries that flag yet, so every dynasty keeps the neutral share.
    return DefaultDemesneFraction;
}

int32_t CDynasty::ComputeRealmSize() const
{
    std::vector<const CCharacter*> counted;
    int32_t total = 0;
    const auto count = [&](const CCharacter& character) {
        if (std::find(counted.begin(), counted.end(), &character) != counted.end())
            return;
        counted.push_back(&character);
        total += CountRealmHoldings(character);
    };
    for (const CCharacter* member : m_Members) {
        const CCharRulerData* ruler = member->GetRulerData();
        if (ruler == nullptr || (ruler->m_Flags2 & RULER2_HOLDS_TITLES) == 0)
            continue;
        if (std::find(counted.begin(), counted.end(), member) != counted.end())
            continue;
        count(*member);
        for (const CCharacter* vassal : member->GetDemesne().GetDirectVassals())
            count(*vassal);
    }
    return total;
}

CFixedPoint64 CDynasty::GetDecadenceChange(CString* text) const
{
    int64_t change = 0;
    for (const CCharacter* member : m_Members)
        change += member->GetDecadenceGain(nullptr).GetRaw();
    const CFixedPoint64 result = CFixedPoint64::FromRaw(change);
    if (text != nullptr)
        AppendDecadenceTooltip(*this, result, *text);
    return result;
}

void CDynasty::UpdateDecadence()
{
    bool player = false;
    const CCharacter& head = GetHead(player);
    m_DemesneFraction = head.IsValid() ? ComputeDemesneFraction(head) : DefaultDemesneFraction;
    m_RealmSize = ComputeRealmSize();
    const CFixedPoint64 change = GetDecadenceChange(nullptr);
    if (change.GetRaw() != 0)
        AddClampedDecadence(change);
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->GetMonth() == 0)
        m_BattleDecadence = m_SiegeDecadence = m_EventDecadence = m_TitleGrantDecadence = CFixedPoint64();
    RefreshCoatOfArms();
}

void AppendDecadenceTooltip(const CDynasty& dynasty, CFixedPoint64 change, CString& text)
{
    text += LocalizeKnownKey("DEC_MEMBER_CONTR");
    if (change.GetRaw() != 0) {
        text += ColorRed;
        if (change.GetRaw() >= 0)
            text += "+";
        text += FormatChange(change) + "%" + ColorEnd;
    } else {
        text += CString(ColorGreen) + "0%" + ColorEnd;
    }
    EnsureTrailingNewline(text);

    struct SCounter
    {
        const char* key;
        CFixedPoint64 value;
        bool events;
    };
    const SCounter counters[] = {
        {"BATTLES", dynasty.GetBattleDecadence(), false},
        {"SIEGES", dynasty.GetSiegeDecadence(), false},
        {"EVENTS", dynasty.GetEventDecadence(), true},
        {"TITLEGRANTS", dynasty.GetTitleGrantDecadence(), false},
    };
    bool any = false;
    for (const SCounter& counter : counters)
        any = any || counter.value.GetRaw() != 0;
    if (any) {
        text += LocalizeKnownKey("YEARLY_DEC_CHANGE");
        for (const SCounter& counter : counters) {
            if (counter.value.GetRaw() == 0)
                continue;
            const char* color = counter.events && counter.value.GetRaw() >= 0 ? ": \xA7R" : ": \xA7G";
            const float value = float(double(counter.value.GetRaw()) / double(CFixedPoint64::Scale));
            text += CString("   ") + LocalizeKnownKey(counter.key) + color + ToString(value, 3) + "%" + ColorEnd + "\n";
        }
    }

    const int64_t stored = dynasty.GetDecadence().GetRaw();
    const float shown = float(double(stored + CDynasty::ShownDecadenceOffset) / double(CFixedPoint64::Scale));
    text += CString(ColorYellow) + LocalizeKnownKey("CURRENT_DECADENCE") + ":" + ColorEnd + " " +
            (stored > 0 ? ColorRed : ColorGreen) + ToString(shown, 1) + "%" + ColorEnd;
    if (stored == 0)
        return;

    EnsureTrailingNewline(text);
    text += CString(ColorYellow) + LocalizeKnownKey("EFFECTS") + ":" + ColorEnd + "\n";
    const CFixedPoint64 effect = dynasty.GetDecadenceEffect();
    const int64_t modifier = FromThousandths(NDefines::NEconomy::DECADENCE_MODIFIER.GetRaw());
    const CFixedPoint64 income = CFixedPoint64::FromRaw((-effect.GetRaw() * modifier) >> CFixedPoint64::FractionBits);
    text += CString("   ") + LocalizeKnownKey("DEMESNE_INCOME") + ": " +
            (income.GetRaw() < 0 ? CString(ColorRed) : CString(ColorGreen) + "+") +
            ToString(CFixedPoint64::FromRaw(income.GetRaw() * 100), 1) + "%" + ColorWhite;
    EnsureTrailingNewline(text);
    const int64_t effectThousandths = effect.GetRaw() * 1000 / CFixedPoint64::Scale;
    const int64_t morale = stored < 0
                               ? -(effectThousandths * NDefines::NMilitary::LOW_DECADENCE_MORALE_MOD.GetRaw() / 1000)
                               : effectThousandths * NDefines::NMilitary::HIGH_DECADENCE_MORALE_MOD.GetRaw() / 1000;
    text += CString("   ") + LocalizeKnownKey("MORALE_DEMESNE_TROOPS") + ": " +
            FormatSignedPercent(CFixedPoint::FromRaw(int32_t(morale)), 1, true);
    if (stored + CDynasty::ShownDecadenceOffset >= int64_t(NDefines::NDecadence::SAFETY_VALUE) * CFixedPoint64::Scale)
        text += "\n\n" + LocalizeKnownKey("HIGH_DECADENCE");
}

void CDynasty::GetTooltipText(CTooltipText& tooltip) const
{
    tooltip.m_Text = CString(ColorYellow) + Localize("HOUSE") + " " + GetName() + ColorEnd;
    tooltip.m_Description += "\n" + Localize("DYNASTY_DRO");
    if (!m_Modifiers.empty()) {
        tooltip.m_Text += "\n";
        for (const std::unique_ptr<CKeyedModifier>& modifier : m_Modifiers)
            tooltip.m_Text += "\n" + LocalizeWith2Vars("DYNASTY_MODIFIER_ENTRY", "NAME", modifier->GetName(), "EFFECT",
                                                       modifier->GetDescription());
    }
    tooltip.m_Description += "\n" + Localize("OPEN_DYNASTY_TREE");
}
