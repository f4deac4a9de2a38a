// CLocalizedText: variables, their value classes, and rendering a text of the database.
#include "korvathlib/internationalizedtext/localizedtext.h"

#include "korvathlib/base/numberscan.h"
#include "korvathlib/internationalizedtext/parsedtext.h"
#include "korvathlib/internationalizedtext/textdatabase.h"

namespace {

CTextForm FormPluralUnless(bool singular)
{
    CTextForm form;
    form.m_Number = singular ? NUMBER_SINGULAR : NUMBER_PLURAL;
    return form;
}

}  // namespace

CLocalizedText::Variable::~Variable() = default;

CTextForm CLocalizedText::Variable::GetForm(const CTextForm&) const
{
    return CTextForm();
}

int32_t CLocalizedText::Variable::GetInt() const
{
    return 0;
}

uint32_t CLocalizedText::Variable::GetUnsigned() const
{
    return 0;
}

float CLocalizedText::Variable::GetFloat() const
{
    return 0.0f;
}

double CLocalizedText::Variable::GetDouble() const
{
    return 0.0;
}

CFixedPoint CLocalizedText::Variable::GetFixedPoint() const
{
    return CFixedPoint();
}

CFixedPoint64 CLocalizedText::Variable::GetFixedPoint64() const
{
    return CFixedPoint64();
}

const char* CLocalizedText::Variable::GetCharPointer() const
{
    return nullptr;
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::IntVariable::Clone() const
{
    return std::make_unique<IntVariable>(*this);
}

CTextForm CLocalizedText::IntVariable::GetForm(const CTextForm&) const
{
    return FormPluralUnless(m_Value == 1);
}

CString CLocalizedText::IntVariable::GetText(const CTextForm&) const
{
    return ToString(m_Value);
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::FixedPointVariable::Clone() const
{
    return std::make_unique<FixedPointVariable>(*this);
}

CTextForm CLocalizedText::FixedPointVariable::GetForm(const CTextForm&) const
{
    return FormPluralUnless(m_Value.GetRaw() == 0);
}

CString CLocalizedText::FixedPointVariable::GetText(const CTextForm&) const
{
    return ToString(m_Value);
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::FixedPoint64Variable::Clone() const
{
    return std::make_unique<FixedPoint64Variable>(*this);
}

CTextForm CLocalizedText::FixedPoint64Variable::GetForm(const CTextForm&) const
{
    return FormPluralUnless(m_Value.GetRaw() == 0);
}

CString CLocalizedText::FixedPoint64Variable::GetText(const CTextForm&) const
{
    return ToString(m_Value);
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::StringVariable::Clone() const
{
    return std::make_unique<StringVariable>(*this);
}

int32_t CLocalizedText::StringVariable::GetInt() const
{
    return ScanDecimal(m_Value.c_str());
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::CharPointerVariable::Clone() const
{
    return std::make_unique<CharPointerVariable>(*this);
}

CString CLocalizedText::CharPointerVariable::GetText(const CTextForm&) const
{
    return m_Value != nullptr ? CString(m_Value) : CString();
}

std::unique_ptr<CLocalizedText::Variable> CLocalizedText::TextVariable::Clone() const
{
    return std::make_unique<TextVariable>(*this);
}

CTextForm CLocalizedText::TextVariable::GetForm(const CTextForm& wanted) const
{
    const CTextDatabaseLock lock;
    const CParsedText& chosen = m_Value.GetEntry()->ChooseVariant(wanted);
    return chosen.GetParts().size() == 1 ? chosen.GetParts().front()->GetForm() : CTextForm();
}

CLocalizedText::CLocalizedText(CTextEntry* entry) : m_Entry(entry)
{
}

CLocalizedText::CLocalizedText(const CLocalizedText& other) : m_Entry(other.m_Entry)
{
    CopyVariables(other);
}

CLocalizedText& CLocalizedText::operator=(const CLocalizedText& other)
{
    if (this != &other) {
        m_Entry = other.m_Entry;
        m_Variables.clear();
        CopyVariables(other);
    }
    return *this;
}

CLocalizedText::CLocalizedText(CLocalizedText&&) noexcept = default;
CLocalizedText& CLocalizedText::operator=(CLocalizedText&&) noexcept = default;
CLocalizedText::~CLocalizedText() = default;

void CLocalizedText::CopyVariables(const CLocalizedText& other)
{
    m_Variables.reserve(m_Variables.size() + other.m_Variables.size());
    for (const SVariable& variable : other.m_Variables)
        m_Variables.push_back({variable.name, variable.value->Clone()});
}

void CLocalizedText::AddVariable(const CString& name, int32_t value)
{
    PushVariable(name, std::make_unique<IntVariable>(name, value));
}

void CLocalizedText::AddVariable(const CString& name, CFixedPoint value)
{
    PushVariable(name, std::make_unique<FixedPointVariable>(name, value));
}

void CLocalizedText::AddVariable(const CString& name, CFixedPoint64 value)
{
    PushVariable(name, std::make_unique<FixedPoint64Variable>(name, value));
}

void CLocalizedText::AddVariable(const CString& name, const CString& value)
{
    PushVariable(name, std::make_unique<StringVariable>(name, value));
}

void CLocalizedText::AddVariable(const CString& name, const char* value)
{
    PushVariable(name, std::make_unique<CharPointerVariable>(name, value));
}

void CLocalizedText::AddVariable(const CString& name, const CLocalizedText& value)
{
    PushVariable(name, std::make_unique<TextVariable>(name, value));
}

void CLocalizedText::PushVariable(const CString& name, std::unique_ptr<Variable> value)
{
    if (value != nullptr)
        m_Variables.push_back({name, std::move(value)});
}

CString CLocalizedText::GetText(const CTextForm& wanted) const
{
    const CTextDatabaseLock lock;
    CString text = m_Entry->Render(m_Variables, wanted);
    if (text == "*")
        text.clear();
    return text;
}

const CLocalizedText::Variable* FindVariable(const CLocalizedText::VariableList& variables, const CString& name)
{
    for (const CLocalizedText::SVariable& variable : variables) {
        if (variable.name == name)
            return variable.value.get();
    }
    return nullptr;
}
