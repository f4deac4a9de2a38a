// CDecisionDatabase: the decisions of the decisions folder with the settings of
// interface/decision_settings.txt.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CDecision;
class CGovernment;
class CParser;

// Each entry is known by its key; its other keys come with the decisions' own reader.
class CDecisionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    static constexpr const char* SettingsFile = "interface/decision_settings.txt";

    // The program's database, created empty on first use.
    static CDecisionDatabase& Instance();

    CDecisionDatabase();
    ~CDecisionDatabase();

    // The decisions, then the settings file (a missing one is logged), then the governments.
    void Load();

    // The governments of common/governments in place of any loaded before, their lists resolved.
    void LoadGovernments();
    // The group blocks of one file: every entry of a group block is a government of that group. A key
    // already taken replaces nothing: the later entry is logged and skipped.
    void ReadGovernmentFile(CParser& parser);
    // Each government's lists of other governments become references.
    void ResolveGovernments();
    // In definition order.
    const std::vector<std::unique_ptr<CGovernment>>& GetGovernments() const { return m_Governments; }
    // The government of the key, else the null government.
    const CGovernment& FindGovernment(const CString& key) const;
    // The government of characters for whom none fits: the null government.
    const CGovernment& GetDefaultGovernment() const;
    void ClearGovernments();

    const CEntries& GetDecisions() const { return m_Decisions; }
    const CEntries& GetSettings() const { return m_Settings; }

    // The law table, in file order; the laws' reader enters them. A key entered again hides the earlier law
    // from the look-up.
    CDecision& AddLaw(const CString& key, uint8_t flags);
    const std::vector<std::unique_ptr<CDecision>>& GetLaws() const { return m_Laws; }
    // The law of the key ("succ_gavelkind", "agnatic_succession"), else the null decision.
    const CDecision& FindLaw(const CString& key) const;
    // The law object of a gender law (0 cognatic .. 4 enatic_cognatic); the null decision when the table
    // has none.
    const CDecision& GetGenderLaw(int32_t gender) const;
    // Forgets every law.
    void ClearLaws();

private:
    // The entries of one group block up to its closing brace, each a government with the group's flag.
    void ReadGovernmentGroup(CParser& parser, uint8_t flag);

    CEntries m_Decisions;
    CEntries m_Settings;
    std::vector<std::unique_ptr<CDecision>> m_Laws;
    std::vector<std::unique_ptr<CGovernment>> m_Governments;
};
