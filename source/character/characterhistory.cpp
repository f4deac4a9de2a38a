// The entries of a character's history: each applies its change forwards and restores what it replaced
// backwards, so a backward replay in reverse order returns the character to its earlier state.
#include "source/character/characterhistory.h"

#include <cstdlib>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/effect/effect.h"
#include "source/gamestate/history.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {
CCharacter& FindCharacter(int32_t id)
{
    return id > 0 ? CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, uint32_t(id))) : GetNullCharacter();
}

class CCharacterEntry : public CHistoryNode
{
public:
    CCharacterEntry(CCharacter& character, int32_t type) : m_Character(character), m_Type(type) {}
    int32_t GetType() const override { return m_Type; }

protected:
    CCharacter& m_Character;
    int32_t m_Type;
};

class CNameEntry : public CCharacterEntry
{
public:
    CNameEntry(CCharacter& character, const CString& name) : CCharacterEntry(character, KW_name), m_Name(name) {}
    void Execute(bool forward) override
    {
        if (forward) {
            m_Previous = m_Character.GetBirthName();
            m_Character.SetBirthName(m_Name);
        } else {
            m_Character.SetBirthName(m_Previous);
        }
    }

private:
    CString m_Name;
    CString m_Previous;
};

class CDynastyEntry : public CCharacterEntry
{
public:
    CDynastyEntry(CCharacter& character, int32_t id) : CCharacterEntry(character, KW_dynasty), m_Id(id) {}
    void Execute(bool forward) override
    {
        if (!forward) {
            m_Character.SetDynasty(*m_Previous);
            return;
        }
        m_Previous = &m_Character.GetDynasty();
        CDynasty& dynasty = CDynastyDatabase::Instance().GetDynasty(m_Id);
        if (!dynasty.IsValid())
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown dynasty " << m_Id << " for character " << m_Character.GetId() << std::endl;
        m_Character.SetDynasty(dynasty);
    }

private:
    int32_t m_Id;
    CDynasty* m_Previous = nullptr;
};

class CCultureEntry : public CCharacterEntry
{
public:
    CCultureEntry(CCharacter& character, const CString& key) : CCharacterEntry(character, KW_culture), m_Key(key) {}
    void Execute(bool forward) override
    {
        if (!forward) {
            m_Character.SetCulture(*m_Previous);
            return;
        }
        m_Previous = &m_Character.GetCulture();
        const CCulture& culture = CCultureDatabase::Instance().FindCulture(m_Key);
        if (!culture.IsValid())
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown culture '" << m_Key << "' for character " << m_Character.GetId() << std::endl;
        m_Character.SetCulture(culture);
    }

private:
    CString m_Key;
    const CCulture* m_Previous = nullptr;
};

class CReligionEntry : public CCharacterEntry
{
public:
    CReligionEntry(CCharacter& character, const CString& key) : CCharacterEntry(character, KW_religion), m_Key(key) {}
    void Execute(bool forward) override
    {
        if (!forward) {
            m_Character.SetReligion(*m_Previous);
            return;
        }
        m_Previous = &m_Character.GetReligion();
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(m_Key);
        if (religion == nullptr)
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown religion '" << m_Key << "' for character " << m_Character.GetId() << std::endl;
        m_Character.SetReligion(religion != nullptr ? *religion : GetNullReligion());
    }

private:
    CString m_Key;
    const CReligion* m_Previous = nullptr;
};

// father, mother and employer: a link to another character by id, resolved when the entry runs.
class CLinkEntry : public CCharacterEntry
{
public:
    CLinkEntry(CCharacter& character, int32_t type, int32_t id) : CCharacterEntry(character, type), m_Id(id) {}
    void Execute(bool forward) override
    {
        if (forward) {
            m_Previous = &Get();
            Set(FindCharacter(m_Id));
        } else {
            Set(*m_Previous);
        }
    }
    int32_t Priority() const override { return m_Type == KW_employer ? 1000 : 0; }

private:
    CCharacter& Get() const
    {
        return m_Type == KW_father   ? m_Character.GetFather()
               : m_Type == KW_mother ? m_Character.GetMother()
                                     : m_Character.GetEmployer();
    }
    void Set(CCharacter& other) const
    {
        if (m_Type == KW_father)
            m_Character.SetFather(other);
        else if (m_Type == KW_mother)
            m_Character.SetMother(other);
        else
            m_Character.SetEmployer(other);
    }

    int32_t m_Id;
    CCharacter* m_Previous = nullptr;
};

