/*
 * Builds the AI templates of the demo's creatures and puts two of these creatures into a level.
 * The mind functions return new component templates for the caller to add to an actor's template.
 * The functions returning bytes assemble a whole actor template and serialize it, and the place
 * functions register an actor that refers to such a template by path. The bytes must therefore be
 * stored under the same path constant that the actor is given.
 */
#include "tools/demo_data/DemoAIData.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/demo/DemoAI.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace tools {

namespace {

// Equal minimum and maximum make the pause exactly this long instead of a range.
AIIdleAction_Template* idle(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// Only the sideways push varies, and its sign gives the side; the upward part is the same for each
// hop. The force is not flipped with the actor, so callers pass 90 and -90 themselves.
AIJumpInDirAction_Template* hop(f32 x) {
    AIJumpInDirAction_Template* t = AIJumpInDirAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_force = Vec2d(x, 420.f);
    t->m_flipWithActor = 0;
    return t;
}

// The bouncer's push off the ground at each landing.
constexpr f32 BouncerForce = 650.f;

} // namespace

// Returns a new template with one roaming behavior, made of a walk and a turn. The caller takes it
// over.
GenericAIComponent_Template* walkerRoamingMind() {
    GenericAIComponent_Template* t = GenericAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 1;
    AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::RoamBehaviorName));
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    // An empty id: the turn names no animation of its own, unlike the walk.
    turn->m_animName = StringID();
    roam->m_turnAction = turn;
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    // The walk's efficiency scales its force by the ground's friction over
    // the gravity (40), and the mover's friction takes gravity times that
    // friction off the speed each second: the walk settles at
    // m_maxSpeed x (1 - 40 x 40 / m_walkForce), about 2.2 units a second,
    // the speed of the demo's earlier walk.
    walk->m_walkForce = 6400.f;
    // With the force above, 1600 / 6400 is 0.25, so the walk settles at 2.9 x 0.75 = 2.175. Half
    // the force would leave 2.9 x 0.5 = 1.45, so the two values are tuned together.
    walk->m_maxSpeed = 2.9f;
    walk->m_flipActor = 1;
    // A walk lasts 4 to 7 s, then the walker turns: one that meets the
    // bounce pad (an obstacle, not the end of its ground) turns back too.
    walk->m_minWalkTime = 4.f;
    // At the settled speed a walk covers roughly 9 to 15 units before the turn.
    walk->m_maxWalkTime = 7.f;
    roam->m_walkAction = walk;
    t->setBehavior(roam);
    return t;
}

// Holds a behavior that stands beside the main one and is picked by name. It has a single action,
// an idle of fixed length.
AdditionalBehaviorsComponent_Template* walkerWaitBehaviors() {
    AdditionalBehaviorsComponent_Template* t = AdditionalBehaviorsComponent_Template::CreateNewObjectStatic();
    AIPlayActionsBehavior_Template* wait = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    wait->setName(StringID(demo::WaitBehaviorName));
    wait->addAction(idle(demo::WaitSeconds));
    ExternBehaviorData_Template record;
    record.setBehavior(wait);
    t->m_externBehaviors.push_back(std::move(record));
    // Must be the name set on the behavior above, as it is the only link between the trigger and
    // that behavior.
    t->m_triggerActivateBehavior = StringID(demo::WaitBehaviorName);
    return t;
}

// Turns a plain timed spawner into one with a mind. It takes over the clock, which must not be
// null: path and data are copied out and the clock is deleted, so the caller may neither use it
// nor add it to a template afterwards.
TemplateActorComponent* drifterSpawnerMind(TimedSpawnerComponent_Template* clock) {
    TimedSpawnerAIComponent_Template* t = TimedSpawnerAIComponent_Template::CreateNewObjectStatic();
    // Not filed with the creatures: it only spawns.
    t->m_registerToAIManager = 0;
    t->m_spawnerTemplate.m_actorPath = clock->m_actorPath;
    t->m_spawnerTemplate.m_data = clock->m_data;
    delete clock;
    // The spawn behavior consists of one effect; what is spawned, and when, comes from the values
    // copied above.
    AIPlayActionsBehavior_Template* spawn = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    spawn->setName(StringID("spawn"));
    AIPlayFXAction_Template* puff = AIPlayFXAction_Template::CreateNewObjectStatic();
    puff->m_fxName = StringID("puff");
    spawn->addAction(puff);
    t->m_spawnBehavior = spawn;
    return t;
}

