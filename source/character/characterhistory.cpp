// The commands of a character's history: reading each from its key and value, and applying it forwards or
// restoring what it found backwards, so that a backward replay in reverse order returns the character to
// its earlier state.
#include "source/character/characterhistory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/effect/effect.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/nickname/nicknamedatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/script/scope.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {
// The character registered under the id, or null when no character has it.
CCharacter* LookUpHistoryCharacter(int32_t id)
{
    return dynamic_cast<CCharacter*>(FindPersistentObject(CPersistentId(CHARACTER_ID_TYPE, uint32_t(id))));
}

// The character of the id; the null character when there is none.
CCharacter& FindHistoryCharacter(int32_t id)
{
    CCharacter* character = LookUpHistoryCharacter(id);
    return character != nullptr ? *character : GetNullCharacter();
}

CCharacterManager* HistoryCharacterManager()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? &state->GetCharacterManager() : nullptr;
}

bool IsListedCharacter(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

// The id as the history's messages write it.
uint32_t HistoryId(const CCharacter& character)
{
    return character.GetId();
}

// Whole years from the birth date to the date.
int32_t YearsAt(const CCharacter& character, CDate date)
{
    const int64_t hours = int64_t(date.GetHours()) - character.GetBirthDate().GetHours();
    return int32_t(hours / (int64_t(CDate::HoursPerDay) * CDate::DaysPerYear));
}

// A yes or no value; other text is reported "Malformed" and keeps the default.
bool ReadHistoryFlag(CParser& parser, bool& value)
{
    return parser.ReadBool(value);
}

// --- Base data ---------------------------------------------------------------------------------------

void ReadHistoryValue(CParser& parser, CString& value)
{
    parser.ReadString(value);
}

void ReadHistoryValue(CParser& parser, int32_t& value)
{
    parser.ReadInt(value);
}

void ReadHistoryValue(CParser& parser, bool& value)
{
    ReadHistoryFlag(parser, value);
}

void ReadHistoryValue(CParser& parser, CFixedPoint& value)
{
    parser.ReadFixedPoint(value);
}

// The shape of the commands that set one value: forwards the command keeps the value it finds and puts
// Wanted, backwards it puts back what it found. Get and Put name the value of the character; a command
// whose Runs is false does nothing either way. One that never ran forwards puts back 0, empty, or for a
// pointer the object None gives.
template <typename TValue, typename TBase = CCharacterHistoryEntry, auto None = nullptr>
class CKeptHistoryEntry : public TBase
{
public:
    using TBase::TBase;
    void Execute(bool forward) override
    {
        if (!Runs())
            return;
        if (forward)
            m_Saved = Get();
        Put(forward ? Wanted() : m_Saved, forward);
    }

protected:
    virtual bool Runs() const { return true; }
    virtual TValue Wanted() const = 0;
    virtual TValue Get() const = 0;
    // forward is false when the value put back is the one found.
    virtual void Put(const TValue& value, bool forward) const = 0;

private:
    static TValue NoValue()
    {
        if constexpr (std::is_same_v<decltype(None), std::nullptr_t>)
            return TValue{};
        else
            return &None();
    }

    TValue m_Saved = NoValue();
};

// A kept value read from the statement itself.
template <typename TValue>
class CKeptValueHistoryEntry : public CKeptHistoryEntry<TValue>
{
public:
    using CKeptHistoryEntry<TValue>::CKeptHistoryEntry;

protected:
    bool ReadValue(CParser& parser) override
    {
        ReadHistoryValue(parser, m_Value);
        return true;
    }
    TValue Wanted() const override { return m_Value; }

    TValue m_Value{};
};

// A command naming an entry of a database by its key, looked up when read. Find gives the entry, or null
// when the key names none: then the command is dropped, once Refuse has said why.
template <typename TNamed>
class CNamedHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;

protected:
    bool ReadValue(CParser& parser) override
    {
        CString key;
        parser.ReadString(key);
        m_Named = Find(key);
        if (m_Named != nullptr)
            return true;
        Refuse(parser, key);
        return false;
    }
    virtual TNamed* Find(const CString& key) const = 0;
    virtual void Refuse(CParser&, const CString&) const {}

    TNamed* m_Named = nullptr;
};

// The entry when it is a real one, else null.
template <typename TNamed>
TNamed* ValidHistoryEntry(TNamed& named)
{
    return named.IsValid() ? &named : nullptr;
}

// A named entry that the command sets as the character's one value of its kind.
template <typename TNamed, auto None>
class CKeptNamedHistoryEntry : public CKeptHistoryEntry<const TNamed*, CNamedHistoryEntry<const TNamed>, None>
{
public:
    using CKeptHistoryEntry<const TNamed*, CNamedHistoryEntry<const TNamed>, None>::CKeptHistoryEntry;

protected:
    const TNamed* Wanted() const override { return this->m_Named; }
};

