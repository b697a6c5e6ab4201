#include "engine/display/AnimatedComponent.h"

#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

void AnimatedComponent::Update(f32 dt) {
    AnimLightComponent::Update(dt);
    if (dt != 0.f && m_updateAnimInput)
        m_updateAnimInput->updateAnimInput();
    if (m_animChangePending) {
        m_currentAnim = m_animToPlay;
        m_animChangePending = 0;
        m_animFinished = 0;
    }
}

void AnimatedComponent::setAnim(const StringID& anim, u32 blendFrames) {
    if (!anim.isValid())
        return;
    m_animToPlay = anim;
    m_animToPlayBlend = blendFrames;
    m_animChangePending = 1;
}

bool AnimatedComponent::isAnimToPlayFinished() const {
    return !m_lockAnim && m_animFinished && !m_animChangePending;
}

} // namespace ZOK
