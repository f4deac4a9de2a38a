// The pieces the monthly prestige and piety breakdowns share: fixed-point products, explanation lines and
// the title and family terms both count.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"

class CCharacter;
class CModifier;
class CTitle;

namespace characterprestige {

// (a x b) / 1000, truncated toward zero.
CFixedPoint Times(CFixedPoint a, CFixedPoint b);
// n whole units times the value.
CFixedPoint CountTimes(int32_t n, CFixedPoint value);
// Appends the line: it replaces an empty explanation, else follows a newline.
void AppendLine(CString* explanation, const CString& line);
// "TITLE_MONTHLY_VALUE" for an office of the character worth the value each month.
CString TitleValueLine(const CTitle& title, const CCharacter& holder, CFixedPoint value);
// The tier of the first active title of the character's liege (the character itself without one).
int32_t LiegeTier(const CCharacter& character);
// The realm of the character is marked at war; none is not.
bool RealmAtWar(const CCharacter& character);
// The sum of the kind over the council's job actions: each councillor's action modifier times its
// level in the action's attribute. Each action that gives something appends a line.
CFixedPoint JobActionTerm(const CCharacter& character, int32_t kind, CString* explanation);
// The total times (1000 + the capital province's value of the kind) / 1000, when both are above 0; the
// line of the capital's modifier follows.
CFixedPoint CapitalMultiplier(const CCharacter& character, int32_t kind, CFixedPoint total, CString* explanation);

// The holy-order and religious-head terms of the dynasty: every living, playable member of the
// character's religion that leads an order or the faith.
CFixedPoint DynastyControlTerm(const CCharacter& character, CString* explanation, bool piety);

}  // namespace characterprestige
