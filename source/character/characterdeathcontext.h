// SDeathContext: what one death keeps from its first half for the hand-over of the estate.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CLandedTitle;
class COffmapPower;

struct SDeathContext
{
    bool sendMessages = false;
    // Whom the title succession named: the player heir and the heir of the primary title.
    CCharacter* heir = nullptr;
    CCharacter* primaryHeir = nullptr;
    // Everyone who received a title, in the order they first did.
    std::vector<CCharacter*> receivers;
    // The demesne's titles before the succession, and its first title then (else the first old holding).
    std::vector<CLandedTitle*> titlesBefore;
    CLandedTitle* firstTitle = nullptr;
    // The primary title before the succession and whoever holds it after.
    CLandedTitle* primaryTitle = nullptr;
    CCharacter* primaryHolder = nullptr;
    CCharacter* oldLiege = nullptr;
    bool wasPlayer = false;
    bool wasTopOfGovernmentGroup = false;
    bool hadFamilyPalace = false;
    // The off-map power the dead served through one of its titles and the ruler made to follow it; null
    // when the death replaced no off-map ruler.
    COffmapPower* offmapPower = nullptr;
    CCharacter* offmapSuccessor = nullptr;
};
