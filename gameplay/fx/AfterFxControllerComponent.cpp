/*
 * Turns the lead player's distance into a colour for the after-effect on the same actor. Update
 * runs a chain in which computeDistance feeds computeRatio, and the ratio feeds both the on/off
 * switch and computeColor. onActorLoaded has to run first, since it looks up the after-effect that
 * Update works on. Apart from that pointer, the state carried from frame to frame is the flag
 * telling whether the last ratio was exactly 1.
 */
#include "gameplay/fx/AfterFxControllerComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/events/EventActivate.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

// Pins the CRC at compile time: if the computed value changes, the build stops here.
static_assert(AfterFxControllerComponent::GetClassCRCStatic() == 0xE711B80Fu,
              "class CRC of AfterFxControllerComponent");
static_assert(AfterFxControllerComponent_Template::GetClassCRCStatic() == 0x6DDC713Du,
              "class CRC of AfterFxControllerComponent_Template");

namespace {

// Large enough that computeRatio turns it into 1 for ordinary distances, so an actor with neither
// shape gets the far colour.
constexpr f32 AfxcLargestDistance = 3.4028235e38f;

// The template box scaled by the actor, min and max reordered per axis.
AABB afxcScaledBox(const AABB& box, const Vec2d& scale) {
    // A negative scale swaps the two ends: an x range of -1 to 3 scaled by -2 gives 2 and -6,
    // which the fmin and fmax below put back as -6 to 2.
    const f32 x0 = box.m_min.x * scale.x, x1 = box.m_max.x * scale.x;
    const f32 y0 = box.m_min.y * scale.y, y1 = box.m_max.y * scale.y;
    return AABB(Vec2d(std::fmin(x0, x1), std::fmin(y0, y1)), Vec2d(std::fmax(x0, x1), std::fmax(y0, y1)));
}

} // namespace

const AfterFxControllerComponent_Template* AfterFxControllerComponent::getControllerTemplate() const {
    return DynamicCast<AfterFxControllerComponent_Template>(m_template);
}

void AfterFxControllerComponent::onActorLoaded(Pickable::HotReloadType) {
    // Null when the actor has no after-effect, which Update takes as its sign to do nothing.
    m_afterFxComponent = m_actor ? m_actor->GetComponent<AfterFxComponent>() : nullptr;
    const AfterFxControllerComponent_Template* tpl = getControllerTemplate();
    if (m_afterFxComponent && tpl)
        m_afterFxComponent->setColor(tpl->m_farColor);
}

f32 AfterFxControllerComponent::computeDistance(const Vec2d& player) const {
    const AfterFxControllerComponent_Template* tpl = getControllerTemplate();
    if (!tpl || !m_actor)
        return AfxcLargestDistance;
    const Vec2d pos = m_actor->get2DPos();
    // The circle wins when both shapes are switched on.
    if (tpl->m_useCircle) {
        const Vec2d d = player - pos;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    if (tpl->m_useBox) {
        // Only the box's size counts: it is centred on the actor.
        const AABB scaled = afxcScaledBox(tpl->m_box, m_actor->getScale());
        const Vec2d half = (scaled.m_max - scaled.m_min) * 0.5f;
        // Distance outside the box on one axis, 0 while within the half size. The larger axis
        // counts, not the diagonal: half sizes 2 and 1 with the player 5 and 2 away give 3 and 1,
        // so 3.
        const f32 dx = std::fmax(0.f, std::fabs(player.x - pos.x) - half.x);
        const f32 dy = std::fmax(0.f, std::fabs(player.y - pos.y) - half.y);
        return std::fmax(dx, dy);
    }
    return AfxcLargestDistance;
}

f32 AfterFxControllerComponent::computeRatio(f32 distance) const {
    const AfterFxControllerComponent_Template* tpl = getControllerTemplate();
    if (!tpl)
        return 1.f;
    // With near 2 and far 10, a distance of 4 gives (4 - 2) / 8 = 0.25. When far is not above near
    // there is no range to divide by, and the ratio becomes a step at the near distance.
    const f32 span = tpl->m_farDistance - tpl->m_nearDistance;
    if (span > 0.f) {
        const f32 d = std::fmin(std::fmax(distance, tpl->m_nearDistance), tpl->m_farDistance);
        return (d - tpl->m_nearDistance) / span;
    }
    return distance <= tpl->m_nearDistance ? 0.f : 1.f;
}

Color AfterFxControllerComponent::computeColor(f32 ratio) const {
    const AfterFxControllerComponent_Template* tpl = getControllerTemplate();
    if (!tpl)
        return Color();
    // Close to either end the template's colour is returned as it stands, without blending.
    if (ratio >= AfterFxComponent::ColorHighThreshold)
        return tpl->m_farColor;
    if (ratio <= AfterFxComponent::ColorLowThreshold)
        return tpl->m_nearColor;
    const Color& n = tpl->m_nearColor;
    const Color& f = tpl->m_farColor;
    // At ratio 0.25 the near colour weighs 0.75 and the far one 0.25, alpha included.
    const f32 k = 1.f - ratio;
    return Color(n.getRed() * k + f.getRed() * ratio, n.getGreen() * k + f.getGreen() * ratio,
                 n.getBlue() * k + f.getBlue() * ratio, n.getAlpha() * k + f.getAlpha() * ratio);
}

void AfterFxControllerComponent::manageActivationFromRangeRatio(f32 ratio) {
    // The exact comparison works because computeRatio clamps to the far distance, which makes it
    // divide the span by itself.
    const i32 atFar = ratio == 1.f ? 1 : 0;
    // The event goes out on a change, not every frame. The flag starts at 0, so a player who is
    // far away at the first Update switches the effect off then.
    if (m_afterFxComponent && m_wasAtFar != atFar) {
        EventActivate activate;
        activate.setActivate(atFar ? 0 : 1);
        m_afterFxComponent->onEvent(&activate);
    }
    m_wasAtFar = atFar;
}

void AfterFxControllerComponent::Update(f32) {
    const AfterFxControllerComponent_Template* tpl = getControllerTemplate();
    if (!tpl || !m_actor || !m_afterFxComponent)
        return;
    // Without a live player the colour and the activation stay as they were last set.
    const Actor* player = AIUtils::getLeadLivePlayer(m_actor);
    if (!player)
        return;
    const f32 ratio = computeRatio(computeDistance(player->get2DPos()));
    if (tpl->m_manageActivation)
        manageActivationFromRangeRatio(ratio);
    m_afterFxComponent->setColor(computeColor(ratio));

    const f32 far = tpl->m_farDistance;
    if (tpl->m_useCircle) {
        // A square of half size far around the actor encloses the circle in which the colour can
        // differ from the far one.
        m_actor->growRelativeAABB(AABB(Vec2d(-far, -far), Vec2d(far, far)));
    } else if (tpl->m_useBox) {
        const AABB scaled = afxcScaledBox(tpl->m_box, m_actor->getScale());
        m_actor->growRelativeAABB(AABB(scaled.m_min - Vec2d(far, far), scaled.m_max + Vec2d(far, far)));
    }
}

// --- template ------------------------------------------------------------------

void AfterFxControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_useCircle);
    serializer->Serialize(nullptr, m_useBox);
    serializer->Serialize(nullptr, m_nearDistance);
    serializer->Serialize(nullptr, m_farDistance);
    serializer->Serialize(nullptr, m_nearColor);
    serializer->Serialize(nullptr, m_farColor);
    m_box.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_manageActivation);
}

ActorComponent* AfterFxControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AfterFxControllerComponent();
}

} // namespace ZOK
