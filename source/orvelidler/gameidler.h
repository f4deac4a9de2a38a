// CGameIdler: the common base of the game's states (the language screen, the front end and the in-game
// view): the application that runs them and what every one of them keeps for its frames.
#pragma once

#include <cstdint>

#include "korvathlib/graphics/idler.h"

class CApplication;

// Main thread only.
class CGameIdler : public CIdler
{
public:
    // application: the one that runs the state; may be null in tests.
    explicit CGameIdler(CApplication* application) : m_Application(application) {}
    ~CGameIdler() override;

    CApplication* GetApplication() const { return m_Application; }

private:
    CApplication* m_Application;
};
