// The player's load, its events, the stepping of frames, start and stop,
// the jumps and the skip.
#include "gameplay/sequence/SequencePlayerComponent.h"

#include <cmath>
#include <cstdio>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/GameInterface.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContextIconsManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/sequence/SequenceEvents.h"

namespace ZOK {

namespace {

Camera* mainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

// The engine's frame time; a zero (or bad) one counts as the 60-per-second
// frame, so that the frame counts never divide by zero.
f32 engineFrameTime() {
    const f32 t = FrameClock::main().getFrameTime();
    return t > 0.f && std::isfinite(t) ? t : SequencePlayerComponent::FrameTime;
}

// A float held to the range of an i32 before the cast.
i32 toFrame(f64 value) {
    // Only a NaN differs from itself; it becomes frame 0.
    if (!(value == value))
        return 0;
    // The limit lies a little inside the i32 range, which leaves room to add a small look-ahead to
    // a clamped frame.
    if (value > 2147483000.0)
        return 2147483000;
    if (value < -2147483000.0)
        return -2147483000;
    return i32(value);
}

} // namespace

SequencePlayerComponent::SequencePlayerComponent() {
    m_myselfName = StringID(MyselfPathText);
    for (u32 mode = 0; mode < 2; ++mode)
        for (u32 index = 0; index < 4; ++index) {
            char text[16];
            std::snprintf(text, sizeof(text), "player%u", index + 100 * mode);
            m_playerNames[mode * 4 + index] = StringID(text);
        }
    // The frame lists take every event at most once: reserved at init.
}

SequencePlayerComponent::~SequencePlayerComponent() {
    // Set before stop() so that the code it reaches can tell: releaseActor then restores no depth
    // or scale, and processPlayersStatus accepts a missing cinematic manager. stop() in turn comes
    // before clearEvents() because it still deactivates the events.
    m_beingDestroyed = 1;
    stop();
    // Each PlaySpawn event deletes the actor it spawned.
    clearEvents();
}

void SequencePlayerComponent::clearEvents() {
    // The active list only borrows pointers that m_events owns, so it is emptied before they are
    // deleted.
    m_activeEvents.clear();
    for (SequenceEvent* event : m_events)
        delete event;
    m_events.clear();
}

void SequencePlayerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_bankState);
}

f32 SequencePlayerComponent::getDuration() const {
    return m_template ? f32(m_template->getEndFrame()) / FramesPerSecond : 0.f;
}

// --- load ---

void SequencePlayerComponent::init(const SequencePlayerComponent_Template* tpl) {
    // Makes init repeatable: a reload drops the old events before building new ones.
    clearEvents();
    m_template = tpl;
    if (!tpl)
        return;
    const GameInterface* game = GameInterface::instance();
    // A negative delay in the template means the game's own setting, or 2 seconds when there is no
    // game interface.
    const f32 delay = tpl->m_seenDelay >= 0.f ? tpl->m_seenDelay : game ? game->getCutSceneSeenDelay() : 2.f;
    // Seconds become frames of the engine's clock: 2 seconds at 60 frames per second is about 120.
    m_seenFrame = toFrame(f64(delay / engineFrameTime()));
    m_events.reserve(tpl->m_events.size());
    for (const SequenceEvent_Template* eventTemplate : tpl->m_events) {
        // A type with no mapping, or a creator that returns null, is skipped, so m_events can be
        // shorter than the template's list.
        const SqEvtMappingEntry* kind = findSqEvtMapping(eventTemplate->getType());
        SequenceEvent* event = kind ? kind->m_create(this, eventTemplate) : nullptr;
        if (event)
            m_events.push_back(event);
    }
    m_activeEvents.reserve(m_events.size());
    m_commitActors.reserve(m_events.size());
    m_controlledActors.reserve(m_events.size());
    m_trajectoryNames.reserve(tpl->m_zones.size());
    m_animNames.reserve(tpl->m_zones.size());
    // Copied from the template because EventSequenceActivatePlayers can flip it while the sequence
    // runs.
    m_takePlayers = tpl->m_takePlayers;
}

