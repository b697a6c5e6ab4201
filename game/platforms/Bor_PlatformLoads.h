#pragma once
// The actors a platform carries: each one standing on or hanging from it,
// with the weight it came with. Landing or grabbing adds its load, leaving
// or letting go removes it.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

struct Bor_PlatformLoad {
    f32 m_weight = 0.f;
    ObjectRef m_actor;
};
typedef Vector<Bor_PlatformLoad, MemoryId::mId_Vector> Bor_PlatformLoadList;

// Adds an actor's load. The list grows by doubling from 8 entries, so a
// platform that has carried its crowd once does not allocate again.
void addPlatformLoad(Bor_PlatformLoadList& loads, f32 weight, const ObjectRef& actor);
// Removes an actor's load, the last entry taking its place; an actor that
// is not carried is ignored.
void removePlatformLoad(Bor_PlatformLoadList& loads, const ObjectRef& actor);

} // namespace ZOK
