// StateHitRelease's hit shape, its queue (the sweep, the filter, the groups) and the release of the
// queue as punch stims.
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "game/player/states/Bor_PCStateHitReleaseInternal.h"

namespace ZOK {

// --- the hit shape and the queue --------------------------------------------------------------------

void StateHitRelease::calculateHitShapeFromEvent(const AnimPolylineEvent* event) {
    // An event with fewer than two points is ignored, and the shape from an earlier call stays in
    // use.
    if (event && event->m_points && event->m_pointCount >= 2)
        calculateHitShapeFromPolyLine(event->m_points, event->m_pointCount);
}

// Turns world points into the actor's frame, which is what the sweep expects, as it is given the
// position and angle separately. At an angle of 90 degrees, a point 2 above the actor becomes (2,
// 0).
void StateHitRelease::calculateHitShapeFromPolyLine(const Vec2d* points, u32 count) {
    if (!m_actor || !points)
        return;
    const Vec2d p = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const Vec2d r(std::cos(angle), std::sin(angle));
    const Vec2d u(-r.y, r.x);
    const bool flipped = m_actor->isFlipped() != 0;
    m_hitShapePoints.clear();
    for (u32 i = 0; i < count; ++i) {
        // Mirroring a polyline reverses its winding. Reading the points of a flipped actor from
        // last to first turns it back, so the shape's edges keep the same orientation for both
        // facings.
        const Vec2d& q = points[flipped ? count - 1 - i : i];
        const Vec2d d = q - p;
        m_hitShapePoints.push_back(Vec2d(d.dot(r), d.dot(u)));
    }
    m_hitShape.setPoints(m_hitShapePoints.data(), m_hitShapePoints.size());
    m_hitShape.buildEdges();
}

// Sweeps the current shape and adds what it finds to the queue, without clearing it first, so
// callers that want a fresh queue clear it themselves. With no shape yet, the animation values are
// not updated either.
void StateHitRelease::fillHitQueue(int updateAnim, const Vec2d& dir) {
    if (m_hitShapePoints.empty())
        return;
    // The points were taken from the world already mirrored, so flipping the shape as well would
    // mirror it twice.
    m_hitShape.setFlipped(0);
    calculateHitQueue(dir);
    if (updateAnim)
        updateAnimValuesFromQueue();
}

// Goes from sweep to filter to groups sorted by distance, then turns each group into one queue
// entry. When accumulating over frames, an obstacle that stops the punch also limits how far
// behind it hits are accepted.
void StateHitRelease::calculateHitQueue(const Vec2d& dir) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!c || !tpl || !world || !m_actor)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1. The sweep.
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const f32 depth = m_actor->getDepth();
    PhysContactsContainer contacts;
    world->checkEncroachment(pos, pos, angle, &m_hitShape, SolidFilter, depth, contacts);
    // Contacts are told apart only by their index: those below this count are solid, the rest are
    // phantoms. The count must therefore be taken between the two sweeps, which fill the same
    // container.
    u32 solidCount = contacts.size();
    world->collidePhantoms(pos, pos, angle, &m_hitShape, depth, PhantomFilter, contacts);
    // 2.
    PhysContactsContainer kept;
    hitQueueApplyFilter(contacts, dir, kept, solidCount);
    // 3.
    const f32 repeatTime = m_permanentHit ? tpl->m_permanentHitRepeatTime : -1.f;
    // 4. The groups, in the actor's frame. Their distance is that of their
    // nearest contact point from the hero along the punch: the grouping's
    // own key is the swept shape's place, which a sweep that does not move
    // gives every contact alike.
    AIUtils::SortedContactInfoList groups;
    f32 outMin = 0.f, outMax = 0.f;
    const Vec2d localDir = dir.Rotate(-angle);
    AIUtils::sortContactsOnShape(m_actor, localDir, m_hitShape, kept, groups, outMin, outMax);
    FixedArray<f32, 20> distances;
    FixedArray<u32, 20> order;
    for (u32 g = 0; g < groups.size(); ++g) {
        f32 nearest = 0.f;
        for (u32 k = 0; k < groups[g].m_contacts.size(); ++k) {
            // Both vectors are turned by the same angle, so the result is the distance along the
            // punch. It is negative for a point behind the hero.
            const f32 d = localDir.dot((groups[g].m_contacts[k].m_contact.m_contactPoint - pos).Rotate(-angle));
            nearest = (k == 0 || d < nearest) ? d : nearest;
        }
        distances.push_back(nearest);
        u32 at = 0;
        // An insertion sort on indices, which leaves the groups in place. Distances of 3, 1 and 2
        // give the order 1, 2, 0, and equal distances keep their group order.
        while (at < order.size() && distances[order[at]] <= nearest)
            ++at;
        order.insertAt(at, g);
    }
    const f32 reach = outMax;
    const f32 r = mover ? mover->getRadius() : 0.f;
    const f32 R = reach > r ? reach : r;
    // 5.
    const bool accumulating = m_fillEachFrame && !m_permanentHit;
    // A queue kept from an earlier fill limits this one by its last entry. With an empty queue the
    // 0 means no limit, until an entry that stops sets one.
    f32 lastDistance = m_hitQueue.empty() ? 0.f : m_hitQueue[m_hitQueue.size() - 1].m_distance;
    // The stop index counts from 1, 0 before the first entry.
    u32 lastStop = m_hitQueue.size();
    const Vec2d look = AIUtils::getLookDir(m_actor);
    // 6.
    for (u32 g : order) {
        const AIUtils::SortedContactInfo& group = groups[g];
        if (group.m_contacts.empty())
            continue;
        const f32 distance = distances[g];
        // a.
        if (accumulating && lastDistance != 0.f && distance > lastDistance &&
            distance - lastDistance > tpl->m_hitQueueStopMargin) {
            // Groups come in order of distance, so the first one too far behind ends the whole
            // fill. With a stop at 1.0 and a margin of 0.2, a group at 1.1 is still queued, but
            // one at 1.3 returns, and the entry at 1.1 is removed on the way out.
            while (m_hitQueue.size() > lastStop)
                m_hitQueue.removeAt(m_hitQueue.size() - 1);
            return;
        }
        // b.
        HitQueueInfo entry;
        for (const AIUtils::SortedContactEntry& e : group.m_contacts)
            if (entry.m_contacts.size() < PhysMaxContacts)
                entry.m_contacts.push_back(e.m_contact);
        const SCollidableContact& first = group.m_contacts[0].m_contact;
        bool blocks = false;
        // c.
        Actor* target = AIUtils::getActor(group.m_owner);
        if (accumulating && target) {
            // During a quick punch, a hero moving backwards faster than the margin does not hit
            // bodies behind him. Targets touched through a polyline are still accepted.
            const bool quickBackwards = c->m_currentPunchType == Hero::Punch_Quick && mover &&
                                        mover->getSpeed().dot(look) < -tpl->m_hitQueueStopMargin;
            if (quickBackwards && !group.m_polyline.isValid() && look.dot(target->get2DPos() - pos) < 0.f)
                continue;
            // The target itself decides whether it blocks, knowing the punch level and the
            // contacts. It is asked only while accumulating, since otherwise nothing here limits
            // the reach.
            EventQueryBlocksHits query;
            query.setSender(m_actor->getRef());
            query.setValue(c->m_currentPunchLevel);
            query.setContacts(entry.m_contacts.data(), entry.m_contacts.size());
            target->onEvent(&query);
            blocks = query.getBlocks() != 0;
        }
        // d.
        entry.m_target = target ? target->getRef() : ObjectRef();
        entry.m_collidable = group.m_collidable;
        entry.m_edgeOwner = group.m_polyline;
        entry.m_edgeIndex = group.m_polyline.isValid() ? first.m_edgeIndex : PhysNoEdge;
        entry.m_position = first.m_contactPoint;
        entry.m_distance = distance;
        entry.m_direction = dir;
        entry.m_repeatTime = repeatTime;
        // Places the distance between the hero's radius and the full reach. With a radius of 1 and
        // a reach of 3, a distance of 2 gives 0.5. A reach no longer than the radius gives 0,
        // which also avoids a division by zero.
        entry.m_reachRatio = R == r ? 0.f : (clampf(distance, r, R) - r) / (R - r);
        // e.
        if (PolyLine* polyline = AIUtils::getPolyLine(group.m_polyline)) {
            if (entry.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
                const PolyLineEdge& edge = polyline->getEdgeAt(entry.m_edgeIndex);
                entry.m_gameMaterial = edge.getGameMaterial();
                if (accumulating) {
                    const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial());
                    const Bor_GameMaterial_Template* bor = borMaterial(edge.getGameMaterial());
                    // A bouncing material stops the punch whatever the edge's orientation, and
                    // even if an actor owns it.
                    if (bor && bor->getBounceType() != 0)
                        entry.m_materialBlocks = true;
                    // Plain scenery stops the punch only from its front. An edge along (1, 0) has
                    // the normal (0, 1), so a punch straight down is blocked and one straight up
                    // passes. An edge with no material counts as solid.
                    const Vec2d& ed = edge.getDirection();
                    if ((!material || material->isSolid()) && !target && dir.dot(Vec2d(-ed.y, ed.x)) <= 0.f)
                        blocks = true;
                }
            }
        }
        // f.
        if (entry.m_materialBlocks || blocks) {
            entry.m_stops = true;
            lastDistance = distance;
        }
        // g.
        for (u32 i = 0; i < m_hitQueue.size();) {
            // A hit found again replaces its old entry, so its distance and contacts are the
            // latest. Removing it before the size check also lets a full queue take the
            // replacement. If the removed entry lay within the first lastStop entries, that count
            // drops by one: with 3 and index 1 it becomes 2.
            const HitQueueInfo& q = m_hitQueue[i];
            if (sameHit(q.m_target, q.m_edgeIndex, q.m_collidable, entry.m_target, entry.m_edgeIndex,
                        entry.m_collidable)) {
                m_hitQueue.removeAt(i);
                if (lastStop > i)
                    --lastStop;
            } else {
                ++i;
            }
        }
        // h.
        if (m_hitQueue.size() >= MaxQueue)
            continue;
        // i.
        u32 at = 0;
        // Keeps the queue sorted by distance, with a new entry placed after equal ones.
        // processPerformCrush and updateAnimValuesFromQueue rely on this order.
        while (at < m_hitQueue.size() && m_hitQueue[at].m_distance <= entry.m_distance)
            ++at;
        m_hitQueue.insertAt(at, entry);
        // Turns the index into a count of entries to keep: a stop inserted at index 2 gives 3, so
        // trimming leaves three entries.
        if (entry.m_stops)
            lastStop = at + 1;
    }
}

