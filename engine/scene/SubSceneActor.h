#pragma once
// An actor that contains a whole scene, its sub-scene: a scene placed as an
// instance inside another one. The sub-scene is either embedded in the
// actor's own record (the Scene record is written inside it) or loaded from
// the external scene file named by the actor's path. The scene refers back
// to the actor as its sub-scene holder.
//
// The actor carries its content along (position, angle, scale, flip), fades
// its transparency, passes on events, pauses, update types, resource
// loading, activation, checkpoints and spawned-actor clean-up, and puts the
// content into the frame's update and draw lists.
//
// Ownership. The sub-scene is held by the actor's SubSceneComponent and
// owned through the scene manager: an embedded scene is registered there
// once read (postSerializeLoad), an external one is loaded there by the
// component; the component unloads it when it goes. Only an embedded scene
// read while there is no component or no scene manager to take it stays
// with the actor, which deletes it with itself. Every sub-scene is also
// reached through its handle, so a scene deleted by someone else is never
// used or deleted again, and a scene that outlives the actor no longer names
// it as its holder.
//
// Embedded scenes nest; reading them is capped at MaxEmbeddedDepth levels
// per thread, so that crafted data cannot recurse without bound.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Scene;
class SubSceneComponent;

class SubSceneActor : public Actor {
    ZOK_DECLARE_CLASS_CRC(SubSceneActor, Actor)
    ZOK_DECLARE_CREATE_NEW(SubSceneActor, MemoryId::mId_Actor)

public:
    // Deepest nesting of embedded scenes that a read accepts; one more level
    // fails the stream.
    static constexpr u32 MaxEmbeddedDepth = 32;

    SubSceneActor();
    // The sub-scene is left to its owners (the component unloads it when the
    // Actor part destroys it); one this actor still holds itself is deleted.
    ~SubSceneActor() override;

    // --- record ---
    // Object group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The Actor record; state passes: path, embedded, content active, Z
    // forced, start flip, parent bind; data passes: path, embedded, content
    // active, Z forced and, when embedded, the sub-scene as one polymorphic
    // object (class CRC under "NAME", then its record). A data read ends
    // with postSerializeLoad unless the serializer skips load fix-ups.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // After a data read: an embedded sub-scene is registered with the scene
    // manager, takes this actor as its holder and the actor's path, is given
    // to the component, and takes the active and always-active flags of the
    // actor's scene.
    void postSerializeLoad();
    // Normalises the path and stores it back; the component loads the file
    // (refusing one an enclosing scene comes from) and the handle follows
    // the component's scene. Without a component only the path changes.
    void loadExternalScene();
    // Places the content by the actor's initial placement: the sub-scene's
    // own reposition, each content pickable (not a sub-scene actor) back at
    // its initial placement, then the actor from (0, 0, 0) and angle 0 to
    // its initial placement; sets the repositioned bit.
    void onLoadReposition();

    // --- Pickable and Actor operations ---
    void setUpdateType(UpdateType type, int propagate) override;
    // The content moves by the change of position.
    void setPos(const Vec3d& pos) override;
    bool isZForced() const override { return m_zForced != 0; }
    void offsetPosition(const Vec3d& offset, int initial) override;
    i32 addObjectInGroupForUpdate(ObjectGroup* groups, int activate) override;
    // Only the content's draw list: the actor draws through its components.
    void addObjectInGroupForDraw() override;
    void finalizeReload(int loaded, int active, int enabled, int allowedCell) override;
    Pickable* clone(Scene* scene, int load) const override;
    // The content turns about the actor's position by the change of angle.
    void setAngle(f32 angle) override;
    // The content's distances to the actor and its actors' scales follow the
    // ratio of the new scale to the old one.
    void setScale(const Vec2d& scale) override;
    void onLoaded(HotReloadType type) override;
    // The split load: only the Actor load here; the scene manager finishes
    // the sub-scene actors last (onFinishLoadedFromScene).
    void onLoadedFromScene(HotReloadType type) override;
    void loadResources() override;
    bool updatePhysicalReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onSceneActive() override;
    void onSceneCollect(Vector<Pickable*>& actors, Vector<Pickable*>& friezes) override;
    void onLoadedCheckpoint() override;
    void registerContainedPickables(SafeArray<ActorRef>& actors, SafeArray<ObjectRef>& objects) const override;
    void deleteSpawnedActors() override;
    void pauseUpdate() override;
    void unpauseUpdate() override;
    void setFlipped(int flipped) override;
    void saveCheckpointData() override;
    void postLoadCheckpointData() override;
    void replaceReinitDataByCurrent() override;
    // A reload in place (a checkpoint restore) rebuilds the components but
    // keeps the sub-scene, content and all: the scene is set aside (not
    // unloaded) while the component goes, the embedded record is read past,
    // and the new component takes the same scene back in onLoaded. Each
    // object of the content reloads on its own.
    void hotReload(ActorHotReload& data, int deferPostReload) override;

    // The end of a split load: what onLoaded does after the Actor load,
    // without loading the sub-scene's objects (the split load did).
    void onFinishLoadedFromScene(HotReloadType type);

