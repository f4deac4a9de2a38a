// CWar: a war of the world, by its name, with its attackers and defenders; the world state owns the
// running ones, the history store the historical ones not yet handed over.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"
#include "source/war/casusbelli.h"

class CCasusBelliType;
class CCharacter;
class CLandedTitle;
class CWarHistory;

// A character that joined the war and the character that brought it in.
struct SWarJoiner
{
    CCharacter* joiner;
    CCharacter* bringer;
};

class CWar : public CPersistent
{
public:
    explicit CWar(const CString& name = CString());
    CWar(const CWar&) = delete;
    CWar& operator=(const CWar&) = delete;
    ~CWar() override;

    // Its block in the save: the name, the casus belli (whose type key gives the war's type again), the
    // sides and who brought whom in (characters by id), the holy-war and tyranny marks and an invalid
    // war's reason. The history root stays with the history store; a war ending when saved is not saved
    // ending.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The war's name as shown, Windows-1252 bytes.
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }

    // The sides in joining order; a character joins a side once.
    const std::vector<CCharacter*>& GetAttackers() const { return m_Attackers; }
    const std::vector<CCharacter*>& GetDefenders() const { return m_Defenders; }
    bool HasAttackers() const { return !m_Attackers.empty(); }
    bool HasDefenders() const { return !m_Defenders.empty(); }
    // False when the character is on that side already, or leaves a side it is not on.
    bool AddAttacker(CCharacter& character);
    bool RemoveAttacker(const CCharacter& character);
    bool AddDefender(CCharacter& character);
    bool RemoveDefender(const CCharacter& character);
    // The first attacker; the null character when there is none.
    CCharacter& GetFirstAttacker() const;

    // Who brought whom in, in joining order; a character is listed once, a later entry replacing its bringer.
    const std::vector<SWarJoiner>& GetJoiners() const { return m_Joiners; }
    void AddJoiner(CCharacter& joiner, CCharacter& bringer);
    // The character that brought the joiner in; the null character when it is not listed.
    CCharacter& GetBringerOf(const CCharacter& joiner) const;
    // The type of the war's casus belli; null until the war is given one. Setting it also names it in
    // the casus belli.
    const CCasusBelliType* GetCasusBelliType() const { return m_CasusBelliType; }
    void SetCasusBelliType(const CCasusBelliType* type);
    bool IsHostileAgainstOthers() const;
    bool IsFullHostility() const;
    // Names the title fought over in the casus belli (GetContestedTitle).
    void SetTargetTitle(const CLandedTitle& title);
    // The first defender; the null character when there is none.
    CCharacter& GetFirstDefender() const;

    // The history root of a historical war, owned by the history store; null for others.
    CWarHistory* GetHistory() const { return m_History; }
    void SetHistory(CWarHistory* history) { m_History = history; }
    // The war keeps its history root from now on, as a war handed over to the world does.
    void AdoptHistory(std::unique_ptr<CWarHistory> history);
    // The date of the first entry of its history from year 2 on; 1.1.1 when there is none.
    CDate GetStartDate() const;

    // Set while a peace offer ends the war: the daily check leaves it alone.
    bool IsEnding() const { return m_Ending; }
    void SetEnding(bool ending) { m_Ending = ending; }
    // Set by the war's own code when it finds a lasting reason it cannot go on, with that reason's text.
    bool IsInvalid() const { return m_Invalid; }
    const CString& GetInvalidReason() const { return m_InvalidReason; }
    void SetInvalid(const CString& reason);
    // Whether the casus belli is one against a tyrant (is_tyranny_cb).
    bool IsTyrannyCasusBelli() const { return m_TyrannyCasusBelli; }
    void SetTyrannyCasusBelli(bool tyranny) { m_TyrannyCasusBelli = tyranny; }
    // Whether the casus belli still holds; the reason it fails goes to the text.
    virtual bool CheckValidity(CString& reason) const;
    // Ends the war as a peace offer between the two leaders does when the war became invalid; the
    // reason's text is logged with the war's name, and every participant leaves.
    virtual void EndAsInvalid(const CString& reason);
    // The closing bookkeeping of a war without attackers or defenders: every remaining participant leaves.
    void WindUp();
    // The war's work of each month.
    virtual void MonthlyUpdate();

    // The casus belli the war is fought over.
    const CCasusBelli& GetCasusBelli() const { return m_CasusBelli; }
    CCasusBelli& AccessCasusBelli() { return m_CasusBelli; }
    // The title the casus belli names; the null title.
    CLandedTitle& GetContestedTitle() const;
    // Set when the casus belli's type makes it a holy war.
    bool IsHolyWar() const { return m_HolyWar; }
    void SetHolyWar(bool holy) { m_HolyWar = holy; }
    // Joins the defenders, as their leader (first) or behind those already there; false when it defends
    // already.
    bool JoinDefenders(CCharacter& character, bool asLeader);
    // The same for the attackers.
    bool JoinAttackers(CCharacter& character, bool asLeader);
    // Each character reference of the casus belli that names the old character names the new one.
    void ReplaceInCasusBelli(const CCharacter& old, const CCharacter& replacement);

private:
    CString m_Name;
    CCasusBelli m_CasusBelli;
    bool m_HolyWar = false;
    std::vector<CCharacter*> m_Attackers;
    std::vector<CCharacter*> m_Defenders;
    std::vector<SWarJoiner> m_Joiners;
    const CCasusBelliType* m_CasusBelliType = nullptr;
    CWarHistory* m_History = nullptr;
    std::unique_ptr<CWarHistory> m_OwnedHistory;
    CString m_InvalidReason;
    bool m_Ending = false;
    bool m_Invalid = false;
    bool m_TyrannyCasusBelli = false;
};
