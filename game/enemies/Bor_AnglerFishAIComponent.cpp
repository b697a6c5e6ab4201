#include "game/enemies/Bor_AnglerFishAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

void Bor_AnglerFishAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SimpleAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_lightBone);
    serializer->Serialize(nullptr, m_lightPath);
    serializer->Serialize(nullptr, m_lightFadeDuration);
}

ActorComponent* Bor_AnglerFishAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AnglerFishAIComponent();
}

u32 Bor_AnglerFishAIComponent_Template::getComponentClassCRC() const {
    return Bor_AnglerFishAIComponent::GetClassCRCStatic();
}

const Bor_AnglerFishAIComponent_Template* Bor_AnglerFishAIComponent::getAnglerTemplate() const {
    return DynamicCast<Bor_AnglerFishAIComponent_Template>(m_template);
}

void Bor_AnglerFishAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_SimpleAIComponent::onActorLoaded(type);
    const Bor_AnglerFishAIComponent_Template* tpl = getAnglerTemplate();
    if (!m_actor || !tpl || tpl->m_lightPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_lightGenerator, tpl->m_lightPath);
}

Vec3d Bor_AnglerFishAIComponent::findLightSpawnPos() {
    Vec3d pos = m_actor->getPos();
    const Bor_AnglerFishAIComponent_Template* tpl = getAnglerTemplate();
    if (!m_animLightComponent || !tpl)
        return pos;
    m_lightBoneIndex = u32(m_animLightComponent->getBoneIndex(tpl->m_lightBone));
    Vec2d bone;
    if (m_lightBoneIndex != NoBone && m_animLightComponent->getBonePos(m_lightBoneIndex, bone, 0))
        pos = Vec3d(bone.x, bone.y, m_actor->getDepth());
    return pos;
}

void Bor_AnglerFishAIComponent::onBecomeActive() {
    // The base activation runs too, so that a fish made inactive and active
    // again is filed with the AI manager again and its behaviour hears it.
    Bor_SimpleAIComponent::onBecomeActive();
    if (!m_actor)
        return;
    const Vec3d pos = findLightSpawnPos();
    // A dying fish has let its light go and takes no other.
    if (!m_lightGenerator.isValid() || isDying() || m_lightRef.getObject())
        return;
    if (Actor* light = m_lightGenerator.getSpawnee(m_actor->getScene(), pos, 0.f)) {
        m_lightRef = light->getRef();
        m_actor->getBinding()->bindChild(m_lightRef);
    }
}

void Bor_AnglerFishAIComponent::Update(f32 dt) {
    Bor_SimpleAIComponent::Update(dt);
    if (!m_actor || isDying())
        return;
    Actor* light = AIUtils::getActor(m_lightRef);
    if (!light)
        return;
    // An animation that was not ready when the fish became active gives
    // its bone once it is, so that the light does not stay off the lure.
    const Bor_AnglerFishAIComponent_Template* tpl = getAnglerTemplate();
    if (m_lightBoneIndex == NoBone && m_animLightComponent && tpl && tpl->m_lightBone.isValid())
        m_lightBoneIndex = u32(m_animLightComponent->getBoneIndex(tpl->m_lightBone));
    Vec3d pos = m_actor->getPos();
    Vec2d bone;
    if (m_animLightComponent && m_lightBoneIndex != NoBone &&
        m_animLightComponent->getBonePos(m_lightBoneIndex, bone, 0))
        pos = Vec3d(bone.x, bone.y, 0.f);
    light->setPos(pos);
}

void Bor_AnglerFishAIComponent::onBehaviorFinished() {
    if (m_receiveHitBehavior && m_currentBehavior == m_receiveHitBehavior && m_defaultBehavior)
        setBehavior(m_defaultBehavior, 0);
}

void Bor_AnglerFishAIComponent::releaseLight() {
    Actor* light = AIUtils::getActor(m_lightRef);
    if (light && m_actor) {
        m_actor->getBinding()->queueChildRemoval(m_lightRef);
        if (Bor_AbyssLightComponent* glow = light->GetComponent<Bor_AbyssLightComponent>()) {
            // A fade time not above 0 (or no number) from the data would
            // leave a negative timer: a fade that never runs and a light
            // that never goes. It puts the light out at once instead.
            const Bor_AnglerFishAIComponent_Template* tpl = getAnglerTemplate();
            const f32 fade = tpl && tpl->m_lightFadeDuration > 0.f ? tpl->m_lightFadeDuration : 0.f;
            glow->m_stopDuration = fade;
            glow->m_stopTimer = fade;
            glow->m_stopStartRadius = glow->m_radius;
            glow->m_destroyWhenStopped = true;
        }
    }
    m_lightRef = ObjectRef();
}

void Bor_AnglerFishAIComponent::startDeath() {
    if (!isDying() && m_actor) {
        releaseLight();
        if (TweenComponent* tween = m_actor->GetComponent<TweenComponent>())
            tween->pause();
        EventDisableCollision off;
        off.setSender(m_actor->getRef());
        off.setDisable(1);
        m_actor->onEvent(&off);
    }
    Bor_SimpleAIComponent::startDeath();
}

} // namespace ZOK
