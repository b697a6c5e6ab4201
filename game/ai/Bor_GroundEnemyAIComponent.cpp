/*
 * Runs a ground enemy as a set of behaviors of which one is current; the frame update, incoming
 * events and the end of a behavior pick the next one. Each frame tests harmful ground, health,
 * death regions and squashing before it looks for players in reach, so a death cuts the later
 * checks short. Hits, crushes and wall impacts come in through onEvent, and a finished behavior
 * goes through onBehaviorFinished, which mostly leads back to roaming while health is left and to
 * death when it is not. The behaviors are created when the actor loads, and the pointers to them
 * double as the state that isCurrent is asked about.
 */
#include "game/ai/Bor_GroundEnemyAIComponent.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

constexpr f32 EnemyPi = 3.14159265358979f;

const Bor_GameMaterial_Template* enemyEdgeMaterial(const PolyLineEdge* edge) {
    // Gives null both for a missing edge and for a material of another class, so callers test the
    // result before reading a hurt level.
    return edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())) : nullptr;
}

bool enemyBoxesOverlap(const AABB& a, const AABB& b) {
    // The comparisons are inclusive: a box ending at x = 2 and one starting at x = 2 still overlap
    // if their y ranges meet.
    return a.m_min.x <= b.m_max.x && b.m_min.x <= a.m_max.x && a.m_min.y <= b.m_max.y && b.m_min.y <= a.m_max.y;
}

} // namespace

// --- template ----------------------------------------------------------------

Bor_GroundEnemyAIComponent_Template::Bor_GroundEnemyAIComponent_Template()
    : m_roamBehavior(nullptr), m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr), m_crushBehavior(nullptr),
      m_spawnBehavior(nullptr), m_closeRangeAttackBehavior(nullptr), m_hitWallBehavior(nullptr),
      m_sleepBehavior(nullptr), m_hitShape(nullptr), m_touchPushForce(600.f), m_squashRadiusFactor(0.6f),
      m_dieInSwimRegion(1), m_groundSnapDistance(5.f), m_checkSquash(1), m_freezeBoundOnHit(0), m_touchOnlyOnGround(0),
      m_ownHitRewardTag(0) {}

Bor_GroundEnemyAIComponent_Template::~Bor_GroundEnemyAIComponent_Template() {
    // The template owns its behavior templates and its hit shape. A new behavior slot has to be
    // added here and to the same list in SerializeImpl.
    for (TemplateAIBehavior** slot :
         {&m_roamBehavior, &m_receiveHitBehavior, &m_deathBehavior, &m_crushBehavior, &m_spawnBehavior,
          &m_closeRangeAttackBehavior, &m_hitWallBehavior, &m_sleepBehavior}) {
        delete *slot;
        *slot = nullptr;
    }
    delete m_hitShape;
    m_hitShape = nullptr;
}

void Bor_GroundEnemyAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    // Behaviors come first, in slot order, then the shape and the plain values. The fields are
    // passed without names, so keep the order of these calls stable.
    for (TemplateAIBehavior** slot :
         {&m_roamBehavior, &m_receiveHitBehavior, &m_deathBehavior, &m_crushBehavior, &m_spawnBehavior,
          &m_closeRangeAttackBehavior, &m_hitWallBehavior, &m_sleepBehavior})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    // The shape factory comes from the physics world; with no world the shape is serialized with a
    // null factory.
    PhysWorld* world = PhysWorld::instance();
    serializer->SerializeObject(nullptr, m_hitShape, world ? world->getShapeFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_touchPushForce);
    serializer->Serialize(nullptr, m_squashRadiusFactor);
    serializer->Serialize(nullptr, m_dieInSwimRegion);
    serializer->Serialize(nullptr, m_groundSnapDistance);
    serializer->Serialize(nullptr, m_checkSquash);
    serializer->Serialize(nullptr, m_freezeBoundOnHit);
    serializer->Serialize(nullptr, m_touchOnlyOnGround);
    serializer->Serialize(nullptr, m_ownHitRewardTag);
}

ActorComponent* Bor_GroundEnemyAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GroundEnemyAIComponent();
}

u32 Bor_GroundEnemyAIComponent_Template::getComponentClassCRC() const {
    return Bor_GroundEnemyAIComponent::GetClassCRCStatic();
}

// --- component ---------------------------------------------------------------

