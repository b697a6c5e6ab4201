// The graphic component: its template record, fades, light and patch-grid
// settings, and its visual box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SmallComponentTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObjectSignature.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

class GraphicComponentTest : public SmallComponentFixture {
protected:
    // Both factories are filled before a test loads an actor, since graphicActor has the component
    // made from its template. EventReset is registered as well because the fade test sends one.
    void SetUp() override {
        SmallComponentFixture::SetUp();
        m_actors->getComponentsFactory().RegisterObject<GraphicComponent>();
        m_db->getComponentTemplateFactory().RegisterObject<GraphicComponent_Template>();
        m_actors->getEventsFactory().RegisterObject<EventReset>();
    }

    // An actor of one graphic component made from tpl (copied through its record).
    Actor* graphicActor(GraphicComponent_Template* tpl, const char* path = "actors/graphic.act") {
        // The caller owns the returned actor; the tests hold it in a unique_ptr. Each call points
        // m_graphic at the new actor's component, so a pointer from an earlier actor is replaced.
        Actor* actor = loadActor(path, {tpl});
        m_graphic = actor->GetComponent<GraphicComponent>();
        return actor;
    }

    // Sends the fade through the actor's event dispatch rather than calling the component, so the
    // component must be listening for EventShow. Both end flags default to 0, which gives a fade
    // that changes nothing but alpha.
    static void show(Actor& actor, f32 alpha, f32 duration, i32 destroy = 0, i32 disable = 0) {
        EventShow e(alpha, duration);
        e.setDestroyWhenDone(destroy);
        e.setDisableWhenDone(disable);
        actor.onEvent(&e);
    }

    // Borrowed from the actor last loaded by graphicActor; it must not be used once that actor is
    // deleted.
    GraphicComponent* m_graphic = nullptr;
};

