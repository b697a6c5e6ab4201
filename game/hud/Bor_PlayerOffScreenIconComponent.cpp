/*
 * Keeps a bubble at the screen edge for a player whose character is out of view. Each frame Update
 * looks up the player and character afresh, asks computeShown whether the bubble is wanted, steps
 * the opacity through its delays and fades, and calls positionBubble when there is something to
 * see. The opacity itself is the fade's state, read back through getAlpha, so only a timer and the
 * last decision are kept beside it. Loading must come before resource readiness, because the arrow
 * bone is looked up in the animation component found on load.
 */
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The world-map game mode, in which no bubble shows.
constexpr u32 BubbleWorldMapMode = 2;

// The lower bound is tested first. If a margin exceeds half the screen the bounds cross: with lo
// 400 and hi 200, 300 gives 400 but 500 gives 200.
f32 clampBubble(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// --- template ------------------------------------------------------------------

void Bor_PlayerOffScreenIconComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // No names are passed, so these calls must keep the record's field order.
    serializer->Serialize(nullptr, m_arrowBoneName);
    serializer->Serialize(nullptr, m_screenMargin);
    serializer->Serialize(nullptr, m_appearDelay);
    serializer->Serialize(nullptr, m_fadeInDuration);
    serializer->Serialize(nullptr, m_disappearDelay);
    serializer->Serialize(nullptr, m_fadeOutDuration);
}

ActorComponent* Bor_PlayerOffScreenIconComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerOffScreenIconComponent();
}

// --- the component -------------------------------------------------------------

const Bor_PlayerOffScreenIconComponent_Template* Bor_PlayerOffScreenIconComponent::tpl() const {
    return DynamicCast<Bor_PlayerOffScreenIconComponent_Template>(getTemplate());
}

void Bor_PlayerOffScreenIconComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_PlayerOffScreenIconComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    // The bubble is drawn by the HUD pass, not by the animation's own.
    if (m_animComponent) {
        m_animComponent->m_externalDraw = 1;
        // Starting at 0 makes the first Update treat the bubble as hidden, so the appear delay
        // applies before the first fade.
        m_animComponent->setAlpha(0.f);
    }
    if (const GameManager* game = GameManager::instance())
        if (m_actor)
            if (const Player* player = game->getPlayerFromActor(m_actor->getRef()))
                m_playerIndex = player->getIndex();
    if (m_actor)
        m_actor->registerEvent(EventPlayerIndexChange::GetClassCRCStatic(), this);
}

void Bor_PlayerOffScreenIconComponent::onResourceReady() {
    const Bor_PlayerOffScreenIconComponent_Template* t = tpl();
    // -1 makes positionBubble move the bubble but leave the arrow alone.
    m_arrowBone = m_animComponent && t ? m_animComponent->getBoneIndex(t->m_arrowBoneName) : -1;
}

void Bor_PlayerOffScreenIconComponent::onEvent(Event* event) {
    if (const auto* change = DynamicCast<EventPlayerIndexChange>(event))
        m_playerIndex = change->getNewIndex();
}

f32 Bor_PlayerOffScreenIconComponent::getAlpha() const {
    // Without an animation component the fade still runs on m_alphaNoAnim, which Update writes in
    // its place.
    return m_animComponent ? m_animComponent->getAlpha() : m_alphaNoAnim;
}

bool Bor_PlayerOffScreenIconComponent::computeShown(Player& player, Actor& character) const {
    if (!player.isActive() || player.getCurrentGameMode() == BubbleWorldMapMode || player.isDead())
        return false;
    if (const GameManager* game = GameManager::instance())
        if (const_cast<GameManager*>(game)->isLoadingVisible())
            return false;
    if (const CinematicManager* cinematic = CinematicManager::instance())
        if (cinematic->isPlaying())
            return false;
    // The main view must show the world (its rectangle from its camera or
    // a target): without one nothing is on or off screen.
    if (!View::m_mainView || View::m_mainView->getRectSource() == View::RectSource_None)
        return false;
    // The answer is read straight after the call, so the character has to fill in the query while
    // handling it.
    EventQueryIsDisabled query;
    character.onEvent(&query);
    if (query.m_disabled)
        return false;
    const CameraSubjectComponent* subject = character.GetComponent<CameraSubjectComponent>();
    // A character without a camera subject never gets a bubble.
    return subject && !subject->isSubjectOnScreen(1);
}