Bor_GroundEnemyAIComponent::Bor_GroundEnemyAIComponent()
    : m_stance(StanceNeutral), m_roamBehavior(nullptr), m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr),
      m_crushBehavior(nullptr), m_spawnBehavior(nullptr), m_closeRangeAttackBehavior(nullptr),
      m_hitWallBehavior(nullptr), m_sleepBehavior(nullptr), m_mover(nullptr), m_sleepTimer(0.f), m_enemyInFront(1),
      m_hitShapeCopy(nullptr), m_touchingPlayers(), m_touchIndex(0), m_crushedBySmall(0), m_groundSnapDone(0),
      m_groundSnapEnabled(1), m_snapToGround(1), m_bindChecked(0), m_lastAttacker(), m_punchedPlayers(0),
      m_crushesTaken(0) {}

Bor_GroundEnemyAIComponent::~Bor_GroundEnemyAIComponent() {
    // This scaled copy belongs to the component, apart from the template's own shape, so it is
    // freed here.
    delete m_hitShapeCopy;
    m_hitShapeCopy = nullptr;
    m_touchingPlayers.clear();
}

const Bor_GroundEnemyAIComponent_Template* Bor_GroundEnemyAIComponent::getEnemyTemplate() const {
    // Null when the template is of another class, which is why callers test it before each use.
    return DynamicCast<Bor_GroundEnemyAIComponent_Template>(m_template);
}

void Bor_GroundEnemyAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    // The snap switch is the one field this class adds to the saved data, and just for data, edit
    // and checkpoint passes. Timers, stance and touch lists are not written.
    if (flags & (ESerializeFlag_DataOrEdit | ESerializeFlag_Checkpoint))
        serializer->Serialize(nullptr, m_snapToGround);
}

void Bor_GroundEnemyAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    // Behaviors are made just once: a second load, or a list that is already filled, keeps the
    // existing ones instead of adding duplicates. A slot whose cast fails is treated like an
    // absent behavior by the null tests further down.
    if (tpl && !m_loaded && m_behaviors.empty()) {
        m_roamBehavior = createAiBehavior(tpl->m_roamBehavior);
        m_receiveHitBehavior = createAiBehaviorAndCast<Bor_AIReceiveHitBehavior>(tpl->m_receiveHitBehavior);
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
        m_crushBehavior = createAiBehavior(tpl->m_crushBehavior);
        m_spawnBehavior = createAiBehavior(tpl->m_spawnBehavior);
        m_closeRangeAttackBehavior = createAiBehavior(tpl->m_closeRangeAttackBehavior);
        m_hitWallBehavior = createAiBehaviorAndCast<Bor_AIHitWallBehavior>(tpl->m_hitWallBehavior);
        m_sleepBehavior = createAiBehaviorAndCast<Bor_AISleepBehavior>(tpl->m_sleepBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // These classes match the branches of onEvent one for one, so a branch added there needs its
    // class in this list as well.
    for (u32 crc : {PunchStim::GetClassCRCStatic(), Bor_EventQueryCanBeAttacked::GetClassCRCStatic(),
                    EventQueryBlocksHits::GetClassCRCStatic(), Bor_EventSpawn::GetClassCRCStatic(),
                    EventBlockedByPolyline::GetClassCRCStatic(), AnimGameplayEvent::GetClassCRCStatic(),
                    EventHitSuccessful::GetClassCRCStatic(), EventTrigger::GetClassCRCStatic(),
                    Bor_EventAddSoftCollForce::GetClassCRCStatic(), EventInteractionQuery::GetClassCRCStatic(),
                    EventCrushed::GetClassCRCStatic(), Bor_EventBounceToLayer::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    // The detection shape is copied at the actor's scale, so Update can flip the copy without
    // touching the template that other enemies may share.
    if (tpl && tpl->m_hitShape)
        Bor_AIUtils::updateScaledShapeCopy(*tpl->m_hitShape, m_hitShapeCopy, m_actor->getScale());
    // Comes last because it starts the first behavior, which may rely on the mover and the scaled
    // shape found above.
    onActivate();
}

void Bor_GroundEnemyAIComponent::onActivate() {
    if (m_phantomComponent)
        m_phantomComponent->setDisabled(0);
    m_sleepTimer = 0.f;
    startSpawn();
    // Clearing this lets the next updates try the ground snap again after every activation. The
    // parent bind check is not cleared here, so it is not repeated.
    m_groundSnapDone = 0;
}

void Bor_GroundEnemyAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    // Undoes the switch-off done by startDeath and by freezing hits, so that children follow the
    // enemy again after a reload.
    setChildrenBindRuntimeDisabled(0);
}

void Bor_GroundEnemyAIComponent::setChildrenBindRuntimeDisabled(int disabled) {
    if (!m_actor)
        return;
    const auto& children = m_actor->getBindHandler().getChildren();
    // Works on each child's bind to its parent, not on the child itself. References that no longer
    // resolve to an actor, and children without a bind, are passed over.
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = AIUtils::getActor(children[i]))
            if (ActorBind* bind = child->getParentBind())
                bind->setRuntimeDisabled(disabled);
}

const PhysShape* Bor_GroundEnemyAIComponent::getCloseRangeDetectionShape() const {
    // The enemy's own scaled shape wins over the phantom's current one. With neither, the result
    // is null, and callers must cope with that.
    if (m_hitShapeCopy)
        return m_hitShapeCopy;
    return m_phantomComponent ? m_phantomComponent->getCurrentShape() : nullptr;
}

// --- frame ---------------------------------------------------------------------

void Bor_GroundEnemyAIComponent::Update(f32 dt) {
    if (!m_actor) {
        Bor_AIComponent::Update(dt);
        return;
    }
    // Just polygons are mirrored with the actor. The copy is changed in place every frame, before
    // anything below reads it.
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_hitShapeCopy))
        polygon->setFlipped(m_actor->isFlipped());
    // Holds back the ground snap until the parent bind is settled. Without a parent the snap can
    // run in this same frame; with an active bind the frame ends here and the snap comes in the
    // next one; with a bind disabled at runtime the flag stays 0 and the test is repeated next
    // frame.
    if (!m_bindChecked) {
        ActorBind* bind = m_actor->getParentBind();
        if (!bind) {
            m_bindChecked = 1;
        } else if (!bind->isRuntimeDisabled()) {
            m_bindChecked = 1;
            return;
        }
    }
    if (m_bindChecked && !m_groundSnapDone) {
        // Set before the attempt, so a snap that finds no ground is not retried each frame, just
        // after the next activation.
        m_groundSnapDone = 1;
        if (m_groundSnapEnabled && m_snapToGround)
            snapToGround();
    }
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    // Off the ground both pointers stay null. The effects then get an empty material, and the
    // harmful ground test below is skipped.
    if (m_mover && m_mover->isStuck())
        AIUtils::getPolyLine(m_mover->getStickedPolylineRef(), m_mover->getStickedEdgeIndex(), polyline, edge);
    if (m_fxControllerComponent)
        m_fxControllerComponent->setCurrentMaterial(polyline && edge ? edge->getGameMaterial() : StringID());
    if (!m_ignoreHits && polyline)
        if (const Bor_GameMaterial_Template* material = enemyEdgeMaterial(edge))
            if (material->getHurtLevel() != 0) {
                // A template may make the enemy immune to harmful ground, but deadly material
                // kills regardless. Ignoring hits, tested above, protects from both.
                const Bor_AIComponent_Template* tpl = getBorTemplate();
                if (!tpl || !tpl->m_ignoreDamagingMaterials || material->isDeadly()) {
                    startDeath();
                    return;
                }
            }
    updateBehaviors(dt);
    // Widens the actor's bounding box to take in the detection shape, which may reach beyond the
    // body. It is done after the behaviors ran and before the base update.
    if (const PhysShape* shape = getCloseRangeDetectionShape()) {
        AABB box;
        shape->calculateAABB(m_actor->get2DPos(), m_actor->get2DPos(), m_actor->getAngle(), box);
        m_actor->growRelativeAABBFromAbsolute(box);
    }
    Bor_AIComponent::Update(dt);
}

