/*
 * Moves a fruit that bounces around on edges, walls, players and other fruits, and deforms it as
 * it does. update first looks for something to stick to, then runs one of three states: airborne,
 * landing or wall pause. The bounce mix-in calls the hooks here when it meets ground or a wall;
 * they start a pre-bounce animation and enter a pausing state, and the bounce itself is applied
 * when that animation ends. m_prevSpeed and m_prevPos, saved at the end of each frame, give the
 * next frame its impact speed and sweep start. resetState must run before the first update, and
 * loading and activation both call it.
 */
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

// Lengths up to about 0.00001 give zero, so coinciding positions yield no direction instead of a
// division by zero.
Vec2d safeNormalize(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq <= 1e-10f ? Vec2d(0.f, 0.f) : v * (1.f / std::sqrt(sq));
}

// Within 22.5 degrees of horizontal.
const f32 FlatEdgeCos = std::cos(MTH_PI / 8.f);

} // namespace

// The order is the data layout. The unused fields are serialized too, because skipping one would
// shift all that follow.
void Bor_AIFruitRoamingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bounceHeight);
    serializer->Serialize(nullptr, m_gravityMultiplier);
    serializer->Serialize(nullptr, m_unused3);
    serializer->Serialize(nullptr, m_unused4);
    serializer->Serialize(nullptr, m_unused5);
    serializer->Serialize(nullptr, m_nearTopSpeed);
    serializer->Serialize(nullptr, m_unused7);
    serializer->Serialize(nullptr, m_playerBounceMaxAngle);
    serializer->Serialize(nullptr, m_playerBounceSideAngle);
    serializer->Serialize(nullptr, m_playerBounceTilt);
    serializer->Serialize(nullptr, m_bounceSpeedFactorA);
    serializer->Serialize(nullptr, m_bounceSpeedFactorB);
    serializer->Serialize(nullptr, m_bounceAnimFullSpeed);
    serializer->Serialize(nullptr, m_unused14);
    serializer->Serialize(nullptr, m_bounceAnimMaxWeight);
    serializer->Serialize(nullptr, m_unused16);
    serializer->Serialize(nullptr, m_maxBounceSpeed);
    serializer->Serialize(nullptr, m_canAttachToCharacters);
    serializer->Serialize(nullptr, m_unused19);
    serializer->Serialize(nullptr, m_flatBounceSideSpeed);
    serializer->Serialize(nullptr, m_initialSpeed);
    serializer->Serialize(nullptr, m_bounceOnPlayersEnabled);
    serializer->Serialize(nullptr, m_bounceAnimMinDuration);
    serializer->Serialize(nullptr, m_edgeBlendFactor);
    serializer->Serialize(nullptr, m_flatBounceSpeedThreshold);
    serializer->Serialize(nullptr, m_verticalFruitReaction);
    serializer->Serialize(nullptr, m_bounceAnimDurationFactor);
    serializer->Serialize(nullptr, m_bounceAnimMaxDuration);
    serializer->Serialize(nullptr, m_fruitReactionSpeedFactor);
    serializer->Serialize(nullptr, m_fruitReactionUpBoost);
    serializer->Serialize(nullptr, m_fruitReactionScaleWeight);
    serializer->Serialize(nullptr, m_scaleSmoothing);
    serializer->Serialize(nullptr, m_stretchFactor);
    serializer->Serialize(nullptr, m_stretchFullSpeed);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_rotationSpeed);
    serializer->Serialize(nullptr, m_bounceFx);
    serializer->Serialize(nullptr, m_afterFirstBounceFx);
}

AIBehavior* Bor_AIFruitRoamingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFruitRoamingBehavior();
}

const Bor_AIFruitRoamingBehavior_Template* Bor_AIFruitRoamingBehavior::getRoamTemplate() const {
    return DynamicCast<Bor_AIFruitRoamingBehavior_Template>(m_template);
}

