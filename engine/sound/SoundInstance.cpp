/*
 * Runs a sound from its start to its release and limits how many run at once. setParams draws
 * volume, pitch and delay from a template, play starts the voice or enters Waiting, update ends
 * the delay and applies fades and modifiers, stop fades or ends the voice, and clear frees the
 * instance. Regular sounds start and stop through SoundAdapter by handle, streamed ones through
 * MusicManager by template name. m_time serves as the clock for the delay and for both fades.
 * InstanceLimiter keeps a list of started instances and stops them through their owner's
 * SoundComponent.
 */
#include "engine/sound/SoundInstance.h"

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/resources/Resource.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundModifier.h"

namespace ZOK {

namespace {

f32 clampf(f32 v, f32 lo, f32 hi) {
    if (!(v >= lo)) // NaN goes to the low end
        return lo;
    return v > hi ? hi : v;
}

const SoundDescriptor_Template* templateOf(const SoundDescriptor* d) { return d ? d->getTemplate() : nullptr; }

// The owner is resolved anew on each call, so callers must accept null once the actor is gone or
// if it has no sound component.
SoundComponent* soundComponentOf(ObjectRef owner) {
    Actor* actor = ActorRef(owner).getActor();
    return actor ? actor->GetComponent<SoundComponent>() : nullptr;
}

} // namespace

// This name is also the key under which streamed music is added, played, set in volume and
// removed, so instances of one template address the same music entry.
StringID SoundInstance::templateName() const {
    const SoundDescriptor_Template* t = templateOf(m_descriptor);
    return t ? t->m_name : StringID();
}

const SafeArray<Input>& SoundInstance::getInputs() const {
    // The empty array is static because the method returns a reference, which has to outlive the
    // call.
    static const SafeArray<Input> s_none;
    if (const SoundComponent* component = soundComponentOf(m_owner))
        return component->getInputs();
    return s_none;
}

// Without a template only the sound is filled in and the other fields keep what the caller had.
// With templateBus true the bus override is ignored and the template's category is used.
void SoundInstance::fillSourceInfo(SourceInfo& info, Sound* sound, bool templateBus) const {
    const SoundDescriptor_Template* t = templateOf(m_descriptor);
    info.m_sound = sound;
    if (!t)
        return;
    const SoundParams& p = t->getParams();
    info.m_loop = p.m_loop;
    info.m_channels = p.m_channels;
    info.m_factorA = 1.f;
    info.m_factorB = 1.f;
    info.m_stream = t->m_stream;
    info.m_usePitch = p.usePitch() ? 1 : 0;
    info.m_useFilter = p.useFilter() ? 1 : 0;
    info.m_bus = templateBus ? t->m_category : m_descriptor->getBus();
}

// Does not store the descriptor: m_descriptor, m_stream and m_handle are left as they are, though
// the other methods rely on them. A null descriptor or template changes nothing, not even the old
// modifiers.
void SoundInstance::setParams(ObjectRef owner, const SoundDescriptor* descriptor) {
    const SoundDescriptor_Template* t = templateOf(descriptor);
    if (!t)
        return;
    const SoundParams& p = t->getParams();
    m_modifiers.clear();
    // The pointers are borrowed from the template's parameters, which own them, so the template
    // must outlive their use here.
    for (SoundModifier* m : p.m_modifiers)
        if (m)
            m_modifiers.push_back(m);
    m_owner = owner;
    const SoundComponent* component = soundComponentOf(owner);
    m_componentVolume = component ? component->getVolume() : 1.f;
    Seeder& seeder = Seeder::getSharedSeeder();
    // Both ends of the range are scaled by the template's volume. With a range of 0.5 to 1 and a
    // template volume of 0.8, a is 0.4 and b is 0.8, so a draw of 0.5 gives 0.6.
    const f32 a = p.m_volumeMin.getValue() * t->m_volume.getValue();
    const f32 b = p.m_volumeMax.getValue() * t->m_volume.getValue();
    m_volume = a + (b - a) * seeder.GetFloat();
    m_pitch = p.m_pitchMin + (p.m_pitchMax - p.m_pitchMin) * seeder.GetFloat();
    m_fadeInTime = p.m_fadeInTime;
    m_fadeOutTime = p.m_fadeOutTime;
    m_filterType = p.m_filterType;
    m_filterFrequency = p.m_filterFrequency;
    m_filterQuality = p.m_filterQuality;
    m_loop = p.m_loop;
    const f32 r = p.m_delayRandom;
    // The random part spreads to both sides of the delay: delay 1, random 0.5 and a draw of 0.25
    // give 0.75. A negative or NaN result becomes 0, which means no wait.
    m_delay = p.m_delay + (-r + 2.f * r * seeder.GetFloat());
    if (!(m_delay > 0.f))
        m_delay = 0.f;
    m_syncMusic = p.m_syncMusic;
    m_syncDivision = p.m_syncDivision;
}

// Pans add up and only the sum is limited, so 0.8 and 0.6 give 1, while 0.8, 0.6 and -0.9 give
// 0.5.
void SoundInstance::sendPan() {
    f32 pan = 0.f;
    for (const SoundModifier* m : m_modifiers)
        pan += m->getPan(this);
    if (SoundAdapter* adapter = SoundAdapter::instance())
        adapter->setPan(u32(m_handle), clampf(pan, -1.f, 1.f));
}

// Each modifier receives the pitch built up by those before it, so their order can matter. The
// limit applies after every step, and the drawn m_pitch is multiplied in last, unseen by the
// modifiers.
void SoundInstance::sendPitch() {
    f32 p = 1.f;
    for (const SoundModifier* m : m_modifiers)
        p = clampf(p * m->getPitch(this, p), MinPitch, MaxPitch);
    if (SoundAdapter* adapter = SoundAdapter::instance())
        adapter->setPitch(u32(m_handle), clampf(p * m_pitch, MinPitch, MaxPitch));
}

// Runs once for a sound without delay and a second time from update when a delay ends. Pan, pitch
// and volume are sent before the voice starts, so that it does not begin with other values.
void SoundInstance::play() {
    m_screenKnown = false;
    if (m_state == State_Stopping)
        m_time = m_fadeInTime > 0.f ? m_fadeOutTime * (m_fadeInTime - m_time) / m_fadeInTime : 0.f;
    else
        m_time = 0.f;
    m_state = State_Playing;
    SoundAdapter* adapter = SoundAdapter::instance();
    sendPan();
    sendPitch();
    if (m_fadeInTime > 0.f) {
        // A fade-in starts silent; update raises the volume from there.
        m_startVolume = 0.f;
    } else {
        f32 v = 1.f;
        for (const SoundModifier* m : m_modifiers)
            v *= m->getVolume(this, v);
        m_startVolume = clampf(v * m_volume * m_componentVolume, 0.f, 1.f);
    }
    if (!m_stream && adapter)
        adapter->setVolume(u32(m_handle), m_startVolume);
    // The start is only postponed here. update sets m_delay to 0 before it calls play again,
    // otherwise the sound would return to Waiting each time.
    if (m_delay > 0.f) {
        m_state = State_Waiting;
        return;
    }
    MusicManager* music = MusicManager::instance();
    if (m_stream) {
        const SoundDescriptor_Template* t = templateOf(m_descriptor);
        if (music && t && !t->m_files.empty()) {
            music->addMusic(t->m_name, t->m_files[0], t->m_category);
            music->play(t->m_name, 0.f, m_startVolume, m_loop);
        }
        return;
    }
    // If the metronome takes the sound, it must not also be started directly. Without sync values
    // or a music manager, or when the manager declines, the sound starts at once.
    if (m_syncMusic != 0xFFFFFFFF && m_syncDivision != 0xFFFFFFFF && music &&
        music->playSyncWithMetronome(u32(m_handle), m_syncMusic, m_syncDivision, m_startVolume))
        return;
    if (adapter)
        adapter->play(u32(m_handle));
}

// Meant to run once per step with the elapsed time. Volume is rebuilt from the fade factor, the
// modifiers, the drawn volume and the component's volume, so nothing accumulates between calls.
void SoundInstance::update(f32 dt) {
    // An instance waiting for its delay may have no handle yet, so it is let through; others
    // without one have nothing to update.
    if ((m_handle == NoHandle && m_state != State_Waiting) || !isPlaying())
        return;
    m_screenKnown = false;
    SoundAdapter* adapter = SoundAdapter::instance();
    MusicManager* music = MusicManager::instance();
    f32 f = 1.f;
    if (m_state == State_Waiting) {
        if (m_time > m_delay) {
            m_delay = 0.f;
            m_state = State_Playing;
            const SoundDescriptor_Template* t = templateOf(m_descriptor);
            // The file is chosen when the delay ends. NoSound is the largest u32, so it fails the
            // bounds test below and leaves the sound null.
            const u32 index = m_descriptor ? m_descriptor->getSoundIndex() : SoundDescriptor::NoSound;
            Sound* sound = nullptr;
            if (t && index < t->getResources().size())
                sound = DynamicCast<Sound>(t->getResources()[index].getResource());
            if (sound && adapter) {
                SourceInfo info;
                fillSourceInfo(info, sound, false);
                m_sound = sound;
                m_handle = i32(adapter->createSource(&info));
                play();
            } else {
                // Nothing to start: the instance no longer plays.
                m_handle = NoHandle;
                return;
            }
        }
    }
    if (m_state == State_Playing && m_fadeInTime > 0.f && m_time < m_fadeInTime) {
        f = clampf(m_time / m_fadeInTime, 0.f, 1.f);
    } else if (m_state == State_Stopping) {
        if (m_time < m_fadeOutTime) {
            // With a fade-out of 2 seconds, 0.5 seconds in gives a factor of 0.75. The division is
            // sound because m_time is below m_fadeOutTime in this branch and starts from 0 in
            // stop.
            f = clampf(1.f - m_time / m_fadeOutTime, 0.f, 1.f);
        } else {
            stopVoice();
            return;
        }
    }
    sendPan();
    for (const SoundModifier* m : m_modifiers)
        f *= m->getVolume(this, f);
    const f32 v = clampf(f * m_volume * m_componentVolume, 0.f, 1.f);
    if (m_stream) {
        if (music)
            music->setLinearVolume(templateName(), v);
    } else {
        if (adapter)
            adapter->setVolume(u32(m_handle), v);
        sendPitch();
    }
    // The clock advances after its use, so the first step of a fade sees time 0. While the music
    // is paused it stands still, which holds delays and fades too.
    if (!music || !music->isPaused())
        m_time += dt;
}

void SoundInstance::stop() {
    if (m_state == State_Free)
        return;
    // A regular sound still waiting for its delay has no voice to stop: its
    // start is called off, or it would begin after the stop.
    if (m_state == State_Waiting && !m_stream && m_handle == NoHandle) {
        // Playing without a handle makes isPlaying return false for a regular sound, so update no
        // longer reaches the delayed start.
        m_state = State_Playing;
        return;
    }
    if (m_fadeOutTime > 0.f) {
        // A repeated stop during the fade-out keeps the clock running rather than starting the
        // fade again.
        if (m_state != State_Stopping)
            m_time = 0.f;
        m_state = State_Stopping;
        return;
    }
    stopVoice();
}

// A streamed sound becomes Free here and loses its handle. A regular one keeps both state and
// handle, since clear still needs the handle to destroy the source.
void SoundInstance::stopVoice() {
    if (m_handle == NoHandle)
        return;
    if (m_stream) {
        if (MusicManager* music = MusicManager::instance()) {
            const StringID name = templateName();
            music->stop(name, 0.f);
            music->removeMusic(name);
        }
        m_state = State_Free;
        m_handle = NoHandle;
        return;
    }
    if (SoundAdapter* adapter = SoundAdapter::instance())
        adapter->stop(u32(m_handle));
}

// The source is destroyed first because that step needs m_stream and m_handle, which are reset
// below. The modifiers are only forgotten, not deleted.
void SoundInstance::clear() {
    if (!m_stream && m_handle != NoHandle)
        if (SoundAdapter* adapter = SoundAdapter::instance())
            adapter->destroySource(u32(m_handle));
    m_handle = NoHandle;
    m_state = State_Free;
    m_modifiers.clear();
    m_globalLimiter = nullptr;
    m_descriptorLimiter = nullptr;
    m_owner = ObjectRef();
    m_delay = 0.f;
    m_bone = -1;
    m_waitingForSound = false;
    m_holders = 0;
    m_sound = nullptr;
    m_descriptor = nullptr;
    m_stream = false;
}

bool SoundInstance::isPlaying() const {
    if (m_stream) {
        if (m_state == State_Free)
            return false;
        if (m_state == State_Waiting)
            return true;
        // The ambiance ends with its music (or never started without one).
        const MusicManager* music = MusicManager::instance();
        return music && music->isMusicPlaying(templateName());
    }
    if (m_state == State_Waiting)
        return true;
    if (m_handle == NoHandle)
        return false;
    const SoundAdapter* adapter = SoundAdapter::instance();
    return adapter && adapter->isPlaying(u32(m_handle));
}

f32 SoundInstance::getCurrentVolume() const {
    const SoundAdapter* adapter = SoundAdapter::instance();
    return adapter ? adapter->getVolume(u32(m_handle)) : 0.f;
}

// --- InstanceLimiter -----------------------------------------------------------

void InstanceLimiter::init(const LimiterDef& def) { init(def.m_name, def.m_maxInstances, def.m_mode); }

void InstanceLimiter::init(StringID name, u32 maxInstances, u32 mode) {
    m_name = name;
    m_maxInstances = maxInstances;
    m_mode = mode;
    m_budget = 0;
    m_budgetFrame = 0;
    m_budgetSet = false;
}

// Refuse mode compares the list with the maximum. StopOldest instead limits starts per frame: with
// a maximum of 2, a third start in one frame is refused, but the next frame may start two more,
// each displacing an older entry. Other modes always agree and leave any stopping to onStarted.
bool InstanceLimiter::canStart(u32 frame) {
    if (m_mode == Mode_Refuse)
        return m_entries.size() < m_maxInstances;
    if (m_mode == Mode_StopOldest) {
        // m_budgetSet covers the first query: in frame 0 the frame numbers already match, and the
        // budget of 0 from init would refuse the start.
        if (!m_budgetSet || frame != m_budgetFrame) {
            m_budget = m_maxInstances;
            m_budgetFrame = frame;
            m_budgetSet = true;
        }
        return m_budget != 0;
    }
    return true;
}

// Room is made before the new entry is added, so the newcomer cannot be the one stopped.
void InstanceLimiter::onStarted(ActorRef owner, u32 handle, u32 frame) {
    if (m_entries.size() >= m_maxInstances && !m_entries.empty()) {
        if (m_mode == Mode_StopLowestVolume)
            stopLowestVolume();
        else if (m_mode == Mode_StopOldest)
            stopOldest();
    }
    m_entries.push_back({owner, handle, frame});
    // The test keeps the unsigned budget from wrapping below 0; in modes that never fill it, it
    // stays 0.
    if (m_budget > 0)
        --m_budget;
}

// The index stays put after an erase because the next entry moves into that place. All matching
// entries go, duplicates included.
void InstanceLimiter::remove(ActorRef owner, u32 handle) {
    for (u32 i = 0; i < m_entries.size();) {
        if (m_entries[i].m_owner == owner && m_entries[i].m_handle == handle)
            m_entries.erase(m_entries.begin() + i);
        else
            ++i;
    }
}

void InstanceLimiter::stopEntry(u32 index) {
    // Copied because the erase invalidates the element. The entry leaves the list before the
    // component is called, so the list is already up to date during the stop.
    const InstanceRef e = m_entries[index];
    m_entries.erase(m_entries.begin() + index);
    if (Actor* actor = e.m_owner.getActor())
        if (SoundComponent* component = actor->GetComponent<SoundComponent>())
            component->stopSound(e.m_handle, 0);
}

void InstanceLimiter::stopLowestVolume() {
    if (m_entries.empty())
        return;
    u32 best = 0;
    f32 bestVolume = 0.f;
    for (u32 i = 0; i < m_entries.size(); ++i) {
        const Actor* actor = m_entries[i].m_owner.getActor();
        const SoundComponent* component = actor ? actor->GetComponent<SoundComponent>() : nullptr;
        // An entry whose actor or component is gone counts as volume 0, so it tends to be dropped
        // before audible ones. On a tie the earlier entry is chosen.
        const f32 v = component ? component->getVolume(m_entries[i].m_handle) : 0.f;
        if (i == 0 || v < bestVolume) {
            best = i;
            bestVolume = v;
        }
    }
    stopEntry(best);
}

void InstanceLimiter::stopOldest() {
    if (m_entries.empty())
        return;
    u32 best = 0;
    for (u32 i = 1; i < m_entries.size(); ++i)
        if (m_entries[i].m_frame < m_entries[best].m_frame)
            best = i;
    // Entries from the same frame tie, and the strict comparison then keeps the one added first.
    stopEntry(best);
}

} // namespace ZOK