void Bor_GroundEnemyAIComponent::snapToGround() {
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    const PhysWorld* world = PhysWorld::instance();
    if (!tpl || !world || !m_actor)
        return;
    // Done before the ray is cast, so a bound enemy has its bind switched off even when no ground
    // is found below it.
    if (ActorBind* bind = m_actor->getParentBind())
        bind->setRuntimeDisabled(1);
    const f32 a = m_actor->getAngle();
    // Down follows the actor's rotation: angle 0 gives (0, -1), and a quarter turn gives (1, 0).
    const Vec2d down(std::sin(a), -std::cos(a));
    const Vec2d start = m_actor->get2DPos();
    const Vec2d ray(down.x * tpl->m_groundSnapDistance, down.y * tpl->m_groundSnapDistance);
    const Vec2d end(start.x + ray.x, start.y + ray.y);
    PhysRayCastContactsContainer contacts;
    if (!world->rayCastEnvironment(start, end, GroundSnapFilter, m_actor->getDepth(), contacts))
        return;
    // Holds the smallest entry fraction so far, measured along the ray. With a snap distance of 5
    // and a fraction of 0.4, an upright enemy is placed 2 units below its start.
    f32 best = 99999.9f;
    PolyLine* bestLine = nullptr;
    u32 bestEdge = 0;
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SRayCastContact& c = contacts[i];
        // The body's owner is its polyline.
        PolyLine* line = AIUtils::getPolyLine(c.m_owner);
        // An edge needs a point after it: on a line of 4 points, edge 2 is the last accepted and 3
        // is skipped.
        if (!line || c.m_entryEdge == PhysNoEdge || c.m_entryEdge + 1 >= line->getPosCount())
            continue;
        const Vec2d& d = line->getEdgeAt(c.m_entryEdge).getDirection();
        // The direction turned a quarter left is the edge's outer side. For direction (1, 0) the
        // normal is (0, 1), which gives -5 against a ray of (0, -5) and is accepted; an edge
        // running the other way gives 5 and is skipped, so the enemy never snaps to the underside
        // of a line.
        const Vec2d normal(-d.y, d.x);
        if (normal.x * ray.x + normal.y * ray.y >= 0.f || c.m_entryT >= best)
            continue;
        best = c.m_entryT;
        bestLine = line;
        bestEdge = c.m_entryEdge;
    }
    if (!bestLine)
        return;
    // The event is sent to the enemy's own actor, leaving the actual attaching to whichever of its
    // components handles it.
    EventForceStickOnEdge stick;
    stick.setSender(m_actor->getRef());
    stick.setPosition(Vec2d(start.x + ray.x * best, start.y + ray.y * best));
    stick.setPolyline(bestLine->getRef());
    stick.setEdgeIndex(bestEdge);
    m_actor->onEvent(&stick);
}

