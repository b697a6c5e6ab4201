/*
 * Turns punches on a cage's two locks into its opening and the rescue that follows. Punches raise
 * the lock states while the cage stands; when both are far enough, setState() starts the smash
 * animation, whose opening marker releases the Brizzles and starts the medal countdown. update()
 * broadcasts the medal and moves to the broken state once animation, countdown and player locks
 * are over. The end of the medal cinematic then lets the cage trigger the actors linked to it. A
 * return to the last checkpoint goes through resetState(), which reads from the game manager
 * whether this cage was already broken.
 */
#include "game/collectibles/Bor_AICageBehavior.h"

#include <cmath>
#include <cstdio>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraShake.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_RescueLinks.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

namespace {

// The names the cage's data refer to: animations, polylines, the marker and
// the anim inputs, made once.
struct CageNames {
    StringID stand{"Stand"};
    StringID smash{"Cage_Smash"};
    StringID broken{"Cage_broken"};
    StringID lockLeft{"L_Col_Lock_L"};
    StringID lockRight{"L_Col_Lock_R"};
    StringID cageBody{"L_Col_Cage"};
    StringID smashOpens{"MRK_Smash_opens"};
    // "LLockState0".."LLockState5", then the right lock's.
    StringID lockInputs[Bor_AICageBehavior::LockCount][6];

    // Fills one row of six names per lock, indexed by lock state, so setStandInputs() can pair
    // state and input by index. The longest name takes 12 bytes with its terminator, well within
    // the buffer.
    CageNames() {
        char name[32];
        for (u32 i = 0; i < 6; ++i) {
            std::snprintf(name, sizeof(name), "LLockState%u", i);
            lockInputs[Bor_AICageBehavior::Lock_Left][i] = StringID(name);
            std::snprintf(name, sizeof(name), "RLockState%u", i);
            lockInputs[Bor_AICageBehavior::Lock_Right][i] = StringID(name);
        }
    }
};

const CageNames& cageNames() {
    // Built on the first call and kept for the rest of the run. The behaviour's constructor makes
    // that call, so the names are ready before any punch or marker arrives.
    static const CageNames s_names;
    return s_names;
}

constexpr u32 CageRumbleInput = 0x94DD978Du;
// The arrays here are indexed by lock, in the order of Lock_Left and Lock_Right.
constexpr u32 LockRumbleInput[Bor_AICageBehavior::LockCount] = {0xF33B68CDu, 0x872B24C3u};
constexpr u32 CageRumbleStopMarker = 0x27D24F00u;
constexpr u32 LockRumbleStopMarker[Bor_AICageBehavior::LockCount] = {0x5B71D9FDu, 0x62E16FBCu};
// Any of a lock's five markers ends its busy time, whichever of its hit animations was playing.
constexpr u32 LockEndOfHitMarkers[Bor_AICageBehavior::LockCount][5] = {
    {0x0ABFF32Du, 0xD4014A67u, 0x4F17B190u, 0x1B6948D6u, 0x00A7887Fu},
    {0xB4609AD0u, 0x27A74630u, 0x271E576Du, 0xACA16D8Au, 0xEFED9F68u},
};
constexpr u32 RescuePlaceTag = 0x75CDABB8u;

// The hit classes of PunchStim's received-hit type the cage reads.
constexpr i32 HitType_Lock0 = 0;
constexpr i32 HitType_Lock1 = 1;
constexpr i32 HitType_CageBody = 6;
constexpr i32 HitType_Crush = 9;

Actor* cageAsActor(Pickable* object) { return DynamicCast<Actor>(object); }

// A child entry's object: by absolute path when it holds one, else relative
// to the owner.
Actor* cageResolveChild(const Actor* owner, const ChildEntry& child) {
    const ObjectPath& path = child.getPath();
    if (path.isAbsolute())
        return cageAsActor(SceneObjectPathUtils::getObjectFromAbsolutePath(path));
    return cageAsActor(SceneObjectPathUtils::getObjectFromRelativePath(owner, path));
}

// Takes the path as relative without looking whether it is absolute. The callers use it for links
// without tags.
Actor* cageResolveRelative(const Actor* owner, const ChildEntry& child) {
    return cageAsActor(SceneObjectPathUtils::getObjectFromRelativePath(owner, child.getPath()));
}

void cageSetInput(AnimatedComponent* animated, const StringID& name, f32 value) {
    if (!animated)
        return;
    // An animation that lacks the input gives a negative index and is left alone. The test must
    // stay ahead of the unsigned cast, which would turn -1 into a huge index.
    const i32 index = animated->findInputIndex(name);
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(value);
}

} // namespace

