/*
 * Runs the golem fight as a state machine driven by animation ends, two timers and the hits its
 * weak points report. A player's trigger wakes it; after that it goes through standing, wind-up
 * and attack until the third hit puts it in the dead state. m_hitsTaken decides both which face
 * pieces fly off and which weak point is opened next. Face pieces and weak points are separate
 * actors, placed on the golem's bones after the state step of each Update. Pieces are spawned and
 * bones looked up once, in init.
 */
#include "game/bosses/Bor_GolemAIComponent.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

typedef Bor_GolemAIComponent Golem;
typedef Bor_GolemAIComponent_Template GolemTemplate;

namespace {

constexpr f32 GolemPi = 3.14159265359f;

f32 wrapPi(f32 a) {
    // Brings an angle into -pi to pi, both ends included: 4 becomes 4 - 2 pi, about -2.28.
    while (a > GolemPi)
        a -= 2.f * GolemPi;
    while (a < -GolemPi)
        a += 2.f * GolemPi;
    return a;
}

} // namespace

void GolemTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_attackInterval);
    serializer->Serialize(nullptr, m_windUp);
    serializer->Serialize(nullptr, m_gravity);
    serializer->Serialize(nullptr, m_flightTime);
    serializer->Serialize(nullptr, m_launchSpeed);
    serializer->Serialize(nullptr, m_depthTravel);
    serializer->Serialize(nullptr, m_spin);
    serializer->Serialize(nullptr, m_pupilRate);
    for (GolemPieceDesc& piece : m_pieces) {
        serializer->Serialize(nullptr, piece.m_path);
        serializer->Serialize(nullptr, piece.m_bone);
        serializer->Serialize(nullptr, piece.m_depth);
    }
    serializer->Serialize(nullptr, m_music, flags);
}

ActorComponent* GolemTemplate::createComponent() const { return new (MemoryId::mId_ConfigTemplate) Golem(); }

u32 GolemTemplate::getComponentClassCRC() const { return Golem::GetClassCRCStatic(); }

const GolemTemplate* Golem::getGolemTemplate() const { return DynamicCast<GolemTemplate>(m_template); }

// --- loading -------------------------------------------------------------------

void Golem::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventBossTobbonHit::GetClassCRCStatic(), this);
    const GolemTemplate* tpl = getGolemTemplate();
    if (!tpl)
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (!spawner)
        return;
    for (u32 slot = 0; slot < GolemTemplate::PieceCount; ++slot)
        spawner->declareNeedsSpawnee(m_actor, &m_generators[slot], tpl->m_pieces[slot].m_path);
}

void Golem::onBecomeActive() { AIComponent::onBecomeActive(); }

void Golem::init() {
    // Set before the early returns, so init runs once even when the template or the animation is
    // missing.
    m_initialised = 1;
    if (m_linkComponent && m_actor) {
        const u32 tags[3] = {WeakPoint1Tag, WeakPoint2Tag, WeakPoint3Tag};
        for (const ChildEntry& child : m_linkComponent->getChildren()) {
            Actor* actor =
                DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath()));
            if (!actor)
                continue;
            // A child takes the first role whose tag it carries; if several children carry one
            // tag, the last of them stays.
            for (u32 i = 0; i < 3; ++i)
                if (child.hasTag(StringID(tags[i]))) {
                    m_weakPoints[i] = ActorRef(actor);
                    break;
                }
        }
    }
    const GolemTemplate* tpl = getGolemTemplate();
    if (!m_animatedComponent || !tpl)
        return;
    struct Order {
        u32 kind;
        u32 slot;
    };
    // The kind stored in m_pieces is what startExpulse and UpdatePupil look for; the slot only
    // picks the generator and the template entry.
    static const Order order[GolemTemplate::PieceCount] = {
        {Kind_EyeLeft, GolemTemplate::EyeLeft},
        {Kind_EyeRight, GolemTemplate::EyeRight},
        {Kind_EyeBrowLeft, GolemTemplate::EyeBrowLeft},
        {Kind_EyeBrowRight, GolemTemplate::EyeBrowRight},
        {Kind_Nose, GolemTemplate::Nose},
    };
    for (const Order& o : order)
        addElement(o.kind, &m_generators[o.slot], tpl->m_pieces[o.slot].m_bone, tpl->m_pieces[o.slot].m_depth);
    const u32 bones[3] = {WeakPoint1Bone, WeakPoint2Bone, WeakPoint3Bone};
    // A negative index marks a bone that was not found; updateBossTobbon skips it, and that weak
    // point is not moved by the golem.
    for (u32 i = 0; i < 3; ++i)
        m_weakPointBones[i] = m_animatedComponent->getBoneIndex(StringID(bones[i]));
}

