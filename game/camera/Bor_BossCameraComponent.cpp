/*
 * Places the boss camera at a bone or at the actor itself, moved by an offset in x and y and by a
 * depth in z. Node events drive it: processNodeReached sets up a curve, a duration and a zeroed
 * clock, Update advances the clocks, and getCameraPosition adds the current values to the target.
 * A transition runs while its clock is below its duration, so an equal pair means idle.
 * onActorLoaded has to come before onResourceReady, which needs the component pointer and bone
 * name it stores.
 */
#include "game/camera/Bor_BossCameraComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/events/Bor_BossEvents.h"

namespace ZOK {

namespace {

// Transitions run their curve over the whole output range they are given.
constexpr f32 BossCurveRange = 100000.f;

// The curve's result starts at offset and spans scale: easing a depth from 10 to 25 passes 10 and
// 15.
void setBossCurveOutput(LogisticParams& curve, f32 offset, f32 scale) {
    curve.m_outputOffset = offset;
    curve.m_outputScale = scale;
    curve.m_outputMin = -BossCurveRange;
    curve.m_outputMax = BossCurveRange;
}

} // namespace

const Bor_BossCameraComponent_Template* Bor_BossCameraComponent::getBossCameraTemplate() const {
    return DynamicCast<Bor_BossCameraComponent_Template>(m_template);
}

void Bor_BossCameraComponent::onActorLoaded(Pickable::HotReloadType type) {
    BaseCameraComponent::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(Bor_EventNodeReached::GetClassCRCStatic(), this);
        m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    }
    if (const Bor_BossCameraComponent_Template* tpl = getBossCameraTemplate())
        m_bone.m_name = tpl->m_boneName;
    m_depthTime = m_depthDuration;
    m_offsetTime = m_offsetDuration;
}

void Bor_BossCameraComponent::onResourceReady() {
    if (m_animLightComponent)
        m_bone.init(m_animLightComponent);
}

void Bor_BossCameraComponent::onCheckpointLoaded() {
    // The clocks must go to their ends too, otherwise a running transition would overwrite the
    // reset values at the next Update.
    m_depthTime = m_depthDuration;
    m_offsetTime = m_offsetDuration;
    m_depth = DefaultDepth;
    m_offset = Vec2d(0.f, 0.f);
}

void Bor_BossCameraComponent::onEvent(Event* event) {
    if (const Bor_EventNodeReached* node = DynamicCast<Bor_EventNodeReached>(event))
        processNodeReached(node);
}

void Bor_BossCameraComponent::onCameraEvent(Event* event) {
    if (m_actor)
        m_actor->onEvent(event);
}

void Bor_BossCameraComponent::processNodeReached(const Bor_EventNodeReached* event) {
    if (event->m_makeMain)
        setAsMainCamera(1);
    else if (event->m_release)
        setAsMainCamera(0);
    // A depth of zero means no change. The ease starts at the current depth, so a node reached
    // during a transition carries on from where the camera is. A zero duration sets the depth here
    // because Update skips it.
    if (event->m_depth != 0.f) {
        setBossCurveOutput(m_depthCurve, m_depth, event->m_depth - m_depth);
        m_depthDuration = event->m_depthDuration;
        m_depthTime = 0.f;
        if (m_depthDuration == 0.f)
            m_depth = event->m_depth;
    }
    if (event->m_offset != Vec2d(0.f, 0.f)) {
        const Vec2d d = event->m_offset - m_offset;
        const f32 length = d.norm();
        // An offset equal to the current one has no direction to move in:
        // nothing starts.
        if (length > 0.f) {
            // From (1, 2) to (4, 6) d is (3, 4): the length is 5, the direction (0.6, 0.8), and
            // the curve gives the distance travelled.
            m_offsetStart = m_offset;
            m_offsetDir = d * (1.f / length);
            setBossCurveOutput(m_offsetCurve, 0.f, length);
            m_offsetDuration = event->m_offsetDuration;
            m_offsetTime = 0.f;
            if (m_offsetDuration == 0.f)
                m_offset = event->m_offset;
        }
    }
}

void Bor_BossCameraComponent::Update(f32 dt) {
    // The test also keeps a zero duration away from the division.
    if (m_depthTime < m_depthDuration) {
        m_depthTime += dt;
        m_depth = m_depthCurve.getValue(m_depthTime / m_depthDuration);
    }
    if (m_offsetTime < m_offsetDuration) {
        m_offsetTime += dt;
        m_offset = m_offsetStart + m_offsetDir * m_offsetCurve.getValue(m_offsetTime / m_offsetDuration);
    }
}

Vec3d Bor_BossCameraComponent::getCameraPosition() const {
    Vec3d p = m_actor ? m_actor->getPos() : Vec3d();
    // The actor's position stays in use when there is no animation component, no valid and
    // resolved bone, or no position for it.
    if (m_animLightComponent && m_bone.m_name.isValid() && m_bone.getIndex() != -1) {
        Vec3d bonePos;
        if (m_animLightComponent->getBonePos(u32(m_bone.getIndex()), bonePos, 0))
            p = bonePos;
    }
    return Vec3d(p.x + m_offset.x, p.y + m_offset.y, p.z + m_depth);
}

void Bor_BossCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BaseCameraComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boneName);
}

ActorComponent* Bor_BossCameraComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BossCameraComponent();
}

} // namespace ZOK
