#pragma once
// The template database over a disc in memory, with a resource manager and
// a game interface of the test's class, for tests of what reads game
// materials: a material put on the disc (putMaterial) loads through
// World::addGameMaterialFromFile as in the game. TearDown gives back the
// materials the world holds, then the managers.
#include <gtest/gtest.h>

#include <optional>

#include "engine/adapters/ThreadManager.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#include "engine/templates/TemplateTestSupport.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"
#include "tools/writers/GameDataWriter.h"

namespace testsupport {

template <class Game>
class GameMaterialDatabase : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        m_threads = new ZOK::ZOK_ThreadManager();
        m_resources = new ZOK::ResourceManager(new (ZOK::MemoryId::mId_Resource) restest::FakeLoader(m_loaded));
        m_resources->setFileAccess(&m_files);
        // What start-up makes before the game's managers.
        m_startup.emplace(startupManagers());
        m_game = new Game();
    }
    void TearDown() override {
        ZOK::World::getMaterialClients().freeUsedTemplates();
        delete m_game;
        m_startup.reset();
        m_db->clear();
        m_resources->synchronize();
        delete m_resources;
        delete m_threads;
        tpltest::TemplateFixture::TearDown();
    }

    // The world manager; a game whose hook object makes more asks for more.
    virtual unsigned startupManagers() const { return StartupManagers::Worlds; }

    void putMaterial(const char* path, ZOK::GameMaterial_Template& material) {
        putFile(path, ZOK::tools::writeGameMaterialFile(material));
    }

    restest::FakeWorld m_loaded; // what the resource manager's loader made
    restest::FakeFiles m_files;
    ZOK::ZOK_ThreadManager* m_threads = nullptr;
    ZOK::ResourceManager* m_resources = nullptr;
    std::optional<StartupManagers> m_startup;
    Game* m_game = nullptr;
};

} // namespace testsupport
