#pragma once
// The audio frame callback and the rings that feed it. Everything that
// touches a hardware voice runs inside the callback: the main thread posts
// numbered voice commands, post-callback registrations and disc-error
// requests into single-producer rings; the callback drains them once per
// audio frame with interrupts off. AudioCallbackDisabler keeps the callback
// out while the main thread changes state the callback reads.
//
// Each ring has one producer thread and the callback as its consumer: the
// producer writes the record, then publishes the write index (release); the
// consumer reads the write index (acquire), then the record, and publishes
// its read index the same way. A full ring drops what is posted and counts
// it: more than a ring holds between two audio frames is a program fault
// (asserted), and a producer cannot wait for the frame, since the main
// thread also runs the host's audio frames.
//
// DvdErrorPauseManager tracks every hardware voice so that a disc error can
// freeze all sounds and restart them without losing the game's own pauses.
#include <sdk/os/OS.h>

#include <atomic>

#include "core/types.h"

namespace sorn {

class VoiceNative;

class AudioCallbackCommandObject {
public:
    virtual ~AudioCallbackCommandObject() {}
    virtual void processCommand(u32 command, void** args) = 0;
};

class AudioCallbackManager {
public:
    class PostCallback {
    public:
        virtual ~PostCallback() {}
        virtual void postCallback() = 0;
    };

    enum : u32 {
        RegistrationCapacity = 64,
        CommandCapacity = 2048,
        DiscErrorCapacity = 32,
        PostCallbackSlots = 16,
        KindRegister = 3,
        KindUnregister = 4
    };

    static void createSingleton();
    static void destroySingleton();
    static AudioCallbackManager* singleton() { return s_instance; }

    // False when the ring is full (the command is dropped, counted and
    // asserted; the ring holds its capacity less one).
    bool registerCommand(AudioCallbackCommandObject* target, u32 command, void* a0 = nullptr, void* a1 = nullptr,
                         void* a2 = nullptr, void* a3 = nullptr);
    bool registerPostCallback(PostCallback* callback);
    bool unregisterPostCallback(PostCallback* callback);
    // Queued for the next frame: pause or resume every playing sound.
    bool DVDERROR_pauseAllSounds();
    bool DVDERROR_resumeAllSounds();

    // The function given to AXRegisterCallback: runs a frame unless the
    // callback is held off or stopped.
    static void staticAudioCallback();
    void audioCallback();

    u32 getPendingCommands() const;
    // Commands, registrations and disc-error requests dropped on a full ring.
    u32 getDroppedCount() const { return m_dropped.load(std::memory_order_relaxed); }
    // With the callback held off: pending commands of the target are
    // dropped (the target is going away).
    void forgetTarget(AudioCallbackCommandObject* target);
    bool isDisabled() const { return m_disabled.load(std::memory_order_acquire) != 0; }
    bool isInCallback() const { return m_inCallback.load(std::memory_order_acquire) != 0; }
    // Once set, the callback does no further work.
    void setStopped() { m_stop.store(1, std::memory_order_release); }
    bool isStopped() const { return m_stop.load(std::memory_order_acquire) != 0; }

private:
    friend class AudioCallbackDisabler;
    struct Registration {
        PostCallback* callback;
        u32 kind;
    };
    struct Command {
        AudioCallbackCommandObject* target;
        u32 command;
        void* args[4];
    };

    AudioCallbackManager();
    ~AudioCallbackManager();

    // True when the write index was advanced; a full ring counts a drop.
    bool reserveWrite(std::atomic<u32>& read, std::atomic<u32>& write, u32 capacity, u32& at);
    // 1 pauses every sound, 0 resumes them.
    bool postDiscError(u8 request);
    void publishWrite(std::atomic<u32>& write, u32 at, u32 capacity) {
        write.store((at + 1) % capacity, std::memory_order_release);
    }

    Registration* m_registrations;
    std::atomic<u32> m_registrationRead{0}, m_registrationWrite{0};
    Command* m_commands;
    std::atomic<u32> m_commandRead{0}, m_commandWrite{0};
    u8* m_discErrors;
    std::atomic<u32> m_discErrorRead{0}, m_discErrorWrite{0};
    PostCallback* m_postCallbacks[PostCallbackSlots] = {};
    std::atomic<u32> m_disabled{0};
    std::atomic<u32> m_inCallback{0};
    std::atomic<u32> m_stop{0};
    std::atomic<u32> m_dropped{0};

    static AudioCallbackManager* s_instance;
};

// While alive, the frame callback does not run (interrupts are off too).
// Nests: an inner disabler gives back the state the outer one set.
class AudioCallbackDisabler {
public:
    AudioCallbackDisabler();
    ~AudioCallbackDisabler();
    AudioCallbackDisabler(const AudioCallbackDisabler&) = delete;
    AudioCallbackDisabler& operator=(const AudioCallbackDisabler&) = delete;

private:
    BOOL m_level;
    u32 m_previous; // the disabled flag before this one
};

class DvdErrorPauseManager {
public:
    enum : u32 { VoiceRecords = 96, Started = 1, PausedByGame = 2, HeldByDiscError = 4 };

    static void createSingleton();
    static void destroySingleton();
    static DvdErrorPauseManager* singleton() { return s_instance; }

    void voiceIsCreated(VoiceNative* voice);
    void voiceIsDestroyed(VoiceNative* voice);
    void startVoice(VoiceNative* voice);
    void stopVoice(VoiceNative* voice);
    void pauseVoice(VoiceNative* voice);
    void resumeVoice(VoiceNative* voice);
    void pauseAllSounds();
    void resumeAllSounds();
    void audioCallbackUpdate();

    i32 getPauseCount() const { return m_pauseCount; }
    u32 getFlags(const VoiceNative* voice) const;

private:
    struct Record {
        VoiceNative* voice;
        u32 flags;
    };
    Record* find(const VoiceNative* voice);

    i32 m_pauseCount = 0;
    Record m_records[VoiceRecords] = {};
    static DvdErrorPauseManager* s_instance;
};

} // namespace sorn
