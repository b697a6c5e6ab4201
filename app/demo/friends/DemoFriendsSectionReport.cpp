#include "app/demo/friends/DemoFriendsSectionReport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/demo/DemoReportWorld.h"
#include "app/demo/DemoSectionReport.h"
#include "engine/boot/Singletons.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/demo/DemoFriendsOrders.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/demo/DemoFriendsStone.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "game/friends/Bor_AIRedWizardRoamBehavior.h"
#include "game/friends/Bor_AIRedWizardWaterSwimBehavior.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyAIComponent.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/Bor_RedWizardAIComponent.h"
#include "game/friends/Bor_WizzetRobotAIComponent.h"
#include "game/friends/nodes/Bor_BTActionActivateStone.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {
namespace demofriendssectionreport {

namespace {

// The held friend's figures.
struct Held {
    bool seen = false;
    bool wasHeld = false;
    u32 freedFrame = 0;
    bool freed = false;
    bool murkelSeen = false;
    i32 murkelHealth = 0;
    i32 murkelLowest = 0;
    // Its Murkelified run while held: frames running and pausing, and how
    // far it got from where it was first seen running.
    u32 runFrames = 0;
    u32 pauseFrames = 0;
    bool runSeen = false;
    f32 runStartX = 0.f;
    f32 farthest = 0.f;
};
Held s_held;

const Actor* named(const World* world, const char* name) {
    const Actor* found = nullptr;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (!found && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            found = actor;
    });
    return found;
}

// The Murkel a punch spawned: the world's one with the Murkel's mind.
const Bor_MurkelAIComponent* spawnedMurkel(const World* world) {
    const Bor_MurkelAIComponent* found = nullptr;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (!found)
            found = actor->GetComponent<Bor_MurkelAIComponent>();
    });
    return found;
}

// The running leaf of the friend's (or the robot's) tree: down the deciders'
// running children.
const BTNode* runningLeaf(BTAIComponent& mind) {
    const BTNode* node = mind.getBehaviorTree().getRoot();
    for (int depth = 0; depth < 16; ++depth) {
        const BTDecider* decider = DynamicCast<BTDecider>(node);
        if (!decider)
            return node;
        node = decider->getCurrentChild();
    }
    return node;
}

// " node murkelified S[ pause]" for the Murkelified run (S its state), " node other"
// for another leaf, " node none" without one.
std::string runText(Bor_FriendlyBTAIComponent& mind, const Actor& actor, Held& h) {
    const BTNode* leaf = runningLeaf(mind);
    const Bor_BTActionRunMurkelified* run = DynamicCast<Bor_BTActionRunMurkelified>(leaf);
    if (!run)
        return leaf ? " node other" : " node none";
    static const char* const States[] = {"none", "ground", "fall", "swim", "crashed", "flyfall"};
    const u32 state = run->getState();
    const bool pausing = state == Bor_BTActionRunMurkelified::WalkState_Ground && run->isPausing();
    if (!h.runSeen) {
        h.runSeen = true;
        h.runStartX = actor.getPos().x;
    }
    const f32 away = std::fabs(actor.getPos().x - h.runStartX);
    h.farthest = away > h.farthest ? away : h.farthest;
    (pausing ? h.pauseFrames : h.runFrames) += 1;
    char text[64];
    std::snprintf(text, sizeof(text), " node murkelified %s%s", state < 6 ? States[state] : "?",
                  pausing ? " pause" : "");
    return text;
}

// "  held friend held_friend_01 held H rescued R murkel none|health N
// node murkelified S[ pause] at X".
std::string heldText(const World* world) {
    const Actor* actor = named(world, demo::HeldFriendName);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!mind)
        return "";
    Held& h = s_held;
    h.seen = true;
    const bool held = mind->getFacts().hasFact(StringID(friendfacts::HeldByMurkel));
    h.wasHeld = h.wasHeld || held;
    if (!h.freed && h.wasHeld && !held && mind->isRescued()) {
        h.freed = true;
        h.freedFrame = Singletons::m_this.getFrameCount();
    }
    const Bor_MurkelAIComponent* murkel = spawnedMurkel(world);
    char murkelText[32] = "none";
    if (murkel) {
        h.murkelHealth = murkel->getHealth();
        h.murkelLowest = h.murkelSeen && h.murkelLowest < h.murkelHealth ? h.murkelLowest : h.murkelHealth;
        h.murkelSeen = true;
        std::snprintf(murkelText, sizeof(murkelText), "health %d", int(h.murkelHealth));
    }
    char text[160];
    std::snprintf(text, sizeof(text), "  held friend %s held %d rescued %d murkel %s", demo::HeldFriendName,
                  held ? 1 : 0, mind->isRescued() ? 1 : 0, murkelText);
    char at[32];
    std::snprintf(at, sizeof(at), " at %.2f", actor->getPos().x);
    return text + runText(*mind, *actor, h) + at;
}

