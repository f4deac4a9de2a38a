// CBloodline: a bloodline founded during the campaign, kept in the world state's record pool.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "source/gamestate/poolrecord.h"

class CCharacter;
class CGuardedObjectBase;

class CBloodline : public CPoolRecord
{
public:
    // The shared null bloodline that failed look-ups return, in read-only memory; never valid.
    static CBloodline& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();

    // The key of the bloodline's type.
    const CString& GetType() const { return m_Type; }
    void SetType(const CString& type) { m_Type = type; }
    // The character the bloodline descends from, by identity.
    const CPersistentId& GetFounder() const { return m_Founder; }
    void SetFounder(const CCharacter& founder);
    // The founder as a living member of the world, linked only for a full character; unset otherwise.
    const CPersistentId& GetFounderCharacter() const { return m_FounderCharacter; }
    void LinkFounderCharacter(const CCharacter& founder);
    // The members by identity, each once.
    const std::vector<CPersistentId>& GetMembers() const { return m_Members; }
    void AddMember(const CCharacter& member);

    CDate GetCreationDate() const { return m_CreationDate; }
    void SetCreationDate(CDate date) { m_CreationDate = date; }
    // Empty unless the bloodline was given a name and description of its own.
    const CString& GetCustomName() const { return m_CustomName; }
    void SetCustomName(const CString& name) { m_CustomName = name; }
    const CString& GetCustomDescription() const { return m_CustomDescription; }
    void SetCustomDescription(const CString& description) { m_CustomDescription = description; }

private:
    CString m_Type;
    CPersistentId m_Founder;
    CPersistentId m_FounderCharacter;
    std::vector<CPersistentId> m_Members;
    CDate m_CreationDate = Date_1_1_1;
    CString m_CustomName;
    CString m_CustomDescription;
};
