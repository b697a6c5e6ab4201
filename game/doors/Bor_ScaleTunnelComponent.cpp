/*
 * Tells players inside a box how far along it they are, as a ratio from 0 to 1 sent together with
 * the template's scale; resizing is left to the receiver of the event. updateShape fits the box to
 * the actor's scale at load and after each scale change. Update then tests the living players in
 * the tunnel's depth layer against it, and compares the new list with m_inside from the previous
 * update to send a final 0 or 1 to those who left.
 */
#include "game/doors/Bor_ScaleTunnelComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/world/DepthRange.h"
#include "game/doors/Bor_ScalePlayers.h"
#include "game/events/Bor_PlayerStateEvents.h"

namespace ZOK {

void Bor_ScaleTunnelComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_box.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_scale);
}

ActorComponent* Bor_ScaleTunnelComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScaleTunnelComponent();
}

u32 Bor_ScaleTunnelComponent_Template::getComponentClassCRC() const {
    return Bor_ScaleTunnelComponent::GetClassCRCStatic();
}

const Bor_ScaleTunnelComponent_Template* Bor_ScaleTunnelComponent::getTunnelTemplate() const {
    return DynamicCast<Bor_ScaleTunnelComponent_Template>(getTemplate());
}

void Bor_ScaleTunnelComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventScaleChanged::GetClassCRCStatic(), this);
    // The event reports later changes only, so the first box has to be built here; until then
    // Update has no proper extent to work with.
    updateShape();
}

void Bor_ScaleTunnelComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (auto* changed = DynamicCast<EventScaleChanged>(event))
        processScaleChanged(changed);
}

void Bor_ScaleTunnelComponent::processScaleChanged(EventScaleChanged*) { updateShape(); }

void Bor_ScaleTunnelComponent::updateShape() {
    const Bor_ScaleTunnelComponent_Template* tpl = getTunnelTemplate();
    if (!tpl || !m_actor)
        return;
    // Scales from the template's box each time, never from the previous result, so repeated scale
    // changes do not add up. The actor's own bounds are then grown to cover the new box.
    PhysShape::CopyShapeScaled(&tpl->m_box, &m_box, m_actor->getScale());
    AABB box;
    m_box.calculateAABB(m_actor->get2DPos(), m_actor->get2DPos(), m_actor->getAngle(), box);
    m_actor->growRelativeAABBFromAbsolute(box);
}

f32 Bor_ScaleTunnelComponent::calculateTFromPos(const Vec2d& pos) const {
    if (!m_actor)
        return 0.f;
    const f32 e = m_box.getExtent().x;
    // A flat (or negatively scaled) box has no length to measure along.
    if (!(e > 0.f))
        return 0.f;
    const Vec2d local = (pos - m_actor->get2DPos()).Rotate(-m_actor->getAngle());
    // Maps the local x from the range -e to e onto 0 to 1, clamped at the ends. With a half-length
    // of 2 and a player 1 unit past the centre, t is (1 + 2) / 4 = 0.75, or 0.25 when the tunnel
    // is flipped.
    f32 t = (local.x + e) / (2.f * e);
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return m_actor->isFlipped() ? 1.f - t : t;
}

void Bor_ScaleTunnelComponent::send(Actor* actor, f32 ratio) const {
    const Bor_ScaleTunnelComponent_Template* tpl = getTunnelTemplate();
    Bor_EventScaleTunnelTrigger event;
    event.setSender(m_actor->getRef());
    event.m_scale = tpl ? tpl->m_scale : 1.f;
    event.m_ratio = ratio;
    actor->onEvent(&event);
}

void Bor_ScaleTunnelComponent::Update(f32) {
    const Bor_ScaleTunnelComponent_Template* tpl = getTunnelTemplate();
    if (!tpl || !m_actor)
        return;
    // A tunnel of no extent has no ratio to give.
    if (!(m_box.getExtent().x > 0.f)) {
        // Forgetting the players here means that none of them gets a leave message later.
        m_inside.clear();
        return;
    }
    AABB box;
    m_box.calculateAABB(m_actor->get2DPos(), m_actor->get2DPos(), m_actor->getAngle(), box);
    const DepthRange depth(m_actor->getDepth());

    InsideList inside;
    scaleplayers::forEachLivePlayer(depth, [&](Actor* actor) {
        // The player's position is tested, not its shape, against the upright box around the
        // tunnel. For a turned tunnel that box reaches past the ends, where the ratio is clamped.
        // Once the list is full, further players are skipped.
        if (!box.contains(actor->get2DPos()) || inside.full())
            return;
        const ObjectRef ref = actor->getRef();
        Inside record;
        record.m_actor = ref;
        const f32 ratio = calculateTFromPos(actor->get2DPos());
        bool known = false;
        for (const Inside& before : m_inside)
            if (before.m_actor == ref) {
                // Being settled is decided on the first update inside and then carried over, so
                // walking past the middle does not change it.
                record.m_settled = before.m_settled;
                known = true;
                break;
            }
        // A newcomer that already has the tunnel's scale and stands in the low half gets no
        // messages for the whole visit. With an initial scale of 1 and a tunnel scale of 0.5, a
        // player at 0.5 entering at ratio 0.2 is settled; at ratio 0.8 it is not, and gets ratios
        // as usual.
        if (!known)
            record.m_settled =
                actor->getScale().x == actor->getWorldInitialScale().x * tpl->m_scale && ratio < 0.5f ? 1 : 0;
        inside.push_back(record);
        if (!record.m_settled)
            send(actor, ratio);
    });

    // Looks for players of the previous update who are no longer listed. One that died or changed
    // depth layer inside the box ends up here too. Settled players were sent nothing and get no
    // final message either.
    for (const Inside& before : m_inside) {
        if (before.m_settled)
            continue;
        bool still = false;
        for (const Inside& now : inside)
            if (now.m_actor == before.m_actor) {
                still = true;
                break;
            }
        if (still)
            continue;
        Actor* actor = DynamicCast<Actor>(before.m_actor.getObject());
        if (!actor)
            continue;
        // The final ratio is the end on the player's side of the centre, so a fast player last
        // told 0.93 still gets a full 1 and is not left partway.
        f32 side = (actor->get2DPos() - m_actor->get2DPos()).Rotate(-m_actor->getAngle()).x;
        if (m_actor->isFlipped())
            side = -side;
        send(actor, side < 0.f ? 0.f : 1.f);
    }
    // Replaced only now, because the loop above needs the previous update's list.
    m_inside = inside;
}

} // namespace ZOK
