/*
 * Switches the hat between roaming and floating by testing, before each base update, whether the
 * current behaviour should give way. While roaming it looks for a swim region at its position;
 * while floating it watches the distance to the water. Both behaviours are made once at load and
 * may be null, so the switching methods do nothing when theirs is missing.
 */
#include "game/enemies/Bor_GrumbelHatAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// Deleting null does nothing, so unfilled slots need no test. The class forbids copying because
// two copies would delete the same behaviours.
Bor_GrumbelHatAIComponent_Template::~Bor_GrumbelHatAIComponent_Template() {
    delete m_roamBehavior;
    delete m_swimBehavior;
}

void Bor_GrumbelHatAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_roamBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_swimBehavior, flags);
}

ActorComponent* Bor_GrumbelHatAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GrumbelHatAIComponent();
}

u32 Bor_GrumbelHatAIComponent_Template::getComponentClassCRC() const {
    return Bor_GrumbelHatAIComponent::GetClassCRCStatic();
}

const Bor_GrumbelHatAIComponent_Template* Bor_GrumbelHatAIComponent::getHatTemplate() const {
    return DynamicCast<Bor_GrumbelHatAIComponent_Template>(m_template);
}

void Bor_GrumbelHatAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_GrumbelHatAIComponent_Template* tpl = getHatTemplate();
    // Keeps a repeated load from making a second pair. The base's load step runs afterwards and
    // already finds both behaviours in place.
    if (tpl && !m_loaded && m_behaviors.empty()) {
        m_roam = createAiBehavior(tpl->m_roamBehavior);
        m_swim = createAiBehaviorAndCast<Bor_AIWaterBaseBehavior>(tpl->m_swimBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    startRoam(0);
    if (m_mover)
        m_mover->setRotationEnabled(0);
}

// Without the m_swim test, a hat with neither a swim behaviour nor a current one would count as
// floating, since null equals null.
bool Bor_GrumbelHatAIComponent::isFloating() const { return m_swim && m_currentBehavior == m_swim; }

void Bor_GrumbelHatAIComponent::Update(f32 dt) {
    // At most one test runs per update, so a hat that has just entered the water is not checked
    // for leaving it in the same frame.
    if (m_roam && m_currentBehavior == m_roam)
        updateRoam(dt);
    else if (isFloating())
        updateSwim(dt);
    Bor_AIComponent::Update(dt);
}

void Bor_GrumbelHatAIComponent::onBehaviorFinished() { AIComponent::onBehaviorFinished(); }

void Bor_GrumbelHatAIComponent::updateRoam(f32) {
    if (!m_actor)
        return;
    if (PolyLine* water =
            AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId), m_actor->get2DPos()))
        startFloating(water->getRef());
}

void Bor_GrumbelHatAIComponent::startFloating(ObjectRef polyline) {
    if (!m_swim)
        return;
    // The region is set before the switch, so the behaviour has it when it starts.
    m_swim->setSwimingPolyline(polyline);
    setBehavior(m_swim, 0);
}

void Bor_GrumbelHatAIComponent::updateSwim(f32) {
    // The slack stops a hat at the surface from switching back and forth: at 0.15 or exactly 0.2
    // it floats on, at 0.25 it roams.
    if (m_swim && m_swim->getClosestDist() > FloatExitDistance)
        startRoam(0);
}

void Bor_GrumbelHatAIComponent::startRoam(int restart) {
    if (m_roam)
        setBehavior(m_roam, restart);
}

} // namespace ZOK
