// CCharClaim: a character's right to press for a landed title: the title, pressed, weak. Kept in order of
// creation in the ruler data; the title keeps the character among its claimants.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CLandedTitle;

class CCharClaim : public CPersistent
{
public:
    CCharClaim();
    CCharClaim(CLandedTitle& title, bool pressed, bool weak);

    // title (the title reference), then pressed and weak when set.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CLandedTitle& GetTitle() const { return *m_Title; }
    bool IsPressed() const { return m_Pressed; }
    bool IsWeak() const { return m_Weak; }
    void SetPressed(bool pressed) { m_Pressed = pressed; }
    void SetWeak(bool weak) { m_Weak = weak; }
    // Set instead of removing while the claim list is walked; the next purge takes it away.
    bool IsRemoved() const { return m_Removed; }
    void MarkRemoved() { m_Removed = true; }

private:
    CLandedTitle* m_Title;
    bool m_Pressed = false;
    bool m_Weak = false;
    bool m_Removed = false;
};
