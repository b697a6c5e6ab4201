/*
 * Splits the live players of the actor's depth range into ahead and behind by projecting their
 * offsets on a level direction, then counts those that meet the distance rule. One pass over the
 * player slots yields both the count for the answer and the nearest player of each side. After
 * that pass the two nearest go to the blackboard whatever the answer is, so decide has a side
 * effect that other nodes can read.
 */
#include "gameplay/ai/BTDeciderHasPlayerBehind.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

void BTDeciderHasPlayerBehind_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_levelDistance);
    serializer->Serialize(nullptr, m_reverse);
    serializer->Serialize(nullptr, m_requireAll);
    serializer->Serialize(nullptr, m_levelDirActorFact);
}

BTNode* BTDeciderHasPlayerBehind_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTDeciderHasPlayerBehind();
}

u32 BTDeciderHasPlayerBehind_Template::getNodeClassCRC() const { return BTDeciderHasPlayerBehind::GetClassCRCStatic(); }

bool BTDeciderHasPlayerBehind::validate(Actor* actor) const {
    const BTDeciderHasPlayerBehind_Template* tpl = DynamicCast<BTDeciderHasPlayerBehind_Template>(m_template);
    return BTDecider::validate(actor) && tpl && tpl->m_levelDirActorFact.isValid();
}

bool BTDeciderHasPlayerBehind::decide(float) {
    const BTDeciderHasPlayerBehind_Template* tpl = DynamicCast<BTDeciderHasPlayerBehind_Template>(m_template);
    Blackboard* facts = getBlackboard();
    Actor* self = getActor();
    if (!tpl || !facts || !self)
        return false;
    const Vec2d at = self->get2DPos();
    Vec2d level = AIUtils::getLookDir(self->getAngle(), self->isFlipped());
    ObjectRef dirRef;
    if (facts->getFact(tpl->m_levelDirActorFact, dirRef) && dirRef.isValid())
        if (Actor* dirActor = AIUtils::getActor(dirRef)) {
            const Vec2d d = dirActor->get2DPos() - at;
            // An actor at the same spot gives no direction: the zero vector makes p 0 for every
            // player, which puts them all behind. It also avoids normalizing a near-zero length.
            level = d.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : d.normalized();
        }
    const float radius2 = tpl->m_radius * tpl->m_radius;
    const bool noDistance = tpl->m_levelDistance == 0.f;
    Actor* nearest[2] = {nullptr, nullptr}; // ahead, behind
    float nearestDist[2] = {0.f, 0.f};
    u32 candidates = 0;
    u32 matching = 0;
    GameManager* manager = GameManager::instance();
    const DepthRange depth(self->getDepth());
    for (u32 slot = 0; manager && slot < manager->getMaxPlayerCount(); ++slot) {
        Actor* player = manager->getActivePlayer(slot);
        if (!player || !(DepthRange(player->getDepth()) == depth))
            continue;
        EventQueryIsDead query;
        player->onEvent(&query);
        if (query.getIsDead())
            continue;
        ++candidates;
        const Vec2d d = player->get2DPos() - at;
        const float dist2 = d.sqrnorm();
        const float p = level.dot(d);
        // A player exactly level with the actor (p = 0) is on the behind side.
        const bool ahead = p > 0.f;
        const bool near = dist2 < radius2 && noDistance;
        bool match;
        // With level (1, 0), m_levelDistance 3 and no m_reverse, an offset of (-4, 1) gives p = -4
        // and matches, as 4 >= 3; (-2, 0) does not. near needs m_levelDistance 0, so here no
        // player ahead matches.
        if (ahead)
            match = tpl->m_reverse ? (noDistance || p >= tpl->m_levelDistance) : near;
        else
            match = tpl->m_reverse ? near : (noDistance || -p >= tpl->m_levelDistance);
        if (match)
            ++matching;
        const u32 side = ahead ? 0 : 1;
        if (!nearest[side] || dist2 < nearestDist[side]) {
            nearest[side] = player;
            nearestDist[side] = dist2;
        }
    }
    // Written before the test for children, so the facts are fresh even when the node can't start;
    // a side without players gets an empty ObjectRef, which replaces the player of an earlier
    // decide.
    facts->setInternalFact(StringID(AheadPlayerFact), nearest[0] ? nearest[0]->getRef() : ObjectRef());
    facts->setInternalFact(StringID(BehindPlayerFact), nearest[1] ? nearest[1]->getRef() : ObjectRef());
    if (!m_children.size())
        return false;
    // Without candidates m_requireAll gives true (0 == 0), the other mode false.
    return tpl->m_requireAll ? matching == candidates : matching > 0;
}

} // namespace ZOK
