// CCharacterInteraction: what one character (the actor) offers or does to another (the recipient); the
// interaction classes answer their type.
#pragma once

#include <cstdint>

class CCharacter;

class CCharacterInteraction
{
public:
    CCharacterInteraction();
    virtual ~CCharacterInteraction() = default;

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

private:
    CCharacter* m_Actor;
    CCharacter* m_Recipient;
};

// Imprisoning the recipient.
class CImprisonCharacterInteraction : public CCharacterInteraction
{
public:
    int32_t GetType() const override;
};