void SequencePlayerComponent::onActorLoaded(Pickable::HotReloadType) {
    init(DynamicCast<SequencePlayerComponent_Template>(getTemplate()));
    if (!m_actor)
        return;
    m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);

    // -200000 marks "no event yet". Events 10 to 50 and 5 to 30 give 5 and 50. With no events both
    // stay at the mark, and updatePlaying stops the sequence on its first pass.
    m_firstFrame = m_lastFrame = -200000;
    for (const SequenceEvent* event : m_events) {
        const i32 begin = event->getTemplate()->getBegin();
        const i32 end = event->getTemplate()->getEnd();
        if (begin < m_firstFrame || m_firstFrame < -100000)
            m_firstFrame = begin;
        if (end > m_lastFrame)
            m_lastFrame = end;
    }
    refreshEnableEventsByChannel();

    const u32 handled[] = {
        EventSequenceControl::GetClassCRCStatic(),
        EventEndWait::GetClassCRCStatic(),
        EventTrigger::GetClassCRCStatic(),
        EventSkipSequence::GetClassCRCStatic(),
        EventSequenceSetPlayerPos::GetClassCRCStatic(),
        EventSequenceActorSaveZ::GetClassCRCStatic(),
        EventSequenceSpeedChange::GetClassCRCStatic(),
        EventSequenceActivatePlayers::GetClassCRCStatic(),
        EventGoToMainMenu::GetClassCRCStatic(),
    };
    for (u32 crc : handled)
        m_actor->registerEvent(crc, this);

    // Registered before the steps below, so that a look-up by this name gives the sequence's own
    // actor from then on.
    forceLinkActorByObjectPath(ObjectPath(MyselfPathText), m_actor->getRef());
    allActorsSpawn();
    addTextBannerSounds();

    // The actors of the first frames load with the sequence.
    for (SequenceEvent* event : m_events) {
        if (event->getTemplate()->getBegin() > PrefetchFrames)
            continue;
        auto* bound = DynamicCast<SequenceEventWithActor>(event);
        if (!bound)
            continue;
        bound->linkBindedActor(0);
        Actor* actor = bound->getBindedActor();
        // The own actor is left out because its group would be added to itself; an actor that
        // carries a sequence player is left out as well.
        if (actor && actor != m_actor && !actor->GetComponent<SequencePlayerComponent>())
            if (ResourceGroup* own = m_actor->getResourceGroup())
                if (ResourceGroup* theirs = actor->getResourceGroup())
                    own->addResource(theirs, 1, 1);
    }
}

// --- events ---

void SequencePlayerComponent::onEvent(Event* event) {
    if (const auto* control = DynamicCast<EventSequenceControl>(event)) {
        switch (control->m_state) {
        case EventSequenceControl::State_Stop:
            stop();
            break;
        case EventSequenceControl::State_Pause:
            pause();
            break;
        case EventSequenceControl::State_Play: {
            // Read before start(), which sets the playing state. A label therefore moves a
            // sequence already playing only when a restart is asked for.
            const bool wasPlaying = m_state == State_Playing;
            start();
            if ((!wasPlaying || control->m_restart) && !control->m_label.isEmpty())
                gotoLabel(control->m_label);
            break;
        }
        default:
            break;
        }
    } else if (DynamicCast<EventSequenceActorSaveZ>(event)) {
        // Replaces the depth kept by controlActor, so that a later release restores the present
        // depth and not the one from before the sequence.
        for (SequenceActor& record : m_controlledActors)
            if (Actor* actor = DynamicCast<Actor>(record.m_actor.getObject()))
                record.m_depth = actor->getDepth();
        if (CinematicManager* cinematics = CinematicManager::instance())
            cinematics->saveSequencePlayersDepth();
    } else if (const auto* speed = DynamicCast<EventSequenceSpeedChange>(event)) {
        setSpeed(speed->m_speed);
    } else if (const auto* players = DynamicCast<EventSequenceActivatePlayers>(event)) {
        // Active players are the opposite of taken ones, so equal flags mean a change is wanted.
        // The order matters because processPlayersStatus does nothing while m_takePlayers is 0.
        // From 1, the first call releases, the flag drops and the last call returns; from 0, the
        // first call returns, the flag rises and the last call takes them.
        if (players->m_active == m_takePlayers) {
            processPlayersStatus(1);
            m_takePlayers = m_takePlayers ? 0 : 1;
            processPlayersStatus(0);
        }
    } else if (const auto* place = DynamicCast<EventSequenceSetPlayerPos>(event)) {
        placePlayer(*place);
    } else if (DynamicCast<EventEndWait>(event)) {
        start();
        if (isPaused())
            unpause();
    } else if (const auto* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated)
            start();
        else
            pause();
    } else if (DynamicCast<EventSkipSequence>(event)) {
        skipToEnd();
    } else if (DynamicCast<EventGoToMainMenu>(event)) {
        if (GameManager* game = GameManager::instance())
            game->goToTheMainMenu();
    }
}

