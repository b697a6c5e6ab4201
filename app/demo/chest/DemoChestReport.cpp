/*
 * Follows the chest, the bonus skull and the dead guy by looking them up by name in the root scene
 * each frame, and turns differences from the previous frame into counts. frameText drives all of
 * it and updates the shared figures, deadGuyText included; reportText and closingLines only read
 * them. Since the figures come from polling, a change made and undone between two frames is not
 * counted. closingLines must clear last, as both of its lines read the same figures.
 */
#include "app/demo/chest/DemoChestReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {
namespace demochestreport {

namespace {

struct Figures {
    bool seen = false;
    std::string states; // each state the chest entered, in order
    // Starts at 0, so a chest first seen in state 0 adds nothing to the list until it changes,
    // while one first seen in state 1 lists "1" at once.
    u32 lastState = 0;
    u64 mask = 0;
    u32 teeth = 0;
    u32 skullShown = 0; // times the skull left its hidden state
    u32 lastSkullState = 0;
    f32 skullPeak = 0.f;
    // The dead guy: the game manager's count at the start and now, the slots
    // seen thrown and then returned, the return runs seen.
    bool deadGuySeen = false;
    u32 teethAtStart = 0;
    u32 teethNow = 0;
    u32 slotsThrown = 0;   // slot states that went 0 -> 1
    u32 slotsReturned = 0; // that came back (to 2)
    u32 returns = 0;       // times "returnTeeth" was set
    bool returning = false;
    // The previous frame's slot states, which the next frame is compared with.
    std::vector<u32> lastSlots;
};
Figures s_figures;

// Returns the first actor of that exact name, by a linear search. A null scene ends the loop
// before it starts, so callers may pass one.
Actor* named(const Scene* scene, const char* name) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (actor && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            return actor;
    }
    return nullptr;
}

template <class T>
T* behaviorOf(const Actor* actor) {
    // Looks only at the behavior running now: the result is null while the actor's mind runs a
    // behavior of another type, and the caller then treats the actor as absent.
    const Bor_FixedAIComponent* mind = actor ? actor->GetComponent<Bor_FixedAIComponent>() : nullptr;
    return mind ? DynamicCast<T>(mind->getCurrentBehavior()) : nullptr;
}

// The number ending a node's name ("chest_node_3": 3), -1 for none.
int nodeNumber(const TrajectoryNodeComponent* node) {
    if (!node || !node->getActor())
        return -1;
    const char* name = node->getActor()->getUserFriendly().cStr();
    const char* digits = std::strrchr(name, '_');
    // Reads what follows the last underscore. A name with no underscore, or ending in one, gives
    // -1; a tail that doesn't start with a number gives 0, as atoi does.
    return digits && digits[1] ? std::atoi(digits + 1) : -1;
}

// "deadguy 1/10 returnTeeth 1": the teeth returned over the slots, and
// whether a return runs; empty without the dead guy.
std::string deadGuyText(const Scene* scene) {
    const Actor* actor = named(scene, "dead_guy_01");
    Bor_DeadGuyBTAIComponent* guy = actor ? actor->GetComponent<Bor_DeadGuyBTAIComponent>() : nullptr;
    if (!guy)
        return std::string();
    Figures& f = s_figures;
    const Bor_GameManager* game = Bor_GameManager::get();
    const u32 count = game ? game->getReturnedTeethCount() : 0;
    // The first sight sets the baseline, so teeth already returned and slots already filled by
    // then are not counted as changes.
    if (!f.deadGuySeen) {
        f.deadGuySeen = true;
        f.teethAtStart = count;
        f.lastSlots = guy->getToothStates();
    }
    f.teethNow = count;
    const std::vector<u32>& slots = guy->getToothStates();
    // Stops at the shorter of the two lists, so a change in the number of slots can't read past
    // either one.
    for (size_t i = 0; i < slots.size() && i < f.lastSlots.size(); ++i) {
        // Each true comparison adds 1. A slot going 0, 1, 2 over three frames adds one thrown and
        // one returned; one going from 0 to 2 between two frames adds only a return.
        f.slotsThrown += f.lastSlots[i] == Bor_DeadGuyBTAIComponent::Tooth_NotReturned &&
                         slots[i] == Bor_DeadGuyBTAIComponent::Tooth_Thrown;
        // Any slot that comes back counts, thrown first or not (a return
        // stopped before its throw fills its slots at once).
        f.slotsReturned += f.lastSlots[i] != Bor_DeadGuyBTAIComponent::Tooth_Returned &&
                           slots[i] == Bor_DeadGuyBTAIComponent::Tooth_Returned;
    }
    f.lastSlots = slots;
    int returning = 0;
    guy->getBehaviorTree().getBlackboard().getFact<int>(StringID(Bor_DeadGuyBTAIComponent::FactReturnTeeth), returning);
    // Counts the rise only: a fact read as 0, 1, 1, 0, 1 over five frames makes two returns.
    if (returning && !f.returning)
        ++f.returns;
    f.returning = returning != 0;
    char text[64];
    std::snprintf(text, sizeof(text), "deadguy %u/%u returnTeeth %d", guy->getReturnedCount(), u32(slots.size()),
                  returning);
    return text;
}

} // namespace

