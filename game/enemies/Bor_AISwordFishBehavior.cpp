/*
 * Moves a fish that waits facing a fixed target point, and dashes at it in a straight line once a
 * living player enters its detection shape. The current action serves as the state: update goes
 * from idle to anticipation to attack, and updateAttack ends the dash with the arrival action.
 * Outside arrival, each update also sweeps the sword's polyline from the previous position to the
 * current one and sends a punch to the actors it met. The dash writes the actor's position
 * directly, so the physics component is disabled at load and enabled again on deactivation.
 */
#include "game/enemies/Bor_AISwordFishBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/Trigonometry.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template --------------------------------------------------------------------

Bor_AISwordFishBehavior_Template::~Bor_AISwordFishBehavior_Template() {
    delete m_idleAction;
    delete m_anticipationAction;
    delete m_attackAction;
    delete m_arrivalAction;
    delete m_detectionShape;
}

// The order of these calls is the stored layout. The two unused floats must stay in it, or the
// attack speed and stop distance would be read from the wrong place.
void Bor_AISwordFishBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_anticipationAction, flags);
    AIAction_Template::SerializeMember(serializer, m_attackAction, flags);
    AIAction_Template::SerializeMember(serializer, m_arrivalAction, flags);
    // A shape class the physics world's factory does not make fails the
    // read: its fields follow and cannot be skipped.
    PhysWorld* world = PhysWorld::instance();
    serializer->SerializeObject(nullptr, m_detectionShape, world ? world->getShapeFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_anticipationDuration);
    serializer->Serialize(nullptr, m_unusedFloat1);
    serializer->Serialize(nullptr, m_attackSpeed);
    serializer->Serialize(nullptr, m_unusedFloat2);
    serializer->Serialize(nullptr, m_stopDistance);
}

AIBehavior* Bor_AISwordFishBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AISwordFishBehavior();
}

// --- behaviour -------------------------------------------------------------------

namespace {

// Vectors no longer than about 0.00001 give zero, which avoids dividing by a vanishing length.
Vec2d swordUnitOrZero(const Vec2d& v) { return v.sqrnorm() > 1e-10f ? v.normalized() : Vec2d(0.f, 0.f); }

// What a contact met: a body or phantom is the world's record of an object,
// the contact's owner; an actor or a polyline. The collidable itself is
// tried too, for a query that reports the object directly.
Actor* swordTouchedActor(const SCollidableContact& c) {
    if (Actor* a = AIUtils::getActor(c.m_owner))
        return a;
    return AIUtils::getActor(c.m_collidable);
}
PolyLine* swordTouchedPolyLine(const SCollidableContact& c) {
    if (PolyLine* line = AIUtils::getPolyLine(c.m_owner))
        return line;
    return AIUtils::getPolyLine(c.m_collidable);
}

// The actor a contact of the sword counts for: the actor met, or the owner
// of the polyline met; null for the sword fish's own polylines (skipped
// with `own` set) and for what no actor owns.
Actor* swordVictimOf(const SCollidableContact& c, const Actor* self, bool& own) {
    // Reset on each call, since callers reuse one variable over many contacts. An actor met
    // directly takes precedence over a polyline's owner.
    own = false;
    if (Actor* a = swordTouchedActor(c))
        return a;
    PolyLine* line = swordTouchedPolyLine(c);
    if (!line)
        return nullptr;
    own = line->getOwnerActor() == self;
    return own ? nullptr : line->getOwnerActor();
}

} // namespace

// The detection shape is this behaviour's own copy; the template deletes its original separately.
Bor_AISwordFishBehavior::~Bor_AISwordFishBehavior() { delete m_detectionShape; }

const Bor_AISwordFishBehavior_Template* Bor_AISwordFishBehavior::getSwordTemplate() const {
    return DynamicCast<Bor_AISwordFishBehavior_Template>(m_template);
}

void Bor_AISwordFishBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    const Bor_AISwordFishBehavior_Template* tpl = getSwordTemplate();
    if (!tpl || !m_actor)
        return;
    if (m_actions.empty()) {
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_anticipationAction = createAiAction(tpl->m_anticipationAction);
        m_attackAction = createAiAction(tpl->m_attackAction);
        m_arrivalAction = createAiAction(tpl->m_arrivalAction);
    }
    // Each fish needs its own copy because checkDetection flips the polygon to suit its actor; a
    // shared shape would carry one fish's flip over to another. If the copy fails the pointer goes
    // back to null, and checkDetection then reports no player.
    if (tpl->m_detectionShape && !m_detectionShape) {
        m_detectionShape = static_cast<PhysShape*>(tpl->m_detectionShape->CreateNewObject());
        if (m_detectionShape && !BinaryClone(tpl->m_detectionShape, m_detectionShape)) {
            delete m_detectionShape;
            m_detectionShape = nullptr;
        }
    }
    if (m_aiComponent)
        m_actor->registerEvent(AnimPolylineEvent::GetClassCRCStatic(), m_aiComponent);
    m_phantom = m_actor->GetComponent<PhantomComponent>();
    if (m_phantom)
        m_phantom->setDisabled(1);
    if (m_physComponent) {
        // Read before it is zeroed, because onDeactivate puts this value back.
        m_savedGravityMultiplier = m_physComponent->getGravityMultiplier();
        m_physComponent->setGravityMultiplier(0.f);
        m_physComponent->setRotationEnabled(0);
        m_physComponent->setDisabled(1);
    }
    // The target is taken once, as a position, so it stays put while the fish moves towards it.
    m_attackTarget = m_actor->getPos();
    Bor_SubAnchorAccess::getPosOf(m_actor, StringID(TargetAnchor), m_attackTarget);
    orientToTarget();
    setAction(m_idleAction, 0);
    m_hitMemoryCount = 0;
}

