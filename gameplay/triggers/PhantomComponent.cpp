/*
 * Mirrors a shape component into the physics world. Update allocates the phantom the first time
 * there is a current shape, inserts it, and then moves it along with the actor; deactivation,
 * disabling or losing the shape takes it out of the world but keeps it allocated. m_registered
 * records whether it is in the world, so insertions and removals stay paired. The phantom borrows
 * its shape from the base class, which is why a reload has to repoint it around the deletion of
 * old shapes.
 */
#include "gameplay/triggers/PhantomComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

void PhantomComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ShapeComponent_Template::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_collisionFilter);
}

ActorComponent* PhantomComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PhantomComponent();
}

u32 PhantomComponent_Template::getComponentClassCRC() const { return PhantomComponent::GetClassCRCStatic(); }

PhantomComponent::~PhantomComponent() { clear(); }

void PhantomComponent::clear() {
    // Leaving the world comes first, while m_phantom is still set: unregisterPhantom does nothing
    // without it, and the phantom must not go back to the pool while inserted. Resetting the
    // pointer at the end makes a second clear harmless.
    unregisterPhantom();
    if (m_phantom)
        if (PhysWorld* world = PhysWorld::instance())
            world->deallocPhantom(m_phantom);
    m_phantom = nullptr;
}

void PhantomComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The phantom keeps pointing at the shape it was made with. Scaling
    // again may replace that shape by one of another class: the phantom
    // takes the replacement before the old object is deleted.
    PhysShape* old = m_scaledShape;
    // Stays null if scaling yields no shape; the phantom is then given up below instead of being
    // left with a deleted one.
    PhysShape* replacement = nullptr;
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (m_phantom && old && tpl && tpl->m_shape && m_actor &&
        old->GetObjectClassCRC() != tpl->m_shape->GetObjectClassCRC()) {
        scaleShapeInto(tpl->m_shape, &replacement, m_actor->getScale());
        // The phantom may be using a named shape instead, in which case the swap of the default
        // shape does not concern it.
        if (m_phantom->getShape() == old) {
            if (replacement) {
                m_phantom->setShape(replacement);
                m_phantom->setAABBDirty();
            } else {
                unregisterPhantom();
                if (PhysWorld* world = PhysWorld::instance())
                    world->deallocPhantom(m_phantom);
                m_phantom = nullptr;
            }
        }
        delete old;
        m_scaledShape = replacement;
        // May still point at the shape just deleted, so it is dropped before the base load runs.
        m_currentShape = nullptr;
    }
    // A named shape is made anew by the load: the phantom follows its name.
    StringID namedRole;
    // Remembers the name because the pointer will not survive the load. If the phantom uses no
    // named shape, namedRole stays invalid.
    for (u32 i = 0; m_phantom && i < m_namedCount; ++i)
        if (m_phantom->getShape() == m_named[i].m_shape)
            namedRole = m_named[i].m_name;
    // Parks the phantom on the default shape while the named ones are remade. If the name is gone
    // after the load, this default shape is also what it falls back to.
    if (namedRole.isValid())
        m_phantom->setShape(m_scaledShape);
    const PhysShape* before = m_phantom ? m_phantom->getShape() : nullptr;
    ShapeComponent::onActorLoaded(type);
    if (m_phantom) {
        const PhysShape* now = before;
        if (namedRole.isValid())
            if (const ShapeData* entry = findNamedShape(namedRole))
                now = entry->m_shape;
        if (before == old && old != m_scaledShape)
            now = m_scaledShape;
        // The box is marked dirty even when the pointer is unchanged, since the load may have
        // resized the shape behind it.
        if (now) {
            m_phantom->setShape(now);
            m_phantom->setAABBDirty();
        } else {
            // No shape of its kind is left: the phantom is made again at the
            // next update with a current shape.
            unregisterPhantom();
            if (PhysWorld* world = PhysWorld::instance())
                world->deallocPhantom(m_phantom);
            m_phantom = nullptr;
        }
    }
    if (m_actor) {
        m_actor->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
    }
}

void PhantomComponent::Update(f32 dt) {
    // The base goes first because the current shape and m_shapePos used below belong to it.
    ShapeComponent::Update(dt);
    PhysWorld* world = PhysWorld::instance();
    if (!m_actor || !world)
        return;
    if (m_currentShape && !m_disabled) {
        if (!m_phantom) {
            const PhantomComponent_Template* tpl = static_cast<const PhantomComponent_Template*>(m_template);
            PhysPhantomInitCommonInfo info;
            info.m_pos = m_actor->get2DPos();
            info.m_angle = m_actor->getAngle();
            info.m_owner = m_actor->getRef();
            info.m_shape = m_currentShape;
            // Without a template the group is 1, the same as the template field's default.
            info.m_group = ECollisionGroup(tpl ? tpl->m_collisionFilter : 1u);
            m_phantom = world->allocPhantom(info);
            if (!m_phantom)
                return; // tried again at the next update
        }
        // Separate from the allocation above: a phantom that was taken out while disabled is put
        // back here without being made again.
        if (!m_registered) {
            world->insertPhantom(m_phantom, m_actor->getDepth());
            m_registered = 1;
        }
        // Placed at the shape's position, not the actor's as in the setup above, and at the
        // actor's depth. The box is refreshed last so that it takes in both the new position and
        // the new angle.
        m_phantom->setPos3D(Vec3d(m_shapePos.x, m_shapePos.y, m_actor->getDepth()));
        m_phantom->setAngle(m_actor->getAngle());
        m_phantom->updateAABB();
    } else {
        unregisterPhantom();
    }
}

void PhantomComponent::registerPhantom() {
    PhysWorld* world = PhysWorld::instance();
    // Before the first update there is no phantom yet, so an early activation does nothing and
    // Update makes the insertion.
    if (m_registered || !m_phantom || !m_currentShape || !world || !m_actor)
        return;
    world->insertPhantom(m_phantom, m_actor->getDepth());
    m_registered = 1;
}

void PhantomComponent::unregisterPhantom() {
    if (!m_registered || !m_phantom)
        return;
    if (PhysWorld* world = PhysWorld::instance())
        world->removePhantom(m_phantom);
    // Cleared even if the physics world is already gone, so that a later call does not try the
    // removal again.
    m_registered = 0;
}

void PhantomComponent::onBecomeActive() {
    // Puts an existing phantom back at once, without waiting for the next update.
    if (!m_disabled)
        registerPhantom();
}

void PhantomComponent::onBecomeInactive() { unregisterPhantom(); }

void PhantomComponent::onEvent(Event* event) {
    if (EventQueryPhysShape* query = DynamicCast<EventQueryPhysShape>(event)) {
        // A phantom that is out of the world still answers, with its last position and angle.
        // Without one the query is left untouched.
        if (m_phantom) {
            query->setShape(const_cast<PhysShape*>(m_phantom->getShape()));
            query->setPosition(m_phantom->getPos());
            query->setAngle(m_phantom->getAngle());
        }
    } else if (EventDisableCollision* disable = DynamicCast<EventDisableCollision>(event)) {
        m_disabled = disable->getDisable() ? 1 : 0;
    }
}

} // namespace ZOK
