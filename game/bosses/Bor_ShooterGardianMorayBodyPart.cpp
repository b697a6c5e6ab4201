/*
 * Runs one part of the snake with its two weak points, and turns the part at the end of the live
 * list into a tail. A weak point has its own circle phantom, health and state; hits change the
 * state, the state goes to the animation as an input, and animation markers report when a reaction
 * is over. The tail is a second actor that follows the part's own actor, hidden, until the
 * transformation animation ends and it takes that actor's place. Only a part that has become the
 * tail takes hits on its body.
 */
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventShow.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_ShooterGardianMorayBodyPart GardianPart;

namespace {

// These are the values accepted for m_hitType; 17 and 18 are missing from the list, so data
// holding them fails to load.
const CSerializerObject::EnumValue TobbonHitTypes[] = {
    {-1, "-1"}, {0, "0"},   {1, "1"},   {2, "2"},   {3, "3"},   {4, "4"},   {5, "5"},   {6, "6"},
    {7, "7"},   {8, "8"},   {9, "9"},   {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"},
};

const CSerializerObject::EnumValue TobbonPunchTypes[] = {
    {-1, "-1"}, {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
};

// The array is taken by reference so that N comes from its type and the loop always covers the
// whole list.
template <u32 N>
bool inList(i32 value, const CSerializerObject::EnumValue (&values)[N]) {
    for (const CSerializerObject::EnumValue& v : values)
        if (v.value == value)
            return true;
    return false;
}

// An angle difference wrapped into (-pi, pi].
f32 wrapAngle(f32 d) {
    // A difference of 3.5 becomes about -2.78, the shorter way round. Exactly -pi becomes pi, so a
    // half turn has a single form.
    while (d > MTH_PI)
        d -= 2.f * MTH_PI;
    while (d <= -MTH_PI)
        d += 2.f * MTH_PI;
    return d;
}

} // namespace

// The template owns its reward event. Each part works on a clone, so neither side deletes the
// other's object.
Bor_ShooterGardianMorayBodyPart_Template::~Bor_ShooterGardianMorayBodyPart_Template() { delete m_rewardEvent; }

// The order of the calls is the layout of the data, with the base fields first and the reward
// event between the counts and the hit types.
void Bor_ShooterGardianMorayBodyPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPart_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_firstTobbonBone);
    serializer->Serialize(nullptr, m_secondTobbonBone);
    serializer->Serialize(nullptr, m_tobbonRadius);
    serializer->Serialize(nullptr, m_rewardPath);
    serializer->Serialize(nullptr, m_tobbonHealth);
    serializer->Serialize(nullptr, m_rewardsPerTobbon);
    serializer->Serialize(nullptr, m_tailRewards);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->SerializeEnum(nullptr, m_hitType, TobbonHitTypes,
                              u32(sizeof(TobbonHitTypes) / sizeof(TobbonHitTypes[0])));
    // Checked only while reading, and only when nothing has failed before, so an earlier failure
    // keeps its own cause.
    if (serializer->isReading() && !serializer->hasFailed() && !inList(m_hitType, TobbonHitTypes))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_hitType), 4);
    serializer->SerializeEnum(nullptr, m_punchType, TobbonPunchTypes,
                              u32(sizeof(TobbonPunchTypes) / sizeof(TobbonPunchTypes[0])));
    if (serializer->isReading() && !serializer->hasFailed() && !inList(m_punchType, TobbonPunchTypes))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_punchType), 4);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_tailPath);
    serializer->Serialize(nullptr, m_transformAnim);
    serializer->Serialize(nullptr, m_healthPerPlayer);
}

BodyPartBase* Bor_ShooterGardianMorayBodyPart_Template::createBodyPart() const {
    return new (MemoryId::mId_System) GardianPart();
}

// The phantoms point at shapes stored inside this object, so they have to leave the physics world
// before its memory goes.
GardianPart::~Bor_ShooterGardianMorayBodyPart() {
    destroyPhantom(m_firstTobbon.m_phantom);
    destroyPhantom(m_secondTobbon.m_phantom);
    delete m_rewardEvent;
}

