/*
 * Finds what a punch touches and hits it, step by step as the animation plays. Markers arriving in
 * onEvent supply the hit area and set the fill and release flags, and update acts on those flags
 * each frame. Both paths go through calculateHitQueue, which turns physics contacts into a short
 * queue ordered by distance. Accumulating passes look ahead and feed the animation inputs, while
 * releasing passes send the queue as punches and empty it. The shape, the queue and the list of
 * entries already struck are shared by all these steps, so the order of clearing, filling and
 * releasing matters.
 */
#include "game/friends/nodes/Bor_BTActionHitTarget.h"

#include <cmath>

#include "core/math/MathConstants.h"

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

using namespace friendfacts;

namespace {

const StringID s_hitWallFx("HitWallFx");

// The actor a contact belongs to: the owner of a touched polyline, or the
// touched actor.
Actor* hitContactActor(const SCollidableContact& contact) {
    // Null has two sources here: a polyline without an owner, or a touched object that is neither
    // polyline nor actor. hitQueueApplyFilter tells them apart with its own polyline test.
    BaseObject* touched = contact.m_owner.getObject();
    if (PolyLine* polyline = DynamicCast<PolyLine>(touched))
        return polyline->getOwnerActor();
    return DynamicCast<Actor>(touched);
}

// The edge of a contact on a polyline registered in physics, or null.
const PolyLineEdge* hitRegisteredEdge(const ObjectRef& owner, u32 edgeIndex) {
    // The index is tested against the edge count before getEdgeAt, so a contact without an edge,
    // or with an index past the end, gives null. Callers read null as "no material to look at".
    PolyLine* polyline = DynamicCast<PolyLine>(owner.getObject());
    if (!polyline || !polyline->isPhysRegistered() || edgeIndex == PhysNoEdge ||
        edgeIndex >= AIUtils::getEdgeCount(polyline))
        return nullptr;
    return &polyline->getEdgeAt(edgeIndex);
}

// An entry's identity is all three values. Two edges of one actor are therefore two entries, and
// each can be queued and struck separately in the same window.
bool sameHitEntry(const ObjectRef& actorA, const ObjectRef& polyA, u32 edgeA, const ObjectRef& actorB,
                  const ObjectRef& polyB, u32 edgeB) {
    return actorA == actorB && polyA == polyB && edgeA == edgeB;
}

} // namespace

// --- the template -----------------------------------------------------------------

void Bor_BTActionHitTarget_Template::AttackData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // The order of these calls is the record's layout, so moving one misreads existing data. The
    // five values make up the 20 bytes declared in MinBytes; a new field has to raise that number
    // too.
    serializer->Serialize(nullptr, m_punchType);
    serializer->Serialize(nullptr, m_attackLevel);
    serializer->Serialize(nullptr, m_stimParam);
    serializer->Serialize(nullptr, m_repeatDuration);
    serializer->Serialize(nullptr, m_anim);
}

void Bor_BTActionHitTarget_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_attacks, flags);
    serializer->Serialize(nullptr, m_hitFxBone);
}

BTNode* Bor_BTActionHitTarget_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionHitTarget();
}

u32 Bor_BTActionHitTarget_Template::getNodeClassCRC() const { return Bor_BTActionHitTarget::GetClassCRCStatic(); }

// --- the node -----------------------------------------------------------------------

const Bor_BTActionHitTarget_Template* Bor_BTActionHitTarget::getHitTemplate() const {
    return DynamicCast<Bor_BTActionHitTarget_Template>(m_template);
}

// m_currentAttack starts as NoIndex, which is past the end of the list, so the result is null
// until chooseAttack has run. Callers have to handle that null: update ends the node and
// updateAnimInput sends type 0.
const Bor_BTActionHitTarget_Template::AttackData* Bor_BTActionHitTarget::getCurrentAttack() const {
    const Bor_BTActionHitTarget_Template* tpl = getHitTemplate();
    return tpl && m_currentAttack < tpl->m_attacks.size() ? &tpl->m_attacks[m_currentAttack] : nullptr;
}

void Bor_BTActionHitTarget::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    if (!actor)
        return;
    // The pointers are looked up once and kept for the node's life without owning the components.
    // Each stays null when the actor lacks the component, which is why the later steps test them
    // before use.
    m_animComponent = actor->GetComponent<AnimatedComponent>();
    m_physComponent = actor->GetComponent<PhysComponent>();
    m_fxController = actor->GetComponent<FXControllerComponent>();
    if (tree) {
        // The tree, not the node, is registered as the listener for both marker kinds. Without a
        // tree nothing is registered here.
        actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), tree);
        actor->registerEvent(AnimPolylineEvent::GetClassCRCStatic(), tree);
    }
}

