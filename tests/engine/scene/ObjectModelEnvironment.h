#pragma once
// The engine's object model as the scene-level fixtures bring it up: the id
// servers, the engine object factory, a template database
// on cooked data and the actors manager, with the test classes registered.
// A fixture builds its own services (scene manager, threads, worlds...) on
// top after setUp and takes them down before tearDown.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/ActorsManager.h"
#include "engine/object/Pickable.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/templates/TemplateDatabase.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace scenetest {

struct ObjectModelEnvironment {
    // Set before setUp: leave the actors manager out, or give the object id
    // server a clock.
    bool withActorsManager = true;
    ZOK::ObjectIdServer::TimeFunction objectIdTime = nullptr;

    std::unique_ptr<ZOK::IdServer> ids;
    std::unique_ptr<ZOK::ObjectIdServer> objectIds;
    ZOK::TemplateDatabase* db = nullptr;
    ZOK::ActorsManager* actors = nullptr;

    // False, with the failure recorded, when a singleton cannot be made;
    // tearDown is still safe then.
    bool setUp() {
        using namespace ZOK;
        ids.reset(new IdServer());
        objectIds.reset(new ObjectIdServer());
        if (objectIdTime)
            objectIds->setTimeFunction(objectIdTime);
        if (BaseObjectFactory::create() == nullptr) {
            ADD_FAILURE() << "no engine object factory";
            return false;
        }
        db = TemplateDatabase::create();
        if (db == nullptr) {
            ADD_FAILURE() << "no template database";
            return false;
        }
        db->setCookedData(1);
        if (withActorsManager) {
            actors = ActorsManager::create();
            if (actors == nullptr) {
                ADD_FAILURE() << "no actors manager";
                return false;
            }
        }
        actortest::registerActorTestClasses(actors, db);
        return true;
    }

    void tearDown() {
        using namespace ZOK;
        ActorsManager::destroy();
        TemplateDatabase::destroy();
        BaseObjectFactory::destroy();
        Pickable::registerAllModifiedInWorldCells(); // empties the class-wide list
        actors = nullptr;
        db = nullptr;
        objectIds.reset();
        ids.reset();
    }
};

} // namespace scenetest
