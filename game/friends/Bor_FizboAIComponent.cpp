/*
 * Drives a companion and the speech bubble actor it spawns through a four-state machine. Events
 * only set two request flags; Update consumes them and calls setState, which stores the state,
 * plays its animation and opens or closes the bubble. The bubble is held by reference, looked up
 * again at each use, and moved to a bone of the companion at the end of Update. onActorLoaded must
 * run before onResourceReady, because the bone lookup needs the animation component found there.
 */
#include "game/friends/Bor_FizboAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "engine/ui/LocalisationManager.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

void Bor_FizboAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so their order is what ties each value to its member.
    // Keep the two unused floats in place, or the later values shift.
    serializer->Serialize(nullptr, m_unusedA);
    serializer->Serialize(nullptr, m_unusedB);
    serializer->Serialize(nullptr, m_bubbleBone);
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_bubbleZOffset);
    serializer->Serialize(nullptr, m_appearAnim);
    serializer->Serialize(nullptr, m_talkAnim);
    serializer->Serialize(nullptr, m_disappearAnim);
    serializer->Serialize(nullptr, m_idleAnim);
}

ActorComponent* Bor_FizboAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FizboAIComponent();
}

u32 Bor_FizboAIComponent_Template::getComponentClassCRC() const { return Bor_FizboAIComponent::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------

Bor_FizboAIComponent::~Bor_FizboAIComponent() {
    // onActorClearComponents makes the same request and then resets the reference, so this one
    // serves a component destroyed without that call.
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
}

const Bor_FizboAIComponent_Template* Bor_FizboAIComponent::getFizboTemplate() const {
    // Null when the template is of another class, so callers test the result before using it.
    return DynamicCast<Bor_FizboAIComponent_Template>(m_template);
}

const char* Bor_FizboAIComponent::stateName(State state) {
    switch (state) {
    case Hidden:
        return "Hidden";
    case Appearing:
        return "Appearing";
    case Talking:
        return "Talking";
    case Leaving:
        return "Leaving";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

void Bor_FizboAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The sentences pass through only when one of the data or edit bits is set; other
    // serializations leave them out.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_sentences, flags);
}

Actor* Bor_FizboAIComponent::getBubbleActor() const { return AIUtils::getActor(m_bubbleActor); }

Bor_TalkingBubbleComponent* Bor_FizboAIComponent::getBubbleComponent() const {
    return Bor_TalkingBubbleComponent::of(m_bubbleActor);
}

void Bor_FizboAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_FizboAIComponent_Template* tpl = getFizboTemplate();
    if (!m_actor || !tpl)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    // Registers this component as the animation input source; onActorClearComponents takes it back
    // so that no pointer to the component remains there.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    // A load that finds the bubble still alive keeps it, so a repeated load does not spawn a
    // second one. The sentences are handed over only when the bubble is spawned.
    if (!getBubbleActor())
        if (Actor* bubble = Bor_TalkingBubbleComponent::spawnFor(*m_actor, m_bubbleGenerator, tpl->m_bubblePath,
                                                                 m_actor->getAngle())) {
            m_bubbleActor = bubble->getRef();
            if (Bor_TalkingBubbleComponent* talk = bubble->GetComponent<Bor_TalkingBubbleComponent>()) {
                Bor_TalkingBubbleComponent::addVoiceResources(*m_actor, m_sentences);
                talk->setSentences(m_sentences);
            }
            // The bubble stays enabled: it starts closed itself.
        }
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // Comes after the animation component is found, since playAnim does nothing without it and the
    // idle animation would not start.
    setState(Hidden);
}

void Bor_FizboAIComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
    m_bubbleActor = ObjectRef();
    // Clears the input source only if it is still this component, so one installed by someone else
    // in the meantime stays.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
}

void Bor_FizboAIComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    const Bor_FizboAIComponent_Template* tpl = getFizboTemplate();
    // Reset first, so that a missing template, bone name or bone leaves NoBone and not an index
    // from an earlier load.
    m_boneIndex = NoBone;
    if (tpl && m_animComponent && tpl->m_bubbleBone.isValid()) {
        const i32 bone = m_animComponent->getBoneIndex(tpl->m_bubbleBone);
        // Zero is a valid bone; only a negative result means not found. Casting -1 to u32 would
        // give 0xFFFFFFFF, the same value as NoBone, but other negatives would pass for an index.
        if (bone >= 0)
            m_boneIndex = u32(bone);
    }
}

