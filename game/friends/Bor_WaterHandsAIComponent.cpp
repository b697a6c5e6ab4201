/*
 * Drives a creature that catches players near its water with hands, either linked to it in the
 * level or spawned on demand. Each hand has a slot holding its target, its state and its motion.
 * Update() gives players in reach to slots, steps each slot's state machine, turns the hands, and
 * then handles death and the bounding box; changeState() does the entry work of a state and
 * updateAttack() the work of each update. Events cut in from outside: a trigger starts a grab, an
 * animation marker lands the strike, a release sends the hands back and a hit kills the creature.
 */
#include "game/friends/Bor_WaterHandsAIComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/PatchCurveComponent.h"

namespace ZOK {

namespace {

constexpr f32 ArrivalDistance = 0.1f; // a hand this close to its target is there
constexpr f32 FadeStart = 0.1f;       // a spawned hand is invisible within this of home
constexpr f32 FadeEnd = 1.f;          // and opaque from this on
constexpr f32 FxDrop = 0.3f;
// The share of the remaining angle closed in one update, whatever its dt. From 0 towards 1 radian
// the angle goes to 0.05, then 0.0975.
constexpr f32 SlowTurn = 0.05f;
constexpr f32 BackOff = 0.5f; // the wind-up's step away from the target
const StringID WaterHandsFx("WaterHands");
const StringID CatchMarker("MRK_Catch");

// Slots keep references, not pointers, so a target that has gone away shows up as null here and
// callers must test for it.
Actor* actorOf(const ObjectRef& ref) { return DynamicCast<Actor>(ref.getObject()); }

// A vector of no length gives a default Vec2d instead of a division by zero, which happens
// whenever a hand stands exactly on the point it is heading for.
Vec2d unitOr0(const Vec2d& v) {
    const f32 n = v.norm();
    return n > 0.f ? v * (1.f / n) : Vec2d();
}

// A hand's angle is measured from straight up, so this is the way its fingers point at that angle.
Vec2d upOf(f32 angle) { return Vec2d(0.f, 1.f).Rotate(angle); }

// Moves in the plane only; the actor keeps its own depth.
void placeActor(Actor& a, const Vec2d& p) { a.setPos(Vec3d(p.x, p.y, a.getPos().z)); }

// Indexed by the state's value, so the order must follow the State_ constants, with
// State_ReturnToStart last.
const char* const StateNames[] = {"none", "track",   "anticipate", "strike", "overreach", "returnhome",
                                  "wait", "hithold", "draghome",   "athome", "idle",      "returntostart"};

} // namespace

// --- template ------------------------------------------------------------------

void Bor_WaterHandsAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base record comes first and the fields follow in the order of the data; they carry no
    // names, so moving one line shifts the meaning of those after it.
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    m_auxBox.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_handPath);
    serializer->Serialize(nullptr, m_trackSpeed);
    serializer->Serialize(nullptr, m_moveSpeed);
    serializer->Serialize(nullptr, m_waitTime);
    serializer->Serialize(nullptr, m_holdTime);
    serializer->Serialize(nullptr, m_anticipTime);
    serializer->Serialize(nullptr, m_auxFlag);
    serializer->Serialize(nullptr, m_spawnUnderTarget);
    serializer->Serialize(nullptr, m_strikeReach);
    serializer->Serialize(nullptr, m_useAnimVariants);
}

ActorComponent* Bor_WaterHandsAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WaterHandsAIComponent();
}

u32 Bor_WaterHandsAIComponent_Template::getComponentClassCRC() const {
    return Bor_WaterHandsAIComponent::GetClassCRCStatic();
}

// --- life cycle ----------------------------------------------------------------

Bor_WaterHandsAIComponent::Bor_WaterHandsAIComponent() { m_slots.reserve(4); }

Bor_WaterHandsAIComponent::~Bor_WaterHandsAIComponent() {
    // The hands that outlive the creature stop telling it their markers and
    // triggers.
    for (SlotAttack& slot : m_slots)
        if (Actor* hand = slot.hand.getActor()) {
            hand->unregisterEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
            hand->unregisterEvent(EventTrigger::GetClassCRCStatic(), this);
        }
}

const Bor_WaterHandsAIComponent_Template* Bor_WaterHandsAIComponent::getHandsTemplate() const {
    return DynamicCast<Bor_WaterHandsAIComponent_Template>(m_template);
}

const char* Bor_WaterHandsAIComponent::getStateName(u32 state) {
    return state <= State_ReturnToStart ? StateNames[state] : "?";
}

void Bor_WaterHandsAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_detectRange);
    if (u32(flags) & ESerializeFlag_Checkpoint) {
        // The flag travels as an i32. It is loaded with the current value first, so the same three
        // lines serve for writing, where it comes back unchanged, and for reading.
        i32 saved = m_isDeadSaved ? 1 : 0;
        serializer->Serialize(nullptr, saved);
        m_isDeadSaved = saved != 0;
    }
}