void Golem::addElement(u32 kind, SpawneeGenerator* generator, StringID bone, f32 depth) {
    if (!m_animatedComponent || !generator || !m_actor)
        return;
    const i32 index = m_animatedComponent->getBoneIndex(bone);
    Vec2d at;
    if (index < 0 || !m_animatedComponent->getBonePos(u32(index), at, 0))
        return;
    Actor* spawned = generator->getSpawnee(m_actor->getScene(), Vec3d(at.x, at.y, 0.f), 0.f);
    if (!spawned)
        return;
    // Hidden until the wake-up ends.
    spawned->disable();
    Golelement piece;
    piece.m_actor = ActorRef(spawned);
    piece.m_kind = kind;
    piece.m_bone = index;
    piece.m_depthOffset = depth;
    m_pieces.push_back(piece);
}

// --- events --------------------------------------------------------------------

void Golem::onEvent(Event* event) {
    // Nothing goes to the base: the golem takes its hits through its weak
    // points only.
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        processTrigger(trigger);
    else if (DynamicCast<EventBossTobbonHit>(event))
        processHit();
}

void Golem::processTrigger(EventTrigger* trigger) {
    // Only a player wakes the golem, and only from the waiting state, so further triggers restart
    // neither the music nor the wake animation.
    if (m_state != State_Waiting || !trigger)
        return;
    const GameManager* game = GameManager::instance();
    if (!game || !game->isPlayerActor(trigger->getActivator()))
        return;
    // Phase 1 goes with index 0. processHit raises the index first and plays index + 1, so the
    // three hits play phases 2, 3 and 4.
    m_musicIndex = 0;
    if (const GolemTemplate* tpl = getGolemTemplate())
        bossSteps::playPhaseMusic(tpl->m_music, 1);
    changeState(State_Waking);
}

void Golem::processHit() {
    const GolemTemplate* tpl = getGolemTemplate();
    const f32 speed = tpl ? tpl->m_launchSpeed : 15.f;
    // The launch is at 45 degrees: at the fallback speed of 15 both parts are about 10.6.
    const Vec2d velocity = Vec2d(1.f, 0.f).Rotate(GolemPi / 4.f) * speed;
    ++m_musicIndex;
    if (tpl && m_musicIndex >= 0)
        bossSteps::playPhaseMusic(tpl->m_music, u32(m_musicIndex) + 1u);
    // The first hit takes the right brow and eye, the second the left ones and the nose, the third
    // ends the fight. The next weak point is chosen from m_hitsTaken when State_Standing is
    // entered after the hit animation, so the count is up to date by then.
    switch (m_hitsTaken) {
    case 0:
        startExpulse(Kind_EyeBrowRight, velocity);
        startExpulse(Kind_EyeRight, velocity);
        changeState(State_Hit);
        m_hitsTaken = 1;
        break;
    case 1:
        startExpulse(Kind_EyeBrowLeft, velocity);
        startExpulse(Kind_EyeLeft, velocity);
        startExpulse(Kind_Nose, velocity);
        changeState(State_Hit);
        m_hitsTaken = 2;
        break;
    case 2:
        changeState(State_Dead);
        m_hitsTaken = 3;
        break;
    default:
        break;
    }
}