// add_... and remove_...: a command that puts an entry into one of the character's lists or takes it out,
// as its key says; backwards it does the opposite. forward tells Add and Remove whether the step is the
// command's own; a command whose Runs is false does nothing either way.
template <int32_t RemoveKey, typename TBase>
class CListHistoryEntry : public TBase
{
public:
    using TBase::TBase;
    void Execute(bool forward) override
    {
        if (!Runs(forward))
            return;
        if (Adds() == forward)
            Add(forward);
        else
            Remove(forward);
    }

protected:
    // Whether the command's key is one that adds.
    bool Adds() const { return this->GetType() != RemoveKey; }
    virtual bool Runs(bool) const { return true; }
    virtual void Add(bool forward) = 0;
    virtual void Remove(bool forward) = 0;
};

class CNameHistoryEntry : public CKeptValueHistoryEntry<CString>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    CString Get() const override { return GetOwner().GetFirstName(); }
    void Put(const CString& value, bool) const override { GetOwner().SetName(value); }
};

class CDnaHistoryEntry : public CKeptValueHistoryEntry<CString>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    CString Get() const override { return GetOwner().GetDna(); }
    void Put(const CString& value, bool) const override { GetOwner().SetDna(value); }
};

// properties and prp: the portrait properties, marked as set explicitly.
class CPropertiesHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward) {
            m_Saved = owner.GetPortraitProperties();
            m_SavedPending = owner.ArePortraitPropertiesPending();
            owner.SetPortraitProperties(m_Properties);
            owner.ClearPortraitPropertiesPending();
        } else {
            owner.SetPortraitProperties(m_Saved);
            owner.SetPortraitPropertiesPending(m_SavedPending);
        }
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadString(m_Properties);
        return true;
    }

private:
    CString m_Properties;
    CString m_Saved;
    bool m_SavedPending = true;
};

// female, occluded, disallow_random_traits and easter_egg: one flag of the character.
class CFlagHistoryEntry : public CKeptValueHistoryEntry<bool>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    bool ReadValue(CParser& parser) override
    {
        if (GetType() != KW_occluded)
            return CKeptValueHistoryEntry::ReadValue(parser);
        CString text;
        parser.ReadString(text);
        m_Value = text == "yes";
        return true;
    }
    bool Get() const override
    {
        const CCharacter& owner = GetOwner();
        switch (GetType()) {
        case KW_female:
            return owner.IsFemale();
        case KW_occluded:
            return (owner.GetFlags() & CHARACTER_OCCLUDED) != 0;
        case KW_disallow_random_traits:
            return owner.IsDisallowRandomTraits();
        default:
            return owner.IsEasterEgg();
        }
    }
    void Put(const bool& value, bool) const override
    {
        CCharacter& owner = GetOwner();
        switch (GetType()) {
        case KW_female:
            owner.SetFemale(value);
            break;
        case KW_occluded:
            owner.SetFlag(CHARACTER_OCCLUDED, value);
            break;
        case KW_disallow_random_traits:
            owner.SetDisallowRandomTraits(value);
            break;
        default:
            owner.SetEasterEgg(value);
            break;
        }
    }
};
using CFemaleHistoryEntry = CFlagHistoryEntry;
using COccludedHistoryEntry = CFlagHistoryEntry;
using CDisallowRandomTraitsHistoryEntry = CFlagHistoryEntry;
using CEasterEggHistoryEntry = CFlagHistoryEntry;

class CImmortalAgeHistoryEntry : public CKeptValueHistoryEntry<int32_t>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    int32_t Get() const override { return GetOwner().GetImmortalAge(); }
    void Put(const int32_t& value, bool forward) const override
    {
        GetOwner().SetImmortalAge(forward ? std::max(value, 0) : value);
    }
};

// martial, diplomacy, stewardship, intrigue and learning: the base value, held within 0 .. 100.
class CAttributeHistoryEntry : public CKeptValueHistoryEntry<int32_t>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    int32_t Get() const override { return GetOwner().GetBaseAttributes().Get(AttributeFromKeyword(GetType())); }
    void Put(const int32_t& value, bool forward) const override
    {
        CCharacterAttributes& attributes = GetOwner().AccessBaseAttributes();
        const int32_t attribute = AttributeFromKeyword(GetType());
        if (forward)
            attributes.SetClamped(attribute, value);
        else
            attributes.Set(attribute, value);
    }
};
using CMartialHistoryEntry = CAttributeHistoryEntry;
using CDiplomacyHistoryEntry = CAttributeHistoryEntry;
using CStewardshipHistoryEntry = CAttributeHistoryEntry;
using CIntrigueHistoryEntry = CAttributeHistoryEntry;
using CLearningHistoryEntry = CAttributeHistoryEntry;

