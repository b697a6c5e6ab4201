#pragma once
// The Bezier tree: an actor drawn as one or more self-made stems (vines,
// tentacles, anemone arms). Each Branch is a chain of placed Nodes through
// which a chain of cubic Bezier edges is rebuilt every frame, in world space,
// from the actor's initial placement (moving the actor at run time does not
// move the tree). Nodes may run a tween set of the template, carry a width
// scale and spawn an actor; every branch may spawn a head that rides its
// tip. A branch shows a fraction of its length (its grow ratio), driven by
// the nested anemone, which opens and closes the tree with the platform
// tree's thirteen states (Bor_PlatformTreeComponent.h). Each branch may carry
// a collision polyline of one of seven shapes that follows its visible part
// (Bor_BezierTreeAIComponentPolylines.cpp) and is drawn as a textured strip
// in one of three modes (Bor_BezierTreeAIComponentDraw.cpp).
//
// Template record, after the graphic template's: attach to actor, full-width
// tip (truth values), attach bone, game material (path), polyline mode
// (0 none, 1 left, 2 right, 3 double-sided), polyline start blend, end
// blend, start width, width, end width, start offset, end offset, segment
// length, the renderer (an object), body, start atlas index, start length,
// end atlas index, end length, stretch texture, anchor texture at tip
// (truth values), scroll speed, the tweens (an object), head actor (path),
// head offset, the spawnables (array: name, path, scale with node, offset,
// angle), grow effect, the anemone (a platform-tree template, an object),
// polylines only when open. Instance record (scene and edit passes), after
// the graphic component's: start open, grow speed (the largest float: the
// anemone's), polyline mode (-1: the template's; outside -1..3 read as 0),
// flip texture, the branches (each an array of nodes: position, angle,
// scale, tangent length, tween set, tween offset, spawn name). Nothing is
// kept in checkpoints. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Transform3d.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "game/ai/Bor_SoftCollision.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/sequence/TweenInterpreter.h"

namespace ZOK {

class AnimatedComponent;
class AnimLightComponent;
class Bor_BezierTreeAIComponent_Template;
class FXControllerComponent;
class PlayerDetectorComponent;
class ProceduralPolyline;
class Scene;
class SoundComponent;
class Texture;

class Bor_BezierTreeAIComponent : public GraphicComponent, public IUpdateSoundInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_BezierTreeAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BezierTreeAIComponent, MemoryId::mId_Factory)

