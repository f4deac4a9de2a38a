// CBloodlineType: a kind of bloodline of common/bloodlines: the modifier its members get, its flags, picture,
// inheritance rule and the condition under which a member's modifier is active.
#pragma once

#include <cstdint>
#include <vector>

#include "source/modifier/modifier.h"
#include "source/script/trigger.h"

class CBloodlineType : public CKeyedModifier
{
public:
    static constexpr const char* DefaultPicture = "GFX_bloodlines_placeholder_symbol";

    explicit CBloodlineType(const CString& key) : CKeyedModifier(key) {}

    virtual bool IsValid() const { return true; }

protected:
    // The null type keeps nothing on the heap: it lives in guarded pages that no leak check looks into.
    CBloodlineType(const CString& key, const CString& picture) : CKeyedModifier(key), m_Picture(picture) {}

public:
    // picture, flags, active, inheritance, stacking, allow_bastards and matrilineal_override; every other
    // key is the modifier's.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Flag ids of the program's flag registry, each once, in reading order.
    const std::vector<int32_t>& GetFlags() const { return m_Flags; }
    const CString& GetPicture() const { return m_Picture; }
    bool IsStacking() const { return m_Stacking; }
    bool AllowsBastards() const { return m_AllowBastards; }
    bool HasMatrilinealOverride() const { return m_MatrilinealOverride; }
    // EBloodlineInheritance.
    int32_t GetInheritance() const { return m_Inheritance; }
    const CCompoundTrigger& GetActive() const { return m_Active; }

private:
    std::vector<int32_t> m_Flags;
    CString m_Picture = DefaultPicture;
    bool m_Stacking = true;
    bool m_AllowBastards = false;
    bool m_MatrilinealOverride = true;
    int32_t m_Inheritance = 0;
    CCompoundTrigger m_Active;
};

class CGuardedObjectBase;

// The shared null bloodline type that failed look-ups return, in read-only memory; never valid.
CBloodlineType& GetNullBloodlineType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullBloodlineTypeStore();
