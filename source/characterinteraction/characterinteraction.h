// CCharacterInteraction: what one character (the actor) offers or does to another (the recipient); the
// interaction classes answer their type.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;

class CCharacterInteraction : public CPersistent
{
public:
    CCharacterInteraction();
    ~CCharacterInteraction() override = default;

    // The answer state as `type`, then the actor and the recipient by their ids.
    void WriteMembers(CScriptWriter& writer) const override;
    // The actor and the recipient read wait as ids until ResolveReferences.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Finds the characters read by id; one that no longer exists becomes the null character.
    void ResolveReferences();

    // The interaction's keyword id.
    virtual int32_t GetType() const = 0;
    // Another type the interaction also counts as; its own type unless the class answers otherwise.
    virtual int32_t GetSecondaryType() const { return GetType(); }

    CCharacter& GetActor() const { return *m_Actor; }
    void SetActor(CCharacter& actor) { m_Actor = &actor; }
    CCharacter& GetRecipient() const { return *m_Recipient; }
    void SetRecipient(CCharacter& recipient) { m_Recipient = &recipient; }

    // The same actor and recipient, and the same type (or, when asked, the same secondary type).
    bool IsSameAs(const CCharacterInteraction& other, bool compareSecondary) const;

    // Whether the offer still stands; lenient asks only what an offer already made needs. Until the
    // interaction classes check their conditions: both characters exist and live.
    virtual bool IsValid(bool lenient) const;
    // Kinds the AI answers the day they come, without a delay.
    virtual bool AnswersAtOnce() const { return false; }
    // The answer state: 0 open, 2 declined, 3 accepted.
    int32_t GetAnswerState() const { return m_AnswerState; }
    void SetAnswerState(int32_t state) { m_AnswerState = state; }
    // Sends the answer to the actor; until answers take effect the sending is only counted.
    virtual void Send();
    // How many answers were sent since the program started.
    static int64_t GetSentCount();

private:
    CCharacter* m_Actor;
    CCharacter* m_Recipient;
    int32_t m_AnswerState = 0;
    // Read from a save, until resolved; empty otherwise.
    CPersistentId m_ActorId;
    CPersistentId m_RecipientId;
};

// A new, empty interaction of the class whose type (keyword id) is given; null for a type no class has.
std::unique_ptr<CCharacterInteraction> CreateInteraction(int32_t type);

// The states of an answer.
inline constexpr int32_t INTERACTION_ANSWER_DECLINED = 2;
inline constexpr int32_t INTERACTION_ANSWER_ACCEPTED = 3;

// Imprisoning the recipient.
class CImprisonCharacterInteraction : public CCharacterInteraction
{
public:
    int32_t GetType() const override;
};
