// Fuzz target of a character's attribute block and of an identity read from outside: any bytes, as script
// text or binary, read without a crash; the values stay in their range, the record writes itself, and the
// identity read registers and is found under it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "source/character/characterattributes.h"
#include "tests/support/testrecord.h"

namespace {

class CFuzzIdObject : public CPersistentIdObject
{
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static const bool initialised = (InitIdSystem(0, 1), true);
    (void)initialised;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool binary : {false, true}) {
        CCharacterAttributes attributes;
        ReadRecord(bytes, attributes, binary);
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
            const int32_t value = attributes.Get(attribute);
            if (value < INT16_MIN || value > INT16_MAX)
                std::abort();
        }
        WriteRecord(attributes, binary);

        CFuzzIdObject object;
        ReadRecord(bytes, object, binary);
        const CPersistentId id = object.GetPersistentId();
        object.RegisterPersistentId(id, false);
        if (FindPersistentObject(object.GetPersistentId()) != &object)
            std::abort();
    }
    return 0;
}
