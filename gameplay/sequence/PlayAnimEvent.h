#pragma once
// PlayAnim (kind 1): plays one sub-animation on its bound actor frame by
// frame. The sequence sets the animation's frame every frame (or, free
// running, lets it play at the play rate); the weight curve blends it, the
// colour and alpha curves tint the actor, and two switch lists flip the
// actor and turn its patches on and off at given frames. While active the
// event holds its actor (the player's controlActor) and raises the
// animation component's sequence-control count; its queued sub-animation
// is committed by the player once a frame with every other one of that
// actor. The curves' x axis is the event's local frame (sequence frame less
// the start frame; the offset is not taken off).
//
// The template is shared and read-only; the runtime event is the player's.
// Main thread only.
#include "core/math/Spline.h"
#include "core/string/String8.h"
#include "gameplay/sequence/BoolEventList.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

class Actor;
class ActorRef;
class AnimLightComponent;

class PlayAnim_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlayAnim_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayAnim_evtTemplate, MemoryId::mId_Factory)

public:
    enum AnimMode : int { Mode_None = 0, Mode_Path = 1, Mode_Unused = 2, Mode_SubAnim = 3 };

    i32 getType() const override { return SequenceEventKind_PlayAnim; }
    // The actor-bound fields (the option is the send-activation flag), then
    // mode, text, free-running, loop, play rate, the two markers, flips,
    // weight, use-patches, colour and alpha.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const String8& getAnim() const { return m_anim; }
    // The text's file name without extension; with a marker above 0,
    // "<name>_<start>_<stop>".
    String8 getAnimName() const;
    // The text's extension is "anm", in any case.
    bool isAnmPath() const;
    i32 getSendActivation() const { return m_option; }

    AnimMode m_mode = Mode_Path;
    String8 m_anim;
    i32 m_freeRunning = 0;
    i32 m_loop = 1;
    f32 m_playRate = 1.f;
    i32 m_startMarker = -1; // frames
    i32 m_stopMarker = -1;  // frames
    BoolEventList m_flips;
    Spline m_weight; // x over local frames
    BoolEventList m_usePatches;
    Spline m_color; // x, y, z over local frames
    Spline m_alpha; // x over local frames
};

class PlayAnim_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlayAnim_evt, SequenceEventWithActor)

public:
    PlayAnim_evt(SequencePlayerComponent* owner, const PlayAnim_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
    // An active event leaves its span first.
    ~PlayAnim_evt() override;

    void forceCurrentFrame(int frame) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // Moves the sequence-control count to the new actor.
    int linkBindedActor(int force) override;

    // Queues this frame's sub-animation: its index, or -1.
    i32 setAnimation(i32 localFrame);
    // The sub-animation's index in the actor's set, -1 without one.
    i32 getAnimationIndex() const;
    // Its length in frames, -1 unknown.
    i32 getAnimationDuration(i32 index) const;
    void setForceAnim(i32 on);
    i32 getFlip(i32 localFrame, const Actor* actor) const;
    i32 getUsePatches(i32 localFrame, const AnimLightComponent* component) const;
    void resetSubAnimsToPlay();
    // Sets the bank state and commits the actor's queued sub-animations.
    static void commitSubAnimsToPlay(const ActorRef& actor, u32 bankState);

    // The animation frame shown at local frame lf: lf x rate + 0.5,
    // truncated, then wrapped (loop) or held in [0, length] by a known
    // length.
    static i32 animationFrame(i32 localFrame, f32 playRate, i32 length, i32 loop);

    const PlayAnim_evtTemplate* getAnimTemplate() const { return static_cast<const PlayAnim_evtTemplate*>(m_template); }
    i32 getForceAnim() const { return m_forceAnim; }
    i32 getCachedLength() const { return m_animLength; }

private:
    AnimLightComponent* loadedAnimComponent() const;
    // The same on a component the caller looked up (null: none loaded).
    i32 animationIndexOn(const AnimLightComponent* anim) const;
    i32 durationOn(const AnimLightComponent* anim, i32 index) const;
    i32 setAnimationOn(AnimLightComponent* anim, i32 localFrame);

    i32 m_forceAnim = 0;
    i32 m_animLength = -1; // frames; -1 not known yet
};

} // namespace ZOK
