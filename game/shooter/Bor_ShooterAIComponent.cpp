/*
 * Drives an enemy through three behaviours, with events choosing which one runs. Shots and crushes
 * both end in receivePunch, which starts the hit behaviour; when that ends, onBehaviorFinished
 * goes on to the death behaviour or back to the default one, depending on the health left. Vacuum
 * and swallow events only set flags, which the next Update turns into the contact damage switch
 * and then hands to updateAnimInput. Update also keeps the previous position, from which the
 * facing is worked out, so the order of its steps matters. Nearly every method starts from the
 * cached template cast and does little or nothing without it.
 */
#include "game/shooter/Bor_ShooterAIComponent.h"

#include <cfloat>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/events/Bor_DamageStimAccess.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

typedef Bor_ShooterAIComponent Shooter;

// The template owns these three, and its copy operations are deleted in the header, so no second
// template can delete the same pointers. A behaviour absent from the data stays null, which delete
// accepts.
Bor_ShooterAIComponent_Template::~Bor_ShooterAIComponent_Template() {
    delete m_defaultBehavior;
    delete m_hitBehavior;
    delete m_deathBehavior;
}

// The values are passed without names, so their order here is what matches them to the data.
// Moving, adding or dropping a line shifts what each later field receives.
void Bor_ShooterAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_defaultBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_hitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
    serializer->Serialize(nullptr, m_cameraRelative);
    serializer->Serialize(nullptr, m_waitForTrigger);
    serializer->Serialize(nullptr, m_flipToMovement);
    serializer->Serialize(nullptr, m_startFlipped);
    serializer->Serialize(nullptr, m_fixedAngle);
    serializer->Serialize(nullptr, m_fixedAngleValue);
    serializer->Serialize(nullptr, m_orientToMovement);
    serializer->Serialize(nullptr, m_orientationOffset);
    serializer->Serialize(nullptr, m_depthFog);
    serializer->Serialize(nullptr, m_fogColor);
    serializer->Serialize(nullptr, m_fogDistance);
    serializer->Serialize(nullptr, m_crushable);
    serializer->Serialize(nullptr, m_removeWhenOffScreen);
    serializer->Serialize(nullptr, m_animScale);
}

ActorComponent* Bor_ShooterAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Shooter();
}

u32 Bor_ShooterAIComponent_Template::getComponentClassCRC() const { return Shooter::GetClassCRCStatic(); }

// FLT_MAX marks the camera-relative position as unset until scene data supplies one. The fog
// colour starts with alpha 0, and onDepthChanged works out the real alpha.
Shooter::Bor_ShooterAIComponent() : m_fogColor(0.f, 0.f, 0.f, 0.f), m_camRelativePos(FLT_MAX, FLT_MAX, FLT_MAX) {}

// The cast is keyed on the template pointer. A failed cast is remembered as null too, so a
// template of the wrong type costs one cast and callers must test the result.
const Bor_ShooterAIComponent_Template* Shooter::getShooterTemplate() const {
    if (m_template != m_castFrom) {
        m_castFrom = m_template;
        m_shooterTemplate = DynamicCast<Bor_ShooterAIComponent_Template>(m_template);
    }
    return m_shooterTemplate;
}

void Shooter::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    // The position goes through the scene data pass alone; under other flags the member keeps its
    // value.
    if (flags & ESerializeFlag_Data)
        serializer->Serialize(nullptr, m_camRelativePos);
}

