/*
 * Integrates a pendulum angle from the strength of the local gravity and writes it to the actor as
 * a turn away from its initial rotation. Loading the actor seeds the angle and the speed from the
 * template; Update then advances both, so these two values carry the whole swing from one frame to
 * the next. Length and gravity factor are read from the template again at each step.
 */
#include "gameplay/components/PendulumComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

static_assert(PendulumComponent::GetClassCRCStatic() == 0xB4648C0Eu, "class CRC of PendulumComponent");
static_assert(PendulumComponent_Template::GetClassCRCStatic() == 0x71CA7C14u,
              "class CRC of PendulumComponent_Template");

namespace {
constexpr f32 DegreesToRadians = 0.0174533f;
}

void PendulumComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const PendulumComponent_Template* tpl = DynamicCast<PendulumComponent_Template>(m_template)) {
        // std::sin needs radians, so the template's 45 degrees become about 0.785 here. The speed
        // below is taken over without conversion.
        m_angle = tpl->m_startAngle * DegreesToRadians;
        m_angularSpeed = tpl->m_startAngularSpeed;
    }
}

void PendulumComponent::Update(f32 dt) {
    const PendulumComponent_Template* tpl = DynamicCast<PendulumComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    f32 g = 0.f;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    if (const PhysWorld* world = PhysWorld::instance()) {
        // Only the strength of gravity is used, not its direction: the rest position is angle 0
        // from the initial rotation whichever way gravity points. Without a world, or at zero
        // gravity, g stays 0 and the speed no longer changes.
        const f32 sq = world->getGravity(m_actor->get2DPos(), m_actor->getDepth()).sqrnorm();
        if (sq > 0.f)
            g = std::sqrt(sq);
    }
    // With angle 0.785, g 10, factor 1 and dt 0.1 the speed drops from 0 to about -0.707; at
    // length 2 the angle then moves by about -0.035.
    m_angularSpeed -= dt * std::sin(m_angle) * g * tpl->m_gravityFactor;
    // A pendulum of length 0 would turn by an infinite step: it holds still.
    if (tpl->m_length != 0.f)
        m_angle += m_angularSpeed * dt / tpl->m_length;
    // Built from the initial rotation, not from the current angle, so the offset is not added
    // again on each update.
    m_actor->setAngle(m_actor->getWorldInitialRot() + m_angle);
}

// --- template ------------------------------------------------------------------

void PendulumComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_length);
    serializer->Serialize(nullptr, m_startAngle);
    serializer->Serialize(nullptr, m_startAngularSpeed);
    serializer->Serialize(nullptr, m_gravityFactor);
}

ActorComponent* PendulumComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PendulumComponent();
}

} // namespace ZOK
