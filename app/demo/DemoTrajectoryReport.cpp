/*
 * Follows the demo's worm, vine and dark cloud through the frames, finding each by its actor name
 * in the root scene. frameText counts the vine's drawn frames, then joins the worm's field and the
 * cloud's; wormText also gathers the walked nodes, the height of the jump and the speeds near the
 * pursuer and far from it. Those figures live in one static struct that reportText prints and
 * clear resets. As they count calls, frameText has to run once a frame for the report's frame
 * numbers to hold.
 */
#include "app/demo/DemoTrajectoryReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/display/BezierPatch.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoTrajectory.h"
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {
namespace demotrajreport {

namespace {

struct Figures {
    std::string nodes; // the nodes walked from, in order
    std::string lastNode;
    // Starts below the chord, so even a worm exactly on it, at 0, replaces the value; -1.00 in the
    // report means no frame of the jump was measured higher.
    f32 aboveChord = -1.f; // on the jump link, the most above its chord
    f64 nearSpeed = 0.0, farSpeed = 0.0;
    u32 nearFrames = 0, farFrames = 0;
    u32 vineFrames = 0; // frames in which the vine's strips were drawn
};
Figures s_figures;

const char* nameOf(const TrajectoryNodeComponent* node) {
    return node && node->getActor() ? node->getActor()->getUserFriendly().cStr() : "none";
}

} // namespace

void clear() { s_figures = Figures(); }

// Counts the frame when the vine's strips hold vertices.
void countVine(const Scene* scene) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || std::strcmp(actor->getUserFriendly().cStr(), demotraj::VineName) != 0)
            continue;
        const RenderBezierPatchCurveComponent* look = actor->GetComponent<RenderBezierPatchCurveComponent>();
        // Patch 0 alone is asked and stands for the whole vine; the test for an empty list has to
        // come before it is indexed.
        if (look && !look->getPatches().empty() && look->getPatches()[0].getVertexCount() > 0)
            ++s_figures.vineFrames;
        return;
    }
}

// The worm's field ("traj ...").
std::string wormText(const Scene* scene);

// "  cloud X pushed|waiting": the dark cloud's x and whether the left
// screen edge pushes it, while the level has the cloud.
std::string cloudText(const Scene* scene) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || std::strcmp(actor->getUserFriendly().cStr(), demotraj::CloudName) != 0)
            continue;
        const auto* cloud = actor->GetComponent<Bor_ScreenSideTrajectoryFollowerComponent>();
        if (!cloud)
            return std::string();
        char text[64];
        std::snprintf(text, sizeof(text), "  cloud %.2f %s", double(actor->getPos().x),
                      cloud->getTargetSpeed() > 0.f ? "pushed" : "waiting");
        return text;
    }
    return std::string();
}

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    countVine(scene);
    return wormText(scene) + cloudText(scene);
}

std::string wormText(const Scene* scene) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (!actor || std::strcmp(actor->getUserFriendly().cStr(), demotraj::WormName) != 0)
            continue;
        const TrajectoryFollowerComponent* follower = actor->GetComponent<TrajectoryFollowerComponent>();
        if (!follower)
            return "no traj";
        char text[96];
        // Returns before the figures are touched, so the frames of waiting add no node and don't
        // lower the mean speeds.
        if (!follower->isActive()) {
            std::snprintf(text, sizeof(text), "traj %s still 0.00", demotraj::WormName);
            return text;
        }
        const TrajectoryData& data = follower->getData();
        const char* node = nameOf(data.getCurrentNode());
        // A node is added when it differs from the last one, so a long stay gives one name, while
        // coming back to an earlier node adds it again.
        if (s_figures.lastNode != node) {
            s_figures.lastNode = node;
            s_figures.nodes += s_figures.nodes.empty() ? "" : " ";
            s_figures.nodes += node;
        }
        // On the jump: the height above the straight line between its ends.
        const TrajectoryNodeComponent* next = data.getNextNode();
        char jumpFrom[24];
        std::snprintf(jumpFrom, sizeof(jumpFrom), "traj_node_%u", demotraj::JumpNode);
        if (std::strcmp(node, jumpFrom) == 0 && next && data.m_distance > 0.f) {
            const Vec3d a = data.getCurrentNode()->getActor()->getPos();
            const Vec3d b = next->getActor()->getPos();
            const f32 x = actor->getPos().x;
            // t is how far along the link the worm's x lies. With ends at (0, 0) and (4, 2) and
            // the worm at (1, 2.5), t is 0.25, the chord is at 0.5 there and the worm is 2.0 above
            // it. When both ends share an x, t stays 0 and the height is taken from the first
            // node.
            const f32 t = b.x != a.x ? (x - a.x) / (b.x - a.x) : 0.f;
            const f32 above = actor->getPos().y - (a.y + (b.y - a.y) * t);
            if (above > s_figures.aboveChord)
                s_figures.aboveChord = above;
        }
        // Without a next node the frame enters neither mean.
        if (next) {
            f32 d = 0.f;
            AIUtils::getClosestPursuer(actor, d);
            if (d < demotraj::PursuerRange) {
                s_figures.nearSpeed += follower->getSpeed();
                ++s_figures.nearFrames;
            } else {
                s_figures.farSpeed += follower->getSpeed();
                ++s_figures.farFrames;
            }
        }
        std::snprintf(text, sizeof(text), "traj %s %s %.2f", demotraj::WormName, node, double(data.m_distance));
        return text;
    }
    return "no traj";
}

// Each mean divides a group's summed speed by its frames: 25.0 over 10 frames prints 2.50. A group
// with no frames prints 0.00 instead of dividing by zero.
std::string reportText() {
    const Figures& f = s_figures;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "%s: nodes %s; %.2f above the jump's chord at most; mean speed %.2f with the hero in range (%u "
                  "frames), %.2f beyond (%u frames); vine drawn in %u frames",
                  demotraj::WormName, f.nodes.empty() ? "none" : f.nodes.c_str(), double(f.aboveChord),
                  f.nearFrames ? f.nearSpeed / f.nearFrames : 0.0, f.nearFrames,
                  f.farFrames ? f.farSpeed / f.farFrames : 0.0, f.farFrames, f.vineFrames);
    return text;
}

} // namespace demotrajreport
} // namespace ZOK
