// Render-target bookkeeping: sizes that create accepts, the texture
// resource, the manager's registration and the clean-up at shutdown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {
namespace {

// A back-end that records the render-target calls it gets.
class TargetRecorder : public GFXAdapter {
public:
    // The target may already be deleted when a test looks at it, so it is compared as an address
    // and never followed.
    struct Call {
        const char* op;
        renderTarget* target;
    };
    std::vector<Call> calls;
    // Compares the text of op, because equal string literals need not share one address.
    int count(const char* op, const renderTarget* t) const {
        int n = 0;
        for (const Call& c : calls)
            n += (c.target == t && std::string(c.op) == op) ? 1 : 0;
        return n;
    }
    void initialiseRenderTarget(renderTarget* t) override { calls.push_back({"init", t}); }
    void enableRenderTarget(renderTarget* t) override { calls.push_back({"enable", t}); }
    void disableRenderTarget(renderTarget* t) override { calls.push_back({"disable", t}); }
    void cleanupRenderTarget(renderTarget* t) override { calls.push_back({"cleanup", t}); }
};

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override { m_rm.setImmediateFlushMode(1); }
    // Declared before m_gfx, so it is built first and destroyed last, and the resource manager
    // outlives the adapter whose targets have texture resources.
    ResourceManager m_rm;
    TargetRecorder m_gfx;
};

TEST_F(RenderTargetTest, CreateTruncatesSizesAndRefusesOnesOutsideTheRange) {
    const f32 inf = std::numeric_limits<f32>::infinity(), nan = std::numeric_limits<f32>::quiet_NaN();
    struct Case {
        f32 w, h;
        bool ok;
        i32 width, height;
    };
    // The limits apply after truncation: 1024.9 becomes 1024 and passes, 1025 does not, and 0.5
    // becomes 0 and is refused. 3.0e9, the infinities and NaN do not fit an i32, so they must be
    // turned away before the conversion, which would be undefined for them. NaN also fails every
    // ordered comparison, so a test for "too small or too large" alone would let it through. A
    // refused target keeps the size 0 x 0.
    const Case cases[] = {
        {639.9f, 479.5f, true, 639, 479}, {1.f, 1.f, true, 1, 1},     {1024.f, 1024.f, true, 1024, 1024},
        {1024.9f, 8.f, true, 1024, 8},    {0.5f, 8.f, false, 0, 0},   {8.f, 0.f, false, 0, 0},
        {-16.f, 8.f, false, 0, 0},        {1025.f, 8.f, false, 0, 0}, {8.f, 3.0e9f, false, 0, 0},
        {inf, 8.f, false, 0, 0},          {8.f, -inf, false, 0, 0},   {nan, 8.f, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case counts its own calls: a deleted target's address may come
        // back for the next one.
        m_gfx.calls.clear();
        renderTarget* t = m_gfx.getNewRenderTarget();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->create(c.w, c.h), c.ok) << c.w << " x " << c.h;
        EXPECT_EQ(t->getWidth(), c.width);
        EXPECT_EQ(t->getHeight(), c.height);
        // A refused size never reaches the back-end.
        EXPECT_EQ(m_gfx.count("init", t), c.ok ? 1 : 0) << c.w << " x " << c.h;
        m_gfx.deleteRenderTarget(t);
    }
    // Each target was deleted in its own round, so none is left registered, whether its size was
    // accepted or not.
    EXPECT_EQ(m_gfx.getRenderTargetManager()->getCount(), 0u);
}

