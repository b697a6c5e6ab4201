/*
 * Turns the actor's depth into a fog strength at each update, stores it as the alpha of the
 * current colour and hands that colour to the actor's graphics, then to its bound children.
 * Loading must come first, since it gathers the graphics and registers for the events. One switch,
 * m_useTemplate, decides whether colour and distance come from the template or from the component;
 * a parameter event clears it. Bound children receive the parameters through that same event, so
 * fog passes down from parent to child.
 */
#include "game/swarms/Bor_DynamicFogComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

void Bor_DynamicFogComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so the order of these calls must stay that of the
    // record.
    serializer->Serialize(nullptr, m_applyByDefault);
    serializer->Serialize(nullptr, m_fogColor);
    serializer->Serialize(nullptr, m_fogDistance);
    serializer->Serialize(nullptr, m_disableActorOnUpdate);
    serializer->Serialize(nullptr, m_triggered);
}

ActorComponent* Bor_DynamicFogComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DynamicFogComponent();
}

u32 Bor_DynamicFogComponent_Template::getComponentClassCRC() const {
    return Bor_DynamicFogComponent::GetClassCRCStatic();
}

// --- component -------------------------------------------------------------------

const Bor_DynamicFogComponent_Template* Bor_DynamicFogComponent::tpl() const {
    return static_cast<const Bor_DynamicFogComponent_Template*>(m_template);
}

// The alpha here is the configured one, not the strength, which exists only in m_currentColor.
const Color& Bor_DynamicFogComponent::getActiveColor() const {
    return m_useTemplate && tpl() ? tpl()->m_fogColor : m_color;
}

f32 Bor_DynamicFogComponent::getActiveDistance() const {
    return m_useTemplate && tpl() ? tpl()->m_fogDistance : m_distance;
}

void Bor_DynamicFogComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_useTemplate);
        // The switch has to be read before this test: when it is not 0, the record holds no colour
        // or distance to read.
        if (!m_useTemplate) {
            serializer->Serialize(nullptr, m_color);
            serializer->Serialize(nullptr, m_distance);
        }
    }
    if ((flags & (ESerializeFlag_EditRead | ESerializeFlag_EditWrite)) &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        preChangeProperties();
}

void Bor_DynamicFogComponent::preChangeProperties() {
    if (!tpl())
        return;
    // Takes over an edited colour at once; without this, the fog would go on with the red, green
    // and blue copied at load.
    m_currentColor = getActiveColor();
    if (m_actor)
        computeFog(m_actor->getDepth());
    if (tpl()->m_triggered)
        sendParams();
}

void Bor_DynamicFogComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor || !tpl())
        return;
    // The list is taken once and reused by each update, so a graphic added later gets no fog from
    // it until the next load.
    m_graphics = m_actor->GetComponents<GraphicComponent>();
    m_actor->registerEvent(Bor_EventDynamicFogParamSet::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventDynamicFogParamQuery::GetClassCRCStatic(), this);
    // The trigger branch of onEvent has no mode test of its own and relies on this condition.
    if (tpl()->m_triggered)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_currentColor = getActiveColor();
}

void Bor_DynamicFogComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_DynamicFogComponent_Template* t = tpl();
    if (!t)
        return;
    if (Bor_EventDynamicFogParamSet* set = DynamicCast<Bor_EventDynamicFogParamSet>(event)) {
        // A source does not take parameters, not even those it sends itself.
        if (t->m_triggered)
            return;
        // Clearing the switch also lets the fog run when the template does not apply by default,
        // because applyFog holds back only template values.
        m_useTemplate = 0;
        m_color = Color(ColorInteger(set->m_fogColor));
        m_currentColor = m_color;
        m_distance = set->m_float;
    } else if (Bor_EventDynamicFogParamQuery* query = DynamicCast<Bor_EventDynamicFogParamQuery>(event)) {
        query->m_fogColor = getActiveColor().getAsU32();
        query->m_float = getActiveDistance();
        query->m_answered = 1;
    } else if (DynamicCast<EventTrigger>(event)) {
        sendParams();
    }
}

void Bor_DynamicFogComponent::Update(f32) {
    const Bor_DynamicFogComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    // The actor's disabling is a call of its own: inline, its call made the
    // common frame save and restore registers around the fog.
    if (t->m_disableActorOnUpdate) {
        disableAndFog(*t);
        return;
    }
    applyFog(*t, m_actor->getDepth());
}

