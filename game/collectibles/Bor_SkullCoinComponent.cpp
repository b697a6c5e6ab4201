/*
 * Runs a coin that a player drags away from its spot on an elastic band until it is won or springs
 * back. A pickup event starts the carry; Update then runs one step for the current state, and the
 * steps move on through setState, which does the entry work: effects, animation, scale, payout.
 * They share m_pictureOffset, the picture's displacement in the actor's local frame: carrying and
 * returning write it, while getPicturePos, the anim light and Draw read it. The component pointers
 * cached in onActorLoaded must be in place before setState can start effects or animations.
 */
#include "game/collectibles/Bor_SkullCoinComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

namespace skullcoin {

const StringID IdleAnim("Idle");
const StringID PickUpAnim("PickUp");
const StringID CarriedAnim("Carried");
const StringID StarFx("star");
const StringID FollowFx("followPlayer");

// Below this squared offset the returning picture is back at its spot.
constexpr f32 BackAtSpot = 0.001f;

// t is not limited here, so a value outside 0..1 extrapolates; pulse clamps its own factor before
// calling.
f32 lerp(f32 a, f32 b, f32 t) { return a + (b - a) * t; }
f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace skullcoin

using namespace skullcoin;

// Fields are passed without names, so their order ties each value to its member. The unused ones
// hold their place: dropping one would shift all the fields after it.
void Bor_SkullCoinComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_gletCount);
    serializer->Serialize(nullptr, m_carryTime);
    serializer->Serialize(nullptr, m_textureRepeat);
    serializer->Serialize(nullptr, m_unused4);
    serializer->Serialize(nullptr, m_unused5);
    serializer->Serialize(nullptr, m_unused6);
    serializer->Serialize(nullptr, m_blendMode);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_unused9);
    serializer->Serialize(nullptr, m_freqStart);
    serializer->Serialize(nullptr, m_freqEnd);
    serializer->Serialize(nullptr, m_lowStart);
    serializer->Serialize(nullptr, m_highStart);
    serializer->Serialize(nullptr, m_lowEnd);
    serializer->Serialize(nullptr, m_highEnd);
    serializer->Serialize(nullptr, m_unused16);
    serializer->Serialize(nullptr, m_unused17);
    serializer->Serialize(nullptr, m_carryOffset);
    serializer->Serialize(nullptr, m_followSpeedBlend);
    serializer->Serialize(nullptr, m_followLowSpeed);
    serializer->Serialize(nullptr, m_followHighSpeed);
    serializer->Serialize(nullptr, m_followLowBlend);
    serializer->Serialize(nullptr, m_followHighBlend);
    serializer->Serialize(nullptr, m_springTime);
    serializer->Serialize(nullptr, m_springOvershoot);
    serializer->Serialize(nullptr, m_dropSpeed);
    serializer->Serialize(nullptr, m_breakDistance);
    serializer->Serialize(nullptr, m_bandRadius);
    serializer->Serialize(nullptr, m_bandMiddleFactor);
    serializer->Serialize(nullptr, m_bandThinLength);
    serializer->Serialize(nullptr, m_bandUVAnim);
    serializer->Serialize(nullptr, m_fadeIn);
    serializer->Serialize(nullptr, m_fadeOut);
    serializer->Serialize(nullptr, m_bandAlpha);
}

ActorComponent* Bor_SkullCoinComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SkullCoinComponent();
}

u32 Bor_SkullCoinComponent_Template::getComponentClassCRC() const {
    return Bor_SkullCoinComponent::GetClassCRCStatic();
}

// Null when there is no template of this type, so callers test the result before using it.
const Bor_SkullCoinComponent_Template* Bor_SkullCoinComponent::getCoinTemplate() const {
    return DynamicCast<Bor_SkullCoinComponent_Template>(getTemplate());
}

void Bor_SkullCoinComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    // Other serialize passes leave the flag alone; resetState later turns it into a state.
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_taken);
}

