// The interfaces and the entry base of the keyed script databases.
#include "korvathlib/keyedscriptdatabase.h"

CLoadableDatabase::~CLoadableDatabase() = default;

void CLoadableDatabase::PostLoadAll()
{
}

CScriptFileReader::~CScriptFileReader() = default;

CKeyedScriptEntry::~CKeyedScriptEntry() = default;

bool CKeyedScriptEntry::IsValid() const
{
    return true;
}

void CKeyedScriptEntry::PostLoad()
{
}