int Bor_GroundEnemyAIComponent::checkHealthDeath() {
    // Zero health does not interrupt these four behaviors. For a hit, a crush or a wall impact,
    // the finish handler sees the empty health and starts the death then, so the reaction plays
    // out first.
    return m_health <= 0 && !isCurrent(m_hitWallBehavior) && !isCurrent(m_deathBehavior) &&
                   !isCurrent(m_receiveHitBehavior) && !isCurrent(m_crushBehavior)
               ? 1
               : 0;
}

void Bor_GroundEnemyAIComponent::updateBehaviors(f32 dt) {
    if (!m_actor)
        return;
    if (checkHealthDeath()) {
        startDeath();
        return;
    }
    // An external behavior suspends the region, squash and touch checks below. The health test
    // stands above it, so running out of health still ends it.
    if (m_currentBehavior && m_currentBehavior->isExtern())
        return;
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    const DepthRange depth(m_actor->getDepth());
    static const StringID s_death("Death");
    static const StringID s_swim("Swim");
    // The Death region kills any enemy of this class, while the Swim region counts just when the
    // template asks for it.
    if ((!isCurrent(m_deathBehavior) && AIUtils::getPolylineRegion(depth, s_death, m_actor->get2DPos())) ||
        (tpl && tpl->m_dieInSwimRegion && AIUtils::getPolylineRegion(depth, s_swim, m_actor->get2DPos()))) {
        startDeath();
        return;
    }
    if (tpl && tpl->m_checkSquash && !isCurrent(m_deathBehavior) && !isCurrent(m_hitWallBehavior) && !m_ignoreHits &&
        m_mover) {
        PolyLine* ground = nullptr;
        const PolyLineEdge* groundEdge = nullptr;
        if (m_mover->isStuck())
            AIUtils::getPolyLine(m_mover->getStickedPolylineRef(), m_mover->getStickedEdgeIndex(), ground, groundEdge);
        // Two sizes go into the squash test, the mover's radius and a reduced one: a radius of 0.5
        // with the default factor of 0.6 gives 0.3. An enemy in the air passes a null ground edge.
        const f32 r = m_mover->getRadius();
        if (Bor_AIUtils::getSquashingPolyline(m_actor, m_mover->getStickedPolylineRef(), groundEdge, r,
                                              r * tpl->m_squashRadiusFactor)) {
            startDeath();
            return;
        }
    }
    // Touch attacks start from roaming or sleeping alone. During an attack, a hit or a death,
    // players in reach are not checked.
    if (isCurrent(m_roamBehavior))
        updateRoam(dt);
    else if (isCurrent(m_sleepBehavior))
        checkReactionAttack();
}

void Bor_GroundEnemyAIComponent::updateRoam(f32) {
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    // With this option an enemy in the air does not react to touch; having no mover counts as
    // being in the air.
    if (tpl && tpl->m_touchOnlyOnGround && !(m_mover && m_mover->isStuck()))
        return;
    checkReactionAttack();
}

i32 Bor_GroundEnemyAIComponent::findTouching(const ObjectRef& player) const {
    // Gives the slot of the player, or -1 when the previous checks did not record it;
    // checkReactionAttack uses the sign to tell a new contact from a lasting one.
    for (u32 i = 0; i < m_touchingPlayers.size(); ++i)
        if (m_touchingPlayers[i] == player)
            return i32(i);
    return -1;
}

