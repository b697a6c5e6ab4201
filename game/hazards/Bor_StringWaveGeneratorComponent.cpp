/*
 * Drives waves along a string frieze: each frame it works out a fade, finds a string if none is
 * linked, shapes the waves and hands their shapers to the frieze's fluid layers. Update holds the
 * frame order: state and fade first, then the string search, then applyStringWave for each wave,
 * and last a sweep over m_waveApplications. The sweep is what takes a wave off a frieze, because
 * an entry not stamped with the current frame is unregistered there. Positions along the string
 * are dot products with m_stringDirection, and stringPoint turns them back into world points. The
 * wave list runs newest first, and only index 0 reports to the actor.
 */
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/FluidShaper.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_FluidShaper_Bump.h"
#include "game/hazards/Bor_FluidShaper_Spikes.h"
#include "game/hazards/Bor_WaveBallComponent.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {
// Seeds the minimum and maximum searches below, so the first real distance or coordinate replaces
// it.
constexpr f32 LargestFloat = 3.4028235e38f;
}

// Spikes and bumps begin with the same effect names, and the start and prepare effects share one
// too. SerializeImpl reads the six separately, so data can set them apart.
Bor_StringWaveGeneratorComponent_Template::Bor_StringWaveGeneratorComponent_Template()
    : m_startFXSpikes("Wave_DangerousStatic"), m_startFXBump("Wave_DangerousStatic"), m_moveFXSpikes("Wave_Move"),
      m_moveFXBump("Wave_Move"), m_prepareFXSpikes("Wave_DangerousStatic"), m_prepareFXBump("Wave_DangerousStatic") {}

void Bor_StringWaveGeneratorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The calls follow the order of the fields in the class and pass no names, so a value is
    // matched to its field by position. Adding, removing or swapping a call shifts what the later
    // fields read from existing data.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_syncToMetronome);
    serializer->Serialize(nullptr, m_metronomeOffset);
    serializer->Serialize(nullptr, m_metronomeBarScale);
    serializer->Serialize(nullptr, m_defaultWaveSpikes);
    serializer->Serialize(nullptr, m_waveHeight);
    serializer->Serialize(nullptr, m_metronomeWindow);
    serializer->Serialize(nullptr, m_dangerMinScaleY);
    serializer->Serialize(nullptr, m_coverWholeString);
    serializer->Serialize(nullptr, m_startDuration);
    serializer->Serialize(nullptr, m_startHoldDuration);
    serializer->Serialize(nullptr, m_spikeMargin);
    serializer->Serialize(nullptr, m_spawnOnEvent);
    serializer->Serialize(nullptr, m_maxWaves);
    serializer->Serialize(nullptr, m_stopWhenInactive);
    serializer->Serialize(nullptr, m_startAmplitude);
    serializer->Serialize(nullptr, m_clampSpikesToString);
    serializer->Serialize(nullptr, m_entryMargin);
    serializer->Serialize(nullptr, m_preparePulseAmplitude);
    serializer->Serialize(nullptr, m_preparePulseFrequency);
    serializer->Serialize(nullptr, m_startFXSpikes);
    serializer->Serialize(nullptr, m_startFXBump);
    serializer->Serialize(nullptr, m_moveFXSpikes);
    serializer->Serialize(nullptr, m_moveFXBump);
    serializer->Serialize(nullptr, m_prepareFXSpikes);
    serializer->Serialize(nullptr, m_prepareFXBump);
}

ActorComponent* Bor_StringWaveGeneratorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StringWaveGeneratorComponent();
}

// Must name the class that createComponent builds, since the two together tie this template to its
// component.
u32 Bor_StringWaveGeneratorComponent_Template::getComponentClassCRC() const {
    return Bor_StringWaveGeneratorComponent::GetClassCRCStatic();
}

// --- pure rules --------------------------------------------------------------------------

f32 Bor_StringWaveGeneratorComponent::startingFade(f32 t, f32 startAmplitude, f32 hold, f32 duration) {
    // A hold that is not above 0 counts as passed; a ramp with no length
    // (start not above the hold) jumps to full once the hold is over.
    if (hold > 0.f && t / hold <= 1.f)
        return startAmplitude;
    // The ramp starts where the hold ends. With start amplitude 0.1, hold 0.8 and duration 1, time
    // 0.4 gives 0.1. Time 0.9 gives k = 0.1 / 0.2 = 0.5, so the fade is 0.1 + 0.9 * 0.5 = 0.55.
    // The final clamp covers a frame that lands past the duration.
    const f32 held = hold > 0.f ? hold : 0.f;
    const f32 ramp = duration - held;
    if (!(ramp > 0.f))
        return 1.f;
    const f32 k = (t - held) / ramp;
    const f32 fade = startAmplitude + (1.f - startAmplitude) * k;
    return fade > 1.f ? 1.f : fade;
}

