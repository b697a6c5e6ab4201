/*
 * Runs an actor's reaction to a punch, from the accept test to the end of the reaction. Loading
 * builds one action per table row plus the roof and wall actions. After canReceiveHit lets a stim
 * through, setData applies it, picks an action and restarts the reaction timer. From then on
 * update counts that timer down and, while a rehit is active, sweeps the actor's shape and sends a
 * RehitStim to each actor it touches, whose own canReceiveHit may then judge it. The hit count
 * ties activation, acceptance and setData together: it is NotCurrent outside a reaction.
 */
#include "game/ai/Bor_AIReceiveHitBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

// --- the table's rows ----------------------------------------------------------

ReceiveHitData::~ReceiveHitData() { delete m_action; }

// Ownership of the action moves with the row. The source must end up null, or its destructor would
// delete the action this row now holds.
ReceiveHitData::ReceiveHitData(ReceiveHitData&& o) noexcept
    : m_types(std::move(o.m_types)), m_level(o.m_level), m_whenAlive(o.m_whenAlive), m_whenDead(o.m_whenDead),
      m_inAir(o.m_inAir), m_onGround(o.m_onGround), m_interruptible(o.m_interruptible), m_action(o.m_action),
      m_searchHint(o.m_searchHint) {
    o.m_action = nullptr;
}

ReceiveHitData& ReceiveHitData::operator=(ReceiveHitData&& o) noexcept {
    // Without this test a row moved onto itself would delete its own action and then keep nothing.
    if (this != &o) {
        delete m_action;
        m_types = std::move(o.m_types);
        m_level = o.m_level;
        m_whenAlive = o.m_whenAlive;
        m_whenDead = o.m_whenDead;
        m_inAir = o.m_inAir;
        m_onGround = o.m_onGround;
        m_interruptible = o.m_interruptible;
        m_action = o.m_action;
        m_searchHint = o.m_searchHint;
        o.m_action = nullptr;
    }
    return *this;
}

// The order of these calls is the data format, so a field moved here no longer matches existing
// data. m_searchHint is left out on purpose of the format and keeps its run-time value.
void ReceiveHitData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_types, flags);
    serializer->Serialize(nullptr, m_level);
    serializer->Serialize(nullptr, m_whenAlive);
    serializer->Serialize(nullptr, m_whenDead);
    serializer->Serialize(nullptr, m_inAir);
    serializer->Serialize(nullptr, m_onGround);
    serializer->Serialize(nullptr, m_interruptible);
    AIAction_Template::SerializeMember(serializer, m_action, flags);
}

// The signed type is compared as unsigned, so a type of -1 matches a listed 0xFFFFFFFF.
bool ReceiveHitData::acceptsType(i32 type) const {
    if (m_types.empty())
        return true;
    for (u32 t : m_types)
        if (t == u32(type))
            return true;
    return false;
}

// --- template --------------------------------------------------------------------

namespace {

// Null while there is no physics world; onActorLoaded then ends up without a rehit shape of its
// own if it needed a new one.
ObjectFactory* shapeFactory() {
    PhysWorld* world = PhysWorld::instance();
    return world ? world->getShapeFactory() : nullptr;
}

// Zero when too short to give a direction.
Vec2d normalisedOrZero(const Vec2d& v) {
    // The limit applies to the squared length, so vectors up to about 0.00001 long count as zero
    // and the division below never sees 0. For (3, 4) the square is 25, the factor 0.2 and the
    // result (0.6, 0.8).
    const f32 len2 = v.x * v.x + v.y * v.y;
    if (len2 <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 inv = 1.f / std::sqrt(len2);
    return Vec2d(v.x * inv, v.y * inv);
}

} // namespace

Bor_AIReceiveHitBehavior_Template::Bor_AIReceiveHitBehavior_Template()
    : m_receiveHitData(), m_acceptRehit(1), m_reactionTime(0.5f), m_maxHitCount(5), m_rehitShape(nullptr),
      m_rehitEnabled(0), m_hitSuccessSpeedFactor(0.2f), m_rehitMinLevel(1), m_resetEdgeDetach(0), m_rehitIsDamage(1),
      m_reportBubblizer(1), m_roofAction(nullptr), m_wallAction(nullptr), m_endMarker() {}

Bor_AIReceiveHitBehavior_Template::~Bor_AIReceiveHitBehavior_Template() {
    delete m_rehitShape;
    delete m_roofAction;
    delete m_wallAction;
}

// The base's fields come first, then these in a fixed order that the data depends on.
void Bor_AIReceiveHitBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_receiveHitData, flags);
    serializer->Serialize(nullptr, m_acceptRehit);
    serializer->Serialize(nullptr, m_reactionTime);
    serializer->Serialize(nullptr, m_maxHitCount);
    // A shape class the physics world's factory does not make fails the
    // read: its fields follow and cannot be skipped.
    serializer->SerializeObject(nullptr, m_rehitShape, shapeFactory(), flags);
    serializer->Serialize(nullptr, m_rehitEnabled);
    serializer->Serialize(nullptr, m_hitSuccessSpeedFactor);
    serializer->Serialize(nullptr, m_rehitMinLevel);
    serializer->Serialize(nullptr, m_resetEdgeDetach);
    serializer->Serialize(nullptr, m_rehitIsDamage);
    serializer->Serialize(nullptr, m_reportBubblizer);
    AIAction_Template::SerializeMember(serializer, m_roofAction, flags);
    AIAction_Template::SerializeMember(serializer, m_wallAction, flags);
    serializer->Serialize(nullptr, m_endMarker);
}