// fertility, health, prestige and piety: a value of the ruler data in thousandths.
class CRulerValueHistoryEntry : public CKeptValueHistoryEntry<CFixedPoint>
{
public:
    using CKeptValueHistoryEntry::CKeptValueHistoryEntry;

protected:
    CFixedPoint Get() const override
    {
        const CCharRulerData* ruler = GetOwner().GetRulerData();
        if (ruler == nullptr)
            return CFixedPoint();
        switch (GetType()) {
        case KW_fertility:
            return ruler->m_Fertility;
        case KW_health:
            return ruler->m_Health;
        case KW_prestige:
            return ruler->m_Prestige;
        default:
            return ruler->m_Piety;
        }
    }
    void Put(const CFixedPoint& value, bool) const override
    {
        CCharacter& owner = GetOwner();
        CCharRulerData* ruler = owner.GetRulerData();
        switch (GetType()) {
        case KW_fertility:
            owner.SetFertility(value);
            break;
        case KW_health:
            owner.SetHealth(value);
            break;
        case KW_prestige:
            if (ruler != nullptr)
                ruler->m_Prestige = value;
            break;
        default:
            if (ruler != nullptr)
                ruler->m_Piety = value;
            break;
        }
    }
};
using CFertilityHistoryEntry = CRulerValueHistoryEntry;
using CHealthHistoryEntry = CRulerValueHistoryEntry;
using CPrestigeHistoryEntry = CRulerValueHistoryEntry;
using CPietyHistoryEntry = CRulerValueHistoryEntry;

class CWealthHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward) {
            // Thousandths of the 15-bit value, rounded in single precision.
            const float gold = float(owner.GetWealth().GetRaw()) / float(CFixedPoint64::Scale);
            m_Saved = int32_t(std::floor(gold * 1000.0f + 0.5f));
        }
        const int64_t thousandths = forward ? m_Value.GetRaw() : m_Saved;
        owner.SetWealth(CFixedPoint64::FromRaw(thousandths * (int64_t(1) << 30) / 32768000));
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadFixedPoint(m_Value);
        return true;
    }

private:
    CFixedPoint m_Value;
    int32_t m_Saved = 0;
};

// Adds to the dynasty's decadence within its bounds; backwards it takes away what was really added.
class CDecadenceHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    // The whole value counts in the dynasty's running total, while the decadence itself stops at its bounds;
    // backwards both lose what they gained.
    void Execute(bool forward) override
    {
        CDynasty& dynasty = GetOwner().GetDynasty();
        if (!dynasty.IsValid())
            return;
        const int64_t before = dynasty.GetDecadence().GetRaw();
        if (forward) {
            dynasty.AddEventDecadence(m_Value);
            m_Applied = dynasty.GetDecadence().GetRaw() - before;
            return;
        }
        dynasty.AddEventDecadence(CFixedPoint64::FromRaw(-m_Value.GetRaw()));
        dynasty.SetDecadence(
            CFixedPoint64::FromRaw(std::clamp(before - m_Applied, CDynasty::MinDecadence, CDynasty::MaxDecadence)));
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadFixedPoint64(m_Value);
        return true;
    }

private:
    CFixedPoint64 m_Value;
    int64_t m_Applied = 0;
};

class CDynastyHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward)
            m_Saved = owner.GetDynasty().IsValid() ? int32_t(owner.GetDynasty().GetId()) : 0;
        CDynasty* dynasty = FindDynasty(forward ? m_Id : m_Saved);
        // A character that had no house before the entry has none again once it is taken back.
        if (!forward && m_Saved == 0)
            dynasty = &GetNullDynasty();
        if (dynasty == nullptr || !owner.IsValid())
            return;
        owner.SetDynasty(*dynasty);
        if (owner.GetRealmBlock() != nullptr)
            owner.EnsureDemesne().UpdateDynastyTitleNames(false);
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadInt(m_Id);
        if (FindDynasty(m_Id) == nullptr)
            LOG_LINE(LOG_ERROR) << "Reference to undefined dynasty. " << parser.GetLocation() << std::endl;
        return true;
    }

private:
    static CDynasty* FindDynasty(int32_t id)
    {
        if (id <= 0)
            return nullptr;
        return dynamic_cast<CDynasty*>(FindPersistentObject(CPersistentId(DYNASTY_ID_TYPE, uint32_t(id))));
    }

    int32_t m_Id = 0;
    int32_t m_Saved = 0;
};

class CCultureHistoryEntry : public CKeptNamedHistoryEntry<CCulture, GetNullCulture>
{
public:
    using CKeptNamedHistoryEntry::CKeptNamedHistoryEntry;

protected:
    const CCulture* Find(const CString& key) const override
    {
        return ValidHistoryEntry(CCultureDatabase::Instance().FindCulture(key));
    }
    void Refuse(CParser&, const CString& key) const override
    {
        LOG_LINE(LOG_ERROR) << "Failed to read culturechange for character " << HistoryId(GetOwner())
                            << " to TAG: " << key << std::endl;
    }
    const CCulture* Get() const override { return &GetOwner().GetCulture(); }
    void Put(const CCulture* const& culture, bool forward) const override
    {
        CCharacter& owner = GetOwner();
        if (forward && !owner.GetCulture().IsValid())
            owner.SetGraphicalCulture(*culture);
        owner.ChangeCulture(*culture, true);
    }
};

