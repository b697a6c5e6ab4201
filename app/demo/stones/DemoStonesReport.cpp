/*
 * Each frameText call reads the dance door, the dancing friend and the activation trigger, formats
 * what it finds and records it in s_tally and s_danceFriend. The closing texts are made from those
 * two records alone and never look at the world, so they need the frame calls to come first. State
 * values are kept as chains of changes, while counts are kept as a peak, a latest value or a sum
 * of frames. closingLines gathers the texts and then clears both records.
 */
#include "app/demo/stones/DemoStonesReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/sound/MetronomeManager.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoStones.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "game/hazards/Bor_DanceStoneComponent.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demostonesreport {

namespace {

struct Tally {
    // dance and activation record that a part was seen at all, which lets the closing lines tell a
    // part that stayed at zero from one that was absent.
    bool dance = false;
    bool activation = false;
    std::vector<i32> door, countdown, eye, tempo;
    std::vector<std::string> slots;
    u32 highestCount = 0;
    u32 rewards = 0;
    u32 gateOpened = 0;
};
Tally s_tally;

// Drops a value equal to the last one kept, so 0 0 1 1 0 becomes 0 1 0. Only neighbours are
// compared, which lets a state entered twice show twice.
void note(std::vector<i32>& values, i32 value) {
    if (values.empty() || values.back() != value)
        values.push_back(value);
}

std::string chain(const std::vector<i32>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        out += i ? " " : "";
        out += std::to_string(values[i]);
    }
    return out.empty() ? "none" : out;
}

// Gives null both for an actor that is not found and for one without the component, so callers
// need a single test.
template <class C>
const C* componentOf(const World* world, const char* name) {
    const Actor* a = findDemoActor(world, name);
    return a ? a->GetComponent<C>() : nullptr;
}

std::string danceText(const World* world) {
    const Bor_DanceDoorComponent* door = componentOf<Bor_DanceDoorComponent>(world, demo::DanceDoorName);
    const Bor_DanceStoneComponent* stone = componentOf<Bor_DanceStoneComponent>(world, demo::DanceStoneName);
    // The door and its stone are both required, while the eye, the template and the metronomes are
    // optional and have fallback values below.
    if (!door || !stone)
        return "";
    const Bor_DanceEyeComponent* eye = componentOf<Bor_DanceEyeComponent>(world, demo::DanceEyeName);
    const Bor_DanceStoneComponent_Template* tpl = stone->getStoneTemplate();
    const MetronomeManager* metronomes = MetronomeManager::instance();
    const Metronome* game = metronomes ? metronomes->getMetronome(MetronomeType_Game) : nullptr;
    const f32 bar = metronomes && tpl
                        ? metronomes->getBarPercentage(tpl->m_beatOffset, tpl->m_barScale, 1, MetronomeType_Game)
                        : 0.f;
    // -1 stands for no eye, which keeps it apart from state 0 in the line and in the chain.
    const i32 eyeState = eye ? i32(eye->getState()) : -1;
    const i32 tempo = game ? i32(game->getTempo()) : 0;
    Tally& t = s_tally;
    t.dance = true;
    note(t.door, i32(door->getState()));
    // Step 0 means the countdown has not begun; leaving it out makes the chain read 1 2 3 4
    // instead of 0 1 2 3 4.
    if (door->getCountdownStep() > 0)
        note(t.countdown, door->getCountdownStep());
    note(t.eye, eyeState);
    note(t.tempo, tempo);
    // The peak is kept, so dancers stepping off before the end do not lower the closing figure.
    if (stone->getDanceCount() > t.highestCount)
        t.highestCount = stone->getDanceCount();
    t.rewards = stone->getRewardsSpawned();
    char text[128];
    std::snprintf(text, sizeof(text), "  dance door %d count %u eye %d step %d bar %.2f bpm %d", i32(door->getState()),
                  stone->getDanceCount(), eyeState, door->getCountdownStep(), double(bar), tempo);
    return text;
}

std::string activationText(const World* world) {
    const Bor_ActivationSequenceTriggerComponent* trigger =
        componentOf<Bor_ActivationSequenceTriggerComponent>(world, demo::ActivationTriggerName);
    if (!trigger)
        return "";
    Tally& t = s_tally;
    t.activation = true;
    char slots[48];
    // Completion is part of the text compared below, so 2/2 followed by 2/2 complete gives two
    // entries although the slot count is the same.
    std::snprintf(slots, sizeof(slots), "%u/%u%s", trigger->getFullSlotCount(), u32(trigger->getSlots().size()),
                  trigger->isActivationDone() ? " complete" : "");
    if (t.slots.empty() || t.slots.back() != slots)
        t.slots.push_back(slots);
    std::string text = std::string("  stones ") + slots;
    // Who holds each stone, in the slots' order: p0 to p3, "-" for nobody.
    const GameManager* game = GameManager::instance();
    for (u32 i = 0; i < trigger->getSlots().size(); ++i) {
        const Actor* stoneActor = trigger->getSlots()[i].m_stone.getActor();
        const Bor_ActivationSequenceStoneComponent* stone =
            stoneActor ? stoneActor->GetComponent<Bor_ActivationSequenceStoneComponent>() : nullptr;
        // The holder stays null when the stone's component or the game manager is missing, and the
        // slot then reads "-" as if nobody held it. A slot without a stone actor also prints "?"
        // for its name.
        const Player* holder = stone && game ? game->getPlayerFromActor(stone->getActivator().getObjectRef()) : nullptr;
        text += ' ';
        text += stoneActor ? stoneActor->getUserFriendly().cStr() : "?";
        text += holder ? " p" + std::to_string(holder->getIndex()) : std::string(" -");
    }
    if (const DemoPlankComponent* gate = componentOf<DemoPlankComponent>(world, demo::ActivationGateName)) {
        // Taken from the plank's own count of disables, so an opening that falls between two frame
        // lines is still counted.
        t.gateOpened = gate->getDisableCount();
        text += gate->isSolid() ? " gate shut" : " gate open";
    }
    return text;
}