void Bor_SkullCoinComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventQueryBlocksHits::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventRewardPickedUp::GetClassCRCStatic(), this);
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    const Bor_SkullCoinComponent_Template* tpl = getCoinTemplate();
    // Without a texture the band is left uninitialized; Draw asks m_band.isValid() before it
    // touches the buffers.
    if (tpl && !tpl->m_texture.isEmpty()) {
        m_band.initialize(m_actor->getResourceGroup(), tpl->m_texture, BandQuads);
        if (ZOK_MeshElement* element = m_band.getMeshElement()) {
            element->m_material.m_blendMode = tpl->m_blendMode;
            // The band's texture scrolls at the template's speed.
            element->m_uvAnim.m_speed = tpl->m_bandUVAnim;
            element->m_uvAnim.m_flags |= 1u;
            element->m_uvAnimOn = 1u;
        }
    }
    // Has to come last: setState starts animations, effects and tween changes through the pointers
    // cached above.
    resetState();
}

void Bor_SkullCoinComponent::onCheckpointLoaded() {
    GraphicComponent::onCheckpointLoaded();
    // The state itself is not serialized, so it is derived again from the taken flag.
    resetState();
}

void Bor_SkullCoinComponent::onActorRemovedFromScene(Scene* scene, int destroy) {
    GraphicComponent::onActorRemovedFromScene(scene, destroy);
    setAlwaysActive(0);
}

void Bor_SkullCoinComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (auto* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        // The query is answered by writing into the event itself, so the sender reads the result
        // there.
        blocks->setBlocks(1);
        return;
    }
    // m_forceYellow is passed as the instant argument: non-zero skips the carry and wins the coin
    // at once.
    if (auto* picked = DynamicCast<Bor_EventRewardPickedUp>(event))
        pickup(picked->m_activator, picked->m_forceYellow);
}

void Bor_SkullCoinComponent::pickup(const ObjectRef& carrier, i32 instant) {
    // Repeated pickups while the coin is carried, returning or won are dropped here, so a second
    // player cannot take over the carrier.
    if (m_state != State_Idle || !m_actor)
        return;
    m_spotPos = m_actor->getPos();
    m_carrier = carrier;
    if (m_taken)
        return;
    setState(instant ? State_Won : State_Carried);
}

void Bor_SkullCoinComponent::resetState() {
    // Clearing the remembered name makes the next setCurrentAnim reach the anim light, even if the
    // same animation was set before the reset.
    m_currentAnim = StringID();
    m_pictureOffset = Vec2d();
    m_lastHitPoints = -1;
    setState(m_taken ? State_Taken : State_Idle);
}

void Bor_SkullCoinComponent::setCurrentAnim(const StringID& anim) {
    // Setting the same name again is ignored, so re-entering a state does not send its animation
    // to the anim light a second time.
    if (anim == m_currentAnim)
        return;
    m_currentAnim = anim;
    if (m_animLight)
        m_animLight->setAnim(anim);
}

void Bor_SkullCoinComponent::setAlwaysActive(i32 on) {
    if (!m_actor)
        return;
    Scene* scene = m_actor->getScene();
    // The scene is called only when the setting really changes, so repeated setState calls cost no
    // more than the query.
    if (scene && scene->isAlwaysActiveActor(m_actor) != (on != 0))
        scene->setAlwaysActiveActor(m_actor, on);
}

void Bor_SkullCoinComponent::stopEffects() {
    if (m_fx) {
        if (m_starFx != NoFx)
            m_fx->stopFX(m_starFx, 0);
        if (m_followFx != NoFx)
            m_fx->stopFX(m_followFx, 0);
    }
    // The handles are cleared even without an FX controller, so Update and updateWon never use a
    // handle from an earlier state.
    m_starFx = m_followFx = NoFx;
}

// Moves the scale halfway towards the initial world scale, using x for both axes. Called once per
// frame it eases out the pulse: with an initial scale of 1 and a current one of 3, it gives 2,
// then 1.5, then 1.25.
void Bor_SkullCoinComponent::setScaleToMean() {
    const f32 s = (m_actor->getWorldInitialScale().x + m_actor->getScale().x) * 0.5f;
    m_actor->setScale(Vec2d(s, s));
}

// Turns the local offset into a world position: rotated by the actor's angle plus the graphic
// template's angle offset, then added to the spot. updateCarried does the inverse with the same
// angle sum, so the two must be changed together.
Vec3d Bor_SkullCoinComponent::getPicturePos() const {
    f32 angle = m_actor->getAngle();
    if (m_animLight)
        if (const auto* graphic = DynamicCast<GraphicComponent_Template>(m_animLight->getTemplate()))
            angle += graphic->m_angleOffset.ToRadians();
    const Vec2d p = m_actor->get2DPos() + m_pictureOffset.Rotate(angle);
    return Vec3d(p.x, p.y, m_actor->getDepth());
}

