/*
 * Runs the sound engine's periodic audio work and keeps voices silent while a disc error lasts.
 * Callers queue registrations, commands and disc-error requests in three rings, and audioCallback
 * drains them, calling the post callbacks after the commands. Each ring's write index is moved by
 * the caller's side and its read index by the callback, so an entry must be complete before its
 * index is published. The pause manager keeps a flag record per voice, which decides whether a
 * start or stop reaches the hardware now or waits for the last resume.
 */
#include "soundengine/AudioCallback.h"

#include <new>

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
    // The constructor cannot report a failed allocation, so the three arrays are checked here and
    // a partly built manager is never published.
    if (!m->m_registrations || !m->m_commands || !m->m_discErrors) {
        m->~AudioCallbackManager();
        Memory::free(p);
        return;
    }
    // Set with interrupts off once the object is complete, so the callback finds either null or a
    // usable manager.
    OSInterruptsOff g;
    s_instance = m;
}

void AudioCallbackManager::destroySingleton() {
    AudioCallbackManager* m;
    {
        OSInterruptsOff g;
        m = s_instance;
        // Cleared before the memory is released, so a later callback finds null and does nothing.
        s_instance = nullptr;
    }
    if (!m)
        return;
    m->~AudioCallbackManager();
    Memory::free(m);
}

bool AudioCallbackManager::registerCommand(AudioCallbackCommandObject* target, u32 command, void* a0, void* a1,
                                           void* a2, void* a3) {
    const u32 next = (m_commandWrite + 1) % CommandCapacity;
    // One slot stays empty, because equal indexes mean an empty ring: a capacity of N holds N - 1
    // commands. When full, nothing is written.
    if (next == m_commandRead)
        return false;
    Command& c = m_commands[m_commandWrite];
    c.target = target;
    c.command = command;
    c.args[0] = a0;
    c.args[1] = a1;
    c.args[2] = a2;
    c.args[3] = a3;
    // Published last: the release pairs with the acquire load in audioCallback, which then sees
    // the whole command. The write index itself is read without synchronization, so two callers
    // must not queue at the same moment.
    __atomic_store_n(&m_commandWrite, next, __ATOMIC_RELEASE);
    return true;
}

bool AudioCallbackManager::registerPostCallback(PostCallback* callback) {
    const u32 next = (m_registrationWrite + 1) % RegistrationCapacity;
    if (next == m_registrationRead)
        return false;
    m_registrations[m_registrationWrite] = {callback, KindRegister};
    __atomic_store_n(&m_registrationWrite, next, __ATOMIC_RELEASE);
    return true;
}

bool AudioCallbackManager::unregisterPostCallback(PostCallback* callback) {
    // Keeps the callback out while the entry is written.
    AudioCallbackDisabler hold;
    const u32 next = (m_registrationWrite + 1) % RegistrationCapacity;
    if (next == m_registrationRead)
        return false;
    // The slot is cleared in the next audioCallback, which drains this ring before it calls the
    // post callbacks.
    m_registrations[m_registrationWrite] = {callback, KindUnregister};
    __atomic_store_n(&m_registrationWrite, next, __ATOMIC_RELEASE);
    return true;
}

// Shared by pause (1) and resume (0), so both travel through one ring and keep their order.
static bool audioCallbackPushDiscError(u8* ring, u32& read, u32& write, u8 value) {
    const u32 next = (write + 1) % AudioCallbackManager::DiscErrorCapacity;
    if (next == read)
        return false;
    ring[write] = value;
    __atomic_store_n(&write, next, __ATOMIC_RELEASE);
    return true;
}

bool AudioCallbackManager::DVDERROR_pauseAllSounds() {
    return audioCallbackPushDiscError(m_discErrors, m_discErrorRead, m_discErrorWrite, 1);
}

bool AudioCallbackManager::DVDERROR_resumeAllSounds() {
    return audioCallbackPushDiscError(m_discErrors, m_discErrorRead, m_discErrorWrite, 0);
}

u32 AudioCallbackManager::getPendingCommands() const {
    // Adding the capacity first keeps the unsigned difference from wrapping: with a capacity of 8,
    // read 6 and write 2, (2 + 8 - 6) % 8 = 4.
    return (m_commandWrite + CommandCapacity - m_commandRead) % CommandCapacity;
}

// Entries are blanked rather than removed, so the indexes and the order of the other commands
// hold; audioCallback skips a null target.
void AudioCallbackManager::forgetTarget(AudioCallbackCommandObject* target) {
    for (u32 i = m_commandRead; i != m_commandWrite; i = (i + 1) % CommandCapacity)
        if (m_commands[i].target == target)
            m_commands[i].target = nullptr;
}