bool Bor_BTActionHitTarget::validate(Actor* actor) const {
    const Bor_BTActionHitTarget_Template* tpl = getHitTemplate();
    if (!actor || !tpl || !actor->GetComponent<AnimatedComponent>() || !actor->GetComponent<PhysComponent>() ||
        tpl->m_attacks.empty())
        return false;
    // Every attack needs an animation, not just the first, because chooseAttack may draw any of
    // them. One invalid entry refuses the whole node.
    for (const Bor_BTActionHitTarget_Template::AttackData& attack : tpl->m_attacks)
        if (!attack.m_anim.isValid())
            return false;
    return true;
}

void Bor_BTActionHitTarget::emptyWindow() {
    m_hitQueue.clear();
    m_alreadyHit.clear();
}

void Bor_BTActionHitTarget::onActivate() {
    // The attack is chosen first because it sets the animation and rewinds the timer. The rest
    // then clears what an earlier activation left in the window and its flags.
    chooseAttack();
    m_hitResult = 0;
    m_fill = false;
    m_release = false;
    m_enemyContact = false;
    m_hitReach = 1.f;
    if (m_animComponent)
        m_animComponent->resetCurTime();
    emptyWindow();
    // With no points, fillHitQueue and calculateHitQueue do nothing. A release window opened by a
    // plain marker before any polyline marker has arrived thus hits nothing, instead of reusing
    // the area of the last activation.
    m_hitShapePoints.clear();
    if (Blackboard* facts = getBlackboard())
        facts->setInternalFact<bool>(StringID(HitInProgress), true);
}

void Bor_BTActionHitTarget::onDeactivate() {
    // The fact is removed rather than set to false, so a reader has to treat its absence as "no
    // hit going on".
    if (Blackboard* facts = getBlackboard())
        facts->removeFact(StringID(HitInProgress));
}

void Bor_BTActionHitTarget::chooseAttack() {
    const Bor_BTActionHitTarget_Template* tpl = getHitTemplate();
    // 1.
    m_previousAttack = m_currentAttack;
    if (!tpl || tpl->m_attacks.empty())
        return;
    // 2.
    const u32 count = tpl->m_attacks.size();
    if (count > 1) {
        Seeder& seeder = Seeder::getSharedSeeder();
        // On the first activation the previous index is NoIndex, which no remainder can equal, so
        // one draw is enough. With three attacks a drawn 7 gives index 1; if 1 was the previous
        // attack, up to three more draws follow and the last one stands even if it is 1 again. The
        // limit keeps the loop finite.
        u32 index = seeder.GetU32() % count;
        for (int draw = 1; draw < 4 && index == m_previousAttack; ++draw)
            index = seeder.GetU32() % count;
        m_currentAttack = index;
    } else {
        m_currentAttack = 0;
    }
    const Bor_BTActionHitTarget_Template::AttackData& attack = tpl->m_attacks[m_currentAttack];
    // 3.
    m_chargePending = attack.m_punchType == Bor_BTActionHitTarget_Template::Punch_Charge;
    m_punchUp = 0;
    m_attackTimer = 0.f;
    // 4.
    if (m_animComponent) {
        m_animComponent->setAnim(attack.m_anim, 0xFFFFFFFFu);
        // The tree is reset after setAnim, so that it restarts with the new animation already set.
        m_animComponent->resetTree();
    }
}

// --- each frame ------------------------------------------------------------------------

bool Bor_BTActionHitTarget::update(float dt) {
    // The punch type's own step runs before filling and releasing because updateRepeating may
    // restart the attack and clear both flags. In that frame neither step below runs, so the old
    // window cannot strike once more.
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    if (!attack)
        return false;
    // 1.
    bool running = true;
    if (attack->m_punchType == Bor_BTActionHitTarget_Template::Punch_Charge)
        running = updateChargePunch();
    else if (attack->m_punchType == Bor_BTActionHitTarget_Template::Punch_CrouchKick)
        running = updateCrouchKick();
    else
        running = updateRepeating();
    // 2.
    if (m_fill)
        fillHitQueue(1, getBaseHitDir());
    // 3.
    if (m_release) {
        // fillHitQueue merges into whatever is queued, so the queue is emptied first. Entries left
        // from an accumulating pass, with their older distances and directions, would otherwise be
        // released too.
        m_hitQueue.clear();
        fillHitQueue(0, getBaseHitDir());
        release();
    }
    // 4.
    m_attackTimer += dt;
    // The time is advanced after the type's step, so updateRepeating compares the time up to the
    // previous frame. A node reporting its end still does its fill or release in that last frame.
    return running;
}

