// The relation block of saves: writing the opinion and relation records of the living characters and
// reading them back.
#include "source/character/relationblock.h"

#include <charconv>
#include <string>

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"

namespace {

// The opinion records of one character: each under the other's id.
class COpinionRecordsBlock : public CPersistent
{
public:
    explicit COpinionRecordsBlock(const CCharRulerData& ruler) : m_Ruler(ruler) {}
    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const SOpinionEntry& entry : m_Ruler.m_OpinionRecords)
            writer.WriteObject(CString(std::to_string(entry.other->GetId())), *entry.record);
    }

private:
    const CCharRulerData& m_Ruler;
};

// The relation records one character is the first party of, worth saving, each under the second's id.
class CRelationRecordsBlock : public CPersistent
{
public:
    CRelationRecordsBlock(const CCharacter& owner, const CCharRulerData& ruler) : m_Owner(owner), m_Ruler(ruler) {}
    bool HasAny() const
    {
        for (const SRelationEntry& entry : m_Ruler.m_Relations) {
            if (Saves(*entry.relation))
                return true;
        }
        return false;
    }
    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const SRelationEntry& entry : m_Ruler.m_Relations) {
            if (Saves(*entry.relation))
                writer.WriteObject(CString(std::to_string(entry.otherId)), *entry.relation);
        }
    }

private:
    bool Saves(const CDiplomaticRelation& relation) const
    {
        return &relation.GetFirst() == &m_Owner && relation.IsWorthSaving();
    }

    const CCharacter& m_Owner;
    const CCharRulerData& m_Ruler;
};

// The id number of a text that is a whole unsigned decimal number; false for anything else.
bool ParseRelationId(const std::string_view text, uint32_t& id)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

CCharacter& RelationCharacter(const std::string_view text)
{
    uint32_t id = 0;
    if (!ParseRelationId(text, id))
        return GetNullCharacter();
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

// The entries of one rel_ block: each the other's id and the record toward it.
class COpinionEntriesReader : public CPersistent
{
public:
    explicit COpinionEntriesReader(CCharacter& owner) : m_Owner(owner) {}
    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        CCharacter& other = RelationCharacter(parser.GetToklhs().GetView());
        if (m_Owner.IsValid() && other.IsValid() && &other != &m_Owner) {
            m_Owner.GetOrCreateOpinionRecord(other).Read(parser);
        } else {
            COpinionRecord scratch;
            scratch.Read(parser);
        }
        return 1;
    }

private:
    CCharacter& m_Owner;
};

// The entries of one diplo_ block: each the second party's id and the record's members.
class CRelationEntriesReader : public CPersistent
{
public:
    explicit CRelationEntriesReader(CCharacter& first) : m_First(first) {}
    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        CCharacter& second = RelationCharacter(parser.GetToklhs().GetView());
        if (m_First.IsValid() && second.IsValid() && &second != &m_First &&
            m_First.GetRelationWith(second).IsValid() == false) {
            auto relation = std::make_shared<CDiplomaticRelation>(m_First, second);
            relation->Read(parser);
            m_First.InsertRelation(second, relation, false);
            second.InsertRelation(m_First, relation, false);
        } else {
            CDiplomaticRelation scratch(GetNullCharacter(), GetNullCharacter());
            scratch.Read(parser);
        }
        return 1;
    }

private:
    CCharacter& m_First;
};

}  // namespace

void WriteCharacterRelations(CScriptWriter& writer, const std::vector<CCharacter*>& characters)
{
    for (const CCharacter* character : characters) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler == nullptr || !character->IsValid() || !character->IsLivingForSave())
            continue;
        const CString id(std::to_string(character->GetId()));
        if (!ruler->m_OpinionRecords.empty())
            writer.WriteObject("rel_" + id, COpinionRecordsBlock(*ruler));
        const CRelationRecordsBlock relations(*character, *ruler);
        if (relations.HasAny())
            writer.WriteObject("diplo_" + id, relations);
    }
}

int32_t CCharacterRelationsReader::ReadMember(CParser& parser, int32_t)
{
    const std::string_view key = parser.GetToklhs().GetView();
    const size_t split = key.find('_');
    if (split == std::string_view::npos || key.find('_', split + 1) != std::string_view::npos ||
        parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    const std::string_view kind = key.substr(0, split);
    CCharacter& owner = RelationCharacter(key.substr(split + 1));
    if (kind == "rel") {
        COpinionEntriesReader reader(owner);
        reader.Read(parser);
        return 1;
    }
    if (kind == "diplo") {
        CRelationEntriesReader reader(owner);
        reader.Read(parser);
        return 1;
    }
    return parser.ReportUnexpected();
}
