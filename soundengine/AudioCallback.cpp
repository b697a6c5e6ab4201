#include "soundengine/AudioCallback.h"

#include <new>

#include "core/Assert.h"
#include "soundengine/SornMemory.h"
#include "soundengine/Voice.h"

namespace sorn {

AudioCallbackManager* AudioCallbackManager::s_instance = nullptr;
DvdErrorPauseManager* DvdErrorPauseManager::s_instance = nullptr;

AudioCallbackManager::AudioCallbackManager()
    : m_registrations(
          static_cast<Registration*>(Memory::malloc(sizeof(Registration) * RegistrationCapacity, Memory::TypeObject))),
      m_commands(static_cast<Command*>(Memory::malloc(sizeof(Command) * CommandCapacity, Memory::TypeObject))),
      m_discErrors(static_cast<u8*>(Memory::malloc(DiscErrorCapacity, Memory::TypeObject))) {}

AudioCallbackManager::~AudioCallbackManager() {
    Memory::free(m_registrations);
    Memory::free(m_commands);
    Memory::free(m_discErrors);
}

void AudioCallbackManager::createSingleton() {
    if (s_instance)
        return;
    void* p = Memory::malloc(sizeof(AudioCallbackManager), Memory::TypeObject);
    if (!p)
        return;
    AudioCallbackManager* m = new (p) AudioCallbackManager();
    if (!m->m_registrations || !m->m_commands || !m->m_discErrors) {
        m->~AudioCallbackManager();
        Memory::free(p);
        return;
    }
    OSInterruptsOff g;
    s_instance = m;
}

void AudioCallbackManager::destroySingleton() {
    AudioCallbackManager* m;
    {
        OSInterruptsOff g;
        m = s_instance;
        s_instance = nullptr;
    }
    if (!m)
        return;
    m->~AudioCallbackManager();
    Memory::free(m);
}

bool AudioCallbackManager::reserveWrite(std::atomic<u32>& read, std::atomic<u32>& write, u32 capacity, u32& at) {
    at = write.load(std::memory_order_relaxed); // this thread's own index
    if ((at + 1) % capacity != read.load(std::memory_order_acquire))
        return true;
    m_dropped.fetch_add(1, std::memory_order_relaxed);
    ZOK_ASSERT_MSG(false, "an audio-callback ring of %u records is full: the record is dropped", capacity);
    return false;
}

bool AudioCallbackManager::registerCommand(AudioCallbackCommandObject* target, u32 command, void* a0, void* a1,
                                           void* a2, void* a3) {
    u32 at;
    if (!reserveWrite(m_commandRead, m_commandWrite, CommandCapacity, at))
        return false;
    Command& c = m_commands[at];
    c.target = target;
    c.command = command;
    c.args[0] = a0;
    c.args[1] = a1;
    c.args[2] = a2;
    c.args[3] = a3;
    publishWrite(m_commandWrite, at, CommandCapacity);
    return true;
}

bool AudioCallbackManager::registerPostCallback(PostCallback* callback) {
    u32 at;
    if (!reserveWrite(m_registrationRead, m_registrationWrite, RegistrationCapacity, at))
        return false;
    m_registrations[at] = {callback, KindRegister};
    publishWrite(m_registrationWrite, at, RegistrationCapacity);
    return true;
}

bool AudioCallbackManager::unregisterPostCallback(PostCallback* callback) {
    AudioCallbackDisabler hold;
    u32 at;
    if (!reserveWrite(m_registrationRead, m_registrationWrite, RegistrationCapacity, at))
        return false;
    m_registrations[at] = {callback, KindUnregister};
    publishWrite(m_registrationWrite, at, RegistrationCapacity);
    return true;
}

bool AudioCallbackManager::postDiscError(u8 request) {
    u32 at;
    if (!reserveWrite(m_discErrorRead, m_discErrorWrite, DiscErrorCapacity, at))
        return false;
    m_discErrors[at] = request;
    publishWrite(m_discErrorWrite, at, DiscErrorCapacity);
    return true;
}

bool AudioCallbackManager::DVDERROR_pauseAllSounds() { return postDiscError(1); }

bool AudioCallbackManager::DVDERROR_resumeAllSounds() { return postDiscError(0); }

u32 AudioCallbackManager::getPendingCommands() const {
    const u32 write = m_commandWrite.load(std::memory_order_acquire);
    const u32 read = m_commandRead.load(std::memory_order_acquire);
    return (write + CommandCapacity - read) % CommandCapacity;
}

void AudioCallbackManager::forgetTarget(AudioCallbackCommandObject* target) {
    const u32 write = m_commandWrite.load(std::memory_order_acquire);
    for (u32 i = m_commandRead.load(std::memory_order_acquire); i != write; i = (i + 1) % CommandCapacity)
        if (m_commands[i].target == target)
            m_commands[i].target = nullptr;
}

void AudioCallbackManager::staticAudioCallback() {
    AudioCallbackManager* m = s_instance;
    if (m && !m->isDisabled() && !m->isStopped())
        m->audioCallback();
}

void AudioCallbackManager::audioCallback() {
    m_inCallback.store(1, std::memory_order_release);
    for (u32 read = m_registrationRead.load(std::memory_order_relaxed);
         read != m_registrationWrite.load(std::memory_order_acquire);) {
        const Registration r = m_registrations[read];
        read = (read + 1) % RegistrationCapacity;
        m_registrationRead.store(read, std::memory_order_release);
        if (r.kind == KindRegister) {
            for (PostCallback*& slot : m_postCallbacks)
                if (!slot) {
                    slot = r.callback;
                    break;
                }
        } else if (r.kind == KindUnregister) {
            for (PostCallback*& slot : m_postCallbacks)
                if (slot == r.callback) {
                    slot = nullptr;
                    break;
                }
        }
    }
    for (u32 read = m_commandRead.load(std::memory_order_relaxed);
         read != m_commandWrite.load(std::memory_order_acquire);) {
        Command& c = m_commands[read];
        if (c.target)
            c.target->processCommand(c.command, c.args);
        read = (read + 1) % CommandCapacity;
        m_commandRead.store(read, std::memory_order_release);
    }
    for (PostCallback* slot : m_postCallbacks)
        if (slot)
            slot->postCallback();
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton()) {
        pause->audioCallbackUpdate();
        for (u32 read = m_discErrorRead.load(std::memory_order_relaxed);
             read != m_discErrorWrite.load(std::memory_order_acquire);) {
            const u8 request = m_discErrors[read];
            read = (read + 1) % DiscErrorCapacity;
            m_discErrorRead.store(read, std::memory_order_release);
            if (request)
                pause->pauseAllSounds();
            else
                pause->resumeAllSounds();
        }
    }
    m_inCallback.store(0, std::memory_order_release);
}

