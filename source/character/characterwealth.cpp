// CCharacter: wealth and the money bookkeeping of income and expense by kind, and the demesne's income
// from its holdings.
#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/sound/soundsystem.h"
#include "source/ai/characterai.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/modifierkind.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// One month of the ledger in a save: `income = { ... }` and `expense = { ... }`, one value per kind. A
// list of another length keeps the kinds it gives and is reported.
class CLedgerMonthBlock : public CPersistent
{
public:
    CLedgerMonthBlock(CFixedPoint64* income, CFixedPoint64* expense) : m_Income(income), m_Expense(expense) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if ((key != KW_income && key != KW_expense) || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        std::vector<CFixedPoint64> values;
        parser.ReadFixedPoint64List(values);
        const size_t kinds = key == KW_income ? size_t(LEDGER_INCOME_KINDS) : size_t(LEDGER_EXPENSE_KINDS);
        if (values.size() != kinds)
            parser.AddError("Ledger kinds", CString(std::to_string(values.size())));
        std::copy_n(values.begin(), std::min(kinds, values.size()), key == KW_income ? m_Income : m_Expense);
        return 1;
    }

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteFixedPoint64List(KW_income, std::vector<CFixedPoint64>(m_Income, m_Income + LEDGER_INCOME_KINDS));
        writer.WriteFixedPoint64List(KW_expense,
                                     std::vector<CFixedPoint64>(m_Expense, m_Expense + LEDGER_EXPENSE_KINDS));
    }

private:
    CFixedPoint64* m_Income;
    CFixedPoint64* m_Expense;
};

// The ledger: `previous = { ... }` for last month, `month = { ... }` for this one.
class CLedgerBlock : public CPersistent
{
public:
    explicit CLedgerBlock(CCharRulerData& ruler)
        : m_Previous(ruler.m_LastMonthIncome, ruler.m_LastMonthExpense),
          m_Month(ruler.m_MonthIncome, ruler.m_MonthExpense)
    {
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if ((key != KW_previous && key != KW_month) || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        (key == KW_previous ? m_Previous : m_Month).Read(parser);
        return 1;
    }

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteKey(KW_previous);
        m_Previous.Write(writer);
        writer.WriteKey(KW_month);
        m_Month.Write(writer);
    }

private:
    CLedgerMonthBlock m_Previous;
    CLedgerMonthBlock m_Month;
};

bool LedgerHasValues(const CCharRulerData& ruler)
{
    const auto set = [](const CFixedPoint64* values, int32_t count) {
        return std::any_of(values, values + count, [](CFixedPoint64 value) { return value.GetRaw() != 0; });
    };
    return set(ruler.m_LastMonthIncome, LEDGER_INCOME_KINDS) || set(ruler.m_LastMonthExpense, LEDGER_EXPENSE_KINDS) ||
           set(ruler.m_MonthIncome, LEDGER_INCOME_KINDS) || set(ruler.m_MonthExpense, LEDGER_EXPENSE_KINDS);
}

// Income kinds and expense kinds the monthly totals leave out.
bool WealthIncomeCounts(int32_t kind)
{
    return kind != 5 && kind != 6;
}

bool WealthIsTaxIncome(int32_t kind)
{
    return (kind >= 1 && kind <= 4) || (kind >= 7 && kind <= 11);
}

// Thousandths of a define as 15-bit fractions, truncated.
CFixedPoint64 WealthFromThousandths(int32_t thousandths)
{
    return CFixedPoint64::FromRaw(int64_t(thousandths) * CFixedPoint64::Scale / 1000);
}

CFixedPoint64 WealthFromInt(int64_t value)
{
    return CFixedPoint64::FromRaw(value * CFixedPoint64::Scale);
}

int32_t WealthModifierKind(const char* key)
{
    const int32_t id = FindTokenId(key);
    for (int32_t number = 0; number < MODIFIER_KIND_COUNT; ++number) {
        if (GetModifierKind(number).GetKeyId() == id)
            return number;
    }
    return -1;
}

bool WealthIsLocalPlayer(const CCharacter& character)
{
    return &CCurrentGameState::GetLocalCharacter() == &character;
}

void WealthPlaySound(const char* name)
{
    CSoundSystem& sounds = GetSoundSystem();
    const int32_t id = CSoundSystem::FindSoundId(name, false);
    if (id >= 0)
        sounds.PlayIfNotPlaying(id);
}

}  // namespace

CFixedPoint64 CCharacter::GetWealth() const
{
    return m_RulerData != nullptr ? m_RulerData->m_Money[MONEY_WEALTH] : CFixedPoint64();
}

void CCharacter::SetWealth(CFixedPoint64 amount)
{
    if (m_RulerData == nullptr)
        return;
    CFixedPoint64& wealth = m_RulerData->m_Money[MONEY_WEALTH];
    wealth = amount;
    if ((m_RulerData->m_Flags1 & RULER1_ACTIVE_RULER) != 0 && wealth < CFixedPoint64() && !GetFirstBarony().IsValid() &&
        !GetFamilyPalaceTitle().IsValid())
        wealth = CFixedPoint64();
}