// The result is compared with the fade, not with the time. Hold 0.8 and duration 1 give 0.8, which
// the fade reaches only after the hold, well into the ramp. A duration of 0 or less gives 0, so no
// positive fade is held back.
f32 Bor_StringWaveGeneratorComponent::drawLayerThreshold(f32 hold, f32 duration) {
    return duration > 0.f ? hold / duration : 0.f;
}

f32 Bor_StringWaveGeneratorComponent::spikesCollisionMultiplier(i32 mode, u32 frame) {
    if (mode != 1)
        return 1.f;
    // Mode 1 steps through the three factors on successive frames: frame 6 gives -1, frame 7 gives
    // 0.1, frame 8 gives 1. The frame number is the only input, so generators that write the same
    // layer in one frame agree on the value.
    static const f32 cycle[3] = {-1.f, 0.1f, 1.f};
    return cycle[frame % 3];
}

// --- life --------------------------------------------------------------------------------

const Bor_StringWaveGeneratorComponent_Template* Bor_StringWaveGeneratorComponent::getGeneratorTemplate() const {
    return DynamicCast<Bor_StringWaveGeneratorComponent_Template>(m_template);
}

// Gives back the shaper references, takes the registrations off the friezes and then tells the
// linked frieze that the generator is gone. Friezes are looked up through their references, so one
// that no longer resolves is skipped.
Bor_StringWaveGeneratorComponent::~Bor_StringWaveGeneratorComponent() {
    while (!m_waves.empty()) {
        if (m_waves.back().m_shaper)
            m_waves.back().m_shaper->release();
        m_waves.pop_back();
    }
    for (u32 i = 0; i < m_waveApplications.size(); ++i) {
        const WaveApplication& app = m_waveApplications[i];
        if (Frise* f = DynamicCast<Frise>(app.m_frieze.getObject()))
            f->unregisterFluidShaper(app.m_layer, app.m_shaper);
    }
    m_waveApplications.clear();
    invalidateRelatedFrieze();
}

// The value read here reaches m_enabled only in onActorLoaded, so changing it later has no effect
// on a running generator until the next load.
void Bor_StringWaveGeneratorComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_startEnabled);
}

void Bor_StringWaveGeneratorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventSpawnWave::GetClassCRCStatic(), this);
    m_fade = 1.f;
    // An actor with a wave ball component turns off this component's own string search in Update.
    m_noWaveBall = m_actor->GetComponent<Bor_WaveBallComponent>() == nullptr;
    setState(State_On);
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    // The permanent wave is made here without a look at m_enabled, so a generator that starts
    // disabled still owns its wave. Its first Update then moves it from on to off, provided
    // m_stopWhenInactive is set.
    if (tpl && !tpl->m_spawnOnEvent)
        createNewDefaultWave();
    m_enabled = m_startEnabled;
}

// stopWaveFX also resets the handles, and that lets updateWaveFX start the effects again once
// updates resume.
void Bor_StringWaveGeneratorComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    for (u32 i = 0; i < m_waves.size(); ++i)
        stopWaveFX(m_waves[i]);
}

void Bor_StringWaveGeneratorComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // A toggle trigger flips the current value and ignores m_activated, while a plain trigger sets
    // the value from it. Only m_enabled changes here, and the state follows in the next Update.
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_toggle)
            m_enabled = m_enabled ? 0 : 1;
        else
            m_enabled = trigger->m_activated ? 1 : 0;
    } else if (const Bor_EventSpawnWave* spawn = DynamicCast<Bor_EventSpawnWave>(event)) {
        // The event's fields map to type, speed, prepare time and start-behind flag, in that
        // order. A disabled generator, or one that keeps a permanent wave, drops the request
        // instead of queuing it.
        const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
        if (m_enabled && tpl && tpl->m_spawnOnEvent)
            createNewWave(i32(spawn->m_waveType), spawn->m_float0, spawn->m_float1, spawn->m_value);
    }
}

// --- waves -------------------------------------------------------------------------------

void Bor_StringWaveGeneratorComponent::createNewDefaultWave() {
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    createNewWave(tpl && tpl->m_defaultWaveSpikes ? Wave_Spikes : Wave_Bump, 0.f, 0.f, 0);
}

