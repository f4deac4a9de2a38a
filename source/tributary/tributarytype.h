// CTributaryType: one entry of common/tributary_types, keyed by its token: a kind of tributary relation.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CTributaryType : public CPendingTokenEntry
{
public:
    CTributaryType(int32_t index, int32_t tokenId) : CPendingTokenEntry(index, tokenId) {}

    // The three settings of how a bond of the type ends when a party leaves; the entry's other keys are
    // passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    bool BreaksAtTributaryDeath() const { return m_BreaksAtTributaryDeath; }
    bool BreaksAtSuzerainDeath() const { return m_BreaksAtSuzerainDeath; }
    bool BreaksOnRealmChange() const { return m_BreaksOnRealmChange; }

private:
    bool m_BreaksAtTributaryDeath = false;
    bool m_BreaksAtSuzerainDeath = false;
    bool m_BreaksOnRealmChange = false;
};

// The type of the name from the program's database; the shared null type.
const CTributaryType& FindTributaryType(const CString& name);

class CGuardedObjectBase;

// The shared null tributary type that failed look-ups return, in read-only memory: index -1, no name, never valid.
CTributaryType& GetNullTributaryType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullTributaryTypeStore();
