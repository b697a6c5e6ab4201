#pragma once
// An arena force field: its actor links to enemies with the link tag
// "Lock" and stays locked (solid, pushing AI actors away, its effect
// playing, music input 0x70460753 at 1) while at least one of them lives,
// drawing a waving textured tether of two Bezier strips to each living
// one; the frame none lives it opens for good (opening events, music
// input 0, collision off, its open animation, then its visual hidden). An
// enemy counts as dead once destroyed, disabled, vacuumed (for ever),
// out of hit points, or when it answers EventQueryIsDead (a spawner
// answers for its whole wave).
//
// Bor_ForceFieldComponent_Template's fields, after the graphic
// component's, in order: field radius (times the actor's vertical scale),
// a float kept for the data (2.0), the link events (per tag the locking
// and opening events, each a tagged event: class id under "NAME", then its
// fields), push speed factor, push maximum force, locked effect, tether
// widths at the field, the joint and the enemy, the two parts' swing
// amplitudes and periods, tether texture, texture tile length, texture
// scroll per frame, locked and open animations, tether segment length,
// joint extra distance, joint fraction, tether start offset, tether blend
// mode (0 to 19; another value reads as 2). No instance fields beyond the
// graphic component's. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "engine/actors/Actor.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimLightComponent;
class Event;
class FXControllerComponent;
class LinkComponent;

class Bor_ForceFieldComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ForceFieldComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ForceFieldComponent_Template, MemoryId::mId_Factory)

public:
    // Per link tag, the events sent to the children with that tag when the
    // field locks and when it opens (owned; either may be null).
    struct LinkEvent_Template {
        LinkEvent_Template() = default;
        ~LinkEvent_Template();
        LinkEvent_Template(const LinkEvent_Template& other);
        LinkEvent_Template& operator=(const LinkEvent_Template& other);
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_tag;
        Event* m_lockEvent = nullptr;
        Event* m_openEvent = nullptr;
    };
    static constexpr i32 BlendModeCount = 20;
    static constexpr i32 DefaultBlendMode = 2;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_fieldRadius = 1.f;
    f32 m_keptFloat = 2.f;
    Vector<LinkEvent_Template, MemoryId::mId_Vector> m_linkEvents;
    f32 m_pushSpeedFactor = 3.f;
    f32 m_pushMaxForce = 800.f;
    StringID m_lockedFX;
    f32 m_tetherWidthStart = 1.f;
    f32 m_tetherWidthMiddle = 0.5f;
    f32 m_tetherWidthEnd = 0.2f;
    Angle m_waveAngle1 = Angle(0.2617994f);
    Angle m_waveAngle2 = Angle(0.2617994f);
    f32 m_wavePeriod1 = 1.f;
    f32 m_wavePeriod2 = 1.f;
    Path m_tetherTexture;
    f32 m_textureTileLength = 1.f;
    f32 m_textureScrollPerFrame = 1.f;
    StringID m_lockedAnim;
    StringID m_openAnim;
    f32 m_tetherSegmentLength = 0.1f;
    f32 m_jointExtraDistance = 0.f;
    f32 m_jointFraction = 0.5f;
    f32 m_tetherStartOffset = 0.f;
    i32 m_tetherBlendMode = DefaultBlendMode;
};

class Bor_ForceFieldComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ForceFieldComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ForceFieldComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MusicInput = 0x70460753u;
    // The drawer's limit of segments along a strip.
    static constexpr u32 MaxTetherSegments = 128;

    struct LockData {
        BezierPatch m_patches[2];
        ActorRef m_lock;
        f32 m_phase1 = 0.f;
        f32 m_phase2 = 0.f;
        f32 m_uvOffset = 0.f;
    };
    // The two strips of one tether as they are drawn.
    struct TetherParts {
        BezierPatchParams m_parts[2];
        f32 m_jointDistance = 0.f;
    };

    Bor_ForceFieldComponent();
    ~Bor_ForceFieldComponent() override;
    Bor_ForceFieldComponent(const Bor_ForceFieldComponent&) = delete;
    Bor_ForceFieldComponent& operator=(const Bor_ForceFieldComponent&) = delete;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // 1 until the field opens (a field made in code and never loaded is
    // locked too, with nothing to hold it).
    i32 isLocked() const { return m_locked; }
    f32 getSoftCollisionRadius() const;
    void getLocks(Vector<Actor*, MemoryId::mId_Vector>& out) const;
    bool isEnemyVacuumed(Actor* actor);
    bool isEnemyAlive(Actor* actor) const;
    // The tether to one enemy as Draw gives it to its two strips; false
    // without a template or an actor.
    bool computeTether(const LockData& lock, const Vec2d& enemy, TetherParts& out) const;

    const Vector<LockData, MemoryId::mId_Vector>& getLockData() const { return m_lockData; }
    const Vector<ObjectRef, MemoryId::mId_Vector>& getVacuumed() const { return m_vacuumed; }
    u32 getPushedThisFrame() const { return u32(m_pushedThisFrame.size()); }
    f32 getTime() const { return m_time; }

private:
    struct LinkEvent {
        StringID m_tag;
        Event* m_lockEvent = nullptr; // owned
        Event* m_openEvent = nullptr; // owned
    };
    const Bor_ForceFieldComponent_Template* getFieldTemplate() const;
    void clear();
    void startLocked();
    void updateLocked();
    void startOpen();
    void updateOpen();
    void updateSoftCollisions();
    bool isLockAlive(Actor* actor) const;
    void setMusicInput(u32 value) const;

    i32 m_locked = 1;
    i32 m_startPending = 1;
    Vector<LinkEvent, MemoryId::mId_Vector> m_linkEvents;
    Vector<LockData, MemoryId::mId_Vector> m_lockData;
    Vector<Actor*, MemoryId::mId_Vector> m_locks;
    Vector<ObjectRef, MemoryId::mId_Vector> m_vacuumed;
    Vector<Actor*, MemoryId::mId_Vector> m_pushedThisFrame;
    u32 m_fxHandle = 0xFFFFFFFFu;
    ResourceID m_textureId;
    f32 m_time = 0.f;
    LinkComponent* m_linkComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    AnimLightComponent* m_animLight = nullptr;
};

} // namespace ZOK
