/*
 * Runs the common part of an AI action: playing its animation, moving the actor by root motion and
 * reporting the end to the behaviour. init() wires up the actor's components, then onActivate()
 * sets the root-motion state, the obstacle grace and the animation. Each update() turns the
 * animation's root delta into a step, swept against the environment when the actor has a mover.
 * The end marker, or a stick after a blocked step, leads to the behaviour's onActionFinished().
 * While root motion is on, the mover is disabled, and onDeactivate() has to run to enable it
 * again.
 */
#include "gameplay/ai/AIAction.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The environment's collision filter for root-motion sweeps.
constexpr ECollisionFilter EnvironmentFilter = 2;

// "-": an action that plays no animation.
const StringID& noAnimName() {
    static const StringID s_dash("-");
    return s_dash;
}

} // namespace

// --- template ----------------------------------------------------------------

void AIAction_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only when it was opened, so the two calls stay paired.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The fields are passed without names, so the order of these calls has to stay as it is for
// existing data to read back correctly.
void AIAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_animName);
    serializer->Serialize(nullptr, m_endMarker);
    serializer->Serialize(nullptr, m_useRootPos);
    serializer->Serialize(nullptr, m_finishOnStick);
    serializer->Serialize(nullptr, m_rootDeltaScale);
    serializer->Serialize(nullptr, m_obstacleIgnoreTime);
}

void AIAction_Template::SerializeMember(CSerializerObject* serializer, AIAction_Template*& member,
                                        ESerializeFlags flags) {
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObject(nullptr, member, actors ? &actors->getAIActionsFactory() : nullptr, flags);
}

// --- action ------------------------------------------------------------------

AIAction::AIAction()
    : m_animLightComponent(nullptr), m_animatedComponent(nullptr), m_fxControllerComponent(nullptr),
      m_physComponent(nullptr), m_actor(nullptr), m_aiComponent(nullptr), m_aiBehavior(nullptr), m_rootPosActive(0),
      m_obstacleTimer(0.f), m_template(nullptr) {}

// Lets an action run without a template: one shared default object supplies the end marker, a
// scale of (1, 1), a grace of 0.05 seconds and no root motion.
const AIAction_Template& AIAction::getTemplateOrDefaults() const {
    static const AIAction_Template s_defaults;
    return m_template ? *m_template : s_defaults;
}

void AIAction::init(Actor* actor, AIComponent* component, AIBehavior* behavior) {
    m_actor = actor;
    m_aiComponent = component;
    m_aiBehavior = behavior;
    if (actor) {
        m_animLightComponent = actor->GetComponent<AnimLightComponent>();
        m_animatedComponent = actor->GetComponent<AnimatedComponent>();
        m_fxControllerComponent = actor->GetComponent<FXControllerComponent>();
        m_physComponent = actor->GetComponent<StickToPolylinePhysComponent>();
    }
    // Comes last because overrides of onActorLoaded() read m_actor and m_aiComponent, which must
    // be set by then.
    onActorLoaded(Pickable::HotReloadType(0));
}

void AIAction::onActorLoaded(Pickable::HotReloadType) {
    // The actor keeps one registration per listener and class: however many
    // actions ask, each marker reaches the component once.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
}

void AIAction::onEvent(Event* event) {
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == getTemplateOrDefaults().m_endMarker)
            onEndMarkerReached();
}

