/*
 * Gives a moving actor a polyline to collide with. onActorLoaded builds it; activation, the
 * handled events and the frame update then go through follow(), which asks wantsSolid() and
 * registers or unregisters the polyline to match. place() turns the template's outline by the
 * actor's angle and rewrites the points. m_registered says whether the polyline is in the physics
 * world, and follow() alone changes it, which keeps register and unregister calls paired.
 */
#include "game/demo/DemoPlank.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

// The outline in the actor's frame, left to right.
u32 outline(const DemoPlankComponent_Template& t, Vec2d (&out)[4]) {
    const f32 w = t.m_halfWidth, h = t.m_halfHeight;
    // The plank is one edge at height h. The box runs up the left side, across the top and down
    // the right, with no bottom edge: half sizes 1 and 0.5 give (-1,-0.5), (-1,0.5), (1,0.5),
    // (1,-0.5). The caller may read as many points as the return value says; the rest are not
    // filled in.
    if (!t.m_box) {
        out[0] = Vec2d(-w, h);
        out[1] = Vec2d(w, h);
        return 2;
    }
    out[0] = Vec2d(-w, -h);
    out[1] = Vec2d(-w, h);
    out[2] = Vec2d(w, h);
    out[3] = Vec2d(w, -h);
    return 4;
}

} // namespace

DemoPlankComponent::~DemoPlankComponent() { delete m_polyline; }

void DemoPlankComponent::onActorLoaded(Pickable::HotReloadType) {
    const DemoPlankComponent_Template* tpl = DynamicCast<DemoPlankComponent_Template>(m_template);
    // An existing polyline is kept, so a second load neither leaks it nor registers the events
    // twice.
    if (!m_actor || !tpl || m_polyline)
        return;
    m_polyline = new (MemoryId::mId_Physics) PolyLine();
    Vec2d points[4];
    const u32 n = outline(*tpl, points);
    // The points go in unturned; place() applies the angle on the first update. It rewrites them
    // by index, so both must use the same outline.
    for (u32 i = 0; i < n; ++i)
        m_polyline->addPoint(m_actor->get2DPos() + points[i]);
    // The owner is how code that finds this polyline under a character gets back to the actor.
    m_polyline->setOwnerActor(m_actor);
    m_polyline->forceRecomputeData();
    if (tpl->m_solidWhen == DemoPlankComponent_Template::SolidUntilDisabled)
        m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
    if (tpl->m_solidWhen == DemoPlankComponent_Template::SolidUntilTriggered)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void DemoPlankComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const DemoPlankComponent_Template* tpl = DynamicCast<DemoPlankComponent_Template>(m_template);
    if (tpl && tpl->m_solidWhen == DemoPlankComponent_Template::SolidUntilTriggered &&
        DynamicCast<EventTrigger>(event)) {
        // Counts the first trigger alone: a second one finds the collision already disabled and
        // adds 0. The trigger's activated flag is not looked at.
        m_disableCount += m_collisionDisabled ? 0 : 1;
        m_collisionDisabled = true;
        follow();
        return;
    }
    EventDisableCollision* e = DynamicCast<EventDisableCollision>(event);
    if (!e || !tpl || tpl->m_solidWhen != DemoPlankComponent_Template::SolidUntilDisabled)
        return;
    m_collisionDisabled = e->getDisable() != 0;
    // Here repeats do count: disable, enable, disable gives 2.
    m_disableCount += m_collisionDisabled ? 1 : 0;
    follow();
}

void DemoPlankComponent::onBecomeActive() {
    m_active = true;
    follow();
}

void DemoPlankComponent::onBecomeInactive() {
    // Inactive makes wantsSolid() false, so follow() takes the polyline out of the physics world
    // and leaves the alpha alone.
    m_active = false;
    follow();
}