void Shooter::onActorLoaded(Pickable::HotReloadType type) {
    // Runs before the base class loads, so the actor already stands at its camera-relative place
    // when the base and the behaviours look at it.
    applyCamRelativeInitialPos();
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (m_actor) {
        m_tween = m_actor->GetComponent<TweenComponent>();
        m_parameters = m_actor->GetComponent<Bor_ShooterActorParameterComponent>();
    }
    // Behaviours are made once: a later load, such as a hot reload, finds at least one of them set
    // and keeps the existing set.
    if (tpl && !m_defaultBehavior && !m_hitBehavior && !m_deathBehavior) {
        m_defaultBehavior = createAiBehavior(tpl->m_defaultBehavior);
        m_hitBehavior = createAiBehavior(tpl->m_hitBehavior);
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    for (u32 crc : {PunchStim::GetClassCRCStatic(), VacuumStim::GetClassCRCStatic(),
                    Bor_EventShooterSwallow::GetClassCRCStatic(), Bor_EventHasBeenVacuumed::GetClassCRCStatic(),
                    Bor_EventShooterEjectActor::GetClassCRCStatic(), EventInteractionQuery::GetClassCRCStatic(),
                    EventCrushed::GetClassCRCStatic(), Bor_EventDynamicFogParamSet::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    // The actor waits disabled, and EventTrigger is registered just for this case. The handler in
    // onEvent enables it again.
    if (tpl && tpl->m_waitForTrigger) {
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        m_actor->disable();
    }
    setBehavior(m_defaultBehavior, 0);
    // Makes the next Update ask again whether the camera carries this actor.
    m_started = false;
    if (tpl) {
        // The template stores blue in x and red in z, from 0 to 255, hence the crossed order: a z
        // of 51 gives a red of 0.2. Alpha is left alone here because it depends on depth.
        m_fogColor.setRed(tpl->m_fogColor.z / 255.f);
        m_fogColor.setGreen(tpl->m_fogColor.y / 255.f);
        m_fogColor.setBlue(tpl->m_fogColor.x / 255.f);
        m_fogDistance = tpl->m_fogDistance;
        if (tpl->m_animScale != 1.f && m_animLightComponent)
            m_animLightComponent->setScaleMultiplier(tpl->m_animScale);
        if (tpl->m_flipToMovement && tpl->m_startFlipped)
            m_actor->setFlipped(1);
    }
    m_previousPos = m_actor->get2DPos();
}

// Returns the enemy to its default behaviour and, if it waits for a trigger, disables it again so
// that it needs a new EventTrigger. The saved camera-relative position is applied once more, as at
// load.
void Shooter::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    setBehavior(m_defaultBehavior, 1);
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (tpl && tpl->m_waitForTrigger && m_actor)
        m_actor->disable();
    applyCamRelativeInitialPos();
}

void Shooter::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // Passing the same depth twice forces the tint to be worked out again, since the camera may
    // have moved while the actor was inactive.
    if (m_actor)
        onDepthChanged(m_actor->getDepth(), m_actor->getDepth());
    const Bor_GameManager* game = Bor_GameManager::get();
    // The level test is kept as a flag so that Update need not ask the game manager each frame.
    // Without a manager the off-screen rule is off.
    m_offScreenRuleLevel = game && game->getCurrentLevelTag() == StringID(OffScreenRuleLevel);
}

void Shooter::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (!tpl || !m_actor)
        return;
    // A swallowed enemy is spared, because an eject event can still bring it back into play.
    if (tpl->m_removeWhenOffScreen && !m_swallowed) {
        VacuumSkill::retireActor(m_actor);
    }
    // Undoes the binding made when the trigger fired.
    if (tpl->m_cameraRelative)
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->unbindObject(m_actor);
}

void Shooter::onDepthChanged(f32 oldZ, f32 newZ) {
    Bor_AIComponent::onDepthChanged(oldZ, newZ);
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    // A zero fog distance must stop here, as it divides below. An enemy with no health keeps its
    // last tint.
    if (m_health <= 0 || !tpl || !tpl->m_depthFog || m_fogDistance == 0.f || !m_actor)
        return;
    // The play plane: the camera's z less its depth (0 without cameras).
    f32 plane = 0.f;
    if (const CameraControllerManager* cameras = CameraControllerManager::instance())
        plane = cameras->getCameraPosition().z - cameras->getCameraDepth();
    // Distance behind the play plane, clamped to the fog range. With the plane at 0 and a fog
    // distance of 30, a z of -15 gives alpha 0.5, -60 gives 1, and a z in front of the plane gives
    // 0.
    f32 d = plane - newZ;
    d = d < 0.f ? 0.f : (d > m_fogDistance ? m_fogDistance : d);
    m_fogColor.setAlpha(d / m_fogDistance);
    if (GraphicComponent* graphic = m_actor->GetComponent<GraphicComponent>())
        graphic->setColorFog(m_fogColor);
}

