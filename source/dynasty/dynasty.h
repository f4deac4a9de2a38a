// CDynasty: a family of the world, identified as {67, number}: its name, culture and religion of origin,
// members in birth order, coats of arms, decadence, flags and modifiers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/coamanager/coatofarms.h"
#include "source/script/flagset.h"

class CCharacter;
class CCulture;
class CKeyedModifier;
class CLandedTitle;
class CReligion;
class CTooltipText;

inline constexpr uint32_t DYNASTY_ID_TYPE = 67;

class CDynasty : public CPersistentIdObject
{
public:
    // Decadence is stored 25 below the value shown and kept within -25 ... 75 (raw 15-bit fractions).
    static constexpr int64_t MinDecadence = -819200;
    static constexpr int64_t MaxDecadence = 2457600;
    static constexpr int64_t ShownDecadenceOffset = 819200;
    // The effect's factors on the negative and the positive side: 1/25 and 1/75, truncated.
    static constexpr int64_t NegativeEffectFactor = 1310;
    static constexpr int64_t PositiveEffectFactor = 436;
    static constexpr int32_t DefaultDemesneFraction = 500;

    // The null culture and religion when none are given; both coats of arms start with the default religion.
    explicit CDynasty(const CString& name = CString(), const CCulture* culture = nullptr,
                      const CReligion* religion = nullptr);
    CDynasty(const CDynasty&) = delete;
    CDynasty& operator=(const CDynasty&) = delete;
    ~CDynasty() override;

    // {67, counter + 1}; the counter becomes that number.
    void AssignNewId();
    void RegisterWithId(const CPersistentId& id);
    uint32_t GetId() const { return GetPersistentId().GetId(); }