std::string heldReport() {
    const Held& h = s_held;
    if (!h.seen)
        return "";
    char freed[32] = "never";
    if (h.freed)
        std::snprintf(freed, sizeof(freed), "at frame %u", h.freedFrame);
    char ran[96] = "";
    if (h.runSeen)
        std::snprintf(ran, sizeof(ran), "ran murkelified %u frames, paused %u, %.2f m at most, ", h.runFrames,
                      h.pauseFrames, h.farthest);
    char text[300];
    if (h.murkelSeen)
        std::snprintf(text, sizeof(text), "%s %sfreed %s, murkel spawned, health down to %d", demo::HeldFriendName, ran,
                      freed, int(h.murkelLowest));
    else
        std::snprintf(text, sizeof(text), "%s %sfreed %s, no murkel", demo::HeldFriendName, ran, freed);
    return text;
}

// The stone row's figures: the held friend's stone node and the sequence.
struct Stone {
    bool seen = false;
    u32 askedFrame = 0; // the first frame its stone node ran
    std::string stone;  // the stone it was asked to work
    u32 frozenFrames = 0;
    u32 finishedFrame = 0; // the first frame the node had the finished event
    u32 endingFrames = 0;
    u32 doneFrame = 0; // the first frame the sequence was done
};
Stone s_stone;

// "  stone friend held_friend_01 node stone|other|none[ STONE frozen F
// finished D ending E] sequence full N done D".
std::string stoneText(const World* world) {
    const Actor* trigger = named(world, demo::FriendStonesTriggerName);
    const Bor_ActivationSequenceTriggerComponent* sequence =
        trigger ? trigger->GetComponent<Bor_ActivationSequenceTriggerComponent>() : nullptr;
    const Actor* actor = named(world, demo::HeldFriendName);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!sequence || !mind)
        return "";
    Stone& st = s_stone;
    st.seen = true;
    const u32 frame = Singletons::m_this.getFrameCount();
    const BTNode* leaf = runningLeaf(*mind);
    const Bor_BTActionActivateStone* node = DynamicCast<Bor_BTActionActivateStone>(leaf);
    std::string text = std::string("  stone friend ") + demo::HeldFriendName + " node ";
    if (node) {
        const Actor* stone = DynamicCast<Actor>(node->getStone().getObject());
        if (st.askedFrame == 0) {
            st.askedFrame = frame;
            st.stone = stone ? stone->getUserFriendly().cStr() : "gone";
        }
        const GroundAIControllerComponent* legs = actor->GetComponent<GroundAIControllerComponent>();
        const PhantomComponent* body = actor->GetComponent<PhantomComponent>();
        const bool frozen = legs && legs->m_disablePhysics && body && body->isDisabled();
        st.frozenFrames += frozen ? 1 : 0;
        if (node->isActivationFinished() && st.finishedFrame == 0)
            st.finishedFrame = frame;
        st.endingFrames += node->isEnding() ? 1 : 0;
        char figures[96];
        std::snprintf(figures, sizeof(figures), " frozen %d finished %d ending %d", frozen ? 1 : 0,
                      node->isActivationFinished() ? 1 : 0, node->isEnding() ? 1 : 0);
        text += std::string("stone ") + (stone ? stone->getUserFriendly().cStr() : "gone") + figures;
    } else {
        text += leaf ? "other" : "none";
    }
    if (sequence->isActivationDone() && st.doneFrame == 0)
        st.doneFrame = frame;
    char tail[48];
    std::snprintf(tail, sizeof(tail), " sequence full %u done %d", sequence->getFullSlotCount(),
                  sequence->isActivationDone() ? 1 : 0);
    return text + tail;
}