void Bor_AIFruitRoamingBehavior::onActorLoaded(Pickable::HotReloadType) {
    // Null when the owning AI component is of another class; update then does nothing but report
    // it once.
    m_fruit = DynamicCast<Bor_FruitAIComponent>(m_aiComponent);
    if (!m_actor)
        return;
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), m_aiComponent);
    bounceUtility_registerEvents(m_actor, m_aiComponent);
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    if (!tpl)
        return;
    m_tangentSpeedFactor = tpl->m_bounceSpeedFactorA;
    m_normalSpeedFactor = tpl->m_bounceSpeedFactorB;
    m_edgeBlend = tpl->m_edgeBlendFactor;
    m_horizontalWallBounce = 1;
    m_wallBounceStopsTopCheck = 1;
    m_initialScale = m_actor->getWorldInitialScale();
    Vec2d gravity(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance())
        gravity = world->getGravity(m_actor->get2DPos(), m_actor->getDepth());
    // Jump speed is that of a body which rises m_bounceHeight against the scaled gravity, v =
    // sqrt(2gh). Gravity 10 with multiplier 2 gives g 20, and a height of 2.5 gives 10.
    const f32 g = std::fabs(gravity.y) * tpl->m_gravityMultiplier;
    m_jumpSpeed = std::sqrt(2.f * g * tpl->m_bounceHeight);
    // The force is meant to act for one frame: g offsets gravity and m_jumpSpeed / frame supplies
    // the jump. With the numbers above and a frame of 0.02 s it is 20 + 500 = 520. A frame time of
    // 0 leaves just g rather than dividing by zero.
    const f32 frame = Singletons::m_this.getFrameTime();
    m_bounceForce = g + (frame > 0.f ? m_jumpSpeed / frame : 0.f);
    // The neighbours of the reaction to other fruits are minds of one class;
    // when no class has that id the query would find no one and is not made.
    if (ActorsManager* actors = ActorsManager::instance())
        m_neighbourClassKnown = actors->getComponentsFactory().IsRegistered(NeighbourClassCRC) ? 1 : 0;
    // Must come last, since it uses the initial scale and the mover found above.
    resetState();
}

void Bor_AIFruitRoamingBehavior::resetState() {
    if (m_actor) {
        m_actor->setScale(m_initialScale);
        m_prevPos = m_actor->get2DPos();
    }
    m_prevSpeed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
    m_preBounce = BounceLayer();
    for (BounceLayer& layer : m_layers)
        layer = BounceLayer();
    // The initial speed is applied by the next update and not here, which leaves room for an
    // EventSetDirection to replace it first.
    m_initialSpeedPending = 1;
    if (const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate()) {
        // The lock is lifted first, or setCurrentAnim would ignore the idle animation.
        m_animLock = 0;
        setCurrentAnim(tpl->m_idleAnim);
    }
    // Clearing the state first makes enterState compare against 0 and not against the state left
    // from before.
    m_state = 0;
    enterState(State_Airborne);
}

void Bor_AIFruitRoamingBehavior::onActivate() { resetState(); }

void Bor_AIFruitRoamingBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // The mover belongs to the actor and outlives this behaviour's turn, so the multipliers that
    // enterState and the pauses set are put back to 1.
    if (m_mover) {
        m_mover->setGravityMultiplier(1.f);
        m_mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
    }
    // 0xFFFFFFFF marks that no such effect is held. The handle is cleared afterwards, so a second
    // deactivation stops nothing.
    if (m_afterFirstBounceFx != 0xFFFFFFFFu && m_fxControllerComponent)
        m_fxControllerComponent->stopFX(m_afterFirstBounceFx, 0);
    m_afterFirstBounceFx = 0xFFFFFFFFu;
}

void Bor_AIFruitRoamingBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    bounceUtility_processEvent(event, m_mover);
    if (EventSetDirection* direction = DynamicCast<EventSetDirection>(event)) {
        if (m_mover)
            m_mover->setSpeed(direction->getDirection());
        // Without this the next update would overwrite the given direction with the template's
        // initial speed.
        m_initialSpeedPending = 0;
    }
}

void Bor_AIFruitRoamingBehavior::setCurrentAnim(const StringID& anim) {
    // enterWallPause sets the lock to keep its pre-bounce animation for the rest of the frame.
    // enterState and the end of update release it.
    if (m_animLock)
        return;
    m_currentAnim = anim;
    if (m_animLightComponent)
        m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
}

void Bor_AIFruitRoamingBehavior::setInput(const char* name, f32 value) const {
    setAIAnimInputF32(m_animatedComponent, StringID(name), value);
}

// The time in state restarts only on a real change, but the lock and both multipliers are reset on
// every call. A caller that wants the mover slowed must therefore set its speed multiplier after
// this call, as the landing and wall pause do.
void Bor_AIFruitRoamingBehavior::enterState(i32 state) {
    if (state != m_state) {
        m_timeInState = 0.f;
        m_state = state;
    }
    m_animLock = 0;
    if (m_mover) {
        m_mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
        const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
        m_mover->setGravityMultiplier(tpl ? tpl->m_gravityMultiplier : 1.f);
    }
}