// Lets Path write its own empty form, so the expected template record follows the path format
// instead of repeating its bytes here.
std::vector<u8> emptyPathBytes() {
    ArchiveMemory archive;
    Path().serialize(archive);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// The record holds values without names or tags, so the order of the pushes below is the format
// itself: a field added, dropped or moved shifts everything after it. The default record is
// compared byte for byte, then a changed one is written, read and written again.
TEST_F(GraphicComponentTest, TheTemplateRecordIsPositional) {
    GraphicComponent_Template defaults;
    std::vector<u8> expected;
    // The patch levels come first: 0 for no common level, then 2 and 2 for the separate horizontal
    // and vertical ones.
    for (u32 w : {0u, 2u, 2u})
        putWord(expected, w);
    for (int i = 0; i < 4; ++i) // visual box
        putFloat(expected, 0.f);
    putWord(expected, 0);       // reserved flag
    for (int i = 0; i < 3; ++i) // position offset, angle offset
        putFloat(expected, 0.f);
    for (int i = 0; i < 4; ++i) // colour add
        putFloat(expected, 0.f);
    for (int i = 0; i < 4; ++i) // disable light, force, use shadow, follows root
        putWord(expected, 0);
    const std::vector<u8> path = emptyPathBytes();
    expected.insert(expected.end(), path.begin(), path.end());
    for (f32 f : {1.8f, 0.3f, 1.f, 4.f, 0.f, 0.f, 0.f, 0.f})
        putFloat(expected, f);
    putWord(expected, 2); // blend mode
    putWord(expected, 0); // material type
    EXPECT_EQ(writeObject(defaults, ESerializeFlag_DataWrite), expected);

    GraphicComponent_Template other;
    other.m_patchLevel = 5;
    other.m_visualAABB = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    // A value other than 0 or 1 shows that the word is carried through as it is, not reduced to a
    // yes or no.
    other.m_reservedFlag = 77;
    other.m_posOffset = Vec2d(0.5f, 0.25f);
    other.m_angleOffset = Angle(0.75f);
    other.m_colorAdd = Color(0.1f, 0.2f, 0.3f, 0.4f);
    other.m_forceDisableLight = 1;
    other.m_useShadow = 1;
    other.m_shadowTexture = Path("world/shadow.tga");
    other.m_shadowOffset = Vec3d(1.f, 2.f, 3.f);
    other.m_shadowMaxSlope = 40.f;
    other.m_blendMode = 19;
    other.m_materialType = 6;
    const std::vector<u8> bytes = writeObject(other, ESerializeFlag_DataWrite);
    GraphicComponent_Template read;
    ASSERT_TRUE(readObject(read, bytes, ESerializeFlag_DataRead));
    // A field the reader skipped would keep its default and make the second write differ. The
    // checks that follow name a few fields directly, from the start, middle and end of the record.
    EXPECT_EQ(writeObject(read, ESerializeFlag_DataWrite), bytes);
    EXPECT_EQ(read.m_reservedFlag, 77);
    EXPECT_EQ(read.m_visualAABB.m_max, Vec2d(3.f, 4.f));
    EXPECT_EQ(read.m_shadowTexture, Path("world/shadow.tga"));
    EXPECT_EQ(read.m_materialType, 6u);
}

TEST_F(GraphicComponentTest, TheInstanceRecordLeadsWithTheLegacyFogInPersistentData) {
    GraphicComponent c;
    c.setColorFactor(Color(0.5f, 0.5f, 0.5f, 1.f));
    c.setColorFog(Color(0.2f, 0.4f, 0.8f, 1.f));
    // Written (0x80): the legacy fog, factor, fog, reserved, render in target, disable light.
    const std::vector<u8> written = writeObject(c, ESerializeFlag_DataWrite);
    // 60 bytes: three colours of four floats (16 bytes each) and three words (12 bytes).
    ASSERT_EQ(written.size(), 4u * 4u + 4u * 4u + 4u * 4u + 3u * 4u);
    std::vector<u8> legacy;
    // The legacy fog is stored on a 0 to 255 scale with blue first, so the fog (0.2, 0.4, 0.8, 1)
    // becomes about 204, 102, 51, 255.
    for (f32 f : {0.8f * 255.f, 0.4f * 255.f, 0.2f * 255.f, 255.f}) // blue, green, red, alpha
        putFloat(legacy, f);
    EXPECT_EQ(std::vector<u8>(written.begin(), written.begin() + 16), legacy);
    GraphicComponent back;
    ASSERT_TRUE(readObject(back, written, ESerializeFlag_DataRead));
    EXPECT_EQ(writeObject(back, ESerializeFlag_DataWrite), written);

    // A cooked record whose legacy fog differs: the fog colour read after it wins.
    std::vector<u8> cooked;
    // In the legacy order these values mean blue 0.2, green 0.4, red 0.8 and alpha 0, which swaps
    // red and blue against the real fog. If the reader let them win, getColorFog would answer red
    // 0.8 instead of 0.2.
    for (f32 f : {51.f, 102.f, 204.f, 0.f})
        putFloat(cooked, f);
    // Only the first 16 bytes are replaced; the factor, the fog and the three words stay as they
    // were written.
    cooked.insert(cooked.end(), written.begin() + 16, written.end());
    GraphicComponent read;
    ASSERT_TRUE(readObject(read, cooked, ESerializeFlag_DataRead));
    EXPECT_EQ(read.getColorFog(), Color(0.2f, 0.4f, 0.8f, 1.f));
    EXPECT_EQ(read.getColorFactor(), Color(0.5f, 0.5f, 0.5f, 1.f));
    // -1 is the untouched default, meaning that the template decides, and it has to survive the
    // round trip as a signed value.
    EXPECT_EQ(read.getDisableLight(), -1);

    // Edited properties (0x01) carry no legacy record.
    EXPECT_EQ(writeObject(c, ESerializeFlag_EditWrite).size(), 4u * 4u + 4u * 4u + 3u * 4u);

    // Nor does a layout signature of cooked data: two colours, a word, two ints.
    for (ESerializeFlags flags : {ESerializeFlag_DataWrite, ESerializeFlag_DataRead}) {
        // The signature serializer emits one type code per field instead of the value. The legacy
        // block must stay out of it under both data flags, although a real data write with the
        // same flag includes it.
        ArchiveMemory archive;
        CSerializerObjectSignature signature(&archive);
        c.Serialize(&signature, flags);
        const std::vector<u8> codes(archive.getData(), archive.getData() + archive.getSize());
        const std::vector<u8> expected = {CSerializerObjectSignature::Type_Color,
                                          CSerializerObjectSignature::Type_Color, CSerializerObjectSignature::Type_UInt,
                                          CSerializerObjectSignature::Type_Int, CSerializerObjectSignature::Type_Int};
        EXPECT_EQ(codes, expected);
    }
}

// The tests call processAlpha with chosen time steps, so no frame loop is needed. Alpha starts at
// 1 in each case and fades towards 0.
TEST_F(GraphicComponentTest, FadesRunOnEventShowAndStopOnReset) {
    struct Case {
        const char* name;
        f32 duration;
        i32 destroy, disable;
        // The first is the alpha after a step of 0.5 s, the second after a further step of the
        // whole duration.
        f32 alphaAfterHalf, alphaAtEnd;
        bool destroyed, disabled;
    };
    const Case cases[] = {
        {"an instant fade never destroys", 0.f, 1, 0, 0.f, 0.f, false, false},
        {"a fade ramps linearly and destroys at its end", 1.f, 1, 0, 0.5f, 0.f, true, false},
        {"disabling wins over destruction", 1.f, 1, 1, 0.5f, 0.f, false, true},
        {"a fade without end flags only fades", 2.f, 0, 0, 0.75f, 0.f, false, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        char path[32];
        // Each case loads from a path of its own, so that no template kept under an earlier path
        // is reused.
        std::snprintf(path, sizeof(path), "actors/fade%d.act", n++);
        std::unique_ptr<Actor> actor(graphicActor(new GraphicComponent_Template(), path));
        ASSERT_NE(m_graphic, nullptr);
        show(*actor, 0.f, k.duration, k.destroy, k.disable);
        // Alpha moves in proportion to time: for the 2 s fade, 0.5 s is a quarter of the way from
        // 1 to 0, giving 0.75. The instant fade is already at 0.
        m_graphic->processAlpha(0.5f);
        EXPECT_FLOAT_EQ(m_graphic->getAlpha(), k.alphaAfterHalf);
        // Together with the first step this runs 0.5 s past the end, so alpha has to stop at its
        // target and not go below 0.
        m_graphic->processAlpha(k.duration);
        EXPECT_FLOAT_EQ(m_graphic->getAlpha(), k.alphaAtEnd);
        EXPECT_EQ(actor->isDestructionRequested() != 0, k.destroyed);
        EXPECT_EQ(actor->isEnabled() == 0, k.disabled);
    }

    // Restarting mid-fade starts from the current alpha; a reset ends it at 1.
    std::unique_ptr<Actor> actor(graphicActor(new GraphicComponent_Template(), "actors/restart.act"));
    show(*actor, 0.f, 1.f);
    m_graphic->processAlpha(0.5f);
    show(*actor, 1.f, 1.f);
    m_graphic->processAlpha(0.5f);
    // The first fade left alpha at 0.5, and half of the way from there to 1 is 0.75. Starting
    // again from 0 would give 0.5, and starting from 1 would give 1.
    EXPECT_FLOAT_EQ(m_graphic->getAlpha(), 0.75f);
    EventReset reset;
    actor->onEvent(&reset);
    EXPECT_EQ(m_graphic->getAlpha(), 1.f);
    EXPECT_EQ(m_graphic->getFadeRemaining(), 0.f);
    // A further step shows that the reset dropped the fade itself, not just its current alpha:
    // nothing resumes towards the old target.
    m_graphic->processAlpha(0.25f);
    EXPECT_EQ(m_graphic->getAlpha(), 1.f);
    // A checkpoint load resets too.
    show(*actor, 0.2f, 0.f);
    // No processAlpha comes before this check, so a show of zero duration takes effect within the
    // event.
    EXPECT_FLOAT_EQ(m_graphic->getAlpha(), 0.2f);
    m_graphic->onCheckpointLoaded();
    EXPECT_EQ(m_graphic->getAlpha(), 1.f);
}

// The instance's light setting holds unless it is -1 or the template forces its own. A non-zero
// patch level replaces both separate levels, and whichever levels apply are halved with integer
// division: level 5 gives 2 by 2 whatever h and v are, while levels 3 and 2 give 1 by 1.
TEST_F(GraphicComponentTest, LightOverrideAndPatchSubdivisionsFollowTheTemplate) {
    struct Case {
        const char* name;
        i32 instanceLight, templateLight, force;
        u32 level, h, v;
        i32 light;
        u32 patchH, patchV;
    };
    const Case cases[] = {
        {"an instance 0 stays without force", 0, 1, 0, 0, 2, 2, 0, 1, 1},
        {"-1 takes the template's", -1, 1, 0, 5, 2, 2, 1, 2, 2},
        {"force overrides the instance", 0, 1, 1, 0, 3, 2, 1, 1, 1},
        {"a patch level of 1 halves to 0", 1, 0, 0, 1, 8, 8, 1, 0, 0},
        {"no level: each halved", -1, 0, 0, 0, 6, 4, 0, 3, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The template is declared before the actor and so destroyed after it; the component is
        // given its address and must not outlive it.
        GraphicComponent_Template tpl;
        tpl.m_disableLight = k.templateLight;
        tpl.m_forceDisableLight = k.force;
        tpl.m_patchLevel = k.level;
        tpl.m_patchHLevel = k.h;
        tpl.m_patchVLevel = k.v;
        Actor actor;
        GraphicComponent* c = static_cast<GraphicComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        // Set before onActorLoaded, as a value read from an instance record would be, so that
        // loading meets the instance's choice together with the template's.
        c->setDisableLight(k.instanceLight);
        actor.addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        EXPECT_EQ(c->getDisableLight(), k.light);
        EXPECT_EQ(c->getPatchH(), k.patchH);
        EXPECT_EQ(c->getPatchV(), k.patchV);
    }
}

// The renderer keeps grids of 2 x 2, 4 x 1, 4 x 128 and 128 x 4 cells only; a
// component asking for another grid is given the 2 x 2 one and tessellates
// 2 x 2 patches from then on, so its vertices match the indices.
TEST_F(GraphicComponentTest, ItsIndexBufferAndDivisionsAgree) {
    // The component is never handed this adapter and has to find it by itself. The internal
    // buffers must exist before the first request for an index buffer.
    MemoryGFXAdapter gfx;
    gfx.createInternalBuffers();
    struct Case {
        u32 h, v;           // template levels, halved at load
        u32 patchH, patchV; // after asking for the index buffer
        u32 gridH, gridV;   // the grid whose buffer is answered
    };
    // The levels are halved first: 2 x 2 becomes 1 x 1 and 6 x 4 becomes 3 x 2, neither of which
    // has a grid, so both end at 2 x 2. 4 x 4 gives 2 x 2 directly, and 8 x 2 gives 4 x 1, which
    // is kept.
    const Case cases[] = {{2, 2, 2, 2, 2, 2}, {4, 4, 2, 2, 2, 2}, {8, 2, 4, 1, 4, 1}, {6, 4, 2, 2, 2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.h * 100 + k.v);
        GraphicComponent_Template tpl;
        tpl.m_patchHLevel = k.h;
        tpl.m_patchVLevel = k.v;
        Actor actor;
        GraphicComponent* c = static_cast<GraphicComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        actor.addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        u32 gh = k.gridH, gv = k.gridV;
        // This must come before the patch checks, because asking for the buffer is what corrects
        // the divisions. Read earlier, the first case would still answer 1 by 1.
        EXPECT_EQ(c->getMyStaticIndexBuffer(), gfx.getIndexBuffer(gh, gv));
        EXPECT_EQ(c->getPatchH(), k.patchH);
        EXPECT_EQ(c->getPatchV(), k.patchV);
    }
    gfx.removeInternalBuffers();
}

// The box of the template is local to the actor. It is scaled, its corners put back in order,
// turned by the actor's angle and moved to its position, and the answer is the axis-aligned box
// around the result.
TEST_F(GraphicComponentTest, TheVisualBoxIsScaledSortedTurnedAndPlaced) {
    struct Case {
        const char* name;
        AABB local;
        Vec2d scale;
        f32 angle;
        Vec2d pos;
        AABB expected;
    };
    const f32 quarter = 1.57079637f;
    // In the first case x from 0 to 1 times -2 runs from 0 to -2 and is sorted to -2..0. In the
    // last, a quarter turn sends (x, y) to (-y, x), so the 2 by 1 box covers x from -1 to 0 and y
    // from 0 to 2.
    const Case cases[] = {
        {"a negative scale swaps min and max", AABB(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)), Vec2d(-2.f, 1.f), 0.f,
         Vec2d(0.f, 0.f), AABB(Vec2d(-2.f, 0.f), Vec2d(0.f, 1.f))},
        {"moved by the position", AABB(Vec2d(-1.f, 0.f), Vec2d(1.f, 2.f)), Vec2d(1.f, 1.f), 0.f, Vec2d(10.f, 5.f),
         AABB(Vec2d(9.f, 5.f), Vec2d(11.f, 7.f))},
        {"turned a quarter", AABB(Vec2d(0.f, 0.f), Vec2d(2.f, 1.f)), Vec2d(1.f, 1.f), quarter, Vec2d(0.f, 0.f),
         AABB(Vec2d(-1.f, 0.f), Vec2d(0.f, 2.f))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GraphicComponent_Template tpl;
        tpl.m_visualAABB = k.local;
        Actor actor;
        actor.setScale(k.scale);
        actor.setAngle(k.angle);
        actor.set2DPos(k.pos);
        GraphicComponent* c = zoktest::addLoadedComponent<GraphicComponent>(actor, tpl);
        const AABB box = c->getVisualAABB();
        // Compared with a tolerance because the cosine of a quarter turn held in a float is not
        // exactly 0.
        EXPECT_NEAR(box.m_min.x, k.expected.m_min.x, 1e-5f);
        EXPECT_NEAR(box.m_min.y, k.expected.m_min.y, 1e-5f);
        EXPECT_NEAR(box.m_max.x, k.expected.m_max.x, 1e-5f);
        EXPECT_NEAR(box.m_max.y, k.expected.m_max.y, 1e-5f);
    }

    // An all-zero box answers the actor's own, which the update grows.
    GraphicComponent_Template zero;
    Actor actor;
    actor.set2DPos(Vec2d(3.f, 4.f));
    actor.setScale(Vec2d(-2.f, 4.f));
    GraphicComponent* c = zoktest::addLoadedComponent<GraphicComponent>(actor, zero);
    actor.setRelativeAABB(AABB(Vec2d(-0.25f, -0.25f), Vec2d(0.25f, 0.25f)));
    // The time step does not matter here; the call is needed because growing the actor's box
    // happens in the update.
    c->Update(0.f);
    const AABB own = c->getVisualAABB();
    // The relative box alone would reach only 0.5 and 1 from the position. The update widens it to
    // half a unit times the size of the scale: 3 plus or minus 1 and 4 plus or minus 2, with the
    // negative x scale still giving an ordered box.
    EXPECT_EQ(own.m_min, Vec2d(2.f, 2.f));
    EXPECT_EQ(own.m_max, Vec2d(4.f, 6.f));
    // The component and the actor must agree, as the box was grown on the actor and not on a
    // private copy.
    EXPECT_EQ(actor.getAABB().m_min, own.m_min);
}

} // namespace