AIBehavior* Bor_AIReceiveHitBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIReceiveHitBehavior();
}

// --- behaviour -------------------------------------------------------------------

Bor_AIReceiveHitBehavior::Bor_AIReceiveHitBehavior()
    : m_phantomComponent(nullptr), m_avoidanceComponent(nullptr), m_stickPhys(nullptr), m_inAir(0), m_hitActions(),
      m_rehitShape(nullptr), m_rehitActive(0), m_hitCount(NotCurrent), m_reactionTimer(0.f), m_firstFrame(1),
      m_lastFeedbackFrame(0xFFFFFFFFu), m_hitValue(0), m_roofAction(nullptr), m_wallAction(nullptr) {}

Bor_AIReceiveHitBehavior::~Bor_AIReceiveHitBehavior() {
    m_hitActions.clear();
    delete m_rehitShape;
    m_rehitShape = nullptr;
}

// Null when the template is missing or of another class. Callers test for that and fall back to
// values such as 5 hits, 0.5 s and a speed factor of 0.2, which match the template's constructor.
const Bor_AIReceiveHitBehavior_Template* Bor_AIReceiveHitBehavior::getHitTemplate() const {
    return DynamicCast<Bor_AIReceiveHitBehavior_Template>(m_template);
}

void Bor_AIReceiveHitBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
    // Once the list is filled, a later load keeps the existing actions instead of creating a
    // second set.
    if (tpl && m_hitActions.empty()) {
        // Entry i belongs to table row i, and setData and canReceiveHit rely on that. A row
        // without a usable action keeps its null entry so that later rows do not shift.
        m_hitActions.resize(tpl->m_receiveHitData.size(), nullptr);
        for (u32 i = 0; i < tpl->m_receiveHitData.size(); ++i)
            m_hitActions[i] = createAiActionAndCast<AIReceiveHitAction>(tpl->m_receiveHitData[i].m_action);
        m_roofAction = createAiAction(tpl->m_roofAction);
        m_wallAction = createAiAction(tpl->m_wallAction);
    }
    m_rehitActive = 0;
    if (m_actor) {
        m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
        m_stickPhys = m_actor->GetComponent<StickToPolylinePhysComponent>();
        m_avoidanceComponent = m_actor->GetComponent<Bor_AvoidanceComponent>();
        if (m_aiComponent) {
            // The AI component is what gets registered for these events, not the behaviour, so
            // neither is registered when the actor has no such component.
            m_actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), m_aiComponent);
            m_actor->registerEvent(Bor_EventQueryIsReceivingHit::GetClassCRCStatic(), m_aiComponent);
        }
    }
    if (tpl && tpl->m_rehitShape) {
        ObjectFactory* factory = shapeFactory();
        // The actor needs its own copy because scale and flip are per actor while the template's
        // shape is shared. An existing copy of the same class is reused and only refilled below.
        if (!m_rehitShape || m_rehitShape->GetObjectClassCRC() != tpl->m_rehitShape->GetObjectClassCRC()) {
            delete m_rehitShape;
            m_rehitShape = factory ? factory->CreateObject<PhysShape>(tpl->m_rehitShape->GetObjectClassCRC()) : nullptr;
        }
        if (m_rehitShape) {
            // The copy starts from an unflipped polygon; update and updateRehit set the flip from
            // the actor afterwards.
            if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_rehitShape))
                polygon->setFlipped(0);
            PhysShape::CopyShapeScaled(tpl->m_rehitShape, m_rehitShape,
                                       m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f));
        }
    }
}

