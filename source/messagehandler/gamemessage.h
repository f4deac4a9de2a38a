// CGameMessage: one message to the local player: its type, the characters it speaks of, the recipients
// it is addressed to, the date and its texts. Whoever holds it owns it: a queue, the message window, a
// popup.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "source/messagehandler/messagevariables.h"

class CCharacter;
class CLocalizationScopeContext;
class CMessageType;

class CGameMessage
{
public:
    // Characters given as null are the null character; the date is today's.
    CGameMessage(CMessageType& type, const CMessageVariables& variables, CCharacter* main, CCharacter* second,
                 CCharacter* third, const CPersistentId* object);
    virtual ~CGameMessage();

    virtual std::unique_ptr<CGameMessage> Clone() const;
    virtual bool HasAction() const { return false; }

    // The log text: the type's "_LOG" key with the message's variables, in the player's language.
    void BuildTexts(const CLocalizationScopeContext* scope);
    // 1 to 5, for the first group the recipients fall into: the player's own (close family of his
    // character), special interest, everybody else. A message without recipients is in the last group.
    // The group's pause flag goes to pause when given.
    int32_t GetDisplayLevel(bool* pause = nullptr) const;
    // The third character when valid; else the main or the second character when valid and not the
    // player's; else the null character.
    CCharacter& GetFromCharacter() const;
    // Null entries are left out: every recipient is a character.
    void AddRecipient(CCharacter* recipient);

    CMessageType& GetType() const { return *m_Type; }
    CCharacter& GetMainCharacter() const { return *m_Main; }
    CCharacter& GetSecondCharacter() const { return *m_Second; }
    CCharacter& GetThirdCharacter() const { return *m_Third; }
    const std::vector<CCharacter*>& GetRecipients() const { return m_Recipients; }
    // {0, 0} or type 65534: none.
    const CPersistentId& GetObjectIdentity() const { return m_Object; }
    CDate GetDate() const { return m_Date; }
    const CString& GetText() const { return m_Text; }
    const CString& GetPopupText() const { return m_PopupText; }
    // -1: the type's sound; -2: none; 0 or more: this sound.
    int32_t GetSound() const { return m_Sound; }
    void SetSound(int32_t sound) { m_Sound = sound; }
    const CMessageVariables& GetVariables() const { return m_Variables; }

private:
    CCharacter* m_Main;
    CCharacter* m_Second;
    CCharacter* m_Third;
    std::vector<CCharacter*> m_Recipients;
    CMessageType* m_Type;
    CPersistentId m_Object;
    CDate m_Date;
    CString m_Text;
    CString m_PopupText;
    int32_t m_Sound = -1;
    CMessageVariables m_Variables;
};

// A message with an action the message window's button runs; the code says which.
class CActionMessage : public CGameMessage
{
public:
    enum EAction : int32_t
    {
        ACTION_CENTRE_ON_PROVINCE = 1,
        ACTION_SELECT_PROVINCE = 2,
        ACTION_SELECT_OBJECT = 3,
        ACTION_VOTE_ON_TITLE_LAW = 4,
        ACTION_VOTE_ON_KINGDOM_LAW = 5,
    };

    CActionMessage(CMessageType& type, const CMessageVariables& variables, CCharacter* main, CCharacter* second,
                   CCharacter* third, const CPersistentId* object, int32_t action)
        : CGameMessage(type, variables, main, second, third, object), m_Action(action)
    {
    }

    std::unique_ptr<CGameMessage> Clone() const override { return std::make_unique<CActionMessage>(*this); }
    bool HasAction() const override { return true; }
    int32_t GetAction() const { return m_Action; }

private:
    int32_t m_Action;
};