// One flag for all cages rather than a count. A cage writes it only when its own m_lockOptOut
// changes.
i32 Bor_AICageBehavior::s_globalLocksOptOut = 0;

// --- template ------------------------------------------------------------------

void Bor_AICageBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Fields are told apart by order alone, so the unused ones have to be read too: dropping one
    // would feed its value to the field after it.
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_brizzleCount);
    serializer->Serialize(nullptr, m_scatterRadius);
    serializer->Serialize(nullptr, m_spawnHeight);
    serializer->Serialize(nullptr, m_brizzlePath);
    serializer->Serialize(nullptr, m_standingBrizzlePath);
    serializer->Serialize(nullptr, m_unused6);
    serializer->Serialize(nullptr, m_thirdPath);
    serializer->Serialize(nullptr, m_unused8);
    serializer->Serialize(nullptr, m_unused9, flags);
    serializer->Serialize(nullptr, m_unused10);
    serializer->Serialize(nullptr, m_lastCageIndex);
    serializer->Serialize(nullptr, m_brokenAlpha);
    serializer->Serialize(nullptr, m_standingOffset);
    serializer->Serialize(nullptr, m_medalActorPath);
    serializer->Serialize(nullptr, m_lastCageMedalActorPath);
}

AIBehavior* Bor_AICageBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AICageBehavior();
}

// --- behaviour -------------------------------------------------------------------

Bor_AICageBehavior::Bor_AICageBehavior() { cageNames(); }

Bor_AICageBehavior::~Bor_AICageBehavior() {
    // The event manager holds a plain pointer to this behaviour, which must be taken back before
    // the object goes away.
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
    // Clears the shared flag if this cage had raised it, as when it is destroyed in the middle of
    // its smash; otherwise it does nothing.
    setLockOptOut(0);
}

const Bor_AICageBehavior_Template* Bor_AICageBehavior::getCageTemplate() const {
    return DynamicCast<Bor_AICageBehavior_Template>(m_template);
}

void Bor_AICageBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AICageBehavior_Template* tpl = getCageTemplate();
    if (!tpl || !m_actor)
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner) {
        // Spawnees are declared ahead at load, so the generators can hand them out when the cage
        // opens. An empty path means the cage has none of that kind.
        if (!tpl->m_brizzlePath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_brizzleGenerator, tpl->m_brizzlePath);
        if (!tpl->m_standingBrizzlePath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_standingGenerator, tpl->m_standingBrizzlePath);
        if (!tpl->m_thirdPath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_thirdGenerator, tpl->m_thirdPath);
    }
    m_smashOpened = 0;
    m_activationPending = 0;
    m_attacker = ObjectRef();
    // Has to be fetched before isLastCage() is asked below: without the component the answer is
    // false, and the last cage would get the ordinary medal actor.
    m_cageComponent = m_actor->GetComponent<Bor_CageAIComponent>();
    const Path& medalPath = isLastCage() ? tpl->m_lastCageMedalActorPath : tpl->m_medalActorPath;
    if (spawner && !medalPath.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_medalActorGenerator, medalPath);
    // The spawn height is multiplied by this scale later, so a template height of 0.5 puts the
    // Brizzles 2 units above the cage's position.
    m_actor->setScale(Vec2d(4.f, 4.f));

    const u32 onActor[] = {
        HitStim::GetClassCRCStatic(),
        PunchStim::GetClassCRCStatic(),
        AnimGameplayEvent::GetClassCRCStatic(),
        EventQueryBlocksHits::GetClassCRCStatic(),
        Bor_EventMedalCinematicEnded::GetClassCRCStatic(),
        Bor_EventQueryOpen::GetClassCRCStatic(),
        EventQueryCanZoomOnTarget::GetClassCRCStatic(),
    };
    for (u32 crc : onActor)
        m_actor->registerEvent(crc, m_aiComponent);
    // Loading can run more than once for the same behaviour; the flag keeps it to one
    // registration, matching the single one the destructor undoes.
    if (!m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            m_listening = 1;
        }
    // Comes last, since for a cage already broken it spawns the standing Brizzles at once and
    // needs the generators and the cage component set up above.
    resetState();
}