__attribute__((noinline)) void Bor_DynamicFogComponent::disableAndFog(const Bor_DynamicFogComponent_Template& t) {
    // The fog is applied after the disabling, so this update still tints the graphics.
    m_actor->disable();
    applyFog(t, m_actor->getDepth());
}

f32 Bor_DynamicFogComponent::strength(f32 z, f32 cameraZ, f32 cameraDepth, f32 distance) {
    // With the camera at 10 and a focus depth of 10, the plane lies at 0. For a distance of 30, z
    // = -15 gives 15 / 30 = 0.5, z = 5 gives -5, raised to 0, and z = -45 gives 45, cut to 30,
    // hence 1.
    f32 d = (cameraZ - cameraDepth) - z;
    if (d < 0.f)
        d = 0.f;
    if (d > distance)
        d = distance;
    // A distance of 0 would make this 0 / 0; applyFog returns before calling with it.
    return d / distance;
}

void Bor_DynamicFogComponent::computeFog(f32 z) {
    const Bor_DynamicFogComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    applyFog(*t, z);
}

// The frame's work for every fogged actor, kept small enough to need no
// saved registers: the bound children, rare, are left to fogChildren.
inline void Bor_DynamicFogComponent::applyFog(const Bor_DynamicFogComponent_Template& t, f32 z) {
    const f32 distance = m_useTemplate ? t.m_fogDistance : m_distance;
    // Leaving here touches nothing: the graphics keep the last fog they were given, and the bound
    // children get neither colour nor event.
    if ((m_useTemplate && !t.m_applyByDefault) || distance == 0.f)
        return;
    // The camera director is made at start-up; a test without it sees a
    // camera at the origin.
    f32 cameraZ = 0.f, cameraDepth = 0.f;
    if (const CameraControllerManager* camera = CameraControllerManager::instance()) {
        cameraZ = camera->getCameraPosition().z;
        cameraDepth = camera->getCameraDepth();
    }
    // Built in a local and stored whole: a colour written one channel and
    // read back whole at once stalls the store.
    Color fogged = m_currentColor;
    // Only the alpha is replaced, so repeating this every frame does not build up: the strength is
    // computed afresh from the depth.
    fogged.setAlpha(strength(z, cameraZ, cameraDepth, distance));
    m_currentColor = fogged;
    for (GraphicComponent* graphic : m_graphics)
        graphic->setColorFog(fogged);
    // Must follow the store to m_currentColor, which fogChildren reads for both the tint and the
    // event.
    if (m_actor->getBindHandler().getChildren().size() != 0)
        fogChildren(distance);
}

void Bor_DynamicFogComponent::fogChildren(f32 distance) {
    const auto& children = m_actor->getBindHandler().getChildren();
    Bor_EventDynamicFogParamSet set;
    set.setSender(m_actor->getRef());
    set.m_fogColor = m_currentColor.getAsU32();
    set.m_float = distance;
    for (u32 i = 0; i < children.size(); ++i) {
        Actor* child = DynamicCast<Actor>(children[i].getObject());
        if (!child)
            continue;
        const u32 n = child->getComponentCount();
        for (u32 c = 0; c < n; ++c)
            if (GraphicComponent* graphic = DynamicCast<GraphicComponent>(child->getComponentAt(c)))
                graphic->setColorFog(m_currentColor);
        // A child whose own fog component accepts the event keeps these values and works out its
        // strength from its own depth when it updates; a child without one stays at the parent's
        // strength.
        child->onEvent(&set);
    }
}

void Bor_DynamicFogComponent::sendParams() {
    if (!m_actor)
        return;
    Bor_EventDynamicFogParamSet set;
    set.setSender(m_actor->getRef());
    set.m_fogColor = getActiveColor().getAsU32();
    set.m_float = getActiveDistance();
    // Without a link component the event comes back to this actor, where a source drops it in
    // onEvent while other components registered for it can still take it.
    if (LinkComponent* link = m_actor->GetComponent<LinkComponent>())
        link->sendEventToChildren(&set, 0);
    else
        m_actor->onEvent(&set);
}

} // namespace ZOK