TEST_F(RenderTargetTest, NewTargetHasATextureResourceAndReachesTheBackEnd) {
    renderTarget* t = m_gfx.getNewRenderTarget();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(m_gfx.getRenderTargetManager(), nullptr);
    EXPECT_EQ(m_gfx.getRenderTargetManager()->getCount(), 1u);
    EXPECT_EQ(t->getWidth(), 0);
    ASSERT_NE(t->getTexture(), nullptr);
    EXPECT_EQ(t->getTexture()->getType(), Resource::ResourceType_Texture);
    EXPECT_TRUE(m_gfx.calls.empty()); // no size, no GPU side yet

    // The three calls are passed on even though create was never called and the target has no
    // size.
    t->set();
    t->unSet();
    t->clean();
    ASSERT_EQ(m_gfx.calls.size(), 3u);
    EXPECT_STREQ(m_gfx.calls[0].op, "enable");
    EXPECT_STREQ(m_gfx.calls[1].op, "disable");
    EXPECT_STREQ(m_gfx.calls[2].op, "cleanup");
    EXPECT_NE(t->getTexture(), nullptr); // clean keeps the resource

    m_gfx.deleteRenderTarget(t);
    // One cleanup came from clean above and one from the delete, so a back-end has to accept a
    // second cleanup of the same target. Only the address of t is used here.
    EXPECT_EQ(m_gfx.count("cleanup", t), 2);
    EXPECT_EQ(m_gfx.getRenderTargetManager()->getCount(), 0u);
}

TEST_F(RenderTargetTest, DeletesOfNullAndOfUnheldTargets) {
    m_gfx.deleteRenderTarget(nullptr);
    EXPECT_TRUE(m_gfx.calls.empty());
    // The manager comes into being with the first target, and deleting null does not create it.
    EXPECT_EQ(m_gfx.getRenderTargetManager(), nullptr);

    renderTarget* held = m_gfx.getNewRenderTarget();
    ASSERT_NE(held, nullptr);
    // A target the manager never registered is still destroyed and deleted
    // (the leak checker of the sanitizer build sees it otherwise).
    renderTarget* loose = new (MemoryId::mId_GfxAdapter) renderTarget();
    ASSERT_NE(loose, nullptr);
    loose->init();
    m_gfx.deleteRenderTarget(loose);
    EXPECT_EQ(m_gfx.count("cleanup", loose), 1);
    // Deleting the loose target must not disturb the list: the held one is still its only entry.
    EXPECT_EQ(m_gfx.getRenderTargetManager()->getCount(), 1u);
    EXPECT_EQ(m_gfx.getRenderTargetManager()->getTargets()[0], held);
}

TEST_F(RenderTargetTest, DestroyResourcesCleansEachRemainingTargetOnce) {
    renderTarget* a = m_gfx.getNewRenderTarget();
    renderTarget* b = m_gfx.getNewRenderTarget();
    renderTarget* c = m_gfx.getNewRenderTarget();
    ASSERT_TRUE(a && b && c);
    a->create(64.f, 32.f);
    c->create(16.f, 16.f);
    m_gfx.deleteRenderTarget(b);
    // Drops the create calls and the cleanup of b, so that what follows comes from
    // destroyResources alone.
    m_gfx.calls.clear();

    m_gfx.destroyResources();
    ASSERT_EQ(m_gfx.calls.size(), 2u);
    EXPECT_EQ(m_gfx.calls[0].target, a); // registration order
    EXPECT_EQ(m_gfx.calls[1].target, c);
    EXPECT_EQ(m_gfx.getRenderTargetManager(), nullptr);
    m_gfx.destroyResources(); // a second call finds nothing
    EXPECT_EQ(m_gfx.calls.size(), 2u);
}

TEST_F(RenderTargetTest, ManagerEmptiesItsListWhenItDestroysEverything) {
    // Separate from the manager inside m_gfx, which this test never creates, yet the targets still
    // report to m_gfx.
    RenderTargetManager manager;
    for (int i = 0; i < 3; ++i) {
        renderTarget* t = new (MemoryId::mId_GfxAdapter) renderTarget();
        ASSERT_NE(t, nullptr);
        t->init();
        // From here the manager owns the target and deletes it; the test must not.
        manager.addRenderTarget(t);
    }
    EXPECT_EQ(manager.getCount(), 3u);
    manager.destroyAllRenderTarget();
    EXPECT_EQ(manager.getCount(), 0u);
    EXPECT_TRUE(manager.getTargets().empty()); // no deleted pointer stays behind
    // Three calls for three targets: one each, with no target cleaned twice.
    EXPECT_EQ(m_gfx.calls.size(), 3u);
    manager.removeRenderTarget(nullptr); // nothing to erase, nothing to delete
    EXPECT_EQ(manager.getCount(), 0u);
}

} // namespace
} // namespace ZOK
