#pragma once
// A 2D ribbon behind a moving actor: a ring of sample points, each living
// nbPoints frames, drawn as a strip of curved patches whose alpha fades from
// the newest point to the oldest, in the world or on the screen. EventTrail
// restarts or fades it. Every such ribbon writes into one shared patch buffer.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimLightComponent;
class TrailComponent_Template;

struct TrailPointInfo {
    Vec2d pos;
    Vec2d normal; // unit or zero
    f32 width = 0.f;
    Vec2d uvTop;    // (u, 0)
    Vec2d uvBottom; // (u, 1)
    f32 alpha = 0.f;
    i32 life = 0; // frames left
};

// One segment's patch: control points of the two cubic edges (0..3 and
// 4..7) followed by their texture coordinates (8..15), and the corner
// colours in the order the patch routine takes them.
struct TrailPatch {
    Vec2d points[16];
    ColorInteger colors[4];
};

class TrailComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(TrailComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(TrailComponent, MemoryId::mId_Factory)

public:
    // Patches the shared buffer is built for; a ribbon of n points draws
    // n - 1 of them, so longer rings are cut at load.
    static constexpr u32 SharedPatchCount = 1500;
    static constexpr u32 MaxPoints = SharedPatchCount + 1;

    TrailComponent();
    // Frees the ring, gives the texture back and releases the shared
    // buffer when this was its last user.
    ~TrailComponent() override;

    bool needsDraw() const override;
    bool needsDraw2D() const override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void Update(f32 dt) override;
    void Draw() override { DirectDraw(); }
    void Draw2D() override { DirectDraw(); }
    void onEvent(Event* event) override;

    void DirectDraw();
    // The bone's position when known, else the actor's.
    void getAttachPos(Vec2d& pos) const;
    void updateAABB();

    // The patch between a point and the one before it.
    static void buildPatchCurve(TrailPatch& out, const TrailPointInfo& current, const TrailPointInfo& previous);
    static void drawPatchCurve(Patch32Data* patch, Texture* texture, const TrailPointInfo& current,
                               const TrailPointInfo& previous, u32 h, u32 v, f32 depth);

    const TrailComponent_Template* getTrailTemplate() const;
    u32 getPointCapacity() const { return m_nbPoints; }
    const TrailPointInfo& getPoint(u32 index) const { return m_points[index]; }
    u32 getCount() const { return m_count; }
    u32 getHead() const { return m_head; }
    i32 isActive() const { return m_isActive; }
    i32 isFading() const { return m_isFading; }
    f32 getFadeProgress() const { return m_fadeProgress; }
    ZOK_Mesh& getMesh() { return m_mesh; }
    static Patch32Data* getSharedPatchData() { return m_PData; }
    static u32 getSharedPatchDataCount() { return m_PDataCount; }

private:
    ResourceID m_textureId;
    i32 m_isActive = 0;
    i32 m_isFading = 0;
    f32 m_fadeDuration = 0.0001f;
    f32 m_fadeProgress = 0.f;
    u32 m_count = 0;
    u32 m_head = 0;
    u32 m_nbPoints = 0;
    Vector<TrailPointInfo> m_points;
    ZOK_Mesh m_mesh;
    BoneID m_attachBone;
    AnimLightComponent* m_animLightComponent = nullptr;

    static Patch32Data* m_PData;
    static u32 m_PDataCount;
};

// Fields serialised in this order, after the graphic template's.
class TrailComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TrailComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TrailComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TrailComponent::GetClassCRCStatic(); }

    Path m_texture;
    u32 m_nbPoints = 1;
    f32 m_thickness = 1.f;
    f32 m_unused = 0.f; // kept in the format, not read
    f32 m_alphaBegin = 1.f;
    f32 m_alphaEnd = 1.f;
    i32 m_startActive = 1;
    f32 m_fadeDuration = 0.0001f; // kept in the format; the component uses its own
    f32 m_normalSmoothing = 0.f;
    StringID m_attachBone;
    i32 m_is2D = 0;
};

} // namespace ZOK
