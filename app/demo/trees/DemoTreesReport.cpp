/*
 * Samples platform trees and Bezier trees and tells of them twice, frame by frame and at the end.
 * frameText walks the world's actors, writes each tree's present figures and in the same pass
 * folds them into two file-wide maps keyed by the actor's friendly name. reportText reads only
 * those maps, so it knows nothing but what earlier frameText calls saw. closingLines pushes that
 * report and then clears the maps, so the next run starts empty.
 */
#include "app/demo/trees/DemoTreesReport.h"
#include "app/demo/DemoSectionReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {
namespace demotreesreport {

namespace {

typedef Bor_PlatformTreeComponent Tree;

// Serves both kinds of tree, so the table's order must match the state numbers of both. The bound
// comes from the table's own size: 0 to 12 give a name, while -1 or 13 give "?" instead of reading
// outside it.
const char* stateName(i32 state) {
    static const char* const Names[] = {"None",         "Open",        "OpenWiggle",  "Closed",     "ClosedWiggle",
                                        "OpeningStart", "OpeningLoop", "OpeningWait", "OpeningEnd", "ClosingStart",
                                        "ClosingLoop",  "ClosingWait", "ClosingEnd"};
    return state >= 0 && state < i32(sizeof(Names) / sizeof(Names[0])) ? Names[state] : "?";
}

// open and children are overwritten by each sample and so end as the last frame's figures, while
// placed keeps its peak.
struct TreeTally {
    std::vector<i32> states; // each state seen, once per run of frames
    u32 open = 0;
    u32 children = 0;
    u32 placed = 0; // children seen at their placed positions, at most
};
// Keyed by friendly name, so actors that share a name share one tally.
std::map<std::string, TreeTally> s_trees;

struct VineTally {
    std::vector<i32> states;
    // The bounds start crossed, so a first ratio between 0 and 1 sets both: 0.4 gives min(1, 0.4)
    // and max(0, 0.4).
    f32 lowest = 1.f;
    f32 highest = 0.f;
    unsigned heroFrames = 0;
};
std::map<std::string, VineTally> s_vines;

// Only a change from the last entry is stored: samples 3, 3, 6, 6, 3 become 3, 6, 3, so a state
// that is entered again shows again.
void noteState(std::vector<i32>& states, i32 state) {
    if (states.empty() || states.back() != state)
        states.push_back(state);
}

std::string chain(const std::vector<i32>& states) {
    std::string out;
    for (size_t i = 0; i < states.size(); ++i)
        out += (i ? " > " : "") + std::string(stateName(states[i]));
    return out;
}

// Every link may be absent (no game manager, player, actor or mover), and each then passes null
// on, so null covers both a missing hero and one who sticks to nothing.
const PolyLine* heroPolyline() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    const Actor* hero = player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
    const StickToPolylinePhysComponent* body = hero ? hero->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    return body ? body->getStickedPolyline() : nullptr;
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string out;
    char text[160];
    demoreport::forEachActor(world, [&](const Actor* actor) {
        const std::string name = actor->getUserFriendly().cStr();
        if (const Tree* tree = actor->GetComponent<Tree>()) {
            TreeTally& tally = s_trees[name];
            noteState(tally.states, tree->getState());
            tally.open = tree->countOpenChildren();
            tally.children = u32(tree->getChildren().size());
            u32 placed = 0;
            for (const auto& child : tree->getChildren()) {
                const Actor* a = child.first.getActor();
                // An unresolved child still counts in the total but never as placed: of three
                // children with one unresolved, at most 2/3 can be reached.
                if (!a)
                    continue;
                const Vec3d at = a->getPos(), to = a->getWorldInitialPos();
                // Only x and y are compared, each within 0.01; depth is ignored.
                placed += std::fabs(at.x - to.x) < 0.01f && std::fabs(at.y - to.y) < 0.01f ? 1 : 0;
            }
            // The count is of children in place during the same frame, so frames with 1, 3 and 2
            // leave 3.
            tally.placed = std::max(tally.placed, placed);
            std::snprintf(text, sizeof(text), "  tree %s open %u/%u", stateName(tree->getState()), tally.open,
                          tally.children);
            out += text;
        }
        if (const Bor_BezierTreeAIComponent* vine = actor->GetComponent<Bor_BezierTreeAIComponent>()) {
            // The return ends the callback for this actor alone. It must come before the first
            // branch is read, and as no tally has been made yet, a vine without branches stays out
            // of the report.
            if (vine->m_branches.empty())
                return;
            const Bor_BezierTreeAIComponent::Branch& branch = vine->m_branches[0];
            VineTally& tally = s_vines[name];
            const i32 state = vine->m_anemone.getState();
            noteState(tally.states, state);
            tally.lowest = std::min(tally.lowest, branch.m_growRatio);
            tally.highest = std::max(tally.highest, branch.m_growRatio);
            const bool active = branch.m_polyline && branch.m_polyline->isActive();
            // The polyline is tested for null before the comparison, since heroPolyline may return
            // null as well and two nulls would count as the hero standing there.
            const bool heroOn =
                active && branch.m_polyline->getPolyline() && heroPolyline() == branch.m_polyline->getPolyline();
            tally.heroFrames += heroOn ? 1 : 0;
            std::snprintf(text, sizeof(text), "  vine %s ratio %.2f polyline %s%s", stateName(state),
                          double(branch.m_growRatio), active ? "on" : "off", heroOn ? " hero on" : "");
            out += text;
        }
    });
    return out;
}

std::string reportText() {
    if (s_trees.empty() && s_vines.empty())
        return "platform and Bezier trees: none";
    std::string out = "platform and Bezier trees:";
    char text[160];
    // One separator runs through both loops: a space before the first entry and "; " before each
    // later one, also where the vines follow the trees.
    const char* sep = " ";
    for (const auto& t : s_trees) {
        // The temporary string made by chain lives until the end of this whole call, so its c_str
        // stays valid while the text is formatted.
        std::snprintf(text, sizeof(text), "%stree %s %s, open %u/%u, at their places %u/%u", sep, t.first.c_str(),
                      chain(t.second.states).c_str(), t.second.open, t.second.children, t.second.placed,
                      t.second.children);
        out += text;
        sep = "; ";
    }
    for (const auto& v : s_vines) {
        std::snprintf(text, sizeof(text), "%svine %s %s, ratio %.2f to %.2f, hero on it %u frames", sep,
                      v.first.c_str(), chain(v.second.states).c_str(), double(v.second.lowest),
                      double(v.second.highest), v.second.heroFrames);
        out += text;
        sep = "; ";
    }
    return out;
}

void clear() {
    s_trees.clear();
    s_vines.clear();
}

// Needs no separator or test for empty, because each field of frameText brings its own two leading
// spaces.
void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

// The text must be built before the clear, which empties the maps it is read from.
void closingLines(const demosections::Output& out) {
    out.lines->push_back(reportText());
    clear();
}

} // namespace demotreesreport
} // namespace ZOK