bool Bor_AICageBehavior::isLastCage() const {
    const Bor_AICageBehavior_Template* tpl = getCageTemplate();
    // Also false while the template or the cage component is missing.
    return tpl && m_cageComponent && m_cageComponent->getCageIndex() == tpl->m_lastCageIndex;
}

void Bor_AICageBehavior::setLockOptOut(int optOut) {
    const i32 v = optOut ? 1 : 0;
    // Comparing with this cage's own flag first means that a cage which never opted out cannot
    // clear the flag another cage has raised, and that repeated calls cost nothing.
    if (m_lockOptOut == v)
        return;
    m_lockOptOut = v;
    s_globalLocksOptOut = v;
}

u32 Bor_AICageBehavior::getLocksLeft() const {
    u32 left = 0;
    // With one lock damaged and the other broken the result is 1.
    for (u32 lock = 0; lock < LockCount; ++lock)
        if (m_lockState[lock] < Lock_Broken)
            ++left;
    return left;
}

u32 Bor_AICageBehavior::halfSecondFrames() {
    const f32 frame = FrameClock::main().getFrameTime();
    // A frame time of 0 (or not a number) would make the window endless.
    const f32 step = frame > 0.f ? frame : FrameClock::LogicFrameTime;
    // The fraction is cut off: a frame time of 0.03 s gives 16.67 and so 16 frames.
    return u32(0.5f / step);
}

void Bor_AICageBehavior::resetState() {
    m_lockState[Lock_Left] = m_lockState[Lock_Right] = Lock_Intact;
    m_smashOpened = 0;
    // Counts as a fresh lock hit, so body and crush hits are refused for the first half second
    // after a reset.
    m_lastLockHitFrame = FrameClock::main().getFrameCount();
    m_attacker = ObjectRef();
    setLockOptOut(0);
    const Bor_GameManager* game = Bor_GameManager::get();
    if (game && m_actor && game->getIsCageBroken(m_actor)) {
        m_activationPending = 1;
        // The call remembers that it has run, and a reset does not clear that, so returning to a
        // checkpoint does not add a second group of standing Brizzles.
        sendSpawnBrizzlesIfNotAlreadyDone();
        setState(State_Stand);
        if (m_cageComponent && m_cageComponent->isSmashed())
            sendCloseCageDoor();
        const Bor_AICageBehavior_Template* tpl = getCageTemplate();
        // Applied after setState(), and only for a cage that the game already records as broken.
        if (m_animLightComponent && tpl)
            m_animLightComponent->setAlpha(tpl->m_brokenAlpha);
        return;
    }
    setState(State_Stand);
}

void Bor_AICageBehavior::setState(State_t state) {
    m_state = state;
    m_lockBusy[Lock_Left] = m_lockBusy[Lock_Right] = 0;
    // A negative countdown means none is running. Clearing it on every change of state keeps a
    // medal from a smash cut short by a checkpoint from being shown later.
    m_medalCountdown = -1;
    CameraControllerManager* camera = CameraControllerManager::instance();
    switch (state) {
    case State_Stand:
        playAnim(cageNames().stand);
        m_lockState[Lock_Left] = m_lockState[Lock_Right] = Lock_Intact;
        // No lock state has this value, so the remembered state matches nothing until
        // setStandInputs() records the real one.
        m_prevLockState[Lock_Left] = m_prevLockState[Lock_Right] = 0xFFFFFFFFu;
        m_activationPending = 0;
        sendActivationToAfterFX(0);
        setStandInputs();
        break;
    case State_Smash:
        if (m_cageComponent)
            m_cageComponent->setSmashed(1);
        playAnim(cageNames().smash);
        if (camera) {
            // Shaking is held off for the length of the smash, and the camera lets go of its
            // subjects. Entering the broken state allows shaking again, so the two calls belong
            // together.
            camera->setIgnoreShake(true);
            camera->clearShake();
            camera->unregisterAllSubjects();
        }
        break;
    case State_Broken:
        if (m_cageComponent && m_cageComponent->isSmashed())
            sendCloseCageDoor();
        playAnim(cageNames().broken);
        sendActivationToAfterFX(1);
        // Does nothing if the group was already spawned by an earlier break or by a reset.
        sendSpawnBrizzlesIfNotAlreadyDone();
        if (camera)
            camera->setIgnoreShake(false);
        // Ends the opt-out that update() holds during the smash; both flags are lowered together
        // so that they stay in step.
        if (m_lockOptOut) {
            m_lockOptOut = 0;
            s_globalLocksOptOut = 0;
        }
        break;
    default:
        break;
    }
}