void Bor_AIReceiveHitBehavior::onActivate() {
    // Each setData during the reaction adds one to this. With a limit of 5, four calls take it
    // from 1 to 5, and canReceiveHit then refuses further punches.
    m_hitCount = 1;
    // The avoidance entry is published while the reaction plays.
    if (m_avoidanceComponent)
        m_avoidanceComponent->setActive(1);
    if (m_phantomComponent)
        m_phantomComponent->setShape(StringID(ReactionShapeName));
    const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
    if (tpl && tpl->m_resetEdgeDetach && m_stickPhys) {
        m_stickPhys->setWallRunAllowed(0);
        m_stickPhys->setDetachAtFallingWallCorners(1);
        m_stickPhys->setWallGravity(1);
    }
    // Makes the next update keep the m_inAir that setData worked out instead of computing it
    // again.
    m_firstFrame = 1;
}

void Bor_AIReceiveHitBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // Back to the sentinel, so that canReceiveHit skips the hit limit and setData does not count
    // until the next activation.
    m_hitCount = NotCurrent;
    if (m_avoidanceComponent)
        m_avoidanceComponent->setActive(0);
}

void Bor_AIReceiveHitBehavior::onActionFinished() {
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

// Only answers and changes no state. The tests that hold at any time come first; those about an
// ongoing reaction apply only when this behaviour is the current one.
int Bor_AIReceiveHitBehavior::canReceiveHit(HitStim* stim) {
    const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
    PunchStim* punch = DynamicCast<PunchStim>(stim);
    if (!punch)
        return 0;
    const u32 maxHits = tpl ? tpl->m_maxHitCount : 5u;
    // NotCurrent is the largest u32 and would pass as over the limit, so it has to be excluded
    // first.
    if (m_hitCount != NotCurrent && m_hitCount >= maxHits)
        return 0;
    if (m_actor && punch->getSender() == m_actor->getRef())
        return 0;
    const bool rehit = DynamicCast<RehitStim>(punch) != nullptr;
    if (rehit && tpl && !tpl->m_acceptRehit)
        return 0;
    // A rehit skips the enemy test, so a thrown actor can also hit members of its own faction.
    if (!rehit && !AIUtils::isEnemyHit(punch, m_aiComponent ? m_aiComponent->getFaction() : 0u, nullptr))
        return 0;
    if (!m_aiComponent || m_aiComponent->getCurrentBehavior() != this)
        return 1;
    // updateRehit can send a stim on every update. An actor that is already reacting refuses them,
    // so a lasting overlap does not hit it again each frame.
    if (rehit)
        return 0;
    // Looks up the row of the playing action to see whether it may be cut short. The roof and wall
    // actions have no row, so this check does not block a new hit during them.
    if (tpl && m_currentAction)
        for (u32 i = 0; i < m_hitActions.size() && i < tpl->m_receiveHitData.size(); ++i)
            if (m_hitActions[i] == m_currentAction && !tpl->m_receiveHitData[i].m_interruptible)
                return 0;
    return 1;
}

i32 Bor_AIReceiveHitBehavior::computeInAir() const { return (m_stickPhys && !m_stickPhys->isStuck()) ? 1 : 0; }

void Bor_AIReceiveHitBehavior::playHitFeedback(HitStim* stim, const ObjectRef& previousAttacker) {
    if (!m_fxControllerComponent || !m_actor)
        return;
    const u32 frame = FrameClock::main().getFrameCount();
    // A run of hits from one attacker on consecutive frames plays a single feedback. If frame 100
    // plays, 101 and 102 are silent, and after a pause 104 plays, since 104 > 102 + 1. A different
    // sender plays at once. The sentinel is tested by itself because adding 1 wraps it to 0, which
    // would silence a first hit on frame 0.
    const bool play = (m_lastFeedbackFrame == 0xFFFFFFFFu || frame > m_lastFeedbackFrame + 1) ||
                      stim->getSender() != previousAttacker;
    // Stamped for silent hits too; otherwise a continuous run would play again every other frame.
    m_lastFeedbackFrame = frame;
    if (!play)
        return;
    ++m_feedbackCount;
    const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                             m_actor->getRef(), StringID());
    const u32 n = stim->getContactCount();
    // The effect goes to the mean of the contact points, at the actor's depth: (2, 0) and (4, 2)
    // give (3, 1). Without contacts the stim's own position is used, which also avoids dividing by
    // zero.
    if (n) {
        Vec2d sum(0.f, 0.f);
        for (u32 i = 0; i < n; ++i)
            sum = sum + stim->getContact(i).m_contactPoint;
        m_fxControllerComponent->setFXPos(handle, Vec3d(sum.x / f32(n), sum.y / f32(n), m_actor->getDepth()));
    } else {
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
}

// The order matters: the damage is applied before the health is read, the health decides which row
// fits, and the chosen action gets the hit's data before it is restarted.
void Bor_AIReceiveHitBehavior::setData(HitStim* stim) {
    PunchStim* punch = DynamicCast<PunchStim>(stim);
    // A stim that is no punch ends the behaviour, so it does not stay current without a reaction.
    if (!punch || !m_aiComponent) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
    if (m_hitCount != NotCurrent)
        ++m_hitCount;
    m_hitValue = u32(punch->m_hitValue);
    // Read before receiveHit is given the new punch, so that playHitFeedback can compare the new
    // sender with the one before it.
    const ObjectRef previousAttacker = m_aiComponent->getLastHitSender().getObjectRef();
    const u32 faction = m_aiComponent->getFaction();
    RehitStim* rehit = DynamicCast<RehitStim>(punch);
    // A rehit can count as damage through the template's flag even when isDamageHit says no.
    const int damaging = (AIUtils::isDamageHit(punch, faction) != 0 || (tpl && tpl->m_rehitIsDamage && rehit)) ? 1 : 0;
    m_aiComponent->receiveHit(punch, damaging, 0);
    ++m_hitsApplied;
    const i32 health = m_aiComponent->getHealth();
    // For a rehit the sender is the thrown actor, so the report names the attacker carried in the
    // stim instead.
    if (health <= 0 && (!tpl || tpl->m_reportBubblizer))
        if (Bor_GameManager* manager = Bor_GameManager::get())
            manager->bubblizerAchievement(m_actor ? m_actor->getRef() : ObjectRef(),
                                          rehit ? rehit->m_attacker : punch->getSender(), m_hitValue);
    m_inAir = computeInAir();
    // Stays 0 in the air, without a mover or without an edge, which leads to the table. A roof or
    // wall action bypasses the table and all its filters; when the matching one is null, the table
    // is used as well.
    u32 edgeType = 0;
    if (!m_inAir && m_stickPhys)
        if (const PolyLineEdge* edge = m_stickPhys->getStickedEdge())
            edgeType = u32(AIUtils::getEdgeType(*edge));
    AIAction* action = nullptr;
    if (edgeType == 3 && m_roofAction) {
        action = m_roofAction;
    } else if (edgeType == 2 && m_wallAction) {
        action = m_wallAction;
    } else if (tpl) {
        // Rows are tried in order and the first that fits wins, so specific rows must stand before
        // general ones. The search stops there even if that row has no action, and the behaviour
        // then finishes.
        for (u32 i = 0; i < tpl->m_receiveHitData.size(); ++i) {
            const ReceiveHitData& row = tpl->m_receiveHitData[i];
            if (!row.acceptsType(punch->m_receiveHitType))
                continue;
            if (row.m_level != ReceiveHitData::AnyLevel && row.m_level != punch->getLevel())
                continue;
            if (!((health > 0 && row.m_whenAlive) || (health <= 0 && row.m_whenDead)))
                continue;
            // In the air only a row whose m_inAir is 1 passes. On the ground a row passes when
            // m_onGround is set or its m_inAir is 0.
            if (!(row.m_inAir == m_inAir || (!m_inAir && row.m_onGround)))
                continue;
            action = i < m_hitActions.size() ? m_hitActions[i] : nullptr;
            break;
        }
    }
    playHitFeedback(punch, previousAttacker);
    m_reactionTimer = tpl ? tpl->m_reactionTime : 0.5f;
    // The data goes in first because activating the action uses the attacker, for example to turn
    // toward it.
    if (action) {
        if (Bor_AIReceiveHitAction* reaction = DynamicCast<Bor_AIReceiveHitAction>(action))
            reaction->setData(punch);
        setAction(action, 1);
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
    } else {
        m_aiComponent->onBehaviorFinished();
    }
    // With the default minimum of 1, a punch of level 0 never starts a rehit. A punch that does
    // not qualify also stops one still running from an earlier hit. The first sweep happens at
    // once, without waiting for update.
    if (tpl && punch->getLevel() >= tpl->m_rehitMinLevel && tpl->m_rehitEnabled) {
        m_rehitActive = 1;
        updateRehit();
    } else {
        m_rehitActive = 0;
    }
}

void Bor_AIReceiveHitBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // Clamped to exactly 0, which updateAnimInputs tests for. From 0.5 with steps of 0.3 it goes
    // to 0.2 and then 0.
    m_reactionTimer = m_reactionTimer - dt > 0.f ? m_reactionTimer - dt : 0.f;
    if (m_firstFrame)
        m_firstFrame = 0;
    else
        m_inAir = computeInAir();
    if (m_actor)
        if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_rehitShape))
            polygon->setFlipped(m_actor->isFlipped());
    if (m_rehitActive)
        updateRehit();
}