void Bor_StringWaveGeneratorComponent::stopWaveFX(FluidShaperDesc& desc) {
    // The controller is fetched again because the cached pointer may be out of date by the time
    // effects have to stop. With no controller the handles are still cleared, so no later call
    // uses them.
    if (m_actor)
        m_fxController = m_actor->GetComponent<FXControllerComponent>();
    if (!m_fxController) {
        desc.m_waveFX = desc.m_prepareFX = NoFX;
        return;
    }
    if (desc.m_waveFX != NoFX)
        m_fxController->stopFX(desc.m_waveFX, 0);
    if (desc.m_prepareFX != NoFX)
        m_fxController->stopFX(desc.m_prepareFX, 0);
    desc.m_waveFX = desc.m_prepareFX = NoFX;
}

void Bor_StringWaveGeneratorComponent::createNewWave(i32 type, f32 speed, f32 prepareTime, int startBehind) {
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl)
        return;
    // The type is checked before the limit, so a bad request does not cost the oldest wave its
    // place.
    if (type != Wave_Bump && type != Wave_Spikes)
        return;
    // A limit of 0 means no limit. With a limit of 8 and 8 waves alive, the one at the back goes
    // first, so the insert below brings the count back to 8. Its effects must stop before
    // pop_back, which destroys the handles along with the entry.
    if (tpl->m_maxWaves && m_waves.size() >= tpl->m_maxWaves) {
        FluidShaperDesc& oldest = m_waves.back();
        stopWaveFX(oldest);
        if (oldest.m_shaper)
            oldest.m_shaper->release();
        m_waves.pop_back();
    }
    FluidShaper* shaper = type == Wave_Spikes ? static_cast<FluidShaper*>(new Bor_FluidShaper_Spikes())
                                              : static_cast<FluidShaper*>(new Bor_FluidShaper_Bump());
    FluidShaperDesc desc;
    desc.m_type = type;
    desc.m_shaper = shaper;
    desc.m_prepareTime = prepareTime;
    desc.m_speed = speed;
    // Room is made before the insert: 8 places at first, then double when full, so 8 becomes 16.
    if (m_waves.capacity() < 8)
        m_waves.reserve(8);
    else if (m_waves.size() == m_waves.capacity())
        m_waves.reserve(m_waves.capacity() * 2);
    m_waves.insertAt(0, desc);
    // Taken only after the insert, since reserving and inserting can move the entries and leave an
    // earlier reference dangling.
    FluidShaperDesc& wave = m_waves[0];
    if (startBehind) {
        shaper->setRadius(m_actor ? m_actor->getScale().x : 1.f);
        // Places the wave so that its leading edge is just m_entryMargin past the actor. With
        // radius 2, margin 0.3 and a positive speed the offset is -1.7, and the front lies at -1.7
        // + 2 = 0.3. A negative speed mirrors this, and a speed of 0 leaves the wave centred on
        // the actor.
        const f32 entry = shaper->getRadius() - tpl->m_entryMargin;
        if (speed > 0.f)
            wave.m_offset = -entry;
        else if (speed < 0.f)
            wave.m_offset = entry;
        wave.m_startBehind = 1;
    }
    // The list holds this reference, and it is paired with the release when the wave is dropped or
    // the component is destroyed.
    shaper->addRef();
    // A time step of 0 fills in axis, position, radius and height without moving the wave or using
    // up its prepare time. As the new wave has index 0, this also notifies the actor at once.
    setShaperDynamicParameters(0, 0.f);
}

// Restarts the state clock even if the state stays the same, and ends the effect of the previous
// state. A new effect plays only on entering the starting state, for a permanent wave with a
// linked string; spawned waves have their prepare effect instead.
void Bor_StringWaveGeneratorComponent::setState(i32 s) {
    m_state = s;
    m_stateTime = 0.f;
    if (m_stateFX != NoFX) {
        if (m_actor)
            m_fxController = m_actor->GetComponent<FXControllerComponent>();
        if (m_fxController)
            m_fxController->stopFX(m_stateFX, 0);
        m_stateFX = NoFX;
    }
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    if (s != State_Starting || !m_fxController || !tpl || tpl->m_spawnOnEvent || m_waves.empty() ||
        !m_relatedFrieze.isValid())
        return;
    const FluidShaperDesc& newest = m_waves[0];
    m_stateFX = m_fxController->playFX(newest.m_type == Wave_Spikes ? tpl->m_startFXSpikes : tpl->m_startFXBump);
    if (m_stateFX != NoFX && newest.m_shaper)
        m_fxController->setFXPos(m_stateFX, stringPoint(newest.m_shaper->getPosition()));
}

