// The crystal king on the puzzles' world: the king with a light component,
// its figure, target and seal linked by their tags, the save's world-map
// spots set through the game manager, and a renderer whose buffers are heap
// memory for the beams' draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/ResourceManager.h"
#include "game/Bor_PersistentGameData.h"
#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/events/Bor_SequenceSlotAccess.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using King = Bor_CrystalKingAIComponent;

// The same tag goes into the king's template and into the spot calls of the tests. If the two
// differed, a test would set a spot the king does not read.
constexpr const char* KingSpot = "spot_king";
constexpr u32 Opaque = 0xFFFFFFFFu;
// Differs from Opaque only in its lowest byte, 0x00 against 0xFF, so a fade in the quads leaves
// the other three bytes full.
constexpr u32 Clear = 0xFFFFFF00u;

// Shared setup for each king test. A test first sets the spots and changes m_tpl, then calls
// king(), which builds the linked actors and loads the component last, and then drives it through
// Update, changeState or an event. A test that clears its king itself must null m_king afterwards.
class CrystalKingFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // Made only when no instance exists yet. Otherwise m_resources stays null and its reset in
        // TearDown does nothing.
        if (!ResourceManager::instance())
            m_resources.reset(new ResourceManager());
        // The king's dynamic vertex buffers take their slice of each frame from this ring, so it
        // has to exist before any Draw.
        m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
        m_gfx.createInternalBuffers();
        m_tpl.m_levelSpot = StringID(KingSpot);
        m_tpl.m_texturePath = Path("world/test/beam.tga");
        // The registration installs how the king opens its seal's slot.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
    }
    void TearDown() override {
        // A null m_king means the test has already cleared its king, so it is not cleared a second
        // time. This runs while the actors and the renderer's buffers still exist.
        if (m_kingActor && m_king)
            m_king->onActorClearComponents();
        // The queued nodes point at meshes inside the king component, so the lists are emptied
        // before the world goes.
        m_gfx.getMainZList().ZList_reset();
        m_gfx.getInternalZList().ZList_reset();
        PuzzleFixture::TearDown();
        m_gfx.removeInternalBuffers();
        // The manager hands the ring's memory back to the caller, who frees it. A test that
        // deletes the ring early must therefore create another one before it ends.
        std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
        m_resources.reset();
    }
    void spot(u32 tag, ESpot_State state) {
        if (Bor_PersistentGameData_Universe* u = gameManager().getPersistentGameData())
            u->getLevel(StringID(tag));
        gameManager().setWMSpotState(StringID(tag), state);
    }
    Actor& lit(const Vec2d& at) {
        Actor& a = actorAt(at);
        zoktest::addLoadedComponent<AnimLightComponent>(a, m_lightTpl);
        return a;
    }
    // Reads the light component without a null check, so the actor must come from lit().
    static StringID played(const Actor& a) { return a.GetComponent<AnimLightComponent>()->getRequestedAnim(); }
    // The king at (1, 2) with its partners linked (figure, target at
    // (10, 2), seal), the seal's slot blocked; with an effect controller
    // knowing its shine sound when asked, whose starts m_fxRec records.
    King& king(bool withTarget = true, bool withFx = false) {
        m_figure = &lit(Vec2d(-2.f, 2.f));
        // Without a target no actor is made and no target link is added further down, so the king
        // finds nothing under that tag.
        m_target = withTarget ? &lit(Vec2d(10.f, 2.f)) : nullptr;
        m_seal = &actorAt(Vec2d(0.f, -3.f));
        m_visual = zoktest::addLoadedComponent<Bor_ActivationSequenceVisualComponent>(*m_seal, m_visualTpl);
        // Starts blocked so that the opening done by state 3 shows as a change.
        m_visual->setLocked(true);
        Actor& k = lit(Vec2d(1.f, 2.f));
        link(k, *m_figure).addTag(StringID(King::FigureTag), String8(""));
        // A second figure is ignored: the first wins.
        link(k, lit(Vec2d(-4.f, 2.f))).addTag(StringID(King::FigureTag), String8(""));
        if (m_target)
            link(k, *m_target).addTag(StringID(King::TargetTag), String8(""));
        link(k, *m_seal).addTag(StringID(King::SealTag), String8(""));
        if (withFx) {
            k.addComponent(new FxBankComponent());
            k.addComponent(new SoundComponent());
            // The template belongs to the fixture and may serve several kings in one test. The
            // control is added once, as a second copy would list the same sound twice.
            if (m_fxTpl.m_fxControls.empty()) {
                m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID(King::ShineSound)));
                m_fxTpl.onTemplateLoaded();
            }
            FXControllerComponent* fx = new FXControllerComponent();
            // Template and services are set before the controller is loaded, so its starts go to
            // the recorder.
            fx->setTemplate(&m_fxTpl);
            fx->setServices(&m_fxRec);
            k.addComponent(fx);
            fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_kingActor = &k;
        // The king comes last: its actor already has the light, the links and, when asked for, the
        // effect controller by the time it loads.
        m_king = zoktest::addLoadedComponent<King>(k, m_tpl);
        return *m_king;
    }
    const VertexPCT* quad(u32 i) const { return m_king->getVertices(i); }

    std::unique_ptr<ResourceManager> m_resources;
    HeapBufferGFXAdapter m_gfx;
    AnimLightComponent_Template m_lightTpl;
    Bor_ActivationSequenceVisualComponent_Template m_visualTpl;
    Bor_CrystalKingAIComponent_Template m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    Actor* m_figure = nullptr;
    Actor* m_target = nullptr;
    Actor* m_seal = nullptr;
    Actor* m_kingActor = nullptr;
    Bor_ActivationSequenceVisualComponent* m_visual = nullptr;
    King* m_king = nullptr;
};

