/*
 * Owns one heap record per object and works out how far a member should shift away from its
 * nearest neighbours. update filters the records into the active list, getNeighbors scans that
 * list for the closest one on each side, and avoidNeighbors passes the resulting distances and
 * gaps to getPenetration for the pushes. Both lists hold the same pointers, so the active one must
 * be rebuilt whenever a record is deleted.
 */
#include "game/manager/Bor_AvoidanceManager.h"

#include <algorithm>
#include <cmath>

namespace ZOK {

namespace {

// The search starts from the largest float, so a side without a member
// gives no neighbour.
constexpr f32 NoNeighbourDistance = 3.4028235e38f;

} // namespace

void Bor_SquadMemberData::getNeighbors(Bor_SquadMemberData*& left, Bor_SquadMemberData*& right) const {
    left = nullptr;
    right = nullptr;
    if (!m_manager)
        return;
    f32 bestLeft = NoNeighbourDistance;
    f32 bestRight = NoNeighbourDistance;
    for (Bor_SquadMemberData* other : m_manager->getActiveMembers()) {
        if (other->object == object)
            continue;
        const Vec2d d = other->pos - pos;
        const f32 squared = d.x * d.x + d.y * d.y;
        if (d.x < 0.f) {
            if (squared < bestLeft) {
                bestLeft = squared;
                left = other;
            }
        } else if (squared < bestRight) {
            bestRight = squared;
            right = other;
        }
    }
}

void Bor_SquadMemberData::avoidNeighbors(int leftLeads, AvoidanceData& out) const {
    out = AvoidanceData();
    Bor_SquadMemberData* left = nullptr;
    Bor_SquadMemberData* right = nullptr;
    getNeighbors(left, right);
    f32 aL = 0.f, bL = 0.f, gL = 0.f;
    f32 aR = 0.f, bR = 0.f, gR = 0.f;
    // Neighbours are picked by current position, but the distance runs along x to where the
    // neighbour is going. With both radii 1 and that target 1.5 away, the gap is 1.5 - 2 = -0.5;
    // negative means overlap.
    if (left) {
        aL = std::fabs(left->targetPos.x - pos.x);
        bL = left->radius + radius;
        gL = aL - bL;
    }
    if (right) {
        aR = std::fabs(right->targetPos.x - pos.x);
        bR = right->radius + radius;
        gR = aR - bR;
    }
    int blockedL = 0;
    int blockedR = 0;
    if (left)
        getPenetration(aL, bL, leftLeads, right && right->blocked, gR, out.leftPush, out.leftOverlap, blockedL);
    if (right)
        getPenetration(aR, bR, leftLeads == 0, left && left->blocked, gL, out.rightPush, out.rightOverlap, blockedR);
    out.blocked = blockedL || blockedR;
}

void Bor_SquadMemberData::getPenetration(f32 a, f32 b, int leads, int otherBlocked, f32 otherGap, f32& push,
                                         f32& overlap, int& isBlocked) const {
    const f32 m = margin;
    // With b 2 and m 0.2, a distance of 1.5 pushes 0.5 away, and 3 pulls by -1 on the leading side
    // only. From 1.8 to 2.2 push keeps the caller's 0.
    if (a < b - m)
        push = b - a;
    else if (a > b + m && leads)
        push = b - a;
    overlap = b - a;
    if (!leads && otherBlocked) {
        // The neighbour on the other side will not give way, so a push of 0.5 into a gap of 0.3 is
        // cut to 0.3. A gap from 0 to m leaves the push as it is.
        if (otherGap > m) {
            push = std::min(push, otherGap);
        } else if (otherGap < 0.f) {
            push = 0.f;
            isBlocked = 1;
        }
    }
}

Bor_AvoidanceManager::~Bor_AvoidanceManager() {
    for (Bor_SquadMemberData* member : m_members)
        delete member;
    m_members.clear();
    m_activeMembers.clear();
}

void Bor_AvoidanceManager::update(f32) {
    m_activeMembers.clear();
    if (m_activeMembers.capacity() < m_members.size())
        m_activeMembers.reserve(m_members.size());
    for (Bor_SquadMemberData* member : m_members)
        if (member->active)
            m_activeMembers.push_back(member);
}

Bor_SquadMemberData* Bor_AvoidanceManager::findMember(ObjectRef object) const {
    for (Bor_SquadMemberData* member : m_members)
        if (member->object == object)
            return member;
    return nullptr;
}

Bor_SquadMemberData* Bor_AvoidanceManager::addMember(ObjectRef object) {
    if (Bor_SquadMemberData* known = findMember(object))
        return known;
    Bor_SquadMemberData* made = new (MemoryId::mId_Gameplay) Bor_SquadMemberData(object);
    if (!made)
        return nullptr;
    made->m_manager = this;
    m_members.push_back(made);
    // Lets getNeighbors find the new record at once instead of after the next frame's update.
    update(0.f);
    return made;
}

void Bor_AvoidanceManager::removeMember(ObjectRef object) {
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if ((*it)->object != object)
            continue;
        delete *it;
        m_members.erase(it);
        update(0.f);
        return;
    }
}

} // namespace ZOK
