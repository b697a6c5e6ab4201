/*
 * Makes itself the main camera when the active players are in game mode 0, describes a subject's
 * movement state to the camera, and answers the limiter query. The mode change comes from the
 * global event manager through onEvent, while the query comes through onCameraEvent. For a query
 * the zone's actor is asked first, and the camera's own template supplies the answer only if that
 * actor leaves it open. That answer depends on the zone's direction, which picks the sides that
 * eject or kill, and on whether there is a lead subject.
 */
#include "game/camera/Bor_PlatformerCameraComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_PlatformerCameraComponent::~Bor_PlatformerCameraComponent() {
    ZOK_ASSERT_MSG(!m_listening || EventManager::instance(), "the event manager outlives the worlds' actors");
    // The event manager was given this pointer, so it has to be withdrawn before the component is
    // gone.
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
}

const Bor_PlatformerCameraComponent_Template* Bor_PlatformerCameraComponent::getPlatformerTemplate() const {
    return DynamicCast<Bor_PlatformerCameraComponent_Template>(m_template);
}

void Bor_PlatformerCameraComponent::onActorLoaded(Pickable::HotReloadType type) {
    InGameCameraComponent::onActorLoaded(type);
    EventManager* events = EventManager::instance();
    ZOK_ASSERT_MSG(events, "the singletons record makes the event manager");
    // The flag keeps the registration single if the actor is loaded again, and tells the
    // destructor whether there is one to undo.
    if (events && !m_listening) {
        events->registerEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
        m_listening = 1;
    }
}

void Bor_PlatformerCameraComponent::onEvent(Event* event) {
    if (!DynamicCast<EventPlayerModeChanged>(event))
        return;
    GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // One active player in another mode is enough to keep the camera as it is; this handler never
    // releases it.
    if (game && game->areAllActivePlayersInGameMode(0))
        setAsMainCamera(1);
}

void Bor_PlatformerCameraComponent::onCameraEvent(Event* event) {
    if (Bor_EventQueryCameraLimiter* query = DynamicCast<Bor_EventQueryCameraLimiter>(event))
        processQueryLimiter(query);
}

int Bor_PlatformerCameraComponent::isPlayingPageSequence(ObjectRef subject) {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return 0;
    // A negative result from isPlayingSeq means the page change is not running. The subject must
    // also take part in it, so other players keep their normal stance.
    return game->isPlayingSeq(&game->m_seqChangePage) >= 0 && game->isPlayerInSequence(subject);
}

int Bor_PlatformerCameraComponent::isPlayingShooter(ObjectRef subject) {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const Player* player = game ? game->getPlayerFromActor(subject, 0) : nullptr;
    // A subject without a player gives 0.
    return player && player->getCurrentGameMode() == 1;
}

// Lock positions are written in rising priority: swing, climb, then page change, each overwriting
// the one before. Fields that are not reached keep the values the caller put in.
void Bor_PlatformerCameraComponent::setSubjectStance(SubjectStance* stance) {
    Actor* actor = AIUtils::getActor(stance->subject);
    const Bor_PlayerControllerComponent* hero = actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    // A hero implies a valid actor, so the code below uses actor without testing it.
    if (!hero)
        return;
    // Swing: under the anchor, by the rope's length.
    if (const Actor* anchor = AIUtils::getActor(hero->m_swingLatchActor)) {
        // With the anchor at (5, 8) and a rope length of 3 the lock is (5, 5).
        stance->hasLockPosition = 1;
        stance->lockPosition = anchor->get2DPos() - Vec2d(0.f, hero->m_swingLength);
    }
    // Climb: a vertically climbed hold locks on its first point. The
    // polyline's landing speed loss is the float it gives for the lock's
    // height.
    if (hero->m_climbPolyline.isValid() && hero->m_climbVertical) {
        const PolyLine* poly = AIUtils::getPolyLine(hero->m_climbPolyline);
        if (poly && poly->getPosCount() >= 2) {
            stance->hasLockPosition = 1;
            stance->lockPosition = poly->getPosAt(0) - Vec2d(0.f, poly->getLandingSpeedLoss());
        }
    }
    const bool hangs = hero->m_hangPolyline.isValid() || hero->m_hangCharacter.isValid();
    const bool wallSlides = hero->m_stance == Bor_PlayerControllerComponent::Stance_WallSlide;
    const StickToPolylinePhysComponent* mover = actor->GetComponent<StickToPolylinePhysComponent>();
    // This has to follow the swing and climb locks, because either of them counts as support. Wind
    // is written only for an unsupported subject.
    if ((mover && mover->getStickedPolyline()) || hangs || hero->m_climbPolyline.isValid() || wallSlides ||
        stance->hasLockPosition)
        stance->isSupported = 1;
    else
        stance->windForce = hero->getCurrentWindForce();
    if (isPlayingPageSequence(stance->subject)) {
        stance->hasLockPosition = 1;
        // The manager needs no null test here: isPlayingPageSequence has already returned 0
        // without one.
        stance->lockPosition = Bor_GameManager::get()->m_seqChangePage.getCameraPoint();
        // Held at the subject box's middle height.
        if (const CameraSubjectComponent* box = actor->GetComponent<CameraSubjectComponent>())
            if (const CameraSubjectComponent_Template* tpl = box->getSubjectTemplate())
                stance->lockPosition.y += 0.5f * actor->getScale().y * (tpl->m_boxMax.y - tpl->m_boxMin.y);
    }
    stance->isHanging = hangs ? 1 : 0;
    stance->isUTurn = hero->m_uTurning ? 1 : 0;
    // Without an animation component the look direction stays as the caller set it.
    if (actor->GetComponent<AnimLightComponent>())
        stance->lookDir = AIUtils::getLookDir(actor->getAngle(), actor->isFlipped());
    stance->moveInput = hero->m_moveInput;
    stance->isWallSliding = wallSlides ? 1 : 0;
    // Follows the jump buffer timer, not whether the subject is in the air.
    stance->isJumping = hero->m_jumpBufferTimer > 0.f ? 1 : 0;
}