void Bor_GroundEnemyAIComponent::checkReactionAttack() {
    // A touch becomes a punch in two checks. A target first seen in check 1 is just recorded; if
    // it still touches in check 2, it is found in the list and punched.
    if (!m_closeRangeAttackBehavior || !m_actor)
        return;
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    const PhysShape* shape = getCloseRangeDetectionShape();
    AABB box(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    if (shape)
        shape->calculateAABB(m_actor->get2DPos(), m_actor->get2DPos(), m_actor->getAngle(), box);
    AIUtils::ActorList players;
    AIUtils::getLivePlayers(DepthRange(m_actor->getDepth()), players);
    FixedArray<Actor*, MaxTouchingPlayers> touching;
    for (u32 i = 0; i < players.size() && !touching.full(); ++i) {
        Actor* p = players[i];
        // The cheap box test spares distant players the collide event that follows.
        if (!p || p == m_actor || !enemyBoxesOverlap(p->getAABB(), box))
            continue;
        // The exact test is left to the player: it receives the shape, position and angle, and
        // reports a contact through the event's collided flag.
        EventCollide collide;
        collide.setSender(m_actor->getRef());
        collide.setPosition(m_actor->get2DPos());
        collide.setAngle(m_actor->getAngle());
        collide.setShape(const_cast<PhysShape*>(shape));
        p->onEvent(&collide);
        if (collide.getCollided())
            touching.push_back(p);
    }
    // Keep only the players touching in this check, in order.
    for (u32 i = m_touchingPlayers.size(); i-- > 0;) {
        // The list is walked from the end, so removing an entry does not make the loop skip its
        // neighbor. A player who steps away for one check loses the record and starts again as a
        // new contact.
        bool still = false;
        for (u32 j = 0; j < touching.size(); ++j)
            still = still || touching[j]->getRef() == m_touchingPlayers[i];
        if (!still)
            m_touchingPlayers.removeAt(i);
    }
    m_enemyInFront = 1;
    bool punched = false;
    bool fromBehind = false;
    // Guards against a player listed twice in one check: the first entry records it, and without
    // this list the second would find that record and punch at once.
    FixedArray<ObjectRef, MaxTouchingPlayers> handled;
    const Vec2d look = AIUtils::getLookDir(m_actor);
    for (u32 i = 0; i < touching.size(); ++i) {
        Actor* p = touching[i];
        const ObjectRef ref = p->getRef();
        if (!AIUtils::isTarget(m_faction, AIUtils::getFaction(p)))
            continue;
        if (std::find(handled.begin(), handled.end(), ref) != handled.end())
            continue;
        const i32 index = findTouching(ref);
        if (index < 0) {
            m_touchingPlayers.push_back(ref);
            handled.push_back(ref);
            continue;
        }
        m_touchIndex = index;
        const Vec2d to(p->get2DPos().x - m_actor->get2DPos().x, p->get2DPos().y - m_actor->get2DPos().y);
        const f32 sq = to.x * to.x + to.y * to.y;
        // An offset of (3, 4) has a squared length of 25 and gives (0.6, 0.8). For nearly equal
        // positions the direction is left at zero, which avoids a division by zero and also makes
        // the push below zero.
        const Vec2d dir = sq <= 1e-10f ? Vec2d(0.f, 0.f) : Vec2d(to.x / std::sqrt(sq), to.y / std::sqrt(sq));
        PunchStim punch;
        punch.setSender(m_actor->getRef());
        punch.setLevel(1);
        punch.m_receiveHitType = 0;
        punch.setFaction(m_faction);
        punch.setDirection(dir);
        punch.setPos(m_actor->get2DPos());
        punch.setPrevPos(m_actor->get2DPos());
        punch.setAngle(m_actor->getAngle());
        punch.setDepth(m_actor->getDepth());
        punch.setFxPos(p->getPos());
        // The player handles the punch inside this call, before the enemy's own recoil is applied
        // and its attack behavior starts.
        p->onEvent(&punch);
        ++m_punchedPlayers;
        if (m_mover) {
            const f32 push = tpl ? tpl->m_touchPushForce : DefaultTouchPushForce;
            const Vec2d& force = m_mover->getForce();
            // The enemy recoils from the player. For a player straight to the right, dir is (1,
            // 0), and the default push takes 600 off the x force while keeping forces already
            // added.
            m_mover->setForce(Vec2d(force.x - dir.x * push, force.y - dir.y * push));
        }
        // The sign alone matters, so the offset need not be normalized: looking along (1, 0) at a
        // player offset by (-2, 1) gives -2, which is behind. Exactly sideways counts as in front.
        // One player behind is enough to clear the flag.
        if (look.x * to.x + look.y * to.y < 0.f) {
            m_enemyInFront = 0;
            fromBehind = true;
        }
        punched = true;
    }
    // Started once after the loop, so every lasting contact gets its punch before the behavior
    // changes, and several players still cause one attack.
    if (punched)
        startCloseRangeAttack(fromBehind ? 1 : 0);
}

// --- starting and chaining ---------------------------------------------------------

void Bor_GroundEnemyAIComponent::startRoam(int restart) {
    // The stance is reset even if there is no roam behavior to switch to; in that case the current
    // behavior stays.
    m_stance = StanceNeutral;
    if (m_roamBehavior)
        setBehavior(m_roamBehavior, restart);
}

void Bor_GroundEnemyAIComponent::startDeath() {
    // Deaths from regions, squashing or harmful ground can come with health left. Zeroing it makes
    // the attack query answer no and keeps later finish handlers from returning to roaming.
    m_health = 0;
    setBehavior(m_deathBehavior, 0);
    setChildrenBindRuntimeDisabled(1);
}

void Bor_GroundEnemyAIComponent::startSpawn() {
    // The first available choice wins: spawn, then sleep, then roaming. Trigger and spawn events
    // come through here too, so the same order holds for them.
    if (m_spawnBehavior) {
        setBehavior(m_spawnBehavior, 0);
    } else if (m_sleepBehavior) {
        m_stance = StanceNeutral;
        m_sleepTimer = 0.f;
        setBehavior(m_sleepBehavior, 0);
    } else {
        startRoam(1);
    }
}

void Bor_GroundEnemyAIComponent::startCloseRangeAttack(int) {
    // The side passed in does not affect the choice of behavior; the animation learns it from
    // m_enemyInFront instead.
    if (m_closeRangeAttackBehavior)
        setBehavior(m_closeRangeAttackBehavior, 0);
}

void Bor_GroundEnemyAIComponent::startCrushed() {
    // Stops the enemy so that the crush begins without leftover motion.
    if (m_mover)
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    if (m_crushBehavior)
        setBehavior(m_crushBehavior, 1);
    else
        onFinishedCrush();
}

void Bor_GroundEnemyAIComponent::startReceiveHit(HitStim* stim) {
    if (!stim || !m_receiveHitBehavior)
        return;
    // Remembered so that processHit can drop a flagged follow-up from the same sender while this
    // reaction runs.
    m_lastAttacker = stim->getSender();
    m_stance = StanceHit;
    // A hit during a running reaction does not switch behaviors; it just hands over the new data
    // below.
    if (!isCurrent(m_receiveHitBehavior))
        setBehavior(m_receiveHitBehavior, 0);
    if (Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior))
        reaction->setData(stim);
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    if (tpl && tpl->m_freezeBoundOnHit)
        setChildrenBindRuntimeDisabled(1);
}