// "held_friend_01 activated STONE at frame N, frozen F frames, finished at
// frame M, sequence done at frame D, end animation E frames", or "...
// never asked a stone".
std::string stoneReport() {
    const Stone& st = s_stone;
    if (!st.seen)
        return "";
    if (st.askedFrame == 0)
        return std::string(demo::HeldFriendName) + " never asked a stone";
    char finished[32] = "never";
    if (st.finishedFrame)
        std::snprintf(finished, sizeof(finished), "at frame %u", st.finishedFrame);
    char done[32] = "never";
    if (st.doneFrame)
        std::snprintf(done, sizeof(done), "at frame %u", st.doneFrame);
    char text[256];
    std::snprintf(text, sizeof(text),
                  "%s activated %s at frame %u, frozen %u frames, finished %s, sequence done %s, end animation %u "
                  "frames",
                  demo::HeldFriendName, st.stone.c_str(), st.askedFrame, st.frozenFrames, finished, done,
                  st.endingFrames);
    return text;
}

// --- the pedestal friend (friend_02) ---

struct Pedestal {
    bool seen = false;
    u32 rides = 0; // riders taken on its top
    u32 mostRiders = 0;
};
Pedestal s_pedestal;

// "  pedestal friend friend_02 riders N" (" jump" in its jump mode).
std::string pedestalText(const World* world) {
    const Actor* actor = named(world, demo::PedestalFriendName);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    const Bor_BTActionPerformPedestal* node =
        mind ? DynamicCast<Bor_BTActionPerformPedestal>(runningLeaf(*mind)) : nullptr;
    if (!node)
        return "";
    Pedestal& p = s_pedestal;
    p.seen = true;
    p.rides = node->getCarriedCount();
    p.mostRiders = node->getRiderCount() > p.mostRiders ? node->getRiderCount() : p.mostRiders;
    char text[96];
    std::snprintf(text, sizeof(text), "  pedestal friend %s riders %u%s", demo::PedestalFriendName,
                  node->getRiderCount(), node->isPedestal() ? "" : " jump");
    return text;
}

std::string pedestalReport() {
    const Pedestal& p = s_pedestal;
    if (!p.seen)
        return "";
    char text[96];
    std::snprintf(text, sizeof(text), "%s pedestal rides %u, riders at most %u", demo::PedestalFriendName, p.rides,
                  p.mostRiders);
    return text;
}

// --- the robot (robot_01) and its grunt ---

struct Robot {
    bool seen = false;
    u32 punches = 0;        // the hit node's punches sent
    u32 reactions = 0;      // the receive-hit node's reactions started
    u32 frontReactions = 0; // of them, front punches
    u32 lastHitResult = 0;
    f32 lastReach = 0.f;
    bool gruntSeen = false;
    i32 gruntLowest = 0;
    u32 gruntDeadFrame = 0;
};
Robot s_robot;

// "  robot friend robot_01 node hit|receive front|up|bounce|quake|other|none
// hit H reach R grunt health N|none at X": its running leaf, the hit node's
// HitResult and HitReach (the last ones while another leaf runs) and its
// grunt's health, and its x.
// The tree's first node of that kind, down every decider's children.
template <class T>
const T* findNode(const BTNode* node, int depth = 0) {
    if (const T* found = DynamicCast<T>(node))
        return found;
    const BTDecider* decider = DynamicCast<BTDecider>(node);
    for (u32 i = 0; decider && depth < 16 && i < decider->getChildCount(); ++i)
        if (const T* found = findNode<T>(decider->getChild(i), depth + 1))
            return found;
    return nullptr;
}

