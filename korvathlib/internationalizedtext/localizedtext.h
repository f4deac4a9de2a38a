// CLocalizedText: a text of the database as callers hold it, an entry with the values of its variables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/internationalizedtext/textform.h"

class CTextEntry;

// The kind of a variable's value, which decides how a flagged tag formats it. Kinds 1 to 3 are
// reserved: no value class has them.
enum EVariableKind : int32_t
{
    VARIABLE_INT = 0,
    VARIABLE_UNSIGNED = 1,
    VARIABLE_FLOAT = 2,
    VARIABLE_DOUBLE = 3,
    VARIABLE_FIXED_POINT = 4,
    VARIABLE_FIXED_POINT_64 = 5,
    VARIABLE_TEXT = 6,
    VARIABLE_C_STRING = 7,
};

// Refers to an entry of the database it came from: it must not be used once that database has been
// replaced.
class CLocalizedText
{
public:
    class Variable
    {
    public:
        explicit Variable(const CString& name) : m_Name(name) {}
        virtual ~Variable();
        virtual std::unique_ptr<Variable> Clone() const = 0;
        // The form the value imposes on a nested key that it chooses: all zero by default.
        virtual CTextForm GetForm(const CTextForm& wanted) const;
        virtual CString GetText(const CTextForm& wanted) const = 0;
        virtual int32_t GetInt() const;
        virtual uint32_t GetUnsigned() const;
        virtual float GetFloat() const;
        virtual double GetDouble() const;
        virtual CFixedPoint GetFixedPoint() const;
        virtual CFixedPoint64 GetFixedPoint64() const;
        virtual const char* GetCharPointer() const;
        virtual int32_t GetKind() const = 0;

        const CString& GetName() const { return m_Name; }

    private:
        CString m_Name;
    };

    // Singular for 1, plural for every other value.
    class IntVariable;
    // Singular for 0, plural otherwise (the raw value decides).
    class FixedPointVariable;
    class FixedPoint64Variable;
    class StringVariable;
    // Keeps the caller's pointer: the characters must live as long as the text.
    class CharPointerVariable;
    // A whole text as a value; its form is that of a text made of a single form block.
    class TextVariable;

    struct SVariable
    {
        CString name;
        std::unique_ptr<Variable> value;
    };
    using VariableList = std::vector<SVariable>;

    explicit CLocalizedText(CTextEntry* entry);
    CLocalizedText(const CLocalizedText& other);
    CLocalizedText& operator=(const CLocalizedText& other);
    CLocalizedText(CLocalizedText&&) noexcept;
    CLocalizedText& operator=(CLocalizedText&&) noexcept;
    ~CLocalizedText();

    // Appends copies of the other text's variables.
    void CopyVariables(const CLocalizedText& other);
    void AddVariable(const CString& name, int32_t value);
    void AddVariable(const CString& name, CFixedPoint value);
    void AddVariable(const CString& name, CFixedPoint64 value);
    void AddVariable(const CString& name, const CString& value);
    void AddVariable(const CString& name, const char* value);
    void AddVariable(const CString& name, const CLocalizedText& value);
    // A null value is not added.
    void PushVariable(const CString& name, std::unique_ptr<Variable> value);

    // The entry's best variant for the form, rendered with the variables; a text that renders as
    // exactly "*" gives the empty string.
    CString GetText(const CTextForm& wanted) const;

    CTextEntry* GetEntry() const { return m_Entry; }
    const VariableList& GetVariables() const { return m_Variables; }

private:
    CTextEntry* m_Entry;
    VariableList m_Variables;
};

// The value of the first variable of the name (same length, same bytes), or null.
const CLocalizedText::Variable* FindVariable(const CLocalizedText::VariableList& variables, const CString& name);

class CLocalizedText::IntVariable : public Variable
{
public:
    IntVariable(const CString& name, int32_t value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    CTextForm GetForm(const CTextForm& wanted) const override;
    CString GetText(const CTextForm& wanted) const override;
    int32_t GetInt() const override { return m_Value; }
    int32_t GetKind() const override { return VARIABLE_INT; }

private:
    int32_t m_Value;
};

class CLocalizedText::FixedPointVariable : public Variable
{
public:
    FixedPointVariable(const CString& name, CFixedPoint value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    CTextForm GetForm(const CTextForm& wanted) const override;
    CString GetText(const CTextForm& wanted) const override;
    CFixedPoint GetFixedPoint() const override { return m_Value; }
    int32_t GetKind() const override { return VARIABLE_FIXED_POINT; }

private:
    CFixedPoint m_Value;
};

class CLocalizedText::FixedPoint64Variable : public Variable
{
public:
    FixedPoint64Variable(const CString& name, CFixedPoint64 value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    CTextForm GetForm(const CTextForm& wanted) const override;
    CString GetText(const CTextForm& wanted) const override;
    CFixedPoint64 GetFixedPoint64() const override { return m_Value; }
    int32_t GetKind() const override { return VARIABLE_FIXED_POINT_64; }

private:
    CFixedPoint64 m_Value;
};

class CLocalizedText::StringVariable : public Variable
{
public:
    StringVariable(const CString& name, const CString& value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    CString GetText(const CTextForm& wanted) const override { return m_Value; }
    // The leading decimal integer of the string, 0 when there is none.
    int32_t GetInt() const override;
    int32_t GetKind() const override { return VARIABLE_TEXT; }

private:
    CString m_Value;
};

class CLocalizedText::CharPointerVariable : public Variable
{
public:
    CharPointerVariable(const CString& name, const char* value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    // A null pointer reads as the empty string.
    CString GetText(const CTextForm& wanted) const override;
    const char* GetCharPointer() const override { return m_Value; }
    int32_t GetKind() const override { return VARIABLE_C_STRING; }

private:
    const char* m_Value;
};

class CLocalizedText::TextVariable : public Variable
{
public:
    TextVariable(const CString& name, const CLocalizedText& value) : Variable(name), m_Value(value) {}
    std::unique_ptr<Variable> Clone() const override;
    CTextForm GetForm(const CTextForm& wanted) const override;
    CString GetText(const CTextForm& wanted) const override { return m_Value.GetText(wanted); }
    int32_t GetKind() const override { return VARIABLE_TEXT; }

private:
    CLocalizedText m_Value;
};