// Copies to out the contacts the punch may hit and records whether an enemy was among the
// phantoms. Phantoms are also tested by owner, while solid contacts go only through the first two
// tests. solidCount is lowered for each solid contact dropped in the loop.
void StateHitRelease::hitQueueApplyFilter(const PhysContactsContainer& contacts, const Vec2d& dir,
                                          PhysContactsContainer& out, u32& solidCount) {
    Hero* c = m_owner;
    GameManager* game = GameManager::instance();
    if (!c || !m_actor)
        return;
    // The first flag carries over a touch from earlier fills. enemyThisFill starts fresh, because
    // the friendly fire rule below concerns this sweep alone.
    bool enemy = m_enemyTouched;
    bool friendlyHit = false;
    bool enemyThisFill = false;
    const bool crushPermanent = m_permanentHit && c->m_currentPunchType == Hero::Punch_Crush;
    const u32 inputSolid = solidCount;
    const Actor* pedestal = c->m_pedestalActor.getActor();
    const Actor* hangPartner = c->m_hangCharacter.getActor();
    // The owner tests of a phantom contact: false drops it.
    auto ownerPasses = [&](Actor* owner) {
        if (!owner)
            return true;
        if (Player* player = game ? game->getPlayerFromActor(owner->getRef()) : nullptr) {
            // Dead players pass without counting as a friendly hit, so they do not set off the
            // friendly fire rule.
            if (player->isDead())
                return true;
            // A crush with permanent hits drops living players here, whether or not an enemy is
            // touched.
            if (crushPermanent)
                return false;
            friendlyHit = true;
            return true;
        }
        if (AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(owner), nullptr)) {
            enemy = true;
            enemyThisFill = true;
        }
        return true;
    };
    for (u32 i = 0; i < contacts.size() && out.size() < PhysMaxContacts; ++i) {
        const SCollidableContact& contact = contacts[i];
        // The original count is compared, not solidCount. That one shrinks inside the loop and
        // would turn later solid contacts into phantoms.
        const bool solid = i < inputSolid;
        Actor* owner = contactActor(contact);
        bool keep = true;
        // 1.
        if (owner && (owner == m_actor || owner == pedestal))
            keep = false;
        // 2.
        PolyLine* polyline = DynamicCast<PolyLine>(contact.m_owner.getObject());
        if (keep && polyline && contact.m_edgeIndex != PhysNoEdge &&
            contact.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
            const PolyLineEdge& edge = polyline->getEdgeAt(contact.m_edgeIndex);
            // Besides materials that take no stims, this drops edges within about 8 degrees of the
            // punch's direction, which it slides along. A level floor under a level punch gives 1
            // and is dropped, while a 45 degree slope gives about 0.71 and stays.
            const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial());
            if ((material && material->isNoStim()) || std::fabs(edge.getDirection().dot(dir)) >= 0.99f)
                keep = false;
        }
        // 3, 4.
        if (keep && !solid) {
            if (polyline && contact.m_edgeIndex != PhysNoEdge) {
                // The polyline the hero is climbing must not be hit by his own punch. The hang
                // partner gets the same exemption below.
                if (polyline->getRef() == c->m_climbPolyline)
                    keep = false;
                else
                    keep = ownerPasses(polyline->getOwnerActor());
            } else {
                if (owner && owner == hangPartner)
                    keep = false;
                else
                    keep = ownerPasses(owner);
            }
        }
        // 5.
        if (!keep) {
            if (solid && solidCount > 0)
                --solidCount;
            continue;
        }
        out.push_back(contact);
    }
    // Living players are spared in a protected region, or when the same fill touched both an enemy
    // and a player. With no enemy in the sweep and no such region, players can hit each other.
    const bool noFriendlyFire = c->isInNoFriendlyFireRegion() || (enemyThisFill && friendlyHit);
    if (noFriendlyFire && game) {
        for (u32 i = 0; i < out.size();) {
            Actor* owner = contactActor(out[i]);
            Player* player = owner ? game->getPlayerFromActor(owner->getRef()) : nullptr;
            if (player && !player->isDead()) {
                // The last contact takes the freed place, so the index stays put and that contact
                // is tested next. The order this upsets is not relied on, as calculateHitQueue
                // sorts the groups by distance afterwards.
                out[i] = out[out.size() - 1];
                out.removeAt(out.size() - 1);
            } else {
                ++i;
            }
        }
    }
    m_enemyTouched = enemy;
    m_enemyTouchedThisFrame = enemy;
}

