// The texture components: the world quad's colour, angles, spin and box and
// its queue; the screen picture's size from the reference screen, its 2D
// entry and its texture changes; the texture's atlas taken at creation.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tools/writers/AtlasWriter.h"

namespace ZOK {
namespace {

// A window whose size the test sets.
class SizedSystemAdapter : public testsupport::StillSystemAdapter {
public:
    // The fields are read on each call, so a test can resize the window between two updates.
    int getWindowSize(int& w, int& h) override {
        w = width;
        h = height;
        return 1;
    }
    int width = 640, height = 360;
};

// The actor is declared last and so destroyed first, while the managers its resources came from
// still exist.
class TextureComponentTest : public ::testing::Test {
protected:
    TextureComponentTest() : m_managers(testsupport::StartupManagers::Resources) {
        // The members are all built by the time this body runs. Only the lamp gets an atlas, a two
        // by two grid filed under its path, so any other texture shows the case without one.
        m_atlases.setContainerMode(true);
        m_atlases.getAtlases()[StringID("world/lamp.tga")] = tools::makeAtlas(tools::gridCells(2, 2));
    }

    // The cast is unchecked: pass only ids that were made for a texture.
    Texture* textureOf(const ResourceID& id) { return static_cast<Texture*>(id.getResource()); }

    DisplayTestGFX m_gfx;
    SizedSystemAdapter m_system;
    testsupport::StartupManagers m_managers;
    UVAtlasManager m_atlases;
    Actor m_actor;
};

TEST_F(TextureComponentTest, ATextureTakesItsAtlasWhenTheManagerCreatesIt) {
    const ResourceID lamp = m_actor.addResource(Resource::ResourceType_Texture, Path("world/lamp.tga"));
    const ResourceID sky = m_actor.addResource(Resource::ResourceType_Texture, Path("world/sky.tga"));
    ASSERT_TRUE(lamp.isValid());
    EXPECT_EQ(textureOf(lamp)->getAtlas(), &m_atlases.getAtlases()[StringID("world/lamp.tga")]);
    EXPECT_EQ(textureOf(sky)->getAtlas(), nullptr) << "not in the container";
}

TEST_F(TextureComponentTest, TheWorldQuadPacksItsColourAndFollowsTheActor) {
    TextureGraphicComponent_Template tpl;
    tpl.m_texture = Path("world/lamp.tga");
    tpl.m_posOffset = Vec2d(1.f, 0.f);
    tpl.m_rotationX = Angle(0.25f);
    tpl.m_spinZ = MTH_PI;
    auto* c = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, tpl);
    ASSERT_TRUE(c->getTextureId().isValid());
    EXPECT_EQ(c->getCurrentAngles().x, 0.25f);

    // Template colour times factor, with alpha multiplied in, clamped to 0..1 and packed red
    // first, alpha last. In the second row 0.5 * 255 = 127.5 is cut to 0x7F. In the third, red 2
    // becomes 0xFF and alpha -1 becomes 0.
    const struct {
        Color tplColor, factor;
        f32 alpha;
        u32 packed;
    } colours[] = {
        {Color::white(), Color::white(), 1.f, 0xFFFFFFFFu},
        {Color(1.f, 0.5f, 0.f, 1.f), Color(1.f, 1.f, 1.f, 1.f), 0.5f, 0xFF7F007Fu},
        {Color(2.f, 1.f, 1.f, 1.f), Color(1.f, 0.5f, 1.f, -1.f), 1.f, 0xFF7FFF00u}, // clamped
    };
    for (const auto& k : colours) {
        // Changed after loading, so the test also relies on Update reading the template's colour
        // afresh.
        tpl.m_color = k.tplColor;
        c->setColorFactor(k.factor);
        c->setAlpha(k.alpha);
        c->Update(0.f);
        EXPECT_EQ(c->getQuad().m_color, k.packed) << std::hex << k.packed;
    }
    c->setColorFog(Color(0.f, 0.f, 1.f, 0.5f));
    m_actor.setPos(Vec3d(10.f, 5.f, 2.f));
    m_actor.Pickable::setDepth(2.f);
    m_actor.setScale(Vec2d(2.f, 3.f));
    m_actor.setAngle(MTH_PI / 2.f);
    c->Update(0.f);
    const GFX_3DQUAD& q = c->getQuad();
    EXPECT_EQ(q.m_fogColor, Color(0.f, 0.f, 1.f, 0.5f));
    EXPECT_EQ(q.m_size, Vec2d(2.f, 3.f));
    // The offset (1, 0) turned by a quarter is (0, 1), which moves the actor's (10, 5) to (10, 6).
    // The offset is not scaled, or y would be 8 with the vertical scale of 3.
    EXPECT_NEAR(q.m_pos.x, 10.f, 1e-5f); // the offset turned a quarter
    EXPECT_NEAR(q.m_pos.y, 6.f, 1e-5f);
    EXPECT_EQ(q.m_pos.z, 2.f);
    // The lamp has an atlas of four cells, yet this quad shows the whole texture.
    EXPECT_EQ(q.m_uvStart, Vec2d(0.f, 0.f));
    EXPECT_EQ(q.m_uvEnd, Vec2d(1.f, 1.f));
    EXPECT_EQ(q.m_blendMode, tpl.m_blendMode);
}

TEST_F(TextureComponentTest, AFlippedQuadTurnsHalfAroundAndTheSpinAddsEachSecond) {
    TextureGraphicComponent_Template tpl;
    tpl.m_texture = Path("world/lamp.tga");
    tpl.m_posOffset = Vec2d(1.f, 0.f);
    tpl.m_spinZ = MTH_PI;
    tpl.m_spinY = 1.f;
    auto* c = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, tpl);
    m_actor.setAngle(0.5f);
    c->Update(0.5f);
    EXPECT_EQ(c->getQuad().m_angleX, 0.f);
    // The quad is filled before the spin is added, so it lags one update: this one shows no spin,
    // the next shows 0.5 s * pi, and the stored angle has by then reached pi.
    EXPECT_EQ(c->getQuad().m_angle, 0.5f) << "the start angle plus the actor's";
    c->Update(0.5f);
    EXPECT_FLOAT_EQ(c->getQuad().m_angle, 0.5f + MTH_PI / 2.f);
    EXPECT_FLOAT_EQ(c->getQuad().m_angleY, 0.5f);
    EXPECT_FLOAT_EQ(c->getCurrentAngles().z, MTH_PI) << "half a turn in a second";

