#pragma once
// The component of a sub-scene actor that holds the actor's scene: an
// embedded scene handed over by the actor once it is read, or a scene file
// loaded here at once through the scene manager, refusing a file that one
// of the enclosing scenes already comes from. It keeps the actor's box
// fitted to the content (the inner box, relative to the actor) and
// activates the scene with the actor's scene.
//
// The scene is owned through the scene manager: clear() (also run by the
// destructor) unloads it there, which deletes it when the manager lists it.
// The scene is also kept by handle, so one deleted by someone else (the
// scene manager at shutdown) is never used nor unloaded again.
//
// Main thread, except setExternalSubScene and setLoadedSubScene, which run
// wherever the owner's scene is read (the scene loader's thread too).
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Scene;
class String;
class SubSceneActor;

class SubSceneComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SubSceneComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SubSceneComponent, MemoryId::mId_ConfigTemplate)

public:
    // Longest chain of enclosing scenes the inclusion check walks.
    static constexpr u32 MaxEnclosingScenes = 64;

    SubSceneComponent();
    // clear().
    ~SubSceneComponent() override;

    // No field of its own.
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // The inner box is written back as the actor's box every frame, so that
    // nothing else shrinks it.
    void Update(f32 dt) override;
    // The scene is made active or inactive with the actor's scene.
    void onSceneActive() override;
    void onSceneInactive() override;
    // The inner box starts again from zero.
    void onActorLoaded(Pickable::HotReloadType type) override;

    // True when no scene file is named; otherwise the scene's readiness,
    // false while there is no scene.
    virtual bool isPhysicalReady() const;

    // Nothing when a scene is held already or the path is empty. When one
    // of the scenes enclosing the owner (its scene, that scene's holder's
    // scene, and so on) comes from the same file, the owner gets a data
    // error (recursionErrorText) and nothing is loaded. Otherwise the file
    // is loaded at once (registered with the scene manager), the owner
    // becomes its holder before its own sub-scenes load, the path is kept
    // and the box rebuilt. The owner also becomes the component's actor
    // when it has none yet.
    void setExternalSubScene(const String& path, SubSceneActor* owner);
    // Takes an already loaded scene (the same one again changes nothing but
    // the box; another one replaces the one held, which is cleared); the
    // path becomes the scene's path; the box is rebuilt.
    void setLoadedSubScene(Scene* scene);
    // The actor's box (and the inner box) from the actor's position and
    // the absolute box of every object of the scene.
    void rebuildAABB();
    // Grows the actor's box and the inner box to hold an absolute box at a
    // depth; a box deeper than the actor is first widened by the main
    // camera's view extent per unit of depth times the depth difference.
    void growInternalRelativeAABBFromAbsolute(const AABB& box, f32 depth);
    // Unloads the scene through the scene manager, forgets it, empties the
    // path and zeroes the inner box. A scene that survives (one the manager
    // does not list) no longer names the actor as its holder.
    void clear();

    // The scene held; null when none or gone.
    Scene* getSubScene() const;
    const Path& getSubScenePath() const { return m_subScenePath; }
    const AABB& getInnerRelativeAABB() const { return m_innerRelativeAABB; }

    // The data error of a refused inclusion: the fixed text followed by the
    // owner's absolute object path.
    static String recursionErrorText(const SubSceneActor* owner);

private:
    // Whether one of the scenes enclosing the owner comes from the file.
    static bool isIncludedByEnclosingScene(const Path& path, const SubSceneActor* owner);
    // The box as the actor's relative box (or its next box while the actor
    // updates); the actor is marked modified.
    void applyRelativeAABB(const AABB& box);
    // Forgets the scene without unloading it.
    void forgetSubScene();

    Scene* m_subScene;        // null when none
    ObjectRef m_subSceneRef;  // the same scene's handle
    Path m_subScenePath;      // empty when none
    AABB m_innerRelativeAABB; // the content's box relative to the actor
};

// Makes a SubSceneComponent; no field of its own.
class SubSceneComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SubSceneComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SubSceneComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    SubSceneComponent_Template() {}

    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SubSceneComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
