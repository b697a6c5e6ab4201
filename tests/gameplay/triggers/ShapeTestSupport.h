#pragma once
// Shared by the shape, phantom, detector and trigger tests: the managers a
// phantom query needs (ids, physics world, actors manager with its event
// factory, AI registry), actors at depth 0, and an animation stand-in whose
// polylines, first points and patch box the test sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/ShapeAnimAccess.h"

namespace shapetest {

using namespace ZOK;

class FakeAnim : public ShapeAnimAccess {
public:
    bool exists() const override { return m_exists; }
    bool isLoaded() const override { return m_loaded; }
    const Vec2d* getPolylinePoints(const StringID& name, u32& count) const override {
        auto it = m_polylines.find(name.getId());
        count = it == m_polylines.end() ? 0u : u32(it->second.size());
        return it == m_polylines.end() ? nullptr : it->second.data();
    }
    const Vec2d* getFirstPolylinePoint(const StringID& name) const override {
        auto it = m_polylines.find(name.getId());
        return it == m_polylines.end() || it->second.empty() ? nullptr : it->second.data();
    }
    AABB getPatchAABB() const override { return m_box; }

    bool m_exists = true;
    bool m_loaded = true;
    std::map<u32, std::vector<Vec2d>> m_polylines;
    AABB m_box;
};

// A polygon of the given points with its edges.
inline PhysShapePolygon* polygon(std::initializer_list<Vec2d> points) {
    PhysShapePolygon* p = new PhysShapePolygon();
    std::vector<Vec2d> v(points);
    p->setPoints(v.data(), u32(v.size()));
    p->buildEdges();
    return p;
}

struct ShapeWorld {
    ShapeWorld() { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }
    ~ShapeWorld() { m_actorList.clear(); }

    Actor* actor(const Vec2d& pos = Vec2d()) {
        m_actorList.emplace_back(new Actor());
        Actor* a = m_actorList.back().get();
        a->set2DPos(pos);
        return a;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    AIManager m_ai;
    std::vector<std::unique_ptr<Actor>> m_actorList;
};

} // namespace shapetest