void Bor_AIFruitRoamingBehavior::enterWallPause(const Vec2d& m) {
    // Read before enterState overwrites m_state. The speed is saved only on entry from another
    // state; on a repeated call the mover already stands still, and saving again would replace the
    // real speed with zero.
    const bool fromOther = m_state != State_WallPause;
    enterState(State_WallPause);
    if (fromOther && m_mover) {
        m_savedSpeed = m_mover->getSpeed();
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    }
    setBounceAnimFromNormalAndPrevSpeed(Vec2d(-m.y, m.x), m_prevSpeed, 1);
    m_animLock = 1;
    if (m_mover)
        m_mover->setSpeedMultiplier(Vec2d(0.f, 0.f)); // frozen until the pre-bounce ends
}

// --- the mix-in's hooks ---

Vec2d Bor_AIFruitRoamingBehavior::bounceUtility_getBounceForce(Vec2d normal) {
    return bounceUtility_getBounceOnlyForce(normal, 1.f);
}

void Bor_AIFruitRoamingBehavior::bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d& edgeDir, int owned) {
    enterState(State_Landing);
    // The edge and the speed from before contact are kept because the bounce is applied later,
    // when State_Landing ends in update.
    m_landingEdgeDir = edgeDir;
    m_speedBeforeLanding = m_prevSpeed;
    // Turning the edge direction a quarter circle left gives the normal: edge (1, 0) yields (0,
    // 1). An owned edge passes 0, which gives the pre-bounce no duration and starts no layers.
    setBounceAnimFromNormalAndPrevSpeed(Vec2d(-edgeDir.y, edgeDir.x), m_prevSpeed, owned ? 0 : 1);
    if (m_mover)
        m_mover->setSpeedMultiplier(Vec2d(0.8f, 0.8f));
}

void Bor_AIFruitRoamingBehavior::bounceUtility_UpdateBounceOnWall_onBouncingOnWall(const Vec2d& w, const Vec2d& speed) {
    const Vec2d n(-w.y, w.x);
    setBounceAnimFromNormalAndPrevSpeed(n, Vec2d(-speed.x, -speed.y), m_wallOwned ? 0 : 1);
    enterWallPause(Vec2d(-n.x, -n.y));
}

void Bor_AIFruitRoamingBehavior::bounceUtility_bounceOnEdge_applyBouncePhysics(StickToPolylinePhysComponent* mover,
                                                                               const Vec2d& edgeDir) {
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    if (!mover || !tpl)
        return;
    const Vec2d blend = bounceUtility_mayBlendEdgeDirWhenGround(mover, edgeDir);
    // Strength falls with the slope: a force of 520 stays 520 on a level edge and becomes 260
    // where the blended direction has x 0.5.
    m_bounceStrength = m_bounceForce * std::fabs(blend.x);
    Bor_AIBounceUtility::bounceUtility_bounceOnEdge_applyBouncePhysics(mover, edgeDir);
    // The speed is read back after the mix-in has applied its own bounce, so the side push and the
    // cap below work on the result.
    Vec2d v = mover->getSpeed();
    // On a nearly level edge with little speed along it, the fruit would go on bouncing in place,
    // so it gets a sideways push. Edge (1, 0), speed (0, 10), side speed 2 and sign -1 give (-2,
    // 10). A side speed of 0 turns this off.
    if (tpl->m_flatBounceSideSpeed != 0.f && edgeDir.x > FlatEdgeCos &&
        std::fabs(v.dot(edgeDir)) < tpl->m_flatBounceSpeedThreshold) {
        // The side follows the present x speed if there is one, then m_initialBounceDirection,
        // which is used up by being set to 0, and otherwise a random choice.
        f32 sign;
        if (v.x != 0.f) {
            sign = v.x > 0.f ? 1.f : -1.f;
        } else if (m_initialBounceDirection != 0.f) {
            sign = m_initialBounceDirection < 0.f ? -1.f : 1.f;
            m_initialBounceDirection = 0.f;
        } else {
            sign = Seeder::getSharedSeeder().GetFloat() < 0.5f ? -1.f : 1.f;
        }
        v = v + edgeDir * (sign * tpl->m_flatBounceSideSpeed);
    }
    // The cap shortens the vector and keeps its direction: (6, 8) has length 10, and with a
    // maximum of 5 it becomes (3, 4).
    const f32 len = v.norm();
    if (len > tpl->m_maxBounceSpeed && len > 0.f)
        v = v * (tpl->m_maxBounceSpeed / len);
    mover->setSpeed(v);
}

