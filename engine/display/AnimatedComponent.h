#pragma once
// The animated light with a blend tree: the animation its owner asks for,
// the lock that holds the current one, and the input updater its data
// update calls so that the owner writes the tree's inputs.
//
// The request side only: setAnim records the animation to play (pending
// until the data update takes it), and isAnimToPlayFinished tells a state
// machine that the animation it asked for has played out. The blend tree
// that plays the request sets the finished flag; until it exists the flag
// is set by whoever evaluates the animation (setAnimFinished).
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/display/AnimLightComponent.h"

namespace ZOK {

class IUpdateAnimInputCriteria;

class AnimatedComponent : public AnimLightComponent {
    ZOK_DECLARE_CLASS_CRC(AnimatedComponent, AnimLightComponent)
    ZOK_DECLARE_CREATE_NEW(AnimatedComponent, MemoryId::mId_Factory)

public:
    // The default blend of setAnim.
    static constexpr u32 DefaultBlend = 0xFFFFFFFFu;

    AnimatedComponent()
        : m_updateAnimInput(nullptr), m_animToPlay(), m_animToPlayBlend(DefaultBlend), m_currentAnim(),
          m_animChangePending(0), m_animFinished(0), m_lockAnim(0) {}
    ~AnimatedComponent() override {}

    bool needsUpdate() const override { return true; }
    // The data update: the owner's input updater first (not for a frame of
    // time 0), then the pending request becomes the current animation.
    void Update(f32 dt) override;

    // Records the animation to play from the next data update, blended over
    // blendFrames (DefaultBlend: the template's blend). An invalid id
    // records nothing.
    virtual void setAnim(const StringID& anim, u32 blendFrames);
    // No lock, the current animation finished and no request pending.
    bool isAnimToPlayFinished() const;

    // The input updater (not owned), or null.
    void setUpdateAnimInput(IUpdateAnimInputCriteria* updater) { m_updateAnimInput = updater; }
    IUpdateAnimInputCriteria* getUpdateAnimInput() const { return m_updateAnimInput; }

    const StringID& getAnimToPlay() const { return m_animToPlay; }
    u32 getAnimToPlayBlend() const { return m_animToPlayBlend; }
    const StringID& getCurrentAnim() const { return m_currentAnim; }
    i32 isAnimChangePending() const { return m_animChangePending; }
    // Set when the current animation has played to its end.
    void setAnimFinished(i32 finished) { m_animFinished = finished; }
    i32 isAnimFinished() const { return m_animFinished; }
    // While set the current animation is held: it never reads as finished.
    void setLockAnim(i32 lock) { m_lockAnim = lock; }
    i32 isLockAnim() const { return m_lockAnim; }

private:
    IUpdateAnimInputCriteria* m_updateAnimInput;
    StringID m_animToPlay;
    u32 m_animToPlayBlend;
    StringID m_currentAnim;
    i32 m_animChangePending;
    i32 m_animFinished;
    i32 m_lockAnim;
};

} // namespace ZOK
