#include "game/enemies/Bor_FruitAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

namespace {

// The angle of an edge direction, as the stuck offset is kept in.
f32 edgeAngle(const Vec2d& dir) {
    f32 a = dir.x > 1.f ? 0.f : dir.x < -1.f ? MTH_PI : std::acos(dir.x);
    if (dir.y <= 0.f)
        a = -a;
    return a;
}

} // namespace

Bor_FruitAIComponent_Template::~Bor_FruitAIComponent_Template() {
    for (TemplateAIBehavior* slot : {m_roamBehavior, m_deathBehavior, m_floatBehavior, m_receiveHitBehavior,
                                     m_sleepBehavior, m_stuckBehavior, m_snappedBehavior})
        delete slot;
}

void Bor_FruitAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    for (TemplateAIBehavior** slot : {&m_roamBehavior, &m_deathBehavior, &m_floatBehavior, &m_receiveHitBehavior,
                                      &m_sleepBehavior, &m_stuckBehavior, &m_snappedBehavior})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    serializer->Serialize(nullptr, m_wakeOnContact);
    serializer->Serialize(nullptr, m_restickDelay);
    serializer->Serialize(nullptr, m_resetWhenInactive);
    serializer->Serialize(nullptr, m_canBeHit);
    serializer->Serialize(nullptr, m_pushForce);
    serializer->Serialize(nullptr, m_pushSpeedRatio);
    serializer->Serialize(nullptr, m_squashRadiusRatio);
}

ActorComponent* Bor_FruitAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FruitAIComponent();
}

u32 Bor_FruitAIComponent_Template::getComponentClassCRC() const { return Bor_FruitAIComponent::GetClassCRCStatic(); }

const Bor_FruitAIComponent_Template* Bor_FruitAIComponent::getFruitTemplate() const {
    return DynamicCast<Bor_FruitAIComponent_Template>(m_template);
}

void Bor_FruitAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_initialBounceDirection);
}