    // --- transparency ---
    // The alpha of every frieze and graphic component of the content
    // (through the handle); kept as the current alpha.
    void setAlpha(f32 alpha);
    f32 getAlpha() const { return m_alpha; }
    // One step of the running fade.
    void processAlpha(f32 dt);
    f32 getFadeTimeLeft() const { return m_fadeTimeLeft; }

    // --- boxes ---
    // Grows the static frieze box to hold a box of the content (relative to
    // the actor's position).
    void registerStaticFriezeAABB(const AABB& box);
    const AABB& getStaticFriezeAABB() const { return m_staticFriezeAABB; }
    // Forwards to the component.
    void growInternalRelativeAABBFromAbsolute(const AABB& box, f32 depth);
    // The component's way to write the content's box as the actor's: the
    // next box while the actor updates, else the relative box.
    void setContentRelativeAABB(const AABB& box);

    // --- sub-scene ---
    // The component's scene. Without one (or while it holds none): the
    // scene of the handle, so that records built by writers and tools
    // without a component can still be walked (the operations on the
    // content need the component). Null when none or gone.
    Scene* getSubScene() const;
    Scene* getSubSceneFromHandle() const;
    // Writers and tests: the handle of scene (null: none). The actor does
    // not own a scene given this way; one it held itself is deleted (unless
    // it is the same scene).
    void setSubScene(Scene* scene);
    // Whether the sub-scene is one this actor read and still holds itself.
    bool ownsSubScene() const { return m_ownsSubScene != 0; }
    const ObjectRef& getSubSceneRef() const { return m_subScene; }
    // The first component of the class SubSceneComponent, kept (field 5) and
    // given this actor as its actor; null when none.
    SubSceneComponent* getSubSceneComponent() const;

    // --- fields ---
    i32 isEmbedded() const { return m_embedded; }
    void setEmbedded(i32 embedded) { m_embedded = embedded ? 1 : 0; }
    i32 isContentActiveWithActor() const { return m_contentActiveWithActor; }
    void setContentActiveWithActor(i32 on) { m_contentActiveWithActor = on ? 1 : 0; }
    const Path& getSubScenePath() const { return m_subScenePath; }
    void setSubScenePath(const Path& path) { m_subScenePath = path; }
    void setZForced(i32 on) { m_zForced = on ? 1 : 0; }
    bool isRepositioned() const { return m_repositioned != 0; }
    void setRepositioned(bool on) { m_repositioned = on ? 1u : 0u; }
    bool isContentActivatedThisFrame() const { return m_activateContentThisFrame != 0; }
    void setContentActivatedThisFrame(bool on) { m_activateContentThisFrame = on ? 1u : 0u; }

    // The class's own added virtual operation; it does nothing.
    virtual void onSubSceneActorReserved() {}

private:
    // The embedded sub-scene's object group, both ways.
    void serializeEmbeddedScene(CSerializerObject* serializer, ESerializeFlags flags);
    // The four fields common to the state and data groups.
    void serializeSharedFields(CSerializerObject* serializer);
    // Deletes the sub-scene when this actor holds it itself; forgets the
    // handle.
    void releaseSubScene();
    // Destroys the current sub-scene whoever holds it (a read that names no
    // scene): through the component and the scene manager when they hold
    // it, else directly.
    void destroySubScene();
    // Steps 2 to 5 of onLoaded; the sub-scene's objects are loaded when
    // loadContent is set. A reload in place keeps the content's initial
    // data (and with it the checkpoint each object saved).
    void finishLoad(bool loadContent, bool reload);
    // The component's scene (none without a component), and the scene of
    // the handle, each unless it is the actor's own scene, which the content
    // walks never enter.
    Scene* contentScene() const;
    Scene* contentSceneFromHandle() const;
    void offsetSubScene(const Vec3d& delta, int initial);
    void rotateSubScene(f32 delta, int initial, const Vec3d* pivot);
    void scaleSubScene(const Vec2d& delta, int initial);
    void flipContent();
    // The content's objects made active for this frame.
    void activateContent(Scene* scene);
    // The scene set aside by hotReload goes back to the scene manager's
    // list (when it was there), to this actor and to its component.
    void takeBackKeptSubScene();

    i32 m_embedded;                                 // 1
    i32 m_contentActiveWithActor;                   // 2
    Path m_subScenePath;                            // 3
    ObjectRef m_subScene;                           // 4
    mutable SubSceneComponent* m_subSceneComponent; // 5: not owned
    f32 m_alpha;                                    // 6
    f32 m_fadeStart;                                // 7
    f32 m_fadeTarget;                               // 8
    f32 m_fadeDuration;                             // 9: seconds
    f32 m_fadeTimeLeft;                             // 10: no fade while <= 0
    i32 m_zForced;                                  // 11
    AABB m_staticFriezeAABB;                        // 12: relative to the actor
    u32 m_repositioned : 1;                         // 13
    u32 m_activateContentThisFrame : 1;             // 14
    u32 m_ownsSubScene : 1;                         // read by this actor, no other owner
    u32 m_carrying : 1;                             // a content walk runs (not entered again)
    u32 m_keepingSubScene : 1;                      // hotReload reads the record: the sub-scene stays
    u32 m_keptListed : 1;                           // the kept scene was listed by the scene manager
    ObjectRef m_keptSubScene;                       // set aside by hotReload until onLoaded
};

} // namespace ZOK
