// The fish school: its grid of homes split between the layers, counts of 0
// and refused cell sizes, the turn at the sides, the push and speed cap
// from player slots, the return to the row, the bob, both batches written
// through a renderer of heap buffers, and the instance record's bytes.
#include "game/swarms/Bor_FishSwarmAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/resources/ResourceID.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"
#include "tools/writers/AtlasWriter.h"

namespace fishswarmtest {
namespace {

using namespace ZOK;
using Fish = Bor_FishSwarmAIComponent;

class FishSwarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        Seeder::resetShared();
        m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
        m_gfx.createInternalBuffers();
    }
    void TearDown() override {
        m_actors.clear();
        m_gfx.getMainZList().ZList_reset();
        m_gfx.removeInternalBuffers();
        std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
    }
    Fish* school(const Vec3d& at = Vec3d(0.f, 0.f, 0.5f)) { return placed(at, record()); }
    // The instance record as a scene holds it: the AI base's fields, the
    // area, then the four colours (each blue, green, red, alpha).
    static testsupport::Bytes record(f32 width = 10.f, f32 height = 10.f, const std::vector<Color>& colors = {}) {
        Fish probe;
        testsupport::Bytes bytes = testsupport::writeRecord(probe);
        bytes.resize(bytes.size() - InstanceBytes);
        testsupport::putBEF32(bytes, width);
        testsupport::putBEF32(bytes, height);
        const Color defaults[4] = {Color(1.f, 1.f, 1.f, 1.f), Color(0.f, 0.f, 0.f, 0.f), Color(1.f, 1.f, 1.f, 1.f),
                                   Color(0.f, 0.f, 0.f, 0.f)};
        for (u32 k = 0; k < 4; ++k) {
            const Color c = k < colors.size() ? colors[k] : defaults[k];
            for (f32 v : {c.m_b, c.m_g, c.m_r, c.m_a})
                testsupport::putBEF32(bytes, v);
        }
        return bytes;
    }
    Fish* placed(const Vec3d& at, const testsupport::Bytes& bytes) {
        m_actors.push_back(std::make_unique<Actor>());
        Actor& a = *m_actors.back();
        a.setPos(at);
        a.setWorldInitialPos(at);
        auto* f = static_cast<Fish*>(m_tpl.createComponent());
        const testsupport::ReadResult read = testsupport::readRecord(*f, bytes);
        EXPECT_FALSE(read.failed);
        EXPECT_EQ(read.left, 0u);
        f->setTemplate(&m_tpl);
        a.addComponent(f);
        f->onActorLoaded(Pickable::HotReloadType(0));
        return f;
    }
    static constexpr size_t InstanceBytes = 2 * 4 + 4 * 16;

