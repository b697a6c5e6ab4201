/*
 * Collects attack requests per victim during the frame and settles them in update. A victim's
 * record holds three lists: the open requests, the grants each attacker has had, and a copy of the
 * last settled requests for the counting queries. The query and grant events are answered in
 * place, so their fields are read straight after onEvent returns.
 */
#include "game/manager/Bor_FightManager.h"

#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_PlayerEvents.h"

namespace ZOK {

namespace {

// Highest count first; equal counts keep the order of the requests, so a
// run repeats. An insertion sort: the lists are short and it allocates
// nothing.
void sortFightRequests(Bor_FightManager::RequestList& list) {
    // Counts A0, B2, C1 become B2, C1, A0. The comparison must stay strict: with <= equal counts
    // would swap and the order of filing would be lost.
    for (u32 i = 1; i < list.size(); ++i) {
        const Bor_FightManager::AttackRequest moved = list[i];
        u32 j = i;
        while (j > 0 && list[j - 1].attackCount < moved.attackCount) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = moved;
    }
}

i32 findFightAttacker(const Bor_FightManager::RequestList& list, ActorRef attacker) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i].attacker == attacker)
            return i32(i);
    return -1;
}

} // namespace

bool Bor_FightManager::VictimData::update(f32 dt) {
    // Time runs on without requests too, so a victim left alone for the whole wait can be attacked
    // at once. After a grant with a dt of 0.25, the second update reaches 0.5 and may grant again.
    timeSinceGrant += dt;
    if (timeSinceGrant < s_minTimeBetweenAttacks || requests.size() == 0)
        return false;
    Actor* victimActor = victim.getActor();
    if (!victimActor)
        return false;
    Bor_EventQueryCanBeAttacked query;
    victimActor->onEvent(&query);
    if (query.m_canBeAttacked == 0)
        return false;
    // Requests are filed with a count of 0; the real one comes from the history and has to be
    // filled in before the sort. If A and B both keep asking and accepting, A's first grant puts
    // it ahead of B from then on.
    for (AttackRequest& request : requests) {
        const i32 known = findFightAttacker(attackHistory, request.attacker);
        request.attackCount = known >= 0 ? attackHistory[u32(known)].attackCount : 0;
    }
    sortFightRequests(requests);
    for (AttackRequest& request : requests) {
        Actor* attacker = request.attacker.getActor();
        if (!attacker)
            continue;
        Bor_EventAttackGranted grant;
        grant.setSender(victim.getObjectRef());
        attacker->onEvent(&grant);
        // A refusal does not restart the wait; the next requester in order is asked in the same
        // update.
        if (!grant.m_accepted)
            continue;
        timeSinceGrant = 0.f;
        // Raised before the history is written, so that a first grant is stored as 1 and later
        // ones overwrite the old count.
        ++request.attackCount;
        const i32 known = findFightAttacker(attackHistory, request.attacker);
        if (known >= 0)
            attackHistory[u32(known)].attackCount = request.attackCount;
        else
            attackHistory.push_back(request);
        return true;
    }
    return false;
}

void Bor_FightManager::update(f32 dt) {
    for (VictimData& data : m_victims) {
        if (data.update(dt))
            ++m_grantCount;
        // Element by element: the previous frame's list keeps its capacity.
        data.lastFrameRequests.clear();
        for (const AttackRequest& request : data.requests)
            data.lastFrameRequests.push_back(request);
        // Emptied whether or not a grant was made: an attacker left out must file again for the
        // next update.
        data.requests.clear();
    }
}

void Bor_FightManager::requestAttack(ActorRef attacker, ActorRef victim, ObjectRef requester) {
    VictimData* data = findVictimData(victim);
    if (!data) {
        m_victims.emplace_back();
        data = &m_victims.back();
        data->victim = victim;
    }
    // Duplicates are not filtered: an attacker that files twice in a frame has two entries and
    // counts twice in getLastFrameRequestedAttackersCount.
    AttackRequest request;
    request.attacker = attacker;
    request.requester = requester;
    data->requests.push_back(request);
}

u32 Bor_FightManager::getLastFrameRequestedAttackersCount(ActorRef victim, ObjectRef requester) const {
    const VictimData* data = findVictim(victim);
    if (!data)
        return 0;
    u32 count = 0;
    for (const AttackRequest& request : data->lastFrameRequests)
        if (request.requester == requester)
            ++count;
    return count;
}

// Lowers the count reported for the victim until the next update rebuilds the list; open requests
// and the grant history are untouched.
bool Bor_FightManager::removeFromLastFrameRequestedAttackers(ActorRef attacker, ActorRef victim) {
    VictimData* data = findVictimData(victim);
    if (!data)
        return false;
    const i32 at = findFightAttacker(data->lastFrameRequests, attacker);
    if (at < 0)
        return false;
    data->lastFrameRequests.removeAt(u32(at));
    return true;
}

const Bor_FightManager::VictimData* Bor_FightManager::findVictim(ActorRef victim) const {
    for (const VictimData& data : m_victims)
        if (data.victim == victim)
            return &data;
    return nullptr;
}

Bor_FightManager::VictimData* Bor_FightManager::findVictimData(ActorRef victim) {
    // Casting const away is sound because this overload runs on a non-const manager, which owns
    // the record.
    return const_cast<VictimData*>(static_cast<const Bor_FightManager*>(this)->findVictim(victim));
}

} // namespace ZOK
