/*
 * Wheel pushes and monster hits are turned into a clamped height that drives an animation input.
 * Pushes add to the speed at once, while a hit only raises a flag that the next update consumes.
 * Each update first runs the damage states and their animations, then integrates speed into
 * height, then publishes the height and the sound speed. That order matters: the state step must
 * see the hit flag before the motion step clears it, and a bump raised by the motion is played one
 * update later.
 */
#include "game/platforms/Bor_ElevatorAIComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "game/platforms/Bor_RideInputs.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

namespace {
const StringID& soundSpeedInput() {
    static const StringID name("Speed");
    return name;
}
} // namespace

void Bor_ElevatorAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_topRestTime);
    serializer->Serialize(nullptr, m_minSpeed);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_bounceFactor);
    serializer->Serialize(nullptr, m_pursuitStart);
    serializer->Serialize(nullptr, m_fall);
    serializer->Serialize(nullptr, m_hitSpeed);
    serializer->Serialize(nullptr, m_topHeight);
    // The pushes come last in the record, level 0 first, matching the index that addForce takes.
    for (f32& push : m_push)
        serializer->Serialize(nullptr, push);
}

ActorComponent* Bor_ElevatorAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ElevatorAIComponent();
}

u32 Bor_ElevatorAIComponent_Template::getComponentClassCRC() const {
    return Bor_ElevatorAIComponent::GetClassCRCStatic();
}

Bor_ElevatorAIComponent::Bor_ElevatorAIComponent()
    : m_animated(nullptr), m_sound(nullptr), m_polyline(nullptr), m_height(0.f), m_previousHeight(0.f), m_speed(0.f),
      m_detectBone(StringID(DetectBoneName)), m_state(State_Intact), m_hit(0), m_bump(0), m_lastWeight(0.f),
      m_topRest(0), m_topRestTimer(0.f), m_soundSpeed(0.f) {}

const Bor_ElevatorAIComponent_Template* Bor_ElevatorAIComponent::getElevatorTemplate() const {
    return static_cast<const Bor_ElevatorAIComponent_Template*>(m_template);
}

const char* Bor_ElevatorAIComponent::getStateName(i32 state) {
    switch (state) {
    case State_Intact:
        return "intact";
    case State_FirstHit:
        return "first-hit";
    case State_HitOnce:
        return "hit-once";
    case State_SecondHit:
        return "second-hit";
    case State_HitTwice:
        return "hit-twice";
    case State_ThirdHit:
        return "third-hit";
    case State_Broken:
        return "broken";
    default:
        return "?";
    }
}

// Each of these components may be absent, and the methods that use them test for null. The
// animated component must be found here before onResourceReady looks up the bone.
void Bor_ElevatorAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    m_sound = m_actor->GetComponent<SoundComponent>();
    m_polyline = m_actor->GetComponent<PolylineComponent>();
}

void Bor_ElevatorAIComponent::onResourceReady() { m_detectBone.init(m_animated); }

// Pushes add up until the next update, which limits the sum: two pushes of 3 on a lift at rest at
// the bottom give 6, cut to the default top speed of 3. A hit pending in that update replaces
// them.
void Bor_ElevatorAIComponent::addForce(u32 kind) {
    const Bor_ElevatorAIComponent_Template* tpl = getElevatorTemplate();
    if (tpl && kind < 3)
        m_speed += tpl->m_push[kind];
}

// Without a resolved bone the actor's own position stands in.
Vec2d Bor_ElevatorAIComponent::getBoneDetectPos() const {
    Vec2d pos = m_actor ? m_actor->get2DPos() : Vec2d();
    if (m_animated && m_detectBone.getIndex() >= 0)
        m_animated->getBonePos(u32(m_detectBone.getIndex()), pos, 0);
    return pos;
}

// With the default top height of 43 and start of 0.05, this becomes true from a height of about
// 2.15. It follows the current height, so it turns false again when the lift sinks.
bool Bor_ElevatorAIComponent::getLaunchPursuit() const {
    const Bor_ElevatorAIComponent_Template* tpl = getElevatorTemplate();
    // A lift with no height to climb never calls the monster.
    return tpl && tpl->m_topHeight > 0.f && m_height / tpl->m_topHeight >= tpl->m_pursuitStart;
}

void Bor_ElevatorAIComponent::playAnim(u32 name, bool restart) {
    if (!m_animated)
        return;
    // Rewinding lets the same animation play again from its start, as when two landings follow
    // each other.
    if (restart)
        m_animated->resetCurTime();
    m_animated->setAnim(StringID(name));
}

void Bor_ElevatorAIComponent::setSoundSpeed(f32 speed) {
    // The value is kept even without a sound component, so getSoundSpeed still reports it.
    m_soundSpeed = speed;
    if (m_sound)
        setRideInput(m_sound->getInputs(), soundSpeedInput(), speed);
}

