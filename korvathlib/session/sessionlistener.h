// CSessionListener: what a session tells the windows that follow it.
#pragma once

#include <cstdint>

class CSessionListener
{
public:
    virtual ~CSessionListener() = default;
    // code: an ESessionEvent.
    virtual void OnSessionEvent(int32_t code) {}
    // A new byte buffer is at the end of the session's application messages.
    virtual void OnApplicationMessage() {}
};
