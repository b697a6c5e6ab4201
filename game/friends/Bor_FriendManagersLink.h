#pragma once
// A friendly character's place in the AI manager (its faction, at its
// depth) and in the waypoint network (with the waypoint it last entered),
// kept in step by the tree characters that walk the network. Main thread.
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class Actor;

namespace friendmanagers {

// Adds the actor to both managers (those that exist).
void add(const Actor& actor, u32 faction, const ObjectRef& currentWaypoint);
// Removes it from both.
void remove(const Actor& actor);
// Moves its AI record from one depth to the other.
void changeDepth(const Actor& actor, f32 oldZ, f32 newZ);

} // namespace friendmanagers
} // namespace ZOK
