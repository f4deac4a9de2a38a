// CSettlement: the holding's owner rules, its levy, its save block and the shared null holding.
#include "source/settlement/settlement.h"

#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/guardedblock.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/province/province.h"
#include "source/title/landedtitle.h"
#include "source/unit/subunit.h"

namespace {

constexpr int32_t HoldingTypeTokens[HOLDING_NONE] = {KW_castle, KW_city,  KW_temple, KW_trade_post, KW_family_palace,
                                                     KW_tribal, KW_nomad, KW_fort,   KW_hospital};

class CNullSettlement : public CSettlement
{
public:
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullSettlement> NullSettlement;

CCharacter& ReadCharacter(CParser& parser)
{
    uint32_t id = 0;
    if (!parser.ReadUInt(id))
        return GetNullCharacter();
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

void ReadDate(CParser& parser, CDate& date)
{
    CString text;
    parser.ReadString(text);
    date.Parse(text);
}

}  // namespace

const char* HoldingTypeName(int32_t type)
{
    static constexpr const char* Names[HOLDING_NONE] = {"castle", "city",  "temple", "trade_post", "family_palace",
                                                        "tribal", "nomad", "fort",   "hospital"};
    return type >= 0 && type < HOLDING_NONE ? Names[type] : "none";
}

int32_t HoldingTypeFromToken(int32_t token)
{
    for (int32_t type = 0; type < HOLDING_NONE; ++type) {
        if (HoldingTypeTokens[type] == token)
            return type;
    }
    return HOLDING_NONE;
}

int32_t HoldingTypeToken(int32_t type)
{
    return type >= 0 && type < HOLDING_NONE ? HoldingTypeTokens[type] : KW_none;
}

CSettlement::CSettlement() : m_Levy(&GetNullSubUnit())
{
}

CSettlement::~CSettlement()
{
    Clear(true);
    DeleteAllTimedModifiers(m_TimedModifiers);
}

CSettlement& CSettlement::GetNull()
{
    return NullSettlement.Get();
}

bool CSettlement::IsExtraHolding() const
{
    return m_Type == HOLDING_TRADE_POST || m_Type == HOLDING_FORT || m_Type == HOLDING_HOSPITAL;
}

void CSettlement::ReplaceLevy(SubUnit* levy)
{
    if (m_Levy->IsValid())
        delete m_Levy;
    m_Levy = levy != nullptr ? levy : &GetNullSubUnit();
}

void CSettlement::BindLevy()
{
    if (!m_Levy->IsValid())
        return;
    m_Levy->SetHomeHolding(GetHandle());
    m_Levy->SetTitle(GetBaronyTitle());
    m_Levy->SetHomeProvince(m_Province);
}

void CSettlement::SetType(int32_t type)
{
    ReplaceLevy(type == HOLDING_NONE ? nullptr : new SubUnit);
    BindLevy();
    m_Type = type;
}

void CSettlement::Clear(bool flag)
{
    if (!IsValid())
        return;
    m_MaintainingMercenaries = false;
    if (m_Province != nullptr)
        m_Province->ForgetSettlement(GetHandle());
    m_Type = HOLDING_NONE;
    CLandedTitle& title = GetBaronyTitle();
    if (title.IsValid() && &title.GetHolding() == this) {
        (void)flag;
        title.SetHolding(GetNullSettlement());
    }
    ReplaceLevy(nullptr);
    m_Owner = nullptr;
    m_ControllerId = CPersistentId();
}

CLandedTitle& CSettlement::GetBaronyTitle() const
{
    return m_BaronyTitle != nullptr ? *m_BaronyTitle : GetNullTitle();
}

void CSettlement::SetBaronyTitle(CLandedTitle& title)
{
    m_BaronyTitle = &title;
    if (m_Levy->IsValid())
        m_Levy->SetTitle(title);
}

void CSettlement::ForgetBaronyTitle()
{
    if (m_Levy->IsValid() && m_BaronyTitle != nullptr && &m_Levy->GetTitle() == m_BaronyTitle)
        m_Levy->SetTitle(GetNullTitle());
    m_BaronyTitle = nullptr;
}

SubUnit& CSettlement::GetOwnRegiment() const
{
    return m_OwnRegiment != nullptr ? *m_OwnRegiment : GetNullSubUnit();
}

CCharacter& CSettlement::GetOwner() const
{
    if (IsExtraHolding())
        return m_Owner != nullptr ? *m_Owner : GetNullCharacter();
    const CLandedTitle& title = GetBaronyTitle();
    return title.IsValid() ? title.GetHolder() : GetNullCharacter();
}

CCharacter& CSettlement::GetController() const
{
    return m_ControllerId.IsNull() ? GetNullCharacter() : CCharacter::Find(m_ControllerId);
}

CCharacter& CSettlement::GetEffectiveController() const
{
    CCharacter& controller = GetController();
    if (controller.IsValid())
        return controller;
    if (IsExtraHolding())
        return GetOwner();
    return GetBaronyTitle().GetHolder();
}

void CSettlement::SetController(CCharacter& controller, bool forced)
{
    if (IsOccupied() && !forced)
        return;
    m_ControllerId =
        &controller == &GetOwner() || !controller.IsValid() ? CPersistentId() : controller.GetPersistentId();
}

bool CSettlement::IsOccupied() const
{
    return &GetEffectiveController() != &GetOwner();
}

const CMilitaryComposition& CSettlement::GetLevy() const
{
    return m_Levy->GetTroops();
}

CMilitaryComposition& CSettlement::AccessLevy()
{
    return m_Levy->AccessTroops();
}

// The buildings, levies and modifiers that the holding's daily steps work on come with their own parts of
// the game; until then a holding has nothing to do in a day.
void CSettlement::DailyCheck()
{
}

void CSettlement::DailyUpdate(const CDate&)
{
}

void CSettlement::DailyFinish(const CDate&)
{
}

void CSettlement::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteTokenValue(KW_type, m_Type < HOLDING_NONE && m_Type >= 0 ? HoldingTypeTokens[m_Type] : KW_none);
    if (m_ControlDate != Date_1_1_1) {
        writer.WriteKey(KW_date);
        writer.WriteString(m_ControlDate.ToString());
    }
    if (m_BuildTime != Date_1_1_1) {
        writer.WriteKey(KW_build_time);
        writer.WriteString(m_BuildTime.ToString());
    }
    if (IsOccupied())
        writer.WriteUInt(KW_controller, GetEffectiveController().GetId());
    if (m_Owner != nullptr && m_Owner->IsValid())
        writer.WriteUInt(KW_owner, m_Owner->GetId());
    writer.WriteKey(KW_levy);
    m_Levy->Write(writer);
    if (m_Levy->GetLeader().IsValid())
        writer.WriteUInt(KW_leader, m_Levy->GetLeader().GetId());
    if (m_MaintainingMercenaries)
        writer.WriteBool(KW_maintaining_mercenaries, true);
}

int32_t CSettlement::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_type:
        m_Type = HoldingTypeFromToken(parser.GetTokrhs().GetKind());
        return 1;
    case KW_owner:
        m_Owner = &ReadCharacter(parser);
        if (!m_Owner->IsValid())
            m_Owner = nullptr;
        return 1;
    case KW_controller: {
        const CCharacter& controller = ReadCharacter(parser);
        m_ControllerId = controller.IsValid() ? controller.GetPersistentId() : CPersistentId();
        return 1;
    }
    case KW_date:
        ReadDate(parser, m_ControlDate);
        return 1;
    case KW_build_time:
        ReadDate(parser, m_BuildTime);
        return 1;
    case KW_levy: {
        auto* levy = new SubUnit;
        ReplaceLevy(levy);
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        return levy->Read(parser);
    }
    case KW_leader:
    case KW_morale:
        return m_Levy->IsValid() ? m_Levy->ReadMember(parser, key) : parser.SkipValue();
    case KW_maintaining_mercenaries: {
        bool value = false;
        if (parser.ReadBool(value))
            m_MaintainingMercenaries = value;
        return 1;
    }
    default:
        // Buildings, raised regiments, timed modifiers and constructions belong to parts of the game that
        // do not exist yet; their keys are passed over.
        return parser.SkipValue();
    }
}

int32_t CSettlement::AfterRead()
{
    BindLevy();
    return 1;
}

CSettlement& GetNullSettlement()
{
    return NullSettlement.Get();
}

CGuardedObjectBase& GetNullSettlementStore()
{
    return NullSettlement;
}
