// CActorEntity: the base's destructor.
#include "korvathlib/graphics/actorentity.h"

CActorEntity::~CActorEntity() = default;