// --- the procedural bounce animation ---

void Bor_AIFruitRoamingBehavior::setBounceAnimFromNormalAndPrevSpeed(const Vec2d& normal, const Vec2d& speed,
                                                                     int allowNew) {
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    if (!tpl)
        return;
    // Positive when the speed points into the surface: speed (0, -10) against normal (0, 1) gives
    // 10. A speed leaving the surface counts as no impact for the weight.
    const f32 against = -speed.dot(normal);
    const f32 impact = std::max(0.f, against);
    // With full speed 20 and maximum weight 0.8, an impact of 10 gives 0.4.
    f32 weight = std::clamp(impact / tpl->m_bounceAnimFullSpeed, 0.f, 1.f) * tpl->m_bounceAnimMaxWeight;
    // Harder hits give shorter animations. With maximum 0.4, factor 5 and against 10 the duration
    // is 5 * 0.4 / 10 = 0.2; a slow or receding contact ends up at the maximum, because the
    // divisor is held at 0.001 or more. The initial scale is multiplied in after the limits, so a
    // fruit of scale 3 takes 0.6 here, beyond the maximum.
    f32 duration =
        std::max(std::min(tpl->m_bounceAnimMaxDuration,
                          tpl->m_bounceAnimDurationFactor * tpl->m_bounceAnimMaxDuration / std::max(0.001f, against)),
                 tpl->m_bounceAnimMinDuration) *
        m_initialScale.x;
    // A zero duration makes the call at the end of this method finish the pre-bounce at once, so
    // the state that waits for it ends in the next update.
    if (!allowNew)
        duration = 0.f;
    // Soon after a pause ended, a new contact gets neither pause nor deformation; otherwise a
    // fruit in a tight spot would pause again and again.
    if (m_hasLastBounce && m_frame - m_lastBounceFrame < QuickBounceFrames) {
        duration = 0.f;
        weight = 0.f;
    }
    // A pre-bounce already running is not restarted: a further call plays no second effect and
    // adds nothing to the count, though it may still start layers below.
    if (!m_preBounce.m_active) {
        m_preBounce.m_active = 1;
        m_preBounce.m_duration = duration;
        m_preBounce.m_elapsed = 0.f;
        if (m_animatedComponent)
            setCurrentAnim(StringID("proceduralPreBounce"));
        if (m_fxControllerComponent) {
            if (tpl->m_bounceFx.isValid())
                m_fxControllerComponent->playFX(tpl->m_bounceFx);
            // The handle is kept so that onDeactivate can stop the effect.
            if (m_bounceCount == 0 && tpl->m_afterFirstBounceFx.isValid())
                m_afterFirstBounceFx = m_fxControllerComponent->playFX(tpl->m_afterFirstBounceFx);
        }
        ++m_bounceCount;
        m_timeSinceBounce = 0.f;
    }
    struct LayerStart {
        Layer layer;
        f32 share;
        const char* input;
    };
    // The normal is split over the layers. Normal (0.6, 0.8) with weight 0.5 starts the right
    // layer at 0.3 and the upward one at 0.4; a normal pointing down starts no upward layer.
    const LayerStart starts[] = {{Layer_Right, normal.x, "rightBounce_Weight"},
                                 {Layer_Left, -normal.x, "leftBounce_Weight"},
                                 {Layer_Upward, normal.y, "upwardBounce_Weight"}};
    for (const LayerStart& s : starts) {
        BounceLayer& layer = m_layers[s.layer];
        // The sides need more than 0.01, so a tiny x in the normal of almost level ground starts
        // no side layer.
        const f32 threshold = s.layer == Layer_Upward ? 0.f : 0.01f;
        if (!(s.share > threshold) || layer.m_active || !allowNew)
            continue;
        layer.m_active = 1;
        // Side weights are capped at 1, the upward weight is not.
        layer.m_weight = s.layer == Layer_Upward ? s.share * weight : std::min(1.f, s.share * weight);
        layer.m_elapsed = 0.f;
        layer.m_duration = duration;
        setInput(s.input, layer.m_weight);
    }
    // A step of zero writes the cursors of the new layers at their start, without waiting for the
    // next frame, and ends a pre-bounce of zero duration.
    updateProceduralPreBounceAnim(0.f);
}