    virtual bool IsValid() const { return true; }
    const CString& GetNameRef() const { return m_Name; }
    virtual CString GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }
    // The last word of the name, after its last apostrophe.
    CString GetLastNamePart() const;

    const CCulture& GetCulture() const { return *m_Culture; }
    void SetCulture(const CCulture& culture) { m_Culture = &culture; }
    const CReligion& GetReligion() const { return *m_Religion; }
    void SetReligion(const CReligion& religion) { m_Religion = &religion; }
    CLandedTitle* GetDynastyTitle() const { return m_DynastyTitle; }
    // A title naming the dynasty makes it immune to pruning.
    void SetDynastyTitle(CLandedTitle* title);

    bool IsDefined() const { return m_Defined; }
    void SetDefined(bool defined) { m_Defined = defined; }
    bool IsModified() const { return m_Modified; }
    void SetModified(bool modified) { m_Modified = modified; }
    bool IsImmuneToPruning() const { return m_ImmuneToPruning; }
    void SetImmuneToPruning(bool immune) { m_ImmuneToPruning = immune; }
    bool IsUsedForRandom() const { return m_UsedForRandom; }
    bool CanAppear() const { return m_CanAppear; }
    bool HasDivineBlood() const { return m_DivineBloodOverride; }
    const CString& GetForcedReligionGroup() const { return m_ForcedReligionGroup; }
    const CFlagSet& GetFlags() const { return m_Flags; }
    CFlagSet& AccessFlags() { return m_Flags; }
    int32_t GetListPosition() const { return m_ListPosition; }
    void SetListPosition(int32_t position) { m_ListPosition = position; }

    // Members, living and dead, the earliest-born first.
    const std::vector<CCharacter*>& GetMembers() const { return m_Members; }
    // Nothing for an invalid dynasty, a character without identity or one already in.
    void AddMember(CCharacter& member);
    void RemoveMember(const CCharacter& member);
    // Every member leaves; they are left without a dynasty.
    void ClearMembers();
    bool HasMember(const CCharacter& member) const;
    // Ruler data not marked dying, and no death date or today within birth and death.
    static bool IsLivingMember(const CCharacter& member);
    void GetLivingMembers(std::vector<CCharacter*>& out) const;
    int32_t CountLivingMembers(bool menOnly) const;
    // The living member born by today whose demesne's titles weigh most; the null character when none.
    CCharacter& GetHead(bool& player) const;
    CCharacter& GetFirstTitledMember() const;
    // The weight of the house's titles: for every member the titles of its demesne (of its own title list
    // when it is dead or outside its life dates), each adding its tier's dynasty-prestige value; a barony
    // counts only when it is not its province's primary one. 0 for an invalid dynasty.
    CFixedPoint GetTitleScore() const;

    // Coats of arms.
    const CCoatOfArms& GetCoatOfArms() const { return m_CoatOfArms; }
    const CCoatOfArms& GetStartingCoatOfArms() const { return m_StartingCoatOfArms; }
    bool IsArmsFixed() const { return m_ArmsFixed; }
    void SetArmsFixed(bool fixed) { m_ArmsFixed = fixed; }
    // The religion of origin when valid, else the first member's, else the null character's.
    const CReligion& GetCoatOfArmsReligion() const;
    // Unless forced, nothing for fixed arms or an invalid dynasty.
    void SetCoatOfArms(const CCoatOfArms& coatOfArms, bool forced);
    // A new coat of arms when the religion it should follow is not the one the current one was made for.
    void RefreshCoatOfArms();
    // Back to what the definition gives, before a new game or a second definition; members and name stay.
    void ResetToDefinition();

    // Modifiers.
    const std::vector<std::unique_ptr<CKeyedModifier>>& GetModifiers() const { return m_Modifiers; }
    bool ContainsModifierWithKey(const CString& key) const;
    // A copy of the modifier, unless it is null, the dynasty invalid or without members, or one of its key is held.
    void AddModifier(const CKeyedModifier* modifier);
    // Appends the modifier as reading a definition or save does, without the checks of AddModifier.
    void AppendModifier(std::unique_ptr<CKeyedModifier> modifier);
    void RemoveModifier(const CKeyedModifier& modifier);
    bool HasModifier(const CKeyedModifier* modifier) const;
    void ClearModifiers();

    // Decadence.
    CFixedPoint64 GetDecadence() const { return m_Decadence; }
    void SetDecadence(CFixedPoint64 decadence) { m_Decadence = decadence; }
    int32_t GetRealmSize() const { return m_RealmSize; }
    int32_t GetDemesneFraction() const { return m_DemesneFraction; }
    // The monthly update: demesne fraction, realm size, the members' gains, the yearly counters in January
    // and the coat of arms.
    void UpdateDecadence();
    int32_t ComputeRealmSize() const;
    // The sum of the members' gains; with a text, the decadence tooltip appended to it.
    CFixedPoint64 GetDecadenceChange(CString* text) const;
    // (decadence < 0 ? 1310 : 436) x decadence >> 15: about -1 to 1.
    CFixedPoint64 GetDecadenceEffect() const;
    void AddBattleDecadence(CFixedPoint64 change);
    void AddSiegeDecadence(CFixedPoint64 change);
    void AddEventDecadence(CFixedPoint64 change);
    void AddTitleGrantDecadence(CFixedPoint64 change);
    // This year's decadence from battles, sieges, events and title grants.
    CFixedPoint64 GetBattleDecadence() const { return m_BattleDecadence; }
    CFixedPoint64 GetSiegeDecadence() const { return m_SiegeDecadence; }
    CFixedPoint64 GetEventDecadence() const { return m_EventDecadence; }
    CFixedPoint64 GetTitleGrantDecadence() const { return m_TitleGrantDecadence; }
    // The dynasty's tooltip: its house line and modifiers in the heading, the dynasty texts in the body.
    void GetTooltipText(CTooltipText& tooltip) const;

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    void AddClampedDecadence(CFixedPoint64 change);
    int32_t ComputeDemesneFraction(const CCharacter& head) const;

    CString m_Name;
    CLandedTitle* m_DynastyTitle = nullptr;
    CFixedPoint64 m_Decadence;
    CFixedPoint64 m_BattleDecadence;
    CFixedPoint64 m_SiegeDecadence;
    CFixedPoint64 m_EventDecadence;
    CFixedPoint64 m_TitleGrantDecadence;
    bool m_ImmuneToPruning = false;
    bool m_Defined = false;
    bool m_StartingArmsFixed = false;
    bool m_ArmsFixed = false;
    bool m_DivineBlood = false;
    bool m_DivineBloodOverride = false;
    bool m_UsedForRandom = true;
    bool m_CanAppear = true;
    int32_t m_RealmSize = 0;
    const CCulture* m_Culture;
    const CReligion* m_Religion;
    std::vector<CCharacter*> m_Members;
    CCoatOfArms m_StartingCoatOfArms;
    CCoatOfArms m_CoatOfArms;
    int32_t m_ListPosition = 0;
    int32_t m_DemesneFraction = DefaultDemesneFraction;
    CString m_ForcedReligionGroup;
    CFlagSet m_Flags;
    std::vector<std::unique_ptr<CKeyedModifier>> m_Modifiers;
    bool m_Modified = false;
};

// The dynasty of characters without one ("NO_DYNASTY", {67, 0}); never valid, it keeps no members.
CDynasty& GetNullDynasty();

// The last dynasty id handed out: the highest defined id after loading, raised by every id a save names.
int32_t GetDynastyIdCounter();
void SetDynastyIdCounter(int32_t counter);

// The decadence tooltip of a dynasty whose members' change is the given one.
void AppendDecadenceTooltip(const CDynasty& dynasty, CFixedPoint64 change, CString& text);
