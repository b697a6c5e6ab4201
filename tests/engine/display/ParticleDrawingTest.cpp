// Drawing particles: the three quad writers, texture flips and mirroring,
// the lights folded into the ambient colour, and what is queued in the
// depth list, the 2D list and through the impostor.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/adapters/RenderTarget.h"
#include "tests/engine/display/ParticleTestSupport.h"

namespace particletest {
namespace {

// At (10, 20) with size (2, 4), an unrotated quad spans x 9 to 11 and y 18 to 22, the numbers the
// quad tests expect.
ZOK_Particle restingParticle() {
    ZOK_Particle p;
    p.set(ZOK_Particle::Flag_Alive, true);
    p.m_pos = Vec3d(10.f, 20.f, 3.f);
    p.m_size = Vec2d(2.f, 4.f);
    p.m_color = ParColor{1, 2, 3, 4};
    return p;
}

TEST(ParticleQuadsTest, TheWritersGoRoundTheQuadWithTheirOwnVDirection) {
    const UVdata uv(Vec2d(0.25f, 0.5f), Vec2d(0.75f, 1.f));
    const Vec2d one(1.f, 1.f);
    ZOK_Particle p = restingParticle();
    VertexPCT centred[4], pivoted[4];
    Quad_ToVB(centred, 0.f, p.m_color.packed(), p.m_pos, p.m_size, uv, one);
    // A zero pivot keeps the quad centred on the particle, so both writers cover the same
    // rectangle and differ only in which side gets the first v.
    p.m_pivot = Vec2d(0.f, 0.f);
    Quad_ToVBPivot(pivoted, &p, uv, one);
    const struct {
        Vec2d centredPos, pivotedPos, uv;
    } want[4] = {
        {Vec2d(9.f, 22.f), Vec2d(9.f, 18.f), Vec2d(0.25f, 0.5f)},
        {Vec2d(9.f, 18.f), Vec2d(9.f, 22.f), Vec2d(0.25f, 1.f)},
        {Vec2d(11.f, 18.f), Vec2d(11.f, 22.f), Vec2d(0.75f, 1.f)},
        {Vec2d(11.f, 22.f), Vec2d(11.f, 18.f), Vec2d(0.75f, 0.5f)},
    };
    // Corner 0 has v 0.5 in both, at y 22 for the centred writer and y 18 for the pivoted one, so
    // the same cell appears upside down between them.
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Vec2d(centred[k].m_pos.x, centred[k].m_pos.y), want[k].centredPos) << "v0 on the +y side";
        EXPECT_EQ(Vec2d(pivoted[k].m_pos.x, pivoted[k].m_pos.y), want[k].pivotedPos) << "v0 on the -y side";
        EXPECT_EQ(centred[k].m_uv, want[k].uv);
        EXPECT_EQ(pivoted[k].m_uv, want[k].uv);
        EXPECT_EQ(centred[k].m_pos.z, 3.f);
        EXPECT_EQ(centred[k].m_color, p.m_color.packed());
    }
    // Velocity-oriented: u runs across the velocity, the pivot moves it.
    ParticleGFX gfx;
    // The third column of the view matrix supplies the axis (0, 0, 1) that is crossed with the
    // velocity to get the quad's side direction.
    gfx.view.m[0][2] = 0.f;
    gfx.view.m[1][2] = 0.f;
    gfx.view.m[2][2] = 1.f;
    // Only the direction counts: with speed 5 the quad is still 4 long, from y 18 to 22.
    p.m_vel = Vec3d(0.f, 5.f, 0.f);
    VertexPCT oriented[4];
    Quad_ToVBOrient(oriented, &p, Vec2d(0.f, 0.f), uv, one);
    // D = (0, 1, 0), S = D x (0, 0, 1) = (1, 0, 0)
    EXPECT_EQ(oriented[0].m_pos, Vec3d(9.f, 22.f, 3.f));
    EXPECT_EQ(oriented[1].m_pos, Vec3d(9.f, 18.f, 3.f));
    EXPECT_EQ(oriented[2].m_pos, Vec3d(11.f, 18.f, 3.f));
    EXPECT_EQ(oriented[3].m_pos, Vec3d(11.f, 22.f, 3.f));
    // Here v grows along the velocity, 0.5 at y 18 and 1 at y 22, while u falls from 0.75 at x 9
    // to 0.25 at x 11, the reverse of the other two writers.
    EXPECT_EQ(oriented[1].m_uv, Vec2d(0.75f, 0.5f));
    EXPECT_EQ(oriented[3].m_uv, Vec2d(0.25f, 1.f));
    // At rest it collapses to its centre.
    p.m_vel = Vec3d();
    // Zero velocity gives no direction to orient by. All four vertices are still written, but the
    // quad has no area.
    Quad_ToVBOrient(oriented, &p, Vec2d(0.5f, 0.5f), uv, one);
    for (const VertexPCT& v : oriented)
        EXPECT_EQ(v.m_pos, p.m_pos);
}