// religion and secret_religion.
class CReligionHistoryEntry : public CKeptNamedHistoryEntry<CReligion, GetNullReligion>
{
public:
    using CKeptNamedHistoryEntry::CKeptNamedHistoryEntry;

protected:
    const CReligion* Find(const CString& key) const override { return ReligionDatabase::Instance().GetReligion(key); }
    void Refuse(CParser&, const CString& key) const override
    {
        LOG_LINE(LOG_ERROR) << (IsSecret() ? "Failed to read secret_religion change for character "
                                           : "Failed to read religionchange for character ")
                            << HistoryId(GetOwner()) << " to TAG: " << key << std::endl;
    }
    const CReligion* Get() const override
    {
        return IsSecret() ? &GetOwner().GetSecretReligion() : &GetOwner().GetReligion();
    }
    void Put(const CReligion* const& religion, bool) const override
    {
        if (IsSecret())
            GetOwner().SetSecretReligion(*religion, false);
        else
            GetOwner().ChangeReligion(*religion, false, false);
    }

private:
    bool IsSecret() const { return GetType() == KW_secret_religion; }
};
using CSecretReligionHistoryEntry = CReligionHistoryEntry;

// add_trait, trait and remove_trait.
class CTraitHistoryEntry : public CListHistoryEntry<KW_remove_trait, CNamedHistoryEntry<const CTrait>>
{
public:
    using CListHistoryEntry::CListHistoryEntry;

protected:
    const CTrait* Find(const CString& key) const override
    {
        return ValidHistoryEntry(CTraitDatabase::Instance().FindByKey(key));
    }
    void Refuse(CParser& parser, const CString&) const override
    {
        LOG_LINE(LOG_ERROR) << "Reference to undefined trait. " << parser.GetLocation() << std::endl;
    }
    void Add(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward && owner.HasTrait(m_Named->GetIndex())) {
            LOG_LINE(LOG_ERROR) << "Trying to add trait '" << m_Named->GetKey() << "' despite character '"
                                << HistoryId(owner) << "' already having it." << std::endl;
        }
        if (forward && HasOppositeOf(owner, *m_Named)) {
            LOG_LINE(LOG_ERROR) << "Trying to add trait '" << m_Named->GetKey() << "' despite character '"
                                << HistoryId(owner) << "' already having the opposite of it." << std::endl;
        }
        owner.AddTrait(m_Named->GetIndex());
    }
    void Remove(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward && !owner.HasTrait(m_Named->GetIndex())) {
            LOG_LINE(LOG_ERROR) << "Trying to remove trait '" << m_Named->GetKey() << "' despite character '"
                                << HistoryId(owner) << "' not having it" << std::endl;
        }
        owner.RemoveTrait(m_Named->GetIndex());
    }

private:
    static bool HasOppositeOf(const CCharacter& character, const CTrait& trait)
    {
        const std::vector<uint16_t>& held = character.GetTraits();
        return std::any_of(held.begin(), held.end(), [&trait](uint16_t index) { return trait.IsOppositeOf(index); });
    }
};
using CAddTraitHistoryEntry = CTraitHistoryEntry;
using CRemoveTraitHistoryEntry = CTraitHistoryEntry;

// A key that names no nickname gives the null one.
class CGiveNicknameHistoryEntry : public CKeptNamedHistoryEntry<CNickname, GetNullNickname>
{
public:
    using CKeptNamedHistoryEntry::CKeptNamedHistoryEntry;

protected:
    const CNickname* Find(const CString& key) const override
    {
        return &CNicknameDatabase::Instance().FindNickname(key);
    }
    const CNickname* Get() const override { return &GetOwner().GetNickname(); }
    // Taken back from a character that had none, the nickname goes.
    void Put(const CNickname* const& nickname, bool forward) const override
    {
        if (forward || nickname->IsValid())
            GetOwner().GiveNickname(*nickname);
        else
            GetOwner().RemoveNickname(*m_Named);
    }
};

// add_claim and remove_claim: a pressed claim that is not weak.
class CClaimHistoryEntry : public CListHistoryEntry<KW_remove_claim, CNamedHistoryEntry<CLandedTitle>>
{
public:
    using CListHistoryEntry::CListHistoryEntry;

protected:
    CLandedTitle* Find(const CString& key) const override
    {
        return ValidHistoryEntry(CTitleDatabase::Instance().FindLandedTitle(key));
    }
    void Add(bool) override { GetOwner().AddClaim(*m_Named, true, false); }
    void Remove(bool) override { GetOwner().RemoveClaim(*m_Named); }
};
using CAddClaimHistoryEntry = CClaimHistoryEntry;
using CRemoveClaimHistoryEntry = CClaimHistoryEntry;

// give_job_title, which does nothing when run, and remove_title: a minor title, else a job title.
class CCourtTitleHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void Execute(bool forward) override
    {
        if (GetType() != KW_remove_title)
            return;
        CCharacter& owner = GetOwner();
        if (m_Minor != nullptr) {
            if (forward)
                owner.RemoveMinorTitle(*m_Minor, 0);
            else
                owner.GiveMinorTitle(*m_Minor, false);
        } else if (forward) {
            owner.RemoveJobTitle(0);
        } else {
            owner.GiveJobTitle(*m_Job);
        }
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        CString key;
        parser.ReadString(key);
        CTitleDatabase& titles = CTitleDatabase::Instance();
        if (CMinorTitle& minor = titles.FindMinorTitle(key); minor.IsValid()) {
            m_Minor = &minor;
            return true;
        }
        CJobTitle& job = titles.FindJobTitle(key);
        m_Job = &job;
        return job.IsValid();
    }