bool DemoPlankComponent::wantsSolid() const {
    const DemoPlankComponent_Template* tpl = DynamicCast<DemoPlankComponent_Template>(m_template);
    if (!m_active || !tpl || !m_actor)
        return false;
    switch (tpl->m_solidWhen) {
    case DemoPlankComponent_Template::SolidWhenOpen: {
        const Bor_PlatformAIComponent* ai = m_actor->GetComponent<Bor_PlatformAIComponent>();
        // Relies on the open states being the highest values of the enum, so that fully open
        // passes too. Without the component the plank is not solid.
        return ai && ai->getState() >= Bor_PlatformAIComponent::State_Open;
    }
    case DemoPlankComponent_Template::SolidWhenAppeared: {
        const Bor_PlatformChainAIComponent* chain = m_actor->GetComponent<Bor_PlatformChainAIComponent>();
        return chain && chain->hasAppeared();
    }
    case DemoPlankComponent_Template::SolidUntilDisabled:
    case DemoPlankComponent_Template::SolidUntilTriggered:
        return !m_collisionDisabled;
    case DemoPlankComponent_Template::SolidUntilDoorOpen: {
        const Bor_DanceDoorComponent* door = m_actor->GetComponent<Bor_DanceDoorComponent>();
        // A missing door counts as a closed one, so the plank stays solid, unlike the two modes
        // above, where a missing component means not solid.
        return !door || !door->isOpen();
    }
    default:
        return true;
    }
}

void DemoPlankComponent::follow() {
    const DemoPlankComponent_Template* tpl = DynamicCast<DemoPlankComponent_Template>(m_template);
    if (!m_polyline || !tpl)
        return;
    const bool solid = wantsSolid();
    // follow() runs every update, so the physics world is touched only when the answer changes.
    if (solid != m_registered) {
        // Without a physics world m_registered stays false, and the next call tries again.
        if (solid && PhysWorld::instance()) {
            // The polyline needs its body before it can be registered; later registrations reuse
            // the one it has.
            if (!m_polyline->getPhysBody())
                m_polyline->onAddedToScene(m_actor ? m_actor->getScene() : nullptr);
            m_polyline->registerPhysic();
            m_registered = true;
        } else if (!solid) {
            m_polyline->unregisterPhysic();
            m_registered = false;
        }
    }
    // Planks that are solid in all cases keep whatever alpha the actor has.
    if (tpl->m_solidWhen == DemoPlankComponent_Template::SolidAlways || !m_actor || !m_active)
        return;
    // Solid draws at 1, absent at 0.2; a state platform that is active but not yet open draws at
    // 0.5 as a warning step between them.
    f32 alpha = m_registered ? 1.f : 0.2f;
    if (tpl->m_solidWhen == DemoPlankComponent_Template::SolidWhenOpen && !m_registered)
        if (const Bor_PlatformAIComponent* ai = m_actor->GetComponent<Bor_PlatformAIComponent>())
            alpha = ai->getState() == Bor_PlatformAIComponent::State_Active ? 0.5f : 0.2f;
    AIUtils::setAlpha(m_actor, alpha);
}

void DemoPlankComponent::place() {
    const DemoPlankComponent_Template* tpl = DynamicCast<DemoPlankComponent_Template>(m_template);
    if (!m_actor || !tpl || !m_polyline)
        return;
    Vec2d points[4];
    const u32 n = outline(*tpl, points);
    const f32 a = m_actor->getAngle();
    const f32 c = std::cos(a), s = std::sin(a);
    const Vec2d at = m_actor->get2DPos();
    // Turn, then move: at a quarter turn c is 0 and s is 1, so the right end (1, 0) lands at (0,
    // 1) from the actor. The angle is in radians.
    for (u32 i = 0; i < n; ++i)
        m_polyline->setPosAt(at + Vec2d(c * points[i].x - s * points[i].y, s * points[i].x + c * points[i].y), i);
    // Moving points leaves the data derived from them out of date until this call.
    m_polyline->forceRecomputeData();
}

void DemoPlankComponent::Update(f32) {
    // place() runs even while the plank is not solid, so that it comes back where the actor now
    // is.
    follow();
    place();
}

void DemoPlankComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_halfWidth);
    serializer->Serialize(nullptr, m_halfHeight);
    serializer->Serialize(nullptr, m_box);
    serializer->Serialize(nullptr, m_solidWhen);
}

ActorComponent* DemoPlankComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoPlankComponent();
}

} // namespace ZOK