// The base class sees the event first, then at most one branch below handles it.
void Shooter::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        receivePunch(punch);
    } else if (DynamicCast<Bor_EventShooterEjectActor>(event)) {
        m_swallowed = false;
    } else if (DynamicCast<VacuumStim>(event)) {
        // The actor is asked whether the vacuum affects it. The answer starts at 1, so it counts
        // as pulled unless a listener clears it during the call. Update resets the flag, so the
        // pull lasts only as long as stims keep arriving.
        if (!m_ignoreHits && m_actor) {
            Bor_EventIsInfluencedByVacuum asked;
            asked.setSender(m_actor->getRef());
            asked.m_influenced = 1;
            m_actor->onEvent(&asked);
            m_pulledNow = asked.m_influenced != 0;
        }
    } else if (DynamicCast<Bor_EventShooterSwallow>(event)) {
        m_swallowed = true;
    } else if (DynamicCast<Bor_EventHasBeenVacuumed>(event)) {
        disableComponents();
    } else if (DynamicCast<EventTrigger>(event)) {
        // A trigger matters only to enemies that wait for one. The camera binding is made here
        // rather than at load, so a waiting enemy does not scroll along before its turn.
        if (tpl && tpl->m_waitForTrigger && m_actor) {
            m_actor->enable();
            if (tpl->m_cameraRelative)
                if (CameraControllerManager* cameras = CameraControllerManager::instance())
                    cameras->bindObject(m_actor, m_tween ? 1 : 0);
        }
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        processInteractionQuery(query);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        processCrushed(crushed);
    } else if (Bor_EventDynamicFogParamSet* fog = DynamicCast<Bor_EventDynamicFogParamSet>(event)) {
        // The colour is packed with its first component in the highest byte; a byte of 0x33
        // becomes 0.2. Colour and distance are just stored here: the next onDepthChanged applies
        // them and replaces the alpha.
        const u32 c = fog->m_fogColor;
        m_fogColor = Color(f32((c >> 24) & 0xFFu) / 255.f, f32((c >> 16) & 0xFFu) / 255.f,
                           f32((c >> 8) & 0xFFu) / 255.f, f32(c & 0xFFu) / 255.f);
        m_fogDistance = fog->m_float;
    }
}

// The tests run from veto to cooldown, and nothing is changed until all have passed, apart from
// the refusal count. A refused shot therefore neither restarts the cooldown nor tells its sender
// that it hit.
void Shooter::receivePunch(PunchStim* stim) {
    if (!stim)
        return;
    // The running behaviour may refuse the shot. The answer starts at 1, so one that ignores the
    // question lets it through.
    if (m_currentBehavior) {
        EventQueryCanReceiveHit asked;
        asked.setCanReceive(1);
        asked.setStim(stim);
        m_currentBehavior->onEvent(&asked);
        if (!asked.getCanReceive())
            return;
    }
    // The hit behaviour need not be a Bor_AIReceiveHitBehavior; only one of that type gets its own
    // say. Without a hit behaviour, or with no health left, the shot is dropped.
    Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_hitBehavior);
    if (!m_hitBehavior || (reaction && !reaction->canReceiveHit(stim)) || m_health <= 0)
        return;
    // One attacker is remembered. If A hits at 0 s, its shot at 0.1 s is refused, but B's at 0.1 s
    // lands and replaces A, so A may hit again at 0.15 s.
    if (stim->getSender() == m_lastAttacker && m_hitCooldown > 0.f) {
        ++m_shotsRefused;
        return;
    }
    m_lastAttacker = stim->getSender();
    m_hitCooldown = HitCooldown;
    ++m_shotsTaken;
    // The sender may no longer resolve to an actor; the hit still counts, only the answer is
    // skipped.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    // The behaviour is made current first, then given the stim that it reacts to.
    setBehavior(m_hitBehavior, 1);
    if (reaction)
        reaction->setData(stim);
    else
        m_hitBehavior->setData(static_cast<Event*>(stim));
    // Health was above zero at the tests above, so this holds only if this hit took the last of
    // it. The death behaviour waits until the hit behaviour finishes.
    if (m_health <= 0)
        disableComponents();
}

void Shooter::onBehaviorFinished() {
    Bor_AIComponent::onBehaviorFinished();
    // Only the end of the hit behaviour leads anywhere; when the default or death behaviour
    // finishes, no change is made here.
    if (!m_currentBehavior || m_currentBehavior != m_hitBehavior)
        return;
    if (m_health <= 0) {
        disableComponents();
        setBehavior(m_deathBehavior, 0);
    } else {
        setBehavior(m_defaultBehavior, 0);
    }
}

