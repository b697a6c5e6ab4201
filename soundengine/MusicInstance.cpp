/*
 * Streams music part by part through one voice and keeps a metronome in step with it. play either
 * starts the voice or keeps the request as pending; update, run each frame, moves the fade, stops
 * a finished voice, resets the provider once it allows it and then plays the pending node. The
 * audio callback reports part positions through a ring, which followMetronome reads on the other
 * side. The simple variant picks parts by name, without stepping a tree or following the
 * metronome.
 */
#include "soundengine/MusicInstance.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicPart.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornTime.h"
#include "soundengine/StreamSound.h"

namespace ZOK {

namespace {

const f32 FadeEpsilon = 0.00001f;
const f32 SilentVolume = 0.01f;
const f32 UnmuteSeconds = 1.f;
const f32 PartVolumeFadeSeconds = 0.5f;
// A position report older than this does not move the metronome.
const f32 FreshReportSeconds = 0.01f;

MetronomeManager* slotMetronomes(u32 slot) {
    return slot < MetronomeType_Count ? MetronomeManager::instance() : nullptr;
}

} // namespace

MusicInstance::MusicInstance(u32 channels)
    : m_provider(channels),
      m_voice(new (MemoryId::mId_SoundEngine) sorn::ADPCMStreamSoundNative(
          channels == 2 ? sorn::StreamSoundNative::ModeInterleaved : sorn::StreamSoundNative::ModeMono)),
      m_channels(channels == 2 ? 2 : 1) {
    const sorn::EngineInitializer* engine = sorn::EngineInitializer::singleton();
    // The buffer is sized once, here, so the engine's stream-buffer duration must be set before an
    // instance is made.
    const u32 size = engine ? engine->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, m_channels) : 0;
    ZOK_ASSERT_MSG(size, "a music instance is made before the sound engine's initializer");
    if (size)
        m_voice->allocateBuffers(size);
}

MusicInstance::~MusicInstance() { delete m_voice; }

// --- the audio callback's side ---

void MusicInstance::updateStreamPosition(const void* part, u64 position) {
    if (part) {
        // The entry is filled first and the index released after it, so a reader that acquires the
        // index sees a complete entry.
        const u32 at = (m_ringIndex.load(std::memory_order_relaxed) + 1) % RingSize;
        RingEntry& e = m_ring[at];
        e.startSample = u32(position);
        e.part = static_cast<const MusicPart*>(part);
        e.time = sorn::Time::getTime();
        m_ringIndex.store(at, std::memory_order_release);
    }
    m_sync.audioCallback(static_cast<const MusicPart*>(part), u32(position));
}

// --- attach and detach ---

void MusicInstance::init(Music* music) {
    m_music = music;
    m_fadeState = FadeStopped;
    if (!music)
        return;
    m_slot = music->getSlot();
    music->setCurrentInstance(this);
    // The tree's criteria point into the inputs: they are rebuilt first,
    // then the tree over them.
    m_tree.clear();
    m_inputs.clear();
    if (const Vector<InputDesc>* descs = music->getInputs())
        for (const InputDesc& d : *descs)
            m_inputs.push_back(Input(d));
    if (const MusicTree_Template* tree = music->getTree()) {
        BlendTreeInitDataBase data;
        data.m_inputs = &m_inputs;
        m_tree.init(&data, tree);
    }
}

void MusicInstanceSimple::init(MusicSimple* music) {
    m_music = music;
    m_fadeState = FadeStopped;
}

void MusicInstance::clear() { m_voice->destroyVoice(); }

void MusicInstance::clearRing() {
    m_lastApplied = RingEntry();
    for (RingEntry& e : m_ring)
        e = RingEntry();
}

void MusicInstance::reinit() {
    m_provider.reinit();
    for (PartPlays& p : m_partPlays)
        p = PartPlays();
    // The callback writes the ring: it is held off while it is cleared.
    sorn::AudioCallbackDisabler hold;
    clearRing();
    m_resetRequested = false;
}

// --- volume ---

void MusicInstance::setNewFade(f32 target, f32 duration) {
    m_fadeStart = m_currentVolume;
    m_fadeTarget = target;
    m_fadeDuration = duration;
    m_fadeElapsed = 0.f;
    m_fadeState = FadeRunning;
}

bool MusicInstance::isStopping() const { return m_fadeState == FadeRunning && std::fabs(m_fadeTarget) <= FadeEpsilon; }

void MusicInstance::setLinearVolume(f32 volume) {
    // The asked volume is kept even while the voice is muted, so unmuting knows what to fade back
    // to.
    m_voice->setLinearVolume(m_muted ? 0.f : volume);
    m_currentVolume = volume;
}

