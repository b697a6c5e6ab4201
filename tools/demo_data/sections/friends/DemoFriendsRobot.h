#pragma once
// The friends' robot row: robot_01 past the pedestal friend, its tree
// finding the grunt beyond it, walking to its attack position and punching
// it (the punch's hit area handed by its animation's polyline markers)
// until it dies; then the hero walks up behind it and punches it, and it
// plays its front reaction.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {

struct AnimationDependencies;
class AnimationDependenciesMap;

namespace demofriends {
namespace robot {

Row row();
// Its tracks in the animation folder's dependency file: the walker's
// dependencies on the robot's skeleton.
void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker);

} // namespace robot
} // namespace demofriends
} // namespace ZOK
