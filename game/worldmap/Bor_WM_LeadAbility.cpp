/*
 * Turns stored player input into movement between spots and leaves a trail of records for
 * followers to read back later. Receive only stores input; update uses it in a fixed order: find a
 * first spot if there is no state yet, applyInput, updateMove, then wipe the input. A move lives
 * in m_path, m_step and m_trajectory: findMove fills the path, stepMove loads one segment,
 * updateMove advances it. changeStateInternal makes the state changes and keeps m_standSpot filled
 * while standing and empty on the way. signalFollowing sets the delay with which getMoveRecord
 * picks a follower's record.
 */
#include "game/worldmap/Bor_WM_LeadAbility.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MusicManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_PathSearch.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

namespace {

// Falls back to player 0 both without a game manager and when the manager reports 0xFFFFFFFF, so
// callers can use the result as an index without a further test.
u32 leadMainPlayerIndex() {
    const GameManager* game = GameManager::instance();
    const u32 main = game ? game->getMainIndexPlayer() : 0;
    return main == 0xFFFFFFFFu ? 0 : main;
}

TrajectoryNodeComponent* leadNodeOf(const Actor* actor) {
    return actor ? actor->GetComponent<TrajectoryNodeComponent>() : nullptr;
}

TrajectoryNodeComponent* leadNodeOf(const ActorRef& ref) { return leadNodeOf(ref.getActor()); }

// A vector shorter than about 1e-5 comes back as zero instead of being divided by a tiny length.
// Its dot product with anything is 0, which leadAngleBetween turns into 90 degrees, outside the
// default 45 degree limits.
Vec2d leadNormalised(const Vec2d& v) {
    const f32 sq = v.x * v.x + v.y * v.y;
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

// Radians from 0 to pi, for unit vectors only. The clamp matters because rounding can push the dot
// product of two equal directions just above 1, where acos returns NaN and the angle comparisons
// in findMove would fail.
f32 leadAngleBetween(const Vec2d& a, const Vec2d& b) { return std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.f, 1.f)); }

f32 leadLengthOf(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

// --- template ----------------------------------------------------------------

void Bor_WM_BaseAbility_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_WM_LeadAbility_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_WM_BaseAbility_Template::SerializeImpl(serializer, flags);
    // The fields carry no name, so their order is the record's layout: moving a line here changes
    // which value lands in which member.
    serializer->Serialize(nullptr, m_defaultSpotPath);
    serializer->Serialize(nullptr, m_moveAngle);
    serializer->Serialize(nullptr, m_reverseAngle);
    serializer->Serialize(nullptr, m_walkSpeed);
    serializer->Serialize(nullptr, m_walkAccel);
    serializer->Serialize(nullptr, m_walkBlend);
    serializer->Serialize(nullptr, m_runSpeed);
    serializer->Serialize(nullptr, m_runAccel);
    serializer->Serialize(nullptr, m_runBlend);
    serializer->Serialize(nullptr, m_zOffset);
    serializer->Serialize("VAL", m_followerOffsets, flags);
}

// --- ability -----------------------------------------------------------------

Bor_WM_LeadAbility::~Bor_WM_LeadAbility() {
    if (m_listening)
        if (GameManager* game = GameManager::instance())
            game->removeInputListener(this);
}

const Bor_WM_LeadAbility_Template* Bor_WM_LeadAbility::leadTemplate() const {
    return static_cast<const Bor_WM_LeadAbility_Template*>(m_template);
}

void Bor_WM_LeadAbility::onBecomeActive(u32 playerIndex) {
    Bor_WM_BaseAbility::onBecomeActive(playerIndex);
    GameManager* game = GameManager::instance();
    // m_listening keeps a second activation from registering the listener twice. It stays 0 when
    // there is no game manager, so a later activation can still register.
    if (!m_listening && game) {
        game->addGamePlayInputListener(this);
        game->addCheatInputListener(this);
        m_listening = 1;
    }
    if (m_actor)
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->registerSubject(m_actor->getRef(), 0.f, 1, 1, 0);
}

