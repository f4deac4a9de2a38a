// CGameMessage: creation, texts, the display level and the from-character.
#include "source/messagehandler/gamemessage.h"

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagetype.h"

namespace {

CCharacter* OrNull(CCharacter* character)
{
    return character != nullptr ? character : &GetNullCharacter();
}

}  // namespace

CGameMessage::CGameMessage(CMessageType& type, const CMessageVariables& variables, CCharacter* main, CCharacter* second,
                           CCharacter* third, const CPersistentId* object)
    : m_Main(OrNull(main)), m_Second(OrNull(second)), m_Third(OrNull(third)), m_Type(&type),
      m_Object(object != nullptr ? *object : CPersistentId()), m_Variables(variables)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    m_Date = state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

CGameMessage::~CGameMessage() = default;

std::unique_ptr<CGameMessage> CGameMessage::Clone() const
{
    return std::make_unique<CGameMessage>(*this);
}

void CGameMessage::AddRecipient(CCharacter* recipient)
{
    if (recipient != nullptr)
        m_Recipients.push_back(recipient);
}

void CGameMessage::BuildTexts(const CLocalizationScopeContext* scope)
{
    // The popup text comes from the on-action events of letters and character events; until those exist
    // a message has none.
    const CTextDatabaseLock lock;
    CLocalizedText text = CTextDatabase::GetInstance()->CreateText(m_Type->GetName() + "_LOG");
    m_Variables.AddTo(text);
    m_Text = Localize(text);
}

CCharacter& CGameMessage::GetFromCharacter() const
{
    CCharacter& player = CCurrentGameState::GetLocalCharacter();
    if (m_Third->IsValid())
        return *m_Third;
    if (m_Main->IsValid() && m_Main != &player)
        return *m_Main;
    if (m_Second->IsValid() && m_Second != &player)
        return *m_Second;
    return GetNullCharacter();
}

int32_t CGameMessage::GetDisplayLevel(bool* pause) const
{
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    for (const CCharacter* recipient : m_Recipients) {
        if (recipient->IsCloseFamilyOf(player, false)) {
            if (pause != nullptr)
                *pause = m_Type->m_ClosePause;
            return m_Type->m_ClosePriority;
        }
    }
    for (const CCharacter* recipient : m_Recipients) {
        if (recipient->IsSpecialInterest()) {
            if (pause != nullptr)
                *pause = m_Type->m_InterestPause;
            return m_Type->m_InterestPriority;
        }
    }
    if (pause != nullptr)
        *pause = m_Type->m_PauseGame;
    return m_Type->m_Priority;
}