void Bor_FruitAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
    // Made once, at the first load (the boulder makes its flight first).
    if (tpl && !m_loaded) {
        m_roam = createAiBehaviorAndCast<Bor_AIFruitRoamingBehavior>(tpl->m_roamBehavior);
        m_float = createAiBehaviorAndCast<Bor_AIWaterBaseBehavior>(tpl->m_floatBehavior);
        m_receiveHit = createAiBehaviorAndCast<Bor_AIReceiveHitBehavior>(tpl->m_receiveHitBehavior);
        m_death = createAiBehavior(tpl->m_deathBehavior);
        m_sleep = createAiBehaviorAndCast<Bor_AISleepBehavior>(tpl->m_sleepBehavior);
        m_stuck = createAiBehavior(tpl->m_stuckBehavior);
        m_snapped = createAiBehavior(tpl->m_snappedBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    for (u32 crc : {EventTrigger::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                    Bor_EventQueryCanBeAttacked::GetClassCRCStatic(), EventQueryBlocksHits::GetClassCRCStatic(),
                    Bor_EventQueryCanMurkelify::GetClassCRCStatic(), EventStickOnPolylineUpdate::GetClassCRCStatic(),
                    EventStickOnPolyline::GetClassCRCStatic(), EventQueryCanStickOrCollide::GetClassCRCStatic(),
                    Bor_EventReleaseChild::GetClassCRCStatic(), Bor_EventUturn::GetClassCRCStatic(),
                    EventHanging::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    if (m_stickPhysComponent)
        m_stickPhysComponent->setRotationEnabled(0);
    resetState();
}

void Bor_FruitAIComponent::onResourceReady() {
    Bor_AIComponent::onResourceReady();
    m_snapBoneIndex = m_animLightComponent ? m_animLightComponent->getBoneIndex(m_snapBone) : -1;
}

void Bor_FruitAIComponent::copyInitialBounceDirection() {
    if (Bor_AIFruitRoamingBehavior* roam = DynamicCast<Bor_AIFruitRoamingBehavior>(m_roam))
        roam->setInitialBounceDirection(m_initialBounceDirection);
}

void Bor_FruitAIComponent::placeBackAndLeave() {
    if (m_actor) {
        m_actor->setPos(m_actor->getWorldInitialPos());
        m_actor->setAngle(m_actor->getWorldInitialRot());
    }
    if (m_stickPhysComponent)
        m_stickPhysComponent->unstick(0);
    copyInitialBounceDirection();
    setNullBehavior();
}

void Bor_FruitAIComponent::resetState() {
    placeBackAndLeave();
    if (m_sleep)
        startSleep();
    else
        startRoam(0);
}

void Bor_FruitAIComponent::release() {
    m_attached = ObjectRef();
    placeBackAndLeave();
    if (m_sleep) {
        setBehavior(m_sleep, 0);
        stick();
    } else {
        startRoam(0);
    }
}

void Bor_FruitAIComponent::startRoam(int restart) { setBehavior(m_roam, restart); }

void Bor_FruitAIComponent::startSleep() {
    setBehavior(m_sleep, 0);
    stick();
}

void Bor_FruitAIComponent::leaveSleep() {
    unstick();
    copyInitialBounceDirection();
    startRoam(0);
}

void Bor_FruitAIComponent::startFloating(ObjectRef waterPolyline) {
    Bor_AIWaterBaseBehavior* water = DynamicCast<Bor_AIWaterBaseBehavior>(m_float);
    if (!water)
        return;
    water->setSwimingPolyline(waterPolyline);
    setBehavior(m_float, 0);
}

void Bor_FruitAIComponent::startDeath() {
    setHealth(0);
    setBehavior(m_death, 0);
}

bool Bor_FruitAIComponent::isInDeathCondition() const {
    if (!m_actor)
        return false;
    const DepthRange depth(m_actor->getDepth());
    if (AIUtils::getPolylineRegion(depth, StringID("DEATH"), m_actor->get2DPos()))
        return true;
    const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
    if (!tpl || !m_stickPhysComponent)
        return false;
    PolyLine* ground = nullptr;
    const PolyLineEdge* groundEdge = nullptr;
    if (m_stickPhysComponent->isStuck())
        AIUtils::getPolyLine(m_stickPhysComponent->getStickedPolylineRef(), m_stickPhysComponent->getStickedEdgeIndex(),
                             ground, groundEdge);
    const f32 r = m_stickPhysComponent->getRadius();
    return Bor_AIUtils::getSquashingPolyline(m_actor, m_stickPhysComponent->getStickedPolylineRef(), groundEdge, r,
                                             r * tpl->m_squashRadiusRatio) != nullptr;
}

// --- sticking ---

void Bor_FruitAIComponent::stick() {
    unstick();
    if (m_isStuck)
        return;
    m_isStuck = 1;
    if (m_stickPhysComponent) {
        m_stickPhysComponent->setSpeed(Vec2d(0.f, 0.f));
        m_stickPhysComponent->setForce(Vec2d(0.f, 0.f));
        m_stickPhysComponent->setDisabled(1, 0, 1);
    }
}

void Bor_FruitAIComponent::startStuck(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex) {
    stick();
    if (!m_stuck || !m_actor)
        return;
    if (polyline && edge) {
        m_stuckPolyline = polyline->getRef();
        m_stuckEdgeIndex = edgeIndex;
        m_stuckActor = ObjectRef();
        const f32 a = edgeAngle(edge->getDirection());
        m_stuckOffset = (m_actor->get2DPos() - edge->getPos()).Rotate(-a);
        if (Actor* owner = polyline->getOwnerActor()) {
            EventStickOnPolyline e;
            e.setSender(m_actor->getRef());
            e.setPolyline(polyline->getRef());
            e.setActor(m_actor->getRef());
            e.setEdgeIndex(edgeIndex);
            e.setWeight(1.f);
            e.setPosition(m_actor->get2DPos());
            e.setSpeed(Vec2d(0.f, 0.f));
            e.setStuck(1);
            owner->onEvent(&e);
            owner->getBinding()->bindChild(m_actor->getRef());
        } else {
            polyline->getBinding()->bindChild(m_actor->getRef());
        }
    } else {
        m_stuckPolyline = ObjectRef();
        m_stuckEdgeIndex = 0xFFFFFFFFu;
        m_stuckOffset = Vec2d(0.f, 0.f);
    }
    ++m_stickCount;
    setBehavior(m_stuck, 0);
}

void Bor_FruitAIComponent::startStuck(Actor* actor) {
    stick();
    if (!m_stuck || !m_actor || !actor)
        return;
    m_stuckActor = actor->getRef();
    m_stuckPolyline = ObjectRef();
    m_stuckEdgeIndex = 0xFFFFFFFFu;
    m_stuckOffset = (m_actor->get2DPos() - actor->get2DPos()).Rotate(-actor->getAngle());
    ++m_stickCount;
    setBehavior(m_stuck, 0);
}

void Bor_FruitAIComponent::unstick() {
    if (!m_isStuck)
        return;
    if (m_stickPhysComponent)
        m_stickPhysComponent->setDisabled(0, 0, 1);
    m_isStuck = 0;
    if (m_actor) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (m_stuckPolyline.isValid())
            AIUtils::getPolyLine(m_stuckPolyline, m_stuckEdgeIndex, polyline, edge);
        if (polyline) {
            if (Actor* owner = polyline->getOwnerActor()) {
                EventStickOnPolyline e;
                e.setSender(m_actor->getRef());
                e.setPolyline(polyline->getRef());
                e.setActor(m_actor->getRef());
                e.setEdgeIndex(m_stuckEdgeIndex);
                e.setWeight(1.f);
                e.setPosition(m_actor->get2DPos());
                e.setSpeed(Vec2d(0.f, 0.f));
                e.setStuck(0);
                owner->onEvent(&e);
                owner->getBinding()->queueChildRemoval(m_actor->getRef());
            } else {
                polyline->getBinding()->queueChildRemoval(m_actor->getRef());
            }
        } else if (Actor* target = AIUtils::getActor(m_stuckActor)) {
            Bor_EventFruitDetach e;
            e.setSender(m_actor->getRef());
            target->onEvent(&e);
            target->getBinding()->queueChildRemoval(m_actor->getRef());
        }
    }
    m_stuckPolyline = ObjectRef();
    m_stuckEdgeIndex = 0xFFFFFFFFu;
    m_stuckOffset = Vec2d(0.f, 0.f);
    m_stuckActor = ObjectRef();
    const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
    m_restickTimer = tpl ? tpl->m_restickDelay : 1.f;
}

bool Bor_FruitAIComponent::tryStickOnPolyline(ObjectRef polylineRef, u32 edgeIndex) {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(polylineRef, edgeIndex, polyline, edge);
    if (!polyline || !edge || !m_actor)
        return false;
    if (polyline->getOwnerActor() == m_actor || isDying() || m_restickTimer != 0.f)
        return false;
    const Bor_GameMaterial_Template* material =
        DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
    if (!material || !material->isFruitSticky())
        return false;
    startStuck(polyline, edge, edgeIndex);
    return true;
}

void Bor_FruitAIComponent::followStuckTarget() {
    if (!m_actor)
        return;
    Vec2d pos;
    if (m_stuckPolyline.isValid()) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(m_stuckPolyline, m_stuckEdgeIndex, polyline, edge);
        if (!polyline || !edge)
            return; // gone: the fruit stays where it is
        pos = edge->getPos() + m_stuckOffset.Rotate(edgeAngle(edge->getDirection()));
    } else if (m_stuckActor.isValid()) {
        const Actor* target = AIUtils::getActor(m_stuckActor);
        if (!target)
            return;
        pos = target->get2DPos() + m_stuckOffset.Rotate(target->getAngle());
    } else {
        return;
    }
    m_actor->set2DPos(pos);
}

// --- carried at a snap point ---

void Bor_FruitAIComponent::requestDelayedStickToCharacter(const ActorRef& character) {
    m_requestKind = Request_Stick;
    m_requestCharacter = character.getObjectRef();
}

void Bor_FruitAIComponent::requestDelayedSnapToCharacter(const ActorRef& character) {
    m_requestKind = Request_Snap;
    m_requestCharacter = character.getObjectRef();
}

void Bor_FruitAIComponent::carryOutRequest() {
    if (m_requestKind == Request_None || isDying())
        return;
    if (m_requestKind == Request_Snap) {
        m_attached = m_requestCharacter;
        if (m_stickPhysComponent)
            m_stickPhysComponent->setDisabled(1);
        setBehavior(m_snapped, 0);
    } else {
        m_attached = m_requestCharacter;
        if (Actor* character = AIUtils::getActor(m_attached))
            startStuck(character);
    }
    m_requestKind = Request_None;
    m_requestCharacter = ObjectRef();
}

void Bor_FruitAIComponent::followSnapCharacter() {
    Actor* carrier = AIUtils::getActor(m_attached);
    if (!carrier || !carrier->isEnabled()) {
        resetState(); // the attached character stays remembered
        return;
    }
    EventQuerySnapData query;
    query.setSender(m_actor->getRef());
    carrier->onEvent(&query);
    // The fruit's "b_snapon" bone lands on the snap point.
    Vec3d root = m_actor->getPos();
    Vec3d bone = root;
    if (m_animLightComponent) {
        root = Vec3d(m_animLightComponent->getRootDelta().x, m_animLightComponent->getRootDelta().y, 0.f);
        bone = root;
        Vec2d at;
        if (m_snapBoneIndex >= 0 && m_animLightComponent->getBonePos(u32(m_snapBoneIndex), at, 0))
            bone = Vec3d(at.x, at.y, 0.f);
    }
    const Vec3d snap = query.getPosition();
    m_actor->setPos(Vec3d(snap.x + root.x - bone.x, snap.y + root.y - bone.y, snap.z + root.z - bone.z));
    m_actor->setAngle(query.getFacing() ? query.getAngle() : query.getAngle() + MTH_PI);
    if (query.getFacing() != m_lastCarrierSide)
        m_animSide = query.getFacing();
    m_lastCarrierSide = query.getFacing();
}

void Bor_FruitAIComponent::updateFloating() {
    const Bor_AIWaterBaseBehavior* water = DynamicCast<Bor_AIWaterBaseBehavior>(m_float);
    if (water && water->getSurfaceDist() > FloatLeaveDistance) {
        startRoam(0);
        return;
    }
    const Vec2d initial = m_actor->getWorldInitialScale();
    m_actor->setScale((m_actor->getScale() + Vec2d(initial.x, initial.x)) * 0.5f);
}

// --- memory ---

bool Bor_FruitAIComponent::isActorInMemory(ObjectRef actor) const {
    for (u32 i = 0; i < m_memoryCount; ++i)
        if (m_memory[i].m_actor == actor)
            return true;
    return false;
}

void Bor_FruitAIComponent::addToMemory(ObjectRef actor) {
    if (m_memoryCount == MemorySize) {
        // Full: the oldest leaver is dropped for the newest.
        for (u32 i = 1; i < MemorySize; ++i)
            m_memory[i - 1] = m_memory[i];
        --m_memoryCount;
    }
    m_memory[m_memoryCount].m_actor = actor;
    m_memory[m_memoryCount].m_timeLeft = MemoryTime;
    ++m_memoryCount;
}

void Bor_FruitAIComponent::removeFromMemory(ObjectRef actor) {
    for (u32 i = 0; i < m_memoryCount; ++i)
        if (m_memory[i].m_actor == actor) {
            m_memory[i] = m_memory[m_memoryCount - 1];
            m_memory[m_memoryCount - 1] = MemoryEntry();
            --m_memoryCount;
            return;
        }
}

bool Bor_FruitAIComponent::eraseKeepingOrder(ActorRefList& list, ObjectRef actor) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i] == actor) {
            list.erase(list.begin() + i);
            return true;
        }
    return false;
}

