// The drop shadow of a graphic component on a physics world with a few
// ground polylines: the ray under the actor, the contact chosen, the ribbon's
// ends and bends at corners, its vertices and its place in the depth list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/GameInterface.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/GraphicComponentShadow.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/scene/Scene.h"
#include "support/ComponentLoading.h"
#include "support/GameMaterialDatabase.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace {

using namespace ZOK;

// Places one actor above ground polylines and checks the shadow ribbon that its graphic component
// works out. A test adjusts the shared template before actorAt(), which loads the component from
// it; processShadow then casts the ray and fills points and vertices, and drawShadow queues the
// mesh. The expected numbers follow from a ray 4 units long and a ribbon 1.8 wide and 0.3 thick,
// both scaled by an attenuation of 1 minus the ray fraction. The fixture holds the actor and the
// lines and drops them before the game is torn down.
class ShadowGame : public GameInterface {
public:
    void registerObjects() override {}
};

// Buffer memory from the heap, a dynamic ring for the shadow's vertices.
class ShadowRenderer : public HeapBufferGFXAdapter {
public:
    ShadowRenderer() { getVertexBufferManager().createDynamicRingVB(4096, 32); }
    // The derived destructor runs before the base one, so the ring is deleted while the buffer
    // manager still exists.
    ~ShadowRenderer() override { getVertexBufferManager().deleteDynamicRingVB(); }
};

// This one path stores the material, loads it and, through its string id, tags a polyline, so the
// three uses have to agree.
const char* const NoShadowMaterial = "materials/noshadow.gmt";

// Members are destroyed in reverse order of declaration, so renderer, world and scene outlive the
// lines and the actor. A new member that depends on them belongs below them.
class GraphicShadowTest : public testsupport::GameMaterialDatabase<ShadowGame> {
protected:
    void SetUp() override {
        // The base goes first, as the material calls below work on what it sets up.
        GameMaterialDatabase::SetUp();
        m_scene.setActive(1);
        GameMaterial_Template noShadow;
        noShadow.m_noShadow = 1;
        putMaterial(NoShadowMaterial, noShadow);
        // Fails at once if the material does not load; otherwise the tests of skipped ground would
        // run on lines whose material is unknown.
        ASSERT_NE(World::addGameMaterialFromFile(Path(NoShadowMaterial), nullptr), nullptr);
        m_tpl.m_useShadow = 1;
        // The z of the offset shifts the ribbon in the depth list only, while x and y would move
        // the start of the ray.
        m_tpl.m_shadowOffset = Vec3d(0.f, 0.f, 0.5f);
    }
    void TearDown() override {
        // The actor and the lines go first, because they still refer to the scene, the physics
        // world and the materials that the base tears down.
        m_actor.reset();
        m_lines.clear();
        GameMaterialDatabase::TearDown();
    }

    // A ground polyline through these points, in the physics world at depth 0.
    PolyLine* ground(std::initializer_list<Vec2d> points, const char* material = nullptr) {
        PolyLine* line = new PolyLine();
        for (const Vec2d& p : points)
            line->addPoint(p);
        line->setDepth(0.f);
        if (material)
            line->getPointList().setGameMaterial(StringID(Path(material).getStringID()));
        // Comes after the points, depth and material are set and before the line enters the scene,
        // so that the derived data it brings along matches them.
        line->forceRecomputeData();
        line->onAddedToScene(&m_scene);
        // The vector owns the line from here on, so the returned pointer is good only until
        // m_lines.clear().
        m_lines.emplace_back(line);
        return line;
    }
    // The actor at pos (depth 0) with a graphic component of m_tpl.
    GraphicComponent* actorAt(const Vec2d& pos, i32 flipped = 0) {
        // Replaces the previous actor and destroys it together with its component; a
        // GraphicComponent pointer from an earlier call dangles after this.
        m_actor.reset(new Actor());
        m_actor->set2DPos(pos);
        m_actor->setFlipped(flipped);
        return zoktest::addLoadedComponent<GraphicComponent>(*m_actor, m_tpl);
    }
    // Of the five points, 2 is the contact under the actor, 1 and 3 are the ends on the edge that
    // was hit, and 0 and 4 are the ends on the neighbouring edges, used only when the ribbon
    // bends.
    static const Vec3d& point(const GraphicComponent* c, u32 i) { return c->getShadow()->m_points[i]; }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ShadowRenderer m_gfx;
    PhysWorld m_world;
    Scene m_scene;
    GraphicComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    std::vector<std::unique_ptr<PolyLine>> m_lines;
};