bool Bor_BTActionHitTarget::updateChargePunch() {
    if (!m_animComponent || !m_animComponent->isAnimToPlayFinished())
        return true;
    // The first finish only drops the pending flag, which updateAnimInput passes on so that the
    // animation can go from charging to release. A finish seen after that ends the node. Without
    // an animated component the punch reports running.
    if (m_chargePending) {
        m_chargePending = false;
        return true;
    }
    return false;
}

bool Bor_BTActionHitTarget::updateCrouchKick() { return !m_animComponent || !m_animComponent->isAnimToPlayFinished(); }

bool Bor_BTActionHitTarget::updateRepeating() {
    // Until the RepeatAllowed marker has come, the node keeps running whatever state the animation
    // is in.
    if (!m_repeatAllowed)
        return true;
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    // The timer is not rewound on a restart, so repeatDuration limits the whole series and not one
    // punch. With 1.0, a marker seen at 0.9 restarts the punch, while one seen at 1.1 lets the
    // current animation play out. With 0 there is no restart.
    if (attack && m_attackTimer < attack->m_repeatDuration) {
        m_repeatAllowed = false;
        m_release = false;
        m_fill = false;
        m_enemyContact = false;
        m_hitResult = 0;
        // Clearing the struck list lets the repeated punch hit the same targets again. The attack
        // itself stays the same, since no new one is chosen.
        emptyWindow();
        m_hitReach = 1.f;
        // Flips between 0 and 1, so the animation sees a changed input on each restart even when
        // the other inputs are equal.
        m_repeatToggle ^= 1u;
        if (m_animComponent)
            m_animComponent->resetTree();
        return true;
    }
    return !m_animComponent || !m_animComponent->isAnimToPlayFinished();
}

void Bor_BTActionHitTarget::updateAnimInput() {
    static const StringID s_hitResult(friendinputs::HitResult);
    static const StringID s_hitReach(friendinputs::HitReach);
    static const StringID s_chargePending(friendinputs::ChargePending);
    static const StringID s_punchUp(friendinputs::PunchUp);
    static const StringID s_punchType(friendinputs::PunchType);
    static const StringID s_repeatToggle(friendinputs::RepeatToggle);
    if (!m_animComponent)
        return;
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    setAIAnimInput(m_animComponent, s_hitResult, m_hitResult);
    setAIAnimInputF32(m_animComponent, s_hitReach, m_hitReach);
    setAIAnimInput(m_animComponent, s_chargePending, m_chargePending ? 1u : 0u);
    setAIAnimInput(m_animComponent, s_punchUp, m_punchUp);
    setAIAnimInput(m_animComponent, s_punchType, attack ? attack->m_punchType : 0u);
    setAIAnimInput(m_animComponent, s_repeatToggle, m_repeatToggle);
}

// --- markers --------------------------------------------------------------------------

void Bor_BTActionHitTarget::computeFromPolyline(const Vec2d* points, u32 count, int accumulate) {
    // A marker starts from an empty queue, even an accumulating one. If it carries fewer than two
    // points, the previous shape is kept and swept again at the actor's present place.
    m_hitQueue.clear();
    if (points && count > 1)
        calculateHitShapeFromPolyLine(points, count);
    const Vec2d dir = getBaseHitDir();
    if (!m_hitShapePoints.empty()) {
        m_hitShape.setFlipped(0);
        calculateHitQueue(dir, accumulate, m_hitQueue);
        if (accumulate)
            updateAnimValuesFromQueue();
    }
}

