#pragma once
// Shared by the AI utility tests: the id servers and polylines built from
// point lists, deleted at the end of the test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Vec2d.h"
#include "engine/physics/PolyLine.h"

namespace aiutilstest {

using namespace ZOK;

constexpr u32 None = 0xFFFFFFFFu;

class PolylineFixture : public ::testing::Test {
protected:
    void TearDown() override {
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
    }
    PolyLine* line(std::initializer_list<Vec2d> points, bool loop = false) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        if (loop)
            p->setLoop(1);
        p->forceRecomputeData();
        m_lines.push_back(p);
        return p;
    }
    static void expectNear(const Vec2d& a, const Vec2d& b, const char* what, f32 eps = 1e-5f) {
        EXPECT_NEAR(a.x, b.x, eps) << what;
        EXPECT_NEAR(a.y, b.y, eps) << what;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    std::vector<PolyLine*> m_lines;
};

} // namespace aiutilstest
