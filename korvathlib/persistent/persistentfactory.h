// CPersistentFactory: the base of the objects that build a persistent object from the key being read.
#pragma once

#include <cstdint>

class CParser;
class CPersistent;

class CPersistentFactory
{
public:
    virtual ~CPersistentFactory();
    // A new object for the parser's current statement, or null. The base reports the current key
    // "Unexpected", skips its value and returns null.
    virtual CPersistent* Create(CParser& parser);
    // The same for the given key token id; factories override this one.
    virtual CPersistent* Create(CParser& parser, int32_t key);
};