const ActorRef* Golem::currentTobbon() const {
    // The weak points open by index 1, then 0, then 2, according to the hits so far; after the
    // third hit there is none and triggerTobbon does nothing.
    switch (m_hitsTaken) {
    case 0:
        return &m_weakPoints[1];
    case 1:
        return &m_weakPoints[0];
    case 2:
        return &m_weakPoints[2];
    default:
        return nullptr;
    }
}

void Golem::triggerTobbon(int open) {
    const ActorRef* ref = currentTobbon();
    if (!ref || !m_linkComponent || !m_actor)
        return;
    Actor* tobbon = ref->getActor();
    if (!tobbon)
        return;
    EventGeneric event;
    event.setSender(m_actor->getRef());
    event.m_id = StringID(open ? "Open" : "Close");
    tobbon->onEvent(&event);
}

// --- states --------------------------------------------------------------------

void Golem::playAnim(StringID name) {
    if (m_animatedComponent && name.isValid())
        m_animatedComponent->setAnim(name, AnimatedComponent::DefaultBlend);
}

void Golem::changeState(u32 state) {
    const GolemTemplate* tpl = getGolemTemplate();
    switch (state) {
    case State_Waking:
        triggerTobbon(1);
        playAnim(StringID(WakeAnim));
        break;
    case State_Standing:
        // Opens the weak point again: after a hit it is the next one, after an attack the same one
        // that the wind-up had closed.
        triggerTobbon(1);
        playAnim(StringID("Stand"));
        break;
    case State_Hit:
        playAnim(StringID("hit"));
        break;
    case State_Dead:
        if (m_actor) {
            EventGeneric open;
            open.m_id = StringID("Open");
            m_actor->onEvent(&open);
        }
        playAnim(StringID("DEATH"));
        break;
    case State_WindUp:
        // The interval counts from one wind-up to the next, not from the end of the blow: with 10
        // and 2, the attack starts 2 s in and the next wind-up comes no sooner than 10 s in.
        m_attackTimer = tpl ? tpl->m_attackInterval : 10.f;
        m_windUpTimer = tpl ? tpl->m_windUp : 2.f;
        playAnim(StringID(WindUpAnim));
        break;
    case State_Attack:
        playAnim(StringID("ATTACK"));
        break;
    default:
        break;
    }
    m_state = state;
}

void Golem::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    // The first update with its pose: an animation still loading has no
    // bones yet to put the pieces and the weak points on.
    if (!m_initialised && (!m_animatedComponent || m_animatedComponent->getBoneCount() > 0))
        init();
    // Counts in every state once the face is shown, so time spent on a hit or an attack is part of
    // the interval. It may fall below 0; State_Standing is where it is read.
    if (m_faceShown)
        m_attackTimer -= dt;
    // Read before the switch, so an animation that a state change starts below is not judged until
    // the next update.
    const bool ended = m_animatedComponent && m_animatedComponent->isAnimToPlayFinished();
    switch (m_state) {
    case State_Waking:
        if (ended) {
            // The pieces were spawned disabled and appear together when the wake animation ends;
            // m_faceShown then lets the attack timer run.
            for (Golelement& piece : m_pieces)
                if (Actor* a = piece.m_actor.getActor())
                    a->enable();
            m_faceShown = 1;
            changeState(State_Standing);
        }
        break;
    case State_Standing:
        UpdatePupil(dt);
        if (m_attackTimer <= 0.f)
            changeState(State_WindUp);
        break;
    case State_Hit:
        if (ended)
            changeState(State_Standing);
        break;
    case State_WindUp:
        UpdatePupil(dt);
        m_windUpTimer -= dt;
        // Sends Close on each update under the threshold, so the weak point may get it more than
        // once before the attack starts.
        if (m_windUpTimer <= CloseBeforeBlow)
            triggerTobbon(0);
        if (m_windUpTimer <= 0.f)
            changeState(State_Attack);
        break;
    case State_Attack:
        UpdatePupil(dt);
        if (ended)
            changeState(State_Standing);
        break;
    default:
        break;
    }
    updateElement(dt);
    updateBossTobbon();
}

// --- the pieces ----------------------------------------------------------------

