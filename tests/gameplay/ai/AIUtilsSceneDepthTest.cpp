// The depth of an object's scene: that of the sub-scene actor holding it,
// 0 for a root scene or no scene.
#include <gtest/gtest.h>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;

class AIUtilsSceneDepthTest : public scenetest::SceneFixture {};

// An actor without a template keeps its depth: this places it anyway.
struct PlacedHolder : SubSceneActor {
    void placeAt(const Vec3d& p) { m_pos = p; }
};

TEST_F(AIUtilsSceneDepthTest, TheSubSceneHoldersDepthOrZero) {
    PlacedHolder holder;
    holder.placeAt(Vec3d(1.f, 2.f, -3.5f));
    Scene sub;
    sub.setSubSceneActorHolder(&holder);
    Scene root;
    Actor* inside = Actor::CreateNewObjectStatic();
    sub.registerPickable(inside);
    sub.flushPending(0);
    Actor* top = Actor::CreateNewObjectStatic();
    root.registerPickable(top);
    root.flushPending(0);
    Actor loose;
    EXPECT_EQ(AIUtils::getSceneZFromPickable(inside), -3.5f);
    EXPECT_EQ(AIUtils::getSceneZFromPickable(top), 0.f);
    EXPECT_EQ(AIUtils::getSceneZFromPickable(&loose), 0.f);
    EXPECT_EQ(AIUtils::getSceneZFromPickable(nullptr), 0.f);
    sub.setSubSceneActorHolder(nullptr);
}

} // namespace