void Bor_WaterHandsAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // Any of these may be missing from the actor, which is why their users test for null.
    m_patchCurve = m_actor->GetComponent<PatchCurveComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    // These are the creature's own registrations. Markers and triggers of the hands arrive through
    // separate ones, made as each hand gets its slot.
    for (u32 crc : {EventTrigger::GetClassCRCStatic(), AnimGameplayEvent::GetClassCRCStatic(),
                    Bor_EventHandsRelease::GetClassCRCStatic(), HitStim::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    const Bor_WaterHandsAIComponent_Template* tpl = getHandsTemplate();
    if (tpl && !tpl->m_handPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_handGenerator, tpl->m_handPath);
    }
    // Used as a modulus when a hand picks its animation, so it must not be 0. With 1 the pick is
    // always 0, the "01" animations; with 3 it is 0, 1 or 2. Without a template it is 3.
    m_animVariantCount = tpl && tpl->m_useAnimVariants == 0 ? 1u : 3u;
}

void Bor_WaterHandsAIComponent::onResourceReady() {
    Bor_AIComponent::onResourceReady();
    prepareAttack();
}

void Bor_WaterHandsAIComponent::prepareAttack() {
    // Starts from nothing, slots and bindings both, so that a second call doesn't give a linked
    // hand two slots.
    m_slots.clear();
    if (!m_actor)
        return;
    m_actor->getBinding()->unbindAllChildren();
    if (!m_linkComponent)
        return;
    for (const ChildEntry& child : m_linkComponent->getChildren())
        if (Actor* hand = DynamicCast<Actor>(m_linkComponent->getChildObject(child.getPath())))
            newLinkAttack(hand);
}

// Takes over a hand that the level has linked to the creature. Its home is the creature's
// position, but it rests where it was placed, and being marked as not spawned it is sent back
// there after an attack and is never destroyed by updateAttack().
void Bor_WaterHandsAIComponent::newLinkAttack(Actor* hand) {
    if (!hand || !m_actor)
        return;
    m_actor->getBinding()->bindChild(hand->getRef());
    hand->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    hand->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    SlotAttack slot;
    slot.hand = ActorRef(hand);
    slot.homePos = m_actor->get2DPos();
    slot.targetPos = slot.leadPos = hand->get2DPos();
    slot.animVariant = Seeder::getSharedSeeder().GetU32() % m_animVariantCount;
    slot.isSpawned = false;
    m_slots.push_back(slot);
    // The state must be entered on the stored copy: the local slot is no longer connected to the
    // array after push_back.
    changeState(m_slots.back(), State_Idle);
}

// Makes a new hand for a player whom no existing hand could take. It lives for one attack: once
// back home it is destroyed and its slot erased. Adding the slot can move the others, so no
// pointer into m_slots may be kept across this call.
void Bor_WaterHandsAIComponent::newSpawnAttack(Actor* player) {
    if (!player || !m_actor)
        return;
    const Vec3d at = m_actor->getPos();
    Actor* hand = m_handGenerator.getSpawnee(m_actor->getScene(), Vec3d(at.x, at.y, at.z + 0.01f), 0.f);
    if (!hand)
        return;
    m_actor->getBinding()->bindChild(hand->getRef());
    hand->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    hand->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    const Bor_WaterHandsAIComponent_Template* tpl = getHandsTemplate();
    SlotAttack slot;
    slot.target = player->getRef();
    slot.hand = ActorRef(hand);
    slot.targetPos = player->get2DPos();
    if (tpl && tpl->m_spawnUnderTarget) {
        // The hand rises below the player at the creature's height: with the creature at (2, 0)
        // and the player at (7, 3), home is (7, 0). Such a hand has its own effect, whose handle
        // is kept to stop it later.
        slot.homePos = Vec2d(player->get2DPos().x, at.y);
        slot.fxHandle = playFx(Vec3d(slot.homePos.x, slot.homePos.y, 0.f));
    } else {
        slot.homePos = m_actor->get2DPos();
    }
    slot.leadPos = slot.homePos;
    slot.targetAngle = getAngle(hand, player);
    slot.angle = 0.f;
    // The spawn was at the creature's position; this moves the hand to its home, which may lie
    // elsewhere, and keeps the spawn depth.
    placeActor(*hand, slot.homePos);
    slot.animVariant = Seeder::getSharedSeeder().GetU32() % m_animVariantCount;
    slot.isSpawned = true;
    slot.isCatching = true;
    m_slots.push_back(slot);
    changeState(m_slots.back(), State_Track);
}

void Bor_WaterHandsAIComponent::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // Looked up until a region is found and then kept. isInReach() refuses everyone until then, so
    // Update() goes on trying.
    if (m_actor && !m_waterPolyline.isValid())
        if (PolyLine* water = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId),
                                                         m_actor->get2DPos()))
            m_waterPolyline = water->getRef();
    // The handle tells whether the effect is already running, so a repeated activation doesn't
    // start a second one.
    if (m_idleFx == NoFx && m_actor)
        m_idleFx = playFx(m_actor->getPos());
}

void Bor_WaterHandsAIComponent::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    stopFx(m_idleFx);
    // Without the reset the next onBecomeActive() would take the stopped effect for a running one.
    m_idleFx = NoFx;
}

