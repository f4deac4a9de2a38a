// The shared null objects: every record class's object that failed look-ups return, made once before any
// database loads; those of this table's first part live in read-only memory.
#pragma once

#include <span>

#include "korvathlib/base/cstring.h"

class CGuardedObjectBase;

// One null object: a guarded one (its store) or one its subsystem makes by its own routine (create).
struct SNullObjectEntry
{
    const char* name;
    CGuardedObjectBase& (*store)();
    void (*create)();
};

// The program's table: the guarded null objects in their fixed order, then the others.
std::span<const SNullObjectEntry> GetNullObjectTable();

// Allocates every guarded object's block (in table order, so all exist before any is built), runs every
// other routine, then constructs the guarded objects, which become read-only. A second call changes
// nothing. False, with the name of the first object whose pages could not be had in failed, when one
// could not be allocated: the objects allocated so far stay.
bool CreateNullObjects(std::span<const SNullObjectEntry> table, CString* failed);
bool CreateNullObjects(CString* failed = nullptr);

// The start-up's step: CreateNullObjects; when an object cannot be made, the reason is logged and shown and
// the process ends with exit code 1, since no look-up of its kind could answer without it.
void CreateNullObjectsOrEnd(std::span<const SNullObjectEntry> table);
