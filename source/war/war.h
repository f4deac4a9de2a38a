// CWar: a war of the world, by its name; the world state owns the running ones.
#pragma once

#include "korvathlib/base/cstring.h"

class CWar
{
public:
    explicit CWar(const CString& name = CString()) : m_Name(name) {}
    CWar(const CWar&) = delete;
    CWar& operator=(const CWar&) = delete;
    virtual ~CWar() = default;

    // The war's name as shown, Windows-1252 bytes.
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }

private:
    CString m_Name;
};
