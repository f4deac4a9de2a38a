// COffmapPower: the shared null power and the power's own work.
#include "source/offmap_history/offmappower.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/guardedblock.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/historynode.h"

namespace {
CGuardedObject<COffmapPower> NullOffmapPower;
// A new ruler comes of age: it is born this many years before today.
constexpr int32_t OffmapSuccessorAge = 30;
}  // namespace

COffmapPower& COffmapPower::GetNull()
{
    return NullOffmapPower.Get();
}

CGuardedObjectBase& COffmapPower::GetNullStore()
{
    return NullOffmapPower;
}

void COffmapPower::UpdateDaily()
{
}

void COffmapPower::AddHistoryEntry(CHistoryNode& entry)
{
    InsertHistorySorted(m_History, entry);
}

CCharacter& COffmapPower::GetRuler() const
{
    return m_Ruler != nullptr ? *m_Ruler : GetNullCharacter();
}

void COffmapPower::SetRuler(CCharacter& ruler)
{
    m_Ruler = &ruler;
    if (ruler.IsValid() && OnAction::Exists("on_offmap_ruler_changed"))
        OnAction::Fire("on_offmap_ruler_changed", ruler, nullptr, nullptr);
}

CCharacter& COffmapPower::CreateSuccessorRuler(const CCharacter& predecessor)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return GetNullCharacter();
    CCharacterManager& manager = state->GetCharacterManager();
    CCharacter& ruler = manager.NewCharacter();
    ruler.SetCulture(predecessor.GetCulture());
    ruler.SetReligion(predecessor.GetReligion());
    const CDate today = CCharacter::Today();
    ruler.SetBirthDate(
        CDate::FromHours(today.GetHours() - OffmapSuccessorAge * CDate::DaysPerYear * CDate::HoursPerDay));
    ruler.SetAge(OffmapSuccessorAge);
    ruler.EnsureRulerData().m_Flags4 |= RULER4_OFFMAP_RULER;
    manager.AddLivingCharacter(ruler);
    return ruler;
}

void COffmapPower::WriteMembers(CScriptWriter& writer) const
{
    if (m_TypeId >= 0 && m_TypeId < 131070)
        writer.WriteText(KW_type, GetKeywordText(m_TypeId));
    if (m_Ruler != nullptr && m_Ruler->IsValid())
        writer.WriteUInt(KW_ruler, m_Ruler->GetId());
}

int32_t COffmapPower::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_type: {
        // Only a word that is already known names a type; a save does not add words.
        CString text;
        parser.ReadString(text);
        const int32_t id = FindTokenId(text);
        if (id < 0)
            parser.ReportMalformed();
        else
            m_TypeId = id;
        break;
    }
    case KW_ruler: {
        // The ruler is linked without the change's on-action: it already ruled when the game was saved.
        uint32_t id = 0;
        if (parser.ReadUInt(id)) {
            CCharacter& ruler = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
            m_Ruler = ruler.IsValid() ? &ruler : nullptr;
        }
        break;
    }
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