void StateHitRelease::updateAnimValuesFromQueue() {
    Hero* c = m_owner;
    if (!c)
        return;
    if (m_hitQueue.empty()) {
        c->m_punchHitRatio = 1.f;
        c->m_punchHitResult = 0;
        return;
    }
    // The last entry is the farthest. If it stops the punch, its reach ratio becomes the
    // animation's, for example 0.5 for a wall halfway out. Otherwise the punch extends fully with
    // 1. The result is 0 for no hit, 1 for a hit and 2 for a blocking material.
    const HitQueueInfo& last = m_hitQueue[m_hitQueue.size() - 1];
    c->m_punchHitRatio = last.m_stops ? last.m_reachRatio : 1.f;
    c->m_punchHitResult = last.m_materialBlocks ? 2u : 1u;
}

// --- the release -----------------------------------------------------------------------------------

PunchStim* StateHitRelease::setupPunchStim() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StimsManager* stims = StimsManager::instance();
    ZOK_ASSERT_MSG(stims, "the singletons record makes the stims manager");
    if (!c || !tpl || !stims || !m_actor)
        return nullptr;
    // The caller has to give the stim back through recycleStim, as release and processPerformCrush
    // do after their last use of it.
    PunchStim* stim = stims->requestStim<PunchStim>(nullptr);
    if (!stim)
        return nullptr;
    const Vec2d pos = m_actor->get2DPos();
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    stim->setLevel(c->m_currentPunchLevel);
    stim->setAngle(m_actor->getAngle());
    stim->m_hitParam = tpl->m_punchStimValue;
    setReceiveHitTypeOnStim(stim);
    // Both positions are the same, so the stim describes a hit on the spot and not a movement.
    stim->setPrevPos(pos);
    stim->setPos(pos);
    stim->setFaction(c->getFaction());
    stim->setFxPos(c->getHitFxPos(m_actor->getPos()));
    stim->m_hitValue = i32(c->m_punchId);
    return stim;
}