void Bor_BTActionHitTarget::onEvent(Event* event) {
    const StringID performHit(friendmarkers::PerformHit);
    const StringID performHitStart(friendmarkers::PerformHitStart);
    const StringID performHitStop(friendmarkers::PerformHitStop);
    if (AnimPolylineEvent* polyline = DynamicCast<AnimPolylineEvent>(event)) {
        const StringID& name = polyline->m_name;
        if (name == StringID(friendmarkers::ReachCheck) || name == StringID(friendmarkers::QueueFillStart)) {
            // Both markers build the queue at once, so the reach and result inputs are set without
            // waiting for the next update. Only QueueFillStart goes on filling; ReachCheck is a
            // single look and switches filling off.
            computeFromPolyline(polyline->m_points, polyline->m_pointCount, 1);
            m_fill = name == StringID(friendmarkers::QueueFillStart);
            m_release = false;
        } else if (name == StringID(friendmarkers::QueueFillStop) || name == performHitStop) {
            m_fill = false;
            m_release = false;
            if (name == performHitStop)
                m_alreadyHit.clear();
        } else if (name == performHit || name == performHitStart) {
            // The area must be computed before the release, which consumes the queue.
            // PerformHitStart strikes now and leaves m_release on for the updates that follow.
            // PerformHit strikes once and then forgets its targets, so that the next hit can reach
            // them again.
            computeFromPolyline(polyline->m_points, polyline->m_pointCount, 0);
            release();
            m_fill = false;
            m_release = name == performHitStart;
            if (name == performHit)
                m_alreadyHit.clear();
        }
        return;
    }
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const StringID& name = marker->m_name;
        // A plain marker brings no area, so nothing is released here. PerformHitStart only raises
        // m_release, and the next update strikes with the shape already held.
        if (name == performHit) {
            m_hitQueue.clear();
            m_fill = false;
            m_release = false;
            m_alreadyHit.clear();
        } else if (name == performHitStart) {
            m_hitQueue.clear();
            m_fill = false;
            m_release = true;
        } else if (name == performHitStop) {
            m_fill = false;
            m_release = false;
            m_alreadyHit.clear();
        } else if (name == StringID(friendmarkers::RepeatAllowed)) {
            m_repeatAllowed = true;
        }
    }
}

// --- the hit shape and the queue -------------------------------------------------------------

void Bor_BTActionHitTarget::calculateHitShapeFromPolyLine(const Vec2d* points, u32 count) {
    Actor* actor = getActor();
    m_hitShapePoints.clear();
    if (!actor || !points)
        return;
    // Moves each world point into the actor's frame: subtract the position, then rotate by minus
    // the angle. For an actor at (2, 0) with angle pi/2, the point (2, 1) gives d = (0, 1), c = 0,
    // s = -1 and so (1, 0), one unit ahead. Held like this, the shape follows the actor when later
    // updates sweep it again.
    const Vec2d p = actor->get2DPos();
    const f32 a = actor->getAngle();
    const f32 c = std::cos(-a);
    const f32 s = std::sin(-a);
    const bool flipped = actor->isFlipped() != 0;
    for (u32 i = 0; i < count; ++i) {
        // Mirroring reverses a polygon's winding; reading a flipped actor's points from the last
        // to the first turns it back before the edges are built.
        const Vec2d d = points[flipped ? count - 1 - i : i] - p;
        m_hitShapePoints.push_back(Vec2d(c * d.x - s * d.y, s * d.x + c * d.y));
    }
    m_hitShape.setPoints(m_hitShapePoints.data(), m_hitShapePoints.size());
    m_hitShape.buildEdges();
}

Vec2d Bor_BTActionHitTarget::getBaseHitDir() const {
    const Actor* actor = getActor();
    if (!actor)
        return Vec2d(1.f, 0.f);
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    const u32 type = attack ? attack->m_punchType : u32(Bor_BTActionHitTarget_Template::Punch_Front);
    // Down and up ignore the flip, and only the remaining types turn round with it. At angle 0 a
    // flipped front punch gets angle pi and the direction (-1, 0), while a down punch gets (0, -1)
    // either way.
    f32 a = actor->getAngle();
    if (type == Bor_BTActionHitTarget_Template::Punch_Down)
        a -= MTH_PI * 0.5f;
    else if (type == Bor_BTActionHitTarget_Template::Punch_Up)
        a += MTH_PI * 0.5f;
    else if (actor->isFlipped())
        a += MTH_PI;
    return Vec2d(std::cos(a), std::sin(a));
}

void Bor_BTActionHitTarget::fillHitQueue(int accumulate, const Vec2d& dir) {
    if (m_hitShapePoints.empty())
        return;
    // The points were taken as they stand in the world, so a flipped actor's mirroring is already
    // in them. Setting the shape flipped would mirror it a second time.
    m_hitShape.setFlipped(0);
    calculateHitQueue(dir, accumulate, m_hitQueue);
    if (accumulate)
        updateAnimValuesFromQueue();
}