const Bor_ShooterGardianMorayBodyPart_Template* GardianPart::getGardianPartTemplate() const {
    return DynamicCast<Bor_ShooterGardianMorayBodyPart_Template>(m_template);
}

void GardianPart::onInit() {
    BodyPart::onInit();
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (!tpl)
        return;
    // The radius is set before the phantom is created from the shape.
    m_firstTobbon.m_shape.setRadius(tpl->m_tobbonRadius);
    m_secondTobbon.m_shape.setRadius(tpl->m_tobbonRadius);
    createPhantom(m_firstTobbon.m_phantom, m_firstTobbon.m_shape);
    createPhantom(m_secondTobbon.m_phantom, m_secondTobbon.m_shape);
    m_firstTobbon.m_health = tpl->m_tobbonHealth;
    m_secondTobbon.m_health = tpl->m_tobbonHealth;
    m_firstTobbon.m_bone = tpl->m_firstTobbonBone;
    m_secondTobbon.m_bone = tpl->m_secondTobbonBone;
    m_firstTobbon.m_input = StringID(0xDE9DD4E1u);
    m_secondTobbon.m_input = StringID(0xD25DC319u);
    if (m_ownerActor) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        // The path decides how a destroyed weak point pays out: with one, the generator spawns
        // reward actors; without one, receiveTobbonHit sends the reward event.
        if (spawner && !tpl->m_rewardPath.isEmpty())
            spawner->declareNeedsSpawnee(m_ownerActor, &m_rewardGenerator, tpl->m_rewardPath);
        if (spawner && !tpl->m_tailPath.isEmpty())
            spawner->declareNeedsSpawnee(m_ownerActor, &m_tailGenerator, tpl->m_tailPath);
    }
    // Each part needs its own copy, because sendGletsReward writes the position, the earner and
    // the count into it. The null test keeps the existing copy when the part is initialised again.
    if (!m_rewardEvent && tpl->m_rewardEvent) {
        IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
        m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(made);
        if (m_rewardEvent)
            BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
        else
            delete made;
    }
    // The template health has to be in place first, as the update scales the current health by the
    // ratio of the new maximum to this one.
    m_maxHealth = tpl->m_health;
    updateMultiPlayerHealth();
    m_tailRewardSent = 0;
}

// Rescales the health for the number of active players and keeps the share already lost. With a
// base of 100, 0.5 per player and 3 players, the maximum is 100 + 2 * 100 * 0.5 = 200. A part at
// 160 of 100 under a multiplier of 2 goes to 80, then to 160 for the new maximum, then to 320.
void GardianPart::updateMultiPlayerHealth() {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (!tpl)
        return;
    const i32 base = tpl->m_health;
    const GameManager* manager = GameManager::instance();
    // A missing manager counts as one player, and zero players add nothing, so the maximum does
    // not fall below the base for want of players.
    const i32 players = manager ? i32(manager->getNumActivePlayers()) : 1;
    const i32 extra = players - 1 > 0 ? players - 1 : 0;
    const i32 newMax = base + i32(f32(extra) * f32(base) * tpl->m_healthPerPlayer);
    // A divisor of 0 (a multiplier of 0 applied before, or no health to
    // scale from) keeps the health as it was before the multiplier step.
    if (m_prevHealthMultiplier != 0.f && m_maxHealth != 0) {
        const f32 unscaled = std::floor(f32(m_health) / m_prevHealthMultiplier + 0.5f);
        m_health = i32(f32(newMax) * unscaled / f32(m_maxHealth));
    }
    m_health = i32(std::floor(f32(m_health) * m_healthMultiplier + 0.5f));
    // The maximum is stored without the multiplier; the next call depends on that when it takes
    // the ratio.
    m_maxHealth = newMax;
}

