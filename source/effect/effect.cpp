// CCompoundEffect: reading an effect block through the keyword factory and running it; the effects the
// factory knows so far.
#include "source/effect/effect.h"

#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/script/scope.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {
// add_trait and remove_trait: the trait key, looked up when the effect runs, for the scope's character.
class CTraitEffect : public CEffect
{
public:
    explicit CTraitEffect(bool add) : m_Add(add) {}
    bool ReadValue(const CToken& token) override
    {
        m_Key = token.GetText();
        return true;
    }
    void Execute(CScope& scope) override
    {
        CCharacter& character = scope.GetCharacter();
        const CTrait& trait = CTraitDatabase::Instance().FindByKey(m_Key);
        if (!character.IsValid() || !trait.IsValid())
            return;
        if (m_Add && !character.HasTrait(trait.GetIndex()))
            character.AddTrait(trait.GetIndex());
        else if (!m_Add && character.HasTrait(trait.GetIndex()))
            character.RemoveTrait(trait.GetIndex());
    }

private:
    bool m_Add;
    CString m_Key;
};
}  // namespace

CCompoundEffect::~CCompoundEffect() = default;

int32_t CCompoundEffect::ReadMember(CParser& parser, int32_t key)
{
    if (CEffect* effect = CreateEffect(parser, key))
        effect->SetKeyword(key);
    return 1;
}

CEffect* CCompoundEffect::CreateEffect(CParser& parser, int32_t key)
{
    std::unique_ptr<CEffect> effect;
    switch (key) {
    case KW_add_trait:
    case KW_remove_trait:
        effect = std::make_unique<CTraitEffect>(key == KW_add_trait);
        break;
    default:
        parser.ReportUnexpected();
        return nullptr;
    }
    m_Children.push_back(std::move(effect));
    CEffect& child = *m_Children.back();
    // Appended before its value is read: a child whose value is malformed keeps what it read.
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        parser.SkipValue();
    } else {
        child.ReadValue(parser.GetTokrhs());
    }
    return &child;
}

void CCompoundEffect::Execute(CScope& scope)
{
    for (const std::unique_ptr<CEffect>& child : m_Children)
        child->Execute(scope);
}
