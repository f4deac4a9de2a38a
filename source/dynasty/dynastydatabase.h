// CDynastyDatabase: the dynasties of common/dynasties and those made during play: loading, creation, the
// save block, the monthly update, the yearly pruning and the statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CCulture;
class CDynasty;
class CReligion;
class CTextureHandler;

class CDynastyDatabase : public CPersistent
{
public:
    // Ruler-less members dead this many days keep a created dynasty from the yearly pruning.
    static constexpr int64_t PruneAfterDays = 1825;

    // The program's database (in its instance holder), created empty on first use.
    static CDynastyDatabase& Instance();

    CDynastyDatabase();
    ~CDynastyDatabase() override;

    // Deletes every dynasty, reads every file of common/dynasties and sets the id counter to the highest id.
    void LoadDynasties();
    // The body of one definition file: id = { ... } statements.
    void ReadDefinitionFile(CParser& parser);
    // Deletes every dynasty, defined and created, as loading does first.
    void Clear();
    // A coat of arms for each dynasty that has none, seeded with its id.
    void GenerateMissingCoatsOfArms();
    // Regenerates, with a log line, the coat of arms of every defined dynasty that names a texture the
    // handler does not hold.
    void CheckDefinedCoatsOfArms(const CTextureHandler& textures);
    // A new dynasty with the next id and a coat of arms of the religion; the database owns it.
    CDynasty& CreateDynasty(const CCulture& culture, const CString& name, const CReligion& religion);
    // The first free defined dynasty of the culture (of any culture for an invalid one); the null dynasty
    // before the campaign runs or when none is free.
    CDynasty& FindUnusedDynasty(const CCulture& culture) const;
    // Null when no dynasty has exactly this name.
    CDynasty* FindDynastyByName(const CString& name) const;
    // The dynasty under {67, id}; the null dynasty when none.
    CDynasty& GetDynasty(int32_t id) const;

    // Created dynasties, then defined ones, each as id = { ... }.
    void WriteMembers(CScriptWriter& writer) const override;
    // A saved dynasty: into the defined one of its id, else a new created one; the id counter rises to it.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t AfterRead() override;

    // Each dynasty's position in the defined list followed by the created list.
    void Renumber();
    void MonthlyUpdate();
    void RefreshAllCoatsOfArms();
    // New game: the created dynasties go and the id counter falls back to the highest defined id.
    void DeleteCreatedDynasties();
    void ClearAllModifiers();
    // New game: the created dynasties go, and every defined one loses its members and returns to its
    // definition.
    void ResetForNewGame();
    // Once a year: created dynasties nobody remembers are removed with their dead members. Never in a
    // multiplayer game.
    void PruneDynasties();
    // The statistics text, also logged on the Stats channel.
    CString LogStatistics() const;
    static CString GetListStatistics(const std::vector<std::unique_ptr<CDynasty>>& list);

    int32_t GetHighestDefinedId() const { return m_HighestDefinedId; }
    const std::vector<std::unique_ptr<CDynasty>>& GetDefinedDynasties() const { return m_Defined; }
    const std::vector<std::unique_ptr<CDynasty>>& GetCreatedDynasties() const { return m_Created; }

private:
    // Whether a relative keeps a dead member's dynasty; immune when the relative is historical or immune.
    static bool IsRelativeKept(const CCharacter& member, const CCharacter& relative, bool& immune);
    static bool IsPrunable(CDynasty& dynasty, int64_t today);

    int32_t m_HighestDefinedId = 0;
    std::vector<std::unique_ptr<CDynasty>> m_Defined;
    std::vector<std::unique_ptr<CDynasty>> m_Created;
};

// A name of a defined dynasty of the culture, at position value mod their count; empty when none.
CString GetRandomDynastyName(const CCulture& culture, int32_t value);