// A completed level gives 3 whatever the other spot says. Failing that, an open or completed other
// spot gives 2, and the rest gives 0. No row gives 1, which the event test reaches through its
// event.
TEST_F(CrystalKingFixture, TheStateComesFromTheLevelSpotThenTheOtherSpot) {
    struct Row {
        const char* name;
        ESpot_State level;
        ESpot_State other;
        u32 state;
    };
    const Row rows[] = {
        {"nothing reached", Spot_Closed, Spot_Closed, 0},
        {"the other spot open", Spot_Open, Spot_Open, 2},
        {"the other spot completed", Spot_Started, Spot_Completed, 2},
        {"the level completed", Spot_Completed, Spot_Closed, 3},
        {"the level completed whatever the other says", Spot_Completed, Spot_Open, 3},
        {"the level started only", Spot_Started, Spot_Closed, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row writes both spots, so nothing is left over from the row before, and does so
        // before the first update, which is when the king takes its state from them.
        spot(King::OtherSpot, r.other);
        spot(StringID(KingSpot).getId(), r.level);
        King& k = king();
        EXPECT_EQ(k.getState(), 0u) << "nothing before the first update";
        k.Update(0.f);
        EXPECT_EQ(k.getState(), r.state);
        k.onActorClearComponents();
        m_king = nullptr;
    }
}

TEST_F(CrystalKingFixture, EachStatePlaysOnTheKingTheFigureAndTheTarget) {
    struct Row {
        u32 state;
        u32 king;
        StringID figure; // invalid: nothing asked
        u32 target;
    };
    // The target changes only in state 3, where it is asked for the animation the king itself
    // plays in state 2.
    const Row rows[] = {
        {0, 0xAD3F5587u, StringID("Stand"), 0xAD3F5587u},
        {1, 0x07F5E450u, StringID(), 0xAD3F5587u},
        {2, 0x87CB04F4u, StringID("Stand"), 0xAD3F5587u},
        {3, 0x807FCE68u, StringID(0x4174651Cu), 0x87CB04F4u},
    };
    King& k = king();
    // The tags are resolved to actors by the time this update returns. The checks below also show
    // that the first linked figure was kept.
    k.Update(0.f);
    ASSERT_EQ(k.getFigure().getActor(), m_figure);
    ASSERT_EQ(k.getTarget().getActor(), m_target);
    ASSERT_EQ(k.getSeal().getActor(), m_seal);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        // State 1 asks nothing of the figure. Without this reset it would still show the "Stand"
        // of state 0 and the invalid id expected for that row would not match.
        m_figure->GetComponent<AnimLightComponent>()->setAnim(StringID(), 0);
        k.changeState(r.state);
        EXPECT_EQ(played(*m_kingActor), StringID(r.king));
        EXPECT_EQ(played(*m_figure), r.figure);
        EXPECT_EQ(played(*m_target), StringID(r.target));
        EXPECT_EQ(k.getState(), r.state);
        // The rows run with state 3 last because no state here blocks the slot again once it is
        // open.
        EXPECT_EQ(m_visual->m_isLocked, r.state != 3) << "state 3 opens the seal's slot";
    }
    // Without the registration's access the seal stays blocked.
    const Bor_SequenceSlotAccess* access = Bor_SequenceSlotAccess::get();
    ASSERT_NE(access, nullptr);
    Bor_SequenceSlotAccess::install(nullptr);
    // The loop ended in state 3 with the slot open, so it is blocked again before state 3 is
    // entered a second time.
    m_visual->setLocked(true);
    k.changeState(3);
    EXPECT_TRUE(m_visual->m_isLocked);
    // The access is shared by all users of the class, not owned by this king, so the pointer saved
    // above is put back.
    Bor_SequenceSlotAccess::install(access);
    // A value outside 0 to 3 is stored as it is. The king's animation stays the one asked for by
    // the state 3 before it.
    k.changeState(7);
    EXPECT_EQ(k.getState(), 7u) << "any value is kept";
    EXPECT_EQ(played(*m_kingActor), StringID(0x807FCE68u)) << "and plays nothing";
}