void StateHitRelease::setReceiveHitTypeOnStim(PunchStim* stim) const {
    const Hero* c = m_owner;
    if (!stim || !c)
        return;
    const u32 type = c->m_currentPunchType;
    // The order of the tests decides. A roll or crouch wins over an upward orientation, which in
    // turn wins over a crush or front punch. An upward reduced dash gives 1 through its
    // orientation of 90, and a sideways one falls through to 0.
    if (type == Hero::Punch_Roll || type == Hero::Punch_Crouch)
        stim->m_receiveHitType = 2;
    else if (type == Hero::Punch_Up || c->m_punchOrientation == 90.f)
        stim->m_receiveHitType = 1;
    else if (type == Hero::Punch_Crush)
        stim->m_receiveHitType = 6;
    else if (type == Hero::Punch_Front)
        stim->m_receiveHitType = 9;
    else
        stim->m_receiveHitType = 0;
}

void StateHitRelease::release() {
    PunchStim* stim = setupPunchStim();
    if (!stim)
        return;
    releaseHitsFromQueue(stim);
    if (StimsManager* stims = StimsManager::instance())
        stims->recycleStim(stim);
}

// Sends the stim to each queued target not hit before and plays the effects for scenery. The queue
// is empty afterwards in every case, so callers must read it first. The stim stays the caller's
// and can be used for another release.
void StateHitRelease::releaseHitsFromQueue(PunchStim* stim) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || !stim)
        return;
    // 1, 2.
    if (m_hitQueue.empty()) {
        // An empty queue still counts as released. A held release does not: it discards the hits
        // and leaves m_released as it was.
        m_holdRelease = false;
        m_released = true;
        return;
    }
    if (m_holdRelease) {
        m_hitQueue.clear();
        m_holdRelease = false;
        return;
    }
    // 3.
    m_released = true;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    const u32 type = c->m_currentPunchType;
    RewardManager* rewards = RewardManager::instance();
    for (const HitQueueInfo& entry : m_hitQueue) {
        bool memorized = false;
        // A target already in the list is skipped until its entry is removed by
        // updateMemorizedHits or resetPunchMembers. The edge and collidable are compared as well,
        // so another part of the same target can still be hit.
        for (const MemorizedHit& hit : m_memorizedHits)
            if (sameHit(hit.m_target, hit.m_edgeIndex, hit.m_collidable, entry.m_target, entry.m_edgeIndex,
                        entry.m_collidable)) {
                memorized = true;
                break;
            }
        if (memorized)
            continue;
        // 4.
        if (Actor* target = AIUtils::getActor(entry.m_target)) {
            // One stim serves all the targets, so the contacts of the previous one must be cleared
            // or they would be delivered to this one too.
            stim->clearContacts();
            bool phantom = false;
            for (const SCollidableContact& contact : entry.m_contacts) {
                stim->addContact(contact);
                if (DynamicCast<PhysPhantom>(contact.m_collidable.getObject()))
                    phantom = true;
            }
            stim->setDirection(entry.m_direction);
            // Rewards are counted only for the main player and only for hits on a phantom.
            if (phantom && isMainPlayer(c) && rewards) {
                int damage = 0;
                const i32 hurt = AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(target), &damage);
                const u32 player = mainPlayerIndex();
                if (type == Hero::Punch_Crush && damage) {
                    rewards->Action_New(RewardCrushA, player, 1.f);
                    rewards->Action_New(RewardCrushB, player, 1.f);
                } else if (type == Hero::Punch_Crouch && hurt) {
                    bool listed = false;
                    for (const ActorRef& victim : c->m_rewardVictims)
                        listed = listed || victim.getObjectRef() == target->getRef();
                    // The target is asked before the stim is delivered, so one that dies from this
                    // very hit is still listed. Each victim is listed once.
                    EventQueryIsDead dead;
                    target->onEvent(&dead);
                    if (!listed && !dead.getIsDead())
                        c->m_rewardVictims.push_back(ActorRef(target));
                } else if (!stuck && (type == Hero::Punch_Up || type == Hero::Punch_Quick)) {
                    bool listed = false;
                    for (const ActorRef& victim : c->m_rewardVictims)
                        listed = listed || victim.getObjectRef() == target->getRef();
                    // An upward or quick punch in the air earns this reward only on a target that
                    // is already listed and still reacting to a hit. The query has to come before
                    // this punch's own stim, which could change the answer.
                    if (listed) {
                        Bor_EventQueryIsReceivingHit receiving;
                        target->onEvent(&receiving);
                        if (receiving.m_receivingHit)
                            rewards->Action_New(RewardJuggle, player, 1.f);
                    }
                }
            }
            target->onEvent(stim);
            ++m_releasedCount;
        } else {
            // 5. Scenery.
            if (FXControllerComponent* fx = c->getFxController())
                fx->playMaterialFX(StringID(Bor_PlayerInputIds::FxHitWall),
                                   World::getGameMaterial(entry.m_gameMaterial));
            // m_impactDone limits the shake to once, even if the punch meets several pieces of
            // scenery.
            if (!m_impactDone && type == Hero::Punch_Front && c->m_currentPunchLevel >= tpl->m_wallShakeMinLevel) {
                shakeCamera(c->m_currentPunchLevel);
                m_impactDone = true;
            }
        }
        // 6.
        if (m_memorizedHits.size() < MaxMemorized) {
            MemorizedHit hit;
            hit.m_target = entry.m_target;
            hit.m_edgeOwner = entry.m_edgeOwner;
            hit.m_collidable = entry.m_collidable;
            hit.m_edgeIndex = entry.m_edgeIndex;
            // A positive time lets the hit be repeated once it has run out. The -1 of an ordinary
            // punch keeps the entry until resetPunchMembers.
            hit.m_repeatTimer = entry.m_repeatTime;
            m_memorizedHits.push_back(hit);
        }
    }
    // 7.
    m_hitQueue.clear();
    m_holdRelease = false;
}

