// CFocusTypeDatabase: the focuses characters may take up, in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "source/focus/focustype.h"

class CFocusTypeDatabase
{
public:
    // The program's database, created empty on first use.
    static CFocusTypeDatabase& Instance();

    CFocusType& Add(const CString& key);
    const std::vector<std::unique_ptr<CFocusType>>& GetTypes() const { return m_Types; }
    void Clear() { m_Types.clear(); }

private:
    std::vector<std::unique_ptr<CFocusType>> m_Types;
};