// Plays the effect a little below the given point: y 2 becomes 1.7. Without a controller the
// result is NoFx, which stopFx() accepts.
u32 Bor_WaterHandsAIComponent::playFx(const Vec3d& pos) {
    if (!m_fxController)
        return NoFx;
    const u32 handle = m_fxController->playFX(WaterHandsFx);
    m_fxController->setFXPos(handle, Vec3d(pos.x, pos.y - FxDrop, pos.z));
    return handle;
}

void Bor_WaterHandsAIComponent::stopFx(u32 handle) {
    if (m_fxController && handle != NoFx)
        m_fxController->stopFX(handle, 0);
}

void Bor_WaterHandsAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    // A creature killed before the checkpoint doesn't come back; its actor is disabled instead of
    // replaying the death.
    if (m_isDeadSaved && m_actor)
        m_actor->disable();
}

// --- queries -------------------------------------------------------------------

bool Bor_WaterHandsAIComponent::queryIsDead(Actor* player) const {
    // No player counts as dead here but as not caught in queryIsCaught(), so callers of both skip
    // it on this test.
    if (!player)
        return true;
    // The player writes the answer into the event during onEvent(), so it can be read straight
    // after the call.
    EventQueryIsDead query;
    query.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    player->onEvent(&query);
    return query.getIsDead() != 0;
}

bool Bor_WaterHandsAIComponent::queryIsCaught(Actor* player) const {
    if (!player)
        return false;
    EventQueryIsCaught query;
    query.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    player->onEvent(&query);
    return query.m_caught != 0;
}

// Tells whether a hand may start a grab on this player. A slot's own grab counts as well, so the
// question has to be put before that slot sets isGrabbing.
bool Bor_WaterHandsAIComponent::isAvailable(Actor* player) const {
    if (!player || queryIsDead(player) || queryIsCaught(player))
        return false;
    for (const SlotAttack& s : m_slots)
        if (s.isGrabbing && s.target == player->getRef())
            return false;
    return true;
}

bool Bor_WaterHandsAIComponent::isInReach(Actor* player) const {
    if (!player || !m_actor || !m_waterPolyline.isValid())
        return false;
    const Vec2d at = player->get2DPos();
    const ObjectRef ref = player->getRef();
    // Detection, attack and rotation ask this about the same players, so answers are kept for the
    // length of one Update(). The position is part of the key because snapping a caught player to
    // a hand moves the player in mid-update.
    if (m_inUpdate)
        for (u32 i = 0; i < m_reachAnswerCount; ++i)
            if (m_reachAnswers[i].player == ref && m_reachAnswers[i].at == at)
                return m_reachAnswers[i].inReach;
    // The range first: it needs no walk of the water (both tests are
    // queries, so the order changes no answer).
    bool inReach = (at - m_actor->get2DPos()).sqrnorm() <= m_detectRange * m_detectRange;
    if (inReach) {
        // Being close is not enough: the player has to be in the same swim region as the creature.
        // With a range of 5, a player 3 across and 4 up passes the distance test exactly (25 <=
        // 25) and still fails if that spot is in other water.
        PolyLine* water = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId), at);
        inReach = water && water->getRef() == m_waterPolyline;
    }
    // More players than room: the later ones are asked again.
    if (m_inUpdate && m_reachAnswerCount < ReachAnswerCount)
        m_reachAnswers[m_reachAnswerCount++] = {ref, at, inReach};
    return inReach;
}

// The pointer leads into m_slots and is good only until a slot is added or erased.
Bor_WaterHandsAIComponent::SlotAttack* Bor_WaterHandsAIComponent::findSlotByHand(const ObjectRef& hand) {
    for (SlotAttack& s : m_slots)
        if (s.hand.getObjectRef() == hand)
            return &s;
    return nullptr;
}

// --- update --------------------------------------------------------------------

void Bor_WaterHandsAIComponent::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    if (m_actor && !m_waterPolyline.isValid())
        if (PolyLine* water = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId),
                                                         m_actor->get2DPos()))
            m_waterPolyline = water->getRef();
    m_reachAnswerCount = 0;
    m_inUpdate = true;
    // The order matters: targets are given out before the hands move, the hands turn from where
    // they have moved to, and the death test and the box come after finished slots have been
    // erased.
    updateDetect(dt);
    updateAttack(dt);
    updateRotation(dt);
    m_inUpdate = false;
    updateDeath();
    growAABB();
}