// Puts together mover, animation, phantom and mind. Each part is filled in before it is added, and
// the bytes are taken last, when all of them are in.
std::vector<u8> frogTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.4f;
    tpl.add(mover);
    tpl.add(demowalker::animTemplate(demowalker::family::Frog));
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    // The same radius as the mover's, so that the shape others meet matches the body that moves;
    // change both together.
    phantom->setShape(new PhysShapeCircle(0.4f));
    phantom->m_collisionFilter = 4;
    tpl.add(phantom);

    SimpleAIComponent_Template* mind = SimpleAIComponent_Template::CreateNewObjectStatic();
    // Faction 0: the hero's foe.
    mind->m_faction = 0;
    mind->m_health = 1;
    // One pass is: wait 0.6 s, hop to one side, wait 0.6 s, hop back, send the reset. The opposite
    // pushes of 90 and -90 keep the frog around its starting place.
    AIPlayActionsBehavior_Template* hops = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    hops->setName(StringID(demo::HopBehaviorName));
    hops->addAction(idle(0.6f));
    hops->addAction(hop(90.f));
    hops->addAction(idle(0.6f));
    hops->addAction(hop(-90.f));
    // Added after both hops, so the reset belongs to the end of a pass and not to its middle.
    AISendEventAction_Template* reset = AISendEventAction_Template::CreateNewObjectStatic();
    reset->setEvent(EventReset::CreateNewObjectStatic());
    reset->m_sendToChildren = 0;
    hops->addAction(reset);
    mind->setBehavior(hops);

    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    hits->m_reactionTime = 0.5f;
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_hitForce = 40.f;
    normal->m_upForce = 200.f;
    normal->m_finishOnTimer = 1;
    normal->m_animName = StringID(demowalker::WalkName);
    // Only the action is set; the row's other fields keep their defaults, and this one row is the
    // whole list of reactions.
    ReceiveHitData row;
    row.m_action = normal;
    hits->m_receiveHitData.push_back(std::move(row));
    mind->m_receiveHitBehavior = hits;

    // Death is a fade of one second and nothing else. Like the hit behavior it has its own slot in
    // the mind, apart from the hops.
    AIDeathBehavior_Template* death = AIDeathBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("death"));
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = 1.f;
    death->addAction(fade);
    mind->m_deathBehavior = death;
    tpl.add(mind);

    return tpl.bytes();
}

namespace {

// An actor of that template, name and place with its animation's instance.
void placeAnimated(Scene& level, const char* templatePath, const char* name, f32 x, f32 y) {
    // Path, name, place and component are all set before the actor is registered with the level,
    // so the scene receives it complete.
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, y, 0.f));
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
}

} // namespace

void placeFrog(Scene& level) { placeAnimated(level, demo::FrogTemplatePath, demo::FrogName, demo::FrogX, demo::FrogY); }

// A smaller build than the frog's: no phantom, and a mind with neither a hit nor a death behavior,
// just the endless-looking bounce as its single action.
std::vector<u8> bouncerTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.4f;
    tpl.add(mover);
    tpl.add(demowalker::animTemplate(demowalker::family::Bouncer));
    GenericAIComponent_Template* mind = GenericAIComponent_Template::CreateNewObjectStatic();
    // Not filed with the creatures: nobody targets it.
    mind->m_registerToAIManager = 0;
    AIPlayActionsBehavior_Template* bounces = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    bounces->setName(StringID(demo::BounceBehaviorName));
    AIBounceAction_Template* bounce = AIBounceAction_Template::CreateNewObjectStatic();
    // Each landing pushes it back up; the brake keeps it near its spot.
    bounce->m_bounceForce = BouncerForce;
    // A low limit beside the strong upward push, so the movement stays almost vertical.
    bounce->m_maxHorizontalSpeed = 0.5f;
    bounces->addAction(bounce);
    mind->setBehavior(bounces);
    tpl.add(mind);

    return tpl.bytes();
}

// Uses the path constant of the bouncer's own template; the level gets only the reference, not the
// template's bytes.
void placeBouncer(Scene& level) {
    placeAnimated(level, demo::BouncerTemplatePath, demo::BouncerName, demo::BouncerX, demo::BouncerY);
}

} // namespace tools
} // namespace ZOK
