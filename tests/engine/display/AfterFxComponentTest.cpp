// The after-effect component (record from template and inputs, colour
// cross-fade, depths, switches and the timed phase), the after-effect
// groups and the world's manager, and the records as the renderer gets them.
#include "engine/display/AfterFxComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/AFTERFXManager.h"
#include "engine/display/AfterFxHandler.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/PhysicsEvents.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

namespace afxcomptest {

using namespace ZOK;

// Serialize serves both directions, and the archive decides which: one made without bytes is
// written to. That is why the template is not const here.
std::vector<u8> writeAfx(AfterFxComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    tpl.Serialize(&serializer, ESerializeFlags(0));
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// True only if nothing failed and every byte was used, so a record that is too long is refused
// like one that is too short.
bool readAfx(AfterFxComponent_Template& tpl, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    tpl.Serialize(&serializer, ESerializeFlags(0));
    return !serializer.hasFailed() && archive.getBytesLeft() == 0;
}

// The out range scales the input: with 0 to 100, a value of 0.25 comes out as 25.
ProceduralInputData inputOf(const char* name, f32 outMin = 0.f, f32 outMax = 1.f) {
    ProceduralInputData p;
    p.m_inputName = StringID(name);
    p.m_outMin = outMin;
    p.m_outMax = outMax;
    return p;
}

// An actor without a template keeps its depth: this one is placed directly.
class PlacedActor : public Actor {
public:
    void place(const Vec3d& p) { m_pos = p; }
};

// The fixture owns the adapter, the actor and the template, and each test owns its component as a
// local. The component is thus destroyed first, while the actor and template it was given still
// exist. Tests fill m_tpl before calling make.
class AfterFxComponentTest : public ::testing::Test {
protected:
    // A component on the test's template, loaded on an actor at z.
    std::unique_ptr<AfterFxComponent> make(f32 z = 0.f) {
        // The actor is placed and both links are set before onActorLoaded, which can then rely on
        // them. Every component of a test shares this one actor, so a second make moves it for the
        // first as well.
        m_actor.place(Vec3d(1.f, 2.f, z));
        auto c = std::make_unique<AfterFxComponent>();
        c->setActor(&m_actor);
        c->setTemplate(&m_tpl);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    // Goes through the event path, matching the input by name. The tests call Update afterwards,
    // which carries the value into the colour or the record.
    void setInput(AfterFxComponent& c, const char* name, f32 v) {
        EventSetFloatInput e;
        e.m_input = StringID(name);
        e.m_value = v;
        c.onEvent(&e);
    }
    // Draw only queues; the passes themselves run in the adapter's drawPrimitives.
    u32 queued() { return m_gfx.getAfterFxZList().getCount(); }

    RecordingGFXAdapter m_gfx;
    PlacedActor m_actor;
    AfterFxComponent_Template m_tpl;
};

TEST(AfterFxRecord, StartsWithFloatParametersAtOneAndTheFadeKeepsItsOwnRest) {
    AFTERFX fx;
    // One, not zero, is the resting value of a float parameter. Slots that neither the template
    // nor an input fills keep it.
    for (f32 f : fx.m_floatParams)
        EXPECT_EQ(f, 1.f);
    for (i32 i : fx.m_intParams)
        EXPECT_EQ(i, 0);
    EXPECT_EQ(AFTERFX::ColorParamCount, 2u);
    EXPECT_EQ(fx.m_type, 0);
    EXPECT_EQ(fx.getTexture(4), nullptr);
    AfterFxHandler handler;
    handler.init();
    ASSERT_NE(handler.getAfterFx(), nullptr);
    EXPECT_EQ(handler.getAfterFx()->m_type, 0);
    EXPECT_EQ(handler.getAfterFx()->m_depth, 0.f);
    EXPECT_EQ(handler.getAfterFx()->m_floatParams[7], 1.f);
}

TEST(AfterFxTemplate, CrcsDefaultsAndAByteImageWrittenByHand) {
    EXPECT_EQ(AfterFxComponent_Template::GetClassCRCStatic(), 0x98781A09u);
    EXPECT_EQ(AfterFxComponent::GetClassCRCStatic(), 0x721E1295u);
    AfterFxComponent_Template tpl;
    EXPECT_EQ(tpl.m_blendMode, 2);
    EXPECT_EQ(tpl.m_nearOffset, -1000.f);
    EXPECT_EQ(tpl.m_farOffset, 1000.f);
    EXPECT_EQ(tpl.m_color, Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(tpl.m_duration, 5.f);

    // Kind 2, blend 1, offsets -10 and 10, draw mode 1, colour (b g r a),
    // one float parameter 3, no int/vector/colour parameters, no inputs,
    // no float inputs, low and high colours, a colour input of no name,
    // no texture, fade 2, speed 4, fade 0.5, fade in, duration 6, the box,
    // disable at end.
    auto w = [](std::vector<u8>& b, u32 v) {
        // Most significant byte first, the byte order of the archive.
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(u8(v >> s));
    };
    auto f = [&](std::vector<u8>& b, f32 x) {
        u32 v;
        // Copies the bit pattern; a cast would convert the number instead.
        __builtin_memcpy(&v, &x, 4);
        w(b, v);
    };
    std::vector<u8> b;
    w(b, 2);
    w(b, 1);
    f(b, -10.f);
    f(b, 10.f);
    w(b, 1);
    // Stored blue first, so these four read back as red 0.75, green 0.5, blue 0.25, alpha 1.
    for (f32 c : {0.25f, 0.5f, 0.75f, 1.f})
        f(b, c);
    w(b, 1);
    f(b, 3.f);
    // Five empty lists, each just a count of 0: int, vector and colour parameters, inputs, float
    // inputs.
    for (int i = 0; i < 5; ++i)
        w(b, 0);
    // Two colours of four floats each, low then high.
    for (int i = 0; i < 8; ++i)
        f(b, 0.f);
    // the colour input: no name, in 0 to 1, out 0 to 1, three flags
    w(b, 0xFFFFFFFFu);
    for (f32 x : {0.f, 1.f, 0.f, 1.f})
        f(b, x);
    for (int i = 0; i < 3; ++i)
        w(b, 0);
    // The texture: an empty path, its bytes as our writer lays them (the
    // defaults hold 124 bytes before it and 40 after).
    AfterFxComponent_Template probe;
    const std::vector<u8> defaults = writeAfx(probe);
    // Keeps the range taken below from turning inside out. The 124 bytes are 20 for the first five
    // fields, 16 for the colour, 24 for six empty lists, 32 for two colours and 32 for the colour
    // input; the 40 are five fields, the box and the last flag. The image built here has one float
    // parameter more, so its own path starts at 128.
    ASSERT_GT(defaults.size(), 164u);
    b.insert(b.end(), defaults.begin() + 124, defaults.end() - 40);
    w(b, 2);
    f(b, 4.f);
    f(b, 0.5f);
    w(b, 1);
    f(b, 6.f);
    for (f32 x : {-1.f, -2.f, 1.f, 2.f})
        f(b, x);
    w(b, 1);
    AfterFxComponent_Template read;
    ASSERT_TRUE(readAfx(read, b));
    EXPECT_EQ(read.m_afxType, 2);
    EXPECT_EQ(read.m_blendMode, 1);
    EXPECT_EQ(read.m_nearOffset, -10.f);
    EXPECT_EQ(read.m_drawMode, 1u);
    EXPECT_EQ(read.m_color, Color(0.75f, 0.5f, 0.25f, 1.f));
    ASSERT_EQ(read.m_floatParams.size(), 1u);
    EXPECT_EQ(read.m_floatParams[0], 3.f);
    // The name written as all ones is the invalid one, which counts as having no input.
    EXPECT_FALSE(read.m_colorInput.hasInput());
    EXPECT_EQ(read.m_fadeKind, 2);
    EXPECT_EQ(read.m_radialSpeed, 4.f);
    EXPECT_EQ(read.m_fadeDuration, 0.5f);
    EXPECT_EQ(read.m_fadeIn, 1);
    EXPECT_EQ(read.m_duration, 6.f);
    EXPECT_EQ(read.m_localBox.getMax(), Vec2d(1.f, 2.f));
    EXPECT_EQ(read.m_disableAtEnd, 1);
    // Writing back must give the same bytes, which also covers the fields not checked one by one.
    EXPECT_EQ(writeAfx(read), b);

    // Every list at some length comes back as written; a cut record fails.
    AfterFxComponent_Template full;
    // Nine values, one more than the record has room for: the template keeps them all, and only
    // filling the record cuts the list.
    full.m_floatParams = {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f};
    full.m_intParams = {1, 2};
    full.m_vectorParams.push_back(Vec3d(1.f, 2.f, 3.f));
    full.m_colorParams = {Color::white(), Color::black(), Color::zero()};
    full.m_inputs.push_back(InputDesc(StringID("Timer"), InputType_F32));
    full.m_floatInputs.push_back(inputOf("a"));
    full.m_colorInput = inputOf("c");
    full.m_texturePath = Path("fx/afx.tga");
    const std::vector<u8> bytes = writeAfx(full);
    AfterFxComponent_Template back;
    ASSERT_TRUE(readAfx(back, bytes));
    EXPECT_EQ(writeAfx(back), bytes);
    // A step of 7 is no multiple of four, so the cuts fall inside fields as well as between them.
    // The first is an empty record.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        AfterFxComponent_Template t;
        EXPECT_FALSE(readAfx(t, std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)))) << cut;
    }
}

TEST_F(AfterFxComponentTest, KindZeroNeverQueues) {
    auto c = make();
    c->Update(0.1f);
    c->Draw();
    EXPECT_EQ(queued(), 0u);
}

TEST_F(AfterFxComponentTest, TheRecordTakesKindAndBlendFromTheTemplate) {
    m_tpl.m_afxType = 16;
    m_tpl.m_blendMode = 5;
    auto c = make();
    EXPECT_EQ(c->getRecord().m_type, 16);
    EXPECT_EQ(c->getRecord().m_blendMode, GFX_BLENDMODE(5));
    // The template is changed between the two components, so d shows the fallback on its own.
    m_tpl.m_blendMode = 99; // no such blend mode: the default
    auto d = make();
    EXPECT_EQ(d->getRecord().m_blendMode, GFX_BLEND_ALPHA);
}

TEST_F(AfterFxComponentTest, ColourInputCrossFadesAndSnapsNearTheEnds) {
    m_tpl.m_afxType = 2;
    // The input has to be declared here as well as named in m_colorInput; the event then sets the
    // declared one.
    m_tpl.m_inputs.push_back(InputDesc(StringID("mix"), InputType_F32));
    m_tpl.m_colorInput = inputOf("mix");
    m_tpl.m_colorLow = Color(0.f, 0.2f, 0.4f, 1.f);
    m_tpl.m_colorHigh = Color(1.f, 0.6f, 0.8f, 0.f);
    auto c = make();
    struct Case {
        f32 v;
        Color want;
    } cases[] = {
        {0.99f, m_tpl.m_colorHigh},
        {0.01f, m_tpl.m_colorLow},
        {0.5f, Color(0.5f, 0.4f, 0.6f, 0.5f)},
    };
    // At 0.5 each channel is halfway, for example green 0.2 + 0.4 * 0.5 = 0.4. At 0.99 red must be
    // exactly 1, where a plain mix would give 0.99, and at 0.01 the low colour comes out unmixed.
    for (const Case& k : cases) {
        setInput(*c, "mix", k.v);
        c->Update(0.1f);
        EXPECT_FLOAT_EQ(c->getColor().m_r, k.want.m_r) << k.v;
        EXPECT_FLOAT_EQ(c->getColor().m_g, k.want.m_g) << k.v;
        EXPECT_FLOAT_EQ(c->getColor().m_b, k.want.m_b) << k.v;
        EXPECT_FLOAT_EQ(c->getColor().m_a, k.want.m_a) << k.v;
    }
}

TEST_F(AfterFxComponentTest, AColourScreenInGlobalColourModeSetsTheTargetOnceThenDrawsPlain) {
    m_tpl.m_afxType = 9;
    m_tpl.m_drawMode = 2;
    m_tpl.m_color = Color(0.f, 1.f, 0.f, 1.f);
    auto c = make();
    EXPECT_EQ(c->getDrawMode(), 2u);
    c->Update(0.1f);
    EXPECT_EQ(m_gfx.isInternalTargetInUse(), 1);
    EXPECT_EQ(c->getDrawMode(), 0u);
    // Cleared by hand, so that a second Update setting it again would be seen.
    m_gfx.setInternalTargetInUse(0);
    c->Update(0.1f);
    EXPECT_EQ(m_gfx.isInternalTargetInUse(), 0) << "only the first update";
    c->Draw();
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(c->getRecord().m_renderTargetMode, 0);
}

TEST_F(AfterFxComponentTest, FloatInputsOverTemplateValuesAndTheRestKeepTheirLast) {
    m_tpl.m_afxType = 1;
    m_tpl.m_floatParams = {10.f, 11.f, 12.f, 13.f};
    m_tpl.m_inputs.push_back(InputDesc(StringID("amount"), InputType_F32));
    // Entries 0 and 1 stay without a name and fall back to the template's 10 and 11. Slot 3 lies
    // past this list and takes its 13 from the template too.
    m_tpl.m_floatInputs.resize(3);
    m_tpl.m_floatInputs[2] = inputOf("amount", 0.f, 100.f);
    // Lists longer than the record: cut to its room.
    for (int i = 0; i < 12; ++i) {
        // Each value follows from its index, so the last slot shows which entries were kept: int
        // slot 7 holds 8, vector slot 7 holds 7 and colour slot 1 holds 1.
        m_tpl.m_intParams.push_back(i + 1);
        m_tpl.m_vectorParams.push_back(Vec3d(f32(i), 0.f, 0.f));
        m_tpl.m_colorParams.push_back(Color(f32(i), 0.f, 0.f, 1.f));
    }
    auto c = make();
    setInput(*c, "amount", 0.25f);
    c->Update(0.1f);
    const AFTERFX& r = c->getRecord();
    EXPECT_EQ(r.m_floatParams[0], 10.f);
    EXPECT_EQ(r.m_floatParams[1], 11.f);
    EXPECT_EQ(r.m_floatParams[2], 25.f);
    EXPECT_EQ(r.m_floatParams[3], 13.f);
    for (u32 i = 4; i < 8; ++i)
        EXPECT_EQ(r.m_floatParams[i], 1.f) << i;
    EXPECT_EQ(r.m_intParams[7], 8);
    EXPECT_EQ(r.m_vectorParams[7].x, 7.f);
    EXPECT_EQ(r.m_colorParams[1].m_r, 1.f);
}

TEST_F(AfterFxComponentTest, DepthRangeModeQueuesAtTheNearDepthWithTheRange) {
    m_tpl.m_afxType = 2;
    m_tpl.m_drawMode = 1;
    m_tpl.m_color = Color(0.f, 0.f, 1.f, 1.f);
    // Depth is five times z plus an offset. With z 2 and the default offsets of -1000 and 1000,
    // the range runs from 10 - 1000 = -990 to 10 + 1000 = 1010.
    auto c = make(2.f);
    c->Update(0.f);
    c->Draw();
    ASSERT_EQ(queued(), 1u);
    const ZList_Node* node = m_gfx.getAfterFxZList().getNode(0);
    EXPECT_EQ(node->m_kind, u32(GFX_ITF_AFTERFX));
    // Queued at the near end, because the target has to be opened before whatever lies inside the
    // range is drawn.
    EXPECT_NEAR(node->m_depth, -990.f, 0.01f);
    EXPECT_EQ(c->getRecord().m_startDepth, -990.f);
    EXPECT_EQ(c->getRecord().m_depth, 1010.f);
    EXPECT_EQ(c->getRecord().m_renderTargetColor, m_tpl.m_color);

    // The renderer opens the range at -990 and draws the pass at 1010.
    m_gfx.calls.clear();
    m_gfx.drawPrimitives();
    std::vector<std::string> fx;
    for (const auto& call : m_gfx.calls)
        if (call.op == "AFTERFX_startRenderTarget" || call.op == "prepareAfterFx")
            fx.push_back(call.op + "@" + std::to_string(std::lround(call.depth)));
    // The order counts as much as the depths: the one queued node leads to two steps, opening the
    // target and later the pass.
    EXPECT_EQ(fx, (std::vector<std::string>{"AFTERFX_startRenderTarget@-990", "prepareAfterFx@1010"}));
}

TEST_F(AfterFxComponentTest, PlainModeQueuesAtTheFarDepth) {
    m_tpl.m_afxType = 2;
    m_tpl.m_farOffset = 7.f;
    auto c = make(1.f);
    c->Draw();
    ASSERT_EQ(queued(), 1u);
    // 5 * 1 + 7 = 12. No Update came before, so Draw has to work out the depth itself.
    EXPECT_NEAR(m_gfx.getAfterFxZList().getNode(0)->m_depth, 12.f, 0.01f);
    EXPECT_EQ(c->getRecord().m_startDepth, 0.f);
    EXPECT_EQ(c->getRecord().m_depth, 12.f);
}

TEST_F(AfterFxComponentTest, TheTimedPhaseRunsFromTheTriggerAndCanDisableAtItsEnd) {
    m_tpl.m_afxType = 2;
    m_tpl.m_duration = 1.f;
    m_tpl.m_disableAtEnd = 1;
    m_tpl.m_inputs.push_back(InputDesc(StringID("Timer"), InputType_F32));
    auto c = make();
    c->Update(0.4f);
    EXPECT_EQ(c->getElapsed(), 0.f) << "idle until a trigger";
    EventTrigger on;
    on.m_activated = 1;
    c->onEvent(&on);
    c->Update(0.4f);
    c->Update(0.4f);
    EXPECT_FLOAT_EQ(c->getElapsed(), 0.8f);
    // The input is set before elapsed advances, so it runs one step behind: 0.4 while elapsed is
    // already 0.8.
    EXPECT_FLOAT_EQ(c->getInputs()[0].getF32(), 0.4f) << "the Timer input takes elapsed";
    EXPECT_EQ(c->isEnabled(), 1);
    c->Update(0.4f); // carries elapsed past the duration
    EXPECT_EQ(c->isEnabled(), 0);
    c->Draw();
    EXPECT_EQ(queued(), 0u);
    // Kept for comparison, because elapsed is not cut back to the duration when the phase ends.
    const f32 elapsed = c->getElapsed();
    c->Update(0.4f);
    EXPECT_EQ(c->getElapsed(), elapsed) << "disabled: only the box";

    EventActivate activate;
    activate.setActivate(1);
    c->onEvent(&activate);
    EXPECT_EQ(c->isEnabled(), 1);
    EventResetAfterFxAlpha reset;
    c->onEvent(&reset);
    EXPECT_EQ(c->getElapsed(), 0.f);
    // Left at its default, m_activated is off, so this trigger ends the timed phase.
    EventTrigger off;
    c->onEvent(&off);
    EXPECT_EQ(c->isTimed(), 0);
    activate.setActivate(0);
    c->onEvent(&activate);
    c->Draw();
    EXPECT_EQ(queued(), 0u);
}

TEST(AfterFxGroups, QueuedAsStartAndEndAtFiveZPlusTheirOffsetsAndFreedWhole) {
    RecordingGFXAdapter gfx;
    AFTERFXManager manager;
    // Allocated with new because the manager takes the group over, and deleteAll frees it together
    // with the records in its list.
    AFX_Group* a = new AFX_Group();
    a->m_z = 2.f;
    a->m_startOffset = -3.f;
    a->m_endOffset = 4.f;
    a->m_hasStart = 1;
    a->m_list.push_back(new AFTERFX());
    a->m_list.push_back(new AFTERFX());
    AFX_Group* b = new AFX_Group();
    b->m_z = -1.f;
    b->m_endOffset = 1.f;
    manager.addGroup(a);
    manager.addGroup(b);
    // A null group is ignored; the count of three nodes below depends on it.
    manager.addGroup(nullptr);
    manager.addFxPrimitive();
    const GFX_Zlist& list = gfx.getMainZList();
    ASSERT_EQ(list.getCount(), 3u);
    struct Want {
        const void* p;
        u32 kind;
        f32 depth;
    } want[] = {{a, GFX_ITF_AFTERFX_START, 7.f}, {a, GFX_ITF_AFTERFX_GROUP, 14.f}, {b, GFX_ITF_AFTERFX_GROUP, -4.f}};
    // Nodes stand in the order they were queued, not by depth, as -4 comes last. Group a gives 5 *
    // 2 - 3 = 7 and 5 * 2 + 4 = 14, both nodes pointing at the same group. Group b has no start
    // and gives only 5 * -1 + 1 = -4.
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(list.getNode(i)->m_primitive, want[i].p) << i;
        EXPECT_EQ(list.getNode(i)->m_kind, want[i].kind) << i;
        EXPECT_NEAR(list.getNode(i)->m_depth, want[i].depth, 0.01f) << i;
    }
    // The nodes hold plain pointers to the groups, so the list is emptied before the groups are
    // deleted.
    gfx.getMainZList().ZList_reset();
    manager.deleteAll(); // the sanitizer checks that every record went
    EXPECT_TRUE(manager.getGroups().empty());
    manager.addFxPrimitive();
    EXPECT_EQ(gfx.getMainZList().getCount(), 0u);
}

} // namespace afxcomptest
