/*
 * Sends one pooled punch stim per strike, built around the action's own copy of the template's
 * shape. The template is const here while performHit flips the shape, so onActorLoaded makes a
 * clone that the action owns. performHit settles the facing first, because the polygon's flip, the
 * offset and the direction all follow from it, and only then asks for a stim.
 */
#include "game/ai/Bor_AIPerformHitPunchAction.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {

ObjectFactory* punchShapeFactory() {
    PhysWorld* world = PhysWorld::instance();
    return world ? world->getShapeFactory() : nullptr;
}

} // namespace

Bor_AIPerformHitPunchAction_Template::Bor_AIPerformHitPunchAction_Template()
    : m_hitShape(new (MemoryId::mId_Factory) PhysShapeCircle(1.f)), m_hitOffset(0.f, 0.f) {}

Bor_AIPerformHitPunchAction_Template::~Bor_AIPerformHitPunchAction_Template() { delete m_hitShape; }

// The same pointer is let through untouched; deleting first would leave the member pointing at a
// freed shape. Any other shape becomes the template's to delete.
void Bor_AIPerformHitPunchAction_Template::setHitShape(PhysShape* shape) {
    if (shape == m_hitShape)
        return;
    delete m_hitShape;
    m_hitShape = shape;
}

void Bor_AIPerformHitPunchAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPerformHitAction_Template::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_hitShape, punchShapeFactory(), flags);
    serializer->Serialize(nullptr, m_hitOffset);
}

AIAction* Bor_AIPerformHitPunchAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIPerformHitPunchAction();
}

Bor_AIPerformHitPunchAction::Bor_AIPerformHitPunchAction() : m_shape(nullptr), m_hitsSent(0) {}

Bor_AIPerformHitPunchAction::~Bor_AIPerformHitPunchAction() { delete m_shape; }

void Bor_AIPerformHitPunchAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitAction::onActorLoaded(type);
    const Bor_AIPerformHitPunchAction_Template* tpl = DynamicCast<Bor_AIPerformHitPunchAction_Template>(m_template);
    // A later load finds m_shape set and keeps it, so no clone is leaked.
    if (!tpl || !tpl->m_hitShape || m_shape)
        return;
    IRTTIObject* made = tpl->m_hitShape->CreateNewObject();
    m_shape = DynamicCast<PhysShape>(made);
    if (!m_shape) {
        delete made;
        return;
    }
    PhysShape::CopyShape(tpl->m_hitShape, m_shape);
}

void Bor_AIPerformHitPunchAction::performHit() {
    const Bor_AIPerformHitPunchAction_Template* tpl = DynamicCast<Bor_AIPerformHitPunchAction_Template>(m_template);
    StimsManager* stims = StimsManager::instance();
    if (!m_actor || !tpl || !m_shape || !stims)
        return;
    bool left = m_actor->isFlipped() != 0;
    // A target at x 3 and an actor at x 5 give -2, so left; equal x gives 0, so right even when
    // the actor is flipped.
    if (const Actor* target = AIUtils::getActor(m_target))
        left = (target->get2DPos() - m_actor->get2DPos()).dot(Vec2d(1.f, 0.f)) < 0.f;
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_shape))
        polygon->setFlipped(left ? 1 : 0);
    const f32 a = m_actor->getAngle();
    Vec2d dir(std::cos(a), std::sin(a));
    PunchStim* stim = stims->requestStim<PunchStim>(m_shape);
    if (!stim)
        return;
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    stim->setLevel(tpl->m_hitLevel);
    stim->m_receiveHitType = tpl->m_hitType;
    stim->setAngle(a);
    if (m_aiComponent)
        stim->setFaction(m_aiComponent->getFaction());
    Vec2d offset = tpl->m_hitOffset;
    // Mirrored before the rotation, so the mirror is in the actor's own frame: facing left, offset
    // (1, 0.5) becomes (-1, 0.5), and at angle 0 the direction (1, 0) becomes (-1, 0).
    if (left) {
        dir = -dir;
        offset.x = -offset.x;
    }
    const Vec2d pos = m_actor->get2DPos() + offset.Rotate(a);
    stim->setPos(pos);
    stim->setPrevPos(pos);
    stim->setDirection(dir);
    stim->setFxPos(Vec3d(pos.x, pos.y, m_actor->getDepth()));
    // Bor_AIReceiveHitAction::setData takes a valid instigator as the attacker, and the sender
    // only without one.
    stim->setInstigator(m_originalSender);
    stims->sendStim(stim);
    ++m_hitsSent;
}

} // namespace ZOK