void Bor_WM_LeadAbility::onBecomeInactive() {
    Bor_WM_BaseAbility::onBecomeInactive();
    // The spot has to be told before m_standSpot is emptied below, since getStandSpot finds it
    // through that reference.
    if (Bor_WM_SpotComponent* spot = getStandSpot())
        spot->onExit();
    if (m_listening) {
        if (GameManager* game = GameManager::instance())
            game->removeInputListener(this);
        m_listening = 0;
    }
    m_standSpot = ActorRef();
    for (u32 i = 0; i < wmlead::FollowerSlots; ++i) {
        m_following[i] = 0;
        m_frameOffset[i] = 0;
    }
    // Old records would otherwise be replayed after the next activation, from wherever the
    // character was before.
    clearRecords();
    if (m_actor)
        m_actor->getBinding()->clear();
}

void Bor_WM_LeadAbility::clearRecords() {
    for (MoveRecord& record : m_records)
        record = MoveRecord();
    m_writeIndex = 0;
}

// Called between updates, so it only notes values. Input from players other than the main one is
// dropped, as is everything during a pause. Buttons count as held for any value above 0, while the
// stick axes are kept raw.
void Bor_WM_LeadAbility::Receive(u32 player, f32 value, StringID const& action) {
    const GameManager* game = GameManager::instance();
    if (!game || player != leadMainPlayerIndex() || game->isInPause())
        return;
    switch (action.getId()) {
    case wmlead::ActionConfirm:
        m_confirm = value > 0.f;
        break;
    case wmlead::ActionBack:
        m_back = value > 0.f;
        break;
    case wmlead::ActionRoom:
        m_room = value > 0.f;
        break;
    case wmlead::ActionStickX:
        m_stick.x = value;
        break;
    case wmlead::ActionStickY:
        m_stick.y = value;
        break;
    case wmlead::ActionRun:
        m_runHeld = value > 0.f;
        break;
    default:
        break;
    }
}

// Run after each completed update, so a button or stick direction lasts for one frame unless
// Receive delivers it again.
void Bor_WM_LeadAbility::clearListener() {
    m_confirm = m_back = m_room = m_runHeld = 0;
    m_stick = Vec2d(0.f, 0.f);
}

Bor_WM_SpotComponent* Bor_WM_LeadAbility::getSpot(const ActorRef& ref) {
    const Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Bor_WM_SpotComponent>() : nullptr;
}

Bor_WM_SpotComponent* Bor_WM_LeadAbility::getStandSpot() const { return getSpot(m_standSpot); }

// A reference that does not lead to a spot component gives the plain standing state.
u32 Bor_WM_LeadAbility::standStateOf(const ActorRef& spot) const {
    const Bor_WM_SpotComponent* component = getSpot(spot);
    return component && component->getAltStand() ? WMState_StandSwim : WMState_Stand;
}

// Adds the template's depth offset to z, so callers pass the position of the spot or path, not one
// already offset.
void Bor_WM_LeadAbility::placeAt(const Vec3d& pos) {
    if (!m_actor)
        return;
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    m_actor->setPos(Vec3d(pos.x, pos.y, pos.z + (tpl ? tpl->m_zOffset : 0.f)));
}

void Bor_WM_LeadAbility::update(f32 dt) {
    if (!m_controller)
        return;
    // 1.
    if (m_controller->getState() == WMState_None) {
        // Set again on every try, so that the spot finally found is entered as a first one. Until
        // findStandNodeRef succeeds, the update ends here: no input is applied and no record is
        // written.
        m_firstEnter = 1;
        if (!findStandNodeRef())
            return;
    }
    // 2.
    if (!m_unlockTriggered) {
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->triggerWorldMapUnlockSequence(m_standSpot);
        // Never set back to 0 in this class, so the unlock sequence is asked for once per ability,
        // even across later activations.
        m_unlockTriggered = 1;
    }
    // 3.
    applyInput();
    updateMove(dt);
    clearListener();
}

