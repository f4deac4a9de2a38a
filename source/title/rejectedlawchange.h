// CRejectedLawChange: a law change a council turned down, by whom and when.
#pragma once

#include <cstdint>

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CDecision;

class CRejectedLawChange : public CPersistent
{
public:
    // The null character and law, date 0.
    CRejectedLawChange();

    // actor (a character id), law (a law key), date.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The same keys, for saves.
    void WriteMembers(CScriptWriter& writer) const override;

    CCharacter& GetActor() const { return *m_Actor; }
    const CDecision& GetLaw() const { return *m_Law; }
    CDate GetDate() const { return m_Date; }

private:
    CCharacter* m_Actor;
    const CDecision* m_Law;
    CDate m_Date;
};