void Bor_WaterHandsAIComponent::updateDetect(f32) {
    // A dying creature takes no new targets, so its hands can go home undisturbed.
    if (m_isDying || !m_actor)
        return;
    AIUtils::ActorList players;
    AIUtils::getPlayers(players);
    // Each player goes to the slot already assigned to them, failing that to the nearest hand
    // without a target, and failing that to a new hand.
    for (Actor* player : players) {
        if (!isInReach(player) || queryIsDead(player) || queryIsCaught(player))
            continue;
        SlotAttack* mine = nullptr;
        for (SlotAttack& s : m_slots)
            if (s.hand.getActor() && s.target == player->getRef()) {
                mine = &s;
                break;
            }
        if (mine) {
            // Asked for on every update. It brings a waiting or returning hand back to the chase,
            // while changeState() refuses it for a hand that is past that point.
            changeState(*mine, State_Track);
            continue;
        }
        SlotAttack* free = nullptr;
        f32 best = 0.f;
        for (SlotAttack& s : m_slots) {
            Actor* hand = s.hand.getActor();
            if (!hand || s.target.isValid())
                continue;
            const f32 d = (hand->get2DPos() - player->get2DPos()).sqrnorm();
            // Squared distances are enough for comparing. With hands at 9 and 4 the second one
            // wins; on a tie the earlier slot stays.
            if (!free || d < best) {
                free = &s;
                best = d;
            }
        }
        if (free) {
            free->target = player->getRef();
            changeState(*free, State_Track);
        } else {
            newSpawnAttack(player);
        }
    }
}

// Enters a state: sets the goal, timer and animation it needs, then records it. Leaving the switch
// with break still records the state; the return in State_Track leaves the slot as it was.
void Bor_WaterHandsAIComponent::changeState(SlotAttack& slot, u32 state) {
    if (state > State_ReturnToStart)
        return;
    Actor* hand = slot.hand.getActor();
    Actor* target = actorOf(slot.target);
    const Bor_WaterHandsAIComponent_Template* tpl = getHandsTemplate();
    // The lead point stands in when the hand's actor is gone.
    const Vec2d handPos = hand ? hand->get2DPos() : slot.leadPos;
    switch (state) {
    case State_Track:
        // A hand that is winding up, striking or grabbing must finish, and one whose player was
        // taken by another hand must not chase again. Both flags last until State_Idle clears
        // them.
        if (slot.state == State_Anticipate || slot.state == State_Strike || slot.isGrabbing || slot.targetLost)
            return;
        // updateDetect() re-enters this state constantly, so the animation is started only on the
        // way in from another one.
        if (slot.state != State_Track)
            playAnim(slot, state);
        if (target)
            slot.targetPos = target->get2DPos();
        break;
    case State_Anticipate:
        // catchPos marks where the wind-up began; the strike's reach is measured from there.
        slot.targetPos = slot.catchPos = handPos;
        slot.timer = tpl ? tpl->m_anticipTime : 0.f;
        playAnim(slot, state);
        break;
    case State_Strike: {
        // The strike is cut into equal steps over the distance from the hand to where it must be
        // for its snap bone to meet the target. A distance of 2 gives steps of 2 /
        // StrikeFrameCount.
        const f32 d = (getPosHandbySnapBone(slot) - handPos).norm();
        slot.strikeFrames = StrikeFrameCount;
        slot.strikeStep = d / f32(StrikeFrameCount);
        playAnim(slot, state);
        ++m_strikeCount;
        break;
    }
    case State_Overreach: {
        const f32 reach = tpl ? tpl->m_strikeReach : 0.f;
        // Spreads the full reach over the frames the strike had left: a reach of 3 with 6 frames
        // gives steps of 0.5. The test avoids dividing by zero.
        slot.strikeStep = slot.strikeFrames ? reach / f32(slot.strikeFrames) : 0.f;
        const Vec2d u = unitOr0(handPos - getPosHandbySnapBone(slot));
        // u points from the target back to the hand, so subtracting it puts the goal one full
        // reach from catchPos, towards the target that got away.
        slot.targetPos = slot.catchPos - u * reach;
        break;
    }
    case State_ReturnHome:
        slot.targetPos = slot.homePos;
        playAnim(slot, state);
        break;
    // No new animation here, so the hand goes home in the pose it had at the hold.
    case State_DragHome:
        slot.targetPos = slot.homePos;
        break;
    case State_Wait:
        // The hand settles on its lead point instead of following a player it can no longer reach.
        slot.targetPos = slot.leadPos;
        slot.timer = tpl ? tpl->m_waitTime : 0.f;
        playAnim(slot, state);
        break;
    case State_HitHold:
        slot.timer = tpl ? tpl->m_holdTime : 0.f;
        // The strike places the hand directly and leaves the lead point behind; without this,
        // moveHand() would pull the hand back towards the old one.
        slot.leadPos = handPos;
        if (slot.missed) {
            slot.isCatching = false;
            break;
        }
        // A target whose actor is gone is neither punched nor caught.
        if (!target) {
            slot.isCatching = false;
            break;
        }
        slot.targetPos = target->get2DPos();
        {
            const Bor_GameManager* game = Bor_GameManager::get();
            const Bor_Player* player =
                game ? static_cast<const Bor_Player*>(game->getPlayerFromActor(target->getRef())) : nullptr;
            // The last hit point decides. A player with 1 is caught, held on the snap bone and
            // dragged home; one with 3 is only punched and the hand goes home empty.
            if (player && player->m_hitPoints == 1) {
                slot.isCatching = true;
                Bor_EventHandsCaught caught;
                caught.setSender(m_actor ? m_actor->getRef() : ObjectRef());
                target->onEvent(&caught);
                ++m_catchCount;
            } else {
                const f32 angle = hand ? hand->getAngle() : 0.f;
                PunchStim punch;
                punch.setSender(m_actor ? m_actor->getRef() : ObjectRef());
                punch.setPos(handPos);
                // Both positions are the hand's, so the punch carries no movement; its direction
                // comes from the hand's angle instead.
                punch.setPrevPos(handPos);
                punch.setAngle(angle);
                punch.setDepth(m_actor ? m_actor->getDepth() : 0.f);
                punch.setDirection(upOf(angle));
                punch.setFxPos(target->getPos());
                punch.setFaction(getFaction());
                punch.setLevel(0);
                punch.m_receiveHitType = 3;
                target->onEvent(&punch);
                slot.isCatching = false;
                ++m_punchCount;
            }
        }
        break;
    case State_Idle:
        // idleSin() sways around this point and uses the timer as its clock, so it starts at 0
        // with no jump.
        slot.targetPos = handPos;
        slot.timer = 0.f;
        slot.isGrabbing = slot.targetLost = slot.missed = false;
        // Dropping the target makes the hand free for updateDetect() again.
        slot.target = ObjectRef();
        playAnim(slot, state);
        break;
    case State_ReturnToStart:
        slot.targetPos = hand ? hand->getBoundWorldInitialPos().truncateTo2D() : slot.homePos;
        playAnim(slot, state);
        break;
    default:
        break;
    }
    slot.state = state;
}