private:
    CMinorTitle* m_Minor = nullptr;
    CJobTitle* m_Job = nullptr;
};
using CGiveJobTitleHistoryEntry = CCourtTitleHistoryEntry;
using CRemoveTitleHistoryEntry = CCourtTitleHistoryEntry;

// The capital, resolved when run; it runs after every other command of its date.
class CCapitalHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    int32_t Priority() const override { return 1000; }
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (forward)
            m_Saved = owner.GetFirstBarony().GetKey();
        const CLandedTitle& title = CTitleDatabase::Instance().FindLandedTitle(forward ? m_Key : m_Saved);
        if (title.IsValid())
            owner.SetCapitalProvince(title.GetProvince());
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadString(m_Key);
        return true;
    }

private:
    CString m_Key;
    CString m_Saved;
};

// --- Family and court ------------------------------------------------------------------------------

// A command naming another character by its id, resolved when run.
class CCharacterIdHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.ReadInt(m_Id);
        return true;
    }
    CCharacter& Other() const { return FindHistoryCharacter(m_Id); }
    uint32_t OtherId() const { return uint32_t(m_Id); }
    int32_t m_Id = 0;
};

// father and mother: a parent born on or after the child is refused.
class CParentHistoryEntry : public CCharacterIdHistoryEntry
{
public:
    using CCharacterIdHistoryEntry::CCharacterIdHistoryEntry;
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        const bool father = GetType() == KW_father;
        CCharacter& parent = forward ? Other() : GetNullCharacter();
        if (forward && parent.IsValid() && parent.GetBirthDate() >= owner.GetBirthDate()) {
            LOG_LINE(LOG_ERROR) << (father ? "Bad Father for character: " : "Bad Mother for character: ")
                                << owner.GetFirstName() << " (" << HistoryId(owner) << ")" << std::endl;
            return;
        }
        if (father)
            owner.SetFather(parent);
        else
            owner.SetMother(parent);
    }
};
using CFatherHistoryEntry = CParentHistoryEntry;
using CMotherHistoryEntry = CParentHistoryEntry;

// What the partner commands report: an id naming no character, forwards and backwards, and a couple of
// one sex.
struct SPartnerHistoryTexts
{
    const char* m_Missing[2];
    const char* m_Tried[2];
    const char* m_SameSex;
    const char* m_SameSexWith;
};

// The commands of a partner list: an id that names no character is reported by the adding command.
template <int32_t RemoveKey, const SPartnerHistoryTexts& Texts>
class CPartnerHistoryEntry : public CListHistoryEntry<RemoveKey, CCharacterIdHistoryEntry>
{
public:
    using CListHistoryEntry<RemoveKey, CCharacterIdHistoryEntry>::CListHistoryEntry;

protected:
    bool Runs(bool forward) const override
    {
        if (this->Other().IsValid())
            return true;
        if (this->Adds()) {
            LOG_LINE(LOG_ERROR) << Texts.m_Missing[forward ? 0 : 1] << HistoryId(this->GetOwner())
                                << Texts.m_Tried[forward ? 0 : 1] << this->OtherId() << std::endl;
        }
        return false;
    }
    void ReportSameSex() const
    {
        if (this->GetOwner().IsFemale() == this->Other().IsFemale()) {
            LOG_LINE(LOG_ERROR) << Texts.m_SameSex << HistoryId(this->GetOwner()) << Texts.m_SameSexWith
                                << this->OtherId() << std::endl;
        }
    }
};

constexpr SPartnerHistoryTexts SpouseHistoryTexts = {
    {"Tried to marry wife that does not exist. ID:", "Tried to divorce wife that does not exist. ID:"},
    {" tried to marry ID: ", " tried to divorce ID: "},
    "Same sex marriage. ID:",
    " is married to ID: "};

constexpr SPartnerHistoryTexts ConsortHistoryTexts = {
    {"Tried to add consort that does not exist. ID:", "Tried to remove consort that does not exist. ID:"},
    {" tried to add consort ID: ", " tried to remove consort ID: "},
    "Same sex consort. ID:",
    " is consort to ID: "};

// add_spouse, add_matrilineal_spouse and remove_spouse.
class CSpouseHistoryEntry : public CPartnerHistoryEntry<KW_remove_spouse, SpouseHistoryTexts>
{
public:
    using CPartnerHistoryEntry::CPartnerHistoryEntry;

protected:
    void Add(bool forward) override
    {
        CCharacter& owner = GetOwner();
        const bool matrilineal = GetType() == KW_add_matrilineal_spouse;
        if (forward && Other().GetBirthDate() > GetDate()) {
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << (matrilineal ? "Adding matrilineal spouse that has not been born yet. ID:"
                                : "Adding spouse that has not been born yet. ID:")
                << HistoryId(owner) << " wants to marry unborn ID: " << OtherId() << std::endl;
            return;
        }
        Marry(owner, Other(), false, matrilineal, false);
        if (forward)
            ReportSameSex();
    }
    // remove_spouse's own divorce is the one that counts as a divorce.
    void Remove(bool forward) override { CCharacter::Divorce(GetOwner(), Other(), forward); }
};
using CAddSpouseHistoryEntry = CSpouseHistoryEntry;
using CAddMatrilinealSpouseHistoryEntry = CSpouseHistoryEntry;
using CRemoveSpouseHistoryEntry = CSpouseHistoryEntry;

