/*
 * Runs a character that speaks through a bubble when it is hit while a player is near. Events only
 * latch a bounce request; Update looks for players, serves the request once the hat has settled,
 * and moves the bubble to its bone. The hat state goes from 0 to 1 when a player is near and the
 * bubble is closed, to 2 on an animation marker, to 3 on a bounce or when the player leaves, and
 * back to 0 on another marker. Code and animation thus drive each other through updateAnimInput
 * and onEvent.
 */
#include "game/friends/Bor_TalkingHatAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/resources/Resource.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

// As the names are nullptr, the order of these calls defines the data layout and has to stay in
// step with it.
void Bor_TalkingHatAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_detectRadius);
    serializer->Serialize(nullptr, m_loseRadius);
    serializer->Serialize(nullptr, m_bubbleBone);
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_bubbleZOffset);
}

ActorComponent* Bor_TalkingHatAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TalkingHatAIComponent();
}

u32 Bor_TalkingHatAIComponent_Template::getComponentClassCRC() const {
    return Bor_TalkingHatAIComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_TalkingHatAIComponent::~Bor_TalkingHatAIComponent() {
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
}

const Bor_TalkingHatAIComponent_Template* Bor_TalkingHatAIComponent::getHatTemplate() const {
    return DynamicCast<Bor_TalkingHatAIComponent_Template>(m_template);
}

void Bor_TalkingHatAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The sentences pass through only when one of the data or edit flags is set; other serialize
    // passes leave them untouched.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_sentences, flags);
}

Actor* Bor_TalkingHatAIComponent::getBubbleActor() const { return AIUtils::getActor(m_bubbleActor); }

Bor_TalkingBubbleComponent* Bor_TalkingHatAIComponent::getBubbleComponent() const {
    return Bor_TalkingBubbleComponent::of(m_bubbleActor);
}

void Bor_TalkingHatAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_TalkingHatAIComponent_Template* tpl = getHatTemplate();
    if (!m_actor || !tpl)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    // A bubble that still resolves is kept, so loading again doesn't spawn a second one or rebuild
    // its sentences.
    if (!getBubbleActor())
        if (Actor* bubble = Bor_TalkingBubbleComponent::spawnFor(*m_actor, m_bubbleGenerator, tpl->m_bubblePath, 0.f)) {
            m_bubbleActor = bubble->getRef();
            if (Bor_TalkingBubbleComponent* talk = bubble->GetComponent<Bor_TalkingBubbleComponent>()) {
                // The voice lines load with the hat.
                Bor_TalkingBubbleComponent::addVoiceResources(*m_actor, m_sentences);
                talk->setSentences(m_sentences);
            }
            // Starts disabled; processBounce enables it at the first hit, and updateDetectPlayer
            // later matches it to isOpen.
            bubble->disable();
        }
    m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventPolylineBlockingContact::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
}

void Bor_TalkingHatAIComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
}

void Bor_TalkingHatAIComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    const Bor_TalkingHatAIComponent_Template* tpl = getHatTemplate();
    // Cleared before the lookup so no index from an earlier load survives. With NoBone,
    // updateBubble neither moves nor turns the bubble.
    m_boneIndex = NoBone;
    if (tpl && m_animComponent && tpl->m_bubbleBone.isValid()) {
        const i32 bone = m_animComponent->getBoneIndex(tpl->m_bubbleBone);
        if (bone >= 0)
            m_boneIndex = u32(bone);
    }
}

void Bor_TalkingHatAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // Hits are only noted here. Several of them before the next free Update merge into a single
    // bounce, and so into a single sentence step.
    if (DynamicCast<EventBlockedByPolyline>(event) || DynamicCast<EventPolylineBlockingContact>(event) ||
        DynamicCast<PunchStim>(event)) {
        m_bounceRequested = true;
    } else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // The event also reports letting go of a polyline, and that case must not count as a hit.
        if (stick->getStuck())
            m_bounceRequested = true;
    } else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(MarkerBounceFinish))
            m_bouncing = false;
        else if (marker->m_name == StringID(MarkerHatReady))
            m_hatState = 2;
        else if (marker->m_name == StringID(MarkerHatReset))
            m_hatState = 0;
    }
}

// Records that a player is near and nothing more: the bubble stays closed until a bounce is
// processed.
void Bor_TalkingHatAIComponent::setAppear() {
    if (!m_playerNear)
        m_playerNear = true;
}

void Bor_TalkingHatAIComponent::setDisappear() {
    m_playerNear = false;
    // State 0 has nothing to leave and state 3 is already on its way out, waiting for the reset
    // marker. States 1 and 2 are sent to 3.
    if (m_hatState != 0 && m_hatState != 3)
        m_hatState = 3;
    if (Bor_TalkingBubbleComponent* talk = getBubbleComponent())
        talk->setDisappear();
}

// While a transition or a bounce runs, detection and requests wait, and a hit made meanwhile stays
// latched. The bubble is still placed on each call, so it keeps following the bone.
void Bor_TalkingHatAIComponent::Update(f32) {
    const bool settling =
        (m_animComponent && m_animComponent->getTree().getCurrentTransition() != nullptr) || m_bouncing;
    if (!settling) {
        // States 1 and 3 wait for an animation marker, and detection pauses so that a player
        // crossing the radius can't disturb them.
        if (m_hatState == 0 || m_hatState == 2)
            updateDetectPlayer();
        if (m_bounceRequested) {
            if (m_playerNear)
                processBounce();
            else
                m_bounceRequested = false;
        } else if (m_playerNear && m_hatState == 0) {
            const Bor_TalkingBubbleComponent* talk = getBubbleComponent();
            // The hat gets ready only for a closed bubble. With an open one the state stays at 0,
            // and further hits step through the sentences.
            if (talk && !talk->isOpen())
                m_hatState = 1;
        }
    }
    updateBubble();
}