// States without a case here, such as State_Overreach and State_HitHold, let the current animation
// run on. A variant outside 0 to 2 falls back to the first name.
void Bor_WaterHandsAIComponent::playAnim(SlotAttack& slot, u32 state) {
    Actor* hand = slot.hand.getActor();
    AnimLightComponent* anim = hand ? hand->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim)
        return;
    static const char* const Anticip[] = {"Anticip01", "Anticip02", "Anticip03"};
    static const char* const Catch[] = {"Catch01", "Catch02", "Catch03"};
    static const char* const Stand[] = {"Stand01", "Stand02", "Stand03"};
    const u32 v = slot.animVariant < 3 ? slot.animVariant : 0;
    switch (state) {
    case State_Anticipate:
        anim->setAnim(StringID(Anticip[v]));
        break;
    case State_Strike:
        anim->setAnim(StringID(Catch[v]));
        break;
    case State_Track:
    case State_ReturnHome:
    case State_Wait:
    case State_Idle:
    case State_ReturnToStart:
        anim->setAnim(StringID(Stand[v]));
        break;
    default:
        break;
    }
}

void Bor_WaterHandsAIComponent::updateAttack(f32 dt) {
    const Bor_WaterHandsAIComponent_Template* tpl = getHandsTemplate();
    const f32 reach = tpl ? tpl->m_strikeReach : 0.f;
    // The index moves on at the end of the body or on a missing hand, not in the loop header,
    // because State_AtHome erases the current slot.
    for (u32 i = 0; i < m_slots.size();) {
        SlotAttack& slot = m_slots[i];
        Actor* hand = slot.hand.getActor();
        if (!hand) {
            ++i;
            continue;
        }
        Actor* target = actorOf(slot.target);
        switch (slot.state) {
        case State_Track:
            // Arrival is tested before the rest. A hand within 0.1 of an available target starts
            // the grab; otherwise an unavailable target sends it home, one in reach is followed,
            // and one that is gone or out of reach makes it wait.
            if (target && (target->get2DPos() - hand->get2DPos()).norm() <= ArrivalDistance) {
                if (isAvailable(target)) {
                    // Set after isAvailable() has answered, since this flag makes the player
                    // unavailable to every hand.
                    slot.isGrabbing = true;
                    changeState(slot, State_Anticipate);
                }
            } else if (target && !isAvailable(target)) {
                changeState(slot, State_ReturnHome);
            } else if (target && isInReach(target)) {
                slot.targetPos = target->get2DPos();
                moveHand(slot, dt, MoveFactor);
            } else {
                changeState(slot, State_Wait);
            }
            break;
        case State_Anticipate:
            if (target)
                slot.targetPos = hand->get2DPos() - unitOr0(target->get2DPos() - hand->get2DPos()) * BackOff;
            moveHand(slot, dt, MoveFactor);
            // The update that finds the timer used up makes the change: 0.5 with a dt of 0.25
            // counts down twice and strikes on the third update.
            if (slot.timer > 0.f)
                slot.timer -= dt;
            else
                changeState(slot, State_Strike);
            break;
        // There is no way out on time here. Once the frames are used up the hand stays put, and
        // the catch marker of its animation moves it to State_HitHold.
        case State_Strike:
            if (slot.strikeFrames > 0) {
                const Vec2d p = getPosHandbySnapBone(slot);
                // The aim point follows the target, so a player who gets further from catchPos
                // than the reach during the strike escapes it.
                if ((p - slot.catchPos).sqrnorm() > reach * reach) {
                    slot.missed = true;
                    changeState(slot, State_Overreach);
                } else {
                    const Vec2d u = unitOr0(hand->get2DPos() - p);
                    // Placed by the distance still to go from the aim point, not by adding a step,
                    // so the strike closes in on a moving target too. The first frame is the whole
                    // distance away, the last one step.
                    placeActor(*hand, p + u * (slot.strikeStep * f32(slot.strikeFrames)));
                    --slot.strikeFrames;
                }
            }
            break;
        case State_Overreach:
            if (slot.strikeFrames > 0) {
                const Vec2d u = unitOr0(hand->get2DPos() - slot.targetPos);
                placeActor(*hand, slot.targetPos + u * (slot.strikeStep * f32(slot.strikeFrames)));
                --slot.strikeFrames;
            }
            break;
        case State_HitHold:
            if (slot.timer > 0.f) {
                // The hand moves before the caught player is put on its bone, so the player
                // follows the new position.
                moveHand(slot, dt, MoveFactor);
                if (!slot.missed && slot.isCatching)
                    snapPlayerCaught(slot);
                slot.timer -= dt;
            } else {
                changeState(slot, State_DragHome);
            }
            break;
        case State_DragHome:
            // True means still on the way. When the hand arrives, a caught player is killed, and
            // only then is the hand sent on according to its kind.
            if (moveHand(slot, dt, MoveFactor)) {
                if (!slot.missed && slot.isCatching)
                    snapPlayerCaught(slot);
            } else {
                if (!slot.missed && slot.isCatching && target) {
                    Bor_EventInstantKill kill;
                    kill.setSender(m_actor ? m_actor->getRef() : ObjectRef());
                    target->onEvent(&kill);
                }
                if (slot.isSpawned) {
                    changeState(slot, State_AtHome);
                } else {
                    // A linked hand lets go of its target before it returns to its resting place.
                    slot.target = ObjectRef();
                    changeState(slot, State_ReturnToStart);
                }
            }
            break;
        case State_ReturnHome:
            if (!moveHand(slot, dt, MoveFactor))
                changeState(slot, State_AtHome);
            break;
        case State_ReturnToStart:
            if (!moveHand(slot, dt, MoveFactor))
                changeState(slot, State_Idle);
            break;
        case State_Wait:
            if (slot.timer > 0.f) {
                moveHand(slot, dt, MoveFactor);
                slot.timer -= dt;
            } else {
                // Spawned hands go home to be destroyed, linked ones back to where they rest.
                changeState(slot, slot.isSpawned ? State_ReturnHome : State_ReturnToStart);
            }
            break;
        case State_AtHome:
            // A linked hand that gets here simply stays until another call to changeState() moves
            // it on.
            if (slot.isSpawned) {
                // Only hands raised under their target were given an effect of their own.
                if (tpl && tpl->m_spawnUnderTarget)
                    stopFx(slot.fxHandle);
                hand->requestDestruction();
                // slot no longer refers to this hand after the erase, so the fade and the index
                // step below must both be skipped.
                m_slots.erase(m_slots.begin() + i);
                continue; // the next slot is at i now
            }
            break;
        case State_Idle:
            idleSin(slot, dt);
            break;
        default:
            break;
        }
        if (slot.isSpawned)
            if (AnimLightComponent* anim = hand->GetComponent<AnimLightComponent>()) {
                const f32 d = (hand->get2DPos() - slot.homePos).norm();
                // Fades by distance from home: 0 up to 0.1, 1 from 1.0 on, and at 0.55 it is 0.45
                // / 0.9 = 0.5. Draw() uses the same value for the arm.
                slot.alpha = d < FadeStart ? 0.f : d < FadeEnd ? (d - FadeStart) / (FadeEnd - FadeStart) : 1.f;
                anim->setAlpha(slot.alpha);
            }
        ++i;
    }
}