void Bor_PlayerOffScreenIconComponent::Update(f32 dt) {
    const Bor_PlayerOffScreenIconComponent_Template* t = tpl();
    // 1.
    m_player = nullptr;
    m_playerActor = nullptr;
    if (const GameManager* game = GameManager::instance())
        if (m_playerIndex != NoPlayer)
            m_player = game->getPlayer(m_playerIndex);
    m_playerActor = m_player ? m_player->getCurrentActorObject() : nullptr;
    // Leaving here keeps opacity, timer and place as they were.
    if (!m_playerActor || !t)
        return;
    // 2. and 3.
    const bool shown = computeShown(*m_player, *m_playerActor);
    // Every change of state restarts the timer, so a delay must pass in one unbroken stretch.
    if (i32(shown) != m_isShown) {
        m_stateTimer = 0.f;
        m_isShown = shown ? 1 : 0;
    }
    // 4. Each delay holds the bubble at the end of its last fade: hidden
    // (0) before the appear delay, whole (1) before the disappear delay. A
    // duration of 0 or less makes its fade immediate.
    f32 a = getAlpha();
    bool place = true;
    if (shown) {
        // A partly faded bubble skips the delay: if the character leaves view again at opacity
        // 0.6, the bubble rises from 0.6 at once.
        bool fade = a > 0.f;
        if (!fade) {
            m_stateTimer += dt;
            // The test is strict: with a delay of 1 and dt 0.25, the fourth frame reaches 1 and
            // still waits, and the fifth starts the fade.
            fade = m_stateTimer > t->m_appearDelay;
        }
        if (fade) {
            // A duration of 0.5 with dt 0.125 adds 0.25 a frame, so the fade takes four frames.
            a += t->m_fadeInDuration > 0.f ? dt / t->m_fadeInDuration : 1.f;
            if (a >= 1.f) {
                a = 1.f;
                m_stateTimer = 0.f;
            }
        } else {
            place = false;
        }
    } else if (a > 0.f) {
        // Only a whole bubble waits; one caught while fading in turns back immediately.
        bool fade = a < 1.f;
        if (!fade) {
            m_stateTimer += dt;
            fade = m_stateTimer > t->m_disappearDelay;
        }
        if (fade) {
            a -= t->m_fadeOutDuration > 0.f ? dt / t->m_fadeOutDuration : 1.f;
            if (a <= 0.f) {
                a = 0.f;
                m_stateTimer = 0.f;
                place = false;
            }
        }
    } else {
        place = false;
    }
    a = clampBubble(a, 0.f, 1.f);
    // 5.
    if (m_animComponent)
        m_animComponent->setAlpha(a);
    else
        m_alphaNoAnim = a;
    if (place)
        positionBubble();
}

Vec2d Bor_PlayerOffScreenIconComponent::clampToScreen(const Vec2d& flipped, const Vec2d& margin, f32 w, f32 h) {
    // On a 1280 by 720 screen with margins of 50, flipped (1500, 300) clamps to (1230, 300) and
    // returns as (1230, 420).
    const f32 x = clampBubble(flipped.x, margin.x, w - margin.x);
    const f32 y = clampBubble(flipped.y, margin.y, h - margin.y);
    return Vec2d(x, h - y);
}

Vec2d Bor_PlayerOffScreenIconComponent::arrowDirection(const Vec2d& flippedTarget, const Vec2d& flippedBubble) {
    const Vec2d d = flippedTarget - flippedBubble;
    // The threshold is a squared length, about 0.00001 pixel, and avoids normalising a vector of
    // almost no length.
    return d.sqrnorm() > 1e-10f ? d.normalized() : Vec2d(0.f, 0.f);
}

void Bor_PlayerOffScreenIconComponent::positionBubble() {
    const Bor_PlayerOffScreenIconComponent_Template* t = tpl();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!t || !gfx || !m_playerActor || !m_actor)
        return;
    const f32 w = f32(gfx->getScreenWidth());
    const f32 h = f32(gfx->getScreenHeight());
    // 1.
    Vec3d projected;
    gfx->compute3DTo2D(m_playerActor->getPos(), projected);
    // Target and bubble must both be flipped before they are subtracted, or the arrow's vertical
    // direction would be wrong.
    const Vec2d target(projected.x, h - projected.y);
    // 2. While fading out the bubble stays where it was.
    if (m_isShown)
        m_lastPos = clampToScreen(target, t->m_screenMargin, w, h);
    // 3.
    m_actor->set2DPos(m_lastPos);
    // 4.
    const Vec2d d = arrowDirection(target, Vec2d(m_lastPos.x, h - m_lastPos.y));
    // 5. The arrow keeps its length and points along d.
    if (!m_animComponent || m_arrowBone < 0)
        return;
    if (AnimBoneDyn* bone = m_animComponent->getBone(u32(m_arrowBone))) {
        // Measured before the end is overwritten: a bone from (0, 0) to (3, 4) has length 5, so
        // with d (0, 1) it ends at (0, 5).
        const f32 length = (bone->m_posEnd - bone->m_pos).norm();
        bone->m_posEnd = bone->m_pos + d * length;
        // Both updates follow the write to the bone's end, so they work from the turned arrow.
        m_animComponent->updatePatches();
        m_animComponent->updateAABB();
    }
}

} // namespace ZOK
