// CTributaryType: one entry of common/tributary_types, keyed by its token: a kind of tributary relation.
#pragma once

#include <memory>

#include "source/directorysettings/folderdatabase.h"

class CModifiedValue;

// The four monthly values of a bond.
enum ETributaryBondValue : int32_t
{
    BOND_PRESTIGE_TO_SUZERAIN,
    BOND_PRESTIGE_TO_TRIBUTARY,
    BOND_PIETY_TO_SUZERAIN,
    BOND_PIETY_TO_TRIBUTARY,
    BOND_VALUE_COUNT,
};

class CTributaryType : public CPendingTokenEntry
{
public:
    CTributaryType(int32_t index, int32_t tokenId);
    ~CTributaryType() override;

    // The three settings of how a bond of the type ends when a party leaves, the monthly values of a bond
    // (a number, or a weighted value block whose base is 0) and the localisation keys of its texts; the
    // entry's other keys are passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The weighted value; null when the type does not give it (the bond is worth 0).
    const CModifiedValue* GetBondValue(int32_t which) const;
    // The localisation keys: the tributaries as a group ("tributary_plural") and the tribute paid
    // ("tribute_name"); empty when not given.
    const CString& GetTributaryPluralKey() const { return m_TributaryPlural; }
    const CString& GetTributeNameKey() const { return m_TributeName; }

    bool BreaksAtTributaryDeath() const { return m_BreaksAtTributaryDeath; }
    bool BreaksAtSuzerainDeath() const { return m_BreaksAtSuzerainDeath; }
    bool BreaksOnRealmChange() const { return m_BreaksOnRealmChange; }

private:
    bool m_BreaksAtTributaryDeath = false;
    bool m_BreaksAtSuzerainDeath = false;
    bool m_BreaksOnRealmChange = false;
    std::unique_ptr<CModifiedValue> m_BondValues[BOND_VALUE_COUNT];
    CString m_TributaryPlural;
    CString m_TributeName;
};

// The type of the name from the program's database; the shared null type.
const CTributaryType& FindTributaryType(const CString& name);

class CGuardedObjectBase;

// The shared null tributary type that failed look-ups return, in read-only memory: index -1, no name, never valid.
CTributaryType& GetNullTributaryType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullTributaryTypeStore();