// Returns true when no pre-bounce is running, which is what lets update leave the landing and wall
// pause states. The layers run on their own clocks and may outlast it.
bool Bor_AIFruitRoamingBehavior::updateProceduralPreBounceAnim(f32 dt) {
    if (m_preBounce.m_active) {
        m_preBounce.m_elapsed += dt;
        // The duration is tested first so that zero never reaches the division.
        if (m_preBounce.m_duration <= 0.f || m_preBounce.m_elapsed / m_preBounce.m_duration >= 1.f)
            m_preBounce.m_active = 0;
    }
    // Both tables are indexed by Layer, so their entries must stay in the order of that enum.
    static const char* const cursors[Layer_Count] = {"rightBounce_Cursor", "leftBounce_Cursor", "upwardBounce_Cursor"};
    static const char* const weights[Layer_Count] = {"rightBounce_Weight", "leftBounce_Weight", "upwardBounce_Weight"};
    for (u32 i = 0; i < Layer_Count; ++i) {
        BounceLayer& layer = m_layers[i];
        if (!layer.m_active)
            continue;
        layer.m_elapsed += dt;
        // The cursor goes 0, 1, 0 over the layer's life, as 1 - (1 - sin(pi c))^2. At a quarter of
        // the way sin is 0.707 and the cursor is already 0.914, so the deformation comes in fast
        // and lingers near its peak. The divisor is at least 0.05, which keeps very short layers
        // from dividing by zero.
        const f32 c = std::min(1.f, layer.m_elapsed / std::max(0.05f, layer.m_duration));
        const f32 k = 1.f - std::sin(MTH_PI * c);
        setInput(cursors[i], 1.f - k * k);
        // The weight is set back to 0 so that a finished layer no longer affects the pose.
        if (layer.m_elapsed > layer.m_duration) {
            setInput(weights[i], 0.f);
            layer.m_active = 0;
        }
    }
    return !m_preBounce.m_active;
}

// --- contacts ---

void Bor_AIFruitRoamingBehavior::bounceOnPlayers(int onlyWhenFalling) {
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    const PhantomComponent* phantom = m_aiComponent ? m_aiComponent->getPhantomComponent() : nullptr;
    const PhysShape* shape = phantom ? phantom->getCurrentShape() : nullptr;
    if (!tpl || !tpl->m_bounceOnPlayersEnabled || !shape || !m_actor || !m_mover)
        return;
    const Vec2d pos = m_actor->get2DPos();
    PhysSweepInfo mine;
    // The fruit's path since last frame is swept, not just its present position, so a fast fruit
    // does not pass through a player.
    PhysCollisionSolver::calculateSweepInfo(m_prevPos, pos, m_actor->getAngle(), shape, mine);
    const GameManager* manager = GameManager::instance();
    if (!manager)
        return;
    const f32 depth = DepthRange(m_actor->getDepth()).getValue();
    // Airborne frames pass 1, so a rising fruit goes through players; the two pausing states pass
    // 0 and test at any speed.
    const bool allowed = !(onlyWhenFalling && m_mover->getSpeed().y >= 0.f);
    const f32 maxCos = std::cos(tpl->m_playerBounceMaxAngle.ToRadians());
    const f32 sideSin = std::sin(tpl->m_playerBounceSideAngle.ToRadians());
    const f32 t = tpl->m_playerBounceTilt.ToRadians();
    // Contact times that count lie in 0 to 1, so 2 stands for no hit.
    f32 earliest = 2.f;
    // The players of the actor's depth range, walked in place: no list is
    // made per frame.
    for (u32 i = 0; i < manager->getPlayerCount(); ++i) {
        const Player* slot = manager->getPlayer(i);
        Actor* player = slot && slot->isActive() ? slot->getCurrentActorObject() : nullptr;
        // The depth window is half open: for a range value of 2, a player at 1.5 is taken and one
        // at 2.5 is not.
        if (!player || player == m_actor || !(player->getDepth() >= depth - 0.5f && player->getDepth() < depth + 0.5f))
            continue;
        PhysContactsContainer contacts;
        if (!Bor_AIUtils::collideQueriedShape(*m_actor, *player, mine, contacts))
            continue;
        Vec2d sum(0.f, 0.f);
        f32 first = 2.f;
        for (u32 c = 0; c < contacts.size(); ++c) {
            sum = sum + contacts[c].m_contactPoint;
            first = std::min(first, contacts[c].m_t);
        }
        // Direction from the fruit to the mean contact point. The division relies on
        // collideQueriedShape returning true only with at least one contact.
        const Vec2d d = safeNormalize(sum / f32(contacts.size()) - pos);
        // Only players below count. With a maximum angle of 60 degrees maxCos is 0.5, so d.y must
        // be -0.5 or lower.
        if (d.y > -maxCos)
            continue;
        if (!allowed)
            continue;
        // The earliest time is kept over all players, but the edge direction below is that of the
        // last one accepted.
        earliest = std::min(earliest, first);
        // A contact on the left gets an edge sloping down to the right, so the bounce leads away
        // from the player. A tilt of 30 degrees gives edge (0.866, -0.5) and normal (0.5, 0.866).
        // Contacts near the middle get a level edge.
        if (d.x <= -sideSin)
            m_lastBlockingEdgeDir = Vec2d(std::cos(t), -std::sin(t));
        else if (d.x >= sideSin)
            m_lastBlockingEdgeDir = Vec2d(std::cos(t), std::sin(t));
        else
            m_lastBlockingEdgeDir = Vec2d(1.f, 0.f);
    }
    // Back to the start of the sweep, so the fruit does not stay inside the player while the
    // bounce takes place.
    if (earliest >= 0.f && earliest <= 1.f)
        m_actor->set2DPos(m_prevPos);
}

