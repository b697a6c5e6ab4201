#pragma once
// One slot of an activation sequence: an actor bound to the sequence's
// trigger, to which one stone reports every frame. While the stone has an
// occupant it draws a textured Bezier beam from itself to the stone, whose
// inner handles swing on slow sines and whose texture scrolls, fading from
// the fill ratio at this end to transparent at the stone; and it counts the
// fill time that the trigger reads to tell a full slot.
//
// Bor_ActivationSequenceVisualComponent_Template's fields, after the graphic
// ones: end offset, texture length per repeat, scroll speed, the two swing
// amplitudes (radians), the two swing periods, begin and end widths,
// texture path, blend mode (a value outside the 20 blend modes reads as 2).
// No instance record beyond the graphic one. Main thread only.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimatedComponent;

class Bor_ActivationSequenceVisualComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceVisualComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceVisualComponent_Template, MemoryId::mId_Factory)

public:
    // The graphics blend modes; a value read from outside them is the default.
    static constexpr u32 BlendModeCount = 20;
    static constexpr u32 DefaultBlendMode = 2;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_endOffset = 0.1f;         // the beam starts this far from the visual; scales the stone-end handle
    f32 m_uvLength = 16.f;          // beam length per texture repeat; range of the random scroll start
    f32 m_uvScrollSpeed = 0.005f;   // added to the scroll at every shown update
    f32 m_swingAngle1 = 1.0471976f; // radians, handle at the visual's end
    f32 m_swingAngle2 = 0.5235988f; // radians, handle at the stone's end
    f32 m_swingPeriod1 = 0.9f;      // time divisor of the first swing; range of its random phase
    f32 m_swingPeriod2 = 0.7f;
    f32 m_beginWidth = 0.75f;
    f32 m_endWidth = 4.f;
    Path m_texturePath;
    u32 m_blendMode = DefaultBlendMode;
};

class Bor_ActivationSequenceVisualComponent : public GraphicComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceVisualComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceVisualComponent, MemoryId::mId_Factory)

public:
    static constexpr StringID OccupiedInput{0x20398249u};
    static constexpr StringID ProgressInput{0xA31CAB76u};
    // Chords the beam's length is measured with.
    static constexpr u32 LengthSteps = 100;

    Bor_ActivationSequenceVisualComponent() = default;
    // Gives the texture back to the actor.
    ~Bor_ActivationSequenceVisualComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    // The stone reports itself, its activator (empty for none) and its
    // activation duration every update.
    void setOccupiedState(ActorRef stone, ActorRef occupant, f32 target);

    // Fill ratio, the anim input and the beam's alpha: 1 for a target of
    // 0 or less, whose slot is full at once.
    f32 getProgressRatio() const;
    // Full: occupied and filled to the target.
    bool isFull() const { return m_occupant.isValid() && m_progress == m_progressTarget; }

    // The beam's four control points for the current ends and time, and the
    // record handed to the drawer (its length measured with LengthSteps).
    void computeControlPoints(Vec2d out[4]) const;
    BezierPatchParams makePatchParams() const;
    // The ends the next draw uses; each shown update refreshes them from the
    // two actors (a benchmark places beams without a world).
    void setBeamEnds(const Vec2d& own, const Vec2d& stone) {
        m_ownPos = own;
        m_stonePos = stone;
    }

    const Bor_ActivationSequenceVisualComponent_Template* getVisualTemplate() const;
    const BezierPatch& getPatch() const { return m_patch; }
    f32 getSwingPhase1() const { return m_swingPhase1; }
    f32 getSwingPhase2() const { return m_swingPhase2; }
    f32 getUVScroll() const { return m_uvScroll; }
    f32 getTime() const { return m_time; }
    bool isVisible() const { return m_isVisible; }
    bool hasTexture() const { return m_texture.isValid(); }

    // The slot is offered to characters only once unlocked; a boss's
    // behaviour clears the lock to open the slot.
    void setLocked(bool locked) { m_isLocked = locked; }

    ActorRef m_stone;
    ActorRef m_occupant;
    f32 m_progress = 0.f;       // seconds, 0 to m_progressTarget
    f32 m_progressTarget = 0.f; // seconds, the stone's activation duration
    bool m_isCompleted = false;
    bool m_isLocked = true;

private:
    AnimatedComponent* m_animComponent = nullptr;
    Vec2d m_stonePos;
    Vec2d m_ownPos;
    f32 m_swingPhase1 = 0.f;
    f32 m_swingPhase2 = 0.f;
    f32 m_uvScroll = 0.f;
    ResourceID m_texture;
    BezierPatch m_patch;
    f32 m_time = 0.f; // seconds shown
    bool m_isVisible = false;
};

} // namespace ZOK
