#pragma once
// A lightning bolt from a bone of the actor's animation: a ribbon along a
// straight Bezier curve that grows each frame (m_boltGrowSpeed per second)
// until it meets an obstacle or its maximum length, punching what lies on
// its path. Dead creatures and the actor's own polylines never stop it.
// Three animated parts play a start, loop and end frame sequence each: the
// tail (a sprite on a second bone, the charge), the body (the ribbon, one
// frame of a horizontal texture strip) and the head (a sprite at the far
// end). charge starts the tail, open the head and the body, close ends or
// cuts all three; the AI action that fires a creature's bolt drives these,
// and the lightning generator spawns actors that carry it.
//
// Frames advance by the whole number of frame periods in a clock that gains
// dt x m_frameSpeed each update.
//
// Bor_LightningPatchAIComponent_Template's record: max length, start bone,
// tail bone, head atlas, body atlas (read, unused), tail atlas, the head,
// tail and body end frames, the head, tail and body loop ranges (start,
// end), head size, tail size, grow speed, head pivot, tail pivot, the body
// renderer (a nested object), frame speed, head, tail and body depth
// offsets. No instance record. Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class AnimLightComponent;

class Bor_LightningPatchAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LightningPatchAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LightningPatchAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_maxLength = 10.f;
    StringID m_startBone; // the bolt starts here, along the bone
    StringID m_tailBone;  // carries the tail sprite
    Path m_headAtlas;
    Path m_bodyAtlas; // read, not used
    Path m_tailAtlas;
    u32 m_headEndFrame = 36;
    u32 m_tailEndFrame = 25;
    u32 m_bodyEndFrame = 36; // also the frame count of the body's texture strip
    u32 m_headLoopStart = 7;
    u32 m_headLoopEnd = 24; // exclusive
    u32 m_tailLoopStart = 15;
    u32 m_tailLoopEnd = 20;
    u32 m_bodyLoopStart = 10;
    u32 m_bodyLoopEnd = 23;
    Vec2d m_headSize = Vec2d(0.f, 0.f); // times the actor's scale
    Vec2d m_tailSize = Vec2d(0.f, 0.f);
    f32 m_boltGrowSpeed = 10.f;            // per second
    Vec2d m_headPivot = Vec2d(0.5f, 0.5f); // fraction of the size put on the bolt's end
    Vec2d m_tailPivot = Vec2d(0.5f, 0.5f); // put on the tail bone
    BezierCurveRenderer_Template m_bodyRenderer;
    f32 m_frameSpeed = 1.f; // frames per update
    f32 m_headDepthOffset = 0.f;
    f32 m_tailDepthOffset = 0.f;
    f32 m_bodyDepthOffset = 0.f;
};

class Bor_LightningPatchAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LightningPatchAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LightningPatchAIComponent, MemoryId::mId_Factory)

public:
    enum PartState : u32 {
        PartState_Off = 0,
        PartState_Start = 1,
        PartState_Loop = 2,
        PartState_End = 3,
    };
    // A part's frame before its first step.
    static constexpr i32 NotStarted = -1;
    // The bolt's punch.
    static constexpr u32 BoltFaction = 25;
    static constexpr u32 BoltHitLevel = 1;
    // Collision groups the bolt stops on: the environment and the phantoms.
    static constexpr u32 WallFilter = 2;
    static constexpr u32 PhantomFilter = 30;
    // Segments per edge of the bolt's curve.
    static constexpr u32 CurveSamples = 10;

    // One animated part's sequence.
    struct Part {
        PartState m_state = PartState_Off;
        i32 m_frame = 0;
    };
    // One part's frame ranges.
    struct Ranges {
        u32 m_loopStart, m_loopEnd, m_endFrame;
    };

    Bor_LightningPatchAIComponent();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    virtual const BezierCurve* getBezierCurve() const { return &m_curve; }

    // The tail starts when it is off.
    void charge();
    // Head and body start again, the bolt from length 0.
    void open();
    // All three parts off at once, or to their end frames.
    void close(bool immediate);

    // One step of n frames of a part's sequence; an empty loop range holds
    // the loop's first frame.
    static void advancePart(Part& part, const Ranges& ranges, u32 n);
    // The whole frame periods in the clock after it gains dt x speed; the
    // clock keeps the remainder. None for dt at or below 0.
    static u32 takeFrames(f32& clock, f32 dt, f32 speed);
    // A sprite's four corners: size S from (0, 0) to S shifted by -S x pivot,
    // turned by angle and placed at anchor.
    static void spriteQuad(const Vec2d& size, const Vec2d& pivot, f32 angle, const Vec2d& anchor, Vec2d out[4]);
    // The body's texture range across the strip for a frame of a strip of
    // count frames; [0, 1) for a count of 0.
    static void bodyTextureRange(i32 frame, u32 count, f32& v0, f32& v1);

    // The bolt's free length from start along the unit direction d, up to
    // length: the nearest obstacle, or length. Sends the bolt's punch.
    f32 getRayCastDist(const Vec3d& start, const Vec2d& d, f32 length);

    const Part& getTail() const { return m_tail; }
    const Part& getHead() const { return m_head; }
    const Part& getBody() const { return m_body; }
    f32 getBoltLength() const { return m_boltLength; }
    const Vec3d& getBoltStart() const { return m_boltStart; }
    const Vec3d& getBoltEnd() const { return m_boltEnd; }
    const Vec3d& getTailPos() const { return m_tailPos; }
    f32 getFrameClock() const { return m_frameClock; }
    i32 getStartBoneIndex() const { return m_startBoneIndex; }
    // The quads of the last draw.
    const Vec2d* getHeadQuad() const { return m_headQuad; }
    const Vec2d* getTailQuad() const { return m_tailQuad; }
    const BezierCurveRenderer& getRenderer() const { return m_renderer; }
    // Punches sent (a free stim was found) since load.
    u32 getPunchesSent() const { return m_punchesSent; }

private:
    const Bor_LightningPatchAIComponent_Template* getLightningTemplate() const {
        return static_cast<const Bor_LightningPatchAIComponent_Template*>(m_template);
    }
    Ranges headRanges() const;
    Ranges tailRanges() const;
    Ranges bodyRanges() const;
    bool anyPartOn() const;
    bool isDeadActor(Actor* actor) const;
    void drawSprite(AtlasDynamicObject& sprites, const Vec2d& size, const Vec2d& pivot, f32 angle, const Vec2d& anchor,
                    i32 frame, f32 depthOffset, Vec2d out[4]);

    BezierCurve m_curve;
    i32 m_startBoneIndex = -1;
    i32 m_tailBoneIndex = -1;
    bool m_startBoneResolved = false;
    bool m_tailBoneResolved = false;
    AnimLightComponent* m_animLight = nullptr;
    BezierCurveRenderer m_renderer;
    AtlasDynamicObject m_headSprites;
    AtlasDynamicObject m_tailSprites;
    Part m_tail;
    Part m_head;
    Part m_body;
    f32 m_boltLength = 0.f;
    f32 m_frameClock = 0.f;
    Vec3d m_boltStart;
    Vec3d m_boltEnd;
    Vec3d m_tailPos;
    Vec2d m_headQuad[4];
    Vec2d m_tailQuad[4];
    PhysShapePolygon m_boltShape;
    PhysContactsContainer m_contacts;
    u32 m_punchesSent = 0;
};

} // namespace ZOK