// Does nothing when the phantom already exists, so a second onInit does not put two in the world.
// The phantom belongs to the boss actor, so the hit code tells the weak points apart by phantom
// and not by owner.
void GardianPart::createPhantom(PhysPhantom*& phantom, PhysShapeCircle& shape) {
    PhysWorld* world = PhysWorld::instance();
    if (phantom || !world || !m_ownerActor)
        return;
    PhysPhantomInitCommonInfo info;
    info.m_pos = m_ownerActor->get2DPos();
    info.m_angle = m_ownerActor->getAngle();
    info.m_owner = m_ownerActor->getRef();
    info.m_shape = &shape;
    info.m_group = CollisionGroup_Actor;
    phantom = world->allocPhantom(info);
    if (phantom)
        world->insertPhantom(phantom, m_ownerActor->getDepth());
}

// The pointer is passed by reference and ends as null, which the other methods read as a weak
// point that can no longer touch or be hit. Calling it twice does no harm.
void GardianPart::destroyPhantom(PhysPhantom*& phantom) {
    if (!phantom)
        return;
    if (PhysWorld* world = PhysWorld::instance()) {
        world->removePhantom(phantom);
        world->deallocPhantom(phantom);
    }
    phantom = nullptr;
}

void GardianPart::clear() {
    BodyPart::clear();
    // During a transformation the tail is not yet the actor being drawn, so it is asked to go
    // separately.
    if (Actor* tail = m_tail.getActor())
        tail->requestDestruction();
}

// Creates the tail at the boss's position and remembers it in m_tail, without making it the drawn
// actor. Null means no tail template, no owner or a failed spawn, and m_tail is then unchanged.
Actor* GardianPart::spawnTail() {
    if (!m_tailGenerator.isValid() || !m_ownerActor)
        return nullptr;
    Actor* tail = m_tailGenerator.getSpawnee(m_ownerActor->getScene(), m_ownerActor->getPos(), 0.f);
    if (!tail)
        return nullptr;
    m_tail = ActorRef(tail);
    tail->setAngle(m_ownerActor->getAngle());
    tail->setScale(m_ownerActor->getScale());
    // Updated off screen as the part actors are.
    AIUtils::setAlwaysActive(tail, 1);
    // The component receives the tail's animation markers, on which the weak-point states depend
    // once the tail is in place.
    if (m_ownerComponent)
        tail->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_ownerComponent);
    return tail;
}

Actor* GardianPart::createBodyPart() {
    // The last part is made as its tail at once; without a tail template it
    // stays an ordinary part.
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    if (live > 0 && m_index == live - 1 && m_tailGenerator.isValid())
        return spawnTail();
    return BodyPart::createBodyPart();
}

Actor* GardianPart::spawnBodyPart() {
    Actor* actor = BodyPart::spawnBodyPart();
    // An actor that is the tail was registered by spawnTail already; the comparison avoids a
    // second registration.
    if (actor && actor->getRef() != m_tail.getObjectRef() && m_ownerComponent)
        actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_ownerComponent);
    return actor;
}

// Can be asked for from update and from a marker. Once m_tail is set, later calls return at once,
// so a part grows one tail.
void GardianPart::startTailTransformation() {
    if (isTail() || m_tail.isValid())
        return;
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (Actor* tail = spawnTail()) {
        bool transforming = false;
        if (tpl && tpl->m_transformAnim.isValid()) {
            // The tail stays hidden while the old look plays its animation. It is shown by the
            // ShowTail marker or, at the latest, by swapToTail.
            EventShow hide(0.f, 0.001f);
            tail->onEvent(&hide);
            // A part whose look lacks the animation swaps at once rather
            // than keep its tail hidden for ever.
            transforming = playAnim(tpl->m_transformAnim);
        }
        if (!transforming)
            swapToTail();
    }
    // Starts the slow turn toward the previous part's angle that positionOnTrajectory works out
    // from this timer.
    m_tailBlendTimer = TailBlendTime;
}