void Bor_BTActionHitTarget::updateAnimValuesFromQueue() {
    if (m_hitQueue.empty()) {
        m_hitReach = 1.f;
        m_hitResult = 0;
        return;
    }
    // The last entry stands for the queue because entries are ordered by distance and an
    // accumulating pass cuts what lies beyond the bound. Reach is shortened only if that entry
    // blocks; otherwise the punch extends fully, with 1.
    const HitQueueInfo& last = m_hitQueue[m_hitQueue.size() - 1];
    m_hitReach = last.m_blocking ? last.m_reach : 1.f;
    m_hitResult = last.m_hitStopMaterial ? 2u : 1u;
}

void Bor_BTActionHitTarget::calculateHitQueue(const Vec2d& dir, int accumulate, HitQueue& queue) {
    Actor* actor = getActor();
    PhysWorld* world = PhysWorld::instance();
    if (!actor || !world || m_hitShapePoints.empty())
        return;
    // 1. Both sweeps into one list of at most 15.
    const Vec2d pos = actor->get2DPos();
    const f32 angle = actor->getAngle();
    const f32 depth = actor->getDepth();
    PhysContactsContainer& contacts = m_sweepContacts;
    contacts.clear();
    // Start and end are the same point, so this tests the shape where it stands. The body contacts
    // have to come first: bodyCount is their number, and hitQueueApplyFilter uses it to tell them
    // from the phantoms added after.
    world->checkEncroachment(pos, pos, angle, &m_hitShape, BodyFilter, depth, contacts);
    const u32 bodyCount = contacts.size();
    world->collidePhantoms(pos, pos, angle, &m_hitShape, depth, PhantomFilter, contacts);
    // 2.
    PhysContactsContainer& filtered = m_keptContacts;
    filtered.clear();
    hitQueueApplyFilter(contacts, filtered, bodyCount);
    if (contacts.empty())
        return;
    // 3. The groups, in the actor's frame; a group's distance is that of its
    // nearest contact point along the punch (the grouping's own key is the
    // swept shape's place, alike for every contact of a sweep in place).
    AIUtils::SortedContactInfoList& groups = m_groups;
    groups.clear();
    f32 outMin = 0.f, outMax = 0.f;
    // The sorting works on the shape in the actor's frame, so the world direction is turned back
    // by the angle. The distances below are measured in the world with dir itself.
    const Vec2d localDir = dir.Rotate(-angle);
    AIUtils::sortContactsOnShape(actor, localDir, m_hitShape, filtered, groups, outMin, outMax);
    FixedArray<f32, 20> distances;
    FixedArray<u32, 20> nearest;
    FixedArray<u32, 20> order;
    for (u32 g = 0; g < groups.size(); ++g) {
        f32 best = 0.f;
        u32 bestAt = 0;
        for (u32 k = 0; k < groups[g].m_contacts.size(); ++k) {
            const f32 d = dir.dot(groups[g].m_contacts[k].m_contact.m_contactPoint - pos);
            if (k == 0 || d < best) {
                best = d;
                bestAt = k;
            }
        }
        distances.push_back(best);
        nearest.push_back(bestAt);
        // Insertion sort of group indices by distance, with equal distances keeping their group
        // order. Distances 2.0, 0.5 and 1.0 give the order 1, 2, 0. The cut and the filling of an
        // empty queue both rely on nearest first.
        u32 at = 0;
        while (at < order.size() && distances[order[at]] <= best)
            ++at;
        order.insertAt(at, g);
    }
    // 4.
    const f32 radius = m_physComponent ? m_physComponent->getRadius() : 0.f;
    // Reach runs from the body's radius to the far end of the shape. With radius 0.5 and outMax
    // 2.5 the span is 2, so a group at 1.5 gets reach 0.5. A shape that ends within the radius has
    // span 0, and the reach is then set to 0 instead of dividing.
    const f32 far = outMax > radius ? outMax : radius;
    const f32 span = far - radius;
    const bool startedEmpty = queue.empty();
    // A bound of 0 means there is none yet. A queue that already has entries starts with its last
    // one as the bound, whether or not that entry blocks.
    f32 bound = startedEmpty ? 0.f : queue[queue.size() - 1].m_distance;
    // The entry after which an accumulating pass cuts the queue; it follows
    // that entry through removals and inserts, so the cut never names a
    // size beyond the queue nor another entry.
    i32 boundIndex = startedEmpty ? -1 : i32(queue.size()) - 1;
    // 5.
    for (u32 g : order) {
        const AIUtils::SortedContactInfo& group = groups[g];
        if (group.m_contacts.empty())
            continue;
        const f32 d = distances[g];
        // a. The cut only ever shrinks the queue.
        if (accumulate && bound != 0.f && d > bound && d - bound > BoundMargin) {
            // With a bound at 1.0 a group at 1.05 is still taken, while one at 1.2 cuts the queue
            // after the bound's entry. Returning is enough, as the groups still to come are at
            // least as far away.
            const u32 keep = u32(boundIndex + 1);
            while (queue.size() > keep)
                queue.removeAt(queue.size() - 1);
            return;
        }
        // b.
        const SCollidableContact& first = group.m_contacts[nearest[g]].m_contact;
        // The entry is a member reused for every group, so each of its fields has to be set again
        // here. A field added to HitQueueInfo needs the same, or it carries over from the group
        // before.
        HitQueueInfo& entry = m_entry;
        entry.m_hitStopMaterial = false;
        entry.m_blocking = false;
        entry.m_contacts.clear();
        entry.m_material = StringID();
        entry.m_actor = group.m_owner;
        entry.m_edgeIndex = first.m_edgeIndex;
        entry.m_polyline = first.m_edgeIndex != PhysNoEdge ? first.m_collidable : ObjectRef();
        entry.m_contactPoint = first.m_contactPoint;
        entry.m_direction = dir;
        entry.m_distance = d;
        const f32 clamped = d < radius ? radius : (d > far ? far : d);
        entry.m_reach = span != 0.f ? (clamped - radius) / span : 0.f;
        for (const AIUtils::SortedContactEntry& e : group.m_contacts)
            if (entry.m_contacts.size() < PhysMaxContacts)
                entry.m_contacts.push_back(e.m_contact);
        Actor* target = AIUtils::getActor(entry.m_actor);
        // c.
        if (accumulate && target) {
            EventQueryBlocksHits query;
            query.setSender(actor->getRef());
            query.setContacts(entry.m_contacts.data(), entry.m_contacts.size());
            // The answer is read straight after the call, so the target has to fill in the query
            // while handling the event. Release passes do not ask, so a blocking target still
            // receives the punch.
            target->onEvent(&query);
            if (query.getBlocks() > 0)
                entry.m_blocking = true;
        }
        // d.
        if (entry.m_polyline.isValid())
            if (const PolyLineEdge* edge = hitRegisteredEdge(first.m_owner, entry.m_edgeIndex)) {
                const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
                // The material is stored on release passes too, because releaseHitsFromQueue needs
                // it for the wall effect. The blocking tests below belong to accumulating passes.
                entry.m_material = material ? edge->getGameMaterial() : StringID();
                if (accumulate) {
                    const Bor_GameMaterial_Template* game =
                        DynamicCast<Bor_GameMaterial_Template>(const_cast<GameMaterial_Template*>(material));
                    if (game && game->isHitStopping())
                        entry.m_hitStopMaterial = true;
                    const Vec2d& ed = edge->getDirection();
                    // An edge without a known material counts as solid. The normal is the edge
                    // direction turned left: an edge going (0, 1) has normal (-1, 0), which faces
                    // a punch along (1, 0) and blocks it; the same edge going (0, -1) lets it
                    // through. Edges that belong to an actor are left to that actor's own answer.
                    if (!(material && !material->isSolid()) && !target && Vec2d(-ed.y, ed.x).dot(dir) <= 0.f)
                        entry.m_blocking = true;
                }
            }
        // e.
        if (entry.m_blocking || entry.m_hitStopMaterial) {
            // A hit-stopping material blocks as well, so its reach is used for the animation. The
            // bound moves to this group, and groups within BoundMargin behind it can still be
            // queued.
            entry.m_blocking = true;
            bound = d;
        }
        // f.
        for (u32 i = 0; i < queue.size(); ++i) {
            const HitQueueInfo& q = queue[i];
            if (sameHitEntry(q.m_actor, q.m_polyline, q.m_edgeIndex, entry.m_actor, entry.m_polyline,
                             entry.m_edgeIndex)) {
                // A target found again replaces its older entry, so distance, contacts and
                // direction are those of the latest pass.
                queue.removeAt(i);
                if (boundIndex >= i32(i))
                    --boundIndex; // the removed bound hands it to the entry before it
                break;
            }
        }
        // g.
        if (queue.size() >= MaxQueue)
            continue;
        // Groups come nearest first, so appending to a queue that began empty keeps it ordered,
        // and its three slots go to the nearest groups.
        if (startedEmpty) {
            queue.push_back(entry);
            boundIndex = i32(queue.size()) - 1;
            continue;
        }
        u32 at = 0;
        while (at < queue.size() && queue[at].m_distance <= d)
            ++at;
        // A new farthest entry becomes the one to cut after, blocking or not. An entry put in
        // earlier takes over only if it blocks; otherwise the index shifts along. With entries at
        // 0.5 and 1.0 and boundIndex 1, a non-blocking 0.7 goes in at 1 and boundIndex becomes 2,
        // still naming 1.0.
        if (at == queue.size()) {
            queue.push_back(entry);
            boundIndex = i32(at);
        } else {
            queue.insertAt(at, entry);
            if (entry.m_blocking)
                boundIndex = i32(at);
            else if (boundIndex >= i32(at))
                ++boundIndex;
        }
    }
}

