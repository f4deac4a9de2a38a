// CSettlement: the base tax and the monthly tax income of a holding, with its explanation.
#include "korvathlib/base/valueformat.h"
#include "korvathlib/internationalizedtext/localizedtext.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"

namespace {

// Thousandths to 15 fraction bits, truncated toward zero.
CFixedPoint64 ToFixed64(CFixedPoint value)
{
    return CFixedPoint64::FromRaw(int64_t(value.GetRaw()) * CFixedPoint64::Scale / 1000);
}

CFixedPoint Multiply(CFixedPoint a, CFixedPoint b)
{
    return CFixedPoint::FromRaw(int32_t(int64_t(a.GetRaw()) * b.GetRaw() / 1000));
}

void NewLineFirst(CString& text)
{
    if (!text.empty() && text.back() != '\n')
        text += "\n";
}

void Trim(CString& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == CString::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    text = CString(text.substr(first, last - first + 1));
}

CFixedPoint RulerValue(const CCharacter& character, int32_t kind)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr ? ruler->m_ModifierTotals.GetValue(kind) : CFixedPoint();
}

}  // namespace

int32_t HoldingTaxModifierKind(int32_t type)
{
    switch (type) {
    case HOLDING_CITY:
    case HOLDING_TRADE_POST:
    case HOLDING_FAMILY_PALACE:
        return MODIFIER_KIND_CITY_TAX_MODIFIER;
    case HOLDING_TEMPLE:
        return MODIFIER_KIND_TEMPLE_TAX_MODIFIER;
    case HOLDING_TRIBAL:
    case HOLDING_NOMAD:
        return MODIFIER_KIND_TRIBAL_TAX_MODIFIER;
    case HOLDING_HOSPITAL:
        return MODIFIER_KIND_HOSPITAL_TAX_MODIFIER;
    default:
        return MODIFIER_KIND_CASTLE_TAX_MODIFIER;
    }
}

CFixedPoint CSettlement::GetBaseTax() const
{
    const CFixedPoint tax = m_Modifier.GetValue(MODIFIER_KIND_TAX_INCOME);
    if (m_Type == HOLDING_TRADE_POST) {
        const CCharacter& owner = GetOwner();
        const CFixedPoint route =
            m_Modifier.GetValue(MODIFIER_KIND_TRADE_ROUTE_VALUE) +
            owner.GetDemesne().GetFirstValidHolding().GetModifier().GetValue(MODIFIER_KIND_GLOBAL_TRADE_ROUTE_VALUE);
        const CFixedPoint factor = CFixedPoint::FromRaw(1000) +
                                   RulerValue(owner, MODIFIER_KIND_MULTIPLICATIVE_TRADE_POST_INCOME_MODIFIER) +
                                   m_Modifier.GetValue(MODIFIER_KIND_MULTIPLICATIVE_TRADE_POST_INCOME_MODIFIER);
        return Multiply(owner.GetPrimaryTitle().IsValid() ? tax + route : route, factor);
    }
    if (m_Type == HOLDING_TRIBAL &&
        GetOwner().GetGovernment().GetHoldingList(GOVERNMENT_PREFERRED_HOLDINGS).size() > 0) {
        const std::vector<int32_t>& preferred =
            GetOwner().GetGovernment().GetHoldingList(GOVERNMENT_PREFERRED_HOLDINGS);
        if (std::find(preferred.begin(), preferred.end(), HOLDING_TRIBAL) != preferred.end())
            return Multiply(tax, CFixedPoint::FromRaw(1000) + m_TribalTaxBonus);
    }
    return tax;
}