// Looks for the starting spot by priority: the game's current level, then its current world, then
// the template's default path. The chosen path is final: if it does not lead to an actor with both
// a trajectory node and a spot component, the lower choices are not tried, and update asks again
// next frame.
bool Bor_WM_LeadAbility::findStandNodeRef() {
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    Bor_GameManager* game = Bor_GameManager::get();
    ObjectPath path;
    if (tpl)
        path.fromString(tpl->m_defaultSpotPath.cStr());
    if (game) {
        const ObjectPath level = game->getWMCurrentLevelObjectPath();
        const ObjectPath world = game->getWMCurrentWorldObjectPath();
        if (!level.isEmpty()) {
            path = level;
            if (game->getWMCurrentLevelTag() != StringID(wmlead::FinalWorldTag))
                m_canSelectWorld = 1;
        } else if (!world.isEmpty()) {
            path = world;
        }
    }
    Pickable* object = path.isEmpty() ? nullptr : SceneObjectPathUtils::getObjectFromAbsolutePath(path);
    if (!object || object->getObjectType() != BaseObject::eActor)
        return false;
    Actor* actor = static_cast<Actor*>(object);
    if (!leadNodeOf(actor) || !actor->GetComponent<Bor_WM_SpotComponent>())
        return false;
    const ActorRef spot(actor);
    changeStateInternal(standStateOf(spot), spot);
    // Done after the state change, which has moved the character onto the spot. Taken earlier, the
    // previous position would be the one from before the placement.
    if (m_actor)
        m_controller->setPrevPos(Vec2d(m_actor->getPos().x, m_actor->getPos().y));
    return true;
}

// Leaves the old spot before entering the new one. Callers should pass a copy rather than
// m_standSpot itself, because the reference is emptied halfway through when the character was
// standing.
void Bor_WM_LeadAbility::changeStateInternal(u32 state, const ActorRef& spot) {
    if (!m_controller)
        return;
    const u32 current = m_controller->getState();
    // A walk that continues into another walking segment ends here, as both the state and the
    // empty spot match. A different spot in the same standing state still goes through.
    if (state == current && spot == m_standSpot)
        return;
    if (current == WMState_Stand || current == WMState_StandSwim) {
        if (Bor_WM_SpotComponent* old = getStandSpot())
            old->onExit();
        m_standSpot = ActorRef();
    }
    if (state == WMState_Stand || state == WMState_StandSwim) {
        if (Actor* actor = spot.getActor()) {
            placeAt(actor->getPos());
            if (Bor_WM_SpotComponent* component = actor->GetComponent<Bor_WM_SpotComponent>())
                component->onEnter(m_firstEnter);
            m_firstEnter = 0;
        }
        m_standSpot = spot;
        // Standing and having a path exclude each other, so whatever is left of the move is
        // dropped and the next walk starts from speed 0.
        m_trajectory.reset();
        m_path.clear();
        m_speed = m_speedVel = 0.f;
    }
    m_controller->changeState(state);
}

// Chooses the neighbour whose direction from the start lies closest to dir, which must be a unit
// vector. With neighbours at (10, 0) and (0, 10) from the start and a stick of (0.8, 0.6), the
// angles are about 37 and 53 degrees, so the first wins and passes the default limit of 45. A
// false result leaves path and state as they were.
bool Bor_WM_LeadAbility::findMove(const Vec2d& dir, const ActorRef& from) {
    TrajectoryNodeComponent* start = leadNodeOf(from);
    if (!start || !start->getActor())
        return false;
    TrajectoryNodeComponent::NodeList candidates;
    // Children and parents are both candidates, so a link can be walked in either direction
    // whichever end declares it.
    start->getChildNodes(candidates, 0);
    start->getParentNodes(candidates, 0);
    const Vec3d& origin = start->getActor()->getPos();
    i32 best = -1;
    f32 bestAngle = 0.f;
    TrajectoryNodeComponent::NodeList bestChain;
    for (u32 i = 0; i < candidates.size(); ++i) {
        TrajectoryNodeComponent* candidate = candidates[i];
        Actor* candidateActor = candidate ? candidate->getActor() : nullptr;
        if (!candidateActor)
            continue;
        TrajectoryNodeComponent::NodeList chain;
        const Bor_WM_SpotComponent* target = candidateActor->GetComponent<Bor_WM_SpotComponent>();
        if (!target) {
            // A plain node is only a waypoint, so the search runs on to the spot behind it. Start
            // and candidate count as visited from the outset, to keep the search from turning back
            // through them.
            TrajectoryNodeComponent::NodeList visited;
            visited.push_back(start);
            visited.push_back(candidate);
            if (!wmpath::findSpot(candidate, chain, visited, 1) || chain.empty())
                continue;
            const Actor* last = chain[chain.size() - 1]->getActor();
            target = last ? last->GetComponent<Bor_WM_SpotComponent>() : nullptr;
        }
        // The access test applies to the spot at the end of the chain, whereas the angle below is
        // measured to the first node, the way the character will set off.
        if (!target || !target->isAccessible())
            continue;
        const Vec3d& p = candidateActor->getPos();
        const Vec2d d = leadNormalised(Vec2d(p.x - origin.x, p.y - origin.y));
        const f32 angle = leadAngleBetween(d, dir);
        // On equal angles the earlier candidate stays, as only a strictly smaller one replaces it.
        if (best < 0 || angle < bestAngle) {
            best = i32(i);
            bestAngle = angle;
            bestChain = chain;
        }
    }
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    const f32 widest = tpl ? tpl->m_moveAngle.ToRadians() : 0.78539816f;
    if (best < 0 || bestAngle > widest)
        return false;
    m_path.clear();
    // Copied into the path before stepMove, because from may be m_standSpot itself, which
    // stepMove's state change empties.
    m_path.push_back(from);
    m_path.push_back(ActorRef(candidates[u32(best)]->getActor()));
    for (u32 i = 0; i < bestChain.size(); ++i)
        m_path.push_back(ActorRef(bestChain[i]->getActor()));
    stepMove(0);
    return true;
}

