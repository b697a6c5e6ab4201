#pragma once
// The world position of an actor's named sub-anchor, for the creatures that
// fly to one: a kind folder reaches the sub-anchor component through here.
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"

namespace ZOK {

class Actor;

// True with the anchor's position when the actor has a sub-anchor
// component; false (out untouched) otherwise. An unknown name gives the
// component's answer for it.
bool getAISubAnchorPos(const Actor* actor, const StringID& name, Vec3d& out);

} // namespace ZOK