// Moves the hand in two smoothed stages: the lead point goes towards the goal, and the hand
// towards the lead point. Returns true while under way and false on arrival or without a hand, in
// which case nothing is moved.
bool Bor_WaterHandsAIComponent::moveHand(SlotAttack& slot, f32 dt, f32 k) {
    Actor* hand = slot.hand.getActor();
    if (!hand)
        return false;
    const Bor_WaterHandsAIComponent_Template* tpl = getHandsTemplate();
    const f32 v = tpl ? (slot.state == State_Track ? tpl->m_trackSpeed : tpl->m_moveSpeed) : 0.f;
    Vec2d m = slot.leadPos + (slot.targetPos - slot.leadPos) * k;
    const f32 step = v * dt;
    // Caps the lead point's step at the speed. With k 0.5, a goal 10 away, speed 2 and dt 0.5, the
    // wish is 5 but the step is 1; a hand starting level with the lead point then covers 0.5.
    if ((m - slot.leadPos).sqrnorm() > step * step)
        m = slot.leadPos + unitOr0(slot.targetPos - slot.leadPos) * step;
    const Vec2d h = hand->get2DPos();
    const Vec2d n = h + (m - h) * k;
    // Tracking never reports arrival, because its caller makes its own test against the target.
    if (slot.state == State_Track || (n - slot.targetPos).sqrnorm() > ArrivalDistance * ArrivalDistance) {
        slot.leadPos = m;
        placeActor(*hand, n);
        return true;
    }
    return false;
}