class CSpouseEntry : public CCharacterEntry
{
public:
    CSpouseEntry(CCharacter& character, int32_t id) : CCharacterEntry(character, KW_add_spouse), m_Id(id) {}
    void Execute(bool forward) override
    {
        CCharacter& spouse = FindCharacter(m_Id);
        if (!spouse.IsValid() || &spouse == &m_Character) {
            if (forward)
                LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                    << "Unknown spouse " << m_Id << " for character " << m_Character.GetId() << std::endl;
            return;
        }
        if (forward) {
            m_Married = !m_Character.IsSpouse(spouse);
            if (m_Married) {
                m_Character.AddSpouse(spouse);
                if (!spouse.IsSpouse(m_Character))
                    spouse.AddSpouse(m_Character);
            }
        } else if (m_Married) {
            m_Character.RemoveSpouse(spouse);
            spouse.RemoveSpouse(m_Character);
            m_Married = false;
        }
    }

private:
    int32_t m_Id;
    bool m_Married = false;
};

// birth and death take the date of their entry.
class CLifeEntry : public CCharacterEntry
{
public:
    CLifeEntry(CCharacter& character, int32_t type) : CCharacterEntry(character, type) {}
    void Execute(bool forward) override
    {
        const bool birth = m_Type == KW_birth;
        if (forward)
            m_Previous = birth ? m_Character.GetBirthDate() : m_Character.GetDeathDate();
        const CDate date = forward ? GetDate() : m_Previous;
        if (birth)
            m_Character.SetBirthDate(date);
        else
            m_Character.SetDeathDate(date);
    }

private:
    CDate m_Previous = Date_1_1_1;
};

class CTraitEntry : public CCharacterEntry
{
public:
    CTraitEntry(CCharacter& character, const CString& key) : CCharacterEntry(character, KW_add_trait), m_Key(key) {}
    void Execute(bool forward) override
    {
        const CTrait& trait = CTraitDatabase::Instance().FindByKey(m_Key);
        if (!trait.IsValid()) {
            if (forward)
                LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                    << "Unknown trait '" << m_Key << "' for character " << m_Character.GetId() << std::endl;
            return;
        }
        if (forward) {
            m_Added = !m_Character.HasTrait(trait.GetIndex());
            if (m_Added)
                m_Character.AddTrait(trait.GetIndex());
        } else if (m_Added) {
            m_Character.RemoveTrait(trait.GetIndex());
            m_Added = false;
        }
    }

private:
    CString m_Key;
    bool m_Added = false;
};

// effect and effect_even_if_dead: a block of script effects that runs once play begins, in a complete
// world; replaying only registers the entry with the history, or takes it back out.
class CEffectEntry : public CCharacterEntry
{
public:
    CEffectEntry(CCharacter& character, bool evenIfDead)
        : CCharacterEntry(character, KW_effect), m_EvenIfDead(evenIfDead)
    {
    }
    // An entry freed while registered leaves no dangling registration behind.
    ~CEffectEntry() override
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
        if (IsDead() && !m_EvenIfDead)
            return;
        CScope scope(m_Character.IsValid() ? m_Character : GetNullCharacter(), GetNullTitle());
        m_Effects.Execute(scope);
    }
    CCompoundEffect& AccessEffects() { return m_Effects; }

private:
    // Dying, or a death date with today outside its life.
    bool IsDead() const
    {
        const CCharRulerData* ruler = m_Character.GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
            return true;
        const CDate today = CCharacter::Today();
        return m_Character.GetDeathDate() > Date_1_1_1 &&
               (today < m_Character.GetBirthDate() || today >= m_Character.GetDeathDate());
    }

    CCompoundEffect m_Effects;
    bool m_EvenIfDead;
};

int32_t ReadId(CParser& parser)
{
    int32_t id = 0;
    parser.ReadInt(id);
    return id;
}

CString ReadText(CParser& parser)
{
    CString text;
    parser.ReadString(text);
    return text;
}
}  // namespace

CHistoryNode* CCharacterHistory::ReadEntry(CParser& parser, int32_t key)
{
    const bool effect = key == KW_effect || key == KW_effect_even_if_dead;
    if (effect) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            parser.SkipValue();
            return nullptr;
        }
        auto* entry = new CEffectEntry(*m_Character, key == KW_effect_even_if_dead);
        entry->AccessEffects().Read(parser);
        return entry;
    }
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE && key != KW_birth && key != KW_death) {
        parser.ReportUnexpected();
        return nullptr;
    }
    CCharacter& character = *m_Character;
    switch (key) {
    case KW_name:
        return new CNameEntry(character, ReadText(parser));
    case KW_dynasty:
        return new CDynastyEntry(character, ReadId(parser));
    case KW_culture:
        return new CCultureEntry(character, ReadText(parser));
    case KW_religion:
        return new CReligionEntry(character, ReadText(parser));
    case KW_father:
    case KW_mother:
    case KW_employer:
        return new CLinkEntry(character, key, ReadId(parser));
    case KW_add_spouse:
        return new CSpouseEntry(character, ReadId(parser));
    case KW_birth:
    case KW_death:
        // The value ("yes", a date or a block of details) is the date block's business: the entry's date is
        // its block's.
        parser.SkipValue();
        return new CLifeEntry(character, key);
    case KW_add_trait:
        return new CTraitEntry(character, ReadText(parser));
    default:
        parser.ReportUnexpected();
        return nullptr;
    }
}