TEST_F(ParticleTest, FlipsSwapTheCellsCornersAndMirroringDoublesU) {
    // Settings made through params() must precede make(); later changes go through the generator's
    // own getParameters().
    params().m_maxParticles = 1;
    auto gen = make();
    ZOK_Particle p = restingParticle();
    p.m_frame = 3; // (0.5, 0.5) to (1, 1)
    p.set(ZOK_Particle::Flag_FlipU, true);
    VertexPCT v[4];
    gen->fillNormal(&p, &m_texture, v, Vec2d(1.f, 1.f));
    // Unflipped, corner 0 would be (0.5, 0.5) and corner 2 (1, 1). The flip exchanges the two u
    // values and leaves v alone.
    EXPECT_EQ(v[0].m_uv, Vec2d(1.f, 0.5f));
    EXPECT_EQ(v[2].m_uv, Vec2d(0.5f, 1.f));
    p.set(ZOK_Particle::Flag_FlipU, false);
    p.m_frame = -1; // the whole texture
    // The last argument multiplies the coordinates, so u runs from 0 to 2 and relies on mirrored
    // addressing to fold the second half back.
    gen->fillNormal(&p, &m_texture, v, Vec2d(2.f, 1.f));
    EXPECT_EQ(v[0].m_uv, Vec2d(0.f, 0.f));
    EXPECT_EQ(v[2].m_uv, Vec2d(2.f, 1.f)) << "shown twice, mirrored";
}

TEST_F(ParticleTest, LightsTintInProportionToTheWeightOfFadingLights) {
    params().m_maxParticles = 1;
    auto gen = make();
    gen->getParameters().m_position = Vec3d(0.f, 0.f, 0.f);
    // Red and well within range, yet expected to leave the ambient white: without a fading light
    // the total weight is zero.
    LightInfo flat;
    flat.m_type = 0;
    flat.m_color = Color(1.f, 0.f, 0.f, 1.f);
    flat.m_radFar = 100.f;
    LightInfo fading;
    fading.m_type = 1;
    fading.m_color = Color(0.f, 0.f, 1.f, 1.f);
    // Distance 3 lies midway between the radii 2 and 4, so the weight is (4 - 3) / (4 - 2) = 0.5.
    // Red and green drop to 0.5, and blue becomes 0.5 + 0.5 * 0.5 = 0.75.
    fading.m_position = Vec3d(3.f, 0.f, 0.f);
    fading.m_radNear = 2.f;
    fading.m_radFar = 4.f;
    LightInfo edge = fading;
    edge.m_position = Vec3d(4.f, 0.f, 0.f); // exactly at the outer radius
    const struct {
        const char* name;
        std::vector<LightInfo> lights;
        Color ambient;
    } cases[] = {
        {"no light", {}, Color(1.f, 1.f, 1.f, 1.f)},
        {"kind 0 only", {flat, flat}, Color(1.f, 1.f, 1.f, 1.f)},
        {"kind 1 halfway", {fading}, Color(0.5f, 0.5f, 0.75f, 1.f)},
        {"at the outer radius", {edge}, Color(1.f, 1.f, 1.f, 1.f)},
    };
    // One generator serves every case, so lights left in its list would tint the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const LightInfo& l : c.lights)
            gen->addlight(l);
        gen->lightProcess();
        EXPECT_EQ(gen->getAmbientColor(), c.ambient);
        gen->render(); // empties the list
        EXPECT_TRUE(gen->getLights().empty());
    }
    gen->getParameters().m_disableLight = 1;
    // The switch acts when a light is added, so the list stays empty rather than being skipped
    // later.
    gen->addlight(fading);
    EXPECT_TRUE(gen->getLights().empty()) << "ignored";
}