void Bor_TalkingHatAIComponent::updateDetectPlayer() {
    const Bor_TalkingHatAIComponent_Template* tpl = getHatTemplate();
    const GameManager* game = GameManager::instance();
    if (!tpl || !m_actor || !game)
        return;
    // Two radii prevent flicker at the edge. With a detect radius of 3 and a lose radius of 5, a
    // player at distance 4 is not noticed when arriving but is kept when leaving.
    const f32 r = m_playerNear ? tpl->m_loseRadius : tpl->m_detectRadius;
    const DepthRange layer(m_actor->getDepth());
    bool found = false;
    for (u32 slot = 0; slot < game->getMaxPlayerCount() && !found; ++slot) {
        Player* player = game->getPlayer(slot);
        if (!player || !player->isActive() || player->isDead())
            continue;
        const Actor* actor = player->getCurrentActorObject();
        if (!actor || DepthRange(actor->getDepth()) != layer)
            continue;
        // Compares squares to spare a root. An offset of (3, 4) gives 25, so a radius of 5 does
        // not find the player, because the limit itself is outside.
        found = (actor->get2DPos() - m_actor->get2DPos()).sqrnorm() < r * r;
    }
    // A change of presence is handled in this call; enabling or disabling the bubble to match
    // isOpen is left to calls where nothing changed.
    if (found != m_playerNear) {
        if (found)
            setAppear();
        else
            setDisappear();
    } else if (Actor* bubble = getBubbleActor()) {
        if (const Bor_TalkingBubbleComponent* talk = bubble->GetComponent<Bor_TalkingBubbleComponent>()) {
            if (talk->isOpen())
                bubble->enable();
            else
                bubble->disable();
        }
    }
}

// The first hit opens the bubble and later ones step it, wrapping or stopping as showNextSentence
// decides. Without a bubble the hat still bounces and counts.
void Bor_TalkingHatAIComponent::processBounce() {
    Actor* bubble = getBubbleActor();
    Bor_TalkingBubbleComponent* talk = bubble ? bubble->GetComponent<Bor_TalkingBubbleComponent>() : nullptr;
    if (talk) {
        // The bubble is enabled before the request because isOpen turns true only in the bubble's
        // own Update.
        bubble->enable();
        if (!talk->isOpen())
            talk->setAppear();
        else
            talk->showNextSentence();
        if (m_hatState == 1 || m_hatState == 2)
            m_hatState = 3;
    }
    ++m_bounceCount;
    // Holds Update in its settling state until the bounce marker arrives. This also keeps
    // updateDetectPlayer from disabling the bubble while isOpen may still be false.
    m_bouncing = true;
    m_bounceRequested = false;
    if (m_animComponent)
        m_animComponent->resetCurTime();
}

// Maps the x of a unit direction to 0 to 1: 1 gives 0, 0 gives 0.5 and -1 gives 1. The clamp
// matters because rounding can push x slightly past 1, where acos returns NaN. Up and down give
// the same value, as y isn't used.
f32 Bor_TalkingHatAIComponent::orientationFromDirection(f32 dx) {
    const f32 c = dx > 1.f ? 1.f : dx < -1.f ? -1.f : dx;
    return std::acos(c) / MTH_PI;
}

void Bor_TalkingHatAIComponent::updateBubble() {
    const Bor_TalkingHatAIComponent_Template* tpl = getHatTemplate();
    Actor* bubble = getBubbleActor();
    if (!tpl || !bubble || !m_animComponent || m_boneIndex == NoBone)
        return;
    Vec2d bone;
    if (m_animComponent->getBonePos(m_boneIndex, bone, 0)) {
        // A bubble that forces its depth is placed from its scene's depth and its own local depth,
        // otherwise from the hat's; the template offset is added in both cases.
        const f32 z = bubble->isZForced()
                          ? AIUtils::getSceneZFromPickable(bubble) + bubble->getLocalInitialZ() + tpl->m_bubbleZOffset
                          : m_actor->getDepth() + tpl->m_bubbleZOffset;
        bubble->setPos(Vec3d(bone.x, bone.y, z));
    }
    Vec2d dir;
    if (m_animComponent->getBoneOrientation(m_boneIndex, dir))
        if (Bor_TalkingBubbleComponent* talk = bubble->GetComponent<Bor_TalkingBubbleComponent>())
            talk->m_orientation = orientationFromDirection(dir.x);
}

// Relies on the null check in updateAnimInput; an input missing from the tree is ignored.
void Bor_TalkingHatAIComponent::setInput(u32 name, u32 value) {
    const i32 index = m_animComponent->findInputIndex(StringID(name));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromU32(value);
}

void Bor_TalkingHatAIComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    setInput(InputVisible, m_playerNear ? 1u : 0u);
    setInput(InputBounce, m_bouncing ? 1u : 0u);
    setInput(InputHatState, u32(m_hatState));
}

} // namespace ZOK