// Turns the actor towards the target while keeping its angle within a quarter turn of level,
// flipping it for targets on the left so that it is not drawn upside down.
void Bor_AISwordFishBehavior::orientToTarget() {
    if (!m_actor)
        return;
    const Vec2d d = swordUnitOrZero(m_attackTarget.truncateTo2D() - m_actor->get2DPos());
    const f32 c = d.dot(Vec2d(1.f, 0.f));
    // Rounding can push the dot product of unit vectors slightly past 1 or -1, where acos would
    // return NaN.
    f32 a = c > 1.f ? 0.f : (c < -1.f ? MTH_PI : std::acos(c));
    // acos gives only 0 to pi, so the sign of d.y tells a target above from one below.
    if (!(d.y > 0.f))
        a = -a;
    a = canonizeAngle(a);
    // For a target up and to the left the angle is 135 degrees: the actor is flipped and set to
    // 180 + 135 = 315, the same as -45, which points the mirrored fish up and to the left.
    if (a > MTH_PIBY2 || a < -MTH_PIBY2) {
        m_actor->setFlipped(1);
        m_actor->setAngle(MTH_PI + a);
    } else {
        m_actor->setAngle(a);
    }
}

void Bor_AISwordFishBehavior::onActorBecomeActive() {
    Bor_AIGroundBaseBehavior::onActorBecomeActive();
    orientToTarget();
}

// Since update goes by the current action, returning to idle makes it look for players again.
void Bor_AISwordFishBehavior::onActivate() { setAction(m_idleAction, 0); }

void Bor_AISwordFishBehavior::onDeactivate() {
    Bor_AIGroundBaseBehavior::onDeactivate();
    if (m_physComponent) {
        m_physComponent->setDisabled(0);
        m_physComponent->setGravityMultiplier(m_savedGravityMultiplier);
    }
    if (m_phantom)
        m_phantom->setDisabled(0);
}

void Bor_AISwordFishBehavior::startAnticipation() {
    const Bor_AISwordFishBehavior_Template* tpl = getSwordTemplate();
    // Without a template the timer is zero, and the attack starts on the next update.
    m_timer = tpl ? tpl->m_anticipationDuration : 0.f;
    setAction(m_anticipationAction, 0);
}

void Bor_AISwordFishBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // The action is read once for the whole chain, so a change made in one branch is acted on in
    // the next update, not in this one.
    AIAction* current = m_currentAction;
    if (current && current == m_idleAction) {
        if (checkDetection())
            startAnticipation();
    } else if (current && current == m_anticipationAction) {
        // The exact comparison works because the countdown is clamped to zero. The test comes
        // before the decrement: with 0.5 seconds and a dt of 0.25, two updates count down and the
        // third starts the attack.
        if (m_timer == 0.f)
            setAction(m_attackAction, 0);
        m_timer = std::max(m_timer - dt, 0.f);
    } else if (current && current == m_attackAction) {
        updateAttack(dt);
    }
    // Reads m_currentAction afresh: if updateAttack has just switched to arrival, no punch is sent
    // in this update.
    if (!m_currentAction || m_currentAction != m_arrivalAction)
        updateStim(dt);
}

// Asks each player on the fish's depth whether it overlaps the shape, by sending a collision query
// and reading the answer from the same event. The event lives on the stack, so the answer has to
// be there when onEvent returns.
bool Bor_AISwordFishBehavior::checkDetection() {
    if (!m_detectionShape || !m_actor)
        return false;
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_detectionShape))
        polygon->setFlipped(m_actor->isFlipped());
    AIUtils::ActorList players;
    AIUtils::getLivePlayers(DepthRange(m_actor->getDepth()), players);
    for (u32 i = 0; i < players.size(); ++i) {
        EventCollide collide;
        collide.setSender(m_actor->getRef());
        collide.setPosition(m_actor->get2DPos());
        collide.setAngle(m_actor->getAngle());
        collide.setShape(m_detectionShape);
        players[i]->onEvent(&collide);
        if (collide.getCollided())
            return true;
    }
    return false;
}

