// COffmapPolicyDatabase: the offmap policy records of common/offmap_powers/policies.
#pragma once

#include "source/offmap_history/offmappolicy.h"
#include "source/offmap_history/offmaprecorddatabase.h"

using COffmapPolicyDatabase = COffmapRecordDatabase<COffmapPolicy>;

// Creates the program's database when there is none; the one there is otherwise.
COffmapPolicyDatabase& CreateOffmapPolicyDatabase();
// Null before CreateOffmapPolicyDatabase.
COffmapPolicyDatabase* GetOffmapPolicyDatabase();
// Reads its folder into the program's database (created when missing), replacing what it held.
void LoadOffmapPolicies();