// add_consort and remove_consort.
class CConsortHistoryEntry : public CPartnerHistoryEntry<KW_remove_consort, ConsortHistoryTexts>
{
public:
    using CPartnerHistoryEntry::CPartnerHistoryEntry;

protected:
    void Add(bool forward) override
    {
        TakeConsort(GetOwner(), Other(), false);
        if (forward)
            ReportSameSex();
    }
    void Remove(bool) override
    {
        GetOwner().RemoveConsort(Other());
        Other().RemoveConsort(GetOwner());
    }
};
using CAddConsortHistoryEntry = CConsortHistoryEntry;
using CRemoveConsortHistoryEntry = CConsortHistoryEntry;

// employer and who: runs after every other command of its date, and only for an id that names a character
// or none at all.
class CEmployerHistoryEntry : public CKeptHistoryEntry<CCharacter*, CCharacterIdHistoryEntry, GetNullCharacter>
{
public:
    using CKeptHistoryEntry::CKeptHistoryEntry;
    int32_t Priority() const override { return 1000; }

protected:
    bool Runs() const override { return LookUpHistoryCharacter(m_Id) != nullptr; }
    // The null character's id makes the character its own employer.
    CCharacter* Wanted() const override
    {
        CCharacter* found = LookUpHistoryCharacter(m_Id);
        return found->IsValid() ? found : &GetOwner();
    }
    CCharacter* Get() const override { return &GetOwner().GetEmployer(); }
    void Put(CCharacter* const& employer, bool forward) const override
    {
        CCharacter& owner = GetOwner();
        owner.SetEmployer(*employer);
        CCharacter::AddToCourt(owner, *employer);
        if (forward && employer->GetRealmBlock() == nullptr) {
            LOG_LINE(LOG_ERROR) << "Character history: Setting employer of " << owner.GetDisplayName() << " ( "
                                << HistoryId(owner) << " ) to " << employer->GetDisplayName() << " ( "
                                << HistoryId(*employer) << " ) who can't have a court" << std::endl;
        }
    }
};
using CWhoHistoryEntry = CEmployerHistoryEntry;

// A guardian below the age of adulthood of its sex is ignored.
class CGuardianHistoryEntry : public CKeptHistoryEntry<CCharacter*, CCharacterIdHistoryEntry, GetNullCharacter>
{
public:
    using CKeptHistoryEntry::CKeptHistoryEntry;

protected:
    bool Runs() const override
    {
        const CCharacter& guardian = Other();
        return guardian.IsValid() && YearsAt(guardian, GetDate()) >= CCharacter::GetAdulthoodAge(guardian.IsFemale());
    }
    CCharacter* Wanted() const override { return &Other(); }
    CCharacter* Get() const override
    {
        const CCharRulerData* ruler = GetOwner().GetRulerData();
        return ruler != nullptr ? ruler->m_Guardian : &GetNullCharacter();
    }
    void Put(CCharacter* const& guardian, bool) const override
    {
        if (CCharRulerData* ruler = GetOwner().GetRulerData())
            ruler->m_Guardian = guardian;
    }
};

// --- Life ------------------------------------------------------------------------------------------

void LogBadLifeDates(const CCharacter& character)
{
    LOG_LINE(LOG_ERROR) << "SERIOUS: Bad Birth and Death dates for character: " << character.GetFirstName() << " ("
                        << HistoryId(character) << ")" << std::endl;
}

// The birth's date is the character's birth date from the moment it is dated.
class CBirthHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void SetDate(CDate date) override
    {
        CCharacterHistoryEntry::SetDate(date);
        if (date > Date_1_1_1)
            GetOwner().SetBirthDate(date);
    }
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (owner.GetDeathDate() > Date_1_1_1 && GetDate() >= owner.GetDeathDate())
            LogBadLifeDates(owner);
        CCharacterManager* manager = HistoryCharacterManager();
        if (manager == nullptr)
            return;
        const bool living = IsListedCharacter(manager->GetLivingCharacters(), owner);
        if (forward && !living) {
            if (IsListedCharacter(manager->GetDeadCharacters(), owner))
                manager->ReviveCharacter(owner);
            else
                manager->ActivateCharacter(owner);
        } else if (!forward && living) {
            manager->DeactivateCharacter(owner);
        }
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        parser.SkipValue();
        return true;
    }
};