void Bor_FizboAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // The requests are latched, not counted: two activations before the next Update make one
        // appearance. An off that arrives during Appearing stays set until Talking can act on it.
        if (trigger->m_activated)
            m_triggerOnRequested = true;
        else
            m_triggerOffRequested = true;
    }
}

void Bor_FizboAIComponent::playAnim(const StringID& name) {
    if (m_animComponent)
        m_animComponent->setAnim(name, AnimatedComponent::DefaultBlend);
}

void Bor_FizboAIComponent::setState(State state) {
    const Bor_FizboAIComponent_Template* tpl = getFizboTemplate();
    if (!tpl)
        return;
    // Stored before the switch because a case may call setState again. Without an appear
    // animation, Appearing opens the bubble and goes straight on to Talking, and Talking is the
    // state that remains.
    m_state = state;
    Bor_TalkingBubbleComponent* talk = getBubbleComponent();
    switch (state) {
    case Hidden:
        playAnim(tpl->m_idleAnim);
        break;
    case Appearing:
        if (talk && !talk->isOpen())
            talk->setAppear();
        if (tpl->m_appearAnim.isValid())
            playAnim(tpl->m_appearAnim);
        else
            setState(Talking);
        break;
    case Talking:
        playAnim(tpl->m_talkAnim);
        break;
    case Leaving:
        // The bubble is told to close before any fallback to Hidden, so it closes even when there
        // is no disappear animation.
        if (talk && talk->isOpen())
            talk->setDisappear();
        if (tpl->m_disappearAnim.isValid())
            playAnim(tpl->m_disappearAnim);
        else
            setState(Hidden);
        break;
    }
}

// The time step is unused: progress depends on requests, finished animations and the bubble.
void Bor_FizboAIComponent::Update(f32) {
    const Bor_FizboAIComponent_Template* tpl = getFizboTemplate();
    if (!tpl || !m_actor)
        return;
    switch (m_state) {
    case Hidden:
        if (m_triggerOnRequested) {
            m_triggerOnRequested = false;
            // An off in the same frame is dropped with the appearance.
            m_triggerOffRequested = false;
            setState(Appearing);
        } else if (m_triggerOffRequested) {
            m_triggerOffRequested = false;
        }
        break;
    case Appearing:
        if (tpl->m_appearAnim.isValid() && AIUtils::isAnimFinished(m_animComponent, m_animComponent))
            setState(Talking);
        break;
    case Talking: {
        // An activation while already talking is discarded, so it cannot cause another appearance
        // later.
        m_triggerOnRequested = false;
        const Bor_TalkingBubbleComponent* talk = getBubbleComponent();
        // An off request alone does not end the talk. It stays pending until the bubble reports
        // that it is done, and Leaving starts in that Update.
        if (talk && talk->isDoneTalking() && m_triggerOffRequested) {
            m_triggerOffRequested = false;
            setState(Leaving);
        }
        break;
    }
    case Leaving:
        if (tpl->m_disappearAnim.isValid() && AIUtils::isAnimFinished(m_animComponent, m_animComponent))
            m_actor->disable();
        break;
    }
    // Runs after the state change and in all states, so the bubble follows the bone even while
    // hidden.
    updateBubble();
}

void Bor_FizboAIComponent::updateBubble() {
    const Bor_FizboAIComponent_Template* tpl = getFizboTemplate();
    Actor* bubble = getBubbleActor();
    if (!tpl || !bubble || !m_animComponent || m_boneIndex == NoBone)
        return;
    Vec2d bone;
    // Without a bone position the bubble stays where it was last put.
    if (!m_animComponent->getBonePos(m_boneIndex, bone, 0))
        return;
    // A bubble with forced depth builds on its own scene depth and initial local depth; otherwise
    // it builds on the companion's depth. With scene depth 1, local 0.25 and offset 0.5 the first
    // gives 1.75; with companion depth 2 the second gives 2.5.
    const f32 z = bubble->isZForced()
                      ? AIUtils::getSceneZFromPickable(bubble) + bubble->getLocalInitialZ() + tpl->m_bubbleZOffset
                      : m_actor->getDepth() + tpl->m_bubbleZOffset;
    bubble->setPos(Vec3d(bone.x, bone.y, z));
}

} // namespace ZOK
