// CBloodline: a bloodline founded during the campaign, kept in the world state's record pool.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "source/gamestate/poolrecord.h"

class CCharacter;
class CGuardedObjectBase;

// Who a bloodline passes to: every descendant, through mothers only, through fathers only, or nobody.
enum EBloodlineInheritance : int32_t
{
    BLOODLINE_ALL_DESCENDANTS = 0,
    BLOODLINE_MATRILINEAL = 1,
    BLOODLINE_PATRILINEAL = 2,
    BLOODLINE_NO_INHERITANCE = 3,
};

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

    bool IsMember(const CCharacter& character) const;

    // How it passes to children, taken from its type when it is made.
    int32_t GetInheritance() const { return m_Inheritance; }
    void SetInheritance(int32_t inheritance) { m_Inheritance = inheritance; }
    bool AllowsBastards() const { return m_AllowBastards; }
    void SetAllowsBastards(bool allow) { m_AllowBastards = allow; }
    // A matrilineal union (or a consort's child) lets the mother pass a patrilineal bloodline, and the father
    // a matrilineal one.
    bool HasMatrilinealOverride() const { return m_MatrilinealOverride; }
    void SetMatrilinealOverride(bool override) { m_MatrilinealOverride = override; }

    CDate GetCreationDate() const { return m_CreationDate; }
    void SetCreationDate(CDate date) { m_CreationDate = date; }
    // Empty unless the bloodline was given a name and description of its own.
    const CString& GetCustomName() const { return m_CustomName; }
    void SetCustomName(const CString& name) { m_CustomName = name; }
    const CString& GetCustomDescription() const { return m_CustomDescription; }
    void SetCustomDescription(const CString& description) { m_CustomDescription = description; }

    // Its block in the save: every member above, the identities as blocks.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Type;
    CPersistentId m_Founder;
    CPersistentId m_FounderCharacter;
    std::vector<CPersistentId> m_Members;
    int32_t m_Inheritance = BLOODLINE_ALL_DESCENDANTS;
    bool m_AllowBastards = false;
    bool m_MatrilinealOverride = false;
    CDate m_CreationDate = Date_1_1_1;
    CString m_CustomName;
    CString m_CustomDescription;
};