TEST_F(CrystalKingFixture, OnlyTheCompletedLevelsStatePlaysItsShineSound) {
    King& k = king(true, true);
    ASSERT_NE(m_kingActor->GetComponent<FXControllerComponent>(), nullptr);
    for (u32 state : {0u, 1u, 2u}) {
        k.changeState(state);
        EXPECT_TRUE(m_fxRec.starts.empty()) << "state " << state << " is silent";
    }
    k.changeState(3);
    ASSERT_EQ(m_fxRec.starts.size(), 1u);
    EXPECT_EQ(m_fxRec.starts[0].kind, 's');
    EXPECT_EQ(m_fxRec.starts[0].name, StringID(King::ShineSound));
    // Entering the state the king is already in is not filtered out: the entry effects run again.
    k.changeState(3);
    EXPECT_EQ(m_fxRec.starts.size(), 2u) << "every entry into state 3 plays it";
}

TEST_F(CrystalKingFixture, ItsEventMovesItToStateOneAndOthersDoNot) {
    King& k = king();
    // Lets the first update take its state from the save, here 0, so the 1 seen later can only
    // come from the event.
    k.Update(0.f);
    EventGeneric other;
    other.m_id = StringID("Open");
    m_kingActor->onEvent(&other);
    EXPECT_EQ(k.getState(), 0u);
    EventGeneric event;
    event.m_id = StringID(King::ToStateOneEvent);
    m_kingActor->onEvent(&event);
    EXPECT_EQ(k.getState(), 1u);
    EXPECT_EQ(played(*m_kingActor), StringID(0x07F5E450u));
}

