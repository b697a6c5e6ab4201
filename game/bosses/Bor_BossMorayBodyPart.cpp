/*
 * Runs one body part of the moray boss as a small state machine driven by events the boss hands
 * on. Events mostly leave a pending state, a fire request or a region index behind; the next
 * update applies the state first, then places the weak-point actor and finally spawns the
 * requested missile. The state picks the animation, and the end of that animation moves the part
 * on, usually back to idle. The owning boss supplies the current step's bone, the missile regions
 * and the fight state that decides between idle and death. The weak point and the missiles are
 * separate actors, held by reference and resolved again at each use.
 */
#include "game/bosses/Bor_BossMorayBodyPart.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"

namespace ZOK {

typedef Bor_BossMorayBodyPart MorayPart;

// Nothing but the order of these calls tells the fields apart, so it is the data layout: moving or
// inserting one shifts what the later fields read.
void Bor_BossMorayBodyPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPart_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_tobboPath);
    serializer->Serialize(nullptr, m_tobboBones, flags);
    serializer->Serialize(nullptr, m_missilePath);
    serializer->Serialize(nullptr, m_missileBone);
    serializer->Serialize(nullptr, m_closeRangeRadius);
}

BodyPartBase* Bor_BossMorayBodyPart_Template::createBodyPart() const { return new (MemoryId::mId_System) MorayPart(); }

const Bor_BossMorayBodyPart_Template* MorayPart::getMorayPartTemplate() const {
    return DynamicCast<Bor_BossMorayBodyPart_Template>(m_template);
}

// An invalid id for a state outside the enum makes changeState keep the running animation.
StringID MorayPart::stateAnim(i32 state) {
    switch (state) {
    case State_Idle:
        return StringID("Idle");
    case State_Scream:
        return StringID("Scream");
    case State_ShowTobbo:
        return StringID(0xA10ADA11u);
    case State_TobboHit:
        return StringID(0x91B35B50u);
    case State_FireMissile:
        return StringID(0x855E0DC6u);
    case State_CloseRangeAttack:
        return StringID(0xC08C3B72u);
    case State_Spike:
        return StringID(0xABDA3B57u);
    case State_DiveIn:
        return StringID(0xD1BAF6BBu);
    case State_Dived:
        return StringID(0x359E6915u);
    case State_DiveOut:
        return StringID(0xAF0AA764u);
    case State_Death:
        return StringID("DEATH");
    default:
        return StringID();
    }
}

// The table is indexed by the state value, so it must follow the order of the State enum, with
// slot 0 for "no pending state".
const char* MorayPart::stateName(i32 state) {
    static const char* const Names[] = {"none", "idle",  "scream", "showtobbo", "tobbohit", "missile",
                                        "bite", "spike", "divein", "dived",     "diveout",  "death"};
    return state >= 0 && state <= State_Death ? Names[state] : "unknown";
}

// The class and render kind are checked before the static_cast, because the actor renderer is read
// only from a BodyPart drawn as an actor. Callers must expect null.
Actor* MorayPart::partActor(BodyPartBase* part) {
    if (!part || !part->IsClassCRC(BodyPart::GetClassCRCStatic()) || part->m_renderKind != BodyPartRender_Actor)
        return nullptr;
    return static_cast<BodyPart*>(part)->m_actorRenderer.getActor();
}

// Resolves the owner once, so later code needs only a null test on m_ownerBoss. The listener
// registered on the boss's actor is the owner component, not this part.
void MorayPart::onInit() {
    BodyPart::onInit();
    m_ownerBoss = m_ownerComponent && m_ownerComponent->IsClassCRC(Bor_BossMorayAIComponent::GetClassCRCStatic())
                      ? static_cast<Bor_BossMorayAIComponent*>(m_ownerComponent)
                      : nullptr;
    if (m_ownerActor && m_ownerComponent)
        for (u32 crc : {Bor_EventBossMorayFireMissile::GetClassCRCStatic(), EventGeneric::GetClassCRCStatic(),
                        EventBossTobbonHit::GetClassCRCStatic(), Bor_EventBossMorayNodeReached::GetClassCRCStatic()})
            m_ownerActor->registerEvent(crc, m_ownerComponent);
    const Bor_BossMorayBodyPart_Template* tpl = getMorayPartTemplate();
    if (!tpl || !m_ownerActor)
        return;
    // The declarations below need a Spawner instance, so one is created on demand, but only when
    // the template names something to spawn.
    if (!tpl->m_tobboPath.isEmpty() || !tpl->m_missilePath.isEmpty())
        if (!Spawner::exists())
            Spawner::create();
    if (!tpl->m_tobboPath.isEmpty())
        Spawner::instance()->declareNeedsSpawnee(m_ownerActor->getResourceGroup(), &m_tobboGenerator, tpl->m_tobboPath);
    if (!tpl->m_missilePath.isEmpty())
        Spawner::instance()->declareNeedsSpawnee(m_ownerActor->getResourceGroup(), &m_missileGenerator,
                                                 tpl->m_missilePath);
}