void Bor_PlatformerCameraComponent::processQueryLimiter(Bor_EventQueryCameraLimiter* query) {
    CameraModifierComponent* zone = getCameraModifier();
    const Bor_PlatformerCameraComponent_Template* tpl = getPlatformerTemplate();
    // Without a zone or a template the query goes back unanswered and its data untouched.
    if (!zone || !tpl)
        return;
    const CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the game's hook object makes the camera director");
    const bool lead = director && director->hasLeadCameraSubject();
    Bor_CameraLimiterData& d = query->m_data;
    // The delay and the zone's edges must be written before the zone's actor is asked: its limiter
    // may replace the delay and clear the edges, and writing them later would undo that.
    d.m_offscreenDeathDelay = lead ? tpl->m_deathValueLead : tpl->m_deathValue;
    d.setConstraint(zone);
    if (Actor* zoneActor = zone->getActor()) {
        zoneActor->onEvent(query);
        // An answer from the zone's actor is final; none of the directional rules below are
        // applied to it.
        if (query->m_answered)
            return;
    }
    Vec2d dir = zone->getMapDirection();
    // A direction of almost no length becomes zero instead of being normalized. computeLimits then
    // switches no side on.
    if (dir.sqrnorm() <= 1e-10f)
        dir = Vec2d(0.f, 0.f);
    else
        dir.normalize();
    d.m_ejectEnabled = tpl->m_useEjectMargin;
    if (tpl->m_useEjectMargin) {
        d.m_ejectMarginLeft = d.m_ejectMarginRight = d.m_ejectMarginTop = d.m_ejectMarginBottom = tpl->m_ejectMargin;
        // Ejection works on the left and right only: passing 0 leaves top and bottom off even when
        // the zone runs vertically.
        const LimitSwitches sides = computeLimits(dir, 0);
        d.m_ejectLeft = sides.left;
        d.m_ejectRight = sides.right;
        d.m_ejectTop = sides.top;
        d.m_ejectBottom = sides.bottom;
        d.m_ejectStateChange = tpl->m_ejectFlag;
        d.m_ejectStrength = tpl->m_ejectValue;
    }
    d.m_deathEnabled = lead ? tpl->m_useDeathMarginLead : tpl->m_useDeathMargin;
    if (d.m_deathEnabled) {
        // Death margins include the vertical sides. No per-side switches are written for them, so
        // a side that is off is given the FarSide margin instead.
        const Limits margins = computeLimits(lead ? tpl->m_deathMarginLead : tpl->m_deathMargin, dir, 1);
        d.m_deathMarginLeft = margins.left;
        d.m_deathMarginRight = margins.right;
        d.m_deathMarginTop = margins.top;
        d.m_deathMarginBottom = margins.bottom;
    }
    d.m_limiterActive = tpl->m_deathFlag;
    query->m_answered = 1;
}

Bor_PlatformerCameraComponent::Limits Bor_PlatformerCameraComponent::computeLimits(f32 value, const Vec2d& d,
                                                                                   int withVertical) {
    const LimitSwitches on = computeLimits(d, withVertical);
    return {on.left ? value : FarSide, on.right ? value : FarSide, on.top ? value : FarSide,
            on.bottom ? value : FarSide};
}

Bor_PlatformerCameraComponent::LimitSwitches Bor_PlatformerCameraComponent::computeLimits(const Vec2d& d,
                                                                                          int withVertical) {
    // The sides switched on lie behind the direction of travel, with y growing upwards: (1, 0)
    // gives left, (0, 1) gives bottom. For a unit vector the 0.5 threshold lets a diagonal such as
    // (0.71, 0.71) switch on both, while (0.9, 0.44) gives left alone.
    LimitSwitches on = {0, 0, 0, 0};
    if (d.x > 0.5f)
        on.left = 1;
    else if (d.x < -0.5f)
        on.right = 1;
    if (withVertical) {
        if (d.y > 0.5f)
            on.bottom = 1;
        else if (d.y < -0.5f)
            on.top = 1;
    }
    return on;
}

void Bor_PlatformerCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    InGameCameraComponent_Template::SerializeImpl(serializer, flags);
    // The values for a lead subject come last in the record, after the whole normal set; reading
    // and writing share this order.
    serializer->Serialize(nullptr, m_useEjectMargin);
    serializer->Serialize(nullptr, m_ejectMargin);
    serializer->Serialize(nullptr, m_ejectFlag);
    serializer->Serialize(nullptr, m_ejectValue);
    serializer->Serialize(nullptr, m_useDeathMargin);
    serializer->Serialize(nullptr, m_deathMargin);
    serializer->Serialize(nullptr, m_deathValue);
    serializer->Serialize(nullptr, m_deathFlag);
    serializer->Serialize(nullptr, m_useDeathMarginLead);
    serializer->Serialize(nullptr, m_deathMarginLead);
    serializer->Serialize(nullptr, m_deathValueLead);
}

ActorComponent* Bor_PlatformerCameraComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlatformerCameraComponent();
}

} // namespace ZOK