void SequencePlayerComponent::setSpeed(f32 speed) {
    // A speed that is not finite would leave the target frame undefined; a
    // huge one would play thousands of frames in an update.
    if (!std::isfinite(speed))
        speed = 1.f;
    // A negative speed counts as 0, which holds the play at its frame instead of running it
    // backwards.
    m_speed = speed < 0.f ? 0.f : speed > MaxSpeed ? MaxSpeed : speed;
}

// --- stepping ---

void SequencePlayerComponent::Update(f32 dt) {
    if (isPaused())
        return;
    if (m_state == State_Stopped) {
        m_time = 0.f;
        m_currentFrame = 0;
        return;
    }
    if (m_state != State_Playing)
        return;
    // A NaN added once would stay in m_time for good, so a bad step is dropped.
    if (std::isfinite(dt))
        m_time += dt * m_speed;
    // Rounds to the nearest frame: at 60 per second, 0.04 s is 2.4 frames and gives 2, while 0.045
    // s is 2.7 and gives 3. The floor makes negative times round the same way.
    const i32 target = toFrame(std::floor(f64(m_time / FrameTime + 0.5f)));
    if (target == m_currentFrame) {
        // The pass runs even when the frame has not moved, so a skip request is still noticed.
        updatePlaying();
        return;
    }
    // Frames are played one by one so that short events are not stepped over: from 10 to a target
    // of 13, frames 11, 12 and 13 all run.
    const i32 step = target > m_currentFrame ? 1 : -1;
    for (i32 stepped = 0; stepped < MaxFramesPerUpdate; ++stepped) {
        const i32 frame = m_currentFrame + step;
        m_currentFrame = frame;
        updatePlaying();
        // The last test catches a jump made during the pass. It has set its own frame and time, so
        // stepping on towards the old target would undo it.
        if (m_currentFrame == target || m_state != State_Playing || m_currentFrame != frame)
            return;
    }
    // More frames than one update may step: the rest of the time is
    // dropped, the play goes on from the frame reached.
    m_time = f32(m_currentFrame) * FrameTime;
}

// Plays the current frame: the active list is rebuilt, the events run, their animations are
// committed, the skip prompt is served, and a jump asked for by an event comes last.
void SequencePlayerComponent::updatePlaying() {
    // Sent again on each later pass, and once more by stop(), so the callback has to accept
    // repeats.
    if (m_currentFrame > m_seenFrame)
        notifyAlreadySeen();
    if (m_currentFrame >= m_lastFrame) {
        stop();
        return;
    }
    if (m_currentFrame < m_firstFrame)
        return;

    // While this is set, setCurrentFrame only stores its request, which applyPendingJump carries
    // out at the end.
    m_inEventPass = 1;
    fillActiveEventsTable();
    // An event may stop the sequence, which empties the list, so both size and state are read anew
    // on each turn.
    for (u32 i = 0; i < m_activeEvents.size() && m_state != State_Stopped; ++i)
        m_activeEvents[i]->forceCurrentFrame(m_currentFrame);
    m_inEventPass = 0;

    setCameraBox();
    // Committed only after every event has run, so that all the animations asked for on one actor
    // go in together.
    for (const ObjectRef& actor : m_commitActors)
        PlayAnim_evt::commitSubAnimsToPlay(ActorRef(actor), m_bankState);

    i32 icon = 0;
    if (m_state == State_Playing && checkIfCanInterrupt(icon)) {
        if (!m_skipPromptShown) {
            m_skipPromptShown = 1;
            // Requests left from before the prompt are dropped; only a press made while it is
            // shown can skip.
            m_skipRequested[0] = m_skipRequested[1] = 0;
            if (GameManager* game = GameManager::instance()) {
                game->setInputModeForMenu(1);
                game->addMenuInputListener(this);
            }
            if (ContextIconsManager* icons = ContextIconsManager::instance())
                icons->show(ContextIconsManager::NoHint, icon, ContextIconsManager::NoHint,
                            ContextIconsManager::NoHint);
        }
        // The event pass is over here, so the skip jumps at once instead of being queued.
        if (skipSequenceRequested(icon)) {
            skipToEnd();
            resetSkipSequence();
        }
    }
    applyPendingJump();
}