// Contacts are registered on the part's own actor but go to the boss component, which passes them
// to its parts; processSpike therefore has to work out whose contact it was.
Actor* MorayPart::spawnBodyPart() {
    Actor* actor = BodyPart::spawnBodyPart();
    if (actor && m_ownerComponent)
        actor->registerEvent(EventPolylineBlockingContact::GetClassCRCStatic(), m_ownerComponent);
    return actor;
}

// The order matters: a fire event's state is applied before its missile is spawned, both in the
// same update.
void MorayPart::update(f32) {
    updateState();
    updateTobbo();
    updateMissileSpawner();
}

void MorayPart::updateState() {
    bool changed = false;
    if (m_pendingState) {
        changeState(m_pendingState);
        m_pendingState = 0;
        changed = true;
    }
    // A state applied in this update is not tested for its end until the next one, so the finished
    // state of the animation it replaces cannot end it at once.
    const bool finished = !changed && m_renderer && m_renderer->isAnimFinished();
    switch (m_state) {
    case State_Idle:
        checkCloseRangeAttack();
        break;
    case State_Scream:
    case State_ShowTobbo:
    case State_TobboHit:
    case State_FireMissile:
    case State_CloseRangeAttack:
    case State_Spike:
        // This is how a part reaches its death animation: once the boss is at State_Shrinking (2)
        // or later, the reaction that ends leads to death instead of idle. The test relies on the
        // order of the boss's State enum.
        if (finished)
            changeState(m_ownerBoss && m_ownerBoss->getState() >= Bor_BossMorayAIComponent::State_Shrinking
                            ? State_Death
                            : State_Idle);
        break;
    case State_DiveIn:
        if (finished)
            changeState(State_Dived);
        break;
    case State_DiveOut:
        if (finished)
            changeState(State_Idle);
        break;
    // Dived and death have no end of their own: the part stays there until an event sets a pending
    // state.
    default:
        break;
    }
}

void MorayPart::changeState(i32 state) {
    m_state = state;
    const StringID anim = stateAnim(state);
    if (!anim.isValid())
        return;
    playAnim(anim);
    // Both dives signal the weak point, so it is told when the part goes down and again when it
    // comes back.
    if (state == State_DiveIn || state == State_DiveOut)
        toggleTobbo();
}

// Runs only from idle, so a bite never cuts into another reaction. Squared distances avoid a root:
// with radius 8, a player 6 across and 5 up gives 61 < 64 and is bitten, while 6 and 6 gives 72
// and is not.
void MorayPart::checkCloseRangeAttack() {
    const Bor_BossMorayBodyPart_Template* tpl = getMorayPartTemplate();
    Actor* actor = partActor(this);
    if (m_index != 0 || !tpl || !actor)
        return;
    Actor* player = AIUtils::getClosestLivePlayer(actor);
    if (player &&
        (player->get2DPos() - actor->get2DPos()).sqrnorm() < tpl->m_closeRangeRadius * tpl->m_closeRangeRadius)
        changeState(State_CloseRangeAttack);
}

// Doubles as the test for whether this part carries the weak point in the current step: the bone
// the step names must also be in the template's list.
StringID MorayPart::getCurrentTobboBone() const {
    const Bor_BossMorayBodyPart_Template* tpl = getMorayPartTemplate();
    // Without a moray owner there is no fight step to name a bone.
    if (!tpl || !m_tobboGenerator.isValid() || !m_ownerBoss)
        return StringID();
    const StringID& bone = m_ownerBoss->getCurrentTobbo();
    if (!bone.isValid())
        return StringID();
    for (u32 i = 0; i < tpl->m_tobboBones.size(); ++i)
        if (tpl->m_tobboBones[i] == bone)
            return bone;
    return StringID();
}

