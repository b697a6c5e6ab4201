#include "game/demo/DemoPlank.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"

namespace ZOK {

namespace {

// The outline in the actor's frame, left to right.
u32 outline(const DemoPlankComponent_Template& t, Vec2d (&out)[4]) {
    const f32 w = t.m_halfWidth, h = t.m_halfHeight;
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
    if (!m_actor || !tpl || m_polyline)
        return;
    m_polyline = new (MemoryId::mId_Physics) PolyLine();
    Vec2d points[4];
    const u32 n = outline(*tpl, points);
    for (u32 i = 0; i < n; ++i)
        m_polyline->addPoint(m_actor->get2DPos() + points[i]);
    m_polyline->setOwnerActor(m_actor);
    m_polyline->forceRecomputeData();
}

void DemoPlankComponent::onBecomeActive() {
    if (!m_polyline || !PhysWorld::instance())
        return;
    if (!m_polyline->getPhysBody())
        m_polyline->onAddedToScene(m_actor ? m_actor->getScene() : nullptr);
    m_polyline->registerPhysic();
}

void DemoPlankComponent::onBecomeInactive() {
    if (m_polyline)
        m_polyline->unregisterPhysic();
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
    for (u32 i = 0; i < n; ++i)
        m_polyline->setPosAt(at + Vec2d(c * points[i].x - s * points[i].y, s * points[i].x + c * points[i].y), i);
    m_polyline->forceRecomputeData();
}

void DemoPlankComponent::Update(f32) { place(); }

void DemoPlankComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_halfWidth);
    serializer->Serialize(nullptr, m_halfHeight);
    serializer->Serialize(nullptr, m_box);
}

ActorComponent* DemoPlankComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoPlankComponent();
}

} // namespace ZOK
