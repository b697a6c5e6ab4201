#pragma once
// A prop of the demo drawn by the walker's bank along bones of its own
// skeleton, standing still on one looping "stand" track that carries its
// polylines on every frame (the star gate's area, the scale funnel's
// mouth): the track, the look that plays it and its dependency entry.
#include <initializer_list>
#include <vector>

#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class AnimLightComponent_Template;
class AnimationDependenciesMap;

namespace demostillprop {

// The track of `bones` still bones on the skeleton at skeletonPath, with
// the named polylines on every frame and the box given.
std::vector<u8> trackBytes(u32 bones, const char* skeletonPath, std::initializer_list<const char*> polylines,
                           const Vec2d& boxMin, const Vec2d& boxMax);
// The look playing the track file (in the walker's folder), tinted.
AnimLightComponent_Template* look(const char* trackFile, const Color& tint);
// The track's entry: its skeleton file (in the walker's folder), the
// walker's texture and bank, the box given.
void addDependencies(AnimationDependenciesMap& map, const char* trackPath, const char* skeletonFile,
                     const Vec2d& boxMin, const Vec2d& boxMax);

} // namespace demostillprop
} // namespace ZOK
