// CTitleDatabase: every title of the game: the landed titles in id order, found by key or id, the titles made
// during play, the job, minor and religious titles, and the world-wide passes over them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/namehashtable.h"
#include "source/coamanager/coatofarms.h"
#include "source/title/minortitle.h"

class CCharacter;
class CJobTitle;
class CLandedTitle;
class CParser;
class CReligion;
class CReligiousTitle;
class CTitle;

// The name the title hashes keep their records under: the title's key.
struct STitleKey
{
    const CString& operator()(const CTitle& title) const;
};

// The special job titles, by their council flag.
enum ESpecialJob : int32_t
{
    SPECIAL_JOB_VICEROY,
    SPECIAL_JOB_CHANCELLOR,
    SPECIAL_JOB_MARSHAL,
    SPECIAL_JOB_TREASURER,
    SPECIAL_JOB_SPYMASTER,
    SPECIAL_JOB_SPIRITUAL,
    SPECIAL_JOB_COUNT,
};

class CTitleDatabase
{
public:
    static constexpr uint32_t LandedBucketCount = 20011;
    static constexpr uint32_t SmallBucketCount = 511;
    // Landed title ids are 16 bits; id 0 is the null title's.
    static constexpr int32_t MaxLandedTitles = 0x10000;

    // Created empty on first use.
    static CTitleDatabase& Instance();
    // The database, or null before Instance made one.
    static CTitleDatabase* AccessInstance();
    // Deletes the titles; the next Instance makes a new database.
    static void Destroy();

    CTitleDatabase();
    CTitleDatabase(const CTitleDatabase&) = delete;
    CTitleDatabase& operator=(const CTitleDatabase&) = delete;
    ~CTitleDatabase();

    // A new landed title with the next id, inserted without looking for the key. An empty key creates
    // nothing and gives the null title, and so does a database whose 16-bit ids are used up. A created title
    // is marked dynamic and listed as created; a barony of the files is counted.
    CLandedTitle& CreateLandedTitle(const CString& key, int32_t tier, bool created, CLandedTitle* baseTitle);
    // The landed title of the key (the one entered last), or null.
    CLandedTitle* FindByKey(const CString& key) const;
    // The null title when the key is empty or unknown.
    CLandedTitle& FindLandedTitle(const CString& key) const;
    // The null title when no landed title has the id.
    CLandedTitle& FindTitleByIndex(uint16_t id) const;
    // In id order; entry 0 is the null title.
    const std::vector<CLandedTitle*>& GetTitles() const { return m_LandedTitles; }
    const std::vector<CLandedTitle*>& GetCreatedTitles() const { return m_CreatedTitles; }
    // Lists a title as created, once: a save may mark a title of the files as made in play.
    void RegisterCreatedTitle(CLandedTitle& title);
    const std::vector<CLandedTitle*>& GetReligiousHeads() const { return m_ReligiousHeads; }
    const std::vector<CLandedTitle*>& GetHolyOrders() const { return m_HolyOrders; }
    const std::vector<CLandedTitle*>& GetMercenaries() const { return m_Mercenaries; }
    CLandedTitle& GetRebelTitle() const { return *m_RebelTitle; }
    int32_t GetBaronyCount() const { return m_BaronyCount; }
    int32_t GetNextLandedId() const { return m_NextLandedId; }

    // The title whose controls_religion is the religion; the null title for an invalid religion or none.
    CLandedTitle& GetReligiousHeadTitle(const CReligion& religion) const;
    // Moves the headship of the religion to the title.
    void SetReligiousHeadTitle(const CReligion& religion, CLandedTitle& title);
    // The first religious title of the religion that elects its head; the null religious title otherwise.
    CReligiousTitle& GetReligiousTitle(const CReligion& religion) const;
    // The alternative coat of arms of a title (of the root of a created title's base chain), or null.
    const CCoatOfArms* GetPaganCoatOfArms(const CLandedTitle& title) const;
    void AddPaganCoatOfArms(CLandedTitle& title, const CCoatOfArms& coatOfArms);

    // Destroys a title: off its lieges and vassals, out of its holders' lists; with remove deleted, else
    // kept inactive.
    void DestroyTitle(CLandedTitle& title, bool remove);
    // Every title the character holds gets the null character instead, and the titles' holder entries let
    // go of it (keeping its id for saves): the character is about to be freed.
    void ClearHolder(const CCharacter& character);
    // ClearHolder for many characters at once, in the order given, with one walk of the titles: the
    // characters are marked as cleared, and their own calls of ClearHolder find nothing to do until
    // ForgetClearedHolders, which must come once they are freed.
    void ClearHolders(const std::vector<const CCharacter*>& characters);
    void ForgetClearedHolders() { m_ClearedHolders.clear(); }
    // The yearly pass: temporary created titles that nothing uses are deleted two passes after they fell
    // out of use. Nothing happens in a game over the network.
    void UpdateTemporaryTitles();
    const std::vector<std::pair<CLandedTitle*, int32_t>>& GetPendingTemporaryTitles() const
    {
        return m_PendingTemporary;
    }
    // The world reset: every title back to its file state, then the created titles deleted.
    void ResetAllTitles();
    // After history has run: a title still named after a house that is no longer its holder's loses that
    // name; then the demesne of each holder whose primary title is of duchy tier or above, emperors first,
    // binds its titles to the holder's house where both cultures name titles after houses.
    void RefreshDynastyTitleNames();
    void RemoveCreatedTitles();
    // Each title counts the counties below it in its de jure hierarchy, afresh each run.
    void CountDeJureCounties();
    // The start of a campaign that was not loaded from a save: every valid title, in id order, drops dead
    // claimants and takes its lieges from the holders. A loaded game keeps the lieges it saved.
    void ValidateTitlesAtGameStart();
    // The repair passes of a campaign started from history, in this order: the hierarchy history left
    // (created titles take their base title's history, vacant titles lose vassals and liege, each county and
    // its first barony get one holder); rulers for titles without a holder (with replaceDead, also for
    // dead and unborn ones); then holders dead by history die.
    void SettleHistoryHierarchy();
    void FillVacantHolders(bool replaceDead);
    void KillDeadHolders();
    // The five passes in order, with the law validation of every valid title third.
    void RunHistoryRepairPasses();
    // Capitals not below the map's province count become 0; run once the map is complete.
    void CheckCapitals(int32_t provinceCount);