void Bor_WaterHandsAIComponent::idleSin(SlotAttack& slot, f32 dt) {
    // A sway of 0.1 up and down, one full swing about every 3.14 seconds. Here the timer counts
    // up, unlike in the states that wait on it.
    if (Actor* hand = slot.hand.getActor())
        placeActor(*hand, slot.targetPos + Vec2d(0.f, 0.1f * std::sin(2.f * slot.timer)));
    slot.timer += dt;
}

bool Bor_WaterHandsAIComponent::getSnapBonePos(const Actor* hand, Vec2d& out) const {
    const AnimLightComponent* anim = hand ? hand->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim)
        return false;
    const i32 bone = anim->getBoneIndex(StringID(SnapBoneId));
    // The index is signed and negative when the bone is missing, so it has to be tested before the
    // cast.
    return bone >= 0 && anim->getBonePos(u32(bone), out, 0);
}

// Gives the place the hand must take for its snap bone, not its origin, to lie on the target.
// Target (5, 2), hand (1, 1) and bone (1, 2) give an offset of (0, 1) and so the place (5, 1).
Vec2d Bor_WaterHandsAIComponent::getPosHandbySnapBone(SlotAttack& slot) const {
    Actor* hand = slot.hand.getActor();
    if (!hand)
        return Vec2d();
    Actor* target = actorOf(slot.target);
    // With no target the answer is where the hand already is, so a strike has no distance to
    // cover.
    if (!target)
        return hand->get2DPos();
    Vec2d bone;
    if (!getSnapBonePos(hand, bone))
        return Vec2d();
    return target->get2DPos() - (bone - hand->get2DPos());
}

void Bor_WaterHandsAIComponent::snapPlayerCaught(SlotAttack& slot) {
    Actor* hand = slot.hand.getActor();
    Actor* target = actorOf(slot.target);
    Vec2d bone;
    if (!hand || !target || !getSnapBonePos(hand, bone))
        return;
    // The player keeps their own depth and takes the hand's angle; this is repeated on each step
    // of the hold and the drag.
    placeActor(*target, bone);
    target->setAngle(hand->getAngle());
}

// Gives the signed turn from the hand's present heading to the target, not an absolute angle, so
// callers add the hand's own angle. An upright hand with the target straight to its right gets
// -pi/2, to its left +pi/2.
f32 Bor_WaterHandsAIComponent::getAngle(const Actor* hand, const Actor* target) {
    if (!hand || !target)
        return 0.f;
    const Vec2d up = upOf(hand->getAngle());
    const Vec2d dir = unitOr0(target->get2DPos() - hand->get2DPos());
    // Rounding can take the dot product just past 1, where acos has no result, hence the clamp.
    const f32 a = std::acos(std::clamp(dir.dot(up), -1.f, 1.f));
    return dir.cross(up) >= 0.f ? -a : a;
}

f32 Bor_WaterHandsAIComponent::getBezierAngle(SlotAttack& slot) const {
    Actor* hand = slot.hand.getActor();
    if (!hand)
        return 0.f;
    const Vec2d p0 = slot.homePos;
    const Vec2d p3 = hand->get2DPos();
    const Vec2d p2 = (p0 + p3) * 0.5f;
    // P1 (the root's normal times half the length) does not reach the end's
    // tangent.
    const Vec2d tangent = (p3 - p2) * 3.f;
    // Turns the hand along the line leading out from home, so it backs away with its fingers
    // outward. Home (0, 0) and hand (0, 2) give the tangent (0, 3), whose pi/2 becomes 0, upright;
    // hand (2, 0) gives -pi/2.
    return std::atan2(tangent.y, tangent.x) - MTH_PIBY2;
}

// Picks a goal angle for each state, then eases towards it. States without a case keep turning
// towards the last goal.
void Bor_WaterHandsAIComponent::updateRotation(f32) {
    for (SlotAttack& slot : m_slots) {
        Actor* hand = slot.hand.getActor();
        if (!hand)
            continue;
        Actor* target = actorOf(slot.target);
        f32 f = SlowTurn;
        switch (slot.state) {
        case State_Track:
            if (target && isInReach(target))
                slot.targetAngle = hand->getAngle() + getAngle(hand, target);
            break;
        case State_ReturnHome:
        case State_DragHome:
            slot.targetAngle = getBezierAngle(slot);
            break;
        case State_Anticipate:
        case State_Strike:
            // A hand whose target is gone keeps its heading.
            if (target)
                slot.targetAngle = hand->getAngle() + getAngle(hand, target);
            // Winding up and striking take the whole turn at once, so the hand points straight at
            // its target.
            f = 1.f;
            break;
        case State_Idle:
        case State_ReturnToStart:
            if (!slot.isSpawned)
                slot.targetAngle = hand->getBoundWorldInitialAngle();
            break;
        default:
            break;
        }
        // Takes the shorter way round, so a hand doesn't spin nearly a full circle when the angles
        // lie on either side of the wrap.
        slot.angle += f * getShortestAngleDelta(slot.angle, slot.targetAngle);
        hand->setAngle(slot.angle);
    }
}

