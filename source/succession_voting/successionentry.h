// CSuccessionEntry: the base of the entries of the succession data; the built-in entries have no name of
// their own and report EMPTY_NAME.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

// The name of an entry that has none.
inline const CString EMPTY_NAME;

class CSuccessionEntry : public CPersistent
{
public:
    virtual const CString& GetName() const { return EMPTY_NAME; }
};