    m_actor.setAngle(0.f);
    m_actor.setFlipped(1);
    TextureGraphicComponent_Template still;
    still.m_posOffset = Vec2d(1.f, 0.f);
    // A second component on the same actor, without spin, so the half turns seen below come from
    // the flip alone.
    auto* f = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, still);
    f->Update(0.f);
    EXPECT_EQ(f->getQuad().m_angleX, MTH_PI);
    EXPECT_EQ(f->getQuad().m_angle, MTH_PI);
    EXPECT_EQ(f->getQuad().m_pos.x, -1.f) << "the offset mirrored";
}

TEST_F(TextureComponentTest, TheBoxOfANegativeScaleIsOrderedAndTurned) {
    TextureGraphicComponent_Template tpl;
    auto* c = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, tpl);
    // A width of 4 turned by a quarter reaches 2 to either side along y. The negative sign would
    // swap the corners, so min and max must be put in order.
    m_actor.setScale(Vec2d(-4.f, 1.f));
    m_actor.setAngle(MTH_PI / 2.f);
    c->Update(0.f);
    const AABB& box = m_actor.getRelativeAABB();
    // Inequalities, because the actor's box may be larger than this quad; the small tolerance
    // covers rounding in the rotation.
    EXPECT_LE(box.m_min.y, -2.f + 1e-5f);
    EXPECT_GE(box.m_max.y, 2.f - 1e-5f);
    EXPECT_LE(box.m_min.x, box.m_max.x);
}

TEST_F(TextureComponentTest, TheQuadIsQueuedWithItsTextureOnceLoaded) {
    TextureGraphicComponent_Template tpl;
    tpl.m_texture = Path("world/lamp.tga");
    TextureGraphicComponent_Template none;
    auto* c = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, tpl);
    auto* empty = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, none);
    EXPECT_FALSE(empty->getTextureId().isValid()) << "no path, no texture";
    EXPECT_TRUE(c->needsDraw());
    EXPECT_FALSE(c->needsDraw2D());
    m_actor.Pickable::setDepth(4.f);
    c->setRenderInTarget(0);
    c->Update(0.f);
    c->Draw();
    empty->Draw();
    GFX_Zlist& list = m_gfx.getMainZList();
    // Neither draw queues anything: one texture is not loaded and the other component has none.
    EXPECT_EQ(list.getCount(), 0u) << "not loaded yet";
    textureOf(c->getTextureId())->setPhysicallyLoadedFlag(1);
    c->Draw();
    ASSERT_EQ(list.getCount(), 1u);
    EXPECT_EQ(list.getNode(0)->m_kind, u32(GFX_ITF_3DQUAD));
    // The node points at the component's own quad and holds no copy, so the component must stay
    // alive and unchanged while the list is in use.
    EXPECT_EQ(list.getNode(0)->m_primitive, &c->getQuad());
    EXPECT_EQ(list.getNode(0)->m_texture, textureOf(c->getTextureId()));
    EXPECT_NEAR(list.getNode(0)->m_depth, 4.f, 0.001f);
    // The flag was raised by hand with no load behind it, so it is lowered by hand before the
    // texture goes.
    textureOf(c->getTextureId())->setPhysicallyLoadedFlag(0);
}