bool SequencePlayerComponent::isEventInSpan(const SequenceEvent* event, int frame) const {
    const SequenceEvent_Template* tpl = event->getTemplate();
    // The end frame is excluded: a span from 10 to 20 covers 10 to 19, and an event that begins at
    // 20 does not overlap it.
    return event->isEnabled() && !tpl->m_disabled && frame >= tpl->getBegin() && frame < tpl->getEnd();
}

// Sorts the events for the current frame. Those in their span are listed, given the base position
// and activated if they were not; those outside it, or disabled, are deactivated. Both directions
// work, so a jump backwards needs no special case.
void SequencePlayerComponent::fillActiveEventsTable() {
    const Vec3d base = basePosition();
    m_commitActors.clear();
    m_activeEvents.clear();
    const i32 frame = m_currentFrame;
    const i32 lookAhead = frame + PrefetchFrames;
    for (SequenceEvent* event : m_events) {
        const SequenceEvent_Template* tpl = event->getTemplate();
        if (event->isEnabled() && !tpl->m_disabled && frame < tpl->getEnd()) {
            // Prefetching starts PrefetchFrames ahead of the event's begin and goes on until its
            // end.
            if (lookAhead >= tpl->getBegin())
                event->prefetchResources(lookAhead);
            if (frame >= tpl->getBegin()) {
                // An active event whose actor vanished is left out without
                // being deactivated.
                if (event->isActive() && !event->isBindedActorOk())
                    continue;
                m_activeEvents.push_back(event);
                event->init(base);
                if (!event->isActive())
                    event->onBecomeActive();
                continue;
            }
        }
        if (event->isActive())
            event->onBecomeInactive();
    }
    // Runs once the list is complete and before the caller forces any frame, so the animations of
    // the previous pass do not carry over.
    for (SequenceEvent* event : m_activeEvents)
        if (auto* anim = DynamicCast<PlayAnim_evt>(event))
            if (anim->isEnabled() && !anim->getTemplate()->m_disabled)
                anim->resetSubAnimsToPlay();
}

void SequencePlayerComponent::prefetchResources(int framesAhead) {
    const i32 at = m_currentFrame + framesAhead;
    const Vec3d base = m_actor ? m_actor->getWorldInitialPos() : Vec3d();
    for (SequenceEvent* event : m_events) {
        // Leaving early relies on the events being in order of start frame; in an unsorted list,
        // later events in span would be missed.
        if (event->getTemplate()->m_startFrame > at)
            break;
        if (isEventInSpan(event, at)) {
            event->init(base);
            event->prefetchResources(at);
        }
    }
}

// --- jumps ---

void SequencePlayerComponent::setCurrentFrame(int frame, int pauseAfter, int stopSounds) {
    if (m_inEventPass) {
        // Asked from inside the frame's event pass (an event jumping its
        // own sequence): the lists being walked are not rebuilt under it.
        m_pendingJump = 1;
        // There is one slot only, so the last jump asked for in a pass replaces the earlier ones.
        m_pendingFrame = frame;
        m_pendingPause = pauseAfter;
        m_pendingStopSounds = stopSounds;
        return;
    }
    enterJump(pauseAfter);
    placeAtFrame(frame, stopSounds);
    applyPendingJump();
}

void SequencePlayerComponent::enterJump(int pauseAfter) {
    // A jump out of the stopped state saves the camera mode and takes the players, as start()
    // does.
    if (m_state == State_Stopped) {
        saveCameraMode();
        processPlayersStatus(0);
    }
    if (pauseAfter)
        m_state = State_Paused;
}