void Bor_AICageBehavior::playAnim(const StringID& name) {
    // Through the light component: an animated component's own request
    // (its tree's node) when the actor has one, else the sub-animation.
    if (m_animLightComponent)
        m_animLightComponent->setAnim(name, AnimatedComponent::DefaultBlend);
}

void Bor_AICageBehavior::setStandInputs() {
    // Exactly the input whose number equals the state is 1: for a left lock in state 3,
    // LLockState3 gets 1 and the other five get 0.
    for (u32 lock = 0; lock < LockCount; ++lock)
        for (u32 i = 0; i < 6; ++i)
            cageSetInput(m_animatedComponent, cageNames().lockInputs[lock][i], m_lockState[lock] == i ? 1.f : 0.f);
    // A lock that has just changed to a state other than intact becomes busy and takes no more
    // hits until its end-of-hit marker. Calling this again without a change neither sets nor
    // clears that, so repeated calls are harmless.
    for (u32 lock = 0; lock < LockCount; ++lock) {
        if (m_lockState[lock] == Lock_Intact)
            m_lockBusy[lock] = 0;
        else if (m_lockState[lock] != m_prevLockState[lock])
            m_lockBusy[lock] = 1;
        m_prevLockState[lock] = m_lockState[lock];
    }
}

void Bor_AICageBehavior::updateLock(u32 lock, u32 value) {
    if (lock >= LockCount)
        return;
    // The state must be written before the inputs are refreshed, as they are derived from it, and
    // so is the busy flag that shields the lock during its hit animation.
    m_lockState[lock] = value;
    setStandInputs();
}

void Bor_AICageBehavior::setCageRumbleAnim(int on) {
    cageSetInput(m_animatedComponent, StringID(CageRumbleInput), on ? 1.f : 0.f);
}

void Bor_AICageBehavior::setLockRumbleAnim(u32 lock, int) {
    // The lock's rumble is always switched off, whatever is asked.
    if (lock < LockCount)
        cageSetInput(m_animatedComponent, StringID(LockRumbleInput[lock]), 0.f);
}

bool Bor_AICageBehavior::touches(const PunchStim* stim, const StringID& polyline) const {
    // The contacts name polylines only by reference, so the component is needed to turn them into
    // the animation's names. A cage without one is never touched, and its locks cannot be worked
    // loose one by one.
    const PolylineComponent* polylines = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    if (!polylines)
        return false;
    for (u32 i = 0; i < stim->getContactCount(); ++i) {
        // A contact with a polyline's phantom names the polyline as the
        // phantom's owner; one with its body names the polyline itself.
        const SCollidableContact& contact = stim->getContact(i);
        const PolylineComponent::ProceduralPolyline* proc = polylines->getProcPolylineFromObjRef(contact.m_collidable);
        if (!proc)
            proc = polylines->getProcPolylineFromObjRef(contact.m_owner);
        if (proc && proc->m_animRef == polyline)
            return true;
    }
    return false;
}