TEST_F(TextureComponentTest, TheInstanceTextureReplacesTheTemplates) {
    TextureGraphicComponent_Template tpl;
    tpl.m_texture = Path("world/lamp.tga");
    // Built step by step because the instance's texture must be set after creation and before
    // loading, which is when the texture is chosen.
    auto* c = static_cast<TextureGraphicComponent*>(tpl.createComponent());
    c->setTemplate(&tpl);
    c->m_texture = Path("world/sky.tga");
    m_actor.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(textureOf(c->getTextureId())->getPath(), Path("world/sky.tga"));
    // The instance field travels only with instance data.
    for (const ESerializeFlags flags : {ESerializeFlag_DataWrite, ESerializeFlag_CheckpointWrite}) {
        ArchiveMemory out;
        {
            // Scoped so that the serializer is gone before the archive's size is read.
            CSerializerObjectBinary s(&out);
            c->SerializeImpl(&s, flags);
        }
        ArchiveMemory base;
        {
            CSerializerObjectBinary s(&base);
            // The qualified call writes just the base part, so a larger size above can only come
            // from this component's own field.
            c->GraphicComponent::SerializeImpl(&s, flags);
        }
        if (flags == ESerializeFlag_DataWrite)
            EXPECT_GT(out.getSize(), base.getSize());
        else
            EXPECT_EQ(out.getSize(), base.getSize());
    }
}

TEST_F(TextureComponentTest, TheScreenPictureFollowsTheResolution) {
    TextureGraphicComponent2D_Template tpl;
    tpl.m_texture = Path("ui/panel.tga");
    tpl.m_drawRank = 3;
    auto* c = static_cast<TextureGraphicComponent2D*>(tpl.createComponent());
    c->setTemplate(&tpl);
    c->m_size = Vec2d(128.f, 72.f);
    m_actor.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_TRUE(c->needsDraw2D());
    EXPECT_FALSE(c->needsDraw());
    m_actor.setPos(Vec3d(100.f, 50.f, 0.f));
    c->Update(0.f);
    EXPECT_EQ(c->getWidth(), 0.f) << "nothing while the texture is not loaded";
    textureOf(c->getTextureId())->setPhysicallyLoadedFlag(1);
    c->Update(0.f);
    // 128 of a reference width of 1280 and 72 of a height of 720 are both 10 percent. At 640 by
    // 360 that gives 64 by 36, and at 1280 by 720 the full 128 by 72.
    EXPECT_FLOAT_EQ(c->m_relativeWidth, 10.f);
    EXPECT_FLOAT_EQ(c->m_relativeHeight, 10.f);
    EXPECT_FLOAT_EQ(c->getWidth(), 64.f);
    EXPECT_FLOAT_EQ(c->getHeight(), 36.f);
    m_system.width = 1280;
    m_system.height = 720;
    // The size is worked out again in each Update, so a new window size shows without reloading.
    c->Update(0.f);
    EXPECT_FLOAT_EQ(c->getWidth(), 128.f);
    EXPECT_FLOAT_EQ(c->getHeight(), 72.f);

    c->Draw2D();
    const PrimitivesContainer2d& layer = m_gfx.getLayer2d(8); // 11 - rank 3
    ASSERT_EQ(layer.m_quads.size(), 1u);
    const Quad2DInfo& q = layer.m_quads[0];
    EXPECT_EQ(q.m_texture, textureOf(c->getTextureId()));
    // The actor's position is the picture's centre, so the corner lies half a size away: 100 - 64
    // = 36 and 50 - 36 = 14.
    EXPECT_FLOAT_EQ(q.m_x, 100.f - 64.f);
    EXPECT_FLOAT_EQ(q.m_y, 50.f - 36.f);
    EXPECT_FLOAT_EQ(q.m_width, 128.f);
    EXPECT_EQ(q.m_color, 0xFFFFFFFFu);
    textureOf(c->getTextureId())->setPhysicallyLoadedFlag(0);
}

TEST_F(TextureComponentTest, ChangeTextureReleasesTheOldOneAndHoldsTheNew) {
    TextureGraphicComponent2D_Template tpl;
    tpl.m_texture = Path("ui/panel.tga");
    auto* c = zoktest::addLoadedComponent<TextureGraphicComponent2D>(m_actor, tpl);
    const ResourceID first = c->getTextureId();
    ASSERT_TRUE(first.isValid());
    ResourceGroup* group = m_actor.getResourceGroup();
    // The group must hold the texture beforehand, or its absence after the change would prove
    // nothing.
    ASSERT_TRUE(group->usesResource(first, 0));
    const ResourceID other =
        ResourceManager::instance()->newResourceIDFromFile(Resource::ResourceType_Texture, Path("ui/other.tga"));
    c->changeTexture(other);
    EXPECT_FALSE(group->usesResource(first, 0)) << "the actor's texture given back";
    EXPECT_EQ(c->getTextureId(), other);
    c->changeTexture(ResourceID());
    EXPECT_FALSE(c->getTextureId().isValid()) << "an invalid id leaves no texture";
    // Neither the update nor the draw may rely on a texture being there.
    c->Update(0.f);
    c->Draw2D();
    // By the rule 11 - rank, this is the layer of rank 0.
    EXPECT_TRUE(m_gfx.getLayer2d(11).m_quads.empty());
}

} // namespace
} // namespace ZOK