TEST_F(ParticleTest, TheMeshGoesToTheDepthListWithItsMaterialAndColour) {
    params().m_maxParticles = 4;
    // With a zero period a single update emits the whole count, and the 10 second phase keeps the
    // particles alive for the draw.
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 3;
    params().m_mirrorU = 1;
    params().m_blendMode = 6;
    params().m_position = Vec3d(0.f, 0.f, 2.f);
    params().m_depthOffset = 0.5f;
    params().m_phases[0].m_phaseTime = 10.f;
    auto gen = make();
    EXPECT_EQ(gen->drawParticles(0), 0) << "no particle yet";
    gen->update(0.1f, 0);
    ASSERT_EQ(gen->getLiveCount(), 3u);
    gen->setColorFactor(Color(0.5f, 1.f, 1.f, 1.f));
    gen->render();
    GFX_Zlist& list = m_gfx.getMainZList();
    ASSERT_EQ(list.getCount(), 1u);
    EXPECT_EQ(list.getNode(0)->m_kind, u32(GFX_ITF_MESH));
    // The list points at the generator's own mesh, not a copy, so the generator must outlive the
    // drawing of the list.
    EXPECT_EQ(list.getNode(0)->m_primitive, &gen->getMesh());
    // Position z 2 plus the depth offset 0.5.
    EXPECT_NEAR(list.getNode(0)->m_depth, 2.5f, 0.001f);
    const ZOK_MeshElement& e = gen->getMesh().m_elements[0];
    // Six indices for each of the three quads.
    EXPECT_EQ(e.m_count, 18u);
    EXPECT_EQ(e.m_material.m_textureId.getResource(), &m_texture);
    EXPECT_EQ(e.m_material.m_blendMode, 6u);
    EXPECT_EQ(e.m_material.m_texAddressU, u32(GFXTADDRESS_MIRROR));
    EXPECT_EQ(e.m_material.m_texAddressV, u32(GFXTADDRESS_CLAMP));
    EXPECT_EQ(gen->getMesh().m_globalColor, Color(0.5f, 1.f, 1.f, 1.f));
    // Without a loaded texture nothing goes.
    m_texture.setPhysicallyLoadedFlag(0);
    EXPECT_EQ(gen->drawParticles(0), 0);
    // A different case from an unloaded texture: here there is no texture resource to ask at all.
    gen->getParameters().m_texture = ResourceID();
    EXPECT_EQ(gen->drawParticles(0), 0);
}

TEST_F(ParticleTest, AScreenSpaceGeneratorIsPlacedAndScaledByThe2DList) {
    m_tpl.m_screenSpace = 1;
    params().m_maxParticles = 2;
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 1;
    params().m_position = Vec3d(100.f, 50.f, 7.f);
    params().m_phases[0].m_phaseTime = 10.f;
    auto gen = make();
    gen->update(0.1f, 0);
    // The particles stay relative to the origin because the 2D list entry carries the position;
    // adding it here too would shift them twice.
    EXPECT_LT(std::fabs(gen->getParticle(0)->m_pos.x), 1.f) << "emitted about the origin";
    EXPECT_EQ(gen->drawParticles(0), 1);
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
    const PrimitivesContainer2d& layer = m_gfx.getLayer2d(0);
    ASSERT_EQ(layer.m_meshes.size(), 1u);
    EXPECT_EQ(layer.m_meshes[0].m_pos, Vec2d(100.f, 50.f));
    // The negative y turns the mesh over vertically.
    EXPECT_EQ(layer.m_meshes[0].m_size, Vec2d(812.f, -812.f));
}

