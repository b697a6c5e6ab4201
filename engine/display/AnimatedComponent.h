#pragma once
// The animated-character component: an animated light whose play list is
// produced every frame by an animation tree instead of explicit requests.
//
// Gameplay writes named inputs (by index after findInputIndex, through
// EventSetFloatInput / EventSetUintInput, or through the input updater the
// component calls every frame), asks for tree nodes by name (setAnim), and
// can lock the actor so that its "b_snapon" bone glides onto a world
// position (the magic-box lock). Each frame the tree is updated, its leaves
// become play-list entries with their weights and patch flags, their marker
// events are collected, the actor hears which animations stopped
// (EventAnimChanged) and the tree's blend length becomes the pose blend.
//
// Template record, after the animated light's: only in the persistent-data
// passes, the inputs (a count, then per input its name and its type as an
// int), then the tree (an object group). The template's constructor sets
// the use-base flag.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/animation/AnimTree.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class AnimatedComponent_Template;
class IUpdateAnimInputCriteria;

class AnimatedComponent : public AnimLightComponent {
    ZOK_DECLARE_CLASS_CRC(AnimatedComponent, AnimLightComponent)
    ZOK_DECLARE_CREATE_NEW(AnimatedComponent, MemoryId::mId_ConfigTemplate)

public:
    // The glide time of the magic-box lock, in seconds: every component that
    // locks an actor passes it to lockMagicBox.
    static constexpr f32 s_MagicBoxLockTimer = 0.1f;
    // The blend setAnim callers pass when they have none (the tree's
    // transitions set the blend whatever is passed).
    static constexpr u32 DefaultBlend = 0xFFFFFFFFu;

    AnimatedComponent();
    ~AnimatedComponent() override;

    const AnimatedComponent_Template* getAnimatedTemplate() const;

    // --- component ---
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onResourceLoaded() override;
    // Reports valid (the tree's own check is the tree's).
    void validate(int& valid) override { valid = 1; }

    // --- the frame's steps ---
    // The tree's update and the play list it produces (the base's while a
    // sequence forces the animation).
    void updateAnimTime(f32 dt) override;
    // The input updater (not for a frame of time 0), then the blend countdown.
    bool updateData() override;
    // The magic-box lock, after the pose is evaluated.
    bool postUpdateData() override;
    // Also while the magic-box lock is active.
    bool isSynchronous() const override;
    // Records a node request for the next frame; the blend frames are not
    // applied (the tree's transitions set the blend).
    void setAnim(const StringID& name, u32 blendFrames = DefaultBlend) override;
    void resetCurTime() override;
    // No transition running, no request pending, and the animation finished.
    bool isAnimToPlayFinished() const override;
    void setFirstAnim() override;
    void processAnim() override;

    // --- inputs ---
    // Index of the first input of that name, -1 when none.
    i32 findInputIndex(StringID name) const { return ZOK::findInputIndex(m_inputs, name); }
    SafeArray<Input>& getInputs() { return m_inputs; }
    const SafeArray<Input>& getInputs() const { return m_inputs; }
    // The updater (not owned), or null: game components that drive the
    // animation set it to themselves when they load.
    void setUpdateAnimInput(IUpdateAnimInputCriteria* updater) { m_inputUpdater = updater; }
    IUpdateAnimInputCriteria* getUpdateAnimInput() const { return m_inputUpdater; }
    // How the updater's inputs are taken: a value the owner chooses and
    // that the component keeps (the fade screen's is 11).
    void setInputUpdateMode(u32 mode) { m_inputUpdateMode = mode; }
    u32 getInputUpdateMode() const { return m_inputUpdateMode; }
    // Switched off, the component skips its frame update (the fade screen
    // runs its animation only while a fade is current). On by default.
    void setActivity(bool on) { m_activity = on ? 1 : 0; }
    bool isActivityOn() const { return m_activity != 0; }

    // --- tree ---
    AnimTree& getTree() { return m_tree; }
    const AnimTree& getTree() const { return m_tree; }
    // The current node restarts at the next update.
    void resetTree() { m_tree.m_restartRequested = 1; }
    // The running transition is dropped at the next update.
    void resetTransition() { m_tree.m_resetTransitionRequested = 1; }
    void clear() { m_tree.clear(); }
    // Appends, for each leaf of the result in order, the name of the
    // sub-animation it plays (invalid for a leaf without one).
    static void getResultSubAnimNames(const AnimTreeResult& result, SafeArray<StringID>& names);

    // --- requests ---
    const StringID& getPendingRequest() const { return m_pendingRequest; }
    // The last node asked for, and the blend it was asked with.
    const StringID& getAnimToPlay() const { return m_lastRequest; }
    u32 getAnimToPlayBlend() const { return m_lastRequestBlend; }

    // --- animation lock ---
    // Set by the game while an animation must play on undisturbed (the
    // hero's swing holds it until he lets go): the animation to play never
    // reports itself finished, and components that would ask for another
    // animation wait.
    // WAITS: the hero's swing latch, which sets it (his clearSwing clears it).
    void setAnimLock(i32 lock) { m_animLock = lock; }
    i32 isAnimLocked() const { return m_animLock; }

    // --- magic-box lock ---
    // Starts the glide toward target over time seconds; during a glide only
    // the target moves.
    void lockMagicBox(const Vec3d& target, f32 time);
    void releaseMagicBox() { m_lockActive = 0; }
    bool isMagicBoxLocked() const { return m_lockActive != 0; }
    // Seconds left of the glide toward the target; 0 once it is there.
    f32 getMagicBoxLockRemaining() const { return m_lockRemaining; }
    // The root bone's world position with the actor's depth; false without
    // a root bone.
    bool getRoot(Vec3d& out) const;
    void updateLockMagicBox();
    i32 getSnapBoneIndex() const { return m_snapBone; }

private:
    void sendStoppedAnims();

    AnimTree m_tree;
    SafeArray<Input> m_inputs; // one per template input; must not move after the tree's init
    IUpdateAnimInputCriteria* m_inputUpdater;
    StringID m_pendingRequest;
    StringID m_lastRequest;
    u32 m_lastRequestBlend;
    i32 m_snapBone; // "b_snapon", -1 before resources or when absent
    i32 m_treeReady;
    f32 m_frameDt;

    i32 m_animLock = 0;
    u32 m_inputUpdateMode = 0;
    i32 m_activity = 1;

    i32 m_lockActive;
    i32 m_lockFirstFrame;
    Vec3d m_lockStart;
    Vec3d m_lockTarget;
    f32 m_lockRemaining;
    f32 m_lockTotal;
};

class AnimatedComponent_Template : public AnimLightComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AnimatedComponent_Template, AnimLightComponent_Template)
    ZOK_DECLARE_CREATE_NEW(AnimatedComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    AnimatedComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AnimatedComponent::GetClassCRCStatic(); }

    Vector<InputDesc> m_inputs;
    AnimTree_Template m_tree;
};

} // namespace ZOK