// Loads the segment from entry i to entry i + 1, with one neighbour before and two after; those
// beyond the ends of the path are passed as null. An index past the end changes nothing.
void Bor_WM_LeadAbility::stepMove(u32 i) {
    const u32 n = u32(m_path.size());
    if (i >= n)
        return;
    const TrajectoryNodeComponent* prev = i > 0 ? leadNodeOf(m_path[i - 1]) : nullptr;
    const TrajectoryNodeComponent* next = i + 1 < n ? leadNodeOf(m_path[i + 1]) : nullptr;
    const TrajectoryNodeComponent* nextNext = i + 2 < n ? leadNodeOf(m_path[i + 2]) : nullptr;
    m_trajectory.init(prev, leadNodeOf(m_path[i]), next, nextNext);
    m_step = i;
    // The kind belongs to the segment just loaded, so it can only be read after init.
    const u32 kind = m_trajectory.m_curToNext.m_type.getId();
    u32 state = WMState_Walk;
    bool lock = false;
    if (kind == wmlead::SegmentJump)
        state = WMState_Jump;
    else if (kind == wmlead::SegmentSwim) {
        state = WMState_Swim;
        lock = true;
    } else if (kind == wmlead::SegmentJumpAlt)
        state = WMState_JumpAlt;
    else if (kind == wmlead::SegmentMoveAlt)
        state = WMState_MoveAlt;
    else
        lock = true;
    changeStateInternal(state, ActorRef());
    // updateMove clears this lock at its start. When a new segment begins inside updateMove, the
    // lock therefore survives exactly one applyInput, and the player cannot turn around in the
    // frame right after the change.
    if (lock)
        m_reverseLocked = 1;
}

// Turns around in the middle of a segment when the stick points back toward the node just left,
// within the template's reverse angle. Returns false and changes nothing otherwise.
bool Bor_WM_LeadAbility::reverseMove(const Vec2d& stick) {
    const TrajectoryNodeComponent* cur = m_trajectory.getCurrentNode();
    const TrajectoryNodeComponent* next = m_trajectory.getNextNode();
    if (!cur || !next || !cur->getActor() || !next->getActor())
        return false;
    const Vec3d& a = cur->getActor()->getPos();
    const Vec3d& b = next->getActor()->getPos();
    const Vec2d back = leadNormalised(Vec2d(a.x - b.x, a.y - b.y));
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    const f32 widest = tpl ? tpl->m_reverseAngle.ToRadians() : 0.78539816f;
    if (leadAngleBetween(back, stick) > widest)
        return false;
    std::reverse(m_path.begin(), m_path.end());
    // Keeps the character on the same stretch, counted from the other end. In a path of 4 entries,
    // step 0 runs between entries 0 and 1; after the reversal these are entries 3 and 2, so the
    // step becomes 4 - 0 - 2 = 2.
    m_step = u32(m_path.size()) - m_step - 2;
    m_trajectory.reverse();
    m_speed = m_speedVel = 0.f;
    return true;
}

