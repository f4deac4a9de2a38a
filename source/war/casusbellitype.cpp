// CCasusBelliType: the reader of the flags the war links read and of the leader-death effects.
#include "source/war/casusbellitype.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "source/effect/effect.h"

CCasusBelliType::CCasusBelliType(int32_t id, const CString& name) : CKeyedScriptEntry(id, name)
{
}

CCasusBelliType::~CCasusBelliType() = default;

void CCasusBelliType::ExecuteEffect(int32_t effectKey, CScope& scope) const
{
    CCompoundEffect* effect = nullptr;
    if (effectKey == KW_on_attacker_leader_death)
        effect = m_OnAttackerLeaderDeath.get();
    else if (effectKey == KW_on_defender_leader_death)
        effect = m_OnDefenderLeaderDeath.get();
    if (effect != nullptr)
        effect->Execute(scope);
}

int32_t CCasusBelliType::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_on_attacker_leader_death || key == KW_on_defender_leader_death) {
        std::unique_ptr<CCompoundEffect>& effect =
            key == KW_on_attacker_leader_death ? m_OnAttackerLeaderDeath : m_OnDefenderLeaderDeath;
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            parser.SkipValue();
            return 0;
        }
        // A block read again replaces the earlier one.
        effect = std::make_unique<CCompoundEffect>();
        return effect->Read(parser);
    }
    bool* flag = nullptr;
    if (key == KW_hostile_against_others)
        flag = &m_HostileAgainstOthers;
    else if (key == KW_full_hostility)
        flag = &m_FullHostility;
    else if (key == KW_major_revolt)
        flag = &m_MajorRevolt;
    if (flag == nullptr) {
        parser.SkipValue();
        return 0;
    }
    // A block where yes or no belongs is reported and passed over whole, so its contents are not keys.
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        parser.SkipValue();
        return 0;
    }
    return parser.ReadBool(*flag) ? 1 : 0;
}