void GardianPart::swapToTail() {
    if (isTail())
        return;
    // The old actor is fetched and released while the renderer still refers to it; the next step
    // clears that reference.
    if (Actor* own = AIUtils::getActor(m_actorRenderer.getSpawnedRef())) {
        AIUtils::setAlwaysActive(own, 0);
        own->requestDestruction();
    }
    m_actorRenderer.setSpawnedActor(ObjectRef());
    if (!m_tail.isValid())
        return;
    m_actorRenderer.setSpawnedActor(m_tail.getObjectRef());
    m_actorRenderer.validate();
    for (Tobbon* tobbon : {&m_firstTobbon, &m_secondTobbon}) {
        // The tail has its own skeleton, so the old bone index means nothing there. With -1
        // updateTobbon looks the bone up by name again.
        tobbon->m_boneIndex = -1;
        // Asking for the state it already has sends the input to the new actor, which has not
        // received it yet. A weak point in the middle of its hit reaction starts that reaction
        // again.
        changeTobbonState(*tobbon, tobbon->m_state);
    }
    if (Actor* tail = m_tail.getActor()) {
        EventShow show(1.f, 0.001f);
        tail->onEvent(&show);
    }
}

void GardianPart::onAnimFinished() {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    // The current animation is compared before the base call, while it still names the one that
    // has just ended.
    if (tpl && tpl->m_transformAnim.isValid() && m_currentAnim == tpl->m_transformAnim)
        swapToTail();
    BodyPart::onAnimFinished();
}

// While both actors exist the hidden tail copies place, depth, angle and scale from the visible
// one, so that nothing jumps at the swap.
void GardianPart::onTrajectoryUpdate() {
    if (!m_tail.isValid() || isTail())
        return;
    Actor* tail = m_tail.getActor();
    const Actor* own = m_actorRenderer.getActor();
    if (!tail || !own)
        return;
    tail->setPos(own->getPos());
    tail->setDepth(own->getDepth());
    tail->setAngle(own->getAngle());
    tail->setScale(own->getScale());
}

void GardianPart::positionOnTrajectory(const Vec3d& pos, f32 angle) {
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    const bool tailEnd = (live > 0 && m_index == live - 1) || m_tail.isValid();
    // The previous part is looked up only when there is one and this part is still inside the live
    // list.
    if (tailEnd && live > 1 && m_index > 0 && m_index < live) {
        const BodyPart* prev = DynamicCast<BodyPart>(m_ownerComponent->getLivePart(m_index - 1));
        if (prev && prev->getRenderer()) {
            const f32 a = prev->getRenderer()->getAngle();
            // The weight falls from 1 to 0.4 as the timer runs out, so the tail keeps some of its
            // own turn. Halfway it is 0.7: with the previous part at 0 and this one at 1 radian,
            // the result is 0.7.
            const f32 w = 0.4f + 0.6f * (m_tailBlendTimer / TailBlendTime);
            // Blending the wrapped difference takes the short way round. From a = 3 to an angle of
            // -3 at weight 0.4 it gives about 3.11, while the plain difference of -6 would swing
            // back to 0.6.
            angle = a + wrapAngle(angle - a) * w;
        }
    }
    if (m_renderer)
        m_renderer->positionOnTrajectory(pos, angle, this);
}

// True for the last part left, whose death animation still has to play when no other part remains.
bool GardianPart::removeAndKeepAliveOnDeath() { return m_ownerComponent && m_ownerComponent->getLivePartCount() <= 1; }

bool GardianPart::updateKeepAlive(f32) {
    // A part that need not be kept reports itself finished at once; the last one does so when no
    // animation is left to wait for.
    if (!removeAndKeepAliveOnDeath())
        return true;
    // Out of the live list no event reaches the part: the death animation's
    // end is read from the actor.
    if (m_currentAnim.isValid() && m_renderer && !m_renderer->isAnimLooped() && m_renderer->isAnimFinished())
        m_currentAnim = StringID();
    return !m_currentAnim.isValid();
}

void GardianPart::update(f32 dt) {
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    // When the end part is removed, the one before it becomes the last of the list and starts
    // here, unless a marker has already made it grow its tail.
    if (live > 0 && m_index == live - 1 && !isTail() && !m_tail.isValid())
        startTailTransformation();
    BodyPart::update(dt);
    updateTobbon(m_firstTobbon);
    updateTobbon(m_secondTobbon);
    // Held at 0 so that the blend weight does not drop under 0.4.
    m_tailBlendTimer = m_tailBlendTimer - dt > 0.f ? m_tailBlendTimer - dt : 0.f;
}