// m_stringOrigin is the point of the edge's line where the projection is 0, not an end of the
// string. With origin (0, 3) and direction (1, 0), s = 4 gives (4, 3). The height z is that of the
// edge's first point.
Vec3d Bor_StringWaveGeneratorComponent::stringPoint(f32 s) const {
    return Vec3d(m_stringOrigin.x + s * m_stringDirection.x, m_stringOrigin.y + s * m_stringDirection.y,
                 m_stringOrigin.z);
}

Frise* Bor_StringWaveGeneratorComponent::resolveRelatedFrieze() const {
    if (!m_relatedFrieze.isValid())
        return nullptr;
    return DynamicCast<Frise>(m_relatedFrieze.getObject());
}

void Bor_StringWaveGeneratorComponent::sendNotification(i32 type, f32 fade, bool excite, bool preparing) {
    if (!m_actor)
        return;
    // The event lives on the stack and is delivered during this call, so a receiver must copy what
    // it wants to keep.
    Bor_EventWaveGeneratorNotification note;
    note.setSender(m_actor->getRef());
    note.m_waveType = u32(type);
    note.m_fade = fade;
    note.m_excite = excite ? 1 : 0;
    note.m_preparing = preparing ? 1 : 0;
    m_actor->onEvent(&note);
}

void Bor_StringWaveGeneratorComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl || !m_actor)
        return;
    m_stateTime += dt;
    bool active = m_enabled != 0;
    if (active && tpl->m_syncToMetronome) {
        // With no metronome the bar value is 0, so a window of 0 or more leaves the generator
        // active. With a window of 0.1, a bar value of 0.05 is active and 0.5 is not.
        const MetronomeManager* metronomes = MetronomeManager::instance();
        const f32 bar = metronomes ? metronomes->getBarPercentage(tpl->m_metronomeOffset, tpl->m_metronomeBarScale, 1,
                                                                  MetronomeType_Game)
                                   : 0.f;
        active = bar <= tpl->m_metronomeWindow;
    }
    m_fade = 1.f;
    const bool running = active || !tpl->m_stopWhenInactive;
    // A change of state made here takes effect on the fade in the next frame. On the frame that
    // leaves the off state the fade is still 0, and on the frame that leaves the on state it is
    // still 1.
    switch (m_state) {
    case State_Off:
        m_fade = 0.f;
        if (running)
            setState(State_Starting);
        break;
    case State_Starting:
        m_fade = startingFade(m_stateTime, tpl->m_startAmplitude, tpl->m_startHoldDuration, tpl->m_startDuration);
        if (!running)
            setState(State_Off);
        else if (m_stateTime >= tpl->m_startDuration)
            setState(State_On);
        break;
    case State_On:
        m_fade = 1.f;
        if (!running)
            setState(State_Off);
        break;
    default:
        break;
    }

    if (!m_relatedFrieze.isValid() && m_noWaveBall) {
        const u32 frame = FrameClock::main().getFrameCount();
        const World* world = m_actor->getWorld();
        const u32 scenes = world ? world->getScenes().size() : 0;
        // The unsigned subtraction stays right when the frame counter wraps: a last search at
        // 0xFFFFFFF0 and a current frame of 5 give 21. NewStamp means that no search has run yet,
        // and is tested first so that the first search does not wait.
        if (m_searchEveryFrame || m_lastSearchFrame == NewStamp || frame - m_lastSearchFrame >= SearchInterval ||
            scenes != m_lastSearchSceneCount) {
            m_lastSearchFrame = frame;
            m_lastSearchSceneCount = scenes;
            computeRelatedFrieze();
        }
    }

    // Only this branch advances the waves, so travelling waves stay frozen at their offsets while
    // the generator is stopped and go on from there later. In the other branch nothing is stamped,
    // so the sweep below takes the shapers off the frieze, and the actor is told that there is
    // nothing to excite.
    if (running) {
        Frise* frieze = resolveRelatedFrieze();
        for (u32 i = 0; i < m_waves.size(); ++i)
            applyStringWave(i, frieze);
    } else {
        sendNotification(Wave_Spikes, m_fade, false, false);
        for (u32 i = 0; i < m_waves.size(); ++i)
            updateWaveFX(i, true);
    }

    const u32 frame = FrameClock::main().getFrameCount();
    // Must come after the waves are applied, or live waves would still carry last frame's stamp
    // and be removed. This one pass covers a stopped generator, a dropped wave and a change of
    // string. The index moves on only past kept entries, because a removal brings another entry to
    // the same place.
    for (u32 i = 0; i < m_waveApplications.size();) {
        const WaveApplication& app = m_waveApplications[i];
        if (app.m_frame == frame) {
            ++i;
            continue;
        }
        if (Frise* f = DynamicCast<Frise>(app.m_frieze.getObject()))
            f->unregisterFluidShaper(app.m_layer, app.m_shaper);
        m_waveApplications.removeAt(i);
    }
}

