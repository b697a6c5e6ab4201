#pragma once
// An actor that contains a whole scene, its sub-scene: a scene placed as an
// instance inside another one. The sub-scene is either embedded in the
// actor's own record (the Scene record is written inside it) or loaded from
// the external scene file named by the actor's path. The scene refers back
// to the actor as its sub-scene holder.
//
// The sub-scene is not owned by the actor: an embedded one belongs to the
// scene manager once registered there, an external one to the sub-scene
// component and the scene manager. Until those exist the sub-scene is
// reached through its handle, and an embedded scene that this actor made
// while reading its record stays with the actor (deleted with it, through
// the handle, so a scene deleted by someone else is never deleted twice).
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
    // Only the path and the Actor part go; the sub-scene stays with its
    // owners.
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

    // After a data read: an embedded sub-scene takes this actor as its
    // holder, the actor's path, and the active and always-active flags of
    // the actor's scene. (Registration with the scene manager and the
    // hand-over to the sub-scene component come with those.)
    void postSerializeLoad();
    // Normalises the path and stores it back. Loading the file needs the
    // sub-scene component and the scene manager: until then nothing is
    // loaded and the handle becomes invalid.
    void loadExternalScene();
    // Places the content by the actor's initial placement: the sub-scene's
    // own reposition, each content pickable (not a sub-scene actor) back at
    // its initial placement, then the actor from (0, 0, 0) and angle 0 to
    // its initial placement; sets the repositioned bit.
    void onLoadReposition();

    // --- overrides of this step ---
    bool isZForced() const override { return m_zForced != 0; }

    // --- sub-scene ---
    // The sub-scene through its handle (the sub-scene component's scene once
    // that component exists); null when none or gone.
    Scene* getSubScene() const;
    Scene* getSubSceneFromHandle() const;
    // Writers and tests: the handle of scene (null: none). The actor does
    // not own a scene given this way; one it held from a read is deleted
    // (unless it is the same scene).
    void setSubScene(Scene* scene);
    // Whether the sub-scene is one this actor read and still holds.
    bool ownsSubScene() const { return m_ownsSubScene != 0; }
    const ObjectRef& getSubSceneRef() const { return m_subScene; }
    SubSceneComponent* getSubSceneComponent() const { return m_subSceneComponent; }

    // --- fields ---
    i32 isEmbedded() const { return m_embedded; }
    void setEmbedded(i32 embedded) { m_embedded = embedded ? 1 : 0; }
    i32 isContentActiveWithActor() const { return m_contentActiveWithActor; }
    void setContentActiveWithActor(i32 on) { m_contentActiveWithActor = on ? 1 : 0; }
    const Path& getSubScenePath() const { return m_subScenePath; }
    void setSubScenePath(const Path& path) { m_subScenePath = path; }
    void setZForced(i32 on) { m_zForced = on ? 1 : 0; }
    f32 getAlpha() const { return m_alpha; }
    const AABB& getStaticFriezeAABB() const { return m_staticFriezeAABB; }
    bool isRepositioned() const { return m_repositioned != 0; }
    void setRepositioned(bool on) { m_repositioned = on ? 1u : 0u; }
    bool isContentActivatedThisFrame() const { return m_activateContentThisFrame != 0; }

    // The class's own added virtual operation; it does nothing.
    virtual void onSubSceneActorReserved() {}

private:
    // The embedded sub-scene's object group, both ways.
    void serializeEmbeddedScene(CSerializerObject* serializer, ESerializeFlags flags);
    // The four fields common to the state and data groups.
    void serializeSharedFields(CSerializerObject* serializer);
    // Deletes the sub-scene when this actor holds it; forgets the handle.
    void releaseSubScene();

    i32 m_embedded;                           // 1
    i32 m_contentActiveWithActor;             // 2
    Path m_subScenePath;                      // 3
    ObjectRef m_subScene;                     // 4
    SubSceneComponent* m_subSceneComponent;   // 5: not owned
    f32 m_alpha;                              // 6
    f32 m_fadeStart;                          // 7
    f32 m_fadeTarget;                         // 8
    f32 m_fadeDuration;                       // 9: seconds
    f32 m_fadeTimeLeft;                       // 10: no fade while <= 0
    i32 m_zForced;                            // 11
    AABB m_staticFriezeAABB;                  // 12: relative to the actor
    u32 m_repositioned : 1;                   // 13
    u32 m_activateContentThisFrame : 1;       // 14
    u32 m_ownsSubScene : 1;                   // read by this actor, no other owner yet
};

} // namespace ZOK
