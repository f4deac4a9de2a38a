// Test support: a few opinion modifier definitions read into the program's database, as the content
// folder gives them.
#pragma once

#include "source/modifier/opinionmodifierdatabase.h"
#include "tests/support/textparser.h"

inline void LoadTestOpinionModifiers()
{
    auto parser = TextParser("opinion_friend = { opinion = 40 }\n"
                             "opinion_rival = { opinion = -40 }\n"
                             "test_grateful = { opinion = 10 months = 12 stacking = no }\n"
                             "test_wronged = { opinion = -5 years = 1 }\n"
                             "test_revoke = { opinion = -1 months = 12 revoke_reason = yes }\n"
                             "test_prison = { opinion = -1 months = 12 prison_reason = yes }\n"
                             "test_pact = { opinion = 5 months = 12 non_aggression_pact = yes }\n"
                             "test_fading = { opinion = 10 months = 12 decay = yes }\n",
                             "opinion_modifiers.txt");
    COpinionModifierDatabase::Instance().ReadOpinionModifiers(*parser);
}

inline const COpinionModifier& TestOpinionModifier(const char* key)
{
    return COpinionModifierDatabase::Instance().FindOpinionModifier(key);
}
