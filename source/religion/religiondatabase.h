// ReligionDatabase: the single owner of the religion groups, the religions (each template with its live
// religion) and the religion features of common/religions and common/religion_features.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/namehashtable.h"
#include "korvathlib/date.h"

class CCharacter;
class CLandedTitle;
class CParser;
class CReligion;
class CReligionFeature;
class CReligionFeatureGroup;
class CReligionGroup;
class CReligionInstance;
class CScope;
class CScriptWriter;

// Loading and every change run on the main thread; RollFeatures may run on any thread, each with its own
// list.
class ReligionDatabase
{
public:
    // Every 511 buckets of the key hash.
    static constexpr uint32_t HashBuckets = 511;
    // Fewer holy sites than this after the check are reported.
    static constexpr int32_t MinHolySites = 5;
    // The expansion content bits the religion rules read: heresies taking over from their parents, the
    // invasion from the west with its religion, and religion features with the reformation design.
    static constexpr uint32_t HeresyTakeoverContent = 1u << 8;
    static constexpr uint32_t AztecReligionContent = 1u << 10;
    static constexpr uint32_t ReligionFeaturesContent = 1u << 18;

    // The religion of each province counted, given to the visitor: with heldLandOnly only land provinces
    // outside the sea zones whose county has a holder. The provinces provide it once they exist.
    using ProvinceReligionSource =
        std::function<void(bool heldLandOnly, const std::function<void(const CReligion&)>& visit)>;

    // The program's database, created empty on first use.
    static ReligionDatabase& Instance();
    // Deletes the program's database; the next Instance makes an empty one.
    static void Destroy();

    ReligionDatabase();
    ReligionDatabase(const ReligionDatabase&) = delete;
    ReligionDatabase& operator=(const ReligionDatabase&) = delete;
    ~ReligionDatabase();

    // The feature groups, then the religion groups and religions; intermarriage resolved at the end, one
    // "Setup" line per group.
    void Load();
    void LoadFeatureGroups();
    // Back to the null group and the null religion only.
    void Clear();
    // The top-level statements of one file of common/religions.
    void ReadReligionFile(CParser& parser);
    // After every file: intermarriage, the log lines and the religions the rules name by key.
    void FinishLoading();
    // The top-level statements of one file of common/religion_features.
    void ReadFeatureFile(CParser& parser);

    // The live religion of the key, exact bytes; null when none has it.
    CReligionInstance* GetReligion(const CString& key) const;
    // The live religion at the index; the null religion out of range.
    CReligionInstance& GetReligionByIndex(int32_t index) const;
    // The null group when none has the key.
    CReligionGroup& GetReligionGroup(const CString& key) const;
    // Gives the template the next index and makes, registers and returns its live religion.
    CReligionInstance& AddReligion(std::unique_ptr<CReligion> religionTemplate);
    // Index 0 is the null religion (and the null group).
    const std::vector<CReligionInstance*>& GetReligions() const { return m_Religions; }
    const std::vector<CReligionGroup*>& GetReligionGroups() const { return m_Groups; }
    const std::vector<CString>& GetReligionKeys() const { return m_ReligionKeys; }
    CReligionInstance& GetOrthodoxReligion() const { return *m_Orthodox; }
    CReligionInstance& GetCatholicReligion() const { return *m_Catholic; }
    CReligionInstance& GetTengriReligion() const { return *m_Tengri; }

    // Feature groups in order of first appearance; the group of a keyword is made when missing.
    const std::vector<std::unique_ptr<CReligionFeatureGroup>>& GetFeatureGroups() const { return m_FeatureGroups; }
    CReligionFeatureGroup& GetFeatureGroup(int32_t keyword);
    // The first feature of that keyword over all groups; null when none.
    const CReligionFeature* FindFeature(int32_t keyword) const;
    // One feature per slot of every group, for the religion (the reformed form of the character's own
    // without one), one seed for the whole roll. The list is the calling thread's and lasts until that
    // thread rolls again; empty while the content of the features is not enabled.
    const std::vector<const CReligionFeature*>& RollFeatures(const CCharacter& character, int32_t seed, bool weighted,
                                                             const CReligion* religion);
    // The calling thread's list of selected features, which the reformation view fills.
    static std::vector<const CReligionFeature*>& AccessSelectedFeatures();

    // Holy sites and pentarchy seats from the title files: the title is a holy site of the religion's
    // template, a seat of every pentarchy religion for yes or of the religion the value names.
    void AddHolySite(CLandedTitle& title, const CString& religionKey);
    void AddPentarch(CLandedTitle& title, const CString& value);
    // Marks every holy site and lends a religion with too few its parent's; works on the templates or on
    // the live religions.
    void CheckHolySites(bool templates);
    void UpdateHolySiteLocations();

    // Every live religion back to its template: at the end of loading.
    void ResetToTemplates();
    // A new game: the templates again, and every group its key as name.
    void ResetForNewGame();
    // The game screen of a started or loaded game: every religion whose start date is not after today is
    // enabled.
    void EnableStartedReligions(CDate today);
    // The monthly update of every religion, in list order.
    void MonthlyUpdate();

    void SetProvinceReligionSource(ProvinceReligionSource source) { m_ProvinceSource = std::move(source); }
    // Visits the provinces' religions; nothing while no province source is set.
    void VisitProvinceReligions(bool heldLandOnly, const std::function<void(const CReligion&)>& visit) const;
    // The ledger's counts: every religion's recounted provinces from the provinces.
    void RecountProvinces();

    // The save blocks: religion holds every valid live religion under its key, religion_group every valid
    // group with a name override. Their readers give a known key's block to its record and report others.
    void WriteReligionBlock(CScriptWriter& writer) const;
    void WriteReligionGroupBlock(CScriptWriter& writer) const;
    void ReadReligionBlock(CParser& parser);
    void ReadReligionGroupBlock(CParser& parser);

    // secret_religion_visibility_trigger: holds until the script framework reads conditions.
    std::function<bool(const CScope&)> m_SecretReligionVisibility;

private:
    struct SKeyOf
    {
        const CString& operator()(const CReligionInstance& religion) const;
    };

    NameHashTable<CReligionInstance, SKeyOf> m_NameHash;
    std::vector<CReligionGroup*> m_Groups;
    std::vector<CReligionInstance*> m_Religions;
    std::vector<std::unique_ptr<CReligionGroup>> m_OwnedGroups;
    std::vector<std::unique_ptr<CReligionInstance>> m_OwnedReligions;
    std::vector<std::unique_ptr<CReligionFeatureGroup>> m_FeatureGroups;
    std::vector<CString> m_ReligionKeys;
    int32_t m_NextIndex = 0;
    CReligionInstance* m_Orthodox;
    CReligionInstance* m_Catholic;
    CReligionInstance* m_Tengri;
    ProvinceReligionSource m_ProvinceSource;
};