void Bor_StringWaveGeneratorComponent::applyStringWave(u32 i, Frise* frieze) {
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    // Movement uses the frame clock's time here, not the dt that Update received.
    const f32 frameTime = FrameClock::main().getFrameTime();
    // The shape is brought up to date before it is registered, so the frieze gets this frame's
    // position and height.
    setShaperDynamicParameters(i, frameTime);
    FluidShaperDesc& desc = m_waves[i];
    if (desc.m_type == Wave_Spikes) {
        desc.m_shaper->addTimeSlice(frameTime);
        desc.m_shaper->setMargin(tpl->m_spikeMargin);
        if (frieze) {
            const FriseConfig* config = frieze->getConfig();
            const i32 mode = config ? config->m_stringCollisionSides : 0;
            // The multiplier belongs to the layer, not to one wave, so several spike waves write
            // the same value. A frieze with no config counts as mode 0, which gives 1.
            frieze->setFluidLayerCollisionHeightMultiplier(
                SpikesLayer, spikesCollisionMultiplier(mode, FrameClock::main().getFrameCount()));
        }
    }
    if (frieze)
        registerWaveApplication(frieze, desc);
}

// Keeps one entry per frieze, layer and shaper, however many frames the wave lives. The shaper is
// passed to the frieze again each time, while the list only remembers what has to be undone; the
// frame stamp at the end saves the entry from the sweep in Update.
void Bor_StringWaveGeneratorComponent::registerWaveApplication(Frise* frieze, const FluidShaperDesc& desc) {
    const u32 layer = desc.m_type == Wave_Spikes ? SpikesLayer : BumpLayer;
    const ObjectRef ref = frieze->getRef();
    u32 i = 0;
    for (; i < m_waveApplications.size(); ++i) {
        const WaveApplication& app = m_waveApplications[i];
        if (app.m_frieze == ref && app.m_layer == layer && app.m_shaper == desc.m_shaper)
            break;
    }
    if (i == m_waveApplications.size()) {
        WaveApplication app;
        app.m_frieze = ref;
        app.m_layer = layer;
        app.m_shaper = desc.m_shaper;
        m_waveApplications.push_back(app);
    }
    frieze->registerFluidShaper(layer, desc.m_shaper);
    m_waveApplications[i].m_frame = FrameClock::main().getFrameCount();
}

void Bor_StringWaveGeneratorComponent::refreshProjection(const Frise* frieze) {
    const u32 frame = FrameClock::main().getFrameCount();
    // The waves share one axis, so one walk over the string's points serves them all within a
    // frame.
    if (m_projectionFrame == frame && m_projectionFrieze == frieze)
        return;
    m_projectionFrame = frame;
    m_projectionFrieze = frieze;
    m_projectionValid =
        getFriezeProjectionOnEdge(*frieze, m_stringDirection, m_projectionMin, m_projectionMax, m_projectionCentre);
}

