// Test support: a small realm with a map, two religion groups and the opinion modifiers the opinion rules
// name, for the opinion tests; the game constants a test changes are put back when it ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionquery.h"
#include "source/character/opinionrecord.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

// Values of the opinion modifiers the tests read; each differs so that a sum shows which terms counted.
inline constexpr const char* OpinionRuleModifiers =
    "opinion_at_war = { opinion = -50 }\n"
    "opinion_father_child = { opinion = 7 }\nopinion_father_of_child = { opinion = 11 }\n"
    "opinion_mother_child = { opinion = 6 }\nopinion_mother_of_child = { opinion = 12 }\n"
    "opinion_brother = { opinion = 4 }\nopinion_half_brother = { opinion = 2 }\n"
    "opinion_realm_foreign_culture = { opinion = -9 }\nopinion_realm_related_culture = { opinion = -4 }\n"
    "opinion_infidel = { opinion = -20 }\nopinion_heretic = { opinion = -15 }\n"
    "opinion_related_religion = { opinion = -6 }\nsame_dynasty = { opinion = 10 }\n"
    "opinion_demesne_too_big = { opinion = -3 }\nopinion_female_ruler = { opinion = -13 }\n"
    "opinion_female_heir = { opinion = -5 }\nopinion_count_wrong_gov_vs_liege = { opinion = -14 }\n"
    "opinion_powerful_vassal_not_voter = { opinion = -17 }\nopinion_inherited = { opinion = 1 }\n"
    "opinion_inherited_negative = { opinion = -1 }\nopinion_recently_fired = { opinion = -20 }\n"
    "opinion_resigned_from_council = { opinion = -10 }\n"
    "test_plus_ten = { opinion = 10 }\ntest_minus_ten = { opinion = -10 }\n"
    "test_minus_twenty_five = { opinion = -25 }\n";

class COpinionWorldTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        testmap::WriteTestMap(m_Content);
        m_Content.WriteFile("common/minor_titles/a.txt", "title_regent = { }\ntitle_commander = { }\n"
                                                         "keeper_of_hounds = { grant_limit = 3 }\ncupbearer = { }\n");
        m_Content.WriteFile("common/job_titles/a.txt", "job_viceroy = { viceroy = yes }\n"
                                                       "job_chancellor = { is_chancellor = yes is_voter = yes }\n");
        m_Content.WriteFile("common/game_rules/a.txt",
                            "gender = { option = { name = default } option = { name = all } }\n");
        Mount();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        ReadReligions("dawn_faiths = { sunlit = { } moonlit = { } }\ndusk_faiths = { starlit = { } }\n");
        m_Realm = std::make_unique<CTestRealm>();
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(*TextParser(OpinionRuleModifiers));
        CTitleDatabase::Instance().LoadMinorTitles();
        CTitleDatabase::Instance().LoadJobTitles();
        for (CCharacter* character : Everyone()) {
            character->SetReligion(Religion("sunlit"));
            character->SetAge(30);
        }
        for (CCharacter* ruler : {&King(), &Duke(), &Count(), &Baron(), &m_Realm->m_Emperor})
            ruler->GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        m_Realm->m_Duchy.SetDeJureLiege(&m_Realm->m_Kingdom, true);
        m_Realm->m_County.SetDeJureLiege(&m_Realm->m_Duchy, true);
    }
    void TearDown() override
    {
        for (auto it = m_Restores.rbegin(); it != m_Restores.rend(); ++it)
            (*it)();
        m_Restores.clear();
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        ResetSettlementTable();
        CTitleFilesTest::TearDown();
    }

    // Sets a game constant for the test; it gets its value back at the end.
    template <class Value>
    void SetDefine(Value& define, Value value)
    {
        const Value saved = define;
        m_Restores.push_back([&define, saved] { define = saved; });
        define = value;
    }

    static const CReligion& Religion(const char* key) { return *ReligionDatabase::Instance().GetReligion(key); }
    CCharacter& King() { return m_Realm->m_King; }
    CCharacter& Duke() { return m_Realm->m_Duke; }
    CCharacter& Count() { return m_Realm->m_Count; }
    CCharacter& Baron() { return m_Realm->m_Baron; }
    std::vector<CCharacter*> Everyone() { return {&m_Realm->m_Emperor, &King(), &Duke(), &Count(), &Baron()}; }
    // The opinion with its explanation.
    static int32_t Explained(const CCharacter& from, const CCharacter& toward, CString& text)
    {
        COpinionQuery query(from, toward);
        query.explanation = &text;
        return CCharacter::GetOpinionOf(query);
    }
    // Puts a modifier kind's value, thousandths, on the character's province 1 as its capital.
    void SetCapitalModifier(CCharacter& character, int32_t kind, int32_t raw)
    {
        character.EnsureRealmBlock().m_Capital = 1;
        m_ProvinceModifiers.push_back(std::make_unique<CKeyedModifier>("test_capital_modifier"));
        m_ProvinceModifiers.back()->SetValue(kind, CFixedPoint::FromRaw(raw));
        CMap::Instance().GetProvince(1).AddModifierRecord(*m_ProvinceModifiers.back(), -1, 0, false);
    }

    // A barony with a castle, held by the holder under the liege title.
    CLandedTitle& MakeBarony(const char* key, CCharacter& holder, CLandedTitle& liegeTitle)
    {
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TITLE_TIER_BARONY, false, nullptr);
        title.SetHolding(m_Realm->MakeHolding(1));
        title.SetLiege(liegeTitle, false);
        title.ChangeHolder(holder);
        return title;
    }
    static CDate DateOf(const char* text)
    {
        CDate date = Date_1_1_1;
        date.Parse(text);
        return date;
    }

    // Held by the provinces' timed-modifier records, so kept until the map has gone.
    std::vector<std::unique_ptr<CKeyedModifier>> m_ProvinceModifiers;
    std::unique_ptr<CTestRealm> m_Realm;
    std::vector<std::function<void()>> m_Restores;
};