// Virtual, so a kind can react to its end marker in another way than finishing.
void AIAction::onEndMarkerReached() {
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void AIAction::onActivate() {
    const AIAction_Template& tpl = getTemplateOrDefaults();
    activateRootPos(tpl.m_useRootPos);
    m_obstacleTimer = tpl.m_obstacleIgnoreTime;
    playAction(tpl.m_animName);
}

void AIAction::onDeactivate() {
    // An action that did not switch root motion on leaves the mover alone, so a mover disabled by
    // something else is not enabled here.
    if (!m_rootPosActive)
        return;
    m_rootPosActive = 0;
    if (getTemplateOrDefaults().m_useRootPos && m_physComponent)
        m_physComponent->setDisabled(0);
}

void AIAction::playAction(const StringID& anim) {
    if (!anim.isValid() || anim == noAnimName())
        return;
    // The animated component takes precedence; the animation player is used only when there is
    // none.
    if (m_animatedComponent)
        m_animatedComponent->setAnim(anim, 0xFFFFFFFFu);
    else if (m_animLightComponent)
        m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
}

int AIAction::isAnimFinished() const {
    if (m_animatedComponent)
        return m_animatedComponent->isAnimToPlayFinished() ? 1 : 0;
    if (m_animLightComponent)
        return m_animLightComponent->isSubAnimFinished() ? 1 : 0;
    // With neither component the answer stays 0, so a caller waiting for the end of the animation
    // needs another way to finish.
    return 0;
}

void AIAction::activateRootPos(int on) {
    // Reduces any non-zero flag to 1, so that the comparison with m_rootPosActive holds: a
    // template value of 4 counts as already on when the state is 1.
    on = on ? 1 : 0;
    if (on == m_rootPosActive)
        return;
    m_rootPosActive = on;
    // The state is recorded above even when the mover is not touched; updatePosition() looks only
    // at that state.
    if (!getTemplateOrDefaults().m_useRootPos || !m_physComponent)
        return;
    // Speed and forces are cleared so that nothing from before the action remains when the mover
    // is enabled again.
    if (on) {
        m_physComponent->setSpeed(Vec2d(0.f, 0.f));
        m_physComponent->resetForces();
        m_physComponent->setDisabled(1);
    } else {
        m_physComponent->setDisabled(0);
    }
}

void AIAction::update(f32 dt) { updatePosition(dt); }

bool AIAction::fetchRootDelta(Vec2d& delta) const {
    // On false, delta is left unwritten, so callers must test the result before reading it.
    if (!m_animLightComponent || !m_animLightComponent->canGetRootDelta())
        return false;
    delta = m_animLightComponent->getRootDelta();
    return true;
}

void AIAction::updatePosition(f32 dt) {
    Vec2d root;
    if (!m_rootPosActive || !m_actor || !fetchRootDelta(root))
        return;
    const AIAction_Template& tpl = getTemplateOrDefaults();
    // Turns the delta from the actor's frame into the world's: at a quarter turn, a root delta of
    // (1, 0) becomes (0, 1). The scale is applied after the turn and so acts on world axes; a
    // scale of (1, 0) would cancel that step entirely.
    const f32 angle = m_actor->getAngle();
    const f32 c = std::cos(angle), s = std::sin(angle);
    Vec2d delta(c * root.x - s * root.y, s * root.x + c * root.y);
    delta.x *= tpl.m_rootDeltaScale.x;
    delta.y *= tpl.m_rootDeltaScale.y;

    // Without a mover there is no radius to sweep, so the actor takes the whole step and keeps its
    // depth.
    if (!m_physComponent) {
        const Vec3d& pos = m_actor->getPos();
        m_actor->setBoundWorldPos(Vec3d(pos.x + delta.x, pos.y + delta.y, pos.z));
    } else {
        const Vec2d pos = m_actor->get2DPos();
        const f32 radius = m_physComponent->getRadius();
        const PhysShapeCircle circle(radius);
        PhysContactsContainer contacts;
        // Sweeps a circle of the mover's radius along the step. Without a world the container
        // stays empty and the step is not blocked.
        if (const PhysWorld* world = PhysWorld::instance())
            world->checkEncroachment(pos, pos + delta, angle, &circle, EnvironmentFilter, m_actor->getDepth(),
                                     contacts);
        // A paused frame (dt 0) would give an infinite speed: the speed is
        // left as it is then.
        if (dt > 0.f)
            m_physComponent->setSpeed(delta * (1.f / dt));

        // Looks for the blocking contact nearest to the start of the step; best has a meaning only
        // once blocking is set.
        const SCollidableContact* blocking = nullptr;
        f32 best = 0.f;
        for (u32 i = 0; i < contacts.size(); ++i) {
            const SCollidableContact& contact = contacts[i];
            // The blocking test needs a polyline edge, so contacts without one are passed over.
            if (contact.m_edgeIndex == PhysNoEdge)
                continue;
            const PolyLine* poly = AIUtils::getPolyLine(contact.m_owner);
            // The actor's own polyline must not stop its own movement.
            if (poly && poly->getOwnerActor() == m_actor)
                continue;
            if (!isContactBlockingObstacle(delta, contact, angle))
                continue;
            // Squared distances are enough for comparing: of contacts at 3 and 2 units, 4 beats 9.
            // On a tie the earlier contact stays.
            const f32 d2 = (contact.m_contactPoint - pos).sqrnorm();
            if (!blocking || d2 < best) {
                blocking = &contact;
                best = d2;
            }
        }

        Vec2d target = pos + delta;
        // The exact comparison works because the countdown below ends on a literal 0.
        if (blocking && m_obstacleTimer == 0.f) {
            m_physComponent->forceFindStickEdge();
            // The mover is asked to find an edge first, so this tests the fresh result. When the
            // action finishes here, the target remains the full step.
            if (m_physComponent->getStickedEdge() && tpl.m_finishOnStick) {
                if (m_aiBehavior)
                    m_aiBehavior->onActionFinished();
            } else {
                // Puts the centre one radius back from the contact against its normal: contact
                // (10, 0), normal (1, 0) and radius 0.5 give (9.5, 0).
                target = blocking->m_contactPoint - blocking->m_normal * radius;
            }
        }
        m_actor->set2DPos(target);
    }
    // Runs only on updates that had a root delta. With 0.05 seconds and a dt of 0.016 the timer
    // goes 0.034, 0.018, 0.002, 0, so the fifth such update is the first that can be blocked.
    m_obstacleTimer = m_obstacleTimer - dt > 0.f ? m_obstacleTimer - dt : 0.f;
}

int AIAction::isContactBlockingObstacle(const Vec2d& move, const SCollidableContact& contact, f32) const {
    PolyLine* poly = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, poly, edge);
    // A contact whose polyline or edge can't be resolved does not block.
    if (!poly || !edge)
        return 0;
    const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
    // Without an AI component, gravity is taken to point straight down.
    const Vec2d gravityDir = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    // These values stand for "not stuck to anything" and are kept when there is no mover.
    ObjectRef stickPoly;
    u32 stickEdge = PhysNoEdge;
    f32 stickDistance = 0.f;
    f32 radius = 0.f;
    if (m_physComponent) {
        stickPoly = m_physComponent->getStickedPolylineRef();
        stickEdge = m_physComponent->getStickedEdgeIndex();
        stickDistance = m_physComponent->getRelDist();
        radius = m_physComponent->getRadius();
    }
    return AIUtils::isContactBlockingObstacle(edge->getPos(), edge->getDirection(), edge->getLength(), material, poly,
                                              edge, 1.f, contact, move, radius, stickPoly, stickEdge, stickDistance,
                                              gravityDir, 1);
}

} // namespace ZOK
