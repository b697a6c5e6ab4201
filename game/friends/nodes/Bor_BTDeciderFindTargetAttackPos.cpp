/*
 * Computes where a character should stand to strike its target and publishes that point for other
 * nodes. The point is refined in stages: the target's position, then the near side of its shape,
 * then the ground edge it stands on. The target is asked for its shape and ground through events,
 * so a stage it does not answer is skipped and the point so far is kept.
 */
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

void Bor_BTDeciderFindTargetAttackPos_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetFact);
    serializer->Serialize(nullptr, m_attackPosFact);
}

BTNode* Bor_BTDeciderFindTargetAttackPos_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTDeciderFindTargetAttackPos();
}

u32 Bor_BTDeciderFindTargetAttackPos_Template::getNodeClassCRC() const {
    return Bor_BTDeciderFindTargetAttackPos::GetClassCRCStatic();
}

const Bor_BTDeciderFindTargetAttackPos_Template* Bor_BTDeciderFindTargetAttackPos::getPosTemplate() const {
    return DynamicCast<Bor_BTDeciderFindTargetAttackPos_Template>(m_template);
}

void Bor_BTDeciderFindTargetAttackPos::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTDecider::init(tree, tpl);
    if (Actor* actor = getActor())
        m_physComponent = actor->GetComponent<PhysComponent>();
}

// Both fact names are required because decide reads one and writes the other without checking them
// again.
bool Bor_BTDeciderFindTargetAttackPos::validate(Actor* actor) const {
    const Bor_BTDeciderFindTargetAttackPos_Template* tpl = getPosTemplate();
    return BTDecider::validate(actor) && actor && actor->GetComponent<PhysComponent>() && tpl &&
           tpl->m_targetFact.isValid() && tpl->m_attackPosFact.isValid();
}

void Bor_BTDeciderFindTargetAttackPos::getShapeInfo(const PhysShape* shape, const Vec2d& pos, f32 angle, f32& outMin,
                                                    f32& outMax) {
    // The same position is given as start and end, so the box covers the shape in place and not
    // along a move.
    AABB box;
    shape->calculateAABB(pos, pos, angle, box);
    outMin = box.getMin().x;
    outMax = box.getMax().x;
}

bool Bor_BTDeciderFindTargetAttackPos::decide(float dt) {
    const Bor_BTDeciderFindTargetAttackPos_Template* tpl = getPosTemplate();
    Actor* actor = getActor();
    Blackboard* facts = getBlackboard();
    if (!tpl || !actor || !facts)
        return false;
    // 1.
    ObjectRef targetRef;
    if (!facts->getFact<ObjectRef>(tpl->m_targetFact, targetRef))
        return false;
    Actor* target = AIUtils::getActor(targetRef);
    if (!target)
        return false;
    // 2. The side of the box toward the character along the ground.
    Vec2d p = target->get2DPos();
    EventQueryPhysShape shapeQuery;
    shapeQuery.setSender(actor->getRef());
    target->onEvent(&shapeQuery);
    if (const PhysShape* shape = shapeQuery.getShape()) {
        f32 minX = 0.f, maxX = 0.f;
        getShapeInfo(shape, shapeQuery.getPosition(), shapeQuery.getAngle(), minX, maxX);
        // With a box from 4 to 6 and the target at 5, a character at 2 gets x = 4 and one at 9
        // gets x = 6. Equal x values take the larger side.
        p.x = actor->get2DPos().x < p.x ? minX : maxX;
    }
    // 3.
    EventQueryPhysicsData physics;
    physics.setSender(actor->getRef());
    target->onEvent(&physics);
    // The all-ones index means that the target is on no edge; the point then keeps the target's
    // own height.
    if (physics.getStuckEdgeIndex() != 0xFFFFFFFFu) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(physics.getStuckPolyline(), physics.getStuckEdgeIndex(), polyline, edge);
        if (polyline && edge) {
            const Vec2d& d = edge->getDirection();
            const f32 radius = m_physComponent ? m_physComponent->getRadius() : 0.f;
            // The projection needs a direction of length 1. For an edge at (0, 0) with direction
            // (1, 0), a point (4, 3) and a radius of 0.5, the dot product is 4 and the result is
            // (4, 0.5). The distance along the edge is not clamped, so the point may lie beyond
            // the edge's ends.
            p = edge->getPos() + d * d.dot(p - edge->getPos()) + Vec2d(-d.y, d.x) * radius;
        }
    }
    // 4.
    facts->setInternalFact<Vec2d>(tpl->m_attackPosFact, p);
    // 5.
    return BTDecider::decide(dt);
}

} // namespace ZOK
