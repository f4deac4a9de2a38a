// CCharacterAction: a council job action of common/job_actions: what a councillor is set to do, the
// attribute that drives it, the modifier it brings per point of that attribute and whether it happens away
// from the map.
#pragma once

#include <cstdint>
#include <limits>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/character/charactertypes.h"
#include "source/modifier/modifier.h"

class CCharacter;

class CCharacterAction : public CPersistent
{
public:
    // index 0 is the null action, which is valid for nothing; the modifier takes the action's key.
    CCharacterAction(const CString& key, int32_t index);

    // `offmap`, `attribute`, `attribute_cap`, `liege_modifier`, `events`; the conditions `trigger` and
    // `potential` and the map colouring `display_on_map` are passed over until the script language reads
    // them; every other key is a value of the action's modifier.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    virtual bool IsValid() const { return m_Index != 0; }
    const CString& GetKey() const { return m_Key; }
    const CString& GetName() const { return m_Key; }
    int32_t GetIndex() const { return m_Index; }
    // The localised name (the key when it has no text).
    CString GetLocalizedName() const;
    bool IsOffmap() const { return m_Offmap; }
    void SetOffmap(bool offmap) { m_Offmap = offmap; }
    // The attribute index that drives the action (stewardship unless the file says otherwise).
    int32_t GetAttribute() const { return m_Attribute; }
    int32_t GetAttributeCap() const { return m_AttributeCap; }
    // Null when the action gives its councillor's liege nothing.
    const CKeyedModifier* GetLiegeModifier() const { return m_LiegeModifier; }
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }
    const std::vector<CString>& GetEventNames() const { return m_EventNames; }
    // Whether the action may go on in the province for the councillor and its liege. Conditions wait for
    // the script language: until it exists every action may.
    bool IsTriggerMet(const CCharacter& councillor, const CCharacter& liege, uint16_t province) const;
    bool IsPotentialMet(const CCharacter& councillor, const CCharacter& liege, uint16_t province) const;
    // The councillor may be sent to the province from the map; the same stand-in as the conditions above.
    bool IsTargetMet(const CCharacter& viewer, uint16_t province) const;
    // The description of the action for the councillor: the text of the key + "_desc".
    CString GetDescription(const CCharacter& councillor) const;
    // Where the action takes place, as a line of its own.
    CString GetLocationText(const CCharacter& councillor) const;

private:
    CString m_Key;
    int32_t m_Index;
    std::vector<CString> m_EventNames;
    int32_t m_Attribute = ATTRIBUTE_STEWARDSHIP;
    int32_t m_AttributeCap = std::numeric_limits<int32_t>::max();
    const CKeyedModifier* m_LiegeModifier = nullptr;
    bool m_Offmap = false;
    CKeyedModifier m_Modifier;
};

// The action that stands for none: key "NO_TITLE", index 0, never valid.
const CCharacterAction& GetNullCharacterAction();
