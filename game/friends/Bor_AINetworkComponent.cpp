#include "game/friends/Bor_AINetworkComponent.h"

#include "core/container/FixedArray.h"
#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

// --- the template ---------------------------------------------------------------

Bor_AINetworkComponent_Template::~Bor_AINetworkComponent_Template() { delete m_shape; }

void Bor_AINetworkComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
}

ActorComponent* Bor_AINetworkComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AINetworkComponent();
}

u32 Bor_AINetworkComponent_Template::getComponentClassCRC() const {
    return Bor_AINetworkComponent::GetClassCRCStatic();
}

void Bor_AINetworkComponent_Template::setShape(PhysShape* shape) {
    if (shape == m_shape)
        return;
    delete m_shape;
    m_shape = shape;
}

// --- the component --------------------------------------------------------------

Bor_AINetworkComponent::~Bor_AINetworkComponent() {
    m_actorsInside.clear();
    delete m_scaledShape;
}

void Bor_AINetworkComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

const Bor_AINetworkComponent_Template* Bor_AINetworkComponent::getTemplate() const {
    return DynamicCast<Bor_AINetworkComponent_Template>(m_template);
}

void Bor_AINetworkComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const Bor_AINetworkComponent_Template* tpl = getTemplate();
    if (tpl && tpl->getShape())
        scaleShape();
    // The waypoint must see the actors that enter it off screen too.
    AIUtils::setAlwaysActive(m_actor, 1);
    m_actor->registerEvent(EventScaleChanged::GetClassCRCStatic(), this);
}

void Bor_AINetworkComponent::onActorClearComponents() {
    delete m_scaledShape;
    m_scaledShape = nullptr;
    if (m_actor)
        AIUtils::setAlwaysActive(m_actor, 0);
}

void Bor_AINetworkComponent::onEvent(Event* event) {
    if (DynamicCast<EventScaleChanged>(event))
        scaleShape();
}

void Bor_AINetworkComponent::scaleShape() {
    const Bor_AINetworkComponent_Template* tpl = getTemplate();
    if (!tpl || !tpl->getShape() || !m_actor)
        return;
    scaleShapeInto(tpl->getShape(), &m_scaledShape, m_actor->getScale());
}

void Bor_AINetworkComponent::Update(f32) {
    Bor_AINetworkManager* network = Bor_AINetworkManager::instance();
    // A waypoint without a shape takes part in nothing.
    if (!m_actor || !m_scaledShape || !network) {
        m_actorsInside.clear();
        return;
    }
    // 1. The actors found inside this frame.
    FixedArray<ActorRef, MaxActorsInside> found;
    // 2. The waypoint's own box and sweep.
    const Vec2d ownPos = m_actor->get2DPos();
    const f32 ownAngle = m_actor->getAngle();
    AABB ownBox;
    m_scaledShape->calculateAABB(ownPos, ownPos, ownAngle, ownBox);
    PhysSweepInfo ownSweep;
    PhysCollisionSolver::calculateSweepInfo(ownPos, ownPos, ownAngle, m_scaledShape, ownSweep);
    const ActorRef self(m_actor->getRef());
    // The contacts of one collision, used between its clear and its count
    // only (no event in between): one container for every waypoint, not
    // fifteen contacts built per waypoint and frame.
    static PhysContactsContainer s_contacts;
    PhysContactsContainer& contacts = s_contacts;
    // One query for every actor, blanked before each is asked.
    EventQueryPhysShape query;
    // 3. Every listed actor. A receiver of the event may register or
    // unregister (itself or another) from inside onEvent: the count is read
    // again at each step, so an index past the live table ends the walk.
    const Bor_AINetworkManager::EntryList& entries = network->getActors();
    for (u32 i = 0; i < entries.size(); ++i) {
        const ActorRef ref = entries[i].m_actor;
        Actor* other = ref.getActor();
        if (!other)
            continue;
        query.setShape(nullptr);
        query.setPosition(Vec2d(0.f, 0.f));
        query.setAngle(0.f);
        other->onEvent(&query);
        const PhysShape* shape = query.getShape();
        if (!shape)
            continue;
        const Vec2d otherPos = other->get2DPos();
        const f32 otherAngle = other->getAngle();
        AABB otherBox;
        shape->calculateAABB(otherPos, otherPos, otherAngle, otherBox);
        if (ownBox.getMin().x > otherBox.getMax().x || ownBox.getMin().y > otherBox.getMax().y ||
            ownBox.getMax().x < otherBox.getMin().x || ownBox.getMax().y < otherBox.getMin().y)
            continue;
        PhysSweepInfo otherSweep;
        PhysCollisionSolver::calculateSweepInfo(otherPos, otherPos, otherAngle, shape, otherSweep);
        contacts.clear();
        PhysCollisionSolver::collide(otherSweep, ownSweep, contacts);
        if (contacts.size() == 0)
            continue;
        // More than MaxActorsInside in one frame: the surplus is ignored.
        if (!found.push_back(ref))
            continue;
        if (m_actorsInside.find(ref, &m_searchHint) < 0) {
            Bor_EventAINetworkWaypoint entered;
            entered.setSender(self.getObjectRef());
            entered.m_waypoint = self.getObjectRef();
            other->onEvent(&entered);
            network->updateWaypoint(ref, self);
        }
    }
    // 4. The list replaced in place: its block is kept for the next frame.
    m_actorsInside.clear();
    for (u32 i = 0; i < found.size(); ++i)
        m_actorsInside.push_back(found[i]);
}

} // namespace ZOK
