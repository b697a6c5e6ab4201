#pragma once
// What the frieze mesh and draw tests build friezes in: object ids, a
// resource manager, a renderer whose buffers hold real memory, and
// configurations the manager knows.
#include <initializer_list>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {

// The renderer start-up makes, for tests that build friezes with managers of
// their own; the buffers the friezes released are flushed before it goes.
class FriezeRenderer {
public:
    FriezeRenderer() = default;
    ~FriezeRenderer() {
        m_gfx.getMainZList().ZList_reset();
        for (int i = 0; i < 5; ++i)
            Frise::flushGraphicData();
    }
    FriezeRenderer(const FriezeRenderer&) = delete;
    FriezeRenderer& operator=(const FriezeRenderer&) = delete;

private:
    MemoryGFXAdapter m_gfx;
};

class FriezeTestWorld {
public:
    FriezeTestWorld() {
        m_ids = new IdServer();
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime);
        m_resources = new ResourceManager();
        m_gfx = new MemoryGFXAdapter();
    }
    // Released buffers are flushed before the renderer goes.
    ~FriezeTestWorld() {
        m_gfx->getMainZList().ZList_reset();
        for (int i = 0; i < 5; ++i)
            Frise::flushGraphicData();
        Frise::UpdateAllAnimations(0.f);
        delete m_gfx;
        m_resources->flushPendingOps();
        delete m_resources;
        delete m_objectIds;
        delete m_ids;
    }
    FriezeTestWorld(const FriezeTestWorld&) = delete;
    FriezeTestWorld& operator=(const FriezeTestWorld&) = delete;

    // A configuration of the method with one texture at path "tex/a.tga".
    FriseConfig* config(const char* path, i32 method) { return knownConfig(m_resources, path, method); }
    // The same, made in the given resource manager.
    static FriseConfig* knownConfig(ResourceManager* resources, const char* path, i32 method) {
        ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path(path));
        FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
        c->m_buildMethod = method;
        c->m_textureConfigs.resize(1);
        c->m_textureConfigs[0].m_path = String("tex/a.tga");
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_textureConfigIndexByZone.assign(4, -1);
        c->m_isLoaded = 1;
        return c;
    }
    static void points(Frise& f, std::initializer_list<Vec2d> list) {
        for (const Vec2d& p : list)
            f.getPointsList().addPoint(p);
    }

    IdServer* m_ids;
    ObjectIdServer* m_objectIds;
    ResourceManager* m_resources;
    MemoryGFXAdapter* m_gfx;
};

} // namespace ZOK
