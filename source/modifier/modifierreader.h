// CModifierReader: reads a modifier's block: `major` (yes/no), a value per fixed kind by its key, any other
// key a value of a kind the content defines.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CModifier;

class CModifierReader : public CPersistent
{
public:
    explicit CModifierReader(CModifier& modifier) : m_Modifier(modifier) {}

    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CModifier& m_Modifier;
};

// The value of a `major` key: yes or no; anything else is malformed and leaves the flag.
int32_t ReadModifierMajorFlag(CParser& parser, CModifier& modifier);