f32 MusicInstance::getLinearVolume() const { return m_voice ? m_currentVolume : 0.f; }

void MusicInstance::mute(int mute) {
    if (mute) {
        m_voice->setLinearVolume(0.f);
    } else {
        // Saved first, since setNewFade starts from m_currentVolume, which must be 0 here. A
        // volume of 0.8 thus comes back from silence over one second.
        const f32 back = m_currentVolume;
        m_voice->setLinearVolume(0.f);
        m_currentVolume = 0.f;
        setNewFade(back, UnmuteSeconds);
    }
    m_muted = mute != 0;
}

void MusicInstance::updateVolume() { m_voice->updateVolume(false); }

void MusicInstance::setRoutingGroup(sorn::RoutingGroup* group) { m_voice->setRoutingGroup(group); }

void MusicInstance::pause() { m_voice->pause(); }

void MusicInstance::resume() { m_voice->resume(); }

void MusicInstance::setInput(StringID name, u32 value) {
    for (u32 i = 0; i < m_inputs.size(); ++i)
        if (m_inputs[i].getId() == name) {
            m_inputs[i].setValue(value);
            return;
        }
}

bool MusicInstance::playSyncWithMetronome(u32 handle, u32 division, f32 volume) {
    m_sync.setVoicePool(s_voicePool);
    return m_sync.registerForPlayAtNextDivision(handle, division, volume);
}

// --- start and stop ---

bool MusicInstance::startVoice(const MusicPart* part) {
    const sorn::WaveFile* wave = part ? part->getWaveFile() : nullptr;
    if (!wave)
        return false;
    m_provider.init(this, part, m_voice);
    if (!m_voiceCreated) {
        sorn::Format format(false, false);
        format.setFormatHeader(wave->getChunkData("fmt "), wave->getChunkSize("fmt "));
        m_voiceCreated = m_voice->createVoice(&format);
        if (!m_voiceCreated)
            return false;
    }
    m_voice->prepare(&m_provider);
    m_voice->getBufferInfo().setListener(this);
    // A fade-in begins from silence, whatever volume was left when the fade was set up.
    if (m_fadeState == FadeRunning) {
        m_voice->setLinearVolume(0.f);
        m_currentVolume = 0.f;
        m_fadeStart = 0.f;
    } else {
        setLinearVolume(m_targetVolume);
        m_fadeState = FadeSteady;
    }
    m_voice->updateVolume(true);
    m_voice->start();
    m_lastSamplePosition = 0;
    return true;
}

void MusicInstance::play(StringID node, f32 fade, f32 volume, int, int restart) {
    if (restart) {
        if (node == m_currentNode)
            return;
        // The new node follows the old one's fade-out without a fade-in of
        // its own; with nothing playing there is no fade-out, and the
        // fade-in asked for stays.
        if (isPlaying()) {
            // stop also clears the pending node and the target volume; prepareStart below sets the
            // target again and, while the old node fades, stores the new one as pending.
            stop(fade);
            fade = 0.f;
        }
    }
    if (node != m_currentNode)
        m_provider.onNextPartChoiceChanged();
    m_currentNode = node;
    m_tree.playNode(node);
    // The parts are checked before the tree steps: a start retried once
    // they have loaded must find the tree at the node's first part.
    if (!prepareStart(node, fade, volume))
        return;
    // The node is entered afresh, from its first part, even when the tree
    // was left on it by the music's last play.
    m_tree.m_currentNode = nullptr;
    m_tree.playNode(node);
    m_tree.update(0.f, m_inputs);
    const MusicTreeResult& result = m_tree.getResult();
    if (!result.m_partName.isValid())
        return;
    if (!startVoice(m_music->getMusicPart(result.m_partName)))
        return;
    m_barCounter = 0;
    m_lastBar = 0;
    if (MetronomeManager* metronomes = slotMetronomes(m_slot))
        metronomes->start(MetronomeType(m_slot));
    m_pendingNode = StringID();
}

// Returns true when the voice can start at once. Otherwise the node and fade are kept as pending,
// except when a part already plays and no reset is due: then nothing is queued and only the volume
// or fade changes.
bool MusicInstance::prepareStart(StringID node, f32 fade, f32 volume) {
    m_targetVolume = volume;
    const bool fading = std::fabs(fade) > FadeEpsilon;
    // Asking for a fade during a fade-out turns the volume round from where it is, and the voice
    // keeps playing.
    if (fading && (!isPlaying() || isStopping()))
        setNewFade(volume, fade);
    // Without a fade, the fade-out runs to its end first; stopVoice then asks for the reset after
    // which update plays the pending node.
    if ((!fading && isStopping()) || m_resetRequested) {
        m_pendingNode = node;
        m_pendingFade = fade;
        return false;
    }
    if (m_provider.isStopping()) {
        m_pendingNode = node;
        m_pendingFade = fade;
        // Asking for the reset here lets runReset, once the provider allows it, lead update to
        // play the pending node.
        m_resetRequested = true;
        return false;
    }
    if (m_provider.getCurrentPart() || m_voice->isPlaying())
        return false;
    if (!m_music || !m_music->isPhysicallyLoaded()) {
        m_pendingNode = node;
        m_pendingFade = fade;
        return false;
    }
    return true;
}