void Golem::startExpulse(u32 kind, const Vec2d& velocity) {
    // Sends off the first piece of that kind still in place and stops. Its current position and
    // angle become the start of the flight; from then on the bone no longer moves it.
    const f32 along = velocity.x;
    // Picks the turning direction: 1 turns by -spin, 0 by +spin. A speed along x of 10.6 is above
    // 1, so it gives 0.
    const i32 spinSign = along > 0.f && along <= 1.f ? 1 : 0;
    for (Golelement& piece : m_pieces) {
        if (piece.m_kind != kind || piece.m_expelled)
            continue;
        if (const Actor* a = piece.m_actor.getActor()) {
            piece.m_start = a->get2DPos();
            piece.m_angle = a->getAngle();
        }
        piece.m_velocity = velocity;
        piece.m_expelled = 1;
        piece.m_spinSign = spinSign;
        return;
    }
}

int Golem::updatePosBallistics(Golelement& piece, f32 dt) {
    const GolemTemplate* tpl = getGolemTemplate();
    const f32 flight = tpl ? tpl->m_flightTime : 3.f;
    piece.m_time += dt;
    // Tested first: a flight time at or below 0 ends the flight at once
    // rather than dividing by it.
    if (piece.m_time >= flight)
        return 1;
    // r is the share of the flight done. Opacity stays full up to 0.75, then falls evenly: after
    // 2.7 s of 3, r is 0.9 and the fade is 1 - 0.15 / 0.25 = 0.4.
    const f32 r = piece.m_time / flight;
    f32 fade = 1.f - std::fmax(0.f, (r - 0.75f) / 0.25f);
    piece.m_fade = fade < 0.f ? 0.f : fade;
    const f32 gravity = tpl ? tpl->m_gravity : -15.f;
    const f32 t = piece.m_time;
    // Worked out from the start each time, so the step length does not change the path: after 1 s
    // at (10.6, 10.6) with gravity -15 the piece is 10.6 across and 3.1 up.
    piece.m_position = piece.m_start + piece.m_velocity * t + Vec2d(0.f, 0.5f * gravity * t * t);
    piece.m_depthTravel = r * (tpl ? tpl->m_depthTravel : 1.f);
    const f32 spin = tpl ? tpl->m_spin.ToRadians() : 0.1745329f;
    piece.m_angle += piece.m_spinSign ? -spin : spin;
    return 0;
}

f32 Golem::boneAngle(i32 bone) const {
    Vec2d start, end;
    if (!m_animatedComponent || bone < 0 || !m_animatedComponent->getBonePos(u32(bone), start, 0) ||
        !m_animatedComponent->getBonePos(u32(bone), end, 1))
        return 0.f;
    return bossSteps::signedAngle((end - start).normalized());
}

void Golem::placeOnBone(Actor* actor, i32 bone, f32 depth, int withScale) const {
    Vec2d start;
    if (!actor || !m_animatedComponent || bone < 0 || !m_animatedComponent->getBonePos(u32(bone), start, 0))
        return;
    actor->setPos(Vec3d(start.x, start.y, depth));
    // With scale, the actor takes the bone's angle and the golem's scale times the bone's;
    // without, its scale is left alone and it is turned back a quarter turn from the bone.
    if (withScale) {
        actor->setAngle(boneAngle(bone));
        Vec2d boneScale(1.f, 1.f);
        m_animatedComponent->getBoneScale(u32(bone), boneScale);
        const Vec2d own = m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f);
        actor->setScale(Vec2d(own.x * boneScale.x, own.y * boneScale.y));
    } else {
        actor->setAngle(boneAngle(bone) - GolemPi / 2.f);
    }
}