void SequencePlayerComponent::placeAtFrame(int frame, int stopSounds) {
    // Time and frame are set together so that the next Update carries on from here: frame 90
    // becomes 1.5 seconds.
    m_time = f32(frame) * FrameTime;
    m_currentFrame = frame;
    // Covers completeSetFrame as well, since it also forces events that may ask for a jump.
    m_inEventPass = 1;
    fillActiveEventsTable();
    for (u32 i = 0; i < m_activeEvents.size(); ++i) {
        SequenceEvent* event = m_activeEvents[i];
        if (stopSounds && event->getTemplate()->getType() == SequenceEventKind_PlaySound) {
            // Stopped at once; the event stays active and does not start
            // its sound again.
            if (auto* sound = DynamicCast<PlaySound_evt>(event))
                sound->forceStop();
            continue;
        }
        event->forceCurrentFrame(frame);
    }
    completeSetFrame(frame);
    m_inEventPass = 0;
    for (const ObjectRef& actor : m_commitActors)
        PlayAnim_evt::commitSubAnimsToPlay(ActorRef(actor), m_bankState);
}

void SequencePlayerComponent::applyPendingJump() {
    // A chain of jumps each asking for the next is cut after a few.
    for (u32 chained = 0; m_pendingJump && chained < MaxChainedJumps; ++chained) {
        // Cleared before placing, so a jump requested by the events at the new frame is seen by
        // the next turn of the loop.
        m_pendingJump = 0;
        enterJump(m_pendingPause);
        placeAtFrame(m_pendingFrame, m_pendingStopSounds);
    }
    // Drops a request still open after the last allowed turn, so it cannot fire on a later frame.
    m_pendingJump = 0;
}

// After a jump, places the actors that no active event drives. It starts from all the names in the
// zones, strikes out those driven at this frame and those of the players, then forces the event
// and frame that getFrame picks for each name left.
void SequencePlayerComponent::completeSetFrame(int frame) {
    if (!m_template || m_template->m_zones.empty())
        return;
    m_trajectoryNames.clear();
    m_animNames.clear();
    for (const ActorEventDefinitionZones& zones : m_template->m_zones) {
        m_trajectoryNames.push_back(zones.m_actorName);
        m_animNames.push_back(zones.m_actorName);
    }
    auto drop = [](Vector<StringID>& names, const StringID& name) {
        for (u32 i = 0; i < names.size();)
            if (names[i] == name) {
                // The last name moves into the gap, so the index stays put and that name is tested
                // next.
                names[i] = names.back();
                names.pop_back();
            } else {
                ++i;
            }
    };
    for (const SequenceEvent* event : m_activeEvents) {
        const auto* bound = DynamicCast<SequenceEventWithActor_Template>(event->getTemplate());
        if (!bound)
            continue;
        if (bound->getType() == SequenceEventKind_PlayTrajectory)
            drop(m_trajectoryNames, bound->m_actorName);
        else if (bound->getType() == SequenceEventKind_PlayAnim)
            drop(m_animNames, bound->m_actorName);
    }
    // The players' stand-ins are placed by the players themselves.
    const GameManager* game = GameManager::instance();
    const u32 players = game ? game->getMaxPlayerCount() : 0;
    // Held to 4 because m_playerNames has four entries for each mode.
    for (u32 index = 0; index < players && index < 4; ++index)
        for (u32 mode = 0; mode < 2; ++mode) {
            const Player* player = game->getPlayer(index);
            const Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(mode, 0).getObject()) : nullptr;
            if (actor) {
                const StringID name(actor->getUserFriendly());
                drop(m_trajectoryNames, name);
                drop(m_animNames, name);
            }
            drop(m_trajectoryNames, m_playerNames[mode * 4 + index]);
            drop(m_animNames, m_playerNames[mode * 4 + index]);
        }
    i32 end = 0, index = -1;
    for (const StringID& name : m_trajectoryNames)
        if (const ActorEventDefinitionZones* zones = m_template->findZones(name))
            if (getFrame(frame, m_events, zones->m_trajectoryZones, end, index))
                m_events[u32(index)]->forceCurrentFrame(end);
    // Two loops over the same names: every reset comes before the first forced frame, so a reset
    // cannot wipe what another event has just asked to play.
    for (const StringID& name : m_animNames)
        if (const ActorEventDefinitionZones* zones = m_template->findZones(name))
            if (getFrame(frame, m_events, zones->m_animZones, end, index))
                if (auto* anim = DynamicCast<PlayAnim_evt>(m_events[u32(index)]))
                    anim->resetSubAnimsToPlay();
    for (const StringID& name : m_animNames)
        if (const ActorEventDefinitionZones* zones = m_template->findZones(name))
            if (getFrame(frame, m_events, zones->m_animZones, end, index))
                m_events[u32(index)]->forceCurrentFrame(end);
}