// The phantom follows its bone (resolved again after a swap to the tail)
// and punches whoever touches it; then the pending state is applied.
void GardianPart::updateTobbon(Tobbon& tobbon) {
    AnimLightComponent* anim = m_renderKind == BodyPartRender_Actor ? m_actorRenderer.getAnimComponent() : nullptr;
    if (tobbon.m_phantom && anim) {
        // The name is looked up only while the index is -1, and tried again each frame until the
        // bone is found.
        if (tobbon.m_boneIndex == -1 && tobbon.m_bone.isValid())
            tobbon.m_boneIndex = anim->getBoneIndex(tobbon.m_bone);
        Vec2d at;
        // If the bone gives no position the phantom stays at its last one, and the stim below is
        // still sent from there.
        if (tobbon.m_boneIndex >= 0 && anim->getBonePos(u32(tobbon.m_boneIndex), at, 0)) {
            tobbon.m_phantom->setPos(at);
            tobbon.m_phantom->updateAABB();
        }
        sendTobbonStim(tobbon);
    }
    // After a repeated hit the first pass only clears the flag, and the state stays idle. The
    // following pass finds Hit requested and applies it, so the animation sees its input change.
    if (!tobbon.m_forced && tobbon.m_requestedState != tobbon.m_state)
        changeTobbonState(tobbon, tobbon.m_requestedState);
    tobbon.m_forced = 0;
}

// Sent every frame while the weak point has health; at 0 it stops hurting although its death
// animation may still play.
void GardianPart::sendTobbonStim(Tobbon& tobbon) {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    StimsManager* stims = StimsManager::instance();
    const Actor* own = m_actorRenderer.getActor();
    if (!tobbon.m_phantom || tobbon.m_health == 0 || !tpl || !stims || !own || !m_ownerActor)
        return;
    PunchStim* stim = stims->requestStim<PunchStim>(&tobbon.m_shape);
    if (!stim)
        return;
    const Vec2d at = tobbon.m_phantom->getPos();
    const Vec2d away = at - own->get2DPos();
    const f32 sq = away.sqrnorm();
    stim->setPos(at);
    // The previous position equals the current one, so the stim covers the circle where it stands
    // and no path from the last frame.
    stim->setPrevPos(at);
    // Pushes away from the part's centre through the weak point, or passes the default vector when
    // the two lie on the same spot.
    stim->setDirection(sq > 1e-10f ? away * (1.f / std::sqrt(sq)) : Vec2d());
    stim->setAngle(own->getAngle());
    stim->setDepth(own->getDepth());
    stim->setFxPos(Vec3d(at.x, at.y, own->getDepth()));
    stim->setSender(m_ownerActor->getRef());
    stim->setInstigator(m_ownerActor->getRef());
    stim->setLevel(tpl->m_hitLevel);
    stim->m_receiveHitType = tpl->m_punchType;
    // The hit type's list is the factions' (-1: the sender's).
    stim->setFaction(u32(tpl->m_hitType));
    stims->sendStim(stim);
}

// The phantom named by the stim tells which weak point was hit. A destroyed phantom is null and
// matches nothing, and false means the hit was on neither.
bool GardianPart::processHitStim(HitStim* stim) {
    if (!stim)
        return false;
    for (Tobbon* tobbon : {&m_firstTobbon, &m_secondTobbon})
        if (tobbon->m_phantom && stim->getPhantom() == tobbon->m_phantom->getRef())
            return receiveTobbonHit(*tobbon, stim);
    return false;
}

void GardianPart::changeTobbonState(Tobbon& tobbon, TobbonState state) {
    // The request is kept equal to the new state, otherwise the next updateTobbon would bring an
    // older request back.
    tobbon.m_requestedState = state;
    if (state == Tobbon_Hit && tobbon.m_state == Tobbon_Hit) {
        // Hit again during the reaction: idle for this frame, the reaction
        // restarts at the next update.
        tobbon.m_forced = 1;
        tobbon.m_state = Tobbon_Idle;
    } else {
        tobbon.m_state = state;
    }
    setTobbonInput(tobbon);
}