// Handles at most one request per frame, in the order stick, confirm, back, room; each branch
// taken returns before the next is looked at.
void Bor_WM_LeadAbility::applyInput() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!m_controller || !game)
        return;
    // 1. A transition sequence holds the party.
    if (game->getActiveSequenceCount() > 0) {
        m_controller->setRun(0);
        return;
    }
    // 2.
    m_controller->setRun(m_runHeld);
    const bool moving = m_controller->isMoving();
    // 3.
    if (leadLengthOf(m_stick) > wmlead::StickDeadZone) {
        const Vec2d stick = leadNormalised(m_stick);
        if (!moving)
            findMove(stick, m_standSpot);
        else if ((m_controller->getState() == WMState_Walk || m_controller->getState() == WMState_Swim) &&
                 m_controller->getUTurnType() == 0 && !m_reverseLocked)
            reverseMove(stick);
        // A stick past the dead zone uses up the frame even when no move was found, so buttons
        // held with it have no effect.
        return;
    }
    // 4.
    if (!moving && m_confirm) {
        Bor_WM_SpotComponent* spot = getStandSpot();
        if (!spot)
            return;
        ++m_actionCount;
        spot->onAction();
        // onAction has already run for every kind of spot; only world spots go further. The final
        // world gets nothing beyond onAction, and the costume room needs the main player to be in
        // world-map mode.
        if (spot->IsClassCRC(Bor_WM_WorldSpotComponent::GetClassCRCStatic())) {
            const u32 tag = spot->getTag().getId();
            if (tag == wmlead::CostumeRoomTag) {
                const Player* main = game->getPlayer(leadMainPlayerIndex());
                if (main && main->getCurrentGameMode() == wmcontroller::WorldMapMode)
                    game->triggerChangeRoomSequence(1);
            } else if (tag != wmlead::FinalWorldTag) {
                startTeleportToLevelSelection();
            }
        }
        return;
    }
    // 5.
    if (m_back) {
        // The flag is 0 on world spots reached by teleport, where there is no level selection to
        // go back from.
        if (m_canSelectWorld)
            startTeleportToWorldSelection();
        return;
    }
    // 6.
    if (m_room) {
        if (MusicManager* music = MusicManager::instance())
            music->stop(2, 0.5f);
        game->triggerChangeRoomSequence(1);
    }
}