namespace {

// One actor touched by a rehit sweep, with its contacts in sweep order.
struct RehitGroup {
    ObjectRef actor;
    PhysContactsContainer contacts;
};

} // namespace

// Works in three steps: collect contacts, group them by owning actor, then send each group's actor
// one stim. The grouping keeps an actor touched at several points from being hit several times in
// one sweep.
void Bor_AIReceiveHitBehavior::updateRehit() {
    if (!m_actor || !m_aiComponent)
        return;
    const PhysShape* shape = m_rehitShape;
    if (!shape && m_phantomComponent)
        shape = m_phantomComponent->getCurrentShape();
    const PhysWorld* world = PhysWorld::instance();
    if (!shape || !world)
        return;
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_rehitShape))
        polygon->setFlipped(m_actor->isFlipped());
    PhysContactsContainer contacts;
    const Vec2d at = m_actor->get2DPos();
    // Start and end are the same point, so this tests the shape where the actor stands now, not
    // along its path.
    world->collidePhantoms(at, at, m_actor->getAngle(), shape, m_actor->getDepth(), RehitFilter, contacts);
    if (contacts.empty())
        return;
    // Grouped by actor, ordered by reference: at most one group a contact.
    RehitGroup groups[MaxRehitActors];
    u32 groupCount = 0;
    const ObjectRef self = m_actor->getRef();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        ObjectRef owner;
        // A polyline stands for the actor that owns it, and one without an owner is ignored. For
        // other contacts the collidable itself is used when no owner is given.
        if (PolyLine* polyline = AIUtils::getPolyLine(contact.m_collidable)) {
            const Actor* polyOwner = polyline->getOwnerActor();
            if (!polyOwner)
                continue;
            owner = polyOwner->getRef();
        } else {
            owner = contact.m_owner.isValid() ? contact.m_owner : contact.m_collidable;
        }
        if (owner == self || !AIUtils::getActor(owner))
            continue;
        u32 g = 0;
        // Finds the sorted place for the owner. With groups 3 and 7 and owner 5, g stops at 1, 7
        // moves to slot 2 and 5 takes slot 1.
        while (g < groupCount && groups[g].actor < owner)
            ++g;
        if (g < groupCount && groups[g].actor == owner) {
            groups[g].contacts.push_back(contact);
            continue;
        }
        // Tested after the search, so once 15 actors are held, further contacts of those are still
        // added while a new actor is dropped. It also keeps the shift below inside the array.
        if (groupCount == MaxRehitActors)
            continue;
        // Runs from the end down, so no group is overwritten before it has been copied.
        for (u32 k = groupCount; k > g; --k) {
            groups[k].actor = groups[k - 1].actor;
            groups[k].contacts = groups[k - 1].contacts;
        }
        groups[g].actor = owner;
        // The slot may still hold the contacts of the group just shifted up.
        groups[g].contacts.clear();
        groups[g].contacts.push_back(contact);
        ++groupCount;
    }
    if (!groupCount)
        return;
    // One stim serves all targets: what they share is set here, and position and contacts are
    // replaced for each in the loop below.
    RehitStim stim;
    stim.setSender(self);
    stim.setLevel(u32(m_aiComponent->getLastHitLevel()));
    stim.setFaction(m_aiComponent->getFaction());
    stim.m_hitValue = i32(m_hitValue);
    // The thrown actor's direction of movement, or the direction of the hit that threw it when it
    // has no mover or is practically still.
    Vec2d dir = m_stickPhys ? normalisedOrZero(m_stickPhys->getSpeed()) : Vec2d(0.f, 0.f);
    if (dir.x == 0.f && dir.y == 0.f)
        dir = m_aiComponent->getLastHitDir();
    stim.setDirection(dir);
    // Passes on who should get the credit, which setData on the receiving side reads for its kill
    // report.
    if (const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent))
        stim.m_attacker = game->getRewardReceiver();
    stim.setAngle(m_actor->getAngle());
    stim.m_receiveHitType = 0;
    stim.m_hitParam = 0.f;
    stim.m_radial = 0;
    stim.m_hitFactor = 1.f;
    stim.setInstigator(ObjectRef());
    for (u32 g = 0; g < groupCount; ++g) {
        // Looked up again for each group, because handling an earlier stim may have removed this
        // actor.
        Actor* target = AIUtils::getActor(groups[g].actor);
        if (!target)
            continue;
        // A group is created together with its first contact, so index 0 exists.
        const Vec2d& first = groups[g].contacts[0].m_contactPoint;
        stim.setPos(first);
        stim.setPrevPos(first);
        stim.setDepth(m_actor->getDepth());
        stim.setFxPos(Vec3d(first.x, first.y, m_actor->getDepth()));
        stim.clearContacts();
        for (u32 c = 0; c < groups[g].contacts.size(); ++c)
            stim.addContact(groups[g].contacts[c]);
        target->onEvent(&stim);
    }
}