void Bor_BTActionHitTarget::hitQueueApplyFilter(const PhysContactsContainer& in, PhysContactsContainer& out,
                                                u32 bodyCount) {
    Actor* actor = getActor();
    if (!actor)
        return;
    u32 faction = 0xFFFFFFFFu;
    if (const Blackboard* facts = getBlackboard())
        facts->getFact<u32>(StringID(HitFaction), faction);
    bool enemy = false;
    bool nonEnemy = false;
    for (u32 i = 0; i < in.size() && out.size() < PhysMaxContacts; ++i) {
        const SCollidableContact& contact = in[i];
        Actor* owner = hitContactActor(contact);
        // The character's own body and polylines are dropped first, so that it cannot punch
        // itself.
        if (owner == actor || contact.m_owner == actor->getRef())
            continue;
        if (const PolyLineEdge* edge = hitRegisteredEdge(contact.m_owner, contact.m_edgeIndex)) {
            const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
            if (material && material->isNoStim())
                continue;
        }
        out.push_back(contact);
        // Body contacts are kept but do not decide whether an enemy was met; only phantom contacts
        // do. The removal further down applies to both kinds.
        if (i < bodyCount)
            continue;
        const bool onEdge = DynamicCast<PolyLine>(contact.m_owner.getObject()) != nullptr;
        if (onEdge && !owner)
            continue; // a bare polyline is neither
        // A phantom contact without an actor, not being a polyline, counts as an enemy. Without
        // the faction fact the comparison runs with 0xFFFFFFFF.
        if (!owner || AIUtils::isEnemy(faction, AIUtils::getFaction(owner), nullptr))
            enemy = true;
        else
            nonEnemy = true;
    }
    if (out.empty())
        return;
    // Non-enemies are hit only while no enemy has been met. With one of each touched, the
    // non-enemy is dropped; alone it stays, unless an earlier pass of this punch had already met
    // an enemy.
    if (nonEnemy && (enemy || m_enemyContact)) {
        for (u32 i = 0; i < out.size();) {
            Actor* owner = hitContactActor(out[i]);
            if (owner && !AIUtils::isEnemy(faction, AIUtils::getFaction(owner), nullptr)) {
                // The last contact fills the gap and i stays, so the moved one is examined as
                // well. This changes the order of the contacts, which does no harm because
                // calculateHitQueue sorts the groups afterwards.
                out[i] = out[out.size() - 1];
                out.removeAt(out.size() - 1);
            } else {
                ++i;
            }
        }
    }
    // Once set, the flag lasts until the next activation or repeat, so a punch that has found an
    // enemy does not turn to others when that enemy leaves the area.
    m_enemyContact = m_enemyContact || enemy;
}

