#pragma once
// The world map's path search: from a node of the trajectory graph, depth
// first over its children then its parents, the first node whose actor is a
// spot. The world-map screen's findSpot and the lead ability's moves use it.
// Main thread only; no allocation (fixed lists).
#include "core/types.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {
namespace wmpath {

// The deepest a search goes.
constexpr u32 MaxDepth = 16;

// True when a spot is found: path then holds the nodes from node's first
// neighbour on the way to the spot, the spot last. Every node met joins
// visited (nodes already in it are skipped); a full visited list ends the
// search, which answers false.
bool findSpot(TrajectoryNodeComponent* node, TrajectoryNodeComponent::NodeList& path,
              TrajectoryNodeComponent::NodeList& visited, u32 depth);

} // namespace wmpath
} // namespace ZOK
