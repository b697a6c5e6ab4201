/*
 * Runs a small state machine from a received event to an animation. onEvent only raises
 * m_eventReceived; the next Update starts the trigger animation, and later ones wait for its end
 * before they disable the actor, play the follow-up or return to idle. m_playing marks a trigger
 * under way, while m_triggered and m_finished go through checkpoints so that onCheckpointLoaded
 * can rebuild the state. onActorLoaded has to run first, as it registers the events and finds the
 * components.
 */
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/Event.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {
const PlayAnimOnEventReceiveComponent_Template* eventReceiveTemplate(const TemplateActorComponent* t) {
    return DynamicCast<PlayAnimOnEventReceiveComponent_Template>(t);
}
} // namespace

bool PlayAnimOnEventReceiveComponent::play(const StringID& anim) {
    if (!anim.isValid() || !m_animLightComponent)
        return false;
    m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
    return true;
}

// A looped animation never counts as ended, so a looped trigger animation keeps Update waiting.
// The caller must have checked m_animLightComponent.
bool PlayAnimOnEventReceiveComponent::currentAnimEnded() const {
    return !m_animLightComponent->isAnimLooped() &&
           AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent) != 0;
}

void PlayAnimOnEventReceiveComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // m_playing is not saved; onCheckpointLoaded sets it again from m_triggered.
    if (flags & ESerializeFlag_Checkpoint) {
        serializer->Serialize(nullptr, m_finished);
        serializer->Serialize(nullptr, m_triggered);
    }
}

void PlayAnimOnEventReceiveComponent::onActorLoaded(Pickable::HotReloadType) {
    const PlayAnimOnEventReceiveComponent_Template* tpl = eventReceiveTemplate(m_template);
    if (!m_actor || !tpl)
        return;
    // The template's events serve as class filters only: their contents are not compared, and null
    // entries are skipped.
    for (const Event* e : tpl->m_triggerEvents)
        if (e)
            m_actor->registerEvent(e->GetObjectClassCRC(), this);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    m_fxControllerComponent = m_actor->GetComponent<FXControllerComponent>();
    if (m_animLightComponent)
        play(tpl->m_idleAnim);
    if (tpl->m_useAnimatedComponent)
        m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
}

void PlayAnimOnEventReceiveComponent::onEvent(Event* event) {
    const PlayAnimOnEventReceiveComponent_Template* tpl = eventReceiveTemplate(m_template);
    if (!tpl || !m_animLightComponent)
        return;
    // With stayTriggered, m_playing is never cleared once set, so later events are dropped.
    // Without it, an event during the trigger animation triggers again.
    if ((tpl->m_stayTriggered && m_playing) || (tpl->m_disableActorAtEnd && m_finished))
        return;
    for (const Event* e : tpl->m_triggerEvents) {
        if (e && event->IsClassCRC(e->GetObjectClassCRC())) {
            // Several events before the next Update merge into one trigger.
            m_eventReceived = 1;
            return;
        }
    }
}

void PlayAnimOnEventReceiveComponent::Update(f32) {
    const PlayAnimOnEventReceiveComponent_Template* tpl = eventReceiveTemplate(m_template);
    if (!tpl || !m_animLightComponent)
        return;
    if (m_eventReceived) {
        play(tpl->m_triggerAnim);
        // Without restartAnim the time is reset only if the current animation has already ended,
        // so a repeated event does not rewind a running one here.
        if (tpl->m_restartAnim || currentAnimEnded())
            m_animLightComponent->resetCurTime();
        m_playing = 1;
        m_triggered = 1;
        m_eventReceived = 0;
        // The end test is left to the next Update.
        return;
    }
    if (!m_playing || !currentAnimEnded())
        return;
    if (tpl->m_disableActorAtEnd) {
        // The actor waits for its effects to die out.
        if (m_fxControllerComponent && m_fxControllerComponent->getAnyPlaying())
            return;
        if (m_actor)
            m_actor->disable();
        m_finished = 1;
        return;
    }
    // Idle is the fallback for an unset follow-up; after a valid follow-up, nothing here returns
    // to idle. With stayTriggered, m_playing stays 1, so the follow-up is requested again on every
    // Update that finds the animation ended.
    if (!play(tpl->m_afterTriggerAnim) && !tpl->m_stayTriggered)
        play(tpl->m_idleAnim);
    if (!tpl->m_stayTriggered) {
        m_playing = 0;
        m_triggered = 0;
    }
}

void PlayAnimOnEventReceiveComponent::onCheckpointLoaded() {
    const PlayAnimOnEventReceiveComponent_Template* tpl = eventReceiveTemplate(m_template);
    if (m_finished && m_actor)
        m_actor->disable();
    if (!tpl || !m_animLightComponent || !m_triggered || !tpl->m_skipToEndOnCheckpoint)
        return;
    // The trigger animation is requested before the loop, which walks the animations to play. With
    // m_playing set, the next Update handles the end just as in normal play.
    play(tpl->m_triggerAnim);
    m_playing = 1;
    for (u32 i = 0; i < m_animLightComponent->getSubAnimsToPlayCount(); ++i) {
        const SubAnim* sub = m_animLightComponent->getSubAnimToPlay(i).m_cursor.getSubAnim();
        if (!sub || !sub->getTemplate())
            continue;
        // The time counts from the start of the sub-animation: one cut from 2.0 to 3.5 is set to
        // 1.5, its last moment.
        m_animLightComponent->setCurTime(sub->getTemplate()->m_stop - sub->getTemplate()->m_start, i);
    }
}

// --- template ------------------------------------------------------------------

PlayAnimOnEventReceiveComponent_Template::~PlayAnimOnEventReceiveComponent_Template() {
    for (Event* e : m_triggerEvents)
        delete e;
    m_triggerEvents.clear();
}

void PlayAnimOnEventReceiveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    // The factory creates each event from its class CRC; it is null when there is no actors
    // manager.
    serializer->SerializeObjectList(nullptr, m_triggerEvents, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_triggerAnim);
    serializer->Serialize(nullptr, m_afterTriggerAnim);
    serializer->Serialize(nullptr, m_restartAnim);
    serializer->Serialize(nullptr, m_stayTriggered);
    serializer->Serialize(nullptr, m_skipToEndOnCheckpoint);
    serializer->Serialize(nullptr, m_disableActorAtEnd);
    serializer->Serialize(nullptr, m_useAnimatedComponent);
}

ActorComponent* PlayAnimOnEventReceiveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayAnimOnEventReceiveComponent();
}

} // namespace ZOK