// Turns the wave's stored offset and timers, the actor's position and scale, and the current fade
// into the shaper's settings. It runs once at creation with dt 0 and then once per running frame.
// For index 0 it also decides and sends the notification.
void Bor_StringWaveGeneratorComponent::setShaperDynamicParameters(u32 i, f32 dt) {
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl || !m_actor || i >= m_waves.size())
        return;
    FluidShaperDesc& desc = m_waves[i];
    FluidShaper* shaper = desc.m_shaper;
    shaper->setAxis(m_stringDirection);
    const Frise* frieze = resolveRelatedFrieze();
    f32 min = 0.f, max = 0.f;
    Vec2d centre(0.f, 0.f);
    if (frieze) {
        refreshProjection(frieze);
        min = m_projectionMin;
        max = m_projectionMax;
        centre = m_projectionCentre;
    }
    // Stored before updateWaveFX runs below, which uses the range to tell whether the wave touches
    // the string. With no string both ends are 0.
    desc.m_stringMin = min;
    desc.m_stringMax = max;
    f32 pulse = 1.f;
    bool excite = false;
    bool preparing = false;
    if (tpl->m_coverWholeString) {
        shaper->setPosition(centre);
        // A string that spans 2 to 10 on the axis gets radius 4. In this mode offset, speed and
        // prepare time are left alone, so the wave does not travel.
        shaper->setRadius((max - min) * 0.5f);
        excite = m_state != State_Off;
    } else {
        if (tpl->m_clampSpikesToString && desc.m_type == Wave_Spikes) {
            // The limits lie one radius outside the string, so a row of spikes can slide fully off
            // either end: a string from 0 to 10 with radius 2 allows -2 to 12.
            shaper->setMinPosition(min - shaper->getRadius());
            shaper->setMaxPosition(max + shaper->getRadius());
        }
        shaper->setPosition(m_actor->get2DPos());
        const f32 previousOffset = desc.m_offset;
        // A preparing wave stays in place and pulses in height, and starts to move in the first
        // frame that begins with no time left. The factor swings between 0 and twice the
        // amplitude: with amplitude 2, frequency 5 and 0.1 left it is 2 * (1 + sin 0.5), about
        // 2.96.
        if (desc.m_prepareTime > 0.f) {
            desc.m_prepareTime -= dt;
            pulse = tpl->m_preparePulseAmplitude * (1.f + std::sin(desc.m_prepareTime * tpl->m_preparePulseFrequency));
        } else {
            desc.m_offset += desc.m_speed * dt;
        }
        // The offset is relative to the actor, so it has to be added after setPosition has put the
        // shaper at the actor. A wave therefore follows an actor that moves.
        shaper->setPositionValue(shaper->getPosition() + desc.m_offset);
        shaper->setRadius(m_actor->getScale().x);
        if (i == 0)
            excite = decideIfMustSendExciterMessageToWaveBall(frieze, desc, previousOffset, preparing);
    }
    updateWaveFX(i, false);
    // Bumps take their height from the actor's vertical scale, so scaling the actor raises or
    // flattens them. Spikes ignore it. A bump with scale 0.5, wave height 2 and full fade gets 1.
    const f32 vertical = desc.m_type == Wave_Spikes ? 1.f : m_actor->getScale().y;
    const f32 y = pulse * m_fade * vertical * tpl->m_waveHeight;
    // An infinite or undefined product becomes a flat wave instead of reaching the fluid.
    shaper->setYScale(std::isfinite(y) ? y : 0.f);
    const bool drawMark = vertical >= tpl->m_dangerMinScaleY &&
                          !(m_fade < drawLayerThreshold(tpl->m_startHoldDuration, tpl->m_startDuration));
    shaper->setMarksDrawLayer(drawMark ? 1 : 0);
    // Collision waits for the full fade, while the draw mark comes at the lower threshold. During
    // the last part of the ramp a wave can thus be marked for drawing but not yet for collision.
    shaper->setMarksCollisionLayer(m_fade >= 1.f ? 1 : 0);
    if (i == 0) {
        // Keeps the raw decision. The notification is stricter, as it also needs the draw mark and
        // a wave that is no longer preparing.
        m_lastExcite = excite;
        sendNotification(desc.m_type, m_fade, drawMark && excite && !preparing, preparing);
    }
}

bool Bor_StringWaveGeneratorComponent::decideIfMustSendExciterMessageToWaveBall(const Frise* frieze,
                                                                                const FluidShaperDesc& desc,
                                                                                f32 previousOffset,
                                                                                bool& preparing) const {
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    bool passes = false;
    if (frieze) {
        const FluidShaper* shaper = desc.m_shaper;
        const f32 x = m_actor->get2DPos().dot(shaper->getAxis());
        f32 lo = 0.f, hi = 0.f;
        // Trims the leading side by the same margin that createNewWave used to place the wave.
        // With radius 2, margin 0.3 and offset -1.7 the upper limit is -1.7 + 2 - 0.3 = 0 relative
        // to the actor, so the wave reaches the actor just as it spawns.
        if (desc.m_startBehind) {
            if (desc.m_speed > 0.f)
                hi = tpl->m_entryMargin;
            else if (desc.m_speed < 0.f)
                lo = tpl->m_entryMargin;
        }
        const f32 p = shaper->getPosition();
        const f32 r = shaper->getRadius();
        passes = p - r + lo <= x && x <= p + r - hi;
        preparing = desc.m_prepareTime > 0.f;
    } else {
        // With no string the test is whether the offset went through 0 in this step: from -0.1 to
        // 0.1 passes, from 0.1 to 0.3 does not. A wave resting at offset 0 passes each time.
        passes = previousOffset <= 0.f && 0.f <= desc.m_offset;
        preparing = false;
    }
    return passes && m_state != State_Off;
}

