// CDelayedEvent: its owner and its keys.
#include "source/event/delayedevent.h"

#include <memory>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

// Parents nest at most this deep in a save; deeper ones are neither written nor read.
constexpr int32_t MaxScopeDepth = 8;

// The objects of one scope and its parents.
class CSavedScope : public CPersistent
{
public:
    CSavedScope(CScope& scope, int32_t depth) : m_Scope(scope), m_Depth(depth) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        if (m_Scope.GetCharacter().IsValid())
            writer.WriteUInt(KW_char, m_Scope.GetCharacter().GetId());
        if (m_Scope.GetTitle().IsValid())
            writer.WriteText(KW_title, m_Scope.GetTitle().GetKey());
        if (m_Scope.GetProvince() != 0)
            writer.WriteInt(KW_province, m_Scope.GetProvince());
        if (m_Scope.GetSeed() != 0)
            writer.WriteUInt(KW_seed, m_Scope.GetSeed());
        if (m_Depth >= MaxScopeDepth)
            return;
        WriteParent(writer, KW_root_scope, m_Scope.GetRootScope());
        WriteParent(writer, KW_from_scope, m_Scope.GetFrom());
        WriteParent(writer, KW_prev_scope, m_Scope.GetPrev());
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        switch (key) {
        case KW_char: {
            uint32_t id = 0;
            if (parser.ReadUInt(id))
                m_Scope.SetCharacter(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)));
            break;
        }
        case KW_title: {
            CString name;
            parser.ReadString(name);
            const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
            CLandedTitle* title = titles != nullptr ? titles->FindByKey(name) : nullptr;
            if (title != nullptr)
                m_Scope.SetTitle(*title);
            else
                parser.ReportMalformed();
            break;
        }
        case KW_province: {
            int32_t province = 0;
            if (parser.ReadInt(province) && province >= 0 && province <= 0xffff)
                m_Scope.SetProvince(uint16_t(province));
            else
                parser.ReportMalformed();
            break;
        }
        case KW_seed: {
            uint32_t seed = 0;
            if (parser.ReadUInt(seed))
                m_Scope.SetSeeds(seed);
            break;
        }
        case KW_root_scope:
        case KW_from_scope:
        case KW_prev_scope: {
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE || m_Depth >= MaxScopeDepth) {
                parser.ReportMalformed();
                break;
            }
            auto parent = std::make_shared<CScope>();
            const int32_t result = CSavedScope(*parent, m_Depth + 1).Read(parser);
            if (key == KW_root_scope)
                m_Scope.SetRoot(std::move(parent));
            else if (key == KW_from_scope)
                m_Scope.SetFrom(std::move(parent));
            else
                m_Scope.SetPrev(std::move(parent));
            return result;
        }
        default:
            return CPersistent::ReadMember(parser, key);
        }
        return parser.SkipValue();
    }

private:
    void WriteParent(CScriptWriter& writer, int32_t key, CScope* parent) const
    {
        if (parent == nullptr)
            return;
        writer.WriteKey(key);
        CSavedScope(*parent, m_Depth + 1).Write(writer);
    }

    CScope& m_Scope;
    int32_t m_Depth;
};

}  // namespace

CDelayedEvent::CDelayedEvent(int32_t eventId, const CScope& scope, int32_t days)
    : m_EventId(eventId), m_Scope(scope), m_Days(days)
{
}

CCharacter& CDelayedEvent::FindOwner() const
{
    if (m_Scope.GetCharacter().IsValid())
        return m_Scope.GetCharacter();
    if (m_Scope.GetProvince() != 0) {
        const CMap* map = CMap::AccessInstance();
        if (map != nullptr && m_Scope.GetProvince() < map->GetProvinces().size()) {
            CCharacter& owner = map->GetProvince(m_Scope.GetProvince()).GetOwner();
            if (owner.IsValid())
                return owner;
        }
    }
    if (m_Scope.GetTitle().IsValid() && m_Scope.GetTitle().GetHolder().IsValid())
        return m_Scope.GetTitle().GetHolder();
    return GetNullCharacter();
}

void CDelayedEvent::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_event, m_EventId);
    writer.WriteKey(KW_scope);
    CSavedScope(const_cast<CScope&>(m_Scope), 0).Write(writer);
    writer.WriteInt(KW_days, m_Days);
    if (m_Invalid)
        writer.WriteBool(KW_invalid, true);
}

int32_t CDelayedEvent::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_event:
        parser.ReadInt(m_EventId);
        break;
    case KW_scope:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            break;
        }
        m_Scope = CScope();
        return CSavedScope(m_Scope, 0).Read(parser);
    case KW_days:
        parser.ReadInt(m_Days);
        break;
    case KW_invalid:
        parser.ReadBool(m_Invalid);
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