// Entering the current state again is allowed and repeats its entry work without resetting the
// state time; resetState relies on this when the coin is already idle. Effects are stopped first,
// because each one belongs to the state that started it and the cases below may start new ones.
void Bor_SkullCoinComponent::setState(State_t state) {
    stopEffects();
    if (state != m_state) {
        m_stateTime = 0.f;
        m_state = state;
    }
    const Bor_SkullCoinComponent_Template* tpl = getCoinTemplate();
    if (!m_actor || !tpl)
        return;
    switch (state) {
    case State_Idle:
        m_lastHitPoints = -1;
        m_actor->setScale(m_actor->getLocalInitialScale());
        // Forgetting the carrier here means the payout has to read it before the coin goes back to
        // idle.
        m_carrier = ObjectRef();
        m_pictureOffset = Vec2d();
        m_bandIntensity = 0.f;
        setCurrentAnim(IdleAnim);
        break;
    case State_Won: {
        // The Glets are spawned at the picture, where the player sees the coin, and not at the
        // actor's spot. The spawn event takes the carrier recorded by pickup as the earner.
        setScaleToMean();
        Bor_EventSpawnRewardGlet spawn;
        spawn.setSender(m_actor->getRef());
        spawn.m_numRewards = tpl->m_gletCount;
        spawn.m_scene = m_actor->getScene();
        spawn.m_spawnPos = getPicturePos();
        spawn.m_earner = m_carrier;
        spawn.m_gletValue = 1;
        // The game makes its manager before any level; a tool's world has
        // none, and then nothing is paid out.
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->SpawnRewardGlet(&spawn);
        setCurrentAnim(PickUpAnim);
        // Set on winning and not on reaching State_Taken, so a checkpoint written while the win is
        // still playing already counts the coin as taken.
        m_taken = 1;
        if (m_fx)
            m_starFx = m_fx->playFX(StarFx);
        break;
    }
    case State_Carried:
        setCurrentAnim(CarriedAnim);
        if (m_fx)
            m_followFx = m_fx->playFX(FollowFx);
        // The follow starts from rest at the spot: no speed, no offset, and the spot as the last
        // target. A hit point value of -1 means that none has been sampled yet.
        m_smoothSpeed = Vec3d();
        m_lastTarget = m_actor->getPos();
        m_carryTime = 0.f;
        m_pictureOffset = Vec2d();
        m_lastHitPoints = -1;
        break;
    case State_Returning: {
        const Vec2d speed(m_smoothSpeed.x, m_smoothSpeed.y);
        // The picture leaves with the direction of its last follow motion but with the template's
        // drop speed, before the spring pulls it back. A nearly motionless picture starts at rest,
        // since a zero vector has no direction to normalize.
        m_pictureVelocity = speed.sqrnorm() > 1e-10f ? speed.normalized() * tpl->m_dropSpeed : Vec2d();
        break;
    }
    case State_Taken:
        m_bandIntensity = 0.f;
        m_lastHitPoints = -1;
        m_pictureOffset = Vec2d();
        m_actor->disable();
        break;
    }
    // These are the states in which the picture may be away from the spot or the win is still
    // playing; idle and taken give the flags back.
    const bool active = state == State_Won || state == State_Returning || state == State_Carried;
    setAlwaysActive(active ? 1 : 0);
    m_actor->setFlag(Pickable::Flag_AlwaysVisible, active);
    if (m_tween) {
        // The tween is held while the coin is carried or being won and runs again once it is
        // returning. Checking isPaused first keeps repeated calls from pausing or resuming twice.
        const bool hold = state == State_Won || state == State_Carried;
        if (hold && !m_tween->isPaused())
            m_tween->pause();
        else if (!hold && m_tween->isPaused())
            m_tween->resumeTweening();
    }
}