    // No player anywhere near.
    static void noPlayers(Fish* f) {
        for (u32 i = 0; i < Fish::PlayerSlotCount; ++i)
            f->playerSlots()[i] = Fish::PlayerInfo();
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    HeapBufferGFXAdapter m_gfx;
    Bor_FishSwarmAIComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

TEST_F(FishSwarmTest, TheDefaultSchoolPutsEvenRowsRightOnTheSecondLayerAndOddRowsLeftOnTheFirst) {
    Fish* f = school();
    EXPECT_EQ(f->getObjCount(), 100u);
    ASSERT_EQ(f->getFirstLayer().size(), 50u);
    ASSERT_EQ(f->getSecondLayer().size(), 50u);
    EXPECT_EQ(f->getWaves().size(), 5u);
    // Column by column, y inside: 10 cells a column, so the parity is y's.
    for (u32 i = 0; i < 50; ++i) {
        const u32 x = i / 5, y = (i % 5) * 2;
        const Fish::SwarmObj& right = f->getSecondLayer()[i];
        EXPECT_EQ(right.home, Vec2d(f32(x) - 5.f, f32(y) - 5.f)) << i;
        EXPECT_EQ(right.pos, right.home);
        EXPECT_EQ(right.rowY, right.home.y);
        EXPECT_EQ(right.cruiseDir, Vec2d(1.f, 0.f));
        EXPECT_EQ(right.flip, -1.f);
        const Fish::SwarmObj& left = f->getFirstLayer()[i];
        EXPECT_EQ(left.home, Vec2d(f32(x) - 5.f, f32(y + 1) - 5.f)) << i;
        EXPECT_EQ(left.cruiseDir, Vec2d(-1.f, 0.f));
        EXPECT_EQ(left.flip, 1.f);
        for (const Fish::SwarmObj* fish : {&right, &left}) {
            EXPECT_GE(fish->cruiseSpeed, 2.f);
            EXPECT_LT(fish->cruiseSpeed, 4.f);
            EXPECT_LT(fish->group, 5u);
            EXPECT_EQ(fish->scale, 1.f);
        }
    }
    // Half the grid plus 100 quads a batch.
    EXPECT_EQ(f->getFirstLayerAtlas().getCapacity(), 150u);
    EXPECT_EQ(f->getSecondLayerAtlas().getCapacity(), 150u);
}

TEST_F(FishSwarmTest, AnAreaOfTenAndAHalfTakesTenColumnsOfOneAndAWhiffMore) {
    m_tpl.m_cellHeight = 5.f;
    Fish* f = placed(Vec3d(0.f, 0.f, 0.5f), record(10.5f, 10.f));
    EXPECT_EQ(f->getAreaWidth(), 10.5f);
    ASSERT_EQ(f->getObjCount(), 20u);
    // 10 columns of 1.05, 2 rows of 5: the second layer holds y 0 of each.
    ASSERT_EQ(f->getSecondLayer().size(), 10u);
    for (u32 x = 0; x < 10; ++x) {
        EXPECT_FLOAT_EQ(f->getSecondLayer()[x].home.x, f32(x) * 1.05f - 5.25f) << x;
        EXPECT_FLOAT_EQ(f->getSecondLayer()[x].home.y, -5.f) << x;
    }
}

TEST_F(FishSwarmTest, TheInstanceRecordIsTheAreaThenFourColoursAndACutOneFails) {
    Fish fresh;
    const testsupport::Bytes written = testsupport::writeRecord(fresh);
    EXPECT_EQ(written, record()) << "the defaults: 10 x 10, white and no fog on both layers";
    const Color tint(0.25f, 0.5f, 0.75f, 1.f), fog(0.1f, 0.2f, 0.3f, 0.4f);
    Fish* f = placed(Vec3d(0.f, 0.f, 0.5f), record(6.f, 4.f, {tint, fog, fog, tint}));
    EXPECT_EQ(f->getAreaHeight(), 4.f);
    EXPECT_EQ(f->getFirstLayerColor().m_r, 0.25f);
    EXPECT_EQ(f->getFirstLayerColor().m_b, 0.75f);
    EXPECT_EQ(f->getFirstLayerFogColor().m_a, 0.4f);
    EXPECT_EQ(f->getSecondLayerColor().m_g, 0.2f);
    EXPECT_EQ(f->getSecondLayerFogColor().m_r, 0.25f);
    const testsupport::Bytes full = record();
    const testsupport::Bytes cut(full.begin(), full.end() - 3);
    Fish other;
    EXPECT_TRUE(testsupport::readRecord(other, cut).failed);
}

TEST_F(FishSwarmTest, CountsOfZeroReadAsOneAndACellSizeOfZeroGivesNoFish) {
    m_tpl.m_waveCount = 0;
    m_tpl.m_variantCount = 0;
    m_tpl.m_framesPerVariant = 0;
    m_tpl.m_framePeriod = 0;
    Fish* f = school();
    EXPECT_EQ(f->getWaves().size(), 1u);
    EXPECT_EQ(f->getObjCount(), 100u);
    for (int k = 0; k < 3; ++k)
        f->Update(1.f / 60.f);
    for (const Fish::SwarmObj& fish : f->getFirstLayer()) {
        EXPECT_EQ(fish.group, 0u);
        EXPECT_EQ(fish.frame, 0u);
        EXPECT_TRUE(std::isfinite(fish.drawPos.y));
    }
    for (f32 size : {0.f, -1.f, std::nanf("")}) {
        m_tpl.m_cellWidth = size;
        Fish* none = school();
        EXPECT_EQ(none->getObjCount(), 0u) << size;
        EXPECT_TRUE(none->getFirstLayer().empty());
        none->Update(1.f / 60.f);
        none->Draw();
    }
}

TEST_F(FishSwarmTest, AFishPastTheSideTurnsBackAtOnceMirrored) {
    Fish* f = school();
    noPlayers(f);
    std::vector<Fish::SwarmObj> layer(2);
    layer[0].home = layer[0].pos = Vec2d(5.f, 0.f); // at W/2, going right
    layer[0].cruiseDir = Vec2d(1.f, 0.f);
    layer[0].cruiseSpeed = 2.f;
    layer[1].home = layer[1].pos = Vec2d(-5.2f, 1.f); // past -W/2, going left
    layer[1].cruiseDir = Vec2d(-1.f, 0.f);
    layer[1].flip = 1.f;
    layer[1].cruiseSpeed = 2.f;
    layer[1].rowY = 1.f;
    f->updateLayer(layer, 0.1f);
    EXPECT_EQ(layer[0].cruiseDir.x, -1.f);
    EXPECT_EQ(layer[0].flip, 1.f);
    EXPECT_LT(layer[0].velocity.x, 0.f);
    EXPECT_EQ(layer[1].cruiseDir.x, 1.f);
    EXPECT_EQ(layer[1].flip, -1.f);
    EXPECT_GT(layer[1].velocity.x, 0.f);
}

// One fish at rest on its row at the actor's origin, players about it.
TEST_F(FishSwarmTest, PlayersPushByTheirSpeedAndTheCapFollowsWhoIsInside) {
    m_tpl.m_avoidRadius = 2.f;
    Fish* f = school();
    struct Row {
        const char* name;
        u32 players;   // slots filled, in order
        Vec2d offset;  // of the players from the fish
        f32 speed;     // of each
        f32 wantSpeed; // the fish's speed after one frame
        bool returnsToRow;
    };
    const Row rows[] = {
        {"no player: capped at its own speed", 0, Vec2d(), 0.f, 3.f, true},
        {"slow player near: pushed, capped at the slow push", 1, Vec2d(-1.f, 0.f), 2.f, 4.f, false},
        {"fast player near, one slot: capped at the slow push still", 1, Vec2d(-1.f, 0.f), 12.f, 4.f, false},
        {"four fast players: the fourth's push is the cap", 4, Vec2d(-1.f, 0.f), 8.f, 8.f, false},
        {"a player exactly at the radius counts as inside", 1, Vec2d(-2.f, 0.f), 2.f, 3.f, false},
        {"a player beyond the radius: nothing", 1, Vec2d(-2.5f, 0.f), 2.f, 3.f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        noPlayers(f);
        for (u32 i = 0; i < row.players; ++i) {
            f->playerSlots()[i].pos = f->getActor()->get2DPos() + row.offset;
            f->playerSlots()[i].speed = row.speed;
            f->playerSlots()[i].present = 1.f;
        }
        std::vector<Fish::SwarmObj> layer(1);
        Fish::SwarmObj& fish = layer[0];
        fish.cruiseDir = Vec2d(1.f, 0.f);
        fish.cruiseSpeed = 3.f;
        fish.rowY = 1.f; // off its row by 1
        f->updateLayer(layer, 0.f);
        EXPECT_NEAR(fish.velocity.norm(), row.wantSpeed, 1e-4f);
        // The return to the row pulls up only when nobody is inside.
        if (row.returnsToRow)
            EXPECT_GT(fish.velocity.y, 0.f);
        else
            EXPECT_EQ(fish.velocity.y, 0.f);
    }
}

TEST_F(FishSwarmTest, ThePushFallsOffWithDistanceAndGrowsWithSpeedBetweenFourAndEight) {
    m_tpl.m_avoidRadius = 2.f;
    Fish* f = school();
    struct Row {
        f32 distance, speed, push;
    };
    // strength x (1 - D^2 / R^2); strength from 4 (speed 4 and below) to 8
    // (8 and above).
    const Row rows[] = {{1.f, 0.f, 3.f}, {1.f, 4.f, 3.f},  {1.f, 6.f, 4.5f},
                        {1.f, 8.f, 6.f}, {1.f, 20.f, 6.f}, {1.5f, 8.f, 8.f * (1.f - 2.25f / 4.f)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.distance << " " << row.speed);
        noPlayers(f);
        f->playerSlots()[0] = {f->getActor()->get2DPos() + Vec2d(0.f, -row.distance), row.speed, 1.f};
        // A fast fourth player far off lifts the cap to 8.
        f->playerSlots()[3] = {Vec2d(100.f, 100.f), 8.f, 1.f};
        std::vector<Fish::SwarmObj> layer(1);
        // No cruise: the push alone.
        f->updateLayer(layer, 0.f);
        EXPECT_NEAR(layer[0].velocity.y, row.push, 1e-4f);
        EXPECT_EQ(layer[0].velocity.x, 0.f);
    }
}

TEST_F(FishSwarmTest, TheSchoolBobsAboutItsInitialPositionAndHoldsItsAreaInItsBox) {
    m_tpl.m_bobAmplitudeMin = m_tpl.m_bobAmplitudeMax = 0.5f;
    m_tpl.m_bobFrequencyMin = m_tpl.m_bobFrequencyMax = 2.f;
    Fish* f = school(Vec3d(3.f, 4.f, 0.5f));
    f32 t = 0.f;
    for (int k = 0; k < 30; ++k) {
        f->Update(0.05f);
        t += 0.05f;
        EXPECT_NEAR(f->getActor()->getPos().y, 4.f + 0.5f * std::sin(2.f * t), 1e-4f) << k;
        EXPECT_EQ(f->getActor()->getPos().x, 3.f);
    }
    EXPECT_EQ(f->getFrameCounter(), 30u);
    for (const Fish::Wave& w : f->getWaves())
        EXPECT_FLOAT_EQ(w.value, w.amplitude * std::sin(w.frequency * (w.timeOffset + f->getTime())));
}

// Both batches through a renderer of heap buffers, on a 2 x 2 atlas.
class FishDrawTest : public FishSwarmTest {
protected:
    FishDrawTest() : m_texture(Path("fx/fish.tga")) {
        m_atlas = tools::makeAtlas(tools::gridCells(2, 2));
        m_texture.m_atlas = &m_atlas;
        m_texture.m_size = Size{64, 64};
        m_texture.setPhysicallyLoadedFlag(1);
    }
    ~FishDrawTest() override { m_texture.m_atlas = nullptr; }
    // A batch's last fill, where its lock put it in the renderer's ring.
    static const VertexPCT* written(const AtlasDynamicObject& batch) {
        const ZOK_VertexBuffer* vb = batch.getMesh().m_vertexBuffer;
        return reinterpret_cast<const VertexPCT*>(static_cast<const u8*>(vb->m_data) + vb->m_lockedOffset);
    }

    UVAtlas m_atlas;
    Texture m_texture;
};

TEST_F(FishDrawTest, EachLayerIsOneBatchOfItsFishWithTheirCellAndColours) {
    // 4 x 2 cells: 4 fish a layer; 3 looks of 2 frames on an atlas of 4
    // cells, so cells 4 and 5 wrap to 0 and 1.
    m_tpl.m_variantCount = 3;
    m_tpl.m_framesPerVariant = 2;
    m_tpl.m_framePeriod = 1000;
    m_tpl.m_secondLayerZOffset = 0.25f;
    m_tpl.m_spriteWidth = 2.f;
    m_tpl.m_spriteHeight = 1.f;
    const Color tint(0.5f, 0.5f, 1.f, 1.f), fog(0.f, 0.f, 0.2f, 0.5f);
    Fish* f = placed(Vec3d(1.f, 2.f, 0.5f), record(4.f, 2.f, {tint, fog, fog, tint}));
    f->setAtlasTexture(ResourceID(&m_texture));
    EXPECT_EQ(f->getUVCellCount(), 4u);
    ASSERT_EQ(f->getUVs().size(), 16u);
    f->Update(0.f);
    // Fixed fish to read back: one mirrored, one not, each on a wrapped cell.
    Fish::SwarmObj& left = f->firstLayer()[0];
    left.drawPos = Vec2d(1.f, 0.f);
    left.angle = 0.f;
    left.flip = 1.f; // the frame turned it at the side: set back
    left.scale = 2.f;
    left.variant = 2;
    left.frame = 1; // cell 5: 1
    Fish::SwarmObj& right = f->secondLayer()[0];
    right.drawPos = Vec2d(0.f, 0.f);
    right.angle = MTH_PIBY2;
    right.scale = 1.f;
    right.variant = 2;
    right.frame = 0; // cell 4: 0
    f->Draw();
    ASSERT_EQ(m_gfx.getMainZList().getCount(), 2u);
    const f32 z = f->getActor()->getDepth();
    EXPECT_NEAR(m_gfx.getMainZList().getNode(0)->m_depth, z, 1e-3f);
    EXPECT_NEAR(m_gfx.getMainZList().getNode(1)->m_depth, z + 0.25f, 1e-3f);
    for (const AtlasDynamicObject* batch : {&f->getFirstLayerAtlas(), &f->getSecondLayerAtlas()}) {
        ASSERT_FALSE(batch->getMesh().m_elements.empty());
        EXPECT_EQ(batch->getMesh().m_elements[0].m_count, 4u * 6u) << "four fish, one quad each";
    }
    EXPECT_EQ(f->getFirstLayerAtlas().getMesh().m_globalColor.m_b, 1.f);
    EXPECT_EQ(f->getFirstLayerAtlas().getMesh().m_fogColor.m_a, 0.5f);
    EXPECT_EQ(f->getSecondLayerAtlas().getMesh().m_globalColor.m_a, 0.5f);
    Vec2d uv[4];
    // The mirrored fish (flip +1): corners in order, turned by pi, scaled 2,
    // about (1, 2) + (1, 0).
    const VertexPCT* first = written(f->getFirstLayerAtlas());
    m_atlas.get4UVAt(1, uv);
    const Vec2d wantLeft[4] = {Vec2d(4.f, 1.f), Vec2d(4.f, 3.f), Vec2d(0.f, 3.f), Vec2d(0.f, 1.f)};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(first[k].m_pos.x, wantLeft[k].x, 1e-5f);
        EXPECT_NEAR(first[k].m_pos.y, wantLeft[k].y, 1e-5f);
        EXPECT_EQ(first[k].m_pos.z, z);
        EXPECT_EQ(first[k].m_uv, uv[k]);
        EXPECT_EQ(first[k].m_color, 0xFFFFFFFFu);
    }
    // The other (flip -1): corners reversed, turned a quarter, about (1, 2).
    const VertexPCT* second = written(f->getSecondLayerAtlas());
    m_atlas.get4UVAt(0, uv);
    const Vec2d wantRight[4] = {Vec2d(0.5f, 3.f), Vec2d(1.5f, 3.f), Vec2d(1.5f, 1.f), Vec2d(0.5f, 1.f)};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(second[k].m_pos.x, wantRight[k].x, 1e-5f);
        EXPECT_NEAR(second[k].m_pos.y, wantRight[k].y, 1e-5f);
        EXPECT_EQ(second[k].m_uv, uv[k]);
    }
}

TEST_F(FishDrawTest, WithoutAnAtlasNothingIsDrawnButTheFishStillSwim) {
    Fish* f = school();
    f->Update(0.1f);
    f->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
    EXPECT_TRUE(f->getUVs().empty());
    const Vec2d start = f->getFirstLayer()[0].home;
    f->Update(0.1f);
    EXPECT_NE(f->getFirstLayer()[0].home, start);
}

} // namespace
} // namespace fishswarmtest