void Bor_WM_LeadAbility::updateMove(f32 dt) {
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    if (m_controller && m_controller->isMoving() && tpl) {
        // 2.
        m_reverseLocked = 0;
        TrajectoryNodeComponent* node = m_trajectory.getCurrentNode();
        if (node && m_actor) {
            // 3.
            const f32 target = m_runHeld ? tpl->m_runSpeed : tpl->m_walkSpeed;
            const f32 accel = m_runHeld ? tpl->m_runAccel : tpl->m_walkAccel;
            const f32 blend = m_runHeld ? tpl->m_runBlend : tpl->m_walkBlend;
            // Two smoothing steps in a row: m_speedVel chases the target and m_speed chases
            // m_speedVel. With target 2 and both factors 0.5, the first frame gives 1 and 0.5, the
            // second 1.5 and 1. The factors apply per frame; dt enters only in the distance.
            m_speedVel += (target - m_speedVel) * accel;
            m_speed += (m_speedVel - m_speed) * blend;
            m_trajectory.m_distance += m_speed * dt;
            // 4.
            Vec3d pos = m_actor->getPos();
            Vec3d dir(1.f, 0.f, 0.f);
            int flipped = m_actor->isFlipped();
            const int hold = 0;
            bool stillMoving = true;
            // A true result from move is taken as the end of the segment. The loop then goes on
            // with the next one in the same frame, so a fast character can cross several short
            // segments without stopping at each node.
            while (node && node->move(m_trajectory, hold, pos, dir, flipped)) {
                const u32 n = u32(m_path.size());
                // Segments number n - 2 at most. With 3 entries, step 0 continues to step 1, and
                // step 1 is the last. The test for n >= 2 comes first because n is unsigned and n
                // - 2 would wrap.
                if (n >= 2 && m_step < n - 2) {
                    stepMove(m_step + 1);
                    node = m_trajectory.getCurrentNode();
                    continue;
                }
                // A copy, since the path it comes from is cleared two lines further on and again
                // in findMove.
                const ActorRef last = n ? m_path[n - 1] : ActorRef();
                m_trajectory.reset();
                m_path.clear();
                // With the stick still held, the character passes through the spot without
                // standing on it: neither onEnter nor onExit is called there, and the speed
                // carries over.
                if (leadLengthOf(m_stick) > wmlead::StickDeadZone && findMove(leadNormalised(m_stick), last))
                    break;
                if (getSpot(last))
                    changeStateInternal(standStateOf(last), last);
                // changeStateInternal has already placed the character on the spot, so the
                // position worked out by move must not be written over it.
                stillMoving = false;
                break;
            }
            // 5.
            if (stillMoving && m_controller->isMoving())
                placeAt(pos);
        }
    } else {
        // 1.
        m_speed = m_speedVel = 0.f;
    }
    // 6.
    MoveRecord& record = m_records[m_writeIndex % wmlead::RecordCount];
    record.m_valid = 1;
    record.m_pos = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    record.m_adjust = computeAdjustFactor();
    record.m_run = m_controller ? m_controller->isRunning() : 0;
    record.m_state = m_controller ? m_controller->getState() : 0;
    // The count runs on and is reduced to a ring index only on access. A record is also written
    // while standing, which lets delayed followers finish the way to the spot.
    ++m_writeIndex;
    // 7. The delays ease one record per frame toward their slot's.
    for (u32 slot = 1; slot < wmlead::FollowerSlots; ++slot) {
        if (!m_following[slot])
            continue;
        // Slot 0 needs no easing, as its goal is always 20. If slot 0 stops following, slot 1 goes
        // from 40 to 20 over 20 frames, reading two records ahead per frame. When a delay grows,
        // the follower stays on one record until the goal is reached.
        const u32 goal = computeFrameOffset(slot);
        if (m_frameOffset[slot] < goal)
            ++m_frameOffset[slot];
        else if (m_frameOffset[slot] > goal)
            --m_frameOffset[slot];
    }
}

// Gives the share of the formation offset to apply. On a path of several segments it falls from 1
// to 0 over the first, stays 0 in between and rises to 1 over the last. A single segment has to do
// both: 1 at progress 0, 0 at 0.5 and 1 again at 1.
f32 Bor_WM_LeadAbility::computeAdjustFactor() const {
    if (!m_controller || !m_controller->isMoving())
        return 1.f;
    const f32 t = m_trajectory.m_progress;
    const u32 n = u32(m_path.size());
    const u32 s = m_step;
    if (s == 0 && n <= 2)
        return 2.f * std::fabs(t - 0.5f);
    if (s == 0)
        return 1.f - t;
    if (n >= 2 && s == n - 2)
        return t;
    if (n >= 1 && s == n - 1)
        return 1.f;
    return 0.f;
}

u32 Bor_WM_LeadAbility::getFollowerSlot(u32 playerIndex) const {
    const u32 leader = m_playerIndex;
    if (playerIndex == leader || playerIndex >= 4)
        return 0;
    // Closes the gap the leader leaves. With leader 1, players 0, 2 and 3 get slots 0, 1 and 2.
    // Without a leader the index is kept, and index 3 then falls back to slot 0.
    const u32 slot = leader != NoPlayer && playerIndex > leader ? playerIndex - 1 : playerIndex;
    return slot < wmlead::FollowerSlots ? slot : 0;
}

u32 Bor_WM_LeadAbility::computeFrameOffset(u32 slot) const {
    u32 below = 0;
    for (u32 i = 0; i < slot && i < wmlead::FollowerSlots; ++i)
        if (m_following[i])
            ++below;
    // With all three slots following, slot 2 gets 20 * 3 = 60, the full length of the ring and so
    // its oldest record. A larger step or another slot needs a longer ring.
    return wmlead::RecordsPerFollower * (1 + below);
}

