#pragma once
// What the frieze benchmarks stand on for the whole run: the id servers
// (object ids on the console clock), a resource manager and a graphics
// adapter that keeps its queues in memory.
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace benchsupport {

struct FriezeBenchWorld {
    FriezeBenchWorld() {
        ids = new ZOK::IdServer();
        objectIds = new ZOK::ObjectIdServer();
        objectIds->setTimeFunction(&ZOK::getConsoleTime);
        resources = new ZOK::ResourceManager();
        gfx = new ZOK::MemoryGFXAdapter();
    }
    // The configuration under path, built by method, with one texture
    // configuration (texturePath) for every angle and none for the zones;
    // the caller marks it loaded once its own fields are set.
    ZOK::FriseConfig* config(const char* path, i32 method, const char* texturePath) {
        ZOK::ResourceID id = resources->newResourceIDFromFile(ZOK::Resource::ResourceType_FriseConfig, ZOK::Path(path));
        ZOK::FriseConfig* c = static_cast<ZOK::FriseConfig*>(id.getResource());
        c->m_buildMethod = method;
        c->m_textureConfigs.resize(1);
        c->m_textureConfigs[0].m_path = ZOK::String(texturePath);
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_textureConfigIndexByZone.assign(4, -1);
        return c;
    }

    ZOK::IdServer* ids;
    ZOK::ObjectIdServer* objectIds;
    ZOK::ResourceManager* resources;
    ZOK::MemoryGFXAdapter* gfx;
};

} // namespace benchsupport