// Sends a deactivation through the actor's own event path instead of disabling the actor, which
// still has its hit and death behaviours to play. One death can reach this more than once.
void Shooter::disableComponents() {
    if (!m_actor)
        return;
    // The actor's other components stop, its tween among them.
    EventActivate off;
    off.setSender(m_actor->getRef());
    off.setActivate(0);
    m_actor->onEvent(&off);
}

void Shooter::processInteractionQuery(EventInteractionQuery* query) {
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    const Bor_GameManager* game = Bor_GameManager::get();
    // An answer already given is left alone, and an enemy in its death behaviour can't be crushed.
    if (!query || !tpl || !m_actor || !game || !game->areEnemiesCrushable() || query->getAnswer() != 0 ||
        !tpl->m_crushable || (m_deathBehavior && m_currentBehavior == m_deathBehavior))
        return;
    // The asker's base must be strictly above this actor's position: 3 against 2.5 answers 1,
    // equal heights do not.
    if (const Actor* asker = AIUtils::getActor(query->getSender()))
        if (asker->getBase().y > m_actor->getPos().y)
            query->setAnswer(1);
    // The behaviour gets the query last, so it sees the answer set above and may change it.
    if (m_currentBehavior)
        m_currentBehavior->onEvent(query);
}

// A crush is turned into a punch from the crusher, so it meets the same vetoes, cooldown and death
// path as a shot.
void Shooter::processCrushed(EventCrushed* event) {
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (!event || !tpl || !tpl->m_crushable || !m_actor)
        return;
    PunchStim punch;
    punch.setSender(event->getSender());
    punch.setDepth(m_actor->getDepth());
    punch.setDirection(event->getFallVector());
    punch.setPos(m_actor->get2DPos());
    punch.setFxPos(m_actor->getPos());
    receivePunch(&punch);
}

void Shooter::applyCamRelativeInitialPos() {
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    // The x axis alone is tested for the unset mark, so a stored position must never use FLT_MAX
    // there.
    if (!tpl || !tpl->m_cameraRelative || !m_actor || m_camRelativePos.x == FLT_MAX)
        return;
    m_actor->setBoundWorldInitialPos(m_camRelativePos);
    m_actor->setBoundWorldPos(m_camRelativePos);
}

// The vacuum's pull is taken out, so being dragged does not count as movement and does not turn
// the enemy.
Vec2d Shooter::currentPosition() const {
    Vec2d pos = m_actor ? m_actor->getBoundLocal2DPos() : Vec2d(0.f, 0.f);
    if (m_parameters)
        m_parameters->get2DPosWithoutVacuumInfluence(pos);
    return pos;
}

bool Shooter::checkOffScreen() {
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    if (!cameras || !m_actor)
        return false;
    const AABB& view = cameras->getScreenAABB();
    if (m_actor->getAABB().checkOverlap(view)) {
        m_seenOnScreen = true;
        return false;
    }
    const bool dying =
        m_currentBehavior && (m_currentBehavior == m_deathBehavior || m_currentBehavior == m_hitBehavior);
    // Once seen, an enemy is removed only past the left edge: with a view from x 10 to 30, one at
    // 8 goes and one at 35 stays. One in its hit or death behaviour goes as soon as it is outside
    // on any side, seen or not.
    if ((m_seenOnScreen && m_actor->getPos().x < view.getMin().x) || dying) {
        m_actor->disable();
        return true;
    }
    return false;
}