bool Bor_FruitAIComponent::isRiderOrHanger(ObjectRef actor) const {
    for (const ObjectRef& r : m_riders)
        if (r == actor)
            return true;
    for (const ObjectRef& h : m_hangers)
        if (h == actor)
            return true;
    return false;
}

// --- frame ---

void Bor_FruitAIComponent::Update(f32 dt) {
    m_restickTimer = m_restickTimer - dt > 0.f ? m_restickTimer - dt : 0.f;
    m_pushCooldown = m_pushCooldown - dt > 0.f ? m_pushCooldown - dt : 0.f;
    u32 kept = 0;
    for (u32 i = 0; i < m_memoryCount; ++i) {
        m_memory[i].m_timeLeft -= dt;
        if (m_memory[i].m_timeLeft > 0.f)
            m_memory[kept++] = m_memory[i];
    }
    for (u32 i = kept; i < m_memoryCount; ++i)
        m_memory[i] = MemoryEntry();
    m_memoryCount = kept;
    if (m_death && !isCurrent(m_death) && isInDeathCondition())
        startDeath();
    if (m_actor) {
        if (isCurrent(m_roam) || isCurrent(m_receiveHit)) {
            const DepthRange depth(m_actor->getDepth());
            if (PolyLine* water =
                    AIUtils::getPolylineRegion(depth, StringID(EnemyIds::SwimRegionType), m_actor->get2DPos()))
                startFloating(water->getRef());
        } else if (isCurrent(m_stuck)) {
            followStuckTarget();
        } else if (isCurrent(m_snapped)) {
            followSnapCharacter();
        } else if (isCurrent(m_float)) {
            updateFloating();
        }
    }
    Bor_AIComponent::Update(dt);
    carryOutRequest();
}

