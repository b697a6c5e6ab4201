/*
 * Moves an actor onto a bone of another actor and holds it there. onActivate restarts the blend
 * and looks the bone up once, on the target known at that moment; update then reads the position
 * of that index on each call. A target given after activation is therefore not searched for the
 * bone until the next activation.
 */
#include "gameplay/ai/AIStickBoneAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

void AIStickBoneAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_useBoneEnd);
    serializer->Serialize(nullptr, m_blendTime);
}

AIAction* AIStickBoneAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIStickBoneAction(); }

const AIStickBoneAction_Template& AIStickBoneAction::boneTemplate() const {
    static const AIStickBoneAction_Template s_defaults;
    const AIStickBoneAction_Template* tpl = DynamicCast<AIStickBoneAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIStickBoneAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_anyPhysComponent = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
}

void AIStickBoneAction::onActivate() {
    AIAction::onActivate();
    m_blendTimer = 0.f;
    m_boneIndex = NoBone;
    const Actor* target = m_targetActor.getActor();
    // An index of -1 becomes NoBone through the cast, and update then does nothing.
    if (const AnimLightComponent* anim = target ? target->GetComponent<AnimLightComponent>() : nullptr)
        m_boneIndex = u32(anim->getBoneIndex(boneTemplate().m_boneName));
}

void AIStickBoneAction::update(f32 dt) {
    if (m_boneIndex == NoBone || !m_actor)
        return;
    const Actor* target = m_targetActor.getActor();
    const AnimLightComponent* anim = target ? target->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim)
        return;
    const AIStickBoneAction_Template& tpl = boneTemplate();
    Vec3d bone;
    if (!anim->getBonePos(m_boneIndex, bone, tpl.m_useBoneEnd))
        return;
    const Vec3d pos = m_actor->getPos();
    Vec3d p = bone;
    // The weights apply to the actor's current position, not to where it started: with a blend
    // time of 0.1 and a dt of 0.05 the bone weighs 0 on the first update, half on the second, and
    // the third lands on it. A blend time of 0 skips the branch, so nothing is divided by it.
    if (m_blendTimer < tpl.m_blendTime) {
        p = (pos * (tpl.m_blendTime - m_blendTimer) + bone * m_blendTimer) / tpl.m_blendTime;
        m_blendTimer += dt;
    }
    m_actor->setFlipped((p - pos).dot(Vec3d::Right) < 0.f);
    m_actor->updateComponentPosAngle(p, m_actor->getAngle(), m_aiComponent);
    if (m_anyPhysComponent)
        m_anyPhysComponent->onForceMove();
}

} // namespace ZOK
