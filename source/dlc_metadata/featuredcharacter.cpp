// CFeaturedCharacter: the shared null featured character.
#include "source/dlc_metadata/featuredcharacter.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullFeaturedCharacter : public CFeaturedCharacter
{
public:
    CNullFeaturedCharacter() : CFeaturedCharacter(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullFeaturedCharacter> NullFeaturedCharacter;
}  // namespace

CFeaturedCharacter& GetNullFeaturedCharacter()
{
    return NullFeaturedCharacter.Get();
}

CGuardedObjectBase& GetNullFeaturedCharacterStore()
{
    return NullFeaturedCharacter;
}