void Bor_FruitAIComponent::updateAnimInput() {
    Bor_AIComponent::updateAnimInput();
    if (!m_animatedComponent)
        return;
    const Vec2d v = m_stickPhysComponent ? m_stickPhysComponent->getSpeed() : Vec2d(0.f, 0.f);
    setAIAnimInputF32(m_animatedComponent, StringID("Speed"), v.norm());
    const Vec2d g = m_currentGravity;
    const f32 gl = g.norm();
    setAIAnimInputF32(m_animatedComponent, StringID(SpeedYInput), gl > 0.f ? std::fabs(v.dot(g / gl)) : 0.f);
    if (isCurrent(m_snapped))
        setAIAnimInput(m_animatedComponent, StringID(SnapSideInput), u32(m_animSide));
}

// --- events ---

void Bor_FruitAIComponent::onEvent(Event* event) {
    if (!event)
        return;
    const ObjectRef self = m_actor ? m_actor->getRef() : ObjectRef();
    if (DynamicCast<EventTrigger>(event)) {
        if (isCurrent(m_sleep))
            leaveSleep();
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processHit(punch);
    } else if (Bor_EventQueryCanBeAttacked* attacked = DynamicCast<Bor_EventQueryCanBeAttacked>(event)) {
        attacked->m_canBeAttacked = getHealth() <= 0 ? 0 : (isCurrent(m_receiveHit) ? 0 : 1);
    } else if (EventQueryBlocksHits* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        blocks->setBlocks(isCurrent(m_receiveHit) ? 0 : 1);
    } else if (Bor_EventQueryCanMurkelify* murkelify = DynamicCast<Bor_EventQueryCanMurkelify>(event)) {
        murkelify->m_canMurkelify = 0;
    } else if (EventStickOnPolyline* stickOn = DynamicCast<EventStickOnPolyline>(event)) {
        if (!isDying()) {
            PolyLine* polyline = AIUtils::getPolyLine(stickOn->getPolyline());
            const bool own = polyline && m_actor && polyline->getOwnerActor() == m_actor;
            const ObjectRef character = stickOn->getActor();
            if (stickOn->getStuck()) {
                if (own && character != self)
                    m_riders.push_back(character);
                removeFromMemory(character);
                const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
                if (tpl && tpl->m_wakeOnContact && own && isCurrent(m_sleep)) {
                    unstick();
                    if (Bor_AISleepBehavior* sleep = DynamicCast<Bor_AISleepBehavior>(m_sleep))
                        sleep->wakeUp();
                    startRoam(0);
                } else {
                    tryStickOnPolyline(stickOn->getPolyline(), stickOn->getEdgeIndex());
                }
            } else if (own && character != self) {
                eraseKeepingOrder(m_riders, character);
                addToMemory(character);
            }
        }
    } else if (EventHanging* hanging = DynamicCast<EventHanging>(event)) {
        if (!isDying()) {
            if (hanging->getHanging()) {
                m_hangers.push_back(hanging->getActor());
                removeFromMemory(hanging->getActor());
            } else {
                eraseKeepingOrder(m_hangers, hanging->getActor());
                addToMemory(hanging->getActor());
            }
        }
    } else if (EventStickOnPolylineUpdate* update = DynamicCast<EventStickOnPolylineUpdate>(event)) {
        tryStickOnPolyline(update->getPolyline(), update->getEdgeIndex());
    } else if (EventQueryCanStickOrCollide* query = DynamicCast<EventQueryCanStickOrCollide>(event)) {
        if (m_attached.isValid() && query->getSender() == m_attached) {
            query->setMayStick(0);
            query->setMayCollide(0);
        }
    } else if (DynamicCast<Bor_EventReleaseChild>(event)) {
        release();
    } else if (DynamicCast<Bor_EventUturn>(event)) {
        m_animSide = m_animSide ? 0 : 1;
    }
    if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event))
        if (!tryStickOnPolyline(blocked->getPolyline(), blocked->getEdgeIndex()) && isCurrent(m_receiveHit))
            startRoam(0);
    Bor_AIComponent::onEvent(event);
}