void Bor_AIFruitRoamingBehavior::updateStickAndSnap() {
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    const PhantomComponent* phantom = m_aiComponent ? m_aiComponent->getPhantomComponent() : nullptr;
    const PhysShape* shape = phantom ? phantom->getCurrentShape() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    // A fruit already attached to a character looks for nothing else.
    if (!tpl || !m_fruit || !shape || !world || !m_actor || m_fruit->getAttachedCharacter().isValid())
        return;
    const Vec2d pos = m_actor->get2DPos();
    PhysContactsContainer contacts;
    // Start and end are the same point, so this is an overlap test at the present position and not
    // a sweep.
    world->collidePhantoms(pos, pos, m_actor->getAngle(), shape, m_actor->getDepth(), ECollisionFilter(StickFilter),
                           contacts);
    const GameManager* manager = GameManager::instance();
    const ObjectRef self = m_actor->getRef();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (PolyLine* polyline = AIUtils::getPolyLine(contact.m_collidable)) {
            const Actor* owner = polyline->getOwnerActor();
            // The fruit's own lines and those owned by players are passed over. The first line
            // that accepts the fruit ends the search.
            if (owner == m_actor || (owner && manager && manager->isPlayerActor(owner->getRef())))
                continue;
            if (m_fruit->tryStickOnPolyline(contact.m_collidable, contact.m_edgeIndex))
                return;
            continue;
        }
        // The contact's owner is preferred; the collidable stands in when there is none.
        const ObjectRef ref = contact.m_owner.isValid() ? contact.m_owner : contact.m_collidable;
        Actor* other = AIUtils::getActor(ref);
        // Players are left to bounceOnPlayers, and actors still in the fruit's memory are skipped.
        if (!other || ref == self || (manager && manager->isPlayerActor(ref)) || m_fruit->isActorInMemory(ref))
            continue;
        if (tpl->m_canAttachToCharacters) {
            Bor_EventFruitAttachQuery query;
            query.setSender(self);
            query.m_reference = self;
            query.m_firstPos = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
            query.m_secondPos = pos;
            other->onEvent(&query);
            // m_answer0 says whether the other actor takes the fruit, m_answer1 whether it snaps
            // or sticks. The search ends on acceptance even when the restick timer still holds the
            // stick request back.
            if (query.m_answer0) {
                if (query.m_answer1)
                    m_fruit->requestDelayedSnapToCharacter(ActorRef(other));
                else if (m_fruit->getRestickTimer() == 0.f)
                    m_fruit->requestDelayedStickToCharacter(ActorRef(other));
                return;
            }
        }
        // Crushing needs a falling fruit and a contact no higher than its position, and it spares
        // the fruit's riders and hangers. The other actor is asked first and is crushed only if it
        // answers 1.
        if (m_mover && m_mover->getSpeed().y < 0.f && !m_fruit->isRiderOrHanger(ref) &&
            contact.m_contactPoint.y <= pos.y) {
            EventInteractionQuery query;
            query.setSender(self);
            other->onEvent(&query);
            if (query.getAnswer() == 1) {
                EventCrushed crushed;
                crushed.setSender(self);
                crushed.setFallVector(Vec2d(0.f, -1.f));
                crushed.setValue1(contact.m_contactPoint.x);
                crushed.setValue2(contact.m_contactPoint.y);
                crushed.setValue3(other->getDepth());
                other->onEvent(&crushed);
            }
        }
    }
}

