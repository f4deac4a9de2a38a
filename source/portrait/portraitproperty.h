// CPortraitProperty: one entry of interface/portrait_properties: a property that portraits show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CModifiedValue;
class CScope;

// The options of a property, each a block in the order written (its key is free text) holding a weighted
// value: its `factor` and guarded modifiers weigh it in the portrait's scope, in thousandths; an option
// without a factor weighs 1000. The option's place is the value a portrait stores.
class CPortraitProperty : public CPendingScriptEntry
{
public:
    CPortraitProperty(int32_t index, const CString& name);
    ~CPortraitProperty() override;

    int32_t ReadMember(CParser& parser, int32_t key) override;

    int32_t GetOptionCount() const { return int32_t(m_Options.size()); }
    // The option's weight in the scope; 0 outside the options and for a negative result.
    int32_t GetOptionWeight(int32_t option, const CScope& scope) const;
    // The option a draw (0 and up) picks by weight in the scope; 0 when nothing weighs anything.
    int32_t PickOption(int32_t draw, const CScope& scope) const;

private:
    std::vector<std::unique_ptr<CModifiedValue>> m_Options;
};

class CGuardedObjectBase;

// The shared null portrait property that failed look-ups return, in read-only memory: index -1, no name, never valid.
CPortraitProperty& GetNullPortraitProperty();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullPortraitPropertyStore();