void Bor_SkullCoinComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_SkullCoinComponent_Template* tpl = getCoinTemplate();
    if (!m_actor || !tpl)
        return;
    // Time is added before the state step, so updateCarried compares its limit with a time that
    // includes this frame. A state entered during the step starts again from 0.
    m_carryTime += dt;
    m_stateTime += dt;
    const Vec3d picture = getPicturePos();
    if (m_fx) {
        if (m_starFx != NoFx)
            m_fx->setFXPos(m_starFx, picture);
        if (m_followFx != NoFx)
            m_fx->setFXPos(m_followFx, picture);
    }
    if (m_animLight)
        m_animLight->m_extraOffset = m_pictureOffset;
    switch (m_state) {
    case State_Returning:
        updateReturning(*tpl, dt);
        break;
    case State_Carried:
        updateCarried(*tpl, dt);
        break;
    case State_Won:
        updateWon();
        break;
    default:
        break;
    }
    if (m_animLight)
        m_animLight->setPlayRate(1.f);
}

void Bor_SkullCoinComponent::updateReturning(const Bor_SkullCoinComponent_Template& tpl, f32 dt) {
    setScaleToMean();
    // A held frame (the cheat pause) has no time to spring in.
    if (!(dt > 0.f))
        return;
    // k is the number of frames of this length that fit in the spring-back time, for example 5 for
    // 0.1 s at 0.02 s a frame.
    const f32 k = tpl.m_springTime / dt > 1.f ? tpl.m_springTime / dt : 1.f;
    if (k <= 1.f) {
        // A spring-back time of one frame or less: back at the spot at once
        // (the spring's step would divide by zero).
        m_pictureOffset = Vec2d();
        m_pictureVelocity = Vec2d();
        m_bandIntensity = 0.f;
        setState(State_Idle);
        return;
    }
    // The acceleration that, held for k frames, would carry the picture through the spot and
    // beyond it by the overshoot share. It is worked out anew each frame from the current offset
    // and velocity. With k = 5, dt = 0.02, overshoot 0.5, offset 1 and no velocity: -1.5 / 0.004 =
    // -375, so the velocity becomes -7.5 and the offset 0.85.
    const Vec2d accel = (m_pictureOffset * -(1.f + tpl.m_springOvershoot) - m_pictureVelocity * (k * dt)) *
                        (1.f / (0.5f * k * (k - 1.f) * dt * dt));
    m_pictureVelocity += accel * dt;
    m_pictureOffset += m_pictureVelocity * dt;
    m_bandIntensity *= 0.9f;
    // Only the distance is tested, not the speed: about 0.03 units from the spot counts as back,
    // and State_Idle sets the offset to exactly zero.
    if (m_pictureOffset.sqrnorm() < BackAtSpot)
        setState(State_Idle);
}

void Bor_SkullCoinComponent::updateCarried(const Bor_SkullCoinComponent_Template& tpl, f32 dt) {
    // Fades the band in quickly: from 0 it goes to 0.9, then 0.99, then 0.999.
    m_bandIntensity = m_bandIntensity * 0.1f + 0.9f;
    if (m_bandIntensity > 1.f)
        m_bandIntensity = 1.f;
    const Vec3d picture = getPicturePos();
    const Vec2d spot = m_actor->get2DPos();
    const Vec2d toPicture(picture.x - spot.x, picture.y - spot.y);
    const f32 limit = tpl.getCarryTimeLimit();
    // Tested before the carrier is looked at, so a carrier hurt in the very frame the band breaks
    // or the time runs out still wins the coin.
    if (m_stateTime >= limit || toPicture.norm() > tpl.m_breakDistance) {
        setState(State_Won);
        return;
    }
    Bor_GameManager* game = Bor_GameManager::get();
    Player* player = game ? game->getPlayerFromActor(m_carrier) : nullptr;
    Bor_Player* record = player ? game->getBorPlayer(player->getIndex()) : nullptr;
    Actor* carrier = DynamicCast<Actor>(m_carrier.getObject());
    // Each link may be missing: no manager, no player for the reference, no record, or an actor
    // already gone. Any of these drops the coin, and past this point carrier can be used without a
    // null test.
    bool keep = record && record->isActive() && !record->isDead() && carrier && player->getCurrentActorObject();
    if (keep) {
        // Hit points are compared with those of the previous frame, so any loss drops the coin.
        // The first carried frame has only -1 to compare with and just records the value; a gain
        // moves the reference up.
        if (m_lastHitPoints >= 0 && record->m_hitPoints < m_lastHitPoints)
            keep = false;
        m_lastHitPoints = record->m_hitPoints;
    }
    if (!keep) {
        setState(State_Returning);
        return;
    }
    f32 frequency = 0.f, low = 0.f, high = 0.f;
    pulse(tpl, m_stateTime, frequency, low, high);
    // The sine's absolute value, cubed, stays near low for longer and peaks briefly at high. As
    // the argument is frequency times seconds, the frequency is in radians per second.
    const f32 wave = std::fabs(std::sin(frequency * m_stateTime));
    const f32 s = low + wave * wave * wave * (high - low);
    m_actor->setScale(Vec2d(s, s));

    Vec2d offset = tpl.m_carryOffset;
    // The carry offset is given for an unflipped carrier, so it is mirrored first and then scaled
    // with the carrier's size.
    if (carrier->isFlipped())
        offset.x = -offset.x;
    offset = Vec2d(offset.x * carrier->getScale().x, offset.y * carrier->getScale().y);
    const Vec3d target(carrier->getPos().x + offset.x, carrier->getPos().y + offset.y, carrier->getDepth());
    Vec3d pos = picture;
    // The smoothed speed and last target are kept between frames for the follow; the speed also
    // gives the drop direction in State_Returning.
    AIUtils::advancedVandelSmooth(pos, m_smoothSpeed, m_lastTarget, target, tpl.m_followSpeedBlend,
                                  tpl.m_followLowSpeed, tpl.m_followHighSpeed, tpl.m_followLowBlend,
                                  tpl.m_followHighBlend, dt);
    f32 angle = m_actor->getAngle();
    if (m_animLight)
        if (const auto* graphic = DynamicCast<GraphicComponent_Template>(m_animLight->getTemplate()))
            angle += graphic->m_angleOffset.ToRadians();
    // Back from world to local frame, undoing the rotation in getPicturePos so that the next call
    // yields pos again.
    m_pictureOffset = Vec2d(pos.x - spot.x, pos.y - spot.y).Rotate(-angle);
}

