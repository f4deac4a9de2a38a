// CIdler: a state of the application (a top-level screen) and what the run loop and the event pump ask
// of it.
#pragma once

#include <cstdint>

class CKeyboard;
class CMouse;
struct CInputEvent;

// This base is the null state: every operation does nothing, except that a quit request quits.
// Main thread only.
class CIdler
{
public:
    virtual ~CIdler();

    // Every frame while the state is current.
    virtual void Update(bool sleepAllowed) {}
    // Only draws, without input or updates: the frames run while the main thread is busy with other work.
    virtual void Draw() {}
    // When the state becomes current: BeforeActivation, SetInputDevices, Activate, AfterActivation.
    virtual void BeforeActivation() {}
    virtual void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) {}
    virtual void Activate() {}
    virtual void AfterActivation() {}
    // When another state replaces it.
    virtual void Deactivate() {}
    // The event pump reported that the program must quit.
    virtual void Quit() {}

    // From the event pump.
    virtual void HandleInput(const CInputEvent& event) {}
    // Alt+F4: posts a quit event.
    virtual void RequestQuit();
    virtual void AltTab() {}
    virtual void AltEnter() {}
    virtual void WindowsKeyDown() {}
    // Pixels.
    virtual void WindowResized(int32_t width, int32_t height) {}
    virtual void FocusChanged(bool gained) {}
};
