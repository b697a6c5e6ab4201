#pragma once
// Shared by the game's road tests over the spawn fixture: every class
// registered by the game's hook object as start-up does, a level written
// with our scene writer and read through the file manager, and its actors
// found by name once it is loaded.
#include <memory>
#include <optional>
#include <string>

#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "game/Bor_GameInterface.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace gameinterfacetest {

class GameSpawnRoadFixture : public spawntest::SpawnFixture {
protected:
    void registerClasses() override {
        // The file and system-message managers start-up makes before the
        // game's hook object.
        if (!m_files)
            m_files.reset(new testsupport::MemoryFileManager());
        m_messages.emplace(testsupport::StartupManagers::Messages);
        m_interface = new ZOK::Bor_GameInterface();
        m_interface->registerObjects();
    }
    void TearDown() override {
        delete m_interface;
        m_messages.reset();
        deleteRecordKept();
        SpawnFixture::TearDown();
        m_files.reset();
    }
    std::string cooked(const char* path) {
        return tpltest::textOf(m_record.m_fileServer->getCookedName(ZOK::Path(path).getString(), 1));
    }
    // An actor of that template and name at (x, 0, 0) in a level being written.
    static ZOK::Actor* actorAt(ZOK::Scene& level, const char* path, const char* name, f32 x) {
        ZOK::Actor* a = ZOK::Actor::CreateNewObjectStatic();
        a->setTemplatePath(ZOK::Path(path));
        a->setUserFriendly(ZOK::String8(name));
        a->setLocalInitialPos(ZOK::Vec3d(x, 0.f, 0.f));
        level.registerPickable(a);
        return a;
    }
    // The level's bytes, read at path through the file manager.
    void putLevel(const char* path, ZOK::Scene& level) {
        level.flushPending(0);
        m_files.reset(new testsupport::MemoryFileManager());
        m_files->files[cooked(path)] = scenetest::writeScene(level);
    }
    // The loaded level's actor of that name, if any.
    ZOK::Actor* levelActor(const char* name) {
        for (u32 i = 0; m_level && i < m_level->getActors().size(); ++i)
            if (m_level->getActors()[i]->getUserFriendly() == ZOK::String8(name))
                return m_level->getActors()[i];
        return nullptr;
    }

    ZOK::Bor_GameInterface* m_interface = nullptr;
    std::unique_ptr<testsupport::MemoryFileManager> m_files;
    std::optional<testsupport::StartupManagers> m_messages;
    ZOK::Scene* m_level = nullptr;
};

} // namespace gameinterfacetest