AudioCallbackDisabler::AudioCallbackDisabler() : m_level(0), m_previous(0) {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m_previous = m->m_disabled.exchange(1, std::memory_order_acq_rel);
    m_level = OSDisableInterrupts();
}

AudioCallbackDisabler::~AudioCallbackDisabler() {
    OSRestoreInterrupts(m_level);
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->m_disabled.store(m_previous, std::memory_order_release);
}

// --- disc-error pause ---

void DvdErrorPauseManager::createSingleton() {
    if (s_instance)
        return;
    void* p = Memory::malloc(sizeof(DvdErrorPauseManager), Memory::TypeObject);
    if (p)
        s_instance = new (p) DvdErrorPauseManager();
}

void DvdErrorPauseManager::destroySingleton() {
    if (!s_instance)
        return;
    s_instance->~DvdErrorPauseManager();
    Memory::free(s_instance);
    s_instance = nullptr;
}

DvdErrorPauseManager::Record* DvdErrorPauseManager::find(const VoiceNative* voice) {
    for (Record& r : m_records)
        if (r.voice == voice)
            return &r;
    return nullptr;
}

u32 DvdErrorPauseManager::getFlags(const VoiceNative* voice) const {
    for (const Record& r : m_records)
        if (r.voice == voice)
            return r.flags;
    return 0;
}

void DvdErrorPauseManager::voiceIsCreated(VoiceNative* voice) {
    if (Record* r = find(voice)) {
        r->flags = 0;
        return;
    }
    if (Record* r = find(nullptr)) {
        r->voice = voice;
        r->flags = 0;
    }
}

void DvdErrorPauseManager::voiceIsDestroyed(VoiceNative* voice) {
    if (Record* r = find(voice)) {
        r->voice = nullptr;
        r->flags = 0;
    }
}

void DvdErrorPauseManager::startVoice(VoiceNative* voice) {
    Record* r = find(voice);
    if (m_pauseCount > 0) {
        if (r)
            r->flags |= HeldByDiscError;
    } else {
        voice->startHardware();
    }
    if (r)
        r->flags |= Started;
}

void DvdErrorPauseManager::stopVoice(VoiceNative* voice) {
    Record* r = find(voice);
    if (!r || (r->flags & Started))
        voice->stopHardware();
    if (r)
        r->flags &= ~(Started | HeldByDiscError);
}

void DvdErrorPauseManager::pauseVoice(VoiceNative* voice) {
    Record* r = find(voice);
    if (!r || (r->flags & Started))
        voice->stopHardware();
    if (r) {
        r->flags |= PausedByGame;
        r->flags &= ~HeldByDiscError;
    }
}

void DvdErrorPauseManager::resumeVoice(VoiceNative* voice) {
    Record* r = find(voice);
    if (m_pauseCount > 0) {
        if (r)
            r->flags |= HeldByDiscError;
    } else {
        voice->startHardware();
    }
    if (r)
        r->flags &= ~PausedByGame;
}

void DvdErrorPauseManager::pauseAllSounds() {
    if (m_pauseCount == 0)
        for (Record& r : m_records)
            if (r.voice && (r.flags & Started) && !(r.flags & PausedByGame) && r.voice->isHardwareRunning()) {
                r.voice->stopHardware();
                r.flags |= HeldByDiscError;
            }
    ++m_pauseCount;
}

void DvdErrorPauseManager::resumeAllSounds() {
    if (m_pauseCount <= 0)
        return;
    if (--m_pauseCount == 0)
        for (Record& r : m_records)
            if (r.voice && (r.flags & HeldByDiscError))
                r.voice->startHardware();
}

void DvdErrorPauseManager::audioCallbackUpdate() {
    for (Record& r : m_records)
        if (r.voice)
            r.voice->setPlayingFlag(r.voice->hasHardwareVoice() &&
                                    ((r.flags & HeldByDiscError) || r.voice->isHardwareRunning()));
}

} // namespace sorn
