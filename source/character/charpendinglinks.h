// CCharPendingLinks: what a character read from a save or history refers to, held as identities until
// every character exists and the references are resolved.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/id/persistentid.h"

class CCharacter;

// A reference not yet resolved: the character null, the identity null, until it is.
struct SPendingLink
{
    CCharacter* character = nullptr;
    CPersistentId id;
};

enum EPendingLink : int32_t
{
    PENDING_FATHER,
    PENDING_REAL_FATHER,
    PENDING_MOTHER,
    PENDING_REGENT,
    PENDING_BETROTHED,
    PENDING_REINCARNATION,
    PENDING_GUARDIAN,
    PENDING_EMPLOYER,
    PENDING_HOST,
    PENDING_LIEGE,
    PENDING_CONSORT_OF,
    PENDING_WAR_TARGET,
    PENDING_DESIGNATED_HEIR,
    PENDING_LINK_COUNT,
};

enum EPendingLinksFlag : uint8_t
{
    // Traits must not be generated for the character.
    PENDING_KEEPS_DEFINED_TRAITS = 0x01,
    // Stands in for the saved easter-egg mark of the ruler data while there is none.
    PENDING_EASTER_EGG = 0x02,
};

class CCharPendingLinks
{
public:
    SPendingLink m_Links[PENDING_LINK_COUNT];
    std::vector<SPendingLink> m_Lovers;
    std::vector<SPendingLink> m_Spouses;
    std::vector<SPendingLink> m_Consorts;
    std::vector<SPendingLink> m_KnownPlots;
    std::vector<CString> m_TitleKeys[2];
    uint8_t m_Flags = 0;
    CString m_PlayerName;
    // The government's key, for the government rules to resolve.
    CString m_GovernmentKey;
};