// --- the release ----------------------------------------------------------------------------

void Bor_BTActionHitTarget::release() {
    // The queue ends up empty on both paths: here when no stim can be had, otherwise in
    // releaseHitsFromQueue. The stim goes back to the pool after the last entry, so a receiver
    // must not keep a pointer to it.
    PunchStim* stim = setupPunchStim();
    if (!stim) {
        m_hitQueue.clear();
        return;
    }
    releaseHitsFromQueue(stim);
    if (StimsManager* stims = StimsManager::instance())
        stims->recycleStim(stim);
}

void Bor_BTActionHitTarget::releaseHitsFromQueue(PunchStim* stim) {
    for (const HitQueueInfo& entry : m_hitQueue) {
        bool struck = false;
        for (const AlreadyHit& hit : m_alreadyHit)
            if (sameHitEntry(hit.m_actor, hit.m_polyline, hit.m_edgeIndex, entry.m_actor, entry.m_polyline,
                             entry.m_edgeIndex)) {
                struck = true;
                break;
            }
        if (struck)
            continue;
        if (Actor* target = AIUtils::getActor(entry.m_actor)) {
            if (stim) {
                // One stim serves all entries, so the contacts of the entry before are removed and
                // the direction is set anew. Without that a target would also receive its
                // neighbour's contacts.
                stim->clearContacts();
                for (const SCollidableContact& contact : entry.m_contacts)
                    stim->addContact(contact);
                stim->setDirection(entry.m_direction);
                target->onEvent(stim);
                ++m_punchCount;
            }
        } else if (!entry.m_actor.isValid() && m_fxController) {
            m_fxController->playMaterialFX(s_hitWallFx, World::getGameMaterial(entry.m_material));
        }
        if (!m_alreadyHit.full()) {
            AlreadyHit hit;
            hit.m_actor = entry.m_actor;
            hit.m_polyline = entry.m_polyline;
            hit.m_edgeIndex = entry.m_edgeIndex;
            m_alreadyHit.push_back(hit);
        }
    }
    m_hitQueue.clear();
}

