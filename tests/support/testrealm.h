// Test support: a world state with characters and landed titles built by hand, and a small realm of an
// emperor, a king, a duke, a count and a baron, each the vassal of the one before; the databases the
// characters read are emptied when the object ends.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/gameworld.h"

class CTestWorldCharacters
{
public:
    CTestWorldCharacters() { InitIdSystem(0, 1); }
    CTestWorldCharacters(const CTestWorldCharacters&) = delete;
    CTestWorldCharacters& operator=(const CTestWorldCharacters&) = delete;
    // Characters go first, newest first, while the titles and the world they refer to still exist. Lover and
    // consort links may be one-sided (a test may set one side only), and an older character may serve a
    // newer one, so, as the character manager does, no liege, consort or lover link is left naming a
    // character that goes.
    ~CTestWorldCharacters()
    {
        while (!m_Characters.empty()) {
            const CCharacter* going = m_Characters.back().get();
            for (const std::unique_ptr<CCharacter>& other : m_Characters) {
                if (&other->GetLiege() == going)
                    other->SetLiege(*other);
                if (CCharRulerData* ruler = other->GetRulerData(); ruler != nullptr) {
                    if (ruler->m_ConsortOf == going)
                        ruler->m_ConsortOf = &GetNullCharacter();
                    std::erase(ruler->m_Consorts, going);
                    std::erase(ruler->m_Lovers, going);
                }
            }
            m_Characters.pop_back();
        }
        m_Holdings.reset();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
        CStaticModifierDatabase::Destroy();
    }

    // A full character with ruler data and a new identity.
    CCharacter& MakeCharacter(const char* name)
    {
        m_Characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *m_Characters.back();
        character.SetBirthName(name);
        character.AssignNewIdentity();
        return character;
    }
    // A character of the sex given, the child of the parents given (each lists it among its children).
    CCharacter& MakePerson(const char* name, bool female, CCharacter* father = nullptr, CCharacter* mother = nullptr)
    {
        CCharacter& person = MakeCharacter(name);
        person.SetFemale(female);
        if (father != nullptr) {
            person.SetFather(*father);
            father->AddChild(person);
        }
        if (mother != nullptr) {
            person.SetMother(*mother);
            mother->AddChild(person);
        }
        return person;
    }
    // A title of the key's tier given to the holder, under the liege title.
    CLandedTitle& MakeTitle(const char* key, CCharacter& holder, CLandedTitle& liegeTitle = GetNullTitle())
    {
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), false, nullptr);
        title.SetLiege(liegeTitle, false);
        title.ChangeHolder(holder);
        return title;
    }
    CSettlement& MakeHolding(int32_t type)
    {
        CSettlement& holding = m_Holdings->Resolve(m_Holdings->Alloc());
        holding.SetType(type);
        return holding;
    }
    // Makes the character the liege's vassal and enters it in the demesne lists above it.
    static void MakeVassal(CCharacter& vassal, CCharacter& liege)
    {
        vassal.SetLiege(liege);
        liege.EnsureDemesne().AccessDirectVassals().push_back(&vassal);
        for (CCharacter* above = &liege; &above->GetLiege() != above;) {
            above = &above->GetLiege();
            above->EnsureDemesne().AccessIndirectVassals().push_back(&vassal);
        }
    }

    CTestGameWorld m_World;

private:
    std::vector<std::unique_ptr<CCharacter>> m_Characters;
    std::unique_ptr<CSettlementTable> m_Holdings = std::make_unique<CSettlementTable>();
};

class CTestRealm : public CTestWorldCharacters
{
public:
    CTestRealm()
        : m_Emperor(MakeCharacter("Emperor")), m_King(MakeCharacter("King")), m_Duke(MakeCharacter("Duke")),
          m_Count(MakeCharacter("Count")), m_Baron(MakeCharacter("Baron")), m_Empire(MakeTitle("e_varr", m_Emperor)),
          m_Kingdom(MakeTitle("k_north", m_King, m_Empire)), m_Duchy(MakeTitle("d_ford", m_Duke, m_Kingdom)),
          m_County(MakeTitle("c_ash", m_Count, m_Duchy)), m_CountBarony(MakeTitle("b_ash", m_Count, m_County)),
          m_Barony(MakeTitle("b_mill", m_Baron, m_County))
    {
        MakeVassal(m_King, m_Emperor);
        MakeVassal(m_Duke, m_King);
        MakeVassal(m_Count, m_Duke);
        MakeVassal(m_Baron, m_Count);
    }

    CCharacter& m_Emperor;
    CCharacter& m_King;
    CCharacter& m_Duke;
    CCharacter& m_Count;
    CCharacter& m_Baron;
    CLandedTitle& m_Empire;
    CLandedTitle& m_Kingdom;
    CLandedTitle& m_Duchy;
    CLandedTitle& m_County;
    CLandedTitle& m_CountBarony;
    CLandedTitle& m_Barony;
};