void Bor_SkullCoinComponent::updateWon() {
    m_bandIntensity *= 0.5f;
    if (!m_actor->isEnabled())
        m_actor->enable();
    // A missing anim light or effect counts as finished, so a coin without them cannot get stuck
    // in State_Won.
    const bool animDone = !m_animLight || m_animLight->isSubAnimFinished();
    const bool fxDone = !m_fx || m_starFx == NoFx || !m_fx->isPlaying(m_starFx);
    if (animDone && fxDone)
        setState(State_Taken);
}

// Squaring the elapsed share makes the pulse change slowly at first and faster near the end. With
// the default template at 10 of 20 s: u = 0.5, w = 0.25, so frequency is 1.25, low 1.625 and high
// 2.25.
void Bor_SkullCoinComponent::pulse(const Bor_SkullCoinComponent_Template& tpl, f32 stateTime, f32& frequency, f32& low,
                                   f32& high) {
    f32 u = stateTime / tpl.getCarryTimeLimit();
    u = u > 1.f ? 1.f : (u < 0.f ? 0.f : u);
    const f32 w = u * u;
    frequency = skullcoin::lerp(tpl.m_freqStart, tpl.m_freqEnd, w);
    low = skullcoin::lerp(tpl.m_lowStart, tpl.m_lowEnd, w);
    high = skullcoin::lerp(tpl.m_highStart, tpl.m_highEnd, w);
}

// Two circles of radius r, centred r from either end, joined by a parabola that narrows to m in
// the middle. For r = 1, middle factor 0.5, thinning length 5 and length 10, the half-width is 0
// at x = 0, 1 at x = 1, 0.625 at x = 3 and 0.5 at x = 5.
f32 Bor_SkullCoinComponent::bandHalfWidth(f32 x, f32 length, f32 r, f32 middleFactor, f32 thinLength) {
    const f32 s = thinLength > 0.f ? skullcoin::clamp01(length / thinLength) : 1.f;
    // Thinning eases in with length: at half the thinning length, a factor of 0.5 gives m = 0.625
    // r, already three quarters of the full effect.
    const f32 m = r * (1.f + (middleFactor - 1.f) * (1.f - (1.f - s) * (1.f - s)));
    const f32 a = r * r - (x - r) * (x - r);
    const f32 b = r * r - (length - r - x) * (length - r - x);
    f32 best = a > b ? a : b;
    if (x > r && length - r - x > 0.f) {
        const f32 half = 0.5f * (length - 2.f * r);
        // A very short middle part has no room for the curve and would divide by almost zero, so
        // it takes the width m throughout.
        const f32 q = half > 0.1f ? (x - length * 0.5f) / half : 0.f;
        const f32 w = m + (r - m) * q * q;
        if (w * w > best)
            best = w * w;
    }
    // Squares are compared up to here, so one root is enough; a negative value lies outside both
    // circles and gives no width.
    return best > 0.f ? std::sqrt(best) : 0.f;
}