void Bor_AICageBehavior::processPunch(PunchStim* stim) {
    // While a linked force field is locked the punch has no effect at all, not even a sound or
    // visual effect.
    if (isLinkedToForceField())
        return;
    if (m_fxControllerComponent && m_actor) {
        // Feedback plays for whoever punched; the player test comes after it, so other attackers
        // are seen and heard but do no damage.
        const u32 fx = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                             m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(fx, stim->getFxPos());
    }
    GameManager* game = GameManager::instance();
    if (!game || !game->isPlayerActor(stim->getSender()))
        return;
    const i32 type = stim->m_receiveHitType;
    // A crush skips the locks and goes for the whole cage. Hits of type 9 are one by nature, and a
    // tornado punch becomes one although it arrives as an ordinary type 0 hit.
    i32 crush = type == HitType_Crush;
    if (type == HitType_Lock0) {
        Actor* attacker = DynamicCast<Actor>(stim->getSender().getObject());
        const Bor_PlayerControllerComponent* player =
            attacker ? attacker->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
        if (player && player->m_currentPunchType == Bor_PlayerControllerComponent::Punch_Tornado)
            crush = 1;
    }
    // A crush is excluded here, so it never advances a single lock and is judged by the
    // half-second rule further down.
    const bool lockHit = (type == HitType_Lock0 || type == HitType_Lock1) && !crush;
    const bool strong = stim->getLevel() >= 1;
    bool lockTouched = false;
    const u32 now = FrameClock::main().getFrameCount();
    if (lockHit) {
        const StringID* lockNames[LockCount] = {&cageNames().lockLeft, &cageNames().lockRight};
        for (u32 lock = 0; lock < LockCount; ++lock) {
            if (!touches(stim, *lockNames[lock]))
                continue;
            // Noted before the busy test: a punch on a lock still playing its hit does nothing to
            // it, but must not fall through to the rule for the whole cage either.
            lockTouched = true;
            if (m_lockBusy[lock])
                continue;
            // A strong punch lifts a less damaged lock to 3 first, so the step below goes on from
            // there instead of from the lock's real state.
            if (strong && m_lockState[lock] < 3)
                m_lockState[lock] = 3;
            m_lastLockHitFrame = now;
            if (m_lockState[lock] < Lock_Broken) {
                // One step per accepted punch: a lock below Lock_Damaged becomes damaged, one from
                // there up to Lock_Broken becomes broken.
                updateLock(lock, m_lockState[lock] < Lock_Damaged ? Lock_Damaged : Lock_Broken);
                setLockRumbleAnim(lock, 1);
                setCageRumbleAnim(1);
            }
        }
    }
    // A type 6 hit needs a contact on the body polyline, whereas a crush counts without any
    // contact test.
    const bool bodyHit = type == HitType_CageBody && touches(stim, cageNames().cageBody);
    // The wait keeps the blows that work on a lock from also bringing down the cage. With the last
    // lock hit on frame 100 and a half second of 16 frames, such a hit is accepted from frame 116
    // on.
    if (!lockTouched && (crush || bodyHit) && now >= m_lastLockHitFrame + halfSecondFrames()) {
        m_lockState[Lock_Left] = m_lockState[Lock_Right] = Lock_Smashed;
        m_lastLockHitFrame = now;
    }
    // The lock that is less far decides, so both must reach 4. With states 4 and 3 the cage still
    // stands.
    const u32 least =
        m_lockState[Lock_Left] < m_lockState[Lock_Right] ? m_lockState[Lock_Left] : m_lockState[Lock_Right];
    if (least >= 4) {
        // Kept for the end of the medal cinematic, when this player is named as the one who
        // changes page.
        m_attacker = stim->getSender();
        setState(State_Smash);
    }
}

