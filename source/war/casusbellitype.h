// CCasusBelliType: one casus belli type of common/cb_types, with the flags the war links read.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"

class CCompoundEffect;
class CScope;

class CCasusBelliType : public CKeyedScriptEntry, public CPersistent
{
public:
    explicit CCasusBelliType(int32_t id, const CString& name = CString());
    ~CCasusBelliType() override;

    // hostile_against_others, full_hostility, major_revolt and the effects run when a side's leader dies;
    // the other keys come with the wars' own reader and are passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Runs the effect of the key (on_attacker_leader_death, on_defender_leader_death) in the scope; nothing
    // for a key the type has no block of.
    void ExecuteEffect(int32_t effectKey, CScope& scope) const;

    // Attackers of wars of this type are hostile to everyone else fighting over the same title.
    bool IsHostileAgainstOthers() const { return m_HostileAgainstOthers; }
    // The war is about the defender leader's primary title, not the war's target title.
    bool IsFullHostility() const { return m_FullHostility; }
    void SetHostileAgainstOthers(bool on) { m_HostileAgainstOthers = on; }
    void SetFullHostility(bool on) { m_FullHostility = on; }
    // A rising of a realm's vassals: the participants fight for their side's leader.
    bool IsMajorRevolt() const { return m_MajorRevolt; }
    void SetMajorRevolt(bool on) { m_MajorRevolt = on; }

private:
    std::unique_ptr<CCompoundEffect> m_OnAttackerLeaderDeath;
    std::unique_ptr<CCompoundEffect> m_OnDefenderLeaderDeath;
    bool m_HostileAgainstOthers = false;
    bool m_FullHostility = false;
    bool m_MajorRevolt = false;
};