// Relies on m_stimAllowed being set for this frame, so Update must work that out first. A previous
// position of exactly (0, 0) is taken as not yet known.
void Shooter::updateOrientation(const Vec2d& position, f32 dt) {
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (!tpl || !m_actor || !(tpl->m_flipToMovement || tpl->m_orientToMovement) || !m_stimAllowed ||
        (m_previousPos.x == 0.f && m_previousPos.y == 0.f))
        return;
    // For a camera-bound enemy the scroll is removed: at a camera speed of 4 and a dt of 0.05, a
    // step of 0.5 leaves 0.3 of its own movement.
    Vec2d delta = position - m_previousPos;
    if (m_cameraBound)
        if (const CameraControllerManager* cameras = CameraControllerManager::instance())
            delta -= Vec2d(cameras->getCameraSpeed().x, cameras->getCameraSpeed().y) * dt;
    // An enemy that has not moved keeps its angle and flip.
    if (delta.x == 0.f && delta.y == 0.f)
        return;
    if (tpl->m_orientToMovement) {
        // A step shorter than about 0.00001 is not normalised, which avoids dividing by a length
        // close to zero.
        Vec2d dir = delta.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : delta.normalized();
        const f32 off = tpl->m_orientationOffset.ToRadians();
        const f32 c = std::cos(off), s = std::sin(off);
        // Rotates the direction by the template's offset; 90 degrees turns (1, 0) into (0, 1).
        dir = Vec2d(dir.x * c - dir.y * s, dir.x * s + dir.y * c);
        if (tpl->m_flipToMovement) {
            f32 angle = 0.f;
            int flipped = 0;
            AIUtils::getAngleAndFlipped(dir, angle, flipped);
            m_actor->setFlipped(flipped);
            m_actor->setAngle(angle);
        } else {
            // Rounding can push x just past 1 or -1, where acos gives NaN, hence the clamp. Since
            // acos covers only 0 to pi, the sign comes from y: (0, 1) gives pi/2 and (0, -1) gives
            // -pi/2.
            f32 angle = dir.x > 1.f ? 0.f : (dir.x < -1.f ? MTH_PI : std::acos(dir.x));
            if (dir.y <= 0.f)
                angle = -angle;
            m_actor->setAngle(angle);
        }
    } else {
        // With no turning, just the sign of the horizontal step counts; a purely vertical step
        // sets the flip as a leftward one does.
        m_actor->setFlipped(delta.x <= 0.f ? 1 : 0);
    }
}

void Shooter::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    const Bor_ShooterAIComponent_Template* tpl = getShooterTemplate();
    if (!tpl || !m_actor)
        return;
    // An enemy that has just been disabled skips the rest of the frame.
    if (tpl->m_removeWhenOffScreen && m_offScreenRuleLevel && checkOffScreen())
        return;
    // Asked at the first update rather than at load, since the trigger may bind the actor to the
    // camera in between. The answer is then kept.
    if (!m_started) {
        m_started = true;
        const CameraControllerManager* cameras = CameraControllerManager::instance();
        m_cameraBound = tpl->m_cameraRelative || (cameras && cameras->isObjectBound(m_actor));
    }
    const Vec2d position = currentPosition();
    // Contact damage is off unless the default behaviour is running, so the hit and death
    // behaviours do no harm by touch.
    m_stimAllowed = false;
    if (m_currentBehavior && m_currentBehavior == m_defaultBehavior) {
        m_stimAllowed = !m_swallowed && !m_ignoreHits;
        if (tpl->m_fixedAngle)
            m_actor->setBoundWorldAngle(tpl->m_fixedAngleValue.ToRadians());
        updateOrientation(position, dt);
    }
    // Stored in every behaviour, not just the default one, so the first step measured after a hit
    // covers one frame and not the whole reaction. It must follow updateOrientation, which needs
    // the old value.
    m_previousPos = position;
    // Applied after the orientation step, so a pulled enemy loses its contact damage but still
    // turns with its own movement.
    if (m_pulledNow)
        m_stimAllowed = false;
    // The contact damage is the actor's damage stim, a hazard kind reached
    // through the access the registration installs.
    if (const Bor_DamageStimAccess* access = Bor_DamageStimAccess::get())
        access->setDisabled(m_actor, m_stimAllowed ? 0 : 1);
    // The pull is handed to updateAnimInput and then cleared, so a new VacuumStim is needed before
    // the next update to keep it going.
    m_pulledLastFrame = m_pulledNow;
    m_pulledNow = false;
    m_hitCooldown = m_hitCooldown - dt > 0.f ? m_hitCooldown - dt : 0.f;
}

void Shooter::updateAnimInput() {
    Bor_AIComponent::updateAnimInput();
    static const StringID VacuumInput("VACUUM"); // hashed once, not each frame
    setAIAnimInput(m_animatedComponent, VacuumInput, m_pulledLastFrame ? 1u : 0u);
    setAIAnimInput(m_animatedComponent, StringID(FlippedInput), m_actor && m_actor->isFlipped() ? 1u : 0u);
    // Cleared once sent, so the animation drops the vacuum pose input unless another Update
    // reports a pull.
    m_pulledLastFrame = false;
}

} // namespace ZOK
