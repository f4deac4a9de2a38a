// CModifier: a named bundle of modifier values, one per fixed kind plus values of defined kinds, that
// also serves as a sum remembering the modifiers it was built from.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifiertypes.h"

class CModifier : public CPersistent
{
public:
    // A value of a kind defined by content: {token id of its key, thousandths}.
    using DefinedValue = std::pair<int32_t, int32_t>;

    // The name is the key's text when the text database defines the key, else the key.
    explicit CModifier(const CString& key = CString());
    CModifier(const CModifier& other);
    CModifier& operator=(const CModifier&) = delete;
    // Releases the sources.
    ~CModifier() override;

    virtual const CString& GetName() const { return m_Name; }
    virtual const CString& GetKey() const { return m_Key; }
    // What a sum stores as its source: a new copy owned by the sum, or the modifier itself for the
    // modifiers of a database, which outlive every sum.
    virtual CModifier* Clone() const;
    // Ends a sum's hold on a source made by Clone.
    virtual void Release();

    // 0 for a number outside the fixed kinds.
    CFixedPoint GetValue(int32_t kind) const;
    // As reading a fixed kind's key does: the value replaces the earlier one and the modifier is no
    // longer empty. A number outside the fixed kinds is ignored.
    void SetValue(int32_t kind, CFixedPoint value);
    // Appends a value of a defined kind, as reading its key does.
    void AddDefinedValue(int32_t keyId, int32_t value);
    const std::vector<DefinedValue>& GetDefinedValues() const { return m_DefinedValues; }
    const std::vector<CModifier*>& GetSources() const { return m_Sources; }
    // True until a value is read, set or added.
    bool IsEmpty() const { return m_IsEmpty; }
    void SetRecordsNoSources(bool none) { m_RecordsNoSources = none; }
    // A major modifier tells the holder of a province when it comes and goes, and fires a yearly on-action.
    bool IsMajor() const { return m_Major; }
    void SetMajor(bool major) { m_Major = major; }

    // Marks this not empty; a non-empty other adds its fixed values and becomes a source; the other's
    // defined values are merged into the first of the same key, or appended, in either case.
    void Add(const CModifier& other);
    // Every value and defined value times n (wrapping as 32-bit integers do).
    void MultiplyBy(int32_t n);
    // Every value and defined value times factor / 1000, truncated toward zero.
    void Scale(CFixedPoint factor);
    // Is-empty flag, values, defined values and icon of the other; its sources cloned in place of these.
    void CopyValues(const CModifier& other);
    void ClearSources();
    // All values 0, no sources, no defined values, empty again.
    void Reset();

protected:
    void SetNameAndKey(const CString& name, const CString& key);

private:
    std::vector<CModifier*> m_Sources;
    std::array<CFixedPoint, MODIFIER_KIND_COUNT> m_Values{};
    std::vector<DefinedValue> m_DefinedValues;
    int32_t m_Icon = -1;
    CString m_Name;
    CString m_Key;
    bool m_RecordsNoSources = false;
    bool m_IsEmpty = true;
    bool m_Major = false;
};

// A modifier of a database, reached by its key: sums point to it instead of copying it.
class CKeyedModifier : public CModifier
{
public:
    explicit CKeyedModifier(const CString& key);
    // The other's values and key, as a new modifier of the database that makes it.
    CKeyedModifier(const CKeyedModifier& other);

    CModifier* Clone() const override;
    void Release() override;

    // A new key: the name becomes its text, the description the text of "desc_" + key, else of key +
    // "_desc", else empty.
    void SetName(const CString& key);
    const CString& GetDescription() const { return m_Description; }

    // A value of a fixed kind or of a kind defined in common/modifier_definitions (by the key's text);
    // `major` (yes/no); `key`, `is_visible`, `static_modifier_cap` and the display keys are passed over. Any other key
    // is reported "Undefined modifier type!".
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Description;
};

// One line per source of the sum whose value of the kind is not 0: its name and the value with two
// decimals; empty when there is none.
CString BuildModifierSourcesTooltip(const CModifier& sum, int32_t kind);
