// CCharacterInteraction: its two characters, the comparison of two interactions, its save block and the
// factory that makes an interaction from its type.
#include "source/characterinteraction/characterinteraction.h"

#include <atomic>
#include <utility>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"

namespace {
std::atomic<int64_t> InteractionAnswersSent{0};
}  // namespace

CCharacterInteraction::CCharacterInteraction() : m_Actor(&GetNullCharacter()), m_Recipient(&GetNullCharacter())
{
}

void CCharacterInteraction::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_type, m_AnswerState);
    writer.WriteUInt(KW_actor, m_Actor->GetId());
    writer.WriteUInt(KW_recipient, m_Recipient->GetId());
}

int32_t CCharacterInteraction::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    switch (key) {
    case KW_type:
        if (!parser.ReadInt(m_AnswerState))
            m_AnswerState = 0;
        return 1;
    case KW_actor:
    case KW_recipient: {
        uint32_t id = 0;
        if (parser.ReadUInt(id))
            (key == KW_actor ? m_ActorId : m_RecipientId) = CPersistentId(CHARACTER_ID_TYPE, id);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

void CCharacterInteraction::ResolveReferences()
{
    for (auto [id, character] : {std::pair{&m_ActorId, &m_Actor}, std::pair{&m_RecipientId, &m_Recipient}}) {
        if (id->IsNull())
            continue;
        CCharacter& found = CCharacter::Find(*id);
        *character = found.IsValid() ? &found : &GetNullCharacter();
        *id = CPersistentId();
    }
}

std::unique_ptr<CCharacterInteraction> CreateInteraction(int32_t type)
{
    switch (type) {
    case KW_imprison_character_interaction:
        return std::make_unique<CImprisonCharacterInteraction>();
    default:
        return nullptr;
    }
}

bool CCharacterInteraction::IsSameAs(const CCharacterInteraction& other, bool compareSecondary) const
{
    if (m_Actor != other.m_Actor || m_Recipient != other.m_Recipient)
        return false;
    return GetType() == other.GetType() || (compareSecondary && GetSecondaryType() == other.GetSecondaryType());
}

bool CCharacterInteraction::IsValid(bool /*lenient*/) const
{
    return m_Actor->IsValid() && m_Recipient->IsValid() && m_Actor->IsLivingNotDying() &&
           m_Recipient->IsLivingNotDying();
}

void CCharacterInteraction::Send()
{
    ++InteractionAnswersSent;
}

int64_t CCharacterInteraction::GetSentCount()
{
    return InteractionAnswersSent.load();
}

bool CCharacter::GetAiInteractionAnswer(const CCharacterInteraction& /*interaction*/) const
{
    // Until the AI weighs offers, it declines them.
    return false;
}

int32_t CImprisonCharacterInteraction::GetType() const
{
    return KW_imprison_character_interaction;
}