// The animation input of the weak point mirrors its state; a look without
// that input sets nothing.
void GardianPart::setTobbonInput(const Tobbon& tobbon) {
    AnimatedComponent* animated =
        m_renderKind == BodyPartRender_Actor ? m_actorRenderer.getAnimatedComponent() : nullptr;
    if (!animated || !tobbon.m_input.isValid())
        return;
    // Looked up on each call because the drawn actor, and with it the input list, can be replaced
    // by the tail.
    const i32 index = animated->findInputIndex(tobbon.m_input);
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromU32(u32(tobbon.m_state));
}

// A marker ends the current reaction: dying leads to dead, a hit back to idle. Writing both fields
// leaves no request behind for updateTobbon.
void GardianPart::onTobbonStateFinished(Tobbon& tobbon) {
    const TobbonState next = tobbon.m_state == Tobbon_Dying ? Tobbon_Dead : Tobbon_Idle;
    tobbon.m_requestedState = next;
    tobbon.m_state = next;
    setTobbonInput(tobbon);
}

bool GardianPart::receiveTobbonHit(Tobbon& tobbon, HitStim* stim) {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    // The level is used as an index into the damage list, so a level past its end is refused. So
    // is a weak point with no health, which keeps it from paying twice.
    if (!tpl || !stim || stim->getLevel() >= tpl->m_damages.size() || tobbon.m_health == 0)
        return false;
    const i32 damage = i32(tpl->m_damages[stim->getLevel()]);
    // Clamped at 0, which the other methods test for exactly: 3 health and 5 damage give 0 and not
    // -2.
    tobbon.m_health = tobbon.m_health - damage > 0 ? tobbon.m_health - damage : 0;
    if (tobbon.m_health != 0) {
        changeTobbonState(tobbon, Tobbon_Hit);
        return true;
    }
    // The rewards must come before destroyPhantom, since they take their place from the phantom.
    if (tobbon.m_phantom) {
        if (m_rewardGenerator.isValid())
            spawnTobbonRewards(tobbon);
        else
            sendGletsReward(tpl->m_rewardsPerTobbon, stim, &tobbon);
    }
    changeTobbonState(tobbon, Tobbon_Dying);
    destroyPhantom(tobbon.m_phantom);
    return true;
}

bool GardianPart::receiveHit(HitStim* stim, int otherSide) {
    // Parts in the middle of the snake refuse body hits; their weak points are handled through
    // processHitStim.
    if (!isTail())
        return false;
    const BodyPart_Template* base = getPartTemplate();
    // Noted before the base call, which may start another animation.
    const bool wasHit =
        base && m_currentAnim.isValid() && (m_currentAnim == base->m_hitAnim || m_currentAnim == base->m_backHitAnim);
    const bool result = BodyPart::receiveHit(stim, otherSide);
    // A second hit during the body's hit animation sends a dying weak point straight to dead,
    // without waiting for its marker.
    if (result && wasHit) {
        for (Tobbon* tobbon : {&m_firstTobbon, &m_secondTobbon})
            if (tobbon->m_state == Tobbon_Dying)
                changeTobbonState(*tobbon, Tobbon_Dead);
    }
    // Dying: its death animation, or none to play.
    const bool dying = m_health == 0;
    // The flag pays the tail's reward once, even if further hits arrive while the health is 0.
    // Only onInit clears it.
    if (dying && !m_tailRewardSent) {
        m_tailRewardSent = 1;
        const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
        sendGletsReward(tpl ? tpl->m_tailRewards : 0, stim);
        // The last part also asks for its own destruction; updateKeepAlive then lets its animation
        // end first.
        if (removeAndKeepAliveOnDeath())
            m_destroyRequested = 1;
    }
    return result;
}