void Bor_AICageBehavior::onEvent(Event* event) {
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        // Punches count only while the cage stands, so a second blow during the smash cannot start
        // it over.
        if (m_state == State_Stand)
            processPunch(punch);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const StringID& name = marker->m_name;
        if (name == cageNames().smashOpens)
            processSmashOpenEvent();
        else if (name == StringID(CageRumbleStopMarker))
            setCageRumbleAnim(0);
        // Compared against every lock's markers, because left and right hits can play at the same
        // time and end separately.
        for (u32 lock = 0; lock < LockCount; ++lock) {
            if (name == StringID(LockRumbleStopMarker[lock]))
                setLockRumbleAnim(lock, 0);
            for (u32 m : LockEndOfHitMarkers[lock])
                if (name == StringID(m))
                    m_lockBusy[lock] = 0;
        }
    } else if (DynamicCast<Bor_EventMedalCinematicEnded>(event)) {
        // Only remembered here and acted on by update() in the broken state. If the cinematic ends
        // while the smash is still playing, the flag waits, since entering the broken state does
        // not clear it.
        m_activationPending = 1;
        sendActivationToChangePage(1);
    } else if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        resetState();
        // A game-wide event: the AI component never saw it.
        return;
    } else if (EventQueryCanZoomOnTarget* zoom = DynamicCast<EventQueryCanZoomOnTarget>(event)) {
        // An open cage is no longer a target for the zoom.
        zoom->setAnswer(m_state == State_Stand ? 1 : 0);
    } else if (EventQueryBlocksHits* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        // The answer is left untouched in the other states, so what the asker put there stands.
        if (m_state == State_Stand)
            blocks->setBlocks(1);
    } else if (Bor_EventQueryOpen* open = DynamicCast<Bor_EventQueryOpen>(event)) {
        // Standing it is shut; once smashing or broken, open (a cage that
        // never said so would leave a caller's word as it found it, and a
        // cage-map ambiance waiting for the word to turn 1 would wait for
        // ever).
        if (m_state == State_Stand)
            open->m_open = 0;
        else if (m_state == State_Smash || m_state == State_Broken)
            open->m_open = 1;
    } else if (Bor_EventQueryDoorData* door = DynamicCast<Bor_EventQueryDoorData>(event)) {
        if (m_actor)
            door->setData(m_actor->get2DPos(), Vec2d(0.f, 0.f), 1);
    }
    // All events but the checkpoint one go on to the base class, including those already handled
    // above.
    AIBehavior::onEvent(event);
}

void Bor_AICageBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    switch (m_state) {
    case State_Stand:
        sendActivationToAfterFX(0);
        break;
    case State_Smash: {
        // Repeated on each smash update, but only the first call changes anything.
        setLockOptOut(1);
        // The medal goes out when the count reaches 0, and one more update takes it to -1, which
        // the test below asks for. From 3 the values are 2, 1, 0 with the medal, then -1, so the
        // smash cannot end in the same update as the broadcast.
        if (m_medalCountdown >= 0 && --m_medalCountdown == 0)
            broadcastMedal();
        const CinematicManager* cinematics = CinematicManager::instance();
        // While a cinematic holds the players the smash state is kept, even if its animation is
        // over. Without a cinematic manager nothing holds it.
        const bool locked = cinematics && cinematics->getPlayerLockCount() != 0;
        if (m_animLightComponent && m_animLightComponent->isSubAnimFinished() && m_medalCountdown < 0 && !locked)
            setState(State_Broken);
    } break;
    case State_Broken:
        if (m_activationPending) {
            // Cleared before sending, so the linked actors are triggered once for each time the
            // flag is raised.
            m_activationPending = 0;
            sendActivationMessageToMostObjects();
        }
        break;
    default:
        break;
    }
}

void Bor_AICageBehavior::broadcastMedal() {
    EventManager* events = EventManager::instance();
    if (!events || !m_actor)
        return;
    Bor_EventShowBrizzleMedal medal;
    medal.setSender(m_actor->getRef());
    medal.m_cage = 1;
    // Tells the listeners that the level ends with this cage, by the same test that chose the
    // medal actor at load.
    medal.m_endLevel = isLastCage() ? 1 : 0;
    medal.m_noTimeAttack = 1;
    medal.m_noGletAttack2 = 1;
    medal.m_noGletAttack4 = 1;
    // The medal is broadcast even if no actor could be spawned; m_sequenceActor is then left
    // unset.
    if (Actor* spawned = m_medalActorGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f))
        medal.m_sequenceActor = spawned->getRef();
    events->broadcastEvent(&medal);
}