void Golem::updateElement(f32 dt) {
    const f32 base = m_actor ? m_actor->getDepth() : 0.f;
    for (Golelement& piece : m_pieces) {
        if (piece.m_finished)
            continue;
        const f32 depth = base + piece.m_depthOffset;
        Actor* actor = piece.m_actor.getActor();
        if (piece.m_expelled) {
            const int over = updatePosBallistics(piece, dt);
            // On the step that ends the flight, position and fade are still those of the step
            // before, as updatePosBallistics returns before changing them.
            if (actor) {
                actor->setPos(Vec3d(piece.m_position.x, piece.m_position.y, depth + piece.m_depthTravel));
                actor->setAngle(piece.m_angle);
                if (AnimLightComponent* light = actor->GetComponent<AnimLightComponent>())
                    light->setAlpha(piece.m_fade);
            }
            if (over) {
                if (actor)
                    actor->requestDestruction();
                piece.m_finished = 1;
                ++m_piecesFlown;
            }
        } else {
            placeOnBone(actor, piece.m_bone, depth, 1);
        }
    }
}

Vec2d Golem::getPupilFactor(const Vec2d& eye, const Vec2d& player) const {
    // Turns the direction to the player, relative to the golem's angle, into two values from 0 to
    // 1. With b = 0 they are (1, 0.5), with b = pi/2 (0.5, 0), with b = pi (0, 0.5) and with b =
    // -pi/2 (0.5, 1).
    const f32 a = bossSteps::signedAngle((player - eye).normalized());
    const f32 b = wrapPi(a - (m_actor ? m_actor->getAngle() : 0.f));
    const f32 x = 1.f - std::fabs(b) / GolemPi;
    const f32 e = wrapPi(b - GolemPi / 2.f);
    return Vec2d(x, std::fabs(e) / GolemPi);
}

void Golem::UpdatePupil(f32) {
    Actor* player = m_actor ? AIUtils::getClosestLivePlayer(m_actor) : nullptr;
    if (!player)
        return;
    const GolemTemplate* tpl = getGolemTemplate();
    const f32 rate = tpl ? tpl->m_pupilRate : 0.0001f;
    for (Golelement& piece : m_pieces) {
        if (piece.m_finished || (piece.m_kind != Kind_EyeLeft && piece.m_kind != Kind_EyeRight))
            continue;
        Vec2d bonePos(0.f, 0.f);
        if (m_animatedComponent && piece.m_bone >= 0)
            m_animatedComponent->getBonePos(u32(piece.m_bone), bonePos, 0);
        const Vec2d f = getPupilFactor(bonePos, player->get2DPos());
        f32* current[2] = {&piece.m_pupil.x, &piece.m_pupil.y};
        const f32 target[2] = {f.x, f.y};
        for (u32 k = 0; k < 2; ++k) {
            // Covers the share rate of the remaining gap per update and snaps when the gap is no
            // more than rate: with 0.1, from 0 to 1, it goes to 0.1, then 0.19.
            const f32 diff = target[k] - *current[k];
            *current[k] = std::fabs(diff) <= rate ? target[k] : *current[k] + rate * diff;
        }
        if (Actor* eye = piece.m_actor.getActor())
            if (AnimatedComponent* anim = eye->GetComponent<AnimatedComponent>()) {
                setAIAnimInputF32(anim, StringID(PupilXInput), piece.m_pupil.x);
                setAIAnimInputF32(anim, StringID(PupilYInput), piece.m_pupil.y);
            }
    }
}

void Golem::updateBossTobbon() {
    if (!m_actor)
        return;
    for (u32 i = 0; i < 3; ++i) {
        if (m_weakPointBones[i] < 0)
            continue;
        Actor* tobbon = m_weakPoints[i].getActor();
        if (!tobbon)
            continue;
        // The small offset keeps a weak point from sharing the golem's exact depth.
        placeOnBone(tobbon, m_weakPointBones[i], m_actor->getDepth() - 0.01f, 0);
    }
}

u32 Golem::countAttached() const {
    u32 n = 0;
    for (const Golelement& piece : m_pieces)
        n += piece.m_expelled ? 0u : 1u;
    return n;
}

u32 Golem::countFlying() const {
    // Attached and flying exclude each other; a finished piece stays in the list but is in neither
    // count.
    u32 n = 0;
    for (const Golelement& piece : m_pieces)
        n += piece.m_expelled && !piece.m_finished ? 1u : 0u;
    return n;
}

} // namespace ZOK