// With 5 records written and a delay of 20 the result is 0, the first record, where unsigned
// subtraction would wrap to a huge index.
u32 Bor_WM_LeadAbility::recordIndex(u32 writeIndex, u32 offset) {
    const i64 index = i64(writeIndex) - i64(offset);
    return index > 0 ? u32(index) : 0;
}

Bor_WM_LeadAbility::MoveRecord Bor_WM_LeadAbility::getMoveRecord(u32 playerIndex) const {
    const u32 slot = getFollowerSlot(playerIndex);
    // Works on a copy, so the offset added below never reaches the ring, which other followers
    // read too. Right after a reset the copy has m_valid 0.
    MoveRecord record = m_records[recordIndex(m_writeIndex, m_frameOffset[slot]) % wmlead::RecordCount];
    const Bor_WM_LeadAbility_Template* tpl = leadTemplate();
    // A template with more offsets than there are slots is ignored as a whole, and a shorter list
    // leaves the remaining slots without an offset. An offset of 2 with an adjust of 0.5 moves the
    // follower by 1.
    if (tpl && tpl->m_followerOffsets.size() <= wmlead::FollowerSlots && slot < tpl->m_followerOffsets.size()) {
        const Vec3d& offset = tpl->m_followerOffsets[slot];
        record.m_pos = Vec3d(record.m_pos.x + offset.x * record.m_adjust, record.m_pos.y + offset.y * record.m_adjust,
                             record.m_pos.z + offset.z * record.m_adjust);
    }
    return record;
}

void Bor_WM_LeadAbility::signalFollowing(Actor* follower, u32 playerIndex, int following) {
    const u32 slot = getFollowerSlot(playerIndex);
    m_following[slot] = following ? 1 : 0;
    // This slot takes its delay at once, while slots above it drift to their new goals in
    // updateMove.
    m_frameOffset[slot] = computeFrameOffset(slot);
    if (!follower || !m_actor)
        return;
    if (following)
        m_actor->getBinding()->bindChild(follower->getRef());
    else
        m_actor->getBinding()->queueChildRemoval(follower->getRef());
}

void Bor_WM_LeadAbility::teleport(Actor* spot) {
    if (!spot || !leadNodeOf(spot) || !spot->GetComponent<Bor_WM_SpotComponent>() || !m_controller)
        return;
    // Must be settled per destination: going back to world selection makes sense from a level
    // spot, not from a world spot.
    m_canSelectWorld = spot->GetComponent<Bor_WM_WorldSpotComponent>() ? 0 : 1;
    m_firstEnter = 1;
    const ActorRef ref(spot);
    changeStateInternal(standStateOf(ref), ref);
    if (m_actor)
        m_controller->setPrevPos(Vec2d(m_actor->getPos().x, m_actor->getPos().y));
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(spot->getPos());
    // Comes last so that followers do not retrace the way from the old place. The delays are kept,
    // and followers read record 0 until the write count has passed their delay.
    clearRecords();
}

// The level spots are found among the linked children of the world spot the character stands on,
// so without a spot or a LinkComponent nothing happens.
void Bor_WM_LeadAbility::startTeleportToLevelSelection() {
    Bor_GameManager* game = Bor_GameManager::get();
    const Actor* stand = m_standSpot.getActor();
    LinkComponent* link = stand ? stand->GetComponent<LinkComponent>() : nullptr;
    if (!game || !link)
        return;
    for (const ChildEntry& entry : link->getChildren()) {
        Pickable* object = link->getChildObject(entry.getPath());
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        Actor* actor = static_cast<Actor*>(object);
        if (actor->GetComponent<Bor_WM_LevelSpotComponent>())
            game->triggerWorldMapTeleportSequence(m_standSpot, ActorRef(actor));
    }
}

// The destination is the world the game currently records. If its path is empty or leads to no
// actor, the request is dropped silently.
void Bor_WM_LeadAbility::startTeleportToWorldSelection() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const ObjectPath world = game->getWMCurrentWorldObjectPath();
    Pickable* object = world.isEmpty() ? nullptr : SceneObjectPathUtils::getObjectFromAbsolutePath(world);
    if (object && object->getObjectType() == BaseObject::eActor)
        game->triggerWorldMapTeleportSequence(m_standSpot, ActorRef(static_cast<Actor*>(object)));
}

} // namespace ZOK
