// CDecision: the law marks, the default weight and the shared null decision.
#include "source/decision/decision.h"

#include "korvathlib/parser/parser.h"

namespace {

class CNullDecision : public CDecision
{
public:
    CNullDecision() : CDecision(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CDecision::CDecision(const CString& key, uint8_t flags) : CModifier(key), m_Flags(flags)
{
}

CDecision::~CDecision() = default;

int32_t CDecision::ReadMember(CParser& parser, int32_t key)
{
    static constexpr const char* scriptKeys[] = {
        "potential",
        "allow",
        "effect",
        "ai_will_do",
        "from_potential",
        "group",
        "demesne_size",
        "vassal_limit",
        "is_high_prio",
        "ai_check_interval",
        "ai",
        "ai_target_filter",
        "filter",
        "third_party_filter",
        "revoke_allowed",
        "only_playable",
        "only_rulers",
        "only_independent",
        "is_mercenary",
    };
    const CString text = parser.GetTokenText();
    for (const char* scriptKey : scriptKeys) {
        if (text == scriptKey)
            return parser.SkipValue();
    }
    static constexpr const char* opinionKeys[] = {
#define KORVATH_LAW_OPINION_KEY(key) #key,
        KORVATH_LAW_OPINIONS(KORVATH_LAW_OPINION_KEY)
#undef KORVATH_LAW_OPINION_KEY
    };
    for (int32_t opinion = 0; opinion < LAW_OPINION_COUNT; ++opinion) {
        if (text == opinionKeys[opinion]) {
            parser.ReadInt(m_LawOpinions[opinion]);
            return 1;
        }
    }
    return CModifier::ReadMember(parser, key);
}

bool CDecision::IsPotential(const CScope&) const
{
    return true;
}

bool CDecision::IsAllowed(const CScope&) const
{
    return true;
}

int32_t CDecision::ComputeDefaultSelection(const CScope&) const
{
    return m_DefaultSelectionFactor.GetRaw();
}

const CDecision& GetNullDecision()
{
    static const CNullDecision null;
    return null;
}