i32 SequencePlayerComponent::getEventIndex(const SequenceEvent* event) const {
    for (u32 i = 0; i < m_events.size(); ++i)
        if (m_events[i] == event)
            return i32(i);
    return -1;
}

SequenceEvent* SequencePlayerComponent::findEventByTemplateName(const StringID& name) const {
    for (SequenceEvent* event : m_events)
        if (event->getTemplate()->getTemplateName() == name)
            return event;
    return nullptr;
}

// The first label with this text wins. Sounds are stopped and the play is not paused. A result of
// 1 means the label was found; during an event pass the jump itself still waits for the end of the
// pass.
int SequencePlayerComponent::gotoLabel(const String8& label) {
    for (const SequenceEvent* event : m_events)
        if (const auto* tpl = DynamicCast<Label_evtTemplate>(event->getTemplate()))
            if (tpl->m_label == label) {
                setCurrentFrame(tpl->m_startFrame, 0, 1);
                return 1;
            }
    return 0;
}

// --- start and stop ---

Vec3d SequencePlayerComponent::basePosition() const {
    if (m_useBasePosOverride)
        return m_basePosOverride;
    return m_actor ? m_actor->getWorldInitialPos() : Vec3d();
}

void SequencePlayerComponent::setCameraBox() {
    const Camera* camera = mainCamera();
    if (!m_actor || !camera)
        return;
    // The box is relative to the actor but centred on the camera: with the camera at x 100 and the
    // actor at 30, it runs from 50 to 90, which is 80 to 120 in the world.
    const Vec2d c = camera->getPosition().truncateTo2D() - m_actor->get2DPos();
    m_actor->setRelativeAABB(AABB(c - Vec2d(20.f, 20.f), c + Vec2d(20.f, 20.f)));
    m_actor->updateAbsoluteAABB();
}

void SequencePlayerComponent::setOwnBox() {
    if (!m_actor)
        return;
    m_actor->setRelativeAABB(AABB(Vec2d(-5.f, -5.f), Vec2d(5.f, 5.f)));
    m_actor->updateAbsoluteAABB();
}

void SequencePlayerComponent::saveCameraMode() {
    // Sequence mode is never saved, because stop() uses the saved mode to leave it.
    if (const Camera* camera = mainCamera())
        if (camera->getMode() != Camera::Mode_Sequence)
            m_savedCameraMode = camera->getMode();
}

// The effect depends on the state. From stopped, time, speed, channels and events are set up
// afresh; while playing, the events get their base position again and the speed returns to 1
// without a rewind; from pause, play resumes with time and speed kept.
void SequencePlayerComponent::start() {
    Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    if (scene && !scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 1);
    if (m_template && m_template->m_useOwnView) {
        // Created once and kept through pauses and repeated starts; stop() deletes it.
        if (!m_ownView)
            m_ownView = View::createView("sequence", 1, 0);
        if (m_ownView) {
            m_ownView->setActive(1);
            if (View::m_mainView && View::m_mainView != m_ownView)
                m_ownView->setTargetAABB(View::m_mainView->getTargetAABB());
        }
    }
    setCameraBox();
    saveCameraMode();
    processPlayersStatus(0);
    if (m_state == State_Stopped) {
        m_time = 0.f;
        m_currentFrame = 0;
        setOwnBox();
        const Vec3d base = basePosition();
        for (SequenceEvent* event : m_events)
            event->init(base);
        m_speed = 1.f;
        refreshEnableEventsByChannel();
        processPlayerBankChange();
    } else if (m_state == State_Playing) {
        const Vec3d base = basePosition();
        for (SequenceEvent* event : m_events)
            event->init(base);
        m_speed = 1.f;
    }
    m_state = State_Playing;
}

void SequencePlayerComponent::pause() { m_state = State_Paused; }