void CCharacter::AddWealth(CFixedPoint64 amount)
{
    if (amount == CFixedPoint64() || m_RulerData == nullptr)
        return;
    SetWealth(m_RulerData->m_Money[MONEY_WEALTH] + amount);
    if (CCharacterAI* ai = GetAI()) {
        const float gold = float(double(amount.GetRaw()) / double(CFixedPoint64::Scale));
        if (amount > CFixedPoint64())
            ai->OnIncome(gold);
        else
            ai->OnExpense(-gold);
    }
}

void CCharacter::EarnMoney(int32_t kind, CFixedPoint64 amount, bool playSound)
{
    if (m_RulerData == nullptr || amount <= CFixedPoint64() || kind < 0 || kind >= LEDGER_INCOME_KINDS)
        return;
    CCharRulerData& ruler = *m_RulerData;
    if (kind == 12 && (ruler.m_Flags2 & RULER2_HUMAN) != 0)
        OnAction::Fire("on_player_mercenary_income", *this, nullptr, nullptr);
    if (WealthIncomeCounts(kind))
        ruler.m_Money[MONEY_INCOME] += amount;
    if (WealthIsTaxIncome(kind))
        ruler.m_Money[MONEY_INCOME_ACCUMULATOR] += amount;
    AddWealth(amount);
    ruler.m_MonthIncome[kind] += amount;
    if (playSound && WealthIsLocalPlayer(*this))
        WealthPlaySound("money_in");
}

void CCharacter::SpendMoney(int32_t kind, CFixedPoint64 amount, bool playSound)
{
    if (m_RulerData == nullptr || amount < CFixedPoint64() || kind < 0 || kind >= LEDGER_EXPENSE_KINDS)
        return;
    CCharRulerData& ruler = *m_RulerData;
    ruler.m_MonthExpense[kind] += amount;
    if (kind != 7)
        ruler.m_Money[MONEY_EXPENSE] += amount;
    AddWealth(-amount);
    if (playSound && WealthIsLocalPlayer(*this))
        WealthPlaySound("money_out");
}

void CCharacter::CalcDemesneIncome(CFixedPoint64& own, CFixedPoint64& total) const
{
    own = CFixedPoint64();
    const CDemesne& demesne = GetDemesne();
    if (!demesne.IsValid() || demesne.GetTitles().empty())
        return;
    for (const CLandedTitle* title : demesne.GetTitles()) {
        const CSettlement& holding = title->GetHolding();
        if (title->GetTier() == TITLE_TIER_BARONY && &holding != &GetNullSettlement()) {
            CFixedPoint64 income;
            holding.CalcTaxIncome(income, nullptr, false, false, false, false);
            if (income > CFixedPoint64()) {
                total += income;
                if (&holding.GetOwner() == this)
                    own += income;
            }
        }
        if (title->GetMonthlyIncome() != 0) {
            own += WealthFromInt(title->GetMonthlyIncome());
            total += WealthFromInt(title->GetMonthlyIncome());
        }
    }

    static const int32_t taxKind = WealthModifierKind("global_tax_modifier");
    CFixedPoint64 multiplier = WealthFromInt(1);
    if (taxKind >= 0 && m_RulerData != nullptr)
        multiplier += WealthFromThousandths(m_RulerData->m_ModifierTotals.GetValue(taxKind).GetRaw());
    const CDynasty& dynasty = GetDynasty();
    if (m_Employer->GetGovernment().GetSetting(GOVERNMENT_SETTING_uses_decadence) &&
        GetReligion().GetSetting(RELIGION_SETTING_uses_decadence) && dynasty.GetDecadence() != CFixedPoint64())
        multiplier -=
            WealthFromThousandths(NDefines::NEconomy::DECADENCE_MODIFIER.GetRaw()) * dynasty.GetDecadenceEffect();
    own *= multiplier;
    total *= multiplier;

    const int32_t size = demesne.CountHoldings(true, true, false);
    // No penalty until the demesne code has worked the limit out.
    if (size == 0 || demesne.GetDemesneLimit() < 0)
        return;
    const int32_t excess = size - demesne.GetDemesneLimit();
    if (excess <= 0)
        return;
    CFixedPoint64 factor =
        WealthFromInt(1) -
        WealthFromInt(excess) * WealthFromThousandths(NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY.GetRaw());
    // Added, not taken off: the first holding's title standing as a county softens the penalty.
    if (GetFirstBarony().GetTier() == TITLE_TIER_COUNTY)
        factor += WealthFromThousandths(200);
    factor = std::max(factor, WealthFromThousandths(100));
    own *= factor;
    total *= factor;
}

void CCharacter::WriteLedger(CScriptWriter& writer) const
{
    if (m_RulerData == nullptr || !LedgerHasValues(*m_RulerData))
        return;
    writer.WriteKey(KW_lgr);
    CLedgerBlock(*m_RulerData).Write(writer);
}

void CCharacter::ReadLedger(CParser& parser)
{
    CLedgerBlock(EnsureRulerDataWithBirthday()).Read(parser);
}
