// CParsedText: a localisation text cut once into literal, variable, nested-key and form-block parts.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/internationalizedtext/localizedtext.h"
#include "korvathlib/internationalizedtext/textform.h"

class CTextDatabase;

// Opens and closes a form block; 0xBD does the same but in table texts it separates a variant's
// text from its form names.
inline constexpr char FORM_BLOCK_MARKER = char(0x80);
inline constexpr char FORM_NAMES_MARKER = char(0xBD);

class CTextPart
{
public:
    virtual ~CTextPart();
    virtual std::unique_ptr<CTextPart> Clone() const = 0;
    virtual CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const = 0;
    // The form of a form block; all zero for every other part.
    virtual CTextForm GetForm() const;
    // The part written back in the text syntax.
    virtual CString ToSource() const = 0;
    virtual std::vector<CString> GetVariableNames() const;
};

class CLiteralTextPart : public CTextPart
{
public:
    explicit CLiteralTextPart(CString text) : m_Text(std::move(text)) {}
    std::unique_ptr<CTextPart> Clone() const override;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const override;
    CString ToSource() const override { return m_Text; }

private:
    CString m_Text;
};

// $NAME$, or $NAME|FLAGS$ formatted by flag letters.
class CVariableTextPart : public CTextPart
{
public:
    explicit CVariableTextPart(const CString& content) : m_Content(content) {}
    std::unique_ptr<CTextPart> Clone() const override;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const override;
    CString ToSource() const override { return "$" + m_Content + "$"; }
    std::vector<CString> GetVariableNames() const override { return {m_Content}; }

private:
    CString m_Content;
};

// $NAME:FORMAT$. The format comes from outside text, so it is parsed here and never handed to printf
// as it stands: '%', flags, a width and a precision of at most three digits each, one conversion
// ('d' takes the value as an integer, 's' as text), then plain text in which "%%" stands for '%'.
// Anything else renders "Unknown format: " and the format.
class CFormattedVariableTextPart : public CTextPart
{
public:
    CFormattedVariableTextPart(const CString& name, const CString& format);
    std::unique_ptr<CTextPart> Clone() const override;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const override;
    CString ToSource() const override { return "$" + m_Name + ":" + m_Format + "$"; }
    std::vector<CString> GetVariableNames() const override { return {m_Name}; }

private:
    struct SConversion
    {
        // 0 when the format is not understood.
        char conversion = 0;
        bool leftAlign = false;
        bool plusSign = false;
        bool spaceSign = false;
        bool zeroPad = false;
        int32_t width = 0;
        // -1 when none is given.
        int32_t precision = -1;
        CString suffix;
    };
    static SConversion ParseFormat(const CString& format);

    CString m_Name;
    CString m_Format;
    SConversion m_Conversion;
};

// $KEY#VAR$: the text of KEY in the form that variable VAR imposes.
class CNestedKeyTextPart : public CTextPart
{
public:
    CNestedKeyTextPart(CTextDatabase* database, const CString& key, const CString& variable)
        : m_Database(database), m_Key(key), m_Variable(variable)
    {
    }
    std::unique_ptr<CTextPart> Clone() const override;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const override;
    CString ToSource() const override { return "$" + m_Key + "#" + m_Variable + "$"; }

private:
    CTextDatabase* m_Database;
    CString m_Key;
    CString m_Variable;
};

// A piece of text marked with a grammatical form; it renders whatever form is wanted.
class CFormTextPart : public CTextPart
{
public:
    CFormTextPart(const CString& text, const CTextForm& form) : m_Text(text), m_Form(form) {}
    std::unique_ptr<CTextPart> Clone() const override;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const override;
    CTextForm GetForm() const override { return m_Form; }
    CString ToSource() const override;

private:
    CString m_Text;
    CTextForm m_Form;
};

class CParsedText
{
public:
    CParsedText() = default;
    CParsedText(const CParsedText& other);
    CParsedText& operator=(const CParsedText& other);
    CParsedText(CParsedText&&) noexcept = default;
    CParsedText& operator=(CParsedText&&) noexcept = default;

    void Add(std::unique_ptr<CTextPart> part) { m_Parts.push_back(std::move(part)); }
    const std::vector<std::unique_ptr<CTextPart>>& GetParts() const { return m_Parts; }
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const;

private:
    std::vector<std::unique_ptr<CTextPart>> m_Parts;
};

// Nested-key parts look their key up in the database at every rendering.
CParsedText ParseText(CTextDatabase* database, const CString& text);