std::string robotText(const World* world) {
    const Actor* actor = named(world, demo::RobotName);
    Bor_WizzetRobotAIComponent* mind = actor ? actor->GetComponent<Bor_WizzetRobotAIComponent>() : nullptr;
    if (!mind)
        return "";
    Robot& r = s_robot;
    r.seen = true;
    const BTNode* leaf = runningLeaf(*mind);
    std::string node = leaf ? "other" : "none";
    if (const Bor_BTActionHitTarget* hit = findNode<Bor_BTActionHitTarget>(mind->getBehaviorTree().getRoot())) {
        r.punches = hit->getPunchCount();
        if (hit == leaf) {
            node = "hit";
            r.lastHitResult = hit->getHitResult();
            r.lastReach = hit->getHitReach();
        }
    }
    const Bor_BTActionReceiveHit* receive = DynamicCast<Bor_BTActionReceiveHit>(leaf);
    if (receive) {
        static const char* const Kinds[] = {"front", "up", "bounce", "quake"};
        const u32 kind = u32(Bor_BTActionReceiveHit::getReaction(receive->getHitType()));
        node = std::string("receive ") + (kind < 4 ? Kinds[kind] : "?");
        if (receive->getReactionCount() > r.reactions) {
            r.frontReactions += kind == 0 ? receive->getReactionCount() - r.reactions : 0;
            r.reactions = receive->getReactionCount();
        }
    }
    char text[160];
    std::snprintf(text, sizeof(text), "  robot friend %s node %s hit %u reach %.2f", demo::RobotName, node.c_str(),
                  r.lastHitResult, double(r.lastReach));
    const Actor* grunt = named(world, demo::RobotGruntName);
    const AIComponent* gruntMind = grunt ? grunt->GetComponent<AIComponent>() : nullptr;
    char health[32] = " grunt health none";
    if (gruntMind) {
        const i32 h = gruntMind->getHealth();
        r.gruntLowest = r.gruntSeen && r.gruntLowest < h ? r.gruntLowest : h;
        r.gruntSeen = true;
        if (h <= 0 && r.gruntDeadFrame == 0)
            r.gruntDeadFrame = Singletons::m_this.getFrameCount();
        std::snprintf(health, sizeof(health), " grunt health %d", int(h));
    }
    char at[32];
    std::snprintf(at, sizeof(at), " at %.2f", double(actor->getPos().x));
    return text + std::string(health) + at;
}

// "robot_01 punches N, reactions R (front F), robot_grunt dead at frame D"
// (or "... robot_grunt health down to H").
std::string robotReport() {
    const Robot& r = s_robot;
    if (!r.seen)
        return "";
    char grunt[64];
    if (r.gruntDeadFrame)
        std::snprintf(grunt, sizeof(grunt), "%s dead at frame %u", demo::RobotGruntName, r.gruntDeadFrame);
    else
        std::snprintf(grunt, sizeof(grunt), "%s health down to %d", demo::RobotGruntName, int(r.gruntLowest));
    char text[160];
    std::snprintf(text, sizeof(text), "%s punches %u, reactions %u (front %u), %s", demo::RobotName, r.punches,
                  r.reactions, r.frontReactions, grunt);
    return text;
}

// --- the ground friends (friendly_03, red_wizard_01) ---

struct Ground {
    bool seen = false;
    u32 ordersDone = 0;
    u32 greetings = 0;
    u32 mostMembers = 0;
    u32 bothFollowing = 0; // frames both followed a player
    f32 closest = -1.f;    // their least distance meanwhile; below 0: never
};
Ground s_ground;

// The behaviour the ground AI runs, by its slot.
const char* groundBehavior(const Bor_GroundAIComponent& mind, const AIBehavior* extra[], const char* const names[],
                           u32 count) {
    const AIBehavior* b = mind.getCurrentBehavior();
    if (!b)
        return "none";
    for (u32 i = 0; i < count; ++i)
        if (b == extra[i])
            return names[i];
    if (b == mind.getRoamBehavior())
        return "roam";
    if (b == mind.getReceiveHitBehavior())
        return "hit";
    return "other";
}