void StateHitRelease::updateMemorizedHits(f32 dt) {
    for (u32 i = 0; i < m_memorizedHits.size();) {
        MemorizedHit& hit = m_memorizedHits[i];
        // Entries without a positive timer are kept. A timer of 0.05 with steps of 0.02 goes to
        // 0.03, 0.01 and -0.01, so the third update removes it and the target can be hit again.
        if (hit.m_repeatTimer > 0.f) {
            hit.m_repeatTimer -= dt;
            if (hit.m_repeatTimer < 0.f) {
                // The last entry fills the gap, and the index is not advanced, so the moved entry
                // is updated in this pass too.
                m_memorizedHits[i] = m_memorizedHits[m_memorizedHits.size() - 1];
                m_memorizedHits.removeAt(m_memorizedHits.size() - 1);
                continue;
            }
        }
        ++i;
    }
}

// Without an owner the query keeps the value its sender gave it.
void StateHitRelease::processQueryHitType(Bor_EventQueryHitType* query) const {
    if (query && m_owner)
        query->m_hitType = i32(m_owner->m_currentPunchType);
}

// Forgetting the memorized hits is what lets the next punch hit the same targets again. The hit
// shape, m_permanentHit and the enemy flags are not reset here.
void StateHitRelease::resetPunchMembers() {
    m_canExit = m_released = m_fillEachFrame = m_releaseEachFrame = false;
    m_hitQueue.clear();
    m_memorizedHits.clear();
}

} // namespace ZOK