void Bor_GroundEnemyAIComponent::onBehaviorFinished() {
    AIComponent::onBehaviorFinished();
    AIBehavior* finished = m_currentBehavior;
    // This guard matters for absent behaviors: a null current behavior would equal the first empty
    // slot below and run its finish handler.
    if (!finished)
        return;
    if (finished == m_crushBehavior) {
        onFinishedCrush();
    } else if (finished == m_receiveHitBehavior) {
        onFinishedReceiveHit();
    } else if (finished == m_deathBehavior) {
        onFinishedDeath();
    } else if (finished == m_spawnBehavior) {
        startRoam(0);
    } else if (finished == m_closeRangeAttackBehavior) {
        onFinishedCloseRangeAttack();
    } else if (finished == m_hitWallBehavior) {
        if (m_health <= 0)
            startDeath();
        else
            startRoam(0);
    } else if (finished == m_sleepBehavior) {
        startRoam(1);
    }
}

void Bor_GroundEnemyAIComponent::onFinishedCrush() {
    if (m_health <= 0)
        startDeath();
    else
        startRoam(0);
}

void Bor_GroundEnemyAIComponent::onFinishedReceiveHit() {
    // Forgetting the attacker ends the filter on repeated hits, which applies to one reaction at a
    // time.
    m_lastAttacker = ObjectRef();
    if (m_phantomComponent)
        m_phantomComponent->setDefaultShape();
    if (m_health <= 0)
        startDeath();
    else
        startRoam(0);
}

void Bor_GroundEnemyAIComponent::onFinishedCloseRangeAttack() {
    // Players still in reach count as new contacts after the attack, so they are punched again in
    // the second check at the earliest, not the first.
    m_touchingPlayers.clear();
    startRoam(0);
}

// --- events -----------------------------------------------------------------------