void MusicInstanceSimple::play(StringID name, f32 fade, f32 volume, int loop, int) {
    m_loop = loop != 0;
    m_currentNode = name;
    if (!prepareStart(name, fade, volume))
        return;
    if (!startVoice(m_music->getMusicPart(name)))
        return;
    m_pendingNode = StringID();
}

void MusicInstance::stop(f32 fade) {
    if (isPlaying()) {
        if (fade > 0.f) {
            if (!isStopping())
                setNewFade(0.f, fade);
        } else {
            stopVoice();
        }
    }
    // Without this, update would start the waiting node after the stop.
    m_pendingNode = StringID();
    m_pendingFade = 0.f;
    m_targetVolume = 0.f;
}

void MusicInstance::stopVoice() {
    {
        // The callback is held off so that it does not see these changes half made.
        sorn::AudioCallbackDisabler hold;
        m_sync.resetMusicAndForceSyncPlays();
        m_voice->setStartPending(false);
        m_voice->setSyncOwner(nullptr);
    }
    m_voice->stop();
    m_voice->destroyVoice();
    m_voiceCreated = false;
    if (MetronomeManager* metronomes = slotMetronomes(m_slot))
        metronomes->reset(MetronomeType(m_slot));
    m_fadeState = FadeStopped;
    // The reset is only asked for; runReset does it once the provider can be reinitialised.
    // Clearing the node below lets play with restart accept the same node again.
    m_resetRequested = true;
    m_currentNode = StringID();
}

// --- the next part ---

const MusicPart* MusicInstance::getNextPart() {
    m_tree.update(0.f, m_inputs);
    const MusicTreeResult& result = m_tree.getResult();
    if (!m_music || !result.m_partName.isValid() || result.m_end)
        return nullptr;
    const MusicPart* part = m_music->getMusicPart(result.m_partName);
    return part && part->isPhysicallyLoaded() ? part : nullptr;
}

const MusicPart* MusicInstanceSimple::getNextPart() {
    return m_loop && m_music ? m_music->getFirstMusicPart() : nullptr;
}

// --- the frame ---

u64 MusicInstance::voicePosition() const { return m_voice ? m_voice->getPlayingSamplePosition() : 0; }

void MusicInstance::updateVoice() {
    m_provider.update(isPlaying() && !isStopping());
    m_voice->update();
    // A voice that ran out is tidied up here. An instance already in FadeStopped is left alone, or
    // each frame would reset the metronome again.
    if (m_voice->isStopped() && m_fadeState != FadeStopped)
        stopVoice();
}