void Bor_AIReceiveHitBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (!event)
        return;
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
        // The validity test keeps an unset end marker from matching an event whose name is unset
        // too.
        const bool endMarker = tpl && tpl->m_endMarker.isValid() && marker->m_name == tpl->m_endMarker;
        if ((endMarker || marker->m_name == StringID(0x47A4BB62u)) && m_aiComponent && m_aiComponent->getHealth() <= 0)
            m_aiComponent->onBehaviorFinished();
    } else if (EventHitSuccessful* success = DynamicCast<EventHitSuccessful>(event)) {
        // The sender of this event is treated as the actor that was hit, so one naming this actor
        // itself is ignored.
        if (m_actor && success->getSender() == m_actor->getRef())
            return;
        Actor* victim = AIUtils::getActor(success->getSender());
        const Bor_AIReceiveHitBehavior_Template* tpl = getHitTemplate();
        // The thrown actor loses speed on impact: at a factor of 0.2, a speed of 10 becomes 2.
        if (victim && m_stickPhys && AIUtils::getFaction(victim) != UnslowedFaction)
            m_stickPhys->setSpeed(m_stickPhys->getSpeed() * (tpl ? tpl->m_hitSuccessSpeedFactor : 0.2f));
        // One successful hit ends the rehit, even when the victim can no longer be found or the
        // speed was kept.
        m_rehitActive = 0;
    } else if (Bor_EventQueryIsReceivingHit* query = DynamicCast<Bor_EventQueryIsReceivingHit>(event)) {
        query->m_receivingHit = 1;
    }
}

void Bor_AIReceiveHitBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    // Outside a reaction this passes on NotCurrent, 0xFFFFFFFF, not 0.
    setAIAnimInput(m_animatedComponent, StringID("ReceivedHitCount"), m_hitCount);
    setAIAnimInput(m_animatedComponent, StringID("IsInAir"), u32(m_inAir));
    setAIAnimInput(m_animatedComponent, StringID(TimerRunningInput), m_reactionTimer != 0.f ? 1u : 0u);
}

} // namespace ZOK