void Bor_AIFruitRoamingBehavior::reactToOtherFruits() {
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    const AIManager* manager = AIManager::instance();
    // The distance test below needs the mover's radius, so a mover without one reacts to nothing.
    if (!m_neighbourClassKnown || !tpl || !manager || !m_mover || !m_actor || m_mover->getRadius() == 0.f)
        return;
    AABB box = m_actor->getAABB();
    // Adding a point one unit outside each corner widens the box by one on every side: (0, 0)-(2,
    // 2) becomes (-1, -1)-(3, 3). The box only gathers candidates; the radii decide below.
    box.grow(Vec2d(box.getMin().x - 1.f, box.getMin().y - 1.f));
    box.grow(Vec2d(box.getMax().x + 1.f, box.getMax().y + 1.f));
    AIUtils::ActorList neighbours;
    manager->getActorsFromLayerWithAIComponent(DepthRange(m_actor->getDepth()), box, &neighbours, NeighbourClassCRC,
                                               nullptr, 0);
    const Vec2d own = m_actor->get2DPos();
    for (u32 i = 0; i < neighbours.size(); ++i) {
        Actor* other = neighbours[i];
        if (!other || other == m_actor)
            continue;
        const PhysComponent* phys = other->GetComponent<PhysComponent>();
        if (!phys || (own - other->get2DPos()).norm() > m_mover->getRadius() + phys->getRadius())
            continue;
        // Points from the other fruit to this one, so the reaction pushes them apart.
        Vec2d d = safeNormalize(own - other->get2DPos());
        f32 strength;
        // When enabled, a neighbour mostly to the side sends the fruit straight up at jump speed:
        // d (0.8, 0.6) becomes (0, 1). If this fruit is level with the other or lower, d becomes
        // zero and so does the speed.
        const bool vertical = tpl->m_verticalFruitReaction && std::fabs(d.y) < 0.8f;
        if (vertical) {
            d = safeNormalize(Vec2d(0.f, std::max(0.f, d.y)));
            strength = m_jumpSpeed;
        } else {
            strength = tpl->m_maxBounceSpeed * tpl->m_fruitReactionSpeedFactor;
            if (d.y > 0.f)
                d.y += tpl->m_fruitReactionUpBoost;
        }
        // Guards the division below against an initial scale of zero.
        const f32 ownScale = m_initialScale.x != 0.f ? m_initialScale.x : 1.f;
        // Bigger neighbours push harder. A neighbour twice the size gives r 2, and with weight 0.5
        // the factor is 2 * 0.5 + 0.5 = 1.5; weight 0 ignores size.
        const f32 r = other->getWorldInitialScale().x / ownScale;
        const f32 w = tpl->m_fruitReactionScaleWeight;
        // The speed is replaced, not added to, so with several neighbours the last one sets it.
        m_mover->setSpeed(d * ((r * w + 1.f - w) * strength));
        // Takes the scaled gravity out of the mover's force, so that the push is not weakened by
        // it; the vertical reaction keeps gravity.
        if (!vertical && m_aiComponent)
            m_mover->setForce(m_mover->getForce() -
                              m_aiComponent->getCurrentGravity() * tpl->m_gravityMultiplier * m_mover->getWeight());
    }
}

// --- frame ---