// Works in two steps: a changed ring entry updates the play counts and the metronome's parameters,
// then a fresh entry is carried forward by the clock to give the bar and its fraction.
void MusicInstance::followMetronome(u64 position) {
    MetronomeManager* metronomes = slotMetronomes(m_slot);
    const RingEntry entry = m_ring[m_ringIndex.load(std::memory_order_acquire)];
    if (entry.startSample != m_lastApplied.startSample || entry.part != m_lastApplied.part) {
        // A part begins: another part, or the same one from its start again.
        const bool begins =
            entry.part && (entry.part != m_lastApplied.part || entry.startSample < m_lastApplied.startSample);
        if (begins)
            countPartBegun(entry.part);
        const u32 bars = entry.part ? entry.part->getTemplate().m_bars : 0;
        const u32 samples = entry.part ? entry.part->getSamplesPerChannel() : 0;
        // A part without bars or samples gives the metronome nothing to
        // follow.
        if (bars && samples) {
            if (entry.part != m_lastApplied.part && metronomes)
                metronomes->setParameters(bars, entry.part->getTemplate().m_beatsPerBar, f32(samples) / f32(SampleRate),
                                          MetronomeType(m_slot));
            // The first bar of a part that follows another is a bar more,
            // whatever bar the last one ended on (a part of one bar ends
            // on bar 0).
            if (begins && m_lastApplied.part) {
                // Setting the last bar to 0 keeps the test below from counting this bar twice. A
                // two-bar part played twice counts 0, 1, 2, 3.
                ++m_barCounter;
                m_lastBar = 0;
            }
        }
        m_lastApplied = entry;
    }
    const f32 now = sorn::Time::getTime();
    const RingEntry& e = m_lastApplied;
    // Without a fresh report the metronome stays where it is instead of running on by the clock.
    if (!e.part || now < e.time || now >= e.time + FreshReportSeconds)
        return;
    const u64 p = u64(e.startSample) + u64(std::floor((now - e.time) * f32(SampleRate)));
    const u32 samples = e.part->getSamplesPerChannel();
    const u32 bars = e.part->getTemplate().m_bars;
    if (p >= samples || !bars)
        return;
    // Samples per bar as a float: 100000 samples in 3 bars never give a
    // bar past the last.
    const f64 samplesPerBar = f64(samples) / f64(bars);
    // At sample 50000 of that part, b is 1.5: bar 1, fraction 0.5.
    const f64 b = f64(p) / samplesPerBar;
    const u32 bar = u32(std::floor(b));
    f32 fraction = f32(b - f64(bar));
    // Rounding to f32 can turn a value just below 1 into 1, which would point past the bar.
    if (!(fraction > 0.f && fraction < 1.f))
        fraction = 0.f;
    if (bar != m_lastBar)
        ++m_barCounter;
    m_lastBar = bar;
    if (metronomes)
        metronomes->update(bar, m_barCounter, fraction, MetronomeType(m_slot));
    // The position going back means the stream began again. A play call without restart for the
    // node already playing only sets m_targetVolume, and the change is faded in from here.
    if (position < m_lastSamplePosition && m_targetVolume != m_currentVolume)
        setNewFade(m_targetVolume, PartVolumeFadeSeconds);
}

// The table fills from the front, so the first entry without a part ends the search and takes the
// new one. With the table full, a part not in it goes uncounted.
void MusicInstance::countPartBegun(const MusicPart* part) {
    for (PartPlays& p : m_partPlays)
        if (p.part == part || !p.part) {
            p.part = part;
            ++p.count;
            return;
        }
}

u32 MusicInstance::getPartPlays(const MusicPart* part) const {
    for (const PartPlays& p : m_partPlays)
        if (p.part == part)
            return p.count;
    return 0;
}

void MusicInstance::runFade(f32 dt) {
    m_fadeElapsed += dt;
    // Tested before the division below, so a fade of zero duration ends here at once.
    if (m_fadeElapsed >= m_fadeDuration) {
        const f32 target = m_fadeTarget;
        setLinearVolume(target);
        m_fadeStart = m_fadeTarget = m_fadeDuration = m_fadeElapsed = 0.f;
        if (target < SilentVolume)
            stopVoice();
        else
            m_fadeState = FadeSteady;
        return;
    }
    // From 0 to 0.8 over 2 seconds, 0.5 seconds in gives 0.2.
    setLinearVolume(m_fadeStart + (m_fadeTarget - m_fadeStart) * m_fadeElapsed / m_fadeDuration);
}

bool MusicInstance::runReset() {
    if (!m_resetRequested || !m_provider.canReinit())
        return false;
    reinit();
    return true;
}

void MusicInstance::update(f32 dt) {
    const u64 position = voicePosition();
    updateVoice();
    if (m_music)
        followMetronome(position);
    // A waiting request is retried here each frame while the instance is in FadeStopped, as when
    // the music was not loaded yet; restart is 0, so the retry is not turned away for naming the
    // current node.
    if (m_fadeState == FadeRunning)
        runFade(dt);
    else if (!m_resetRequested && m_fadeState == FadeStopped && m_pendingNode.isValid())
        play(m_pendingNode, m_pendingFade, m_targetVolume, 1, 0);
    m_lastSamplePosition = position;
    // runReset stands first, so the reset is done even with nothing pending.
    if (runReset() && m_pendingNode.isValid())
        play(m_pendingNode, m_pendingFade, m_targetVolume, 1, 0);
}

void MusicInstanceSimple::update(f32 dt) {
    const u64 position = voicePosition();
    updateVoice();
    if (m_fadeState == FadeRunning) {
        // Comes before runFade, so a part that wraps with a request waiting has its fade replaced
        // by one towards 1 in this same frame.
        if (m_pendingNode.isValid() && position < m_lastSamplePosition)
            setNewFade(1.f, PartVolumeFadeSeconds);
        runFade(dt);
    }
    m_lastSamplePosition = position;
    if (runReset() && m_pendingNode.isValid())
        play(m_pendingNode, m_pendingFade, m_targetVolume, m_loop ? 1 : 0, 0);
}

} // namespace ZOK