// Sends the same activating trigger for showing, hiding and diving. It does nothing while the step
// names no bone of this part or before updateTobbo has spawned the actor.
void MorayPart::toggleTobbo() {
    Actor* tobbo = m_tobbo.getActor();
    if (!getCurrentTobboBone().isValid() || !tobbo)
        return;
    EventTrigger trigger;
    Actor* actor = partActor(this);
    trigger.setSender(actor ? actor->getRef() : ObjectRef());
    trigger.m_activator = m_ownerActor ? m_ownerActor->getRef() : ObjectRef();
    trigger.m_activated = 1;
    tobbo->onEvent(&trigger);
}

void MorayPart::getBoneCoord(const StringID& bone, Vec3d& pos, f32& angle) const {
    Actor* actor = partActor(const_cast<MorayPart*>(this));
    if (!actor)
        return;
    // No bone, or one the skeleton lacks: the part actor's own place.
    pos = actor->getPos();
    angle = actor->getAngle();
    const AnimLightComponent* anim = bone.isValid() ? actor->GetComponent<AnimLightComponent>() : nullptr;
    const i32 index = anim ? anim->getBoneIndex(bone) : -1;
    // The fallback values set above stay in place when either end of the bone cannot be read.
    Vec2d start, end;
    if (index < 0 || !anim->getBonePos(u32(index), start, 0) || !anim->getBonePos(u32(index), end, 1))
        return;
    pos = Vec3d(start.x, start.y, actor->getDepth());
    Vec2d dir = end - start;
    const f32 sq = dir.sqrnorm();
    dir = sq > 1e-10f ? dir * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
    // The comparisons keep rounding just past 1 or -1 out of acos, which would give NaN. Since
    // acos covers only 0 to pi, the sign comes from y: a bone along (0, 2) gives pi/2, one along
    // (0, -2) gives -pi/2.
    angle = dir.x >= 1.f ? 0.f : dir.x <= -1.f ? MTH_PI : std::acos(dir.x);
    if (dir.y <= 0.f)
        angle = -angle;
}

void MorayPart::updateTobbo() {
    const StringID bone = getCurrentTobboBone();
    // Without a bone the weak-point actor is left where it was last placed, not destroyed.
    if (!bone.isValid())
        return;
    Actor* actor = partActor(this);
    if (!actor)
        return;
    Vec3d pos = actor->getPos();
    f32 angle = actor->getAngle();
    getBoneCoord(bone, pos, angle);
    // The small depth offset keeps the weak point off the part's own depth. The quarter turn makes
    // a bone pointing up (pi/2) give an unrotated actor (0).
    pos.z += 0.002f;
    angle -= MTH_PIBY2;
    if (Actor* tobbo = m_tobbo.getActor()) {
        tobbo->setPos(pos);
        tobbo->setAngle(angle);
    } else if (Actor* spawned = m_tobboGenerator.getSpawnee(actor->getScene(), pos, angle)) {
        m_tobbo = ActorRef(spawned->getRef());
    }
}

// Parts without a missile path ignore the event. Only the region's index is kept, to be looked up
// at the spawn; two events before one update fire a single missile, with the later index.
void MorayPart::processFireMissile(const Bor_EventBossMorayFireMissile* event) {
    if (!m_missileGenerator.isValid())
        return;
    m_fireRequest = 1;
    m_missileRegion = event->m_missile;
    m_pendingState = State_FireMissile;
}

void MorayPart::updateMissileSpawner() {
    const Bor_BossMorayBodyPart_Template* tpl = getMorayPartTemplate();
    if (!tpl || !m_missileGenerator.isValid() || !m_fireRequest)
        return;
    // Cleared before the checks below, so a request that cannot be met is dropped, not retried.
    m_fireRequest = 0;
    Actor* actor = partActor(this);
    // A moray part without a moray owner fires nothing.
    if (!actor || !m_ownerBoss)
        return;
    Vec3d pos = actor->getPos();
    f32 angle = actor->getAngle();
    getBoneCoord(tpl->m_missileBone, pos, angle);
    const Bor_SnakeAIComponent_Template* snake = m_ownerBoss->getSnakeTemplate();
    // The depth shift grows with the body: a step of 0.01 with 10 live parts moves the missile by
    // 0.2.
    pos.z += (snake ? snake->m_depthStep : 0.f) * 2.f * f32(m_ownerBoss->getLivePartCount());
    angle -= MTH_PIBY2;
    Actor* missile = m_missileGenerator.getSpawnee(actor->getScene(), pos, angle);
    if (!missile)
        return;
    m_missiles.push_back(ActorRef(missile->getRef()));
    missile->enable();
    EventSetDirection direction;
    direction.setSender(m_ownerActor ? m_ownerActor->getRef() : ObjectRef());
    // The direction uses the angle after the quarter turn, so a bone pointing up (pi/2) sends the
    // missile along (1, 0).
    direction.setDirection(Vec2d(std::cos(angle), std::sin(angle)));
    missile->onEvent(&direction);
    // The step's region for a seeking jellyfish, or its no-region flag; a
    // missile of another kind does not listen.
    Bor_EventSetMissileRegion region;
    region.setSender(m_ownerActor ? m_ownerActor->getRef() : ObjectRef());
    if (const PolyLine* polyline = m_ownerBoss->getMissileRegion(m_missileRegion))
        region.m_region = polyline->getRef();
    else
        region.m_noRegion = 1;
    missile->onEvent(&region);
}

