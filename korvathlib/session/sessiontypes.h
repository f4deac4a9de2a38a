// The session's small types: its states, the events its listeners hear, its roles and checksum modes.
#pragma once

#include <cstdint>

// What CSession::Update does depends on the state; no command executes outside states 4 and (the
// asynchronous ones only) 6.
enum ESessionState : int32_t
{
    SESSION_STATE_SETUP = 0,
    SESSION_STATE_RUNNING = 4,
    // Connected, with a machine id from the host.
    SESSION_STATE_CONNECTED = 5,
    // The game state was received; waiting for the synch.
    SESSION_STATE_RECEIVING = 6,
    SESSION_STATE_NOT_ACCEPTED = 7,
    SESSION_STATE_REMOVED = 8,
    SESSION_STATE_BANNED = 9,
    SESSION_STATE_VERSION_DIFFERS = 10,
    SESSION_STATE_PASSWORD_ASKED = 11,
};

enum ESessionEvent : int32_t
{
    SESSION_EVENT_RUNNING = 0,
    SESSION_EVENT_NOT_ACCEPTED = 2,
    SESSION_EVENT_HOST_LOST = 3,
    SESSION_EVENT_MACHINE_LEFT = 5,
    SESSION_EVENT_MACHINE_JOINED = 6,
    SESSION_EVENT_RECEIVING = 8,
    SESSION_EVENT_REMOVED = 9,
    SESSION_EVENT_CANNOT_CONTINUE = 11,
    SESSION_EVENT_PASSWORD_ASKED = 12,
};

// The game description's basic type. Roles 1 and 2 are hosts: they stamp the commands of their game.
enum ESessionRole : int32_t
{
    SESSION_ROLE_CLIENT = 0,
    SESSION_ROLE_HOST = 1,
    SESSION_ROLE_LOCAL = 2,
};

// Who takes and compares the world checksums that travel with the commands; other values act as 5.
enum ESessionMode : uint8_t
{
    SESSION_MODE_NO_CHECKSUMS = 5,
    SESSION_MODE_HOST = 6,
    SESSION_MODE_CLIENT = 7,
    SESSION_MODE_SECOND_HOST = 8,
};

// The machine id of the host of every game, and of a machine without a game.
inline constexpr uint32_t HOST_MACHINE_ID = 1;