void Bor_GroundEnemyAIComponent::onEvent(Event* event) {
    // The base class sees each event first. Below, the first matching class wins, so an event
    // derived from PunchStim is handled as a hit.
    Bor_AIComponent::onEvent(event);
    if (!event)
        return;
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processHit(punch);
    } else if (Bor_EventBounceToLayer* bounce = DynamicCast<Bor_EventBounceToLayer>(event)) {
        processBounceToLayer(bounce);
    } else if (Bor_EventQueryCanBeAttacked* attacked = DynamicCast<Bor_EventQueryCanBeAttacked>(event)) {
        // An enemy without health, or one still reacting to a hit, reports that it cannot be
        // attacked.
        attacked->m_canBeAttacked = (m_health <= 0 || isCurrent(m_receiveHitBehavior)) ? 0 : 1;
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        processInteractionQuery(query);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        processCrushed(crushed);
    } else if (EventQueryBlocksHits* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        blocks->setBlocks(0);
    } else if (DynamicCast<Bor_EventSpawn>(event)) {
        startSpawn();
    } else if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        processBlockedByPolyline(blocked);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // At this marker a crush by anyone not reduced in size kills, even with health left. After
        // a crush by a reduced player, an enemy with health stays alive and goes back to roaming
        // when the behavior ends.
        if (marker->m_name == StringID(DeathMarker) && isCurrent(m_crushBehavior) &&
            (m_health <= 0 || !m_crushedBySmall))
            startDeath();
    } else if (DynamicCast<EventHitSuccessful>(event)) {
        // Nothing: the enemy's own punches need no answer.
    } else if (DynamicCast<EventTrigger>(event)) {
        // A trigger wakes just an enemy that waits disabled in its spawn behavior; one already
        // enabled ignores it.
        if (isCurrent(m_spawnBehavior) && m_actor && !m_actor->isEnabled()) {
            m_actor->enable();
            startSpawn();
        }
    } else if (Bor_EventAddSoftCollForce* soft = DynamicCast<Bor_EventAddSoftCollForce>(event)) {
        // Added to the current force instead of replacing it, and left out while other behaviors
        // run, so that neighbors cannot push an enemy that is attacking or being hit.
        if (isCurrent(m_roamBehavior) && m_mover) {
            const Vec2d& force = m_mover->getForce();
            m_mover->setForce(Vec2d(force.x + soft->m_forceX, force.y + soft->m_forceY));
        }
    }
}

void Bor_GroundEnemyAIComponent::processHit(PunchStim* stim) {
    if (!stim || !m_receiveHitBehavior || !m_currentBehavior || isCurrent(m_deathBehavior) ||
        isCurrent(m_hitWallBehavior))
        return;
    Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior);
    if (isCurrent(m_receiveHitBehavior)) {
        // One flagged attack can arrive several times; while the reaction to it lasts, repeats
        // from the same sender have no effect.
        if (stim->m_flag && stim->getSender() == m_lastAttacker)
            return;
        // During a reaction, a hit that the reaction refuses leads to death, unless it is a
        // RehitStim, which is dropped.
        if (reaction && !reaction->canReceiveHit(stim)) {
            if (!DynamicCast<RehitStim>(stim))
                startDeath();
            return;
        }
    } else {
        // Outside a reaction two sides can refuse without consequence: first the current behavior,
        // through this query, then the hit reaction.
        EventQueryCanReceiveHit query;
        query.setStim(stim);
        m_currentBehavior->onEvent(&query);
        if (!query.getCanReceive())
            return;
        if (reaction && !reaction->canReceiveHit(stim))
            return;
    }
    // The attacker is told of its success after all refusals are past, so a dropped hit sends no
    // answer.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    const Bor_GroundEnemyAIComponent_Template* tpl = getEnemyTemplate();
    // The reward is for an enemy struck by a hit that it instigated itself. Without a game manager
    // it goes to player 0.
    if (tpl && tpl->m_ownHitRewardTag && m_actor && stim->getInstigator() == m_actor->getRef())
        if (RewardManager* rewards = RewardManager::instance()) {
            const GameManager* manager = GameManager::instance();
            rewards->Action_New(OwnHitRewardTag, manager ? manager->getMainIndexPlayer() : 0u, 1.f);
        }
    startReceiveHit(stim);
}

void Bor_GroundEnemyAIComponent::processBounceToLayer(Bor_EventBounceToLayer* event) {
    if (!event || event->m_layer == 0 || !m_actor)
        return;
    // A bounce is recast as an upward punch whose level is the layer, so it passes the same
    // refusals as a real hit. Layer 0 means no hit.
    PunchStim punch;
    punch.setSender(event->getSender());
    punch.setLevel(event->m_layer);
    punch.setDirection(Vec2d(0.f, 1.f));
    punch.setFaction(3);
    punch.m_receiveHitType = 4;
    punch.m_radial = 1;
    punch.setFxPos(m_actor->getPos());
    processHit(&punch);
}

