/*
 * Recursive walk of the trajectory graph: nodes are marked in one shared visited list on the way
 * down, and the route is put together from its far end as the calls return.
 */
#include "game/worldmap/Bor_WM_PathSearch.h"

#include "engine/actors/Actor.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"

namespace ZOK {
namespace wmpath {

bool findSpot(TrajectoryNodeComponent* node, TrajectoryNodeComponent::NodeList& path,
              TrajectoryNodeComponent::NodeList& visited, u32 depth) {
    // Started at depth 0, a route has at most 16 nodes.
    if (!node || depth >= MaxDepth)
        return false;
    TrajectoryNodeComponent::NodeList neighbours;
    node->getChildNodes(neighbours, 0);
    node->getParentNodes(neighbours, 0);
    for (u32 i = 0; i < neighbours.size(); ++i) {
        TrajectoryNodeComponent* next = neighbours[i];
        bool seen = false;
        for (u32 v = 0; v < visited.size() && !seen; ++v)
            seen = visited[v] == next;
        if (seen || !next)
            continue;
        // A full list ends the search: the map is larger than it can track.
        if (!visited.push_back(next))
            return false;
        const Actor* actor = next->getActor();
        if (actor && actor->GetComponent<Bor_WM_SpotComponent>()) {
            // From A over B to the spot C, C is pushed first and the caller then puts B before it;
            // A itself is not added.
            path.push_front(next);
            return true;
        }
        if (findSpot(next, path, visited, depth + 1)) {
            path.push_front(next);
            return true;
        }
    }
    return false;
}

} // namespace wmpath
} // namespace ZOK