// Compares x and y only; the z of the first argument is not looked at.
void expectNear(const Vec3d& a, const Vec2d& b, f32 tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(GraphicShadowTest, NoShadowWithoutTheTemplatesSwitch) {
    m_tpl.m_useShadow = 0;
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
    EXPECT_EQ(c->getShadow(), nullptr);
    // Without the switch there is no shadow object at all, so both calls have to cope with a null
    // one and queue nothing.
    c->processShadow(0.f, 0.f);
    c->drawShadow();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
    EXPECT_EQ(m_gfx.getInternalZList().getCount(), 0u);
}

TEST_F(GraphicShadowTest, TheMeshHoldsTheIndexPatternAndTheTexture) {
    m_tpl.m_shadowTexture = Path("world/shadow.tga");
    GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
    const GraphicShadow* s = c->getShadow();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_mesh.m_vertexBuffer, nullptr);
    // Room for the longest ribbon: five points with two vertices each make 10, and four segments
    // with two triangles each make the 24 indices checked below.
    EXPECT_EQ(s->m_mesh.m_vertexBuffer->m_vertexCount, 10u);
    EXPECT_EQ(s->m_mesh.m_vertexBuffer->m_stride, 24u);
    EXPECT_EQ(s->m_mesh.m_vertexBuffer->m_dynamic, 1);
    ASSERT_EQ(s->m_mesh.m_elements.size(), 1u);
    const ZOK_MeshElement& e = s->m_mesh.m_elements[0];
    ASSERT_NE(e.m_indexBuffer, nullptr);
    EXPECT_EQ(e.m_count, 24u);
    // Segment k uses the vertices 2k, 2k+1, 2k+3 and 2k+3, 2k+2, 2k, so neighbouring segments
    // share a pair. For k = 1 that is 2, 3, 5 and 5, 4, 2.
    const u16 expected[24] = {0, 1, 3, 3, 2, 0, 2, 3, 5, 5, 4, 2, 4, 5, 7, 7, 6, 4, 6, 7, 9, 9, 8, 6};
    const u16* indices = static_cast<const u16*>(e.m_indexBuffer->m_data);
    for (u32 i = 0; i < 24; ++i)
        EXPECT_EQ(indices[i], expected[i]) << i;
    EXPECT_TRUE(s->m_texture.isValid());
    EXPECT_EQ(e.m_material.m_textureId, s->m_texture);
    EXPECT_EQ(s->m_visible, 0);
    EXPECT_EQ(s->m_attenuation, 1.f);

    // Frames keep the one texture entry: adding it again each frame would
    // mark the actor's resource group as not loaded every time.
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    ResourceGroup* group = m_actor->getResourceGroup();
    ASSERT_NE(group, nullptr);
    // The group is brought to the loaded state by hand: it gets a user, its texture is flagged as
    // loaded, then the flag is worked out again. Only from there can a frame that adds an entry be
    // caught by the flag falling back to 0.
    group->addPhysicalUserFromMainThread();
    s->m_texture.getResource()->setPhysicallyLoadedFlag(1);
    group->updatePhysicallyLoaded();
    ASSERT_EQ(group->getLoadedFlag(), 1);
    const size_t entries = group->getResources().size();
    const ResourceID texture = s->m_texture;
    for (int i = 0; i < 3; ++i)
        c->processShadow(1.f / 60.f, 0.f);
    EXPECT_EQ(s->m_visible, 1);
    EXPECT_EQ(s->m_texture, texture);
    EXPECT_EQ(group->getResources().size(), entries);
    EXPECT_EQ(group->getLoadedFlag(), 1);

    // Destruction gives the buffers back to the renderer.
    const u32 buffers = u32(m_gfx.getVertexBufferManager().getVertexBuffers().size());
    // The shadow pointers taken above dangle from here on, which is why the buffer count was
    // stored first. One buffer less means that the shadow's own went and the renderer's ring
    // stayed.
    m_actor.reset();
    EXPECT_EQ(m_gfx.getVertexBufferManager().getVertexBuffers().size(), buffers - 1u);
}

