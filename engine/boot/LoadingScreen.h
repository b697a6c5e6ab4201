#pragma once
// The loading screen shown in place of the game's world while levels load:
// a small world of its own, made of ordinary actors, described by a loading
// template ("loa" file) that names its scene and the camera depth.
//
// Created empty by the singletons record, loaded at the end of start-up,
// shown and hidden by the game. Two flags: shown (show / hide) and ready
// (set once the boot has loaded its first splash screen, never cleared).
// The screen is up when both are set: the main loop then updates and draws
// it instead of the world, and the world manager and the worlds skip work.
//
// Main thread only; the world's resources load on the resource manager's
// thread.
#include "core/TemplateSingleton.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class World;

// The loading template. Positional: the field order is the file format.
class Loading_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(Loading_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(Loading_Template, MemoryId::mId_Factory)

public:
    Loading_Template() {}
    explicit Loading_Template(const Path& path) : TemplateObj(path) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The scene file of the screen's world, then the camera depth.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const String& getScenePath() const { return m_scenePath; }
    f32 getCameraZ() const { return m_cameraZ; }

    // The fields are public for the writers of tools and tests.
    String m_scenePath;
    f32 m_cameraZ = 0.f;
};

class LoadingScreen : public LoadingScreenState, public TemplateSingleton<LoadingScreen> {
public:
    // Publishes the instance; no world, not shown, not ready.
    LoadingScreen() { setInstance(this); }
    // destroy(), then the instance is withdrawn.
    ~LoadingScreen();

    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Registers as a client of the template, reads it, and builds, loads and
    // activates the world of its scene, every resource loaded and kept. A
    // missing template gives an empty world drawn black at depth 0. A screen
    // already loaded is destroyed first.
    void load(const Path& path);
    // Deletes the world and leaves the template.
    void destroy();

    // Shown: the home-button menu is forbidden once, whatever the number of
    // calls; hidden: allowed again once.
    void show();
    void hide();
    void setReady() { m_ready = 1; }

    // The world starts its frame; every object of its current list is
    // placed at the main camera's x and y and updated.
    void update(f32 dt);
    // The renderer's camera at the main camera's x and y and the template's
    // depth; with the template read and the world physically ready the frame
    // is cleared to white and the objects drawn (draw, then draw2D);
    // otherwise it is cleared to black.
    void draw();

    // isShown, isReady, isVisible and isUp (the instance exists and is
    // visible) are LoadingScreenState's.

    // The world's handle, or the invalid reference.
    ObjectRef getRef() const;
    World* getWorld() const;
    const Loading_Template* getLoadingTemplate() const { return m_loadingTemplate; }
    const Path& getTemplatePath() const { return m_templatePath; }

    // The prefetch of "loa" files: the template is recorded as used by the
    // parameters' handler and read; whether it exists.
    static bool PrefetchLoa(const Path& path, PrefetchFactory::Params& params);

    ZOK_ENGINE_ALLOCATION()

private:
    ObjectRef m_world;
    Path m_templatePath;
    const Loading_Template* m_loadingTemplate = nullptr;
};

} // namespace ZOK