void Bor_AISwordFishBehavior::updateAttack(f32 dt) {
    const Bor_AISwordFishBehavior_Template* tpl = getSwordTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // Stored before the move, so that the sweep in updateStim covers the whole step and a fast
    // dash does not jump over a thin victim.
    m_previousPosition = pos;
    const Vec2d v = m_attackTarget.truncateTo2D() - pos;
    const f32 dist = v.norm();
    const Vec2d dir = dist > 0.f ? v * (1.f / dist) : v;
    const f32 step = tpl->m_attackSpeed * dt;
    const Vec2d goal = m_attackTarget.truncateTo2D() - dir * tpl->m_stopDistance;
    if (pos == goal)
        return;
    // The last step lands exactly on the goal instead of overshooting. With a stop distance of 2
    // and a step of 1, a fish 5 from the target moves by 1, while one 2.5 away has only 0.5 left
    // and is placed on the goal.
    if (dist - tpl->m_stopDistance <= step) {
        m_actor->set2DPos(goal);
        setAction(m_arrivalAction, 0);
    } else {
        m_actor->set2DPos(pos + dir * step);
    }
}

void Bor_AISwordFishBehavior::updateStim(f32 dt) {
    // Ages the remembered players and closes the gaps in place; kept never passes i, so no unread
    // entry is overwritten. Delays of 0.3, 0.05 and 0.2 with a dt of 0.1 leave two entries, 0.2
    // and 0.1.
    u32 kept = 0;
    for (u32 i = 0; i < m_hitMemoryCount; ++i) {
        Memory m = m_hitMemory[i];
        m.delay = std::max(m.delay - dt, 0.f);
        if (m.delay > 0.f)
            m_hitMemory[kept++] = m;
    }
    m_hitMemoryCount = kept;
    const PhysWorld* world = PhysWorld::instance();
    if (!m_actor || !world)
        return;
    m_hitShape.setShape(StringID(SwordPolyline), m_animLightComponent, m_actor);
    const PhysShapePolygon& shape = m_hitShape.getShape();
    if (shape.getVertex().size() < 2)
        return; // no sword this frame
    const Vec2d pos = m_actor->get2DPos();
    // A zero vector stands for no previous position; the sweep then starts and ends at the current
    // one.
    const Vec2d prev = (m_previousPosition == Vec2d(0.f, 0.f)) ? pos : m_previousPosition;
    PunchStim stim;
    stim.setSender(m_actor->getRef());
    stim.setPos(pos);
    stim.setPrevPos(prev);
    stim.setAngle(m_actor->getAngle());
    stim.setDepth(m_actor->getDepth());
    stim.setLevel(0);
    stim.setDirection(Vec2d(0.f, 1.f));
    stim.setFaction(m_aiComponent ? m_aiComponent->getFaction() : HitStim::NoFaction);
    stim.m_receiveHitType = StimPunchType;
    stim.m_hitParam = 0.f;
    stim.m_radial = 0;
    stim.m_hitFactor = 1.f;
    stim.setFxPos(m_actor->getPos());
    PhysContactsContainer contacts;
    world->collidePhantoms(prev, pos, m_actor->getAngle(), &shape, m_actor->getDepth(), ECollisionFilter(StimFilter),
                           contacts);
    const GameManager* game = GameManager::instance();
    // The touched actors, each once, in the order the sweep met them.
    for (u32 c = 0; c < contacts.size(); ++c) {
        bool own = false;
        Actor* victim = swordVictimOf(contacts[c], m_actor, own);
        if (!victim || victim == m_actor)
            continue;
        // An actor can appear in several contacts but gets one stim holding them all. For contacts
        // A, B, A, the first pass sends A both of its contacts, the second serves B, and the third
        // finds A already seen.
        bool seen = false;
        for (u32 e = 0; e < c && !seen; ++e)
            seen = swordVictimOf(contacts[e], m_actor, own) == victim;
        if (seen)
            continue;
        // A player just hit is skipped until its delay runs out; other actors are hit in each
        // update in which the sword touches them. When the table is full, the player is still hit
        // but not remembered.
        if (game && game->isPlayerActor(victim->getRef())) {
            bool remembered = false;
            for (u32 i = 0; i < m_hitMemoryCount && !remembered; ++i)
                remembered = m_hitMemory[i].actor == victim->getRef();
            if (remembered)
                continue;
            if (m_hitMemoryCount < MaxMemory)
                m_hitMemory[m_hitMemoryCount++] = Memory{victim->getRef(), PlayerRehitDelay};
        }
        // Starting at c is enough, as the check above has shown that no earlier contact belongs to
        // this victim.
        for (u32 k = c; k < contacts.size(); ++k)
            if (swordVictimOf(contacts[k], m_actor, own) == victim)
                stim.addContact(contacts[k]);
        victim->onEvent(&stim);
        // The stim is reused for the next victim, which must not receive this one's contacts.
        stim.clearContacts();
    }
}

} // namespace ZOK