TEST_F(GraphicShadowTest, OnFlatGroundTheRibbonHasThreePointsAndSixVertices) {
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    // One unit above the ground: a quarter of the ray.
    GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
    // The arguments are the frame time and the root's angle; both are 0 where neither matters to
    // the result.
    c->processShadow(0.f, 0.f);
    const GraphicShadow* s = c->getShadow();
    ASSERT_EQ(s->m_visible, 1);
    EXPECT_FLOAT_EQ(s->m_attenuation, 0.75f);
    EXPECT_EQ(s->m_firstPoint, 1);
    EXPECT_EQ(s->m_lastPoint, 3);
    // The attenuation shrinks the ribbon both ways: half the width is 0.9 x 0.75 = 0.675 and half
    // the thickness 0.15 x 0.75 = 0.1125. The middle u is taken over the full width of 1.8, so it
    // is 0.675 / 1.8 = 0.375, while the two ends stay at 0 and 1.
    const f32 half = 0.9f * 0.75f, thick = 0.15f * 0.75f;
    expectNear(point(c, 1), Vec2d(-half, 0.f));
    expectNear(point(c, 2), Vec2d(0.f, 0.f));
    expectNear(point(c, 3), Vec2d(half, 0.f));
    const struct {
        Vec2d pos;
        Vec2d uv;
    } vertices[6] = {{Vec2d(-half, -thick), Vec2d(0.f, 0.f)},       {Vec2d(-half, thick), Vec2d(0.f, 1.f)},
                     {Vec2d(0.f, -thick), Vec2d(half / 1.8f, 0.f)}, {Vec2d(0.f, thick), Vec2d(half / 1.8f, 1.f)},
                     {Vec2d(half, -thick), Vec2d(1.f, 0.f)},        {Vec2d(half, thick), Vec2d(1.f, 1.f)}};
    for (u32 i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(s->m_cache[i].m_pos, vertices[i].pos);
        EXPECT_EQ(s->m_cache[i].m_pos.z, 0.f);
        EXPECT_NEAR(s->m_cache[i].m_uv.x, vertices[i].uv.x, 1e-5f);
        EXPECT_EQ(s->m_cache[i].m_uv.y, vertices[i].uv.y);
    }
    // White, alpha 255 x 0.75 truncated; every vertex, used or not.
    for (const VertexPCT& v : s->m_cache)
        EXPECT_EQ(v.m_color, 0xFFFFFFBFu);

    // Queued as a mesh, 12 indices over 6 vertices, just in front of the
    // actor plus the depth offset, for the render-target list.
    c->drawShadow();
    const GFX_Zlist& list = m_gfx.getMainZList();
    ASSERT_EQ(list.getCount(), 1u);
    const ZList_Node* node = list.getNode(0);
    EXPECT_EQ(node->m_kind, u32(GFX_ITF_MESH));
    EXPECT_EQ(node->m_primitive, &s->m_mesh);
    EXPECT_EQ(node->m_texture, nullptr);
    EXPECT_NEAR(node->m_depth, -0.01f + 0.5f, 1e-3f); // the list adds a bias from the primitive address
    EXPECT_EQ(node->m_owner, m_actor->getRef());
    // Two segments of six indices. The element's count drops from the 24 it was built with to what
    // this ribbon uses.
    EXPECT_EQ(s->m_mesh.m_elements[0].m_count, 12u);
    const ZOK_VertexBuffer* vb = s->m_mesh.m_vertexBuffer;
    // The buffer is dynamic, so the vertices of this draw start m_lockedOffset bytes into its
    // data. The offset is added on a byte pointer, before the cast to vertices.
    const VertexPCT* copied =
        reinterpret_cast<const VertexPCT*>(static_cast<const u8*>(vb->m_data) + vb->m_lockedOffset);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(copied[i].m_pos, s->m_cache[i].m_pos) << i;
    EXPECT_FALSE(s->m_texture.isValid()) << "no texture path: untextured";
}

