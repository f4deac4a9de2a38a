// COffmapStatusDatabase: the offmap status records of common/offmap_powers/statuses.
#pragma once

#include "source/offmap_history/offmaprecorddatabase.h"
#include "source/offmap_history/offmapstatus.h"

using COffmapStatusDatabase = COffmapRecordDatabase<COffmapStatus>;

// Creates the program's database when there is none; the one there is otherwise.
COffmapStatusDatabase& CreateOffmapStatusDatabase();
// Null before CreateOffmapStatusDatabase.
COffmapStatusDatabase* GetOffmapStatusDatabase();
// Reads its folder into the program's database (created when missing), replacing what it held.
void LoadOffmapStatuses();