void Bor_GroundEnemyAIComponent::processCrushed(EventCrushed* event) {
    if (!event || !m_crushBehavior)
        return;
    // Reset for each crush, so a crusher that is not a player never inherits the flag from an
    // earlier one.
    m_crushedBySmall = 0;
    const GameManager* manager = GameManager::instance();
    if (Actor* crusher = AIUtils::getActor(event->getSender()))
        if (manager && manager->isPlayerActor(event->getSender())) {
            // The player fills in the query during the call, and its size is read back right
            // after.
            Bor_EventQueryAIData query;
            crusher->onEvent(&query);
            m_crushedBySmall = query.m_sizeReduced ? 1 : 0;
        }
    receiveCrush(event);
    playLastHitFx();
    ++m_crushesTaken;
    // Tested after receiveCrush, so a death that is already running is not replaced by the crush
    // behavior.
    if (!isCurrent(m_deathBehavior))
        startCrushed();
}

void Bor_GroundEnemyAIComponent::processInteractionQuery(EventInteractionQuery* query) {
    if (!query || !m_actor)
        return;
    // The scene's enemies-crushable setting allows a stomp, not the players'
    // crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    // A query that already has an answer is left alone, and an enemy in its close range attack
    // cannot be stomped. These returns also keep the query from the current behavior.
    if (!manager || !manager->areEnemiesCrushable() || query->getAnswer() != 0 || !m_crushBehavior ||
        isCurrent(m_closeRangeAttackBehavior))
        return;
    if (Actor* sender = AIUtils::getActor(query->getSender()))
        if (sender->getBase().y > m_actor->getPos().y)
            query->setAnswer(1);
    // The current behavior comes last and sees the answer given so far.
    if (m_currentBehavior)
        m_currentBehavior->onEvent(query);
}

void Bor_GroundEnemyAIComponent::processBlockedByPolyline(EventBlockedByPolyline* event) {
    // Wall impacts count just while a hit is throwing the enemy about; walking into a wall changes
    // nothing here.
    if (!event || !isCurrent(m_receiveHitBehavior) || !m_hitWallBehavior)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    if (const Bor_GameMaterial_Template* material = enemyEdgeMaterial(edge))
        if (material->getHurtLevel() != 0 && tpl && !tpl->m_ignoreDamagingMaterials) {
            startDeath();
            return;
        }
    Bor_AIHitWallBehavior* wall = DynamicCast<Bor_AIHitWallBehavior>(m_hitWallBehavior);
    if (wall && wall->canHitWall(event)) {
        // The impact data is set before the switch, so the behavior has it when it starts. If the
        // wall is refused, the hit reaction carries on.
        wall->setData(event);
        setBehavior(m_hitWallBehavior, 0);
    }
}

// --- animation inputs -------------------------------------------------------------------

void Bor_GroundEnemyAIComponent::updateAnimInput() {
    AIComponent::updateAnimInput();
    if (!m_animatedComponent || !m_actor)
        return;
    const Vec2d speed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
    setAIAnimInputF32(m_animatedComponent, StringID("Speed"), std::sqrt(speed.x * speed.x + speed.y * speed.y));
    // Positive means moving against gravity. With gravity (0, -1) and a speed of (3, 4), this
    // input is 4 while Speed is 5.
    setAIAnimInputF32(m_animatedComponent, StringID("SpeedY"),
                      -(speed.x * m_currentGravityDir.x + speed.y * m_currentGravityDir.y));
    setAIAnimInput(m_animatedComponent, StringID("Stance"), u32(m_stance));
    setAIAnimInput(m_animatedComponent, StringID("EnemyIsInFront"), u32(m_enemyInFront));
    setAIAnimInput(m_animatedComponent, StringID(CrushedBySmallInput), u32(m_crushedBySmall));
    f32 wind = 0.f;
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(m_actor->get2DPos(), speed, m_actor->getDepth(), forces);
        // A flipped actor faces the mirrored angle, so the wind is measured along its facing: a
        // force of (10, 0) at angle 0 gives 10, and -10 when flipped. Several forces add up, and
        // without a physics world the input is 0.
        const f32 b = m_actor->isFlipped() ? EnemyPi - m_actor->getAngle() : m_actor->getAngle();
        for (u32 i = 0; i < forces.size(); ++i)
            wind += forces[i].m_force.x * std::cos(b) + forces[i].m_force.y * std::sin(b);
    }
    setAIAnimInputF32(m_animatedComponent, StringID("WindForce"), wind);
}

} // namespace ZOK
