/*
 * Binds a state to its controller and the actor's other components, and supplies the default
 * animation handling. Until init has run the pointers are null, so onEnter plays nothing and
 * isCurrentAnimFinished answers false.
 */
#include "gameplay/player/PlayerControllerState.h"

#include "core/object/ClassCRC.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

// The header holds the CRC as a literal; the build stops here if it no longer matches the hash of
// the class name.
static_assert(PlayerControllerState::s_classCRC == ClassCRC::hash("PlayerControllerState"));

void PlayerControllerState::init(PlayerControllerComponent* parent, AnimatedComponent* animComponent,
                                 StickToPolylinePhysComponent* characterPhys, FXControllerComponent* fxController) {
    m_parent = parent;
    m_animComponent = animComponent;
    m_characterPhys = characterPhys;
    m_fxController = fxController;
    m_actor = parent ? parent->getActor() : nullptr;
}

void PlayerControllerState::onEnter() {
    if (m_animComponent)
        m_animComponent->setAnim(getAnimAction(), AnimatedComponent::DefaultBlend);
}

bool PlayerControllerState::isCurrentAnimFinished() const {
    return m_animComponent && m_animComponent->isAnimToPlayFinished();
}

} // namespace ZOK
