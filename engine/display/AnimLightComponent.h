#pragma once
// The animated-light component: plays the skeletal patch animations of an
// actor without a blend tree, and answers the world bones, polylines and
// boxes of the frame it evaluated.
//
// Playback: the actor's named sub-animations (SubAnimSet) are requested by
// name (setAnim, committed by processAnim) or put on the play list directly;
// each frame Update advances the play list, counts down the blend from the
// frozen previous pose, fills the mesh scene's AnimInfo (place, flip, play
// list, colours) and evaluates it, directly or as a visual-update job that
// the scheduler runs at once. Hidden actors evaluate only their minimal
// bones. Root motion, colour transitions tied to the alpha fades, marker
// events placed on bones, and the queueing of the mesh scene in the depth
// list (split around the skeleton when the z offsets differ) or the 2D pass.
//
// The pose the queries read is the AnimInfo's current frame. Code that owns
// an animation without tracks (and tests) gives a pose through the frame
// calls below (setSkeleton, setLoaded, beginPolylineFrame,
// addCurrentPolyline, setFrameFlipped). Storage keeps its capacity from
// frame to frame, so a steady animation allocates nothing per frame.
//
// The component is also the source of the bones that bone binds of child
// actors follow (ActorBindBoneSource). Main thread only.
#include "core/container/KeyArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/GraphicComponent.h"
#include "engine/world/Scheduler.h"