TEST_F(GraphicShadowTest, AFarHitIsShorterThinnerAndFainter) {
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    GraphicComponent* c = actorAt(Vec2d(0.f, 3.f)); // ray fraction 0.75
    c->processShadow(0.f, 0.f);
    const GraphicShadow* s = c->getShadow();
    ASSERT_EQ(s->m_visible, 1);
    // Three of the ray's four units are used up, which leaves 0.25: half the width is 0.9 x 0.25 =
    // 0.225, the middle u is 0.225 / 1.8 = 0.125, and the alpha is 255 x 0.25 = 63.75, cut to 63.
    EXPECT_FLOAT_EQ(s->m_attenuation, 0.25f);
    expectNear(point(c, 1), Vec2d(-0.225f, 0.f));
    expectNear(point(c, 3), Vec2d(0.225f, 0.f));
    EXPECT_NEAR(s->m_cache[2].m_uv.x, 0.125f, 1e-6f);
    EXPECT_NEAR(s->m_cache[3].m_uv.x, 0.125f, 1e-6f);
    EXPECT_EQ(s->m_cache[4].m_uv.x, 1.f);
    EXPECT_NEAR(s->m_cache[1].m_pos.y - s->m_cache[0].m_pos.y, 0.3f * 0.25f, 1e-6f);
    EXPECT_EQ(s->m_cache[0].m_color & 0xFFu, 63u);
}

TEST_F(GraphicShadowTest, ARibbonOfNoWidthKeepsItsTextureCoordinatesFinite) {
    // With a width of 0 the middle u would be 0 / 0, which is not a number and would spread into
    // the vertices. The first two pairs get u = 0 instead, and the last keeps its fixed 1.
    m_tpl.m_shadowSize = Vec2d(0.f, 0.3f);
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
    c->processShadow(0.f, 0.f);
    const GraphicShadow* s = c->getShadow();
    ASSERT_EQ(s->m_visible, 1);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(s->m_cache[i].m_uv.x, 0.f) << i;
    EXPECT_EQ(s->m_cache[4].m_uv.x, 1.f);
    for (const VertexPCT& v : s->m_cache) {
        EXPECT_TRUE(std::isfinite(v.m_pos.x));
        EXPECT_TRUE(std::isfinite(v.m_pos.y));
    }
}

TEST_F(GraphicShadowTest, GroundSteeperThanEightyDegreesHidesTheShadow) {
    for (const f32 degrees : {79.f, 81.f}) {
        SCOPED_TRACE(degrees);
        // The line of the previous pass crosses the same spot and would be hit too, so it has to
        // go first.
        m_lines.clear();
        const f32 a = degrees / 57.2957795f;
        const Vec2d d(std::cos(a), std::sin(a));
        // The line runs through the origin at both angles, so the ray meets it at the same point
        // one unit down, and only the steepness can change the outcome.
        ground({d * -3.f, d * 3.f});
        GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
        c->processShadow(0.f, 0.f);
        EXPECT_EQ(c->getShadow()->m_visible, degrees < 80.f ? 1 : 0);
    }
}

