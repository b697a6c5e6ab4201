#pragma once
// Writes the scale funnel of demo_data --doors: on the second page past the
// skull coin, a funnel whose animation outlines its mouth (a triangle from
// its base's ends to its post's tip) and names its entry point (up its left
// side) and its exit point (up its right side). The hero walking into it is
// swallowed, slid to the entry, and spat out at the exit at half his size.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demofunnel {

constexpr const char* FunnelName = "scale_funnel";
constexpr const char* FunnelTemplatePath = "world/demo/actors/scale_funnel.act";
constexpr const char* FunnelSkeletonPath = "world/demo/anim/scale_funnel.skl";
constexpr const char* FunnelSkeletonFile = "scale_funnel.skl";
constexpr const char* FunnelTrackPath = "world/demo/anim/scale_funnel_stand.anm";
constexpr const char* FunnelTrackFile = "scale_funnel_stand.anm";
constexpr const char* ShapePolyline = "funnel_shape";
constexpr const char* EntryPolyline = "funnel_entry";
constexpr const char* ExitPolyline = "funnel_exit";
constexpr f32 FunnelScale = 0.5f;
// Its base on the second page's ground, past the coin's breaking point.
constexpr f32 FunnelX = 34.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The funnel's template, skeleton and track.
std::vector<File> files();
// The track's dependencies (its skeleton, the walker's bank).
void addDependencies(AnimationDependenciesMap& map);
// The funnel on the second page (its ground's top at groundY); its
// template among the level's dependencies.
void placeFunnel(Scene& level, f32 groundY);

} // namespace demofunnel
} // namespace ZOK