// The friend dancing on the second stone: its running node and the wait
// for the start of a bar.
struct DanceFriend {
    bool seen = false;
    // danceFrames is copied from the dance node, while goFrames and waitFrames grow by one for
    // each frameText call that finds the node running.
    u32 danceFrames = 0;
    u32 goFrames = 0;
    u32 waitFrames = 0;
};
DanceFriend s_danceFriend;

std::string danceFriendText(const World* world) {
    const Actor* actor = findDemoActor(world, demo::DanceFriendName);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!mind)
        return "";
    DanceFriend& f = s_danceFriend;
    f.seen = true;
    const BTDecider* root = DynamicCast<BTDecider>(mind->getBehaviorTree().getRoot());
    // Looks one level down only: the leaf is the root decider's current child, and the node reads
    // "none" when the root is no decider or that child is of neither type below.
    const BTNode* leaf = root ? root->getCurrentChild() : nullptr;
    const char* node = "none";
    const char* bar = "";
    if (const Bor_BTActionDanceOnDoor* dance = DynamicCast<Bor_BTActionDanceOnDoor>(leaf)) {
        node = "dance";
        bar = dance->isWaitingForBar() ? " bar wait" : " bar go";
        // The two counters split the dance frames by the wait for a bar. With 10 calls that find
        // the node waiting and 50 that do not, waitFrames is 10 and goFrames 50. The waiting node
        // further down adds to neither.
        f.danceFrames = dance->getDanceFrames();
        (dance->isWaitingForBar() ? f.waitFrames : f.goFrames) += 1;
    } else if (const Bor_BTActionWaitForDanceOnDoor* wait = DynamicCast<Bor_BTActionWaitForDanceOnDoor>(leaf)) {
        node = "wait";
        bar = wait->isWaitingForBar() ? " bar wait" : " bar go";
    }
    const Bor_DanceStoneComponent* stone2 = componentOf<Bor_DanceStoneComponent>(world, demo::DanceStone2Name);
    // The stone's dancer is compared with this actor's reference, so another dancer on the second
    // stone still gives "none".
    const bool onStone = stone2 && stone2->getDancer().getObjectRef() == actor->getRef();
    char text[128];
    std::snprintf(text, sizeof(text), "  dance friend %s node %s%s stone %s", demo::DanceFriendName, node, bar,
                  onStone ? "2" : "none");
    return text;
}

} // namespace

// Each part starts with two spaces and is empty when its actors are missing, so the parts can be
// joined in this fixed order without separators.
std::string frameText(const World* world) {
    std::string text = danceText(world);
    text += danceFriendText(world);
    text += activationText(world);
    return text;
}

std::string danceFriendLine() {
    const DanceFriend& f = s_danceFriend;
    if (!f.seen)
        return "";
    return std::string("dance friend: ") + demo::DanceFriendName + " danced " + std::to_string(f.danceFrames) +
           " frames, " + std::to_string(f.waitFrames) + " waiting for the bar, " + std::to_string(f.goFrames) +
           " in step";
}

// Depends on the dance flag and not on the count, so a dance without rewards still reports "dance
// rewards 0".
std::string rewardsLine() { return s_tally.dance ? "dance rewards " + std::to_string(s_tally.rewards) : ""; }

std::string reportText() {
    const Tally& t = s_tally;
    if (!t.dance && !t.activation)
        return "";
    std::string slots;
    for (size_t i = 0; i < t.slots.size(); ++i)
        slots += (i ? " " : "") + t.slots[i];
    char text[512];
    // The chains grow with each change, so the length is not known beforehand; snprintf ends the
    // line at 511 characters at most.
    std::snprintf(
        text, sizeof(text),
        "stones: door %s, countdown %s; stone count up to %u; eye %s; tempo %s; activation %s, gate opened %u",
        chain(t.door).c_str(), chain(t.countdown).c_str(), t.highestCount, chain(t.eye).c_str(), chain(t.tempo).c_str(),
        slots.empty() ? "none" : slots.c_str(), t.gateOpened);
    return text;
}

void clear() {
    s_tally = Tally();
    s_danceFriend = DanceFriend();
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    // Each line is skipped when its text is empty, and the clear comes last because all three
    // texts read the records it resets.
    if (const std::string rewards = rewardsLine(); !rewards.empty())
        out.lines->push_back(rewards);
    if (const std::string stones = reportText(); !stones.empty())
        out.lines->push_back(stones);
    if (const std::string dancer = danceFriendLine(); !dancer.empty())
        out.lines->push_back(dancer);
    clear();
}

} // namespace demostonesreport
} // namespace ZOK
