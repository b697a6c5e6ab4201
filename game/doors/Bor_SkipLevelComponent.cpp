/*
 * Shows and hides a 2D screen element through a small state machine. Trigger events and outside
 * callers of changeState set the state, and Update moves it on, one step per call, as the
 * animations finish. Opacity, rather than enabling, makes the element visible, so the component
 * keeps updating and placing itself while hidden. Loading has to come first, since it finds the
 * animation component that the other methods drive.
 */
#include "game/doors/Bor_SkipLevelComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/ui/UIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

// The calls carry no field names, so their order is the stored layout; a field added or moved here
// shifts what every later one reads.
void Bor_SkipLevelComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_skipPath);
    serializer->Serialize(nullptr, m_size);
    serializer->Serialize(nullptr, m_size2);
    serializer->Serialize(nullptr, m_screenPos);
    serializer->Serialize(nullptr, m_screenPos2);
    serializer->Serialize(nullptr, m_appearAnim);
    serializer->Serialize(nullptr, m_disappearAnim);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_text);
    serializer->Serialize(nullptr, m_drawLayer2D);
}

ActorComponent* Bor_SkipLevelComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SkipLevelComponent();
}

u32 Bor_SkipLevelComponent_Template::getComponentClassCRC() const {
    return Bor_SkipLevelComponent::GetClassCRCStatic();
}

const char* Bor_SkipLevelComponent::stateName(i32 state) {
    switch (state) {
    case Hidden:
        return "Hidden";
    case ShowRequested:
        return "ShowRequested";
    case Appearing:
        return "Appearing";
    case Shown:
        return "Shown";
    case Disappearing:
        return "Disappearing";
    }
    return "?";
}

const Bor_SkipLevelComponent_Template* Bor_SkipLevelComponent::getSkipTemplate() const {
    return DynamicCast<Bor_SkipLevelComponent_Template>(getTemplate());
}

void Bor_SkipLevelComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Outside the data or edit passes the value is neither read nor written.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_instanceValue);
}

void Bor_SkipLevelComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    const Bor_SkipLevelComponent_Template* tpl = getSkipTemplate();
    // The component is optional: without it the states still change, but nothing is drawn or
    // played from here.
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    if (m_animComponent && tpl)
        m_animComponent->m_priority2D = i32(tpl->m_drawLayer2D);
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The manager gets a reference to the actor, through which the restore sequence can find this
    // element.
    if (game)
        game->setSkipLevelActor(m_actor->getRef());
    updatePosition();
    changeState(Hidden);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    setOpacity(0.f);
}

void Bor_SkipLevelComponent::setOpacity(f32 alpha) {
    if (m_animComponent)
        m_animComponent->setAlpha(alpha);
}

// Takes a plain number since callers outside the class ask by value: 4 starts the hide animation,
// while a value such as 7 ends as Hidden in release builds. Appearing does not raise the opacity
// itself; only the ShowRequested step in Update does.
void Bor_SkipLevelComponent::changeState(i32 state) {
    ZOK_ASSERT_MSG(state >= Hidden && state <= Disappearing, "skip state %d", state);
    // Release builds take an unknown request as a hide.
    m_state = state >= Hidden && state <= Disappearing ? State(state) : Hidden;
    const Bor_SkipLevelComponent_Template* tpl = getSkipTemplate();
    switch (m_state) {
    case Appearing:
        if (m_animComponent && tpl)
            m_animComponent->setAnim(tpl->m_appearAnim);
        break;
    case Disappearing:
        if (m_animComponent && tpl)
            m_animComponent->setAnim(tpl->m_disappearAnim);
        break;
    case Hidden:
        setOpacity(0.f);
        break;
    case ShowRequested:
    case Shown:
        break;
    }
}

void Bor_SkipLevelComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (!trigger)
        return;
    if (trigger->m_activated) {
        // Only the request is stored; the opacity and the appear animation wait for the next
        // Update. A trigger that arrives while the element is already shown therefore plays the
        // appearance again.
        m_state = ShowRequested;
        return;
    }
    m_state = Disappearing;
    const Bor_SkipLevelComponent_Template* tpl = getSkipTemplate();
    if (m_animComponent && tpl)
        m_animComponent->setAnim(tpl->m_disappearAnim);
}

void Bor_SkipLevelComponent::Update(f32) {
    const Bor_SkipLevelComponent_Template* tpl = getSkipTemplate();
    // One case runs per call, so an animation started by ShowRequested is first tested for its end
    // in the following update.
    switch (m_state) {
    case ShowRequested:
        setOpacity(1.f);
        changeState(Appearing);
        break;
    case Appearing:
        if (AIUtils::isAnimFinished(m_animComponent, nullptr)) {
            changeState(Shown);
            // The idle animation is started here and not in changeState, so a caller that asks for
            // Shown directly gets the state without the animation.
            if (m_animComponent && tpl)
                m_animComponent->setAnim(tpl->m_idleAnim);
        }
        break;
    case Disappearing:
        if (AIUtils::isAnimFinished(m_animComponent, nullptr))
            changeState(Hidden);
        break;
    case Hidden:
    case Shown:
        break;
    }
    // Repeated every update, in all states, so that a change of screen size is followed at once.
    updatePosition();
}

void Bor_SkipLevelComponent::updatePosition() {
    const Bor_SkipLevelComponent_Template* tpl = getSkipTemplate();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!m_actor || !tpl || !gfx)
        return;
    // On a 1920 x 1080 screen the fractions (0.5, 0.5) give (960, 540); a size of 60 with a screen
    // ratio of 1.5 gives a scale of 90.
    const Vec2d ratio = UIComponent::getScreenRatio();
    m_actor->set2DPos(
        Vec2d(f32(gfx->getScreenWidth()) * tpl->m_screenPos.x, f32(gfx->getScreenHeight()) * tpl->m_screenPos.y));
    m_actor->setScale(Vec2d(tpl->m_size.x * ratio.x, tpl->m_size.y * ratio.y));
}

} // namespace ZOK
