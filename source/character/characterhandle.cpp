// CCharacterHandle: the identity of a character named by a command, and its look-up.
#include "source/character/characterhandle.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"

CCharacterHandle::CCharacterHandle() : m_Id(GetNullCharacter().GetPersistentId())
{
}

CCharacterHandle::CCharacterHandle(const CCharacter& character) : m_Id(character.GetPersistentId())
{
}

CCharacter& CCharacterHandle::Resolve()
{
    m_Character = &CCharacter::Find(m_Id);
    return *m_Character;
}

CCharacter& CCharacterHandle::Get() const
{
    return m_Character != nullptr ? *m_Character : GetNullCharacter();
}

bool CCharacterHandle::IsValidNow() const
{
    return CCharacter::Find(m_Id).IsValid();
}

void CCharacterHandle::Write(CScriptWriter& writer, int32_t key) const
{
    writer.WriteKey(key);
    writer.WritePersistentId(m_Id);
}

bool CCharacterHandle::Read(CParser& parser)
{
    m_Character = nullptr;
    return parser.ReadPersistentId(m_Id);
}
