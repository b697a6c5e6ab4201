#pragma once
// The layout of the world's cell grid (engine/world/WorldCells.cpp holds the
// world's cell code: registration, the cells each view sees, activation,
// staggered resource loading and unloading, deactivation). The grid has
// World::LayerCount layers of square cells (20, 80, 320 and 1280 units) over
// one square extent; an object lies in the layer of the smallest cell it fits.
#include "core/types.h"
#include "engine/world/World.h"

namespace ZOK {
namespace WorldCells {

constexpr f32 Extent = 2500.f;           // cells cover -Extent to Extent on both axes
constexpr f32 NoObjectsBound = 1e18f;    // occupied minimum x not below this: an empty layer
constexpr f32 PolygonHalfSize = 30000.f; // the square a view's frustum is clipped from
constexpr int MaxQuerySpan = 100;        // a view covers at most 101 x 101 cells per layer
// Cells around those a view sees that are enabled, and that are kept before
// their objects are unloaded, per layer.
constexpr int EnableMargin[World::LayerCount] = {1, 1, 0, 0};
constexpr int CollectMargin[World::LayerCount] = {3, 2, 1, 0};
constexpr u32 MaxReadyPerLayer = 5; // actors made physically ready per layer and frame

} // namespace WorldCells
} // namespace ZOK
