#pragma once
// An actor's geyser platform as the game's behaviours drive it (the
// shooter's vacuuming enemy opens it with its suction, points it along the
// vacuum and closes it): found once, then opened, closed and aimed. A null
// geyser makes each call do nothing.
//
// Main thread only.
#include "core/math/Vec3d.h"

namespace ZOK {

class Actor;
class ActorComponent;

namespace aigeyser {

// The actor's Bor_GeyserPlatformAIComponent, or null.
ActorComponent* find(const Actor* actor);
void open(ActorComponent* geyser);
void close(ActorComponent* geyser);
void setTarget(ActorComponent* geyser, const Vec3d& target);

} // namespace aigeyser
} // namespace ZOK