TEST_F(GraphicShadowTest, TheEndsStopOrBendAtTheCorners) {
    // The actor stands one unit above the middle of a short top edge of
    // length `top`; its ribbon reaches 0.675 to each side.
    const f32 half = 0.675f;
    struct Case {
        const char* name;
        f32 top;
        bool neighbours;
        Vec2d drop; // direction of the neighbours away from the top edge (right side)
        f32 maxSlope;
        i32 first, last;
        f32 leftX, rightX;
    };
    // Falls 1 over 2.7, about 20.3 degrees, which lies between the slope limits of 15 and 25 used
    // below.
    const Vec2d gentle = Vec2d(2.7f, -1.f).normalized();
    // On a top of 0.6 the ribbon overhangs each corner by 0.675 - 0.3 = 0.375, more than the 0.3
    // that is let through, so it bends or is cut at 0.3 + 0.2 = 0.5. On a top of 1 the overhang is
    // 0.175 and the end stays at 0.675. A limit of 0 in the template sets none: the first case
    // still bends.
    const Case cases[] = {
        {"bends onto both neighbours", 0.6f, true, gentle, 0.f, 0, 4, -0.3f, 0.3f},
        {"no neighbour: 0.2 past the ends", 0.6f, false, gentle, 0.f, 1, 3, -0.5f, 0.5f},
        {"an overhang within 0.3 stays", 1.f, true, gentle, 0.f, 1, 3, -half, half},
        {"neighbours steeper than the limit", 0.6f, true, gentle, 15.f, 1, 3, -0.5f, 0.5f},
        {"neighbours within the limit", 0.6f, true, gentle, 25.f, 0, 4, -0.3f, 0.3f},
        {"a corner sharper than 88 degrees", 0.6f, true, Vec2d(0.0174f, -0.9998f).normalized(), 0.f, 1, 3, -0.5f, 0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_lines.clear();
        m_tpl.m_shadowMaxSlope = k.maxSlope;
        const Vec2d l(-0.5f * k.top, 0.f), r(0.5f * k.top, 0.f);
        // Mirrors the right-hand direction in x, so both neighbours fall away from the top edge at
        // the same slope.
        const Vec2d leftDrop(-k.drop.x, k.drop.y);
        if (k.neighbours)
            ground({l + leftDrop * 3.f, l, r, r + k.drop * 3.f});
        else
            ground({l, r});
        GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
        c->processShadow(0.f, 0.f);
        const GraphicShadow* s = c->getShadow();
        ASSERT_EQ(s->m_visible, 1);
        EXPECT_EQ(s->m_firstPoint, k.first);
        EXPECT_EQ(s->m_lastPoint, k.last);
        expectNear(point(c, 1), Vec2d(k.leftX, 0.f));
        expectNear(point(c, 3), Vec2d(k.rightX, 0.f));
        if (k.first == 0) {
            // The rest of the half length continues down each neighbour.
            const f32 rest = half - 0.5f * k.top;
            // For the gentle drop the remainder is 0.675 - 0.3 = 0.375 along the neighbour, which
            // puts the right end near (0.652, -0.130).
            expectNear(point(c, 0), l + leftDrop * rest);
            expectNear(point(c, 4), r + k.drop * rest);
        }
        c->drawShadow();
        // A bent ribbon has four segments and five pairs, a straight one two segments and three
        // pairs.
        const u32 segments = u32(k.last - k.first);
        EXPECT_EQ(s->m_mesh.m_elements[0].m_count, 6u * segments);
        // Every vertex drawn is placed; the pairs keep the ribbon's thickness.
        for (u32 i = 0; i <= segments; ++i) {
            // Pairs are packed from the start of the cache whichever point comes first: pair i
            // belongs to point first + i, not to point i.
            const Vec3d& a = s->m_cache[2 * i].m_pos;
            const Vec3d& b = s->m_cache[2 * i + 1].m_pos;
            EXPECT_NEAR((b - a).norm(), 0.3f * 0.75f, 1e-4f) << "pair " << i;
        }
        // The queued node points at this component's mesh, which the next actorAt() destroys, so
        // the lists are emptied before the next case.
        m_gfx.getMainZList().ZList_reset();
        m_gfx.getInternalZList().ZList_reset();
    }
}

TEST_F(GraphicShadowTest, ContactsOfNoShadowMaterialsAndOfTheActorsOwnPolylineAreSkipped) {
    // Above: a no-shadow ground; below: a plain one. The shadow falls on the lower.
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)}, NoShadowMaterial);
    // This ground lies two units below the actor, half of the ray, hence the attenuation of 0.5
    // below. Stopping at the upper line would have given 0.75.
    ground({Vec2d(-5.f, -1.f), Vec2d(5.f, -1.f)});
    GraphicComponent* c = actorAt(Vec2d(0.f, 1.f));
    c->processShadow(0.f, 0.f);
    ASSERT_EQ(c->getShadow()->m_visible, 1);
    expectNear(point(c, 2), Vec2d(0.f, -1.f));
    EXPECT_FLOAT_EQ(c->getShadow()->m_attenuation, 0.5f);

    // Only the no-shadow ground: hidden.
    m_lines.clear();
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)}, NoShadowMaterial);
    c = actorAt(Vec2d(0.f, 1.f));
    c->processShadow(0.f, 0.f);
    EXPECT_EQ(c->getShadow()->m_visible, 0);

    // The actor's own polyline (its platform) is passed through.
    m_lines.clear();
    // The actor is made before the lines this time, because the polyline below needs it as its
    // owner.
    c = actorAt(Vec2d(0.f, 1.f));
    PolyLine* own = ground({Vec2d(-5.f, 0.5f), Vec2d(5.f, 0.5f)});
    own->setOwnerActor(m_actor.get());
    // Registered after the owner is set, so the line is already known as the actor's when the ray
    // meets it at y 0.5, above the plain ground.
    own->registerPhysic();
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    c->processShadow(0.f, 0.f);
    ASSERT_EQ(c->getShadow()->m_visible, 1);
    expectNear(point(c, 2), Vec2d(0.f, 0.f));
    // Taken out of the physics and cut off from the actor before m_lines.clear() deletes the line.
    own->unregisterPhysic();
    own->setOwnerActor(nullptr);

    // Nothing within the ray: hidden.
    m_lines.clear();
    // Six units below the actor, beyond the four of the ray. The component is the one that was
    // visible a moment ago, so this also shows that a miss clears the flag left by the last hit.
    ground({Vec2d(-5.f, -5.f), Vec2d(5.f, -5.f)});
    c->processShadow(0.f, 0.f);
    EXPECT_EQ(c->getShadow()->m_visible, 0);
    c->drawShadow();
    EXPECT_EQ(m_gfx.getInternalZList().getCount() + m_gfx.getMainZList().getCount(), 0u);
}

TEST_F(GraphicShadowTest, AFlippedActorMirrorsTheRayOffset) {
    m_tpl.m_shadowOffset = Vec3d(0.5f, 0.f, 0.f);
    ground({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    for (const i32 flipped : {0, 1}) {
        SCOPED_TRACE(flipped);
        // The ground stays and only the actor is replaced. Standing at x 1 with an offset of 0.5,
        // the ray falls at 1.5, or at 0.5 when flipped.
        GraphicComponent* c = actorAt(Vec2d(1.f, 1.f), flipped);
        c->processShadow(0.f, 0.f);
        ASSERT_EQ(c->getShadow()->m_visible, 1);
        expectNear(point(c, 2), Vec2d(flipped ? 0.5f : 1.5f, 0.f));
    }
    // Following the root turns the offset by the root's angle (its absolute value).
    m_tpl.m_shadowFollowsRoot = 1;
    GraphicComponent* c = actorAt(Vec2d(1.f, 1.f));
    // A quarter turn carries the offset of 0.5 from x over to y, so the contact lies straight
    // under the actor at x 1 instead of 1.5.
    c->processShadow(0.f, -1.5707964f);
    expectNear(point(c, 2), Vec2d(1.f, 0.f), 1e-3f);
}

} // namespace
