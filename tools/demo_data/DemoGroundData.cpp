/*
 * Builds the templates of two ground creatures, the grub and the critter, and places their actors
 * in a level. Actions are wrapped in named behaviours, the behaviours are hung on the creature's
 * AI component, and a writer turns that component, the mover and the walker's animation into
 * bytes. The two creatures draw on the same helpers, so a change to one of these usually reaches
 * both. Actors find their template by path only, so the returned bytes must be stored under the
 * paths that placeActors() uses.
 */
#include "tools/demo_data/DemoGroundData.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoGround.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demoground {

namespace {

// The shortest and longest duration are the same, which fixes the length: pause(0.3f) lasts 0.3 s.
// The walk animation is named here too, though the creature stands still.
AIIdleAction_Template* pause(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// A walk to and fro at that speed, turning every 3 to 4 s.
TemplateAIBehavior* roam(f32 speed) {
    AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::GroundRoamName));
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    roam->m_turnAction = turn;
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    walk->m_walkForce = 6400.f;
    // The force above drives the walk and this caps it: at 1.5 units a second, a stretch of 3 to 4
    // s covers at most 4.5 to 6 units.
    walk->m_maxSpeed = speed;
    walk->m_flipActor = 1;
    walk->m_minWalkTime = 3.f;
    walk->m_maxWalkTime = 4.f;
    roam->m_walkAction = walk;
    return roam;
}

// One short action under that name.
TemplateAIBehavior* short_(const char* name, f32 seconds) {
    AIPlayActionsBehavior_Template* t = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(name));
    // The behaviour lasts as long as its only action, so the seconds given are the length of the
    // whole reaction.
    t->addAction(pause(seconds));
    return t;
}

// Called once per creature and building new objects each time, so the grub's and the critter's hit
// behaviours can be tuned apart only by giving this function parameters.
TemplateAIBehavior* receiveHit() {
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID(demo::GroundHitName));
    hits->m_reactionTime = 0.5f;
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_hitForce = 40.f;
    // Five times the hit force, so the push is mostly upward.
    normal->m_upForce = 200.f;
    normal->m_finishOnTimer = 1;
    normal->m_animName = StringID(demowalker::WalkName);
    ReceiveHitData row;
    row.m_action = normal;
    // The row is moved from here and must not be read afterwards; further reactions need a row of
    // their own.
    hits->m_receiveHitData.push_back(std::move(row));
    return hits;
}

// The fade is the only action, so the actor stays enabled for that one second and is disabled when
// it ends.
TemplateAIBehavior* death() {
    AIDeathBehavior_Template* t = AIDeathBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(demo::GroundDeathName));
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = 1.f;
    t->addAction(fade);
    t->m_disableActorAtEnd = 1;
    return t;
}

StickToPolylinePhysComponent_Template* legs() {
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.4f;
    return mover;
}

// Creatures differ in name, template and x only; they all start at GroundCreatureY and z 0.
void place(Scene& level, const char* name, const char* path, f32 x) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(path));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::GroundCreatureY, 0.f));
    // Added to the actor itself, and before it is registered, so the scene receives it with the
    // component in place.
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
}

} // namespace

// The grub is the enemy of the pair: unlike the critter it has a close range attack and a hit
// shape, and it has no float behaviour.
std::vector<u8> grubTemplateBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.add(legs());
    tpl.add(demowalker::animTemplate());
    Bor_GroundEnemyAIComponent_Template* mind = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
    // The hero's foe, as the frog is.
    mind->m_faction = 0;
    // With a single point of health, as the critter has too, the first point of damage uses it all
    // up.
    mind->m_health = 1;
    // It keeps its spot: its roam is a pause played over and over.
    mind->m_roamBehavior = short_(demo::GroundRoamName, 1.f);
    mind->m_receiveHitBehavior = receiveHit();
    mind->m_deathBehavior = death();
    mind->m_crushBehavior = short_(demo::GroundCrushName, 0.3f);
    mind->m_closeRangeAttackBehavior = short_(demo::GroundTouchName, 0.4f);
    // Wider than the mover's radius of 0.4 set in legs(), so the grub's hit circle reaches 0.2
    // beyond the size it moves with.
    mind->m_hitShape = new PhysShapeCircle(0.6f);
    tpl.add(mind);
    // Taken last, once the components have been added with their fields filled in.
    return tpl.bytes();
}

// Same mover, animation, hit and death as the grub, but on the plain ground component, with a real
// walk for its roam and a float behaviour.
std::vector<u8> critterTemplateBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.add(legs());
    tpl.add(demowalker::animTemplate());
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    // The other side from the grub, whose faction is 0.
    mind->m_faction = 1;
    mind->m_health = 1;
    mind->m_roamBehavior = roam(1.5f);
    mind->m_receiveHitBehavior = receiveHit();
    mind->m_deathBehavior = death();
    mind->m_crushBehavior = short_(demo::GroundCrushName, 0.3f);
    mind->m_floatBehavior = short_(demo::GroundFloatName, 1.f);
    tpl.add(mind);
    return tpl.bytes();
}

// Both grubs use one template, so a change to it shows on the two of them; only their names and x
// positions are their own.
void placeActors(Scene& level) {
    place(level, demo::Grub1Name, demo::GrubTemplatePath, demo::Grub1X);
    place(level, demo::Grub2Name, demo::GrubTemplatePath, demo::Grub2X);
    place(level, demo::CritterName, demo::CritterTemplatePath, demo::CritterX);
}

} // namespace demoground
} // namespace ZOK
