/*
 * Picks one player by distance and reports it both as the answer and, through the output fact, as
 * a target for other nodes. decide chooses the search: the detector's when the area fact leads to
 * an actor, the radius one otherwise. Both compare squared distances from the deciding actor and
 * keep nothing between calls, so the result can change from one decide to the next.
 */
#include "gameplay/ai/BTDeciderHasPlayerNear.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

void BTDeciderHasPlayerNear_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_outputFact);
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_detectionAreaFact);
}

BTNode* BTDeciderHasPlayerNear_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTDeciderHasPlayerNear();
}

u32 BTDeciderHasPlayerNear_Template::getNodeClassCRC() const { return BTDeciderHasPlayerNear::GetClassCRCStatic(); }

namespace {

bool isDead(Actor* actor) {
    EventQueryIsDead query;
    actor->onEvent(&query);
    return query.getIsDead() != 0;
}

// The nearest live player of the actor's depth range within radius.
Actor* playerByRadius(Actor* self, float radius) {
    GameManager* manager = GameManager::instance();
    if (!manager)
        return nullptr; // no game (a tool or a bare test): nobody plays
    const DepthRange depth(self->getDepth());
    const Vec2d at = self->get2DPos();
    Actor* best = nullptr;
    // Starting at the squared radius makes the limit and the search for the nearest a single test.
    // With radius 2 it starts at 4: a player 1.5 away (2.25) is taken, one exactly 2 away (4) is
    // not.
    float bestDist = radius * radius;
    for (u32 slot = 0; slot < manager->getMaxPlayerCount(); ++slot) {
        Actor* player = manager->getActivePlayer(slot);
        if (!player || !(DepthRange(player->getDepth()) == depth) || isDead(player))
            continue;
        const float d = (player->get2DPos() - at).sqrnorm();
        if (d < bestDist) {
            bestDist = d;
            best = player;
        }
    }
    return best;
}

// The nearest player the area's detector holds.
Actor* playerByDetector(Actor* self, Actor* area) {
    DetectorComponent* detector = area->GetComponent<DetectorComponent>();
    GameManager* manager = GameManager::instance();
    // An area without a detector finds nobody; decide does not go back to the radius search then.
    if (!detector || !manager)
        return nullptr;
    const Vec2d at = self->get2DPos();
    Actor* best = nullptr;
    float bestDist = 0.f;
    for (const ActorRef& ref : detector->getActorsInside()) {
        Actor* actor = ref.getActor();
        if (!actor || !manager->isPlayerActor(ref.getObjectRef()))
            continue;
        const float d = (actor->get2DPos() - at).sqrnorm();
        // No radius limits this search, so the first player is taken whatever its distance and
        // bestDist counts only after that.
        if (!best || d < bestDist) {
            bestDist = d;
            best = actor;
        }
    }
    return best;
}

} // namespace

bool BTDeciderHasPlayerNear::decide(float) {
    const BTDeciderHasPlayerNear_Template* tpl = DynamicCast<BTDeciderHasPlayerNear_Template>(m_template);
    Blackboard* facts = getBlackboard();
    Actor* self = getActor();
    if (!tpl || !facts || !self)
        return false;
    Actor* found = nullptr;
    ObjectRef areaRef;
    Actor* area = nullptr;
    // An absent fact, or one whose actor is not found, leaves area null, which selects the radius
    // search.
    if (tpl->m_detectionAreaFact.isValid() && facts->getFact(tpl->m_detectionAreaFact, areaRef))
        area = AIUtils::getActor(areaRef);
    found = area ? playerByDetector(self, area) : playerByRadius(self, tpl->m_radius);
    // Done before the children are looked at, so the fact is kept current even when the node can't
    // start, and no earlier player stays in it.
    if (tpl->m_outputFact.isValid()) {
        if (found)
            facts->setInternalFact(tpl->m_outputFact, found->getRef());
        else
            facts->removeFact(tpl->m_outputFact);
    }
    return m_children.size() != 0 && found;
}

} // namespace ZOK