void SequencePlayerComponent::stop() {
    // Done ahead of the early return, so the view goes even if the sequence is already stopped.
    if (m_ownView) {
        View::deleteView(m_ownView);
        m_ownView = nullptr;
    }
    if (m_state == State_Stopped)
        return;
    // The mode is restored only if the camera is still in sequence mode, so a mode set by someone
    // else stays. A saved sequence mode is replaced by the game mode.
    if (Camera* camera = mainCamera())
        if (camera->getMode() == Camera::Mode_Sequence)
            camera->setMode(m_savedCameraMode == Camera::Mode_Sequence ? Camera::Mode_Game
                                                                       : Camera::Mode(m_savedCameraMode));
    notifyAlreadySeen();
    // Set before the events are deactivated: a stop() called by one of them returns at once, and a
    // running event pass ends its loop.
    m_state = State_Stopped;
    setOwnBox();
    for (SequenceEvent* event : m_events)
        if (event->isEnabled() && !event->getTemplate()->m_disabled && event->isActive())
            event->onBecomeInactive();
    m_activeEvents.clear();
    if (Scene* scene = m_actor ? m_actor->getScene() : nullptr)
        if (scene->isAlwaysActiveActor(m_actor))
            scene->setAlwaysActiveActor(m_actor, 0);
    processPlayersStatus(1);
    m_speed = 1.f;
    resetSkipSequence();
}

void SequencePlayerComponent::notifyAlreadySeen() {
    const GameInterface* game = GameInterface::instance();
    if (game && game->getCutSceneSeenCallback() && m_actor)
        game->getCutSceneSeenCallback()(m_actor);
}

// --- skip ---

int SequencePlayerComponent::checkIfCanInterrupt(i32& icon) const {
    // A negative index means there is nothing to skip; the icon is then left as the caller set it.
    const auto* skip = m_skipEvent >= 0 ? DynamicCast<PlaySkip_evt>(getEvent(u32(m_skipEvent))) : nullptr;
    if (!skip)
        return 0;
    icon = skip->getContextIcon();
    // This icon bypasses the game's callback. Otherwise the callback decides, and without one the
    // skip is allowed.
    if (icon == PlaySkip_evtTemplate::AlwaysSkippableIcon)
        return 1;
    const GameInterface* game = GameInterface::instance();
    if (game && game->getCanInterruptCutSceneCallback())
        return game->getCanInterruptCutSceneCallback()(m_actor) ? 1 : 0;
    return 1;
}

int SequencePlayerComponent::skipSequenceRequested(i32 icon) const {
    const ContextIconsManager* icons = ContextIconsManager::instance();
    // The icon's type selects which of the two requests counts. Any other type, or no icon
    // manager, never skips.
    const i32 kind = icons ? icons->getType(icon) : -1;
    if (kind == 0)
        return m_skipRequested[0];
    if (kind == 1)
        return m_skipRequested[1];
    return 0;
}

void SequencePlayerComponent::Receive(u32 controller, f32, StringID const& action) {
    if (!m_skipPromptShown)
        return;
    const GameManager* game = GameManager::instance();
    u32 main = game ? game->getMainIndexPlayer() : 0;
    // 0xFFFFFFFF stands for no main player, in which case controller 0 is heard.
    if (main == 0xFFFFFFFFu)
        main = 0;
    if (controller != main || (game && game->isInPause()))
        return;
    if (action.getId() == SkipActionKind0)
        m_skipRequested[0] = 1;
    else if (action.getId() == SkipActionKind1)
        m_skipRequested[1] = 1;
}

void SequencePlayerComponent::skipToEnd() {
    const SequenceEvent* skip = m_skipEvent >= 0 ? getEvent(u32(m_skipEvent)) : nullptr;
    if (!skip || skip->getTemplate()->getType() != SequenceEventKind_PlaySkip)
        return;
    const SequenceEvent_Template* tpl = skip->getTemplate();
    // Cleared before the jump, so the same skip cannot be used twice; a new skip event has to be
    // set first.
    m_skipEvent = -1;
    ++m_skipCount;
    // Lands on the first frame after the skip event: start 100 with length 50 gives frame 150. The
    // sounds there are stopped.
    setCurrentFrame(tpl->m_startFrame + tpl->m_length, 0, 1);
}

// Undoes what updatePlaying set up with the prompt. The flag lets both stop() and the skip itself
// call it, the second call doing nothing.
void SequencePlayerComponent::resetSkipSequence() {
    if (!m_skipPromptShown)
        return;
    m_skipPromptShown = 0;
    m_skipRequested[0] = m_skipRequested[1] = 0;
    if (GameManager* game = GameManager::instance()) {
        game->setInputModeForMenu(0);
        game->removeInputListener(this);
    }
    if (ContextIconsManager* icons = ContextIconsManager::instance())
        icons->hide();
}

} // namespace ZOK