TEST_F(ParticleTest, TheImpostorDrawsTwiceIntoItsTargetAndQueuesItsQuad) {
    params().m_maxParticles = 2;
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 1;
    params().m_useImpostor = 1;
    params().m_drawImpostor = 1;
    params().m_impostorWidth = 64;
    params().m_impostorHeight = 32;
    // The box is relative to the generator: at x 10 its sides fall at 9 and 13, and at y 0 its top
    // stays at 2.
    params().m_boundingBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 2.f));
    params().m_position = Vec3d(10.f, 0.f, 1.f);
    params().m_phases[0].m_phaseTime = 10.f;
    auto gen = make();
    gen->update(0.1f, 0);
    // Drops the calls made so far, so that only those from render are compared.
    m_gfx.calls.clear();
    gen->render();
    std::vector<std::string> ops;
    for (const auto& c : m_gfx.calls)
        if (c.op == "startImpostor" || c.op == "drawMesh" || c.op == "impostorAlpha" || c.op == "stopImpostor")
            ops.push_back(c.op);
    // Both draws must fall between start and stop, with the alpha step separating them.
    EXPECT_EQ(ops,
              (std::vector<std::string>{"startImpostor", "drawMesh", "impostorAlpha", "drawMesh", "stopImpostor"}));
    EXPECT_EQ(m_gfx.rect[0], 9.f) << "the relative box moved to the generator";
    EXPECT_EQ(m_gfx.rect[3], 2.f);
    ASSERT_NE(gen->getImpostorTarget(), nullptr);
    // The target's size comes from the impostor settings, not from the 4 x 4 box.
    EXPECT_EQ(gen->getImpostorTarget()->getWidth(), 64);
    GFX_Zlist& list = m_gfx.getMainZList();
    // A single node, the quad: the particle mesh itself isn't queued as well.
    ASSERT_EQ(list.getCount(), 1u);
    EXPECT_EQ(list.getNode(0)->m_kind, u32(GFX_ITF_3DQUAD));
    EXPECT_EQ(gen->getImpostorQuad().m_pos.x, 12.f);
    EXPECT_EQ(gen->getImpostorQuad().m_size, Vec2d(4.f, 4.f));
}

TEST_F(ParticleTest, AManualListLongerThanTheBufferWritesWhatFitsAndCountsTheRest) {
    params().m_maxParticles = 2;
    params().m_emitPeriod = 0.f;
    auto gen = make();
    // Spawning isn't held to m_maxParticles, which here limits the quads in the vertex buffer; all
    // five particles count as live.
    gen->spawnNParticle(5, 0.f);
    for (u32 i = 0; i < 5; ++i)
        gen->changeManualParticleState(i, 1); // the owner turns them on
    gen->getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    gen->update(0.1f, 0);
    EXPECT_EQ(gen->getLiveCount(), 5u);
    EXPECT_EQ(gen->drawParticles(0), 1);
    // Two quads fit, 2 * 6 = 12 indices, and the other 5 - 2 = 3 are counted as dropped. The draw
    // still returns 1.
    EXPECT_EQ(gen->getMesh().m_elements[0].m_count, 12u) << "the buffer's two quads";
    EXPECT_EQ(gen->getDroppedQuads(), 3u);
}

TEST_F(ParticleTest, DepthStackedGeneratorsWriteButSubmitNothing) {
    params().m_maxParticles = 2;
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 2;
    params().m_depthStacking = 1;
    params().m_phases[0].m_phaseTime = 10.f;
    auto gen = make();
    gen->update(0.1f, 0);
    ASSERT_EQ(gen->getLiveCount(), 2u);
    // With no z velocity, movement doesn't disturb the depths given at emission.
    EXPECT_EQ(gen->getParticle(0)->m_vel.z, 0.f);
    EXPECT_NE(gen->getParticle(0)->m_pos.z, gen->getParticle(1)->m_pos.z) << "stacked depths";
    // Zero means that nothing was submitted, not that there was nothing to draw: two particles are
    // live.
    EXPECT_EQ(gen->drawParticles(0), 0);
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
}

} // namespace
} // namespace particletest