void clear() { s_figures = Figures(); }

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Actor* chestActor = named(scene, "chest");
    const Bor_AIChest2Behavior* chest = behaviorOf<Bor_AIChest2Behavior>(chestActor);
    // Without the chest's behavior nothing below runs, so the skull's and the dead guy's figures
    // stand still on such a frame.
    if (!chest)
        return std::string();
    Figures& f = s_figures;
    f.seen = true;
    const u32 state = chest->getState();
    // Adds a state only when it differs from the last one, so a chest staying in 2 for many frames
    // lists it once, and coming back to 2 later lists it again.
    if (state != f.lastState) {
        f.states += f.states.empty() ? "" : " ";
        f.states += std::to_string(state);
        f.lastState = state;
    }
    // Running: the node it runs from; thinking: the node it thinks at.
    const TrajectoryNodeComponent* node = nullptr;
    if (const TrajectoryFollowerComponent* follower = chest->getFollower())
        node = follower->getData().getCurrentNode();
    // The think node wins over the follower's node when both are there. If its actor has no node
    // component the node becomes null and prints as -1.
    if (const Actor* think = chest->getThinkNode().getActor())
        node = think->GetComponent<TrajectoryNodeComponent>();
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        // Overwritten each frame, so the closing line gives the last values read while the game
        // manager was there.
        f.mask = game->getCurrentRelicFoundMask();
        f.teeth = game->getCurrentLevelData().getTakenToothCount();
    }
    std::string skullText = "skull none";
    const Actor* skullActor = named(scene, "bonus_skull");
    if (const Bor_AIBonusSkullBehavior* skull = behaviorOf<Bor_AIBonusSkullBehavior>(skullActor)) {
        const u32 skullState = skull->getState();
        // Its scale is its size in pixels on this screen.
        const f32 size = skullActor->getScale().x;
        // Counts each entry into the pulse state, whichever other state came before it.
        if (skullState == Bor_AIBonusSkullBehavior::State_Pulse &&
            f.lastSkullState != Bor_AIBonusSkullBehavior::State_Pulse)
            ++f.skullShown;
        f.lastSkullState = skullState;
        // The size of a hidden skull is left out of the peak.
        if (skullState != Bor_AIBonusSkullBehavior::State_Hidden && size > f.skullPeak)
            f.skullPeak = size;
        char text[32];
        std::snprintf(text, sizeof(text), "skull %u %.0f", skullState, double(size));
        skullText = text;
    }
    char text[128];
    std::snprintf(text, sizeof(text), "chest %u node %d  relics 0x%016llX  %s", state, nodeNumber(node),
                  static_cast<unsigned long long>(f.mask), skullText.c_str());
    if (const std::string guy = deadGuyText(scene); !guy.empty())
        return std::string(text) + "  " + guy;
    return text;
}

std::string reportText() {
    const Figures& f = s_figures;
    if (!f.seen)
        return std::string();
    u32 relics = 0;
    // Each pass clears the lowest set bit, so the passes count the relics: 0x14 becomes 0x10, then
    // 0, giving 2.
    for (u64 m = f.mask; m; m &= m - 1)
        ++relics;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "chest: states %s; relics taken %u (mask 0x%016llX), teeth taken %u; skull shown %u, %.0f pixels "
                  "at most",
                  f.states.c_str(), relics, static_cast<unsigned long long>(f.mask), f.teeth, f.skullShown,
                  double(f.skullPeak));
    return text;
}

void frameFields(const demosections::Output& out) {
    // Reads the level's world, and adds the two spaces here because frameText returns its text
    // without them.
    if (const std::string chest = frameText(out.level); !chest.empty())
        *out.line += "  " + chest;
}

void closingLines(const demosections::Output& out) {
    if (const std::string chest = reportText(); !chest.empty())
        out.lines->push_back(chest);
    const Figures& f = s_figures;
    // Tested apart from the chest's line, since the dead guy has a line only if he was seen.
    if (f.deadGuySeen) {
        char text[160];
        // The subtraction is unsigned, so it is made only when the count has risen: from 3 to 5
        // gives 2, and a fall from 5 to 3 gives 0 instead of wrapping to a huge number.
        std::snprintf(text, sizeof(text),
                      "dead guy: returns %u, slots thrown %u and returned %u; teeth returned %u (from %u)", f.returns,
                      f.slotsThrown, f.slotsReturned, f.teethNow > f.teethAtStart ? f.teethNow - f.teethAtStart : 0u,
                      f.teethAtStart);
        out.lines->push_back(text);
    }
    // The reference above points at the figures being reset, so this has to come after both lines
    // are written.
    clear();
}

} // namespace demochestreport
} // namespace ZOK