void Bor_StringWaveGeneratorComponent::updateWaveFX(u32 i, bool stop) {
    if (!m_fxController || i >= m_waves.size())
        return;
    const Bor_StringWaveGeneratorComponent_Template* tpl = getGeneratorTemplate();
    FluidShaperDesc& desc = m_waves[i];
    const FluidShaper* shaper = desc.m_shaper;
    const f32 reach = shaper->getRadius() + shaper->getMargin();
    const f32 p = shaper->getPosition();
    // An overlap test on the axis, with the margin widening the wave. A new wave's range is
    // inverted, lowest above highest, so it touches nothing until the string has been measured.
    const bool onString = p - reach <= desc.m_stringMax && p + reach >= desc.m_stringMin;
    const bool spikes = desc.m_type == Wave_Spikes;
    // At most one of the two effects runs. Each is started only when its handle is empty,
    // otherwise it would be started again on each frame. Leaving the string, a stop request or any
    // state but on ends both.
    if (onString && !stop && m_state == State_On && tpl) {
        if (desc.m_prepareTime > 0.f) {
            if (desc.m_waveFX != NoFX)
                m_fxController->stopFX(desc.m_waveFX, 0);
            desc.m_waveFX = NoFX;
            if (desc.m_prepareFX == NoFX)
                desc.m_prepareFX = m_fxController->playFX(spikes ? tpl->m_prepareFXSpikes : tpl->m_prepareFXBump);
        } else {
            if (desc.m_prepareFX != NoFX)
                m_fxController->stopFX(desc.m_prepareFX, 0);
            desc.m_prepareFX = NoFX;
            if (desc.m_waveFX == NoFX)
                desc.m_waveFX = m_fxController->playFX(spikes ? tpl->m_moveFXSpikes : tpl->m_moveFXBump);
        }
    } else {
        if (desc.m_waveFX != NoFX)
            m_fxController->stopFX(desc.m_waveFX, 0);
        if (desc.m_prepareFX != NoFX)
            m_fxController->stopFX(desc.m_prepareFX, 0);
        desc.m_waveFX = desc.m_prepareFX = NoFX;
    }
    // The position is renewed on each call so that the effect travels with the wave. It needs a
    // linked string, because stringPoint relies on that string's origin and direction.
    if (m_relatedFrieze.isValid()) {
        const Vec3d at = stringPoint(p);
        if (desc.m_waveFX != NoFX)
            m_fxController->setFXPos(desc.m_waveFX, at);
        if (desc.m_prepareFX != NoFX)
            m_fxController->setFXPos(desc.m_prepareFX, at);
    }
}

// --- the string --------------------------------------------------------------------------

i32 Bor_StringWaveGeneratorComponent::projectOnPointList(const Frise& frieze, const Vec2d& position, f32& ratio,
                                                         Vec2d& direction, f32& distance, Vec3d& origin) {
    const PolyPointList& points = frieze.getPointsList();
    const u32 count = points.getPosCount();
    i32 best = -1;
    f32 bestDistance = LargestFloat;
    Vec3d bestA, bestB;
    for (u32 i = 0; i + 1 < count; ++i) {
        if (u32(points.getHoleAt(i)) & u32(PolyLineEdge::Hole_Visual))
            continue;
        const Vec3d a = frieze.transformPos(Vec3d(points.getPosAt(i), 0.f), 1);
        const Vec3d b = frieze.transformPos(Vec3d(points.getPosAt(i + 1), 0.f), 1);
        const f32 d = std::fabs(PointSignedDistToSegment(position, a.truncateTo2D(), b.truncateTo2D()));
        if (d < bestDistance) {
            bestDistance = d;
            best = i32(i);
            bestA = a;
            bestB = b;
        }
    }
    if (best < 0)
        return -1;
    const Vec2d a = bestA.truncateTo2D();
    const Vec2d ab = bestB.truncateTo2D() - a;
    const f32 len2 = ab.sqrnorm();
    // An edge shorter than about 0.00001 gets a zero direction instead of a division by almost
    // nothing. The origin is then its first point and the ratio is 0.
    direction = len2 <= 1e-10f ? Vec2d(0.f, 0.f) : ab * (1.f / std::sqrt(len2));
    // Slides the edge's start back along its line to where the projection is 0. An edge from (2,
    // 3) to (6, 3) has direction (1, 0) and along = 2, so the origin is (0, 3). For the position
    // (5, 4) the ratio is 3 / 4 = 0.75; it is not clamped and leaves 0 to 1 beyond the ends.
    const f32 along = a.dot(direction);
    origin = Vec3d(a.x - along * direction.x, a.y - along * direction.y, bestA.z);
    const f32 len = std::sqrt(len2);
    ratio = len2 <= 1e-10f ? 0.f : (position - a).dot(direction) / len;
    distance = bestDistance;
    return best;
}