namespace ZOK {

class AnimInfo;
class AnimLightComponent;
class AnimLightComponent_Template;
class AnimMarkerEvent;
class AnimMeshScene;
struct AnimFrameInfo;

// The visual update of one component as a scheduler job (kept: reused every frame).
class JobUpdateVisual : public Job {
public:
    static constexpr u32 _jobTag_UpdateVisual = 0xFFFFFFFFu;
    u32 getTag() const override { return _jobTag_UpdateVisual; }
    void execute(int) override;
    AnimLightComponent* m_context = nullptr;
};

void mainJobUpdateVisuals(AnimLightComponent* component);

// A bone name another component should read in place of the source name.
struct BoneMapping {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    StringID m_source;
    StringID m_replacement;
};

// One entry of the play list.
struct SubAnimPlayEntry {
    SubAnimFrameInfo m_cursor;
    f32 m_weight = 1.f;
    i32 m_showsPatches = 1;
};

class AnimLightComponent : public GraphicComponent, public ActorBindBoneSource {
    ZOK_DECLARE_CLASS_CRC(AnimLightComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(AnimLightComponent, MemoryId::mId_ConfigTemplate)

public:
    // Installs the component as the bone source of bone binds.
    AnimLightComponent();
    ~AnimLightComponent() override;

    const AnimLightComponent_Template* getAnimTemplate() const;

    // --- component ---
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override;
    bool needsDraw2D() const override;
    void Update(f32 dt) override;
    void Draw() override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void onUnloadResources() override;
    void onResourceLoaded() override;
    void addLight(const LightInfo& light) override;
    AABB getVisualAABB() const override;

    // --- the frame's steps (virtual for a component that drives the play list) ---
    virtual void updateAABB();
    // Advances the play list; collects the marker events crossed.
    virtual void updateAnimTime(f32 dt);
    virtual void updatePatches();
    // Blend countdown; true to go on with the frame.
    virtual bool updateData();
    virtual bool postUpdateData() { return true; }
    virtual bool isSynchronous() const;
    // Records a request (committed by processAnim); 0xFFFFFFFF: the template's blend.
    virtual void setAnim(const StringID& name, u32 blendFrames = 0xFFFFFFFFu);
    virtual void resetCurTime();
    virtual bool isAnimToPlayFinished() const;
    virtual i32 getUseBase() const;
    virtual void setFirstAnim();
    virtual void processAnim();

    // --- play list ---
    void resetSubAnimsToPlay();
    // -1 for a name the set does not hold.
    i32 addSubAnimToPlay(const StringID& name, f32 weight, i32 showsPatches);
    i32 addSubAnimToPlay(const SubAnimFrameInfo& info, f32 weight, i32 showsPatches);
    void commitSubAnimsToPlay();
    void commitPlayAnim();
    void setCurrentBlendFrames(u32 blendFrames);
    u32 getSubAnimsToPlayCount() const { return m_playList.size(); }
    const SubAnimPlayEntry& getSubAnimToPlay(u32 i) const { return m_playList[i]; }
    const StringID& getRequestedAnim() const { return m_requestedAnim; }
    f32 getBlendFrames() const { return m_blendFrames; }
    // The name of the first entry's sub-animation (invalid when none).
    StringID getCurrentAnimName() const;

    // --- cursors ---
    void setPlayRate(f32 rate);
    void setProceduralCursor(f32 cursor);
    void setAnimLoop(i32 loop);
    bool isSubAnimFinished() const;
    bool isAnimLooped() const { return m_anyLooping != 0; }
    // Seconds elapsed in the entry (from its stop when reversed); 0 for no entry.
    f32 getCurTime(u32 entry) const;
    void setCurTime(f32 time, u32 entry);
    void setFrameForSubAnim(u32 entry, f32 time);
    void setBankState(u32 state);
    // A run-time sub-animation named name, of the track at path (relative
    // to the template's animation path), between two frames when both
    // markers are set (start >= 0, stop > start), else the whole track.
    // False when it cannot be had.
    bool addAnimByPath(const String8& path, const String8& name, i32 startMarker, i32 stopMarker);

    SubAnimSet& getSubAnimSet() { return m_subAnimSet; }
    const SubAnimSet& getSubAnimSet() const { return m_subAnimSet; }
    AnimMeshScene* getMeshScene() const { return m_meshScene; }
    // Deletes the mesh scene and forgets the frame it held (its skeleton
    // belongs to resources that are going): the animation manager's
    // deferred deletion after a resource unload. A resource load makes a
    // new one.
    void deleteAnimMeshScene();
    AnimInfo* getAnimInfo() const;
    // The marker events collected by the last advance (emptied by the next).
    const SafeArray<AnimMarkerEvent*>& getPendingMarkerEvents() const { return m_markerEvents; }

    // --- evaluation ---
    // Fills the AnimInfo from the actor and the play list; false without a mesh scene.
    bool fillAnimInfo();
    void forceSynchronousFrame();
    void forceUpdateFlip();
    // The evaluation and what follows it (events, patches); the job runs this.
    void updateVisuals();
    // The effective flip handed to the AnimInfo (1 when the actor is not flipped).
    i32 getFlipState() const { return m_flipState; }

    // --- root motion ---
    bool canGetRootDelta() const;
    Vec2d getRootDelta() const;
    Vec2d getRootDeltaCumulated(i32 interpolate) const;

    // --- current frame (the playback fills it; tests and track-less owners too) ---
    // The skeleton of the current animation (not owned), or null; the bone
    // list is resized to its bone count, the pose records set to its rest
    // pose.
    void setSkeleton(const AnimSkeleton* skeleton);
    const AnimSkeleton* getSkeleton() const { return m_skeleton; }
    // The animation resource is there and loaded.
    void setLoaded(i32 loaded) { m_loaded = loaded; }
    // Empties the frame's polyline list (storage kept).
    void beginPolylineFrame();
    // Appends a polyline of the frame with its world points; its type is
    // the skeleton polyline's (0 when the skeleton lacks it). False when
    // storage cannot be had.
    bool addCurrentPolyline(const StringID& name, const Vec2d* points, u32 count);
    // The actor's flip differs from this exactly when the frame's pose is
    // mirrored (its polylines run the other way).
    void setFrameFlipped(i32 flipped) { m_frameFlipped = flipped; }
    i32 isFrameFlipped() const { return m_frameFlipped; }
    // Every bone is evaluated each frame, hidden or not.
    void setUpdateAllBones(i32 on) { m_updateBonesWhenHidden = on; }
    i32 getUpdateAllBones() const { return m_updateBonesWhenHidden; }

    // --- queries ---
    // The actor is there and physically ready, and the mesh scene holds an
    // evaluated frame with its skeleton.
    bool isLoaded() const override;
    bool hasCurrentAnimation() const override { return isLoaded(); }
    // The current bone records (world space), indexed by bone index.
    AnimBoneDynList& getBones();
    const AnimBoneDynList& getBones() const;
    u32 getBoneCount() const { return getBones().size(); }
    // Index in the skeleton of the first playing track (of a pose given
    // through setSkeleton), or -1 (0xFFFFFFFF) when not loaded, when no
    // track plays or when not found.
    i32 getBoneIndex(const StringID& name) const override;
    // The bone name the template's mappings give in place of name (name
    // itself when none is listed).
    StringID getMappedBoneName(const StringID& name) const {
        StringID out = name;
        m_boneMap.find(name.getId(), out);
        return out;
    }
    // The bone's data is this frame's: visible, bones required, or a bone
    // of the minimal list.
    bool isBoneDataOk(i32 index) const;
    // The current record of that bone (the root's when its data is not this
    // frame's); null when not loaded, without bone records, or for an index
    // outside them.
    const AnimBoneDyn* getBone(u32 index) const;
    AnimBoneDyn* getBone(u32 index);
    // Position (or end position when end is not 0); false as getBone.
    bool getBonePos(u32 index, Vec2d& out, i32 end) const;
    // The same with z = actor depth + the front offset (bone depth 0 or
    // more) or the back offset.
    bool getBonePos(u32 index, Vec3d& out, i32 end) const;
    // Unit vector from position to end; (0, 0) for a bone of no length.
    bool getBoneOrientation(u32 index, Vec2d& out) const;
    bool getBoneScale(u32 index, Vec2d& out) const;
    // The factor by which drawing multiplies the actor's scale (1).
    f32 getScaleMultiplier() const { return m_scaleMultiplier; }
    void setScaleMultiplier(f32 factor) { m_scaleMultiplier = factor; }

    // The frame's polylines, in the frame's order.
    u32 getCurrentPolylineCount() const { return m_polylines.size(); }
    const StringID& getCurrentPolylineName(u32 i) const { return m_polylines[i].m_name; }
    // The world points of the named polyline of the current frame, with
    // count and type when asked; null with count and type 0 when the frame
    // does not show it or the component is not loaded.
    const Vec2d* getCurrentPolylinePointBuffer(const StringID& name, u32* count = nullptr,
                                               AnimPolyline::PolylineType* type = nullptr) const;
    // The skeleton's definition of a polyline the frame shows, or null.
    AnimPolyline* getCurrentPolyline(const StringID& name) const;
    // The world position of the first point of a shown polyline named
    // pointName, with its polyline and index; null when none has it.
    const Vec2d* getCurrentFirstPolylinePoint(const StringID& pointName, AnimPolyline** polyline = nullptr,
                                              u32* index = nullptr) const;

    // --- boxes and visibility ---
    AABB getAnimsAABB() const;
    AABB getPatchAABB() const;
    void updateScissor();
    void computeVisiblePrediction();
    // The drawing offset (position offset, extra offset, base) turned by the angle.
    Vec2d getOffset() const;
    // Scale, flip, angle and place of a box of animation space.
    AABB transformBox(const AABB& box) const;
    const AABB& getLocalVisualAABB() const { return m_localVisualAABB; }
    void clearLights();

    // --- run-time flags set by other components ---
    i32 m_drawEnabled;
    i32 m_externalDraw;
    i32 m_autoUpdateTime;
    i32 m_forceAnim;
    i32 m_forceAnimAdvance;
    i32 m_visible;
    i32 m_updateBonesWhenHidden;
    f32 m_scaleMultiplier;
    i32 m_priority2D;
    Vec2d m_extraOffset;

    // --- ActorBindBoneSource ---
    u32 getSkeletonBoneCount() const override;
    bool getSkeletonBoneName(u32 index, StringID& name) const override;
    bool getBone(u32 index, Vec2d& origin, Vec2d& end) const override;

    // Installs the class with the bind handler (done by every constructor).
    static void installBoneSource();

protected:
    // The marker events of this frame, for a derived component that fills
    // the play list itself.
    SafeArray<AnimMarkerEvent*>& pendingMarkerEvents() { return m_markerEvents; }

private:
    struct FramePolyline {
        StringID m_name;
        u32 m_first; // index of its first point in m_points
        u32 m_count;
        u32 m_type;
    };
    const FramePolyline* findFramePolyline(const StringID& name) const;
    void createAnimMeshScene();
    void resetSubAnimFrameInfoFlags();
    void mergeEntryFlags(const SubAnimFrameInfo& info);
    void updateEvents();
    void copyFramePolylines();
    i32 computeFlipState() const;
    // The world angle of the first entry's root bone when the shadow follows it, else 0.
    f32 shadowRootAngle() const;
    bool bonesRequired() const;
    const AnimTrack* firstTrack() const;
    bool rootRange(const AnimTrack*& track, f32& frame, i32& start, i32& stop, i32& reversed) const;
    Vec2d finishRootDelta(Vec2d delta, const AnimTrack* track) const;
    void queueMeshScene(f32 depth);
    // box grown by the first (or, with scissor, the second) box of each playing track.
    AABB unitePlayingTrackBoxes(AABB box, i32 scissor) const;

    // The current frame.
    const AnimSkeleton* m_skeleton;
    i32 m_givenPose = 0; // the skeleton came through setSkeleton, not from playing tracks
    i32 m_loaded;
    i32 m_frameFlipped;
    SafeArray<FramePolyline, 8, MemoryId::mId_Animation> m_polylines;
    SafeArray<Vec2d, 8, MemoryId::mId_Animation> m_points;

    // Playback.
    SubAnimSet m_subAnimSet;
    Vector<SubAnimPlayEntry, MemoryId::mId_Animation> m_playList;
    SafeArray<AnimMarkerEvent*> m_markerEvents;
    AnimMeshScene* m_meshScene;                    // owned
    JobUpdateVisual* m_job;                        // owned, kept
    SafeArray<SubAnim_Template*> m_ownedTemplates; // of the extra sub-animations
    KeyArray<StringID> m_boneMap;                  // source bone name id -> replacement
    f32 m_syncOffset;
    Path m_extraAnimPath;
    StringID m_requestedAnim;
    u32 m_requestedBlendFrames;
    f32 m_blendFrames;
    Color m_currentColor;
    Color m_colorStart;
    Color m_colorEnd;
    i32 m_anyLooping;
    i32 m_keepRootRotation;
    i32 m_anyFlip;
    f32 m_shadowLengthFactor;
    i32 m_flipState;
    i32 m_rootIndex;
    u32 m_vertexFormat;
    i32 m_resourcesReady;
    f32 m_lastDt;
    i32 m_scissor;
    AABB m_localVisualAABB;
};

class AnimLightComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AnimLightComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(AnimLightComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    AnimLightComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AnimLightComponent::GetClassCRCStatic(); }
    u32 getDefaultBlendFrames() const { return m_defaultBlendFrames; }

    Path m_animPath;
    i32 m_useBase;
    i32 m_fractionalFrames;
    i32 m_shortestAngleBlend;
    u32 m_defaultBlendFrames; // 0xFFFFFFFF: no blend
    u32 m_draw2D;
    StringID m_visualAnim;
    SubAnimSet_Template m_subAnimSet;
    StringID m_defaultAnim;
    Color m_defaultColor;
    i32 m_flipAnim;
    f32 m_backZOffset;
    f32 m_frontZOffset;
    i32 m_forceSynchronous;
    i32 m_restoreAnimOnCheckpoint;
    Vector<BoneMapping> m_boneMappings;
    i32 m_updateBonesWhenHidden;
    // Not serialised: the patch banks a costume copy of the template loads
    // besides its own (a cut scene's stand-in of a player).
    Vector<String8> m_extraPatchBanks;
};

} // namespace ZOK