PunchStim* Bor_BTActionHitTarget::setupPunchStim() {
    Actor* actor = getActor();
    StimsManager* stims = StimsManager::instance();
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    if (!actor || !stims || !attack)
        return nullptr;
    PunchStim* stim = stims->requestStim<PunchStim>(nullptr);
    if (!stim)
        return nullptr;
    const Vec2d pos = actor->get2DPos();
    stim->setDepth(actor->getDepth());
    stim->setSender(actor->getRef());
    stim->setLevel(attack->m_attackLevel);
    stim->setAngle(actor->getAngle());
    stim->m_hitParam = attack->m_stimParam;
    u32 faction = 0xFFFFFFFFu;
    if (const Blackboard* facts = getBlackboard())
        facts->getFact<u32>(StringID(HitFaction), faction);
    stim->setFaction(faction);
    setReceiveHitTypeOnStim(stim);
    // Previous and current position are set alike, so the stim describes a punch in place and not
    // a movement.
    stim->setPrevPos(pos);
    stim->setPos(pos);
    stim->setFxPos(getHitFxPos(actor->getPos()));
    return stim;
}

void Bor_BTActionHitTarget::setReceiveHitTypeOnStim(PunchStim* stim) const {
    const Bor_BTActionHitTarget_Template::AttackData* attack = getCurrentAttack();
    if (!stim)
        return;
    const u32 type = attack ? attack->m_punchType : 0u;
    if (type == Bor_BTActionHitTarget_Template::Punch_CrouchKick)
        stim->m_receiveHitType = 2;
    else if (type == Bor_BTActionHitTarget_Template::Punch_Up)
        stim->m_receiveHitType = 1;
    else
        stim->m_receiveHitType = 0;
}

Vec3d Bor_BTActionHitTarget::getHitFxPos(const Vec3d& fallback) {
    const Bor_BTActionHitTarget_Template* tpl = getHitTemplate();
    if (!tpl || !tpl->m_hitFxBone.isValid() || !m_animComponent)
        return fallback;
    if (m_hitBoneIndex == NoIndex) {
        const i32 index = m_animComponent->getBoneIndex(tpl->m_hitFxBone);
        // A missing bone is not remembered, so the search is repeated at the next punch. The sign
        // is tested before the cast, since -1 as u32 would equal NoIndex.
        if (index < 0)
            return fallback;
        m_hitBoneIndex = u32(index);
    }
    return getBonePos(m_hitBoneIndex, fallback);
}

Vec3d Bor_BTActionHitTarget::getBonePos(u32 boneIndex, const Vec3d& fallback) const {
    Vec2d p;
    if (!m_animComponent || !m_animComponent->getBonePos(boneIndex, p, 0))
        return fallback;
    // The bone position has no depth of its own, so z is taken from the fallback, which is the
    // actor's position when called for a punch.
    return Vec3d(p.x, p.y, fallback.z);
}

} // namespace ZOK