bool Bor_StringWaveGeneratorComponent::getFriezeProjectionOnEdge(const Frise& frieze, const Vec2d& axis, f32& min,
                                                                 f32& max, Vec2d& centre) {
    const PolyPointList& points = frieze.getPointsList();
    const u32 count = points.getPosCount();
    min = LargestFloat;
    max = -LargestFloat;
    Vec2d lo(LargestFloat, LargestFloat), hi(-LargestFloat, -LargestFloat);
    bool any = false;
    for (u32 i = 0; i + 1 < count; ++i) {
        if (u32(points.getHoleAt(i)) & u32(PolyLineEdge::Hole_Visual))
            continue;
        // Both ends of a counted edge are visited, so a point next to a hole still counts through
        // its visible edge. Points shared by two edges come up twice, which does not alter a
        // minimum or maximum.
        for (u32 k = i; k <= i + 1; ++k) {
            const Vec2d p = frieze.transformPos(Vec3d(points.getPosAt(k), 0.f), 1).truncateTo2D();
            const f32 s = p.dot(axis);
            min = s < min ? s : min;
            max = s > max ? s : max;
            lo = Vec2d(p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y);
            hi = Vec2d(p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y);
        }
        any = true;
    }
    if (!any) {
        centre = Vec2d(0.f, 0.f);
        return false;
    }
    // This is the middle of the bounding box, not the average of the points: an edge from (0, 0)
    // to (4, 2) gives (2, 1).
    centre = (lo + hi) * 0.5f;
    return true;
}

void Bor_StringWaveGeneratorComponent::computeRelatedFrieze() {
    ++m_searchCount;
    World* world = m_actor ? m_actor->getWorld() : nullptr;
    if (!world) {
        invalidateRelatedFrieze();
        return;
    }
    // The initial position is used, so an actor that has moved since still finds the string it was
    // placed on. The box reaches 1 unit to each side and rejects far friezes before their edges
    // are measured.
    const Vec3d at = m_actor->getWorldInitialPos();
    const Vec2d boxMin(at.x - 1.f, at.y - 1.f), boxMax(at.x + 1.f, at.y + 1.f);
    Frise* found = nullptr;
    f32 best = LargestFloat;
    const World::SceneList& scenes = world->getScenes();
    for (u32 s = 0; s < scenes.size(); ++s) {
        if (!scenes[s])
            continue;
        const Scene::FriseList& friezes = scenes[s]->getFriezes();
        for (u32 k = 0; k < friezes.size(); ++k) {
            Frise* f = friezes[k];
            const FriseConfig* config = f ? f->getConfig() : nullptr;
            if (!config || config->m_buildMethod != FriseConfig::Build_String)
                continue;
            const AABB& box = f->updateAbsoluteAABB();
            // A box whose minimum lies above its maximum holds nothing and is skipped.
            if (box.m_min.x > box.m_max.x || box.m_min.y > box.m_max.y)
                continue;
            if (box.m_max.x < boxMin.x || box.m_min.x > boxMax.x || box.m_max.y < boxMin.y || box.m_min.y > boxMax.y)
                continue;
            f32 ratio = 0.f, distance = 0.f;
            Vec2d direction;
            Vec3d origin;
            if (projectOnPointList(*f, at.truncateTo2D(), ratio, direction, distance, origin) < 0)
                continue;
            // Direction and origin are stored together with the candidate, so after the loops they
            // belong to the frieze that was found. If nothing is found they keep their earlier
            // values.
            if (distance < best) {
                best = distance;
                found = f;
                m_stringDirection = direction;
                m_stringOrigin = origin;
            }
        }
    }
    if (!found) {
        invalidateRelatedFrieze();
        return;
    }
    m_relatedFrieze = found->getRef();
    EventOnLinkedToWaveGenerator link;
    link.setSender(m_actor->getRef());
    link.setLinked(1);
    link.setGenerator(m_actor->getRef());
    found->onEvent(&link);
}

void Bor_StringWaveGeneratorComponent::invalidateRelatedFrieze() {
    // The frieze is told before the reference is cleared, since the reference is the only way to
    // reach it. Clearing it makes Update search again. Shapers already registered are not touched
    // here; the sweep in Update or the destructor removes them.
    if (Frise* f = resolveRelatedFrieze()) {
        EventOnLinkedToWaveGenerator link;
        if (m_actor)
            link.setSender(m_actor->getRef());
        link.setLinked(0);
        link.setGenerator(m_actor ? m_actor->getRef() : ObjectRef());
        f->onEvent(&link);
    }
    m_relatedFrieze = ObjectRef();
}

} // namespace ZOK