void Bor_WaterHandsAIComponent::updateDeath() {
    // The second test makes the death happen once, or its animation would be restarted on each
    // update.
    if (!m_isDying || m_isDead)
        return;
    setHealth(0);
    // The death animation waits until the spawned hands have gone home and their slots have been
    // erased.
    if (!m_slots.empty())
        return;
    m_isDead = m_isDeadSaved = true;
    if (m_animComponent)
        m_animComponent->setAnim(StringID("Death"));
}

// Stretches the creature's box to take in its hands, which can be far from it, since Draw() runs
// the arms out to them.
void Bor_WaterHandsAIComponent::growAABB() {
    if (!m_actor)
        return;
    AABB box(m_actor->get2DPos());
    for (const SlotAttack& slot : m_slots) {
        Actor* hand = slot.hand.getActor();
        if (!hand)
            continue;
        const AABB& rel = hand->getRelativeAABB();
        const Vec2d p = hand->get2DPos();
        // The relative box is shifted to the hand's position: (-1, -1) to (1, 1) on a hand at (4,
        // 2) becomes (3, 1) to (5, 3).
        const AABB abs(rel.getMin() + p, rel.getMax() + p);
        hand->setAABB(abs);
        box.grow(abs);
    }
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_WaterHandsAIComponent::Draw() {
    if (!m_patchCurve || !m_actor)
        return;
    const Vec2d normal = m_patchCurve->getParentAttachNormal();
    for (SlotAttack& slot : m_slots) {
        Actor* hand = slot.hand.getActor();
        if (!hand)
            continue;
        // The arm starts at the slot's home, which for a hand raised under its target is not the
        // creature's own position.
        const Vec3d home(slot.homePos.x, slot.homePos.y, m_actor->getPos().z);
        const Vec3d end = m_patchCurve->getChildAttachPosition(hand);
        m_patchCurve->drawLink(home, normal, end, m_patchCurve->getChildAttachNormal(hand, home, hand->getPos()),
                               slot.patch, slot.alpha);
    }
}

// --- events --------------------------------------------------------------------

void Bor_WaterHandsAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // The trigger's sender is the hand and its activator the player it touched. A touch starts
        // the grab at once, whatever player the hand was after.
        Actor* player = actorOf(trigger->getActivator());
        SlotAttack* slot = findSlotByHand(trigger->getSender());
        if (!player || !slot || slot->isGrabbing || !isAvailable(player))
            return;
        // Keeps two hands from holding the same target. If hand A is after player 1 and touches
        // player 2, whom hand B is after, B is given player 1; if A had no target, B is marked as
        // having lost its own.
        for (SlotAttack& other : m_slots) {
            if (&other == slot || other.target != player->getRef())
                continue;
            if (slot->target.isValid())
                other.target = slot->target;
            else
                other.targetLost = true;
        }
        slot->target = player->getRef();
        slot->isGrabbing = true;
        changeState(*slot, State_Anticipate);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // The marker is what lands a strike, for a hit and a miss alike; State_HitHold tells them
        // apart by slot.missed. A marker from an actor that is no hand finds no slot.
        if (marker->m_name == CatchMarker)
            if (SlotAttack* slot = findSlotByHand(marker->getSender()))
                changeState(*slot, State_HitHold);
    } else if (DynamicCast<Bor_EventHandsRelease>(event)) {
        releaseAll();
    } else if (HitStim* hit = DynamicCast<HitStim>(event)) {
        receiveHit(hit);
    }
}

// Leaving the hold or the drag is enough to free a caught player, since those are the states that
// keep snapping the player to the bone.
void Bor_WaterHandsAIComponent::releaseAll() {
    for (SlotAttack& slot : m_slots)
        if (slot.state != State_None)
            changeState(slot, slot.isSpawned ? State_ReturnHome : State_ReturnToStart);
}

void Bor_WaterHandsAIComponent::receiveHit(HitStim* stim) {
    // One hit kills, and hits that follow are ignored, so the reward is given once.
    if (m_isDying || !stim || !m_actor)
        return;
    m_isDying = true;
    // The killing hit is what is saved: linked hands never leave the slots,
    // so waiting for them to empty would never mark the creature dead.
    m_isDeadSaved = true;
    if (m_animComponent) {
        m_animComponent->setAnim(StringID("Hit"));
        if (GameManager* game = GameManager::instance()) {
            Bor_EventSpawnRewardGlet reward;
            reward.setSender(m_actor->getRef());
            reward.m_scene = m_actor->getScene();
            reward.m_spawnPos = m_actor->getPos();
            // The sender of the hit is credited with the reward.
            reward.m_earner = stim->getSender();
            reward.m_ejectionAxis = Vec2d(0.f, 1.f);
            game->onEvent(&reward);
        }
    }
    if (m_fxControllerComponent) {
        const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
    for (SlotAttack& slot : m_slots) {
        // Linked hands go home here too, rather than to their resting place as in releaseAll().
        // The change keeps slot.target, so the player can still be told to break free.
        changeState(slot, State_ReturnHome);
        if (Actor* target = actorOf(slot.target)) {
            Bor_EventHandsRelease release;
            release.setSender(m_actor->getRef());
            target->onEvent(&release);
        }
    }
}

} // namespace ZOK