// Death in history: no succession and no on-action; the title history sets the holders.
class CDeathHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    void Execute(bool forward) override
    {
        CCharacter& owner = GetOwner();
        if (owner.GetBirthDate() >= GetDate())
            LogBadLifeDates(owner);
        CCharacterManager* manager = HistoryCharacterManager();
        CCharacter& killer = FindHistoryCharacter(int32_t(m_Killer));
        if (!forward) {
            if (manager != nullptr && IsListedCharacter(manager->GetDeadCharacters(), owner))
                manager->ReviveCharacter(owner);
            owner.SetDeathDate(Date_1_1_1);
            owner.SetDeathCause(-1, 0);
            if (killer.IsValid())
                killer.RemoveFromKillList(owner);
            return;
        }
        ReportTitlesHeld(owner);
        if (manager != nullptr && !IsListedCharacter(manager->GetDeadCharacters(), owner))
            manager->MarkDead(owner);
        const CCharRulerData* ruler = owner.GetRulerData();
        const bool offmap = ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0;
        owner.SetDeathCause(offmap ? int32_t(KW_death_offmap) : m_Reason, m_Killer);
        owner.SetDeathDate(GetDate());
        if (killer.IsValid())
            killer.AddToKillList(owner);
    }
    // death_reason and killer.
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_killer) {
            parser.ReadUInt(m_Killer);
            return 1;
        }
        if (key != KW_death_reason)
            return parser.ReportUnexpected();
        CString text;
        parser.ReadString(text);
        try {
            m_Reason = int32_t(GetOrAddTokenId(text));
        } catch (const std::runtime_error&) {
            parser.ReportMalformed();
        }
        return 1;
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            Read(parser);
        return true;
    }

private:
    // A title holder whose death history gives no successor, after the cutoff date or always with the
    // full set-up log.
    void ReportTitlesHeld(const CCharacter& owner) const
    {
        if (owner.GetRealmBlock() == nullptr || owner.GetDemesne().GetTitles().empty())
            return;
        CString keys;
        bool county = false;
        for (const CLandedTitle* title : owner.GetDemesne().GetTitles()) {
            keys += " ";
            keys += title->GetKey();
            county |= title->GetTier() >= TITLE_TIER_COUNTY;
        }
        CDate cutoff = Date_1_1_1;
        cutoff.SetYear(NDefines::NEngine::MISSING_SCRIPTED_SUCCESSOR_ERROR_CUTOFF_YEAR);
        cutoff.SetMonth(std::max(NDefines::NEngine::MISSING_SCRIPTED_SUCCESSOR_ERROR_CUTOFF_MONTH - 1, 0));
        cutoff.SetDay(std::max(NDefines::NEngine::MISSING_SCRIPTED_SUCCESSOR_ERROR_CUTOFF_DAY - 1, 0));
        if (FullHistoricalSetupLog || (county && cutoff < GetDate())) {
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Missing scripted successor. Character " << owner.GetFirstName() << " (" << HistoryId(owner)
                << ") dies while holding titles:" << keys << std::endl;
        }
    }

    int32_t m_Reason = KW_death_natural;
    uint32_t m_Killer = 0;
};

// effect and effect_even_if_dead: a block of script effects that runs once play begins, in a complete
// world; replaying only registers the entry with the history, or takes it back out.
class CEffectHistoryEntry : public CCharacterHistoryEntry
{
public:
    using CCharacterHistoryEntry::CCharacterHistoryEntry;
    // An entry freed while registered leaves no dangling registration behind.
    ~CEffectHistoryEntry() override
    {
        if (CHistory* history = CHistory::GetInstance())
            history->RemoveDeferredEffect(*this);
    }
    void Execute(bool forward) override
    {
        if (forward)
            CHistory::AccessInstance().AddDeferredEffect(*this);
        else
            CHistory::AccessInstance().RemoveDeferredEffect(*this);
    }
    void RunDeferred() override
    {
        if (IsDead() && GetType() != KW_effect_even_if_dead)
            return;
        CScope scope(GetOwner().IsValid() ? GetOwner() : GetNullCharacter(), GetNullTitle());
        m_Effects.Execute(scope);
    }

protected:
    bool ReadValue(CParser& parser) override
    {
        m_Effects.Read(parser);
        return true;
    }

private:
    // Dying, or a death date with today outside its life.
    bool IsDead() const
    {
        const CCharacter& owner = GetOwner();
        const CCharRulerData* ruler = owner.GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
            return true;
        const CDate today = CCharacter::Today();
        return owner.GetDeathDate() > Date_1_1_1 && (today < owner.GetBirthDate() || today >= owner.GetDeathDate());
    }

    CCompoundEffect m_Effects;
};