// A dying part keeps its death animation, but its missiles are still told of the hit.
void MorayPart::processTobboHit(Event* event) {
    if (m_state != State_Death)
        m_pendingState = State_TobboHit;
    dispatchMissiles(event);
}

void MorayPart::dispatchMissiles(Event* event) {
    for (u32 i = 0; i < m_missiles.size(); ++i)
        if (Actor* missile = m_missiles[i].getActor())
            missile->onEvent(event);
}

// The head and the last live part never spike: with 5 live parts, only indexes 1 to 3 do. The
// polyline must belong to this part's actor, since the contact may be another part's, and a part
// already spiking does not restart.
void MorayPart::processSpike(EventPolylineBlockingContact* event) {
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    if (m_index == 0 || m_index + 1 >= live)
        return;
    const PolyLine* polyline = DynamicCast<PolyLine>(event->getPolyline().getObject());
    Actor* actor = partActor(this);
    if (polyline && actor && polyline->getOwnerActor() == actor && m_state != State_Spike)
        m_pendingState = State_Spike;
}

// The first value wins when both are set; with neither, the event changes nothing.
void MorayPart::processNodeReached(Bor_EventBossMorayNodeReached* event) {
    if (event->m_value1)
        m_pendingState = State_DiveIn;
    else if (event->m_value2)
        m_pendingState = State_DiveOut;
}

void MorayPart::onEvent(Event* event) {
    BodyPart::onEvent(event);
    if (!event)
        return;
    if (const Bor_EventBossMorayFireMissile* fire = DynamicCast<Bor_EventBossMorayFireMissile>(event)) {
        processFireMissile(fire);
    } else if (DynamicCast<EventBossTobbonHit>(event)) {
        processTobboHit(event);
    } else if (const EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (generic->m_id == StringID("ShowTobbo")) {
            // A bite is not interrupted by showing the weak point or by a scream, yet the weak
            // point itself is still signalled. A hit, a missile, a spike or a dive does replace
            // the bite.
            if (m_state != State_CloseRangeAttack)
                m_pendingState = State_ShowTobbo;
            toggleTobbo();
        } else if (generic->m_id == StringID("HideTobbo")) {
            toggleTobbo();
        } else if (generic->m_id == StringID("Scream")) {
            if (m_state != State_CloseRangeAttack)
                m_pendingState = State_Scream;
        }
    } else if (EventPolylineBlockingContact* contact = DynamicCast<EventPolylineBlockingContact>(event)) {
        processSpike(contact);
    } else if (Bor_EventBossMorayNodeReached* reached = DynamicCast<Bor_EventBossMorayNodeReached>(event)) {
        processNodeReached(reached);
    }
}

// Stops the part's collision and its bending along the trajectory, but leaves the state alone; the
// death animation comes from updateState.
void MorayPart::startDeath() {
    Actor* actor = partActor(this);
    if (!actor)
        return;
    AIUtils::disableCollision(actor, 1);
    if (DeformOnTrajectoryComponent* deform = actor->GetComponent<DeformOnTrajectoryComponent>())
        deform->pause();
}

// The weak point and the missiles are actors of their own, so clearing the renderer does not cover
// them and their destruction is requested here. References that no longer resolve are skipped.
void MorayPart::clear() {
    if (m_renderer)
        m_renderer->clear();
    if (Actor* tobbo = m_tobbo.getActor())
        tobbo->requestDestruction();
    for (u32 i = 0; i < m_missiles.size(); ++i)
        if (Actor* missile = m_missiles[i].getActor())
            missile->requestDestruction();
}

} // namespace ZOK