// "  ground friend friendly_03 B at X red_wizard_01 B[ greet] at X" (B the
// behaviour; "exited" once the friend's exit disabled it).
std::string groundText(const World* world) {
    const Actor* friendActor = named(world, demo::OrderFriendName);
    const Actor* wizardActor = named(world, demo::RedWizardName);
    Bor_FriendlyAIComponent* mind = friendActor ? friendActor->GetComponent<Bor_FriendlyAIComponent>() : nullptr;
    Bor_RedWizardAIComponent* wizard = wizardActor ? wizardActor->GetComponent<Bor_RedWizardAIComponent>() : nullptr;
    if (!mind || !wizard)
        return "";
    Ground& g = s_ground;
    g.seen = true;
    g.ordersDone = mind->getOrdersDone();
    const Bor_AIRedWizardRoamBehavior* roam = DynamicCast<Bor_AIRedWizardRoamBehavior>(wizard->getRoamBehavior());
    g.greetings = roam ? roam->getGreetingCount() : 0;
    if (const Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance())
        g.mostMembers =
            u32(avoidance->getMembers().size()) > g.mostMembers ? u32(avoidance->getMembers().size()) : g.mostMembers;
    const AIBehavior* friendSlots[] = {mind->getGoToBehavior(), mind->getWaitBehavior(), mind->getExitBehavior(),
                                       mind->getFollowBehavior(), mind->getDanceBehavior()};
    const char* const friendNames[] = {"goto", "wait", "exit", "follow", "dance"};
    const AIBehavior* wizardSlots[] = {wizard->getFollowBehavior()};
    const char* const wizardNames[] = {"follow"};
    const bool exited = !friendActor->isEnabled();
    const char* friendDoes = exited ? "exited" : groundBehavior(*mind, friendSlots, friendNames, 5);
    const char* wizardDoes = groundBehavior(*wizard, wizardSlots, wizardNames, 1);
    const bool greeting = roam && roam->getGreetAction() && roam == wizard->getCurrentBehavior() &&
                          roam->getCurrentAction() == roam->getGreetAction();
    const bool bothFollow = !exited && mind->getCurrentBehavior() &&
                            mind->getCurrentBehavior() == mind->getFollowBehavior() && wizard->getCurrentBehavior() &&
                            wizard->getCurrentBehavior() == wizard->getFollowBehavior();
    if (bothFollow) {
        ++g.bothFollowing;
        const f32 apart = (friendActor->get2DPos() - wizardActor->get2DPos()).norm();
        g.closest = g.closest < 0.f || apart < g.closest ? apart : g.closest;
    }
    char text[160];
    std::snprintf(text, sizeof(text), "  ground friend %s %s at %.2f %s %s%s at %.2f", demo::OrderFriendName,
                  friendDoes, double(friendActor->getPos().x), demo::RedWizardName, wizardDoes,
                  greeting ? " greet" : "", double(wizardActor->getPos().x));
    return text;
}

// "friendly_03 orders done N, greetings G, avoidance members M, both
// following F frames, D m apart at least".
std::string groundReport() {
    const Ground& g = s_ground;
    if (!g.seen)
        return "";
    char text[200];
    std::snprintf(text, sizeof(text),
                  "%s orders done %u, greetings %u, avoidance members %u, both following %u frames, %.2f m apart at "
                  "least",
                  demo::OrderFriendName, g.ordersDone, g.greetings, g.mostMembers, g.bothFollowing, double(g.closest));
    return text;
}

// --- the dancing wizard (red_wizard_02) ---

struct Dance {
    bool seen = false;
    u32 dancing = 0;     // frames it danced on the beat (its bar wait over)
    u32 firstDance = 0;  // its first such frame's number (0: none)
    u32 frames = 0;      // frames seen
    f32 farthest = -1.f; // its farthest x from the stone while dancing
};
Dance s_dance;

// "  dance wizard red_wizard_02 B[ bar wait| bar go] at X" (B roam, dance,
// follow or other; the bar flag while it dances at the stone).
std::string danceText(const World* world) {
    const Actor* actor = named(world, demo::DanceWizardName);
    Bor_RedWizardAIComponent* wizard = actor ? actor->GetComponent<Bor_RedWizardAIComponent>() : nullptr;
    if (!wizard)
        return "";
    Dance& d = s_dance;
    d.seen = true;
    ++d.frames;
    const Bor_AIRedWizardDanceBehavior* dance = nullptr;
    for (AIBehavior* b : wizard->getEventBehaviors())
        if (!dance)
            dance = DynamicCast<Bor_AIRedWizardDanceBehavior>(b);
    const AIBehavior* slots[] = {wizard->getFollowBehavior(), dance};
    const char* const names[] = {"follow", "dance"};
    const char* does = groundBehavior(*wizard, slots, names, 2);
    const bool dancing = dance && wizard->getCurrentBehavior() == dance;
    const bool atStone = dancing && dance->getCurrentAction() && dance->getCurrentAction() == dance->getIdleAction();
    if (atStone && !dance->isWaitingForBar()) {
        if (d.dancing++ == 0)
            d.firstDance = d.frames;
        const f32 off = std::fabs(actor->getPos().x - demo::WizardDanceStoneX);
        d.farthest = off > d.farthest ? off : d.farthest;
    }
    char text[120];
    std::snprintf(text, sizeof(text), "  dance wizard %s %s%s at %.2f", demo::DanceWizardName, does,
                  atStone ? (dance->isWaitingForBar() ? " bar wait" : " bar go") : "", double(actor->getPos().x));
    return text;
}