// The entry a command key names; null for a key that names none.
CCharacterHistoryEntry* CreateCharacterHistoryEntry(CCharacter& owner, int32_t key)
{
    switch (key) {
    case KW_name:
        return new CNameHistoryEntry(owner, key);
    case KW_dna:
        return new CDnaHistoryEntry(owner, key);
    case KW_properties:
    case KW_prp:
        return new CPropertiesHistoryEntry(owner, KW_properties);
    case KW_female:
        return new CFemaleHistoryEntry(owner, key);
    case KW_occluded:
        return new COccludedHistoryEntry(owner, key);
    case KW_disallow_random_traits:
        return new CDisallowRandomTraitsHistoryEntry(owner, key);
    case KW_easter_egg:
        return new CEasterEggHistoryEntry(owner, key);
    case KW_immortal_age:
        return new CImmortalAgeHistoryEntry(owner, key);
    case KW_martial:
        return new CMartialHistoryEntry(owner, key);
    case KW_diplomacy:
        return new CDiplomacyHistoryEntry(owner, key);
    case KW_stewardship:
        return new CStewardshipHistoryEntry(owner, key);
    case KW_intrigue:
        return new CIntrigueHistoryEntry(owner, key);
    case KW_learning:
        return new CLearningHistoryEntry(owner, key);
    case KW_fertility:
        return new CFertilityHistoryEntry(owner, key);
    case KW_health:
        return new CHealthHistoryEntry(owner, key);
    case KW_wealth:
        return new CWealthHistoryEntry(owner, key);
    case KW_prestige:
        return new CPrestigeHistoryEntry(owner, key);
    case KW_piety:
        return new CPietyHistoryEntry(owner, key);
    case KW_decadence:
        return new CDecadenceHistoryEntry(owner, key);
    case KW_dynasty:
        return new CDynastyHistoryEntry(owner, key);
    case KW_culture:
        return new CCultureHistoryEntry(owner, key);
    case KW_religion:
        return new CReligionHistoryEntry(owner, key);
    case KW_secret_religion:
        return new CSecretReligionHistoryEntry(owner, key);
    case KW_add_trait:
    case KW_trait:
        return new CAddTraitHistoryEntry(owner, KW_add_trait);
    case KW_remove_trait:
        return new CRemoveTraitHistoryEntry(owner, key);
    case KW_give_nickname:
        return new CGiveNicknameHistoryEntry(owner, key);
    case KW_add_claim:
        return new CAddClaimHistoryEntry(owner, key);
    case KW_remove_claim:
        return new CRemoveClaimHistoryEntry(owner, key);
    case KW_give_job_title:
        return new CGiveJobTitleHistoryEntry(owner, key);
    case KW_remove_title:
        return new CRemoveTitleHistoryEntry(owner, key);
    case KW_capital:
        return new CCapitalHistoryEntry(owner, key);
    case KW_father:
        return new CFatherHistoryEntry(owner, key);
    case KW_mother:
        return new CMotherHistoryEntry(owner, key);
    case KW_add_spouse:
        return new CAddSpouseHistoryEntry(owner, key);
    case KW_add_matrilineal_spouse:
        return new CAddMatrilinealSpouseHistoryEntry(owner, key);
    case KW_remove_spouse:
        return new CRemoveSpouseHistoryEntry(owner, key);
    case KW_add_consort:
        return new CAddConsortHistoryEntry(owner, key);
    case KW_remove_consort:
        return new CRemoveConsortHistoryEntry(owner, key);
    case KW_employer:
    case KW_who:
        return new CEmployerHistoryEntry(owner, KW_employer);
    case KW_guardian:
        return new CGuardianHistoryEntry(owner, key);
    case KW_birth:
        return new CBirthHistoryEntry(owner, key);
    case KW_death:
        return new CDeathHistoryEntry(owner, key);
    case KW_effect:
    case KW_effect_even_if_dead:
        return new CEffectHistoryEntry(owner, key);
    default:
        return nullptr;
    }
}

// Commands whose value is a block; every other command's value is a single token.
bool TakesHistoryBlock(int32_t key)
{
    return key == KW_birth || key == KW_death || key == KW_effect || key == KW_effect_even_if_dead;
}
}  // namespace

CCharacterHistoryEntry* CCharacterHistoryEntry::ReadCommand(CCharacter& owner, CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    // Raised levies, events and bloodlines of history are run by the campaign start, which reads them
    // itself: here their blocks are passed over.
    if (key == KW_raise_levies || key == KW_event || key == KW_create_bloodline) {
        parser.SkipValue();
        return nullptr;
    }
    CCharacterHistoryEntry* entry = CreateCharacterHistoryEntry(owner, key);
    if (entry == nullptr) {
        LOG_LINE(LOG_ERROR) << "Unknown History Command ==>'" << parser.GetTokenText() << "'<==  for Character "
                            << parser.GetFileName() << " at Line " << parser.GetLexer().GetLine() << std::endl;
        parser.SkipValue();
        return nullptr;
    }
    // A block where one value belongs, or no block where one does, is malformed: it is consumed whole so
    // that its keys are not taken for the character's own.
    const bool effect = key == KW_effect || key == KW_effect_even_if_dead;
    if ((block && !TakesHistoryBlock(key)) || (!block && effect)) {
        parser.ReportMalformed();
        parser.SkipValue();
        delete entry;
        return nullptr;
    }
    if (!entry->ReadValue(parser)) {
        delete entry;
        return nullptr;
    }
    return entry;
}

CHistoryNode* CCharacterHistory::ReadEntry(CParser& parser, int32_t key)
{
    return CCharacterHistoryEntry::ReadCommand(*m_Character, parser, key);
}

bool CCharacterHistory::IsDateKey(const CString& text) const
{
    return std::strtol(text.c_str(), nullptr, 10) != 0;
}