void Bor_AIFruitRoamingBehavior::update(f32 dt) {
    if (!m_fruit) {
        if (!m_ownerReported)
            std::fprintf(stderr, "Fruit roam owned by a mind that is no fruit's: it does nothing\n");
        m_ownerReported = 1;
        return;
    }
    const Bor_AIFruitRoamingBehavior_Template* tpl = getRoamTemplate();
    if (!tpl || !m_actor)
        return;
    AIBehavior::update(dt);
    // Counts updates for the quick-bounce test, which measures in frames and not in seconds.
    ++m_frame;
    if (m_initialSpeedPending && m_mover) {
        m_mover->setSpeed(tpl->m_initialSpeed);
        m_initialSpeedPending = 0;
    }
    updateStickAndSnap();
    // Sticking may have made another behaviour current. Going on would write scale, speed and
    // angle to an actor that behaviour now drives.
    if (!m_fruit->isCurrent(this))
        return; // stuck or carried from this frame on
    // Squash and stretch.
    Vec2d target = m_initialScale;
    const Vec2d speed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
    // The stretch applies to the rise and fall animations; in others the target is the initial
    // scale.
    if (m_currentAnim == StringID("FALL") || m_currentAnim == StringID("bounce")) {
        // k moves from 1 at rest to m_stretchFactor at full speed, with the square of the speed
        // ratio. Factor 1.5 at half speed gives 1.5 * 0.25 + 0.75 = 1.125. Height is multiplied by
        // k and width divided by it, so the area stays the same.
        const f32 s = std::min(1.f, std::fabs(speed.y) / tpl->m_stretchFullSpeed);
        const f32 k = tpl->m_stretchFactor * s * s + (1.f - s * s);
        target = Vec2d(m_initialScale.x / k, m_initialScale.y * k);
    }
    // Each frame covers the fraction m_scaleSmoothing of the way to the target; 1 would jump there
    // at once. The step does not depend on dt.
    m_actor->setScale(target * tpl->m_scaleSmoothing + m_actor->getScale() * (1.f - tpl->m_scaleSmoothing));
    m_timeInState += dt;
    // Advanced before the switch, so a pause ends in the same frame as its animation.
    const bool preBounceDone = updateProceduralPreBounceAnim(dt);
    switch (m_state) {
    case State_WallPause:
        bounceOnPlayers(0);
        reactToOtherFruits();
        if (preBounceDone) {
            // Recorded when the pause ends, so QuickBounceFrames counts from the release and not
            // from the contact.
            m_lastBounceFrame = m_frame;
            m_hasLastBounce = 1;
            if (m_mover)
                m_mover->setSpeed(m_savedSpeed);
            enterState(State_Airborne);
        }
        break;
    case State_Landing:
        bounceOnPlayers(0);
        reactToOtherFruits();
        if (preBounceDone) {
            m_lastBounceFrame = m_frame;
            m_hasLastBounce = 1;
            if (m_mover) {
                // The bounce starts from the horizontal speed held before landing, with the
                // vertical part removed so that the fall does not reduce it. Afterwards y is set
                // to a small upward 0.1, whatever the bounce left there, and the mover is released
                // from the edge.
                m_mover->setSpeed(Vec2d(m_speedBeforeLanding.x, 0.f));
                bounceUtility_bounceOnEdge_applyBouncePhysics(m_mover, m_landingEdgeDir);
                m_mover->setSpeed(Vec2d(m_mover->getSpeed().x, 0.1f));
                m_mover->unstick(0);
            }
            enterState(State_Airborne);
        }
        break;
    default: {
        // Runs before the jump-or-fall step, so an edge direction left by a player contact is
        // there when the mix-in handles this frame.
        bounceOnPlayers(1);
        // Without an animated component there are no rise and fall animations to pick, and the
        // idle one serves for both.
        const StringID rise = m_animatedComponent ? StringID("bounce") : tpl->m_idleAnim;
        const StringID fall = m_animatedComponent ? StringID("FALL") : tpl->m_idleAnim;
        bounceUtility_UpdateJumpOrFall(m_mover, rise, fall, tpl->m_nearTopSpeed, m_prevSpeed);
        reactToOtherFruits();
        break;
    }
    }
    // Saved after all changes of this frame. The landing hook reads it as the impact speed, since
    // by then contact may have altered the mover's own.
    m_prevSpeed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
    m_timeSinceBounce += dt;
    if (m_animatedComponent)
        setAIAnimInputF32(m_animatedComponent, StringID(Bor_FruitAIComponent::SpeedYInput), std::fabs(m_prevSpeed.y));
    m_animLock = 0;
    // Start of the next sweep in bounceOnPlayers.
    m_prevPos = m_actor->get2DPos();
    // Clears the mix-in's per-frame state, so it must follow the switch that uses it.
    bounceUtility_reset();
    const f32 spin = tpl->m_rotationSpeed.ToRadians();
    // The angle decreases while moving right and increases while moving left, like a rolling ball.
    // A speed of exactly 0 turns as if moving right.
    if (spin != 0.f)
        m_actor->setAngle(m_actor->getAngle() + (m_prevSpeed.x >= 0.f ? -1.f : 1.f) * dt * spin);
}

} // namespace ZOK
