/*
 * Drives a platform with forces alone: each update takes the heaviest user weight from the
 * polyline and turns it into one force added to the physics component. Below the sink weight a
 * spring follows a bobbing point; at or above it the platform falls under damping, then is held at
 * an anchor. The template holds the tuning values and creates the action, which looks up its
 * components on load and resets its bob and sunk state on activation. A missing component drops
 * only its own share of the work.
 */
#include "game/ai/Bor_AICornFloatAction.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/platforms/Bor_PlatformShells.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

Bor_AICornFloatAction_Template::Bor_AICornFloatAction_Template()
    : m_minPeriod(1.f), m_maxPeriod(2.f), m_minAmplitude(1.f), m_maxAmplitude(2.f), m_bobStiffness(1.f), m_damping(1.f),
      m_sinkWeight(1.f), m_sunkStiffness(1.f), m_sunkDamping(1.f) {
    m_animName = StringID("Float");
}

// The fields are read without names, so this order is what matches a value to its field and must
// follow the data.
void Bor_AICornFloatAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    // The smallest amplitude comes twice: the second read is the one kept.
    serializer->Serialize(nullptr, m_minAmplitude);
    serializer->Serialize(nullptr, m_minPeriod);
    serializer->Serialize(nullptr, m_maxPeriod);
    serializer->Serialize(nullptr, m_minAmplitude);
    serializer->Serialize(nullptr, m_maxAmplitude);
    serializer->Serialize(nullptr, m_bobStiffness);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_sinkWeight);
    serializer->Serialize(nullptr, m_sunkStiffness);
    serializer->Serialize(nullptr, m_sunkDamping);
}

AIAction* Bor_AICornFloatAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AICornFloatAction();
}

void Bor_AICornFloatAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_phys = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
    m_polyline = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    m_anchor = m_actor ? m_actor->GetComponent<Bor_SubAnchorComponent>() : nullptr;
}

void Bor_AICornFloatAction::onActivate() {
    AIAction::onActivate();
    if (m_phys) {
        m_phys->setForce(Vec2d(0.f, 0.f));
        m_phys->setSpeed(Vec2d(0.f, 0.f));
    }
    // A timer of 0 makes the first step that bobs draw a new period and amplitude.
    m_bobTimer = 0.f;
    m_sunk = 0;
}

// The timer counts down, so the phase runs from 0 to 1 and the result from 0 to -amplitude and
// back. With amplitude 2 and period 4, timer 4 gives 0, timer 3 gives -1, timer 2 gives -2. Both
// ends are 0, so a new draw does not make the target jump.
f32 Bor_AICornFloatAction::bobDrop(f32 amplitude, f32 period, f32 timer) {
    if (!(period > 0.f))
        return 0.f;
    const f32 phase = (period - timer) / period;
    return 0.5f * amplitude * (std::cos(2.f * MTH_PI * phase) - 1.f);
}

void Bor_AICornFloatAction::update(f32 dt) {
    AIAction::update(dt);
    step(dt, m_polyline ? m_polyline->getMaxUserWeight() : 0.f);
}

void Bor_AICornFloatAction::step(f32 dt, f32 w) {
    const Bor_AICornFloatAction_Template* tpl = DynamicCast<Bor_AICornFloatAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravity() : Vec2d(0.f, 0.f);
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d speed = m_phys ? m_phys->getSpeed() : Vec2d(0.f, 0.f);
    Vec2d force(0.f, 0.f);
    // The bob timer stands still in this branch, so bobbing later resumes where it stopped.
    if (w >= tpl->m_sinkWeight) {
        m_loaded = 1;
        const Vec2d anchor = m_anchor ? m_anchor->getPos(StringID(SinkAnchor)).truncateTo2D()
                                      : m_actor->getWorldInitialPos().truncateTo2D();
        // Latched until the weight drops below the sink weight: a spring overshoot above the
        // anchor does not bring back the free fall.
        if (pos.y < anchor.y)
            m_sunk = 1;
        if (m_sunk)
            force = (anchor - pos) * tpl->m_sunkStiffness - gravity - speed * tpl->m_sunkDamping;
        else
            force = speed * -tpl->m_damping;
    } else {
        // A lighter user still counts as loaded for the animation while the bobbing goes on.
        m_loaded = w > 0.f ? 1 : 0;
        m_sunk = 0;
        m_bobTimer = m_bobTimer - dt > 0.f ? m_bobTimer - dt : 0.f;
        if (m_bobTimer == 0.f) {
            Seeder& seeder = Seeder::getSharedSeeder();
            m_bobPeriod = tpl->m_minPeriod + (tpl->m_maxPeriod - tpl->m_minPeriod) * seeder.GetFloat();
            m_bobTimer = m_bobPeriod;
            m_bobAmplitude = tpl->m_minAmplitude + (tpl->m_maxAmplitude - tpl->m_minAmplitude) * seeder.GetFloat();
        }
        const Vec2d initial = m_actor->getWorldInitialPos().truncateTo2D();
        const Vec2d bob(initial.x, initial.y + bobDrop(m_bobAmplitude, m_bobPeriod, m_bobTimer));
        // Subtracting gravity cancels it, so the spring rests at the bob point itself and not
        // below it.
        force = (bob - pos) * tpl->m_bobStiffness - gravity - speed * tpl->m_damping;
    }
    if (m_phys)
        m_phys->setForce(m_phys->getForce() + force);
}

void Bor_AICornFloatAction::updateAnimInputs() {
    setAIAnimInput(m_animatedComponent, StringID(LoadedInput), u32(m_loaded));
}

} // namespace ZOK