void Bor_SkullCoinComponent::Draw() {
    const Bor_SkullCoinComponent_Template* tpl = getCoinTemplate();
    // A zero offset means the coin sits on its spot and there is no band to stretch.
    if (!tpl || !m_actor || m_pictureOffset == Vec2d() || !m_band.isValid())
        return;
    // The band's two edges, kept from frame to frame (main thread only).
    static Vec2d s_upper[BandPoints];
    static Vec2d s_lower[BandPoints];
    static u32 s_colors[BandPoints];

    const Vec3d picture = getPicturePos();
    const Vec2d end(picture.x, picture.y);
    const f32 r = tpl->m_bandRadius;
    Vec2d d = end - m_actor->get2DPos();
    if (d.sqrnorm() <= 0.f)
        return;
    d = d.normalized();
    // The band begins one radius behind the spot, which puts the centre of its first round cap on
    // the spot itself.
    const Vec2d start = m_actor->get2DPos() - d * r;
    const f32 length = (end - start).norm();
    const Vec2d p(-d.y, d.x);
    // Fractions of the length become distances, with a minimum of 0.01 so that a fraction of 0
    // does not divide by zero. For length 10 and fraction 0.2, the fade spans 2 units and x = 1
    // gets half opacity.
    const f32 fadeIn = tpl->m_fadeIn * length > 0.01f ? tpl->m_fadeIn * length : 0.01f;
    const f32 fadeOut = tpl->m_fadeOut * length > 0.01f ? tpl->m_fadeOut * length : 0.01f;
    for (u32 i = 0; i < BandPoints; ++i) {
        const f32 x = f32(i) * length / f32(BandQuads);
        const f32 w = bandHalfWidth(x, length, r, tpl->m_bandMiddleFactor, tpl->m_bandThinLength);
        s_upper[i] = start + d * x + p * w;
        s_lower[i] = start + d * x - p * w;
        f32 alpha = 1.f;
        if (x < fadeIn)
            alpha = x / fadeIn;
        else if (x > length - fadeOut)
            alpha = (length - x) / fadeOut;
        alpha = skullcoin::clamp01(alpha * m_bandIntensity * tpl->m_bandAlpha);
        // White, with alpha in the lowest byte. The clamp above keeps the value within 0..255, so
        // it cannot spill into the colour bytes.
        s_colors[i] = 0xFFFFFF00u | u32(255.f * alpha);
    }
    auto* vertices = static_cast<VertexPCT*>(m_band.startFillVertexBuffer());
    if (!vertices)
        return;
    const f32 z = m_actor->getDepth() - 0.001f;
    // Texture coordinates grow with the band's length, so a longer band repeats the texture more
    // often and does not stretch it: length 10 with repeat 1 ends at u = 10.
    const f32 du = length * tpl->m_textureRepeat / f32(BandQuads);
    // Neighbouring quads share an edge, hence one more point than quads: the last quad reads point
    // i + 1 = 128, the final entry.
    for (u32 i = 0; i < BandQuads; ++i) {
        VertexPCT* q = vertices + i * 4;
        const f32 u0 = du * f32(i), u1 = du * f32(i + 1);
        q[0] = {Vec3d(s_upper[i].x, s_upper[i].y, z), s_colors[i], Vec2d(u0, 0.f)};
        q[1] = {Vec3d(s_lower[i].x, s_lower[i].y, z), s_colors[i], Vec2d(u0, 1.f)};
        q[2] = {Vec3d(s_lower[i + 1].x, s_lower[i + 1].y, z), s_colors[i + 1], Vec2d(u1, 1.f)};
        q[3] = {Vec3d(s_upper[i + 1].x, s_upper[i + 1].y, z), s_colors[i + 1], Vec2d(u1, 0.f)};
    }
    m_band.endFillVertexBuffer();
    m_band.m_colorFog = getColorFog();
    m_band.drawVertexBuffer(z, BandQuads);
}

} // namespace ZOK
