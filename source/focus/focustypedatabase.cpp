// CFocusTypeDatabase: the program's list of focuses.
#include "source/focus/focustypedatabase.h"

CFocusTypeDatabase& CFocusTypeDatabase::Instance()
{
    static CFocusTypeDatabase database;
    return database;
}

CFocusType& CFocusTypeDatabase::Add(const CString& key)
{
    m_Types.push_back(std::make_unique<CFocusType>(key));
    return *m_Types.back();
}