// The quads of state 3 with the origin (1, 1, 0) from the king at (1, 2)
// (a test actor without a template keeps depth 0).
TEST_F(CrystalKingFixture, TheFourQuadsFollowTheBeamsWithTheirUVsAndFades) {
    struct Row {
        const char* name;
        Vec3d vector;
        f32 textureLength;
        bool target;
    };
    const Row rows[] = {
        {"a beam longer than a unit", Vec3d(0.f, 4.f, 0.f), 2.f, true},
        {"a beam shorter than a unit", Vec3d(0.5f, 0.f, 0.f), 1.f, true},
        {"a texture length of 0 counts as 1", Vec3d(3.f, 0.f, 0.f), 0.f, true},
        {"no target", Vec3d(3.f, 0.f, 0.f), 1.f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_origin = Vec3d(0.f, -1.f, 0.f);
        m_tpl.m_beamVector = r.vector;
        m_tpl.m_textureLength = r.textureLength;
        // Corners lie half a width above and below the beam's line: 2 gives 1, 1 gives 0.5, 4
        // gives 2 and 0.5 gives 0.25. The offset is along y even for the first row, whose beam
        // itself runs along y.
        m_tpl.m_beamOuterWidth = 2.f;
        m_tpl.m_beamInnerWidth = 1.f;
        m_tpl.m_targetBeamOriginWidth = 4.f;
        m_tpl.m_targetBeamTargetWidth = 0.5f;
        m_tpl.m_scrollSpeed = 0.5f;
        spot(StringID(KingSpot).getId(), Spot_Completed);
        King& k = king(r.target);
        // This update only picks state 3, with no time passed. The next one lasts half a second at
        // speed 0.5, so the scroll is 0.25, and every u checked below contains it.
        k.Update(0.f);
        ASSERT_EQ(k.getState(), 3u);
        k.Update(0.5f);
        EXPECT_FLOAT_EQ(k.getScroll().x, 0.25f);
        const f32 s = r.textureLength > 0.f ? r.textureLength : 1.f;
        const Vec3d o(1.f, 1.f, 0.f);
        const Vec3d e = o + r.vector;
        // One unit from the origin whatever the beam's length. For the vector (0.5, 0, 0) this is
        // (2, 1, 0), beyond the beam's end at (1.5, 1, 0).
        const Vec3d n = o + r.vector.normalized();
        // The first beam's body: from its end (clear) to a unit along it.
        const VertexPCT* q = quad(0);
        EXPECT_EQ(q[0].m_pos, e + Vec3d(0.f, 1.f, 0.f));
        EXPECT_EQ(q[1].m_pos, n + Vec3d(0.f, 0.5f, 0.f));
        EXPECT_EQ(q[2].m_pos, n - Vec3d(0.f, 0.5f, 0.f));
        EXPECT_EQ(q[3].m_pos, e - Vec3d(0.f, 1.f, 0.f));
        // The distance is unsigned, so a short beam still gets a positive u. First row: the end is
        // (1, 5, 0) and n is (1, 2, 0), so l is 3 and u is 3 / 2 + 0.25 = 1.75. Second row: l is
        // 0.5 and u is 0.75.
        const f32 l = (e - n).norm();
        EXPECT_NEAR(q[1].m_uv.x, l / s + 0.25f, 1e-5f);
        EXPECT_FLOAT_EQ(q[0].m_uv.x, 0.25f);
        EXPECT_FLOAT_EQ(q[2].m_uv.y, 1.f);
        EXPECT_EQ(q[0].m_color, Clear);
        EXPECT_EQ(q[3].m_color, Clear);
        EXPECT_EQ(q[1].m_color, Opaque);
        // Its cap: from there back to the origin, fading at the origin, u 1 / s.
        q = quad(1);
        // The cap starts again at the outer width, so at n it is twice as wide here as the body
        // that ends there.
        EXPECT_EQ(q[0].m_pos, n + Vec3d(0.f, 1.f, 0.f));
        EXPECT_EQ(q[1].m_pos, o + Vec3d(0.f, 0.5f, 0.f));
        EXPECT_NEAR(q[1].m_uv.x, 1.f / s + 0.25f, 1e-5f);
        EXPECT_EQ(q[0].m_color, Opaque);
        EXPECT_EQ(q[1].m_color, Clear);
        // The second beam toward the target at (10, 2), or collapsed.
        const Vec3d t = r.target ? Vec3d(10.f, 2.f, 0.f) : o;
        // One unit short of the target, about (9.01, 1.89) for the target at (10, 2). The beam is
        // opaque up to here and fades only over the last unit.
        const Vec3d m = t + (o - t).normalized();
        q = quad(2);
        EXPECT_EQ(q[0].m_pos, o + Vec3d(0.f, 2.f, 0.f));
        EXPECT_EQ(q[1].m_pos, m + Vec3d(0.f, 0.25f, 0.f));
        EXPECT_EQ(q[0].m_color, Opaque);
        EXPECT_EQ(q[1].m_color, Opaque);
        q = quad(3);
        EXPECT_EQ(q[0].m_pos, m + Vec3d(0.f, 0.25f, 0.f));
        EXPECT_EQ(q[1].m_pos, t + Vec3d(0.f, 0.25f, 0.f));
        EXPECT_EQ(q[1].m_color, Clear);
        if (!r.target) {
            EXPECT_EQ(quad(2)[0].m_pos.x, quad(3)[1].m_pos.x) << "the second beam collapses on the origin";
        }
        k.onActorClearComponents();
        m_king = nullptr;
    }
}

TEST_F(CrystalKingFixture, TheBeamsAreFourMeshesAtTheirDepthsAndClearingFreesTheirBuffers) {
    m_tpl.m_beamVector = Vec3d(3.f, 0.f, 0.f);
    m_tpl.m_beamDepth = 0.5f;
    m_tpl.m_targetBeamDepth = -0.25f;
    King& k = king();
    k.Update(0.f);
    ASSERT_EQ(k.getState(), 0u);
    k.Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "only state 3 draws";
    // Counted after the king has loaded and before state 3 draws, so a buffer made while drawing
    // would show as a difference at the end.
    const u32 buffersBefore = m_gfx.getVertexBufferManager().getVertexBuffers().size();
    k.changeState(3);
    // Draw copies the quads that an update in state 3 has computed, so the update has to come
    // between the change of state and the draw.
    k.Update(0.1f);
    k.Draw();
    ASSERT_EQ(m_gfx.getMainZList().getCount(), 4u);
    EXPECT_EQ(k.getQuadsDrawn(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ZList_Node* node = m_gfx.getMainZList().getNode(i);
        EXPECT_EQ(node->m_kind, 10u) << "a mesh";
        EXPECT_EQ(node->m_primitive, &k.getMesh(i));
        EXPECT_EQ(node->m_owner, m_kingActor->getRef());
        // Both depths are added to the actor's own. Quads 0 and 1 are the first beam, 2 and 3 the
        // one toward the target.
        EXPECT_NEAR(node->m_depth, m_kingActor->getDepth() + (i < 2 ? 0.5f : -0.25f), 1e-3f);
        const ZOK_Mesh& mesh = k.getMesh(i);
        ASSERT_EQ(mesh.m_elements.size(), 1u);
        EXPECT_EQ(mesh.m_elements[0].m_count, 6u);
        EXPECT_EQ(mesh.m_elements[0].m_material.m_textureId, k.getTextureId());
        const u16* indices = static_cast<const u16*>(mesh.m_elements[0].m_indexBuffer->m_data);
        // Two triangles that share the diagonal from corner 0 to corner 2, matching the corner
        // order of the quads: upper, upper, lower, lower.
        const u16 order[6] = {0, 1, 2, 2, 3, 0};
        for (u32 j = 0; j < 6; ++j)
            EXPECT_EQ(indices[j], order[j]);
        // A dynamic buffer's slice of the frame's ring.
        const VertexPCT* written = reinterpret_cast<const VertexPCT*>(
            static_cast<const u8*>(mesh.m_vertexBuffer->m_data) + mesh.m_vertexBuffer->m_lockedOffset);
        for (u32 j = 0; j < 4; ++j) {
            EXPECT_EQ(written[j].m_pos, k.getVertices(i)[j].m_pos);
            EXPECT_EQ(written[j].m_color, k.getVertices(i)[j].m_color);
        }
    }
    EXPECT_EQ(m_gfx.getVertexBufferManager().getVertexBuffers().size(), buffersBefore) << "no buffer made per frame";
    k.onActorClearComponents();
    EXPECT_FALSE(k.getTextureId().isValid());
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(k.getMesh(i).m_vertexBuffer, nullptr);
        EXPECT_TRUE(k.getMesh(i).m_elements.empty());
    }
    // The four nodes of the earlier draw are still queued and point at the meshes just emptied.
    // Without the reset the count would stay at 4.
    m_gfx.getMainZList().ZList_reset();
    k.Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "freed buffers and texture draw nothing";
    m_king = nullptr;
}

TEST_F(CrystalKingFixture, WithoutATextureOrItsBuffersNothingIsDrawn) {
    m_tpl.m_texturePath = Path();
    King& k = king();
    k.Update(0.f);
    k.changeState(3);
    k.Update(0.1f);
    k.Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "no texture";
    k.onActorClearComponents();
    m_king = nullptr;

    // With its texture, a king whose buffers cannot be locked (the ring
    // they take their room from is gone) queues nothing either.
    m_tpl.m_texturePath = Path("world/test/beam.tga");
    King& lit = king();
    lit.Update(0.f);
    lit.changeState(3);
    lit.Update(0.1f);
    // Removed after the update and just before the draw, so state, quads and texture are all in
    // place and only the locking can fail.
    std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
    lit.Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
    EXPECT_EQ(lit.getQuadsDrawn(), 0u);
    // TearDown deletes and frees the ring again, so one has to be there for it.
    m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
}

} // namespace