CFixedPoint64 CSettlement::CalcTaxIncome(CFixedPoint64& result, CString* tooltip, bool detailed, bool withoutTradeZone,
                                         bool withoutLooting, bool withGlobalTax) const
{
    const CCharacter& owner = GetOwner();
    const CProvince* province = m_Province;
    const CFixedPoint base = GetBaseTax();
    CFixedPoint64 income = ToFixed64(base);
    CFixedPoint64 multiplier = CFixedPoint64::FromRaw(CFixedPoint64::Scale);
    const bool explain = tooltip != nullptr && detailed;
    if (explain) {
        const bool post = m_Type == HOLDING_TRADE_POST;
        CLocalizedText head = GetLocalizedText(post ? "CURRENT_INCOME" : "CURRENT_TAX");
        head.AddVariable(post ? "INCOME" : "TAX", ToString(base, 2));
        *tooltip = Localize(head) + "\n";
        CString sources = BuildModifierSourcesTooltip(m_Modifier, MODIFIER_KIND_TAX_INCOME);
        size_t start = 0;
        while (start < sources.size()) {
            const size_t end = sources.find('\n', start);
            *tooltip +=
                "   " + CString(sources.substr(start, end == CString::npos ? CString::npos : end - start)) + "\n";
            start = end == CString::npos ? sources.size() : end + 1;
        }
        Trim(*tooltip);
        *tooltip += "\n\n";
        if (m_Type == HOLDING_TRIBAL && province != nullptr) {
            const int32_t free = province->GetMaxSettlements() - int32_t(province->GetSettlementHandles().size());
            *tooltip +=
                "\n   " + Localize("TRIBAL_PROVINCE_MODIFIER") + ": " +
                FormatSignedPercent(
                    CFixedPoint::FromRaw(free * NDefines::NCharacter::TRIBAL_EMPTY_HOLDING_TAX_MULTIPLIER.GetRaw()), 1,
                    true) +
                "\n";
        }
    }
    const int32_t typeKind = HoldingTaxModifierKind(m_Type);
    if (province != nullptr) {
        multiplier = multiplier + ToFixed64(province->GetModifier().GetValue(typeKind));
        if (explain && province->GetModifier().GetValue(typeKind).GetRaw() != 0) {
            NewLineFirst(*tooltip);
            *tooltip += BuildModifierSourcesTooltip(province->GetModifier(), typeKind);
        }
    }
    // Trade zones, trade connections and nomad capitals add their bonuses once they exist.
    (void)withoutTradeZone;
    multiplier = multiplier + ToFixed64(m_Modifier.GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER));
    if (explain && m_Modifier.GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER).GetRaw() != 0) {
        NewLineFirst(*tooltip);
        *tooltip += BuildModifierSourcesTooltip(m_Modifier, MODIFIER_KIND_LOCAL_TAX_MODIFIER);
    }
    // Councillors' job actions add their share once councils run them.
    const bool allowed = owner.GetGovernment().CanHoldHoldingType(m_Type, owner, province);
    if (!allowed) {
        const CFixedPoint64 wrong = ToFixed64(NDefines::NCharacter::WRONG_GOV_FORM_TAX_MOD);
        multiplier = multiplier * (CFixedPoint64::FromRaw(CFixedPoint64::Scale) + wrong);
        if (explain) {
            NewLineFirst(*tooltip);
            *tooltip += "\n" + Localize("WRONG_GOV_TYPE_SHORT") + ": " + FormatPercent64(wrong);
        }
    }
    income = income * multiplier;
    // A save may carry a maximum of 0 or less: the province then counts as unlooted.
    if (!withoutLooting && province != nullptr && province->GetMaxLootableGold().GetRaw() > 0 &&
        province->GetLootableGold() < province->GetMaxLootableGold()) {
        const int32_t ratio =
            int32_t(int64_t(province->GetLootableGold().GetRaw()) * 1000 / province->GetMaxLootableGold().GetRaw());
        income = income * ToFixed64(CFixedPoint::FromRaw(ratio));
        if (explain) {
            NewLineFirst(*tooltip);
            CLocalizedText looted = GetLocalizedText("LOOTED_PROVINCE");
            looted.AddVariable("PERC", ToString(int32_t(int64_t(1000 - ratio) * 100000 / 1000 / 1000)));
            *tooltip += Localize(looted);
        }
    }
    if (explain) {
        CLocalizedText total = GetLocalizedText("TOTAL_SETTLEMENT_INCOME");
        total.AddVariable("INCOME", ToString(income, 2));
        *tooltip += "\n" + Localize(total);
    }
    if (withGlobalTax && owner.IsValid() && owner.GetRulerData() != nullptr) {
        const CFixedPoint64 global = ToFixed64(RulerValue(owner, MODIFIER_KIND_GLOBAL_TAX_MODIFIER));
        income = income + income * global;
    }
    if (income.GetRaw() < 0)
        income = CFixedPoint64();
    if (tooltip != nullptr && !detailed)
        *tooltip = CString(allowed ? "\xA7Y" : "\xA7R") + ToString(income, 1) + "\xA7!";
    result = income;
    return income;
}