void AudioCallbackManager::staticAudioCallback() {
    AudioCallbackManager* m = s_instance;
    if (m && m->m_disabled == 0 && m->m_stop == 0)
        m->audioCallback();
}

void AudioCallbackManager::audioCallback() {
    m_inCallback = 1;
    // Registrations come first, so a callback added before this pass is already called in it.
    while (m_registrationRead != __atomic_load_n(&m_registrationWrite, __ATOMIC_ACQUIRE)) {
        const Registration r = m_registrations[m_registrationRead];
        m_registrationRead = (m_registrationRead + 1) % RegistrationCapacity;
        if (r.kind == KindRegister) {
            for (PostCallback*& slot : m_postCallbacks)
                if (!slot) {
                    slot = r.callback;
                    break;
                }
        } else if (r.kind == KindUnregister) {
            // Clears the first match only: a callback registered twice holds two slots and needs
            // two removals.
            for (PostCallback*& slot : m_postCallbacks)
                if (slot == r.callback) {
                    slot = nullptr;
                    break;
                }
        }
    }
    while (m_commandRead != __atomic_load_n(&m_commandWrite, __ATOMIC_ACQUIRE)) {
        Command& c = m_commands[m_commandRead];
        if (c.target)
            c.target->processCommand(c.command, c.args);
        // Moved after the call, since c refers to the slot itself: moving it earlier would let
        // registerCommand overwrite the arguments in use.
        m_commandRead = (m_commandRead + 1) % CommandCapacity;
    }
    for (PostCallback* slot : m_postCallbacks)
        if (slot)
            slot->postCallback();
    // Without a pause manager the disc requests stay in their ring.
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton()) {
        // Refreshes the playing flags before this pass's requests are applied.
        pause->audioCallbackUpdate();
        while (m_discErrorRead != __atomic_load_n(&m_discErrorWrite, __ATOMIC_ACQUIRE)) {
            const u8 request = m_discErrors[m_discErrorRead];
            m_discErrorRead = (m_discErrorRead + 1) % DiscErrorCapacity;
            if (request)
                pause->pauseAllSounds();
            else
                pause->resumeAllSounds();
        }
    }
    m_inCallback = 0;
}

AudioCallbackDisabler::AudioCallbackDisabler() : m_level(0) {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->m_disabled = 1;
    // The previous level is kept so that the destructor restores it, rather than switching
    // interrupts on for a caller that had them off.
    m_level = OSDisableInterrupts();
}

AudioCallbackDisabler::~AudioCallbackDisabler() {
    OSRestoreInterrupts(m_level);
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->m_disabled = 0;
}

// --- disc-error pause ---

void DvdErrorPauseManager::createSingleton() {
    // A second call keeps the existing manager and its records.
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

// Called with null it finds a free record, as a null voice marks one.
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
    // A voice already known has its flags reset instead of taking a second record.
    if (Record* r = find(voice)) {
        r->flags = 0;
        return;
    }
    // When no record is free the voice goes untracked; the methods below therefore all handle a
    // missing record.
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
    // During a disc error the hardware is left alone and the voice is marked, so that
    // resumeAllSounds starts it later.
    if (m_pauseCount > 0) {
        if (r)
            r->flags |= HeldByDiscError;
    } else {
        voice->startHardware();
    }
    // Set in both cases: it records that the game started the voice, not that the hardware runs.
    if (r)
        r->flags |= Started;
}

void DvdErrorPauseManager::stopVoice(VoiceNative* voice) {
    Record* r = find(voice);
    // An untracked voice is stopped in any case, as nothing tells whether it was started.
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
        // Without this, the end of the disc error would start a voice that the game has paused.
        r->flags &= ~HeldByDiscError;
    }
}

void DvdErrorPauseManager::resumeVoice(VoiceNative* voice) {
    Record* r = find(voice);
    // A voice resumed by the game during a disc error becomes a held one and sounds again with the
    // last resumeAllSounds.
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
    // Only the first pause stops voices. With two pauses and two resumes the count goes 1, 2, 1,
    // 0, and the hardware changes at the first and last step.
    if (m_pauseCount == 0)
        for (Record& r : m_records)
            if (r.voice && (r.flags & Started) && !(r.flags & PausedByGame) && r.voice->isHardwareRunning()) {
                r.voice->stopHardware();
                // Marks only voices stopped here: those not started, paused by the game or already
                // finished are passed over.
                r.flags |= HeldByDiscError;
            }
    ++m_pauseCount;
}

void DvdErrorPauseManager::resumeAllSounds() {
    // A resume without a matching pause is ignored, so the count cannot go negative.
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
