// CRandomLog: the in-memory log of random use kept per game day for comparing peers; its flags word.
#pragma once

#include <cstdint>

class CRandomLog
{
public:
    enum EFlag : uint32_t
    {
        // Random draws are written to the log.
        FLAG_DETAILED = 1,
        // Entries go to the per-thread buffers.
        FLAG_BUFFERED = 2,
    };

    // Created on first use, thread-safely.
    static CRandomLog& Instance();

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }

private:
    uint32_t m_Flags = 12;
};
