/*
 * Hangs a two-point collision polyline from an actor and lets the physics world see it through a
 * phantom. Loading builds the polyline, then its shape, then the phantom; activation and
 * deactivation only insert and remove that phantom. m_inWorld records whether it is inserted, so
 * repeated calls and the destructor stay balanced.
 */
#include "game/demo/DemoLiana.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"

namespace ZOK {

// Teardown runs against the order of making: the phantom leaves the world and is freed first, then
// the shape, then the polyline both were made from.
DemoLianaComponent::~DemoLianaComponent() {
    PhysWorld* world = PhysWorld::instance();
    if (m_phantom && world) {
        if (m_inWorld)
            world->removePhantom(m_phantom);
        world->deallocPhantom(m_phantom);
    }
    m_phantom = nullptr;
    if (m_polyline) {
        delete m_polyline->getPhysShape();
        m_polyline->setPhysShape(nullptr);
    }
    delete m_polyline;
}

// An existing polyline makes a second load a no-op. With the actor at (2, 5) and length 3, the
// points are (2, 5) and (2, 2).
void DemoLianaComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor || m_polyline)
        return;
    const DemoLianaComponent_Template* tpl = DynamicCast<DemoLianaComponent_Template>(m_template);
    const f32 length = tpl ? tpl->m_length : 3.f;
    const Vec2d top = m_actor->get2DPos();
    m_polyline = new (MemoryId::mId_Physics) PolyLine();
    m_polyline->addPoint(top);
    m_polyline->addPoint(top + Vec2d(0.f, -length));
    m_polyline->setOwnerActor(m_actor);
    // With an empty path or a failed load, the points keep the material they already had.
    if (tpl && !tpl->m_gameMaterial.isEmpty() && World::addGameMaterialFromFile(tpl->m_gameMaterial, nullptr))
        m_polyline->getPointList().setGameMaterial(tpl->m_gameMaterial.getStringID());
    m_polyline->forceRecomputeData();
    m_polyline->setPhysShape(new (MemoryId::mId_Physics) PhysShapePolyline(m_polyline));
    m_phantom = m_polyline->allocShapePhantom();
}

void DemoLianaComponent::onBecomeActive() {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!m_phantom || !world || m_inWorld || !m_actor)
        return;
    world->insertPhantom(m_phantom, m_actor->getDepth());
    m_inWorld = true;
}

void DemoLianaComponent::onBecomeInactive() {
    if (m_phantom && m_inWorld && PhysWorld::instance())
        PhysWorld::instance()->removePhantom(m_phantom);
    // Cleared even when the world is already gone, so the destructor won't remove the phantom
    // again.
    m_inWorld = false;
}

void DemoLianaComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_length);
    serializer->Serialize(nullptr, m_gameMaterial);
}

ActorComponent* DemoLianaComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoLianaComponent();
}

} // namespace ZOK
