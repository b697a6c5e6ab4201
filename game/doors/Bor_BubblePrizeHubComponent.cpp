/*
 * Launches linked bubbles when the hub is notified of a hit, and announces the hub to its linked
 * frieze once the scene is active so that the frieze knows whom to notify. Notifications and
 * players' punches end in the same place: processPunch builds a notification with the puncher as
 * sender and calls processNotify with it. The flag then chooses between one bubble and all of them
 * in launchAsAsked.
 */
#include "game/doors/Bor_BubblePrizeHubComponent.h"

#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ActorComponent* Bor_BubblePrizeHubComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubblePrizeHubComponent();
}

u32 Bor_BubblePrizeHubComponent_Template::getComponentClassCRC() const {
    return Bor_BubblePrizeHubComponent::GetClassCRCStatic();
}

void Bor_BubblePrizeHubComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_ChildLaunchComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(Bor_EventNotifyBubblePrizeHub::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
}

void Bor_BubblePrizeHubComponent::onSceneActive() {
    Bor_ChildLaunchComponent::onSceneActive();
    registerToFrieze();
}

bool Bor_BubblePrizeHubComponent::registerToFrieze() {
    if (!m_actor || !m_linkComponent)
        return false;
    AIUtils::LinkIterator friezes(m_linkComponent);
    Frise* first = friezes.getNextRelativeFrise();
    // The second call checks that no other frieze follows. With two linked friezes it returns the
    // second one, so the method gives false and neither of them receives the registration.
    if (!first || friezes.getNextRelativeFrise())
        return false;
    Bor_EventRegisterBubblePrizeHub reg;
    reg.setSender(m_actor->getRef());
    first->onEvent(&reg);
    return true;
}

void Bor_BubblePrizeHubComponent::onEvent(Event* event) {
    if (const Bor_EventNotifyBubblePrizeHub* notify = DynamicCast<Bor_EventNotifyBubblePrizeHub>(event))
        processNotify(notify);
    else if (const PunchStim* punch = DynamicCast<PunchStim>(event))
        processPunch(punch);
}

void Bor_BubblePrizeHubComponent::processNotify(const Bor_EventNotifyBubblePrizeHub* event) {
    if (event)
        launchAsAsked(event->m_flag != 0);
}

void Bor_BubblePrizeHubComponent::processPunch(const PunchStim* stim) {
    const GameManager* game = GameManager::instance();
    if (!stim || !game || !game->isPlayerActor(stim->getSender()))
        return;
    Bor_EventNotifyBubblePrizeHub notify;
    notify.setSender(stim->getSender());
    // Hit type 1 becomes flag 1 and launches the rest; every other answer, -1 included, becomes 0
    // and launches one.
    notify.m_flag = Bor_BubblePrizePlatformComponent::queryHitType(stim->getSender()) == 1 ? 1 : 0;
    processNotify(&notify);
}

} // namespace ZOK
