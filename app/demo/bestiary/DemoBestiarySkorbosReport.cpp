/*
 * Reports on four enemies, the patrolling Skorbo, the robot, the hanging Skorbo and the waiter,
 * along with the waiter's guest. frameText fetches their current behaviours by actor name, raises
 * the counts in s_tally and writes the steps, places and health in one field. The patrol's hits
 * and death are noted by patrolHealth while that field is being built, so making the text is part
 * of the counting. reportText prints the tally once one of the four was seen in its own behaviour,
 * and clear empties it for another run.
 */
#include "app/demo/bestiary/DemoBestiarySkorbosReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboStaticBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {
namespace demobestiaryskorbosreport {

namespace {

// The section's actors (tools/demo_data/sections/bestiary/DemoBestiarySkorbos.h).
constexpr const char* PatrolName = "skorbo_01";
constexpr const char* RobotName = "robot_01";
constexpr const char* StaticName = "skorbo_static_01";
constexpr const char* WaiterName = "waiter_01";
constexpr const char* GuestName = "waiter_guest_01";

// The highest counts read from the behaviours, next to what patrolHealth works out by itself from
// one frame to the next.
struct Tally {
    bool seen = false;
    unsigned patrolFire = 0;
    // skorbo_01's health as last seen (-1 before), the hits that lowered
    // it, and its death seen.
    int patrolHealth = -1;
    unsigned patrolHits = 0;
    bool patrolKilled = false;
    unsigned robotCorners = 0;
    unsigned staticFire = 0;
    unsigned waiterCatches = 0;
};
Tally s_tally;

// The actor's current behaviour if it is a B. Null can mean that the actor is gone, that it has no
// AI component, or that it is busy with another kind of behaviour, such as a hit reaction; callers
// can't tell which.
template <class B>
B* behaviorOf(const World* world, const char* name) {
    const Actor* actor = findDemoActor(world, name);
    const AIComponent* mind = actor ? actor->GetComponent<AIComponent>() : nullptr;
    return mind ? DynamicCast<B>(mind->getCurrentBehavior()) : nullptr;
}

// skorbo_01 out of its patrol: in its hit reaction or its death.
const char* patrolOwnerStep(const World* world) {
    const Actor* actor = findDemoActor(world, PatrolName);
    const Bor_GroundEnemyAIComponent* mind = actor ? actor->GetComponent<Bor_GroundEnemyAIComponent>() : nullptr;
    const AIBehavior* now = mind ? mind->getCurrentBehavior() : nullptr;
    // Leaves early so that the comparisons below can't match a missing behaviour with a getter
    // that returns null. "none" thus covers a lost actor as well as an idle mind.
    if (!now)
        return "none";
    if (now == mind->getReceiveHitBehavior())
        return "hit";
    if (now == mind->getDeathBehavior())
        return "death";
    return "other";
}

// Counts the hits that lowered skorbo_01's health and notes its death;
// " health H" while it is there.
std::string patrolHealth(const World* world) {
    const Actor* actor = findDemoActor(world, PatrolName);
    const Bor_GroundEnemyAIComponent* mind = actor ? actor->GetComponent<Bor_GroundEnemyAIComponent>() : nullptr;
    if (!mind)
        return std::string();
    const int health = int(mind->getHealth());
    // The first sighting just sets the base, as the stored value is still -1. Health seen as 3, 3,
    // 2, 0 makes two hits: a drop counts once however large it is.
    if (s_tally.patrolHealth >= 0 && health < s_tally.patrolHealth)
        ++s_tally.patrolHits;
    // Stored after the comparison, and also when health went up, so a later loss is measured from
    // the new value.
    s_tally.patrolHealth = health;
    // The first half keeps a null behaviour from equalling a null death behaviour and being taken
    // for a kill. Once set, the flag stays until clear.
    if (mind->getCurrentBehavior() && mind->getCurrentBehavior() == mind->getDeathBehavior())
        s_tally.patrolKilled = true;
    char text[24];
    std::snprintf(text, sizeof(text), " health %d", health);
    return text;
}

// Used for the robot too, whose behaviour is passed in as this type. A null behaviour and one
// without an action both give "none".
const char* patrolStep(const Bor_AISkorboPatrolBehavior* p) {
    const AIAction* a = p ? p->getCurrentAction() : nullptr;
    if (!a)
        return "none";
    if (a == p->getIdleAction())
        return "idle";
    if (a == p->getMoveAction())
        return "move";
    if (a == p->getPauseAction())
        return "pause";
    if (a == p->getUturnAction())
        return "uturn";
    if (a == p->getFallAction())
        return "fall";
    if (a == p->getAttackAction())
        return "attack";
    return "other";
}

const char* staticStep(const Bor_AISkorboStaticBehavior* s) {
    const AIAction* a = s ? s->getCurrentAction() : nullptr;
    if (!a)
        return "none";
    if (a == s->getIdleAction())
        return "idle";
    if (a == s->getAttackAction())
        return "attack";
    // The hanging Skorbo has two turn actions, and both read as the same step.
    if (a == s->getUturnAction() || a == s->getCycleUturnAction())
        return "uturn";
    return "other";
}

// The side of its box the robot stands on: the edge's index and its class
// in the world ("air" while it stands on none).
std::string robotSide(const World* world) {
    const Actor* actor = findDemoActor(world, RobotName);
    const StickToPolylinePhysComponent* mover = actor ? actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    // Also taken when the robot or its mover is missing. Past this point the mover exists, and so
    // does the actor it came from, which is why the print below uses them unchecked.
    if (!edge)
        return " on air";
    const char* names[] = {"none", "ground", "wall", "ceiling"};
    // Serves as an index into names, in the order listed: 2 gives "wall". The print tests it
    // against 4 first, since a larger value would read past the end of the array.
    const u32 type = AIUtils::getEdgeType(*edge);
    char text[80];
    std::snprintf(text, sizeof(text), " on %u %s at %.2f %.2f", mover->getStickedEdgeIndex(),
                  type < 4 ? names[type] : "none", actor->get2DPos().x, actor->get2DPos().y);
    return text;
}

// Where an actor of the section is (nothing when it is gone).
std::string placeOf(const World* world, const char* name) {
    const Actor* actor = findDemoActor(world, name);
    if (!actor)
        return std::string();
    char text[40];
    std::snprintf(text, sizeof(text), " at %.2f %.2f", actor->get2DPos().x, actor->get2DPos().y);
    return text;
}

} // namespace

std::string frameText(const World* world) {
    // Looked up afresh on each call and not kept, so a behaviour that ends between two frames
    // leaves no stale pointer.
    const Bor_AISkorboPatrolBehavior* patrol = behaviorOf<Bor_AISkorboPatrolBehavior>(world, PatrolName);
    const Bor_AIRobotPatrolBehavior* robot = behaviorOf<Bor_AIRobotPatrolBehavior>(world, RobotName);
    const Bor_AISkorboStaticBehavior* hanging = behaviorOf<Bor_AISkorboStaticBehavior>(world, StaticName);
    const Bor_AISkorboWaiterBehavior* waiter = behaviorOf<Bor_AISkorboWaiterBehavior>(world, WaiterName);
    // Asks for at least one of the four in its own behaviour. Nothing is counted before this
    // point, and a later null among them only changes its own word in the field.
    if (!patrol && !robot && !hanging && !waiter)
        return std::string();
    s_tally.seen = true;
    // Keeps the highest count seen, here and for the three below. If a behaviour's count falls
    // from 2 back to 0, the tally stays at 2.
    if (patrol && patrol->getFireCount() > s_tally.patrolFire)
        s_tally.patrolFire = patrol->getFireCount();
    if (robot && robot->getCornerCount() > s_tally.robotCorners)
        s_tally.robotCorners = robot->getCornerCount();
    if (hanging && hanging->getFireCount() > s_tally.staticFire)
        s_tally.staticFire = hanging->getFireCount();
    if (waiter && waiter->getCatchCount() > s_tally.waiterCatches)
        s_tally.waiterCatches = waiter->getCatchCount();
    char field[340];
    // The temporary strings behind the c_str calls live until this whole statement ends, long
    // enough for snprintf to read them. The arguments may be evaluated in any order, which is
    // harmless because patrolHealth alone writes to the tally.
    std::snprintf(field, sizeof(field), "  skorbo %s%s%s robot %s%s static %s waiter %s%s guest%s",
                  patrol ? patrolStep(patrol) : patrolOwnerStep(world), placeOf(world, PatrolName).c_str(),
                  patrolHealth(world).c_str(), patrolStep(robot), robotSide(world).c_str(), staticStep(hanging),
                  waiter ? Bor_AISkorboWaiterBehavior::getStateName(waiter->getState()) : "none",
                  placeOf(world, WaiterName).c_str(), placeOf(world, GuestName).c_str());
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[240];
    // "alive" means that no frame saw the death behaviour as current; it does not check that the
    // actor still exists at the end.
    std::snprintf(text, sizeof(text),
                  "bestiary: skorbo_01 fire %u hits %u, %s; robot_01 corners %u; skorbo_static_01 fire %u; "
                  "waiter_01 catches %u",
                  s_tally.patrolFire, s_tally.patrolHits, s_tally.patrolKilled ? "killed" : "alive",
                  s_tally.robotCorners, s_tally.staticFire, s_tally.waiterCatches);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryskorbosreport
} // namespace ZOK