void Bor_AICageBehavior::processSmashOpenEvent() {
    // Releases once per smash, even if the animation sends its marker again; only loading or a
    // reset lowers the flag.
    if (m_smashOpened || !m_actor)
        return;
    m_smashOpened = 1;
    // Set before the template test, so the medal is still shown when there is nothing to release.
    m_medalCountdown = MedalCountdown;
    const Bor_AICageBehavior_Template* tpl = getCageTemplate();
    if (!tpl)
        return;
    // The template's count is capped: with a limit of n, any larger number in the data releases n.
    const u32 n = tpl->m_brizzleCount < MaxReleasedBrizzles ? tpl->m_brizzleCount : MaxReleasedBrizzles;
    SafeArray<ObjectRef> targets;
    getBrizzleTargets(targets, n);
    // Only the height is scaled with the cage; the scatter radius is used as it stands in the
    // data.
    const Vec2d offset(0.f, tpl->m_spawnHeight * m_actor->getScale().y);
    m_releasedCount = 0;
    spawnBrizzles(m_brizzleGenerator, m_actor->getScene(), m_actor->getPos(), offset, 0.f, n, &targets);
}

void Bor_AICageBehavior::spawnBrizzles(SpawneeGenerator& generator, Scene* scene, const Vec3d& origin,
                                       const Vec2d& offset, f32 angle, u32 count, const SafeArray<ObjectRef>* targets) {
    const Bor_AICageBehavior_Template* tpl = getCageTemplate();
    if (!tpl)
        return;
    // The generator is shared, so the number and order of draws matter to everything that draws
    // afterwards: two per Brizzle for its place and a third for its facing.
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    for (u32 i = 0; i < count; ++i) {
        const f32 u1 = seeder.GetFloat();
        const f32 u2 = seeder.GetFloat();
        // Distance and direction are drawn separately, which crowds the Brizzles toward the
        // middle. A radius of 2 with draws of 0.5 and 0.25 gives 1 unit straight up from the
        // offset.
        const f32 r = tpl->m_scatterRadius * u1;
        const f32 a = MTH_2PI * u2;
        const Vec2d p(offset.x + r * std::cos(a), offset.y + r * std::sin(a));
        // Offset and scatter are turned together about the origin. At a quarter turn, a point at
        // (0, 3) lands at (-3, 0) from it.
        const Vec3d pos(origin.x + (p.x * c - p.y * s), origin.y + (p.x * s + p.y * c), origin.z);
        Actor* brizzle = generator.getSpawnee(scene, pos, 0.f);
        // A failed spawn has used two draws but not the third, and it is not counted.
        if (!brizzle)
            continue;
        if (targets) {
            ++m_releasedCount;
            // The list holds either one target per Brizzle or none at all. When it is empty no
            // target event is sent, and the Brizzle is left without one.
            if (targets->size() == count) {
                EventSetTarget target;
                target.setSender(m_actor->getRef());
                target.setTarget((*targets)[i]);
                brizzle->onEvent(&target);
            }
        }
        brizzle->setFlipped(seeder.GetFloat() < 0.5f ? 1 : 0);
    }
}

void Bor_AICageBehavior::getBrizzleTargets(SafeArray<ObjectRef>& out, u32 count) const {
    out.clear();
    out.reserve(count);
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    ObjectRef found[MaxTargets];
    u32 k = 0;
    for (const ChildEntry& child : links->getChildren()) {
        // Targets beyond the array's room are ignored, in the order of the links.
        if (k >= MaxTargets)
            break;
        // Links with tags have other uses, such as the rescue place, and are not offered as
        // targets.
        if (child.hasTags())
            continue;
        Actor* target = cageResolveRelative(m_actor, child);
        if (Bor_RescueLinks::isBrizzleTarget(target))
            found[k++] = target->getRef();
    }
    handOutTargets(found, k, count, out);
}

void Bor_AICageBehavior::handOutTargets(const ObjectRef* targets, u32 k, u32 count, SafeArray<ObjectRef>& out) {
    // Leaves the list empty and also keeps the remainder below from dividing by zero.
    if (k == 0)
        return;
    for (u32 i = 0; i < count; ++i)
        out.push_back(targets[i % k]);
}

