#pragma once
// A main view for the frieze drawing tests: made before each test with its
// camera 20 units in front of the origin, moved by lookAt, deleted after.
#include <gtest/gtest.h>

#include "core/math/Vec2d.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"

namespace friezetest {

template <class Base>
class ViewFixture : public Base {
protected:
    explicit ViewFixture(const char* viewName) : m_viewName(viewName) {}
    void SetUp() override {
        m_view = ZOK::View::createView(m_viewName, 1, 0);
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_view->createCamera());
        lookAt(ZOK::Vec2d(0.f, 0.f));
    }
    void TearDown() override { ZOK::View::deleteView(m_view); }
    void lookAt(const ZOK::Vec2d& p) {
        m_view->getCamera()->forcePosition(ZOK::Vec3d(p, 20.f));
        m_view->getCamera()->startFrame();
    }

    const char* m_viewName;
    ZOK::View* m_view = nullptr;
};

} // namespace friezetest