public:
    enum PolylineMode : i32 {
        PolylineMode_Template = -1, // instance only: the template's
        PolylineMode_None = 0,
        PolylineMode_Left = 1,
        PolylineMode_Right = 2,
        PolylineMode_DoubleSided = 3,
    };
    enum DrawMode : i32 { DrawMode_Plain = 0, DrawMode_End = 1, DrawMode_StartEnd = 2 };
    // Polyline segments a branch takes at most (its point list is sized
    // from data once).
    static constexpr u32 MaxPolylineSegments = 4096;
    // Samples per edge of the length tables.
    static constexpr u32 EdgeSamples = 5;
    // The instance's grow speed that stands for the anemone's own.
    static constexpr f32 TemplateGrowSpeed = 3.4028235e38f;

    class Branch;
    class Bor_AnemoneAI;

    // One placed point of a branch, in the actor's frame.
    class Node {
    public:
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        void initTransform();
        void initTween(const Bor_BezierTreeAIComponent* owner);
        void initSpawn(Bor_BezierTreeAIComponent* owner, const Transform3d& t, Scene* scene);
        void update(const Transform3d& t, f32 dt);
        void clear();

        // Serialised.
        Vec3d m_pos;
        f32 m_angle = 0.f; // radians
        f32 m_scale = 1.f; // width scale
        f32 m_tangentLength = 1.f;
        StringID m_tweenSet;
        f32 m_tweenOffset = 0.f;
        StringID m_spawnName;

        // Run time.
        Transform3d m_localTransform;
        TweenInterpreter m_tween; // no set: no tween
        const struct Spawnable* m_spawnable = nullptr;
        ActorRef m_spawnedActor;
        Vec3d m_curPos; // world (the actor's frame at set-up)
        f32 m_curAngle = 0.f;
        Vec3d m_curTangent; // the handle, world
        f32 m_curScale = 1.f;
    };
    typedef Vector<Node, MemoryId::mId_Gameplay> NodeList;
    typedef SafeArray<f32, 8, MemoryId::mId_SafeArray> ScaleArray;
    typedef Vector<BezierPatch, MemoryId::mId_Gameplay> PatchList;

    class Branch {
    public:
        Branch() {}
        ~Branch();
        Branch(const Branch& other);
        Branch& operator=(const Branch& other);

        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        // --- set-up and update ---
        void init(Bor_BezierTreeAIComponent* owner, const Transform3d& t);
        void initSpawn(Bor_BezierTreeAIComponent* owner, const Transform3d& t, Scene* scene);
        void update(Bor_BezierTreeAIComponent* owner, const Transform3d& t, f32 dt, const BezierCurve::Point& root);
        void buildCurve(const Bor_BezierTreeAIComponent* owner, BezierCurve& curve,
                        const BezierCurve::Point& root) const;
        bool checkNodeCount(const Bor_BezierTreeAIComponent* owner) const;
        // Width scale at a distance along the live curve, read from the tip
        // backwards over the rest shape.
        f32 getScale(f32 d) const;
        f32 getScaleFromInitialDist(f32 d) const;
        void updateHead(const Bor_BezierTreeAIComponent* owner, Actor* head) const;
        void initAABB(const Bor_BezierTreeAIComponent* owner, f32 margin, AABB& box) const;
        void updateAABB(const Bor_BezierTreeAIComponent* owner, f32 margin, AABB& box) const;
        void updateFx(Bor_BezierTreeAIComponent* owner);
        void clear();

        // --- growth (the anemone) ---
        void initAI(const Bor_AnemoneAI* anemone);
        void updateAI(Bor_BezierTreeAIComponent* owner, f32 dt, Actor* head);

        // --- collision polyline ---
        u32 getPolylinePointCount(const Bor_BezierTreeAIComponent* owner) const;
        void updatePolyline(Bor_BezierTreeAIComponent* owner, f32 dt);
        void updatePolyline_left(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_right(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_doubleSided(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_leftExtruded(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_rightExtruded(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_doubleSidedExtruded(const Bor_BezierTreeAIComponent* owner, f32 segment);
        void updatePolyline_doubleSidedExtruded_sharpTip(const Bor_BezierTreeAIComponent* owner, f32 segment);
        Vec2d getPosExtrapolated(u32& edge, u32& sample, f32 d) const;
        void getPosAndNormalExtruded(const Bor_BezierTreeAIComponent* owner, u32& edge, u32& sample, f32 d, Vec2d& pos,
                                     Vec2d& normal) const;

        // --- drawing ---
        void draw(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip);
        void draw_end(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip);
        void draw_startEnd(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip);
        void renderer_draw(const BezierCurveRenderer& renderer, f32 d0, f32 d1, const Vec2d& uvStart,
                           const Vec2d& uvEnd, Texture* texture, PatchList& patches, const BezierCurve& curve,
                           int flip) const;

        f32 getRestLength() const { return m_restCurve.getTotalLength(); }

        NodeList m_nodes;
        ProceduralPolyline* m_polyline = nullptr; // owned
        BezierCurve m_restCurve;                  // the actor's frame
        BezierCurve m_curve;                      // world
        ActorRef m_headActor;
        f32 m_invRestLength = 0.f;
        f32 m_invLength = 0.f;
        f32 m_visibleLength = 0.f;
        PatchList m_patches;
        PatchList m_startPatches;
        PatchList m_endPatches;
        ScaleArray m_scales;
        u32 m_segmentCount = 0xFFFFFFFFu;
        i32 m_sharpTip = 0;
        u32 m_fxHandle = 0xFFFFFFFFu;
        i32 m_closing = 0;
        f32 m_growRate = 0.f;  // ratio per second
        f32 m_growRatio = 1.f; // visible fraction

    private:
        // The piece of an edge being drawn, kept so that its table is sized
        // once.
        mutable BezierCurve::Edge m_cut;

        // The position at a distance (and the unit tangent there), on the
        // end tangents beyond the curve; the cursors continue.
        void sampleExtrapolated(u32& edge, u32& sample, f32 d, Vec2d& pos, Vec2d* unitTangent) const;
        void writePolylinePoint(const Vec2d& pos, u32 index);
        // The sampling distances d_0 .. d_n of the writers.
        f32 polylineDistance(const Bor_BezierTreeAIComponent* owner, u32 i, f32 segment) const;
    };
    typedef Vector<Branch, MemoryId::mId_Gameplay> BranchList;

    // Opens and closes the tree like a sea anemone, with the platform
    // tree's states and settings (the template's embedded record).
    class Bor_AnemoneAI {
    public:
        typedef Bor_PlatformTreeComponent::State State;

        void onActorLoaded(Bor_BezierTreeAIComponent* owner);
        void initAI();
        void update(f32 dt);
        void onEvent(Event* event);
        void tryOpen();
        void tryClose();
        void applyStateForced(int open);
        void changeState(State state);
        void updateState(f32 dt);
        void detectWiggle();
        bool allChildrenOpen() const;
        bool allChildrenClosed() const;
        void setCollisionDisabled(int disabled);
        bool playAnim(const StringID& name);

        bool isBound() const { return m_actor && m_template; }
        State getState() const { return m_state; }
        const Bor_PlatformTreeComponent_Template* getTemplate() const { return m_template; }
        const Bor_SoftCollision& getSoftCollision() const { return m_softCollider; }

        Actor* m_actor = nullptr;
        Bor_BezierTreeAIComponent* m_owner = nullptr;
        const Bor_PlatformTreeComponent_Template* m_template = nullptr;
        AnimLightComponent* m_animLight = nullptr;
        AnimatedComponent* m_animComponent = nullptr;
        PlayerDetectorComponent* m_playerDetector = nullptr;
        i32 m_startOpen = 1;
        f32 m_growSpeed = TemplateGrowSpeed;
        State m_state = Bor_PlatformTreeComponent::State_None;
        f32 m_timer = 0.f;
        u32 m_detectedCount = 0;
        Bor_SoftCollision m_softCollider;
    };

    Bor_BezierTreeAIComponent() {}
    ~Bor_BezierTreeAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void updateSoundInput() override;

    void postChangeProperties();
    void init();
    void clear();
    Transform3d getPlacement() const;
    void getAttachPointLocal(const Transform3d& t, BezierCurve::Point& p) const;
    void getAttachPointWorld(const Transform3d& t, BezierCurve::Point& p) const;
    void initAABB(const Transform3d& t);
    void updateFx(f32 dt, f32 previousRatio);

    const Bor_BezierTreeAIComponent_Template* getTreeTemplate() const;
    // The instance's mode, or the template's for -1.
    i32 getPolylineMode() const;
    bool isPolylineExtruded() const;
    Texture* getTexture() const;

    // Serialised.
    i32 m_polylineMode = PolylineMode_Template;
    i32 m_flipTexture = 0;
    BranchList m_branches;

    // Run time.
    SpawneeGenerator m_headGenerator;
    Vector<SpawneeGenerator, MemoryId::mId_Gameplay> m_spawnGenerators;
    BezierCurveRenderer m_renderer;
    DrawMode m_drawMode = DrawMode_Plain;
    Vec2d m_bodyUV[2] = {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)};
    Vec2d m_startUV[2] = {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)};
    Vec2d m_endUV[2] = {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)};
    f32 m_uvScroll = 0.f;
    AnimLightComponent* m_animLight = nullptr;
    i32 m_attachBoneIndex = -1;
    FXControllerComponent* m_fxController = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    i32 m_speedInputIndex = -1;
    f32 m_growSpeedInput = 0.f;
    i32 m_polylineDisabled = 0;
    Bor_AnemoneAI m_anemone;
    // A polyline mode read from outside -1..3 (read as 0).
    i32 m_readBadPolylineMode = 0;
};

// An actor that nodes can spawn, by name.
struct Spawnable {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;
    Path m_path;
    i32 m_scaleWithNode = 0;
    Vec3d m_offset; // the node's frame, times its width scale
    Angle m_angle;  // added to the node's angle
};

class Bor_BezierTreeAIComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BezierTreeAIComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BezierTreeAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BezierTreeAIComponent_Template();
    ~Bor_BezierTreeAIComponent_Template() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_BezierTreeAIComponent::GetClassCRCStatic(); }
    void onTemplateLoaded() override;

    // The polyline width at a distance along a visible length.
    f32 interpolatePolylineWidth(f32 d, f32 length) const;

    i32 m_attachToActor = 1;
    i32 m_fullWidthTip = 1;
    StringID m_attachBone;
    Path m_gameMaterial;
    i32 m_polylineMode = Bor_BezierTreeAIComponent::PolylineMode_DoubleSided;
    f32 m_polylineStartBlend = 0.f;
    f32 m_polylineEndBlend = 0.f;
    f32 m_polylineStartWidth = 0.f;
    f32 m_polylineWidth = 0.f; // 0: thin, not extruded
    f32 m_polylineEndWidth = 0.f;
    f32 m_polylineStartOffset = 0.f;
    f32 m_polylineEndOffset = 0.f;
    f32 m_polylineSegmentLength = 1.f;
    BezierCurveRenderer_Template m_renderer;
    u32 m_bodyAtlasIndex = 0;
    u32 m_startAtlasIndex = 1;
    f32 m_startLength = 1.f;
    u32 m_endAtlasIndex = 2;
    f32 m_endLength = 1.f;
    i32 m_stretchTexture = 1;
    i32 m_anchorTextureAtTip = 1;
    f32 m_uvScrollSpeed = 0.f; // texture units per second
    TweenInterpreter_Template m_tweens;
    Path m_headActor;
    f32 m_headOffset = 0.f;
    Vector<Spawnable, MemoryId::mId_Gameplay> m_spawnables;
    StringID m_growFx;
    Bor_PlatformTreeComponent_Template m_anemone;
    i32 m_polylineOnlyWhenOpen = 0;

    // Computed: 0 for a segment length that is not above 0.
    f32 m_invPolylineSegmentLength = 1.f;
};

namespace SerializerDetail {
// A node: a position and six words.
template <>
struct MinBytes<Bor_BezierTreeAIComponent::Node> {
    static constexpr u32 value = 12 + 6 * 4;
};
// A branch takes at least its node count.
template <>
struct MinBytes<Bor_BezierTreeAIComponent::Branch> {
    static constexpr u32 value = 4;
};
// A spawnable: name, path, flag, offset, angle.
template <>
struct MinBytes<Spawnable> {
    static constexpr u32 value = 4 + 12 + 4 + 12 + 4;
};
} // namespace SerializerDetail

} // namespace ZOK