void Bor_FruitAIComponent::processHit(PunchStim* stim) {
    if (!stim || !m_actor || isDying())
        return;
    const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
    Actor* attacker = AIUtils::getActor(stim->getSender());
    auto reportSuccess = [&]() {
        if (!attacker)
            return;
        EventHitSuccessful answer;
        answer.setSender(m_actor->getRef());
        answer.setFlag(0);
        attacker->onEvent(&answer);
    };
    if (stim->m_receiveHitType == PushHitType) {
        if (m_pushCooldown == 0.f && m_stickPhysComponent) {
            const Vec2d d = stim->getDirection();
            const Vec2d v = m_stickPhysComponent->getSpeed();
            const f32 dv = d.dot(v);
            const f32 keep = tpl ? tpl->m_pushSpeedRatio : 0.8f;
            if (dv < 0.f)
                m_stickPhysComponent->setSpeed(v - d * ((1.f - keep) * dv));
            m_stickPhysComponent->setForce(m_stickPhysComponent->getForce() + d * (tpl ? tpl->m_pushForce : 600.f));
            m_pushCooldown = PushCooldown;
            ++m_pushCount;
            if (m_fxControllerComponent) {
                const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                         m_actor->getRef(), StringID());
                m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
            }
        }
        reportSuccess();
        return;
    }
    if (tpl && !tpl->m_canBeHit)
        return;
    if (isCurrent(m_sleep)) {
        if (tpl && tpl->m_wakeOnContact) {
            unstick();
            startRoam(0);
        } else if (stim->m_receiveHitType == WakeHitType) {
            unstick();
            if (Bor_AISleepBehavior* sleep = DynamicCast<Bor_AISleepBehavior>(m_sleep))
                sleep->wakeUp();
        }
        return;
    }
    if (isCurrent(m_snapped) && AIUtils::getActor(m_attached))
        return;
    for (const ObjectRef& rider : m_riders)
        if (rider == stim->getSender())
            return;
    if (getHealth() <= 0)
        return;
    if (DynamicCast<RehitStim>(stim)) {
        if (isCurrent(m_receiveHit))
            return;
    } else if (!AIUtils::isEnemyHit(stim, getFaction(), nullptr)) {
        return;
    }
    if (m_restickTimer == 0.f && attacker) {
        Bor_EventFruitAttachQuery query;
        query.setSender(m_actor->getRef());
        query.m_reference = m_actor->getRef();
        query.m_firstPos = m_stickPhysComponent ? m_stickPhysComponent->getSpeed() : Vec2d(0.f, 0.f);
        query.m_secondPos = m_actor->get2DPos();
        attacker->onEvent(&query);
        if (query.m_answer0 && !query.m_answer1) {
            startStuck(attacker);
            return;
        }
    }
    unstick();
    reportSuccess();
    setBehavior(m_receiveHit, 0);
    if (Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHit))
        reaction->setData(static_cast<HitStim*>(stim));
}

void Bor_FruitAIComponent::onBehaviorFinished() {
    AIBehavior* ended = m_currentBehavior;
    Bor_AIComponent::onBehaviorFinished();
    if (!ended)
        return;
    if (ended == m_receiveHit || ended == m_sleep)
        startRoam(0);
    else if (ended == m_snapped)
        release();
}

void Bor_FruitAIComponent::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    const Bor_FruitAIComponent_Template* tpl = getFruitTemplate();
    if (tpl && tpl->m_resetWhenInactive && (isCurrent(m_roam) || isCurrent(m_float) || isCurrent(m_stuck)))
        resetState();
    for (u32 i = 0; i < m_memoryCount; ++i)
        m_memory[i] = MemoryEntry();
    m_memoryCount = 0;
}

void Bor_FruitAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    resetState();
}

} // namespace ZOK