void Bor_ElevatorAIComponent::updateAnimations() {
    const f32 w = m_polyline ? m_polyline->getWeight() : 0.f;
    // A lift without animation has nothing to wait for: its hits end at once.
    const bool finished = !m_animated || AIUtils::isAnimFinished(m_animated, m_animated) != 0;
    switch (m_state) {
    case State_Intact:
    case State_HitOnce:
    case State_HitTwice: {
        // The even states 0, 2 and 4 select animation sets 0, 1 and 2.
        const u32 set = u32(m_state / 2);
        // A hit goes before a bump and a bump before a landing, which is a rise in the polyline's
        // weight. The hit flag is left set because Update still needs it for the speed. Only these
        // even states react to it, so a hit during a hit animation changes the speed but does not
        // advance the damage.
        if (m_hit) {
            playAnim(HitAnims[set], false);
            if (CameraControllerManager* cameras = CameraControllerManager::instance())
                cameras->addShake(StringID(HitShake));
            m_state += 1;
        } else if (m_bump) {
            playAnim(BumpAnims[set], true);
            m_bump = 0;
        } else if (w > m_lastWeight) {
            playAnim(LandingAnims[set], true);
        }
        break;
    }
    case State_FirstHit:
    case State_SecondHit:
        if (finished) {
            playAnim(m_state == State_FirstHit ? HitOnceAnim : HitTwiceAnim, false);
            m_state += 1;
        }
        break;
    case State_ThirdHit:
        if (finished) {
            // The state is assigned, not incremented: 5 + 1 would give 6, which is not a state.
            m_state = State_Broken;
            m_speed = 0.f;
            m_height = 0.f;
            setSoundSpeed(0.f);
        }
        break;
    default:
        break;
    }
    // The weight is stored in every state, so a landing during a hit animation is not played late
    // when that animation ends.
    m_lastWeight = w;
}

void Bor_ElevatorAIComponent::Update(f32 dt) {
    const Bor_ElevatorAIComponent_Template* tpl = getElevatorTemplate();
    // A paused frame (dt 0) moves nothing: the bone's speed would divide by it.
    if (!tpl || !m_actor || dt <= 0.f || m_state == State_Broken)
        return;
    if (m_topRest) {
        m_topRestTimer -= dt;
        if (m_topRestTimer <= 0.f)
            m_topRest = 0;
    }
    updateAnimations();
    // The lift broke in this very update. Its zero height is published here because later updates
    // return at the top.
    if (m_state == State_Broken) {
        if (m_animated)
            setRideInput(m_animated->getInputs(), StringID(HeightInput), m_height);
        return;
    }
    if (m_hit) {
        m_speed = tpl->m_hitSpeed;
        m_hit = 0;
    }
    // No fall applies at the bottom or during the top rest. The speed is kept through the rest, so
    // a lift that arrived at 3 with a fall of 0.06 needs about 50 more updates before it starts to
    // sink.
    if (m_height > 0.f && !m_topRest)
        m_speed -= tpl->m_fall;
    // std::clamp requires its low bound not to exceed the high one, so the upper bounds here and
    // below are raised to the lower ones in case the data has them reversed.
    m_speed = std::clamp(m_speed, tpl->m_minSpeed, std::max(tpl->m_minSpeed, tpl->m_maxSpeed));
    m_height = std::clamp(m_height + m_speed * dt, 0.f, std::max(0.f, tpl->m_topHeight));
    // Requiring a change of height keeps a lift lying at the bottom from bouncing again, and one
    // held at the top from renewing its rest on each update.
    if (m_height != m_previousHeight && std::fabs(m_speed) >= MinBounceSpeed) {
        if (m_height <= 0.f) {
            // Landing at -8 with a factor of 0.3 sends the lift up at 2.4. The bump test below
            // looks at this reduced speed.
            m_speed = -m_speed * tpl->m_bounceFactor;
            if (std::fabs(m_speed) >= MinBumpSpeed)
                m_bump = 1;
        } else if (m_height >= tpl->m_topHeight && !m_topRest) {
            m_topRest = 1;
            m_topRestTimer = tpl->m_topRestTime;
            if (std::fabs(m_speed) >= MinBumpSpeed)
                m_bump = 1;
        }
    }
    m_previousHeight = m_height;
    if (m_animated)
        setRideInput(m_animated->getInputs(), StringID(HeightInput), m_height);
    if (m_sound) {
        m_bonePos = getBoneDetectPos();
        const Vec2d delta = m_bonePos - m_previousBonePos;
        // The sound follows the distance the bone travelled, not the lift's own speed: a move of
        // (0.3, 0.4) in 0.1 seconds gives 5. The early return guarantees that dt is above zero.
        setSoundSpeed(std::sqrt(delta.x * delta.x + delta.y * delta.y) / dt);
        m_previousBonePos = m_bonePos;
    }
}

} // namespace ZOK