    // The job, minor and religious titles.
    const std::vector<CJobTitle*>& GetJobTitles() const { return m_JobTitles; }
    // The null job title when no job has the key.
    CJobTitle& FindJobTitle(const CString& key) const;
    CJobTitle& GetSpecialJobTitle(int32_t slot) const { return *m_SpecialJobs[slot]; }
    // Minor titles, then religious titles; entry 0 is the null minor title.
    const std::vector<CMinorTitle*>& GetMinorTitles() const { return m_MinorTitles; }
    CMinorTitle& FindMinorTitle(const CString& key) const;
    CMinorTitle& GetRegentTitle() const { return *m_RegentTitle; }
    // The title of a role after regent (MINOR_ROLE_APPOINTED_REGENT .. MINOR_ROLE_COMMANDER).
    CMinorTitle& GetSpecialMinorTitle(int32_t role) const { return *m_SpecialMinorTitles[role]; }
    const std::vector<CReligiousTitle*>& GetReligiousTitles() const { return m_ReligiousTitles; }
    CReligiousTitle& FindReligiousTitle(const CString& key) const;
    // Titles of any kind with is_voter, in load order.
    const std::vector<CTitle*>& GetVoterTitles() const { return m_VoterTitles; }
    CTitle* FindVoterTitle(const CString& key) const;

    // Every job title resolves its job actions, once the job-action database is loaded.
    void LinkJobActions();
    // The loaders of the four title folders.
    void LoadLandedTitles();
    void LoadMinorTitles();
    void LoadJobTitles();
    void LoadReligiousTitles();
    // Logs the record of a title defined a second time, with the reader's file and line.
    void LogTitleAlreadyExists(const CString& key, const CParser& parser) const;

private:
    void ClearLandedTitles();
    void ClearMinorTitles();
    void ClearJobTitles();
    void RegisterVoter(CTitle& title);
    void RemoveLanded(CLandedTitle& title);
    void ReadLandedTitleFile(CParser& parser);
    template <class Title, class Register>
    void ReadSmallTitleFile(CParser& parser, int32_t& nextId, Register&& registerTitle);

    struct SPaganCoatOfArms
    {
        CLandedTitle* title;
        CCoatOfArms coatOfArms;
    };

    NameHashTable<CLandedTitle, STitleKey> m_LandedByKey{LandedBucketCount};
    std::vector<CLandedTitle*> m_LandedTitles;
    // The characters ClearHolders has let go of and that are still to be freed.
    std::unordered_set<const CCharacter*> m_ClearedHolders;
    std::vector<CLandedTitle*> m_CreatedTitles;
    std::vector<CLandedTitle*> m_ReligiousHeads;
    std::vector<CLandedTitle*> m_HolyOrders;
    std::vector<CLandedTitle*> m_Mercenaries;
    NameHashTable<CJobTitle, STitleKey> m_JobByKey{SmallBucketCount};
    std::vector<CJobTitle*> m_JobTitles;
    NameHashTable<CTitle, STitleKey> m_VotersByKey{SmallBucketCount};
    std::vector<CTitle*> m_VoterTitles;
    CMinorTitle* m_RegentTitle;
    CMinorTitle* m_SpecialMinorTitles[MINOR_ROLE_COUNT];
    CLandedTitle* m_RebelTitle;
    CJobTitle* m_SpecialJobs[SPECIAL_JOB_COUNT];
    NameHashTable<CMinorTitle, STitleKey> m_MinorByKey{SmallBucketCount};
    std::vector<CMinorTitle*> m_MinorTitles;
    NameHashTable<CReligiousTitle, STitleKey> m_ReligiousByKey{SmallBucketCount};
    std::vector<CReligiousTitle*> m_ReligiousTitles;
    int32_t m_NextLandedId = 1;
    int32_t m_BaronyCount = 0;
    std::vector<SPaganCoatOfArms> m_PaganCoatsOfArms;
    std::vector<std::pair<CLandedTitle*, int32_t>> m_PendingTemporary;
    // Owners of the titles the lists point to; the null titles are not the database's.
    std::vector<std::unique_ptr<CLandedTitle>> m_OwnedLanded;
    std::vector<std::unique_ptr<CTitle>> m_OwnedSmall;
};