// "red_wizard_02 danced N frames, D m from its stone at most".
std::string danceReport() {
    const Dance& d = s_dance;
    if (!d.seen)
        return "";
    char text[120];
    std::snprintf(text, sizeof(text), "%s danced %u frames, %.2f m from its stone at most", demo::DanceWizardName,
                  d.dancing, double(d.farthest));
    return text;
}

// --- the swimming wizard (red_wizard_03) ---

struct Swim {
    bool seen = false;
    u32 swimming = 0; // frames it swam
    u32 jumps = 0;    // jumps out of the water begun
    bool jumping = false;
};
Swim s_swim;

// "  swim wizard red_wizard_03 B[ jump] at X Y" (B swim, roam, hit or
// other; jump while its swim's jump out of the water plays).
std::string swimText(const World* world) {
    const Actor* actor = named(world, demo::SwimWizardName);
    Bor_RedWizardAIComponent* wizard = actor ? actor->GetComponent<Bor_RedWizardAIComponent>() : nullptr;
    if (!wizard)
        return "";
    Swim& w = s_swim;
    w.seen = true;
    const Bor_AIRedWizardWaterSwimBehavior* swim =
        DynamicCast<Bor_AIRedWizardWaterSwimBehavior>(wizard->getFloatBehavior());
    const AIBehavior* slots[] = {swim};
    const char* const names[] = {"swim"};
    const char* does = groundBehavior(*wizard, slots, names, 1);
    const bool swimming = swim && wizard->getCurrentBehavior() == swim;
    const bool jumping = swimming && swim->getJumpAction() && swim->getCurrentAction() == swim->getJumpAction();
    if (swimming && !jumping)
        ++w.swimming;
    if (jumping && !w.jumping)
        ++w.jumps;
    w.jumping = jumping;
    char text[120];
    std::snprintf(text, sizeof(text), "  swim wizard %s %s%s at %.2f %.2f", demo::SwimWizardName, does,
                  jumping ? " jump" : "", double(actor->getPos().x), double(actor->getPos().y));
    return text;
}

// "red_wizard_03 swam N frames, surface jumps J".
std::string swimReport() {
    const Swim& w = s_swim;
    if (!w.seen)
        return "";
    char text[100];
    std::snprintf(text, sizeof(text), "%s swam %u frames, surface jumps %u", demo::SwimWizardName, w.swimming, w.jumps);
    return text;
}

// The section's rows, in the writer's order (its table in
// tools/demo_data/sections/friends/DemoFriends.cpp). A later row adds its
// field and its figures here.
struct Row {
    std::string (*frame)(const World* world);
    std::string (*report)();
};
const Row Rows[] = {
    {heldText, heldReport},     {stoneText, stoneReport}, {pedestalText, pedestalReport}, {robotText, robotReport},
    {groundText, groundReport}, {danceText, danceReport}, {swimText, swimReport},
};

} // namespace

std::string frameText(const World* world) {
    std::string text;
    for (const Row& row : Rows)
        text += row.frame(world);
    return text;
}

std::string reportText() {
    std::string parts;
    for (const Row& row : Rows)
        if (const std::string part = row.report(); !part.empty())
            parts += (parts.empty() ? "" : "; ") + part;
    return parts.empty() ? "" : "friends section: " + parts;
}

void clear() {
    s_held = Held();
    s_stone = Stone();
    s_pedestal = Pedestal();
    s_robot = Robot();
    s_ground = Ground();
    s_dance = Dance();
    s_swim = Swim();
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.level); }

void closingLines(const demosections::Output& out) {
    if (const std::string line = reportText(); !line.empty())
        out.lines->push_back(line);
    clear();
}

} // namespace demofriendssectionreport
} // namespace ZOK
