// CReligionGroup: a group of religions of common/religions with its settings, names and member religions.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/persistent/persistent.h"

class CLandedTitle;
class CReligion;
class CScope;

class CReligionGroup : public CPersistent
{
public:
    // The defaults of a group without keys; the display name is the key's text (empty for the null
    // group's key "none") and the flags that the key decides are set from it.
    CReligionGroup(const CString& key, int32_t index);
    CReligionGroup(const CReligionGroup&) = delete;
    CReligionGroup& operator=(const CReligionGroup&) = delete;
    ~CReligionGroup() override;

    virtual bool IsValid() const { return true; }

    // The group's own keys; any other key with a block is a member religion, read or made through the
    // religion database.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // name, when the group carries a name override: the save form of a group.
    void WriteMembers(CScriptWriter& writer) const override;

    const CString& GetKey() const { return m_Key; }
    // The position in the database's group list; -1 for the null group.
    int32_t GetIndex() const { return m_Index; }

    // Member templates in reading order.
    const std::vector<CReligion*>& GetReligions() const { return m_Religions; }
    void AddReligion(CReligion& religion) { m_Religions.push_back(&religion); }
    void RemoveReligion(const CReligion& religion);

    // The name override becomes the name, or nothing when the name is the key; the display name is the
    // name's text when it is a localisation key, else the name.
    void SetName(const CString& name);
    // SetName with the pattern key's text, its variable INSERT replaced by the value.
    void SetNameFromPattern(const CString& patternKey, const CString& value);
    CString GetName() const { return m_DisplayName; }
    const CString& GetNameOverride() const { return m_NameOverride; }

    // The alternate_start condition for the live form of the first member religion; true without one.
    bool IsAlternateStartAllowed() const;
    // The holy sites of every member religion that has provinces, duplicates kept.
    std::vector<CLandedTitle*> GetHolySitesOfActiveReligions() const;

    bool IsPaganGroup() const { return m_IsPagan; }
    bool IsIndianGroup() const { return m_IsIndian; }
    bool IsMuslim() const { return m_IsMuslim; }
    bool IsChristian() const { return m_IsChristian; }
    bool IsJewishGroup() const { return m_IsJewish; }
    bool IsZoroastrianGroup() const { return m_IsZoroastrian; }
    bool IsPlayable() const { return m_Playable; }
    // Children under a theocracy inherit claims from their parents (priests_can_inherit of the group).
    bool AdmitsTheocraticClaimants() const { return m_TheocraticClaimants; }
    void SetTheocraticClaimants(bool admits) { m_TheocraticClaimants = admits; }
    bool IsAIPeaceful() const { return m_AIPeaceful; }
    bool HasCoatOfArmsOnBaronyOnly() const { return m_CoaOnBaronyOnly; }
    bool HasHeirDesignation() const { return m_HeirDesignation; }
    bool IsHostileWithinGroup() const { return m_HostileWithinGroup; }
    bool DoesAIFabricateClaims() const { return m_AIFabricateClaims; }
    bool MergesRepublicInterface() const { return m_MergeRepublicInterface; }
    const CString& GetCrusadeCasusBelli() const { return m_CrusadeCB; }
    const CString& GetPietyNameKey() const { return m_PietyName; }
    // Index of the graphical culture type; -1 for none.
    int32_t GetGraphicalCulture() const { return m_GraphicalCulture; }
    const std::vector<CString>& GetMaleNames() const { return m_MaleNames; }
    const std::vector<CString>& GetFemaleNames() const { return m_FemaleNames; }
    const std::vector<CString>& GetInterfaceSkins() const { return m_InterfaceSkins; }
    int32_t GetReligiousClothingHead() const { return m_ClothingHead; }
    int32_t GetReligiousClothingPriest() const { return m_ClothingPriest; }
    const CColor& GetColor() const { return m_Color; }
    int32_t GetAIConvertSameGroup() const { return m_AIConvertSameGroup; }
    int32_t GetAIConvertOtherGroup() const { return m_AIConvertOtherGroup; }
    // Keyword ids of key + "_opinion" and key + "_church_opinion".
    int32_t GetOpinionKeyword() const { return m_OpinionKeyword; }
    int32_t GetChurchOpinionKeyword() const { return m_ChurchOpinionKeyword; }

    // The group's alternate_start condition: holds until the script framework reads conditions, and
    // tests may make it fail.
    std::function<bool(const CScope&)> m_AlternateStart;

protected:
    void SetColor(const CColor& color) { m_Color = color; }

private:
    void ReadMemberReligion(CParser& parser);

    CString m_Key;
    CString m_NameOverride;
    CString m_DisplayName;
    CString m_CrusadeCB;
    CString m_PietyName = "PIETY";
    std::vector<CReligion*> m_Religions;
    std::vector<CString> m_MaleNames;
    std::vector<CString> m_FemaleNames;
    std::vector<CString> m_InterfaceSkins;
    CColor m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_Index;
    int32_t m_GraphicalCulture = -1;
    int32_t m_ClothingHead = -1;
    int32_t m_ClothingPriest = -1;
    int32_t m_AIConvertSameGroup = 3;
    int32_t m_AIConvertOtherGroup = 3;
    int32_t m_OpinionKeyword = 0;
    int32_t m_ChurchOpinionKeyword = 0;
    bool m_IsIndian;
    bool m_IsPagan;
    bool m_IsMuslim;
    bool m_IsChristian;
    bool m_IsJewish;
    bool m_IsZoroastrian;
    bool m_Playable = false;
    bool m_TheocraticClaimants = false;
    bool m_AIPeaceful = false;
    bool m_CoaOnBaronyOnly = true;
    bool m_HeirDesignation = false;
    bool m_HostileWithinGroup = false;
    bool m_AIFabricateClaims = true;
    bool m_MergeRepublicInterface = false;
};

// The group of every failed look-up and of the null religion: key "none", index -1, never valid.
CReligionGroup& GetNullReligionGroup();