// Reward k above the weak point, a little higher each, flying out of it.
void GardianPart::spawnTobbonRewards(const Tobbon& tobbon) {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    const Actor* own = m_actorRenderer.getActor();
    if (!tpl || !tobbon.m_phantom || !m_ownerActor)
        return;
    Scene* scene = own ? own->getScene() : m_ownerActor->getScene();
    const f32 depth = own ? own->getDepth() : m_ownerActor->getDepth();
    const Vec2d at = tobbon.m_phantom->getPos();
    Seeder& seeder = Seeder::getSharedSeeder();
    for (u32 k = 0; k < tpl->m_rewardsPerTobbon; ++k) {
        const f32 r = seeder.GetFloat();
        const f32 r2 = seeder.GetFloat();
        // The place is up to 1 unit to either side and at least 1.25 above. For k = 2, r = 0.5 and
        // r2 = 0.5 it is straight above by 1.25 + 0.375 + 0.5 = 2.125.
        const Vec3d place(at.x + (2.f * r2 - 1.f), at.y + 1.25f + 0.75f * r + 0.25f * f32(k), depth);
        Actor* reward = m_rewardGenerator.getSpawnee(scene, place, 0.f);
        // A failed spawn is not counted, and the remaining rewards are still tried at their own
        // heights.
        if (!reward)
            continue;
        ++m_rewardActorsSpawned;
        Bor_EventChildLaunch launch;
        launch.setSender(m_ownerActor->getRef());
        launch.m_launchOrigin = Vec3d(at.x, at.y, depth);
        reward->onEvent(&launch);
    }
}

// Fills the part's own event and hands it to the GameManager. The object is used again for each
// reward, so the list and the earner of the previous one are cleared first.
void GardianPart::sendGletsReward(u32 count, HitStim* stim, const Tobbon* tobbon) {
    if (!m_rewardEvent || !m_ownerActor)
        return;
    m_rewardEvent->m_spawnedRewards.clear();
    m_rewardEvent->m_earner = ObjectRef();
    const Actor* own = m_actorRenderer.getActor();
    m_rewardEvent->m_scene = own ? own->getScene() : m_ownerActor->getScene();
    m_rewardEvent->m_spawnPos = m_renderer ? m_renderer->getPos() : m_ownerActor->getPos();
    // A weak point's phantom gives the exact place; otherwise the reward starts from the drawn
    // part, or from the boss when nothing is drawn.
    if (tobbon && tobbon->m_phantom) {
        const Vec2d at = tobbon->m_phantom->getPos();
        m_rewardEvent->m_spawnPos = Vec3d(at.x, at.y, own ? own->getDepth() : m_ownerActor->getDepth());
    }
    // The instigator earns the reward when the stim names one, else its sender. Without a stim the
    // earner stays empty.
    if (stim)
        m_rewardEvent->m_earner = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
    m_rewardEvent->m_numRewards = count;
    if (GameManager* manager = GameManager::instance())
        manager->onEvent(m_rewardEvent);
}

void GardianPart::onEvent(Event* event) {
    BodyPart::onEvent(event);
    if (!event)
        return;
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (Bor_EventQueryGletCount* query = DynamicCast<Bor_EventQueryGletCount>(event)) {
        // Adds to the running total so that several parts can answer one query. With 5 for the
        // tail and 3 per weak point, this part adds 5 + 2 * 3 = 11.
        if (tpl)
            query->m_firstCount += tpl->m_tailRewards + 2 * tpl->m_rewardsPerTobbon;
    } else if (DynamicCast<EventPlayerActivationChanged>(event)) {
        updateMultiPlayerHealth();
    }
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    // The part before a dying tail gets ready.
    if (marker->m_name == StringID(TailDying) && live >= 2 && m_index == live - 2)
        startTailTransformation();
    const ObjectRef own = m_actorRenderer.getSpawnedRef();
    // Markers of other actors can arrive here too. Without this test one part's finished reaction
    // would end the reactions of the others.
    if (!own.isValid() || marker->getSender() != own)
        return;
    if (marker->m_name == StringID(FirstTobbonFinished)) {
        onTobbonStateFinished(m_firstTobbon);
    } else if (marker->m_name == StringID(SecondTobbonFinished)) {
        onTobbonStateFinished(m_secondTobbon);
    } else if (marker->m_name == StringID(ShowTail)) {
        // Sent by the old look during its transformation, this shows the waiting tail before the
        // swap; without a tail nothing happens.
        if (Actor* tail = m_tail.getActor()) {
            EventShow show(1.f, 0.05f);
            tail->onEvent(&show);
        }
    }
}

} // namespace ZOK
