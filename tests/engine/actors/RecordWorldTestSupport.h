#pragma once
// The singletons record over an in-memory disc of cooked files: the actor
// test classes registered, a resource manager that loads at once, actor
// templates put on the disc, and an empty world whose root scene receives
// the actors.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace actortest {

class RecordWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileOpenServices::install(&m_disc);
        m_record.initInternal();
        m_record.m_fileServer->rebuildCookDepot(String("WII"));
        m_record.m_templateDatabase->setCookedData(1);
        registerRecordClasses();
        m_record.m_objectIdServer->setTimeFunction(&getConsoleTime);
        m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
        m_record.m_resourceManager->setImmediateFlushMode(1);
        m_record.m_worldManager->init();
        putTemplates();
        m_world = m_record.m_worldManager->createAndLoadEmptyWorld(1);
        ASSERT_NE(scene(), nullptr);
    }
    void TearDown() override {
        m_record.destroy(0);
        FileOpenServices::install(nullptr);
    }

    // The classes the record's factories make: the actor test classes.
    virtual void registerRecordClasses() {
        registerActorTestClasses(m_record.m_actorsManager, m_record.m_templateDatabase);
    }
    // The actor templates on the disc before the world is made.
    virtual void putTemplates() {}

    void putFile(const char* path, const std::vector<u8>& bytes) {
        m_disc.put(tpltest::textOf(m_record.m_fileServer->getCookedName(Path(path).getString(), 1)), bytes);
    }
    void putTemplate(const char* path, std::initializer_list<TemplateActorComponent*> components) {
        putFile(path, actorTemplateBytes(components));
    }
    Scene* scene() const {
        World* world = static_cast<World*>(m_world.getObject());
        return world ? world->getRootScene() : nullptr;
    }

    tpltest::FakeDisc m_disc;
    Singletons m_record;
    ObjectRef m_world;
};

} // namespace actortest
