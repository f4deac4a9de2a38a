// Test support: families and realms for the succession rules: characters with sex, birth date, parents
// and house, titles with their laws, on the date 1100.1.1; the traits the rules read are registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"

class CSuccessionWorld : public CTestWorldCharacters
{
public:
    CSuccessionWorld()
    {
        m_World.State().SetDate(DateOf("1100.1.1"));
        m_Bastard = CTraitDatabase::Instance().Add(std::make_unique<CTrait>("bastard")).GetIndex();
        m_Purple = CTraitDatabase::Instance().Add(std::make_unique<CTrait>("born_in_the_purple")).GetIndex();
    }

    // A character of the house (the father's, else the mother's, else the world's house) born in the year.
    CCharacter& Person(const char* name, bool female, int32_t born, CCharacter* father = nullptr,
                       CCharacter* mother = nullptr)
    {
        CCharacter& person = MakeCharacter(name);
        person.SetFemale(female);
        person.SetBirthDate(DateOf((std::to_string(born) + ".1.1").c_str()));
        person.SetAge(1100 - born);
        if (father != nullptr) {
            person.SetFather(*father);
            father->AddChild(person);
        }
        if (mother != nullptr) {
            person.SetMother(*mother);
            mother->AddChild(person);
        }
        person.SetDynasty(father != nullptr   ? father->GetDynasty()
                          : mother != nullptr ? mother->GetDynasty()
                                              : m_House);
        return person;
    }
    static void Kill(CCharacter& character) { character.SetDeathDate(DateOf("1099.1.1")); }
    void MakeBastard(CCharacter& character) { character.AddTrait(uint16_t(m_Bastard)); }
    CLandedTitle& LawTitle(const char* key, CCharacter& holder, int32_t law, int32_t gender,
                           CLandedTitle& liege = GetNullTitle())
    {
        CLandedTitle& title = MakeTitle(key, holder, liege);
        title.SetSuccessionLaw(law);
        title.SetGenderLaw(gender);
        return title;
    }
    // The names of the line's characters from the first heir.
    static std::vector<std::string> NamesOf(const std::vector<CCharacter*>& line)
    {
        std::vector<std::string> names;
        for (const CCharacter* character : line)
            names.push_back(character->GetBirthName());
        return names;
    }
    static std::vector<std::string> NamesOf(const CPointerList<CCharacter>& list)
    {
        std::vector<std::string> names;
        list.ForEach([&names](const CCharacter* character) { names.push_back(character->GetBirthName()); });
        return names;
    }

    CDynasty m_House{"Aster"};
    CDynasty m_OtherHouse{"Brell"};
    int32_t m_Bastard = 0;
    int32_t m_Purple = 0;
};