void Bor_AICageBehavior::sendSpawnBrizzlesIfNotAlreadyDone() {
    if (m_standingSpawned)
        return;
    // Set before the checks, so this is tried once in the behaviour's life, whether or not a place
    // is found.
    m_standingSpawned = 1;
    const Bor_AICageBehavior_Template* tpl = getCageTemplate();
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!tpl || !links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        if (!child.hasTag(StringID(RescuePlaceTag)))
            continue;
        Actor* place = cageResolveChild(m_actor, child);
        if (!place)
            continue;
        // The offset follows the way the place faces: 1.5 becomes -1.5 for an unflipped place and
        // stays 1.5 for a flipped one. The height uses the cage's scale, not the place's.
        Vec2d offset(place->isFlipped() ? tpl->m_standingOffset : -tpl->m_standingOffset,
                     tpl->m_spawnHeight * m_actor->getScale().y);
        Vec3d origin = place->getPos();
        // A position of exactly zero on all three axes is taken as not set yet, and the place's
        // initial world position is used instead.
        if (origin.x == 0.f && origin.y == 0.f && origin.z == 0.f)
            origin = place->getWorldInitialPos();
        const u32 n = tpl->m_brizzleCount < MaxReleasedBrizzles ? tpl->m_brizzleCount : MaxReleasedBrizzles;
        // Spawns in the place's scene and at its angle, which need not be the cage's. Passing no
        // targets also keeps this group out of m_releasedCount.
        spawnBrizzles(m_standingGenerator, place->getScene(), origin, offset, place->getAngle(), n, nullptr);
        // Only the first tagged link that leads to an actor is used; further places get nothing.
        return;
    }
}

void Bor_AICageBehavior::sendCloseCageDoor() {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    // Every link is handed over, with or without tags; picking out the doors is left to the
    // helper.
    for (const ChildEntry& child : links->getChildren()) {
        Bor_RescueLinks::shutCageMapDoor(cageResolveChild(m_actor, child));
    }
}

void Bor_AICageBehavior::sendActivationToChangePage(int activate) {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        Actor* target = cageResolveChild(m_actor, child);
        // The template's third int: a hidden teleport door the cage opens.
        if (!Bor_RescueLinks::isTeleportPageDoor(target))
            continue;
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.setActivator(m_actor->getRef());
        trigger.m_activated = activate;
        target->onEvent(&trigger);
        // The trigger comes first, so the door has been activated when the page change reaches it.
        // A reset forgets the attacker, and the door is then triggered without a page change.
        if (activate == 1 && m_attacker.isValid()) {
            Bor_EventChangePage page;
            page.setSender(m_actor->getRef());
            page.m_activated = 1;
            page.setActivator(m_attacker);
            target->onEvent(&page);
        }
    }
}

void Bor_AICageBehavior::sendActivationToAfterFX(int activate) {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        if (child.hasTags())
            continue;
        Actor* target = cageResolveRelative(m_actor, child);
        // Only links that carry the effect are addressed, so switching it off on each standing
        // update does not disturb the cage's other links.
        if (!target || !target->GetComponent<AfterFxComponent>())
            continue;
        EventActivate on;
        on.setSender(m_actor->getRef());
        on.setActivate(activate);
        target->onEvent(&on);
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.setActivator(m_actor->getRef());
        trigger.m_activated = activate;
        target->onEvent(&trigger);
        // Sent after both switch-off events, and never when switching on, so an effect that is
        // starting keeps its alpha.
        if (!activate) {
            EventResetAfterFxAlpha reset;
            reset.setSender(m_actor->getRef());
            target->onEvent(&reset);
        }
    }
}

void Bor_AICageBehavior::sendActivationMessageToMostObjects() {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        Actor* target = cageResolveChild(m_actor, child);
        // Effects are left out because setState() has already switched them on with the broken
        // state, and enter doors are not opened by this trigger.
        if (!target || Bor_RescueLinks::isEnterDoor(target) || target->GetComponent<AfterFxComponent>())
            continue;
        EventTrigger trigger;
        trigger.m_activated = 1;
        trigger.setActivator(m_actor->getRef());
        trigger.m_position = m_actor->get2DPos();
        target->onEvent(&trigger);
    }
}

bool Bor_AICageBehavior::isLinkedToForceField() const {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return false;
    for (const ChildEntry& child : links->getChildren()) {
        const i32 locked = Bor_RescueLinks::getForceFieldLocked(cageResolveChild(m_actor, child));
        // A negative answer means the link is no force field, and the search goes on. The first
        // one that answers decides: -1, then 1 means linked to a locked field, whatever follows.
        if (locked >= 0)
            return locked != 0;
    }
    return false;
}

} // namespace ZOK
