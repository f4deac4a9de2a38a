// CCharacterHandle: how a command names a character: the identity travels, the pointer is looked up again
// on the peer that runs the command.
#pragma once

#include <cstdint>

#include "korvathlib/id/persistentid.h"

class CCharacter;
class CParser;
class CScriptWriter;

class CCharacterHandle
{
public:
    // The null character.
    CCharacterHandle();
    explicit CCharacterHandle(const CCharacter& character);

    const CPersistentId& GetId() const { return m_Id; }
    // Looks the identity up and keeps the result: the null character when it names no character.
    CCharacter& Resolve();
    // The character last resolved; the null character before the first Resolve.
    CCharacter& Get() const;
    // Whether the identity names a full character at this moment; keeps nothing.
    bool IsValidNow() const;

    // The key and the identity block { id type }.
    void Write(CScriptWriter& writer, int32_t key) const;
    // The identity block of the statement just read; the cached pointer is dropped.
    bool Read(CParser& parser);

    bool operator==(const CCharacterHandle& other) const { return m_Id == other.m_Id; }

private:
    CPersistentId m_Id;
    CCharacter* m_Character = nullptr;
};
