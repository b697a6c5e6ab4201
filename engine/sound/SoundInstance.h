#pragma once
// One sound being played, lent by the sound manager's pools to a sound
// component, and the limiter groups that cap how many of a group play.
//
// An instance copies its descriptor's settings with the random choices made
// once (volume, pitch, delay, in that order, from the shared seeder), then
// every frame applies its state (waiting for its delay, playing, fading
// out), its fades and its modifiers' pan, volume and pitch to its voice. A
// streamed instance has no voice: it plays as an ambiance music of the music
// manager, which receives its volume.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Input;
class LimiterDef;
class SoundDescriptor;
class SoundModifier;
struct SourceInfo;
class Sound;
class InstanceLimiter;

class SoundInstance {
public:
    enum State : int { State_Free = 0, State_Playing = 1, State_Stopping = 2, State_Waiting = 3 };
    static constexpr i32 NoHandle = -1;
    static constexpr f32 MinPitch = 1.f / 1024.f;
    static constexpr f32 MaxPitch = 1024.f;

    SoundInstance() {}
    virtual ~SoundInstance() {}
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    // The settings of the descriptor's template: modifiers, owner and its
    // component volume, then the three draws (volume, pitch, delay), fades,
    // filter, loop and sync.
    void setParams(ObjectRef owner, const SoundDescriptor* descriptor);
    // Starts or restarts the sound.
    void play();
    void update(f32 dt);

    // The voice stops (a streamed instance's music stops, is removed, and
    // the instance becomes free).
    virtual void stopVoice();
    // Destroys the voice and frees the instance.
    virtual void clear();
    virtual bool isPlaying() const;
    // With a fade-out: fades; otherwise stopVoice at once. A free instance
    // is left alone; a regular one waiting for its delay never starts.
    virtual void stop();

    f32 getCurrentVolume() const;
    // The input list of the owner's sound component (an empty list without one).
    const SafeArray<Input>& getInputs() const;
    // The request that creates this instance's voice for the sound.
    void fillSourceInfo(SourceInfo& info, Sound* sound, bool templateBus) const;

    // --- fields (the sound component writes the positions every frame) ---
    i32 m_handle = NoHandle;
    f32 m_volume = 1.f;
    f32 m_componentVolume = 1.f;
    f32 m_time = 0.f;
    f32 m_pitch = 1.f;
    int m_state = State_Free;
    InstanceLimiter* m_globalLimiter = nullptr;
    InstanceLimiter* m_descriptorLimiter = nullptr;
    Vec3d m_position = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_explicitPosition = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_previousPosition = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_listenerPosition = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_sourceVelocity = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_listenerVelocity = Vec3d(0.f, 0.f, 0.f);
    ObjectRef m_owner;
    f32 m_fadeInTime = 0.f;
    f32 m_fadeOutTime = 0.f;
    u32 m_channels = 1;
    int m_filterType = 1;
    f32 m_filterFrequency = 20000.f;
    f32 m_filterQuality = 1.f;
    int m_loop = 0;
    f32 m_delay = 0.f;
    i32 m_bone = -1;
    u32 m_positionMode = 0;
    Vector<SoundModifier*> m_modifiers; // the descriptor's, not owned
    bool m_waitingForSound = false;
    SoundDescriptor* m_descriptor = nullptr;
    bool m_stream = false;
    u32 m_syncMusic = 0xFFFFFFFF;
    u32 m_syncDivision = 0xFFFFFFFF;
    // Holders of a streamed instance (two component slots may share it);
    // the last release frees it.
    u32 m_holders = 0;
    // The start volume of the last play (what a streamed sound starts at).
    f32 m_startVolume = 0.f;
    // The sound the voice is created for (kept for a late start).
    Sound* m_sound = nullptr;
    // In the sound manager's playing list.
    bool m_listed = false;
    // The normalised screen point of the position, projected once per update
    // for every modifier that asks (cleared at the start of play and update).
    mutable bool m_screenKnown = false;
    mutable f32 m_screenX = 0.f;
    mutable f32 m_screenY = 0.f;

    ZOK_ENGINE_ALLOCATION()

private:
    void sendPan();
    void sendPitch();
    StringID templateName() const;
};

// One entry of a limiter group.
struct InstanceRef {
    ActorRef m_owner;
    u32 m_handle = 0xFFFFFFFF; // the sound component's handle
    u32 m_frame = 0;
};

// A limiter group: the sounds of a named group of the sound configuration,
// or of one descriptor with a maximum. Mode 0 refuses while full; mode 1
// lets at most the maximum start per frame and stops the oldest to make
// room; mode 2 stops the quietest to make room; other modes only record.
class InstanceLimiter {
public:
    enum Mode : u32 { Mode_Refuse = 0, Mode_StopOldest = 1, Mode_StopLowestVolume = 2 };

    void init(const LimiterDef& def);
    void init(StringID name, u32 maxInstances, u32 mode);

    // Whether a new sound may start now (mode 1 refreshes its budget when the
    // frame changed).
    bool canStart(u32 frame);
    // After a sound started: makes room by the mode when full, then records
    // the entry and spends one of the frame's budget.
    void onStarted(ActorRef owner, u32 handle, u32 frame);
    // Drops the entries of that owner and handle.
    void remove(ActorRef owner, u32 handle);

    // Stop the entry with the lowest current volume (0 for an owner gone), or
    // the oldest; the entry is removed either way.
    void stopLowestVolume();
    void stopOldest();

    Vector<InstanceRef> m_entries;
    u32 m_mode = 0;
    StringID m_name;
    u32 m_maxInstances = 0xFFFFFFFF;
    u32 m_budget = 0;
    u32 m_budgetFrame = 0;
    // The budget has been set once: before that, frame 0 would match the
    // initial budget frame and an empty budget would refuse every sound.
    bool m_budgetSet = false;

    ZOK_ENGINE_ALLOCATION()

private:
    void stopEntry(u32 index);
};

} // namespace ZOK
