// The dummy component, the colour carrier and the touch cursor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SmallComponentTestSupport.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/events/EventShow.h"

namespace smallcomp_graphic {

using namespace ZOK;

// Stands in for the graphic component: answers its class CRC and records
// the fades it is asked.
class GraphicComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(GraphicComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(GraphicComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* e) override {
        // DynamicCast gives null for other events, so they pass without a record.
        if (EventShow* show = DynamicCast<EventShow>(e))
            m_fades.push_back({show->getAlpha(), show->getTransitionTime()});
    }
    // Alpha first, then transition time, in order of arrival. Nothing here empties the list, so a
    // test clears it before counting the fades of one step.
    std::vector<std::pair<f32, f32>> m_fades;
};

// Lets a template file list the recorder beside real components, so it is loaded into an actor the
// same way they are.
class GraphicComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(GraphicComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(GraphicComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) GraphicComponent(); }
    // Must stay the CRC of the class createComponent builds.
    u32 getComponentClassCRC() const override { return GraphicComponent::GetClassCRCStatic(); }
};

// An input adapter of a touch-screen platform, answering as the test says.
class TouchInputAdapter : public InputAdapter {
public:
    bool isTouchReleased() const override { return m_released; }
    // Writes x and y only while a touch is held; otherwise the caller's values stay as they were.
    bool isTouchHeld(u16& x, u16& y) const override {
        if (m_held) {
            x = m_x;
            y = m_y;
        }
        return m_held;
    }
    bool isTouchPressed() const override { return m_pressed; }
    // The three answers are independent, so a test can raise several at once and see which one the
    // cursor obeys.
    bool m_released = false, m_held = false, m_pressed = false;
    u16 m_x = 0, m_y = 0;
};

} // namespace smallcomp_graphic

namespace {

using namespace ZOK;
using namespace smallcomptest;
using smallcomp_graphic::GraphicComponent;
using smallcomp_graphic::GraphicComponent_Template;
using smallcomp_graphic::TouchInputAdapter;

class SmallComponentsTest : public SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        // Component and template are registered as a pair, like those of the base fixture, after
        // its SetUp has run.
        m_actors->getComponentsFactory().RegisterObject<GraphicComponent>();
        m_db->getComponentTemplateFactory().RegisterObject<GraphicComponent_Template>();
    }
};

TEST_F(SmallComponentsTest, IdentitiesAndAnswers) {
    struct Case {
        ActorComponent* component;
        TemplateActorComponent* tpl;
        u32 crc, templateCrc;
        bool updates;
    };
    // The table holds raw pointers that the loop hands to unique_ptrs, so each row can be used
    // only once.
    const Case cases[] = {
        {new DummyComponent(), new DummyComponent_Template(), 0xB0493A6Eu, 0x7DF03683u, false},
        {new colorComputerComponent(), new colorComputerComponent_Template(), 0xD052E936u, 0x4A519C73u, false},
        {new TpControlerComponent(), new TpControlerComponent_Template(), 0x641B1454u, 0x261D92A5u, true},
    };
    for (const Case& k : cases) {
        std::unique_ptr<ActorComponent> c(k.component);
        std::unique_ptr<TemplateActorComponent> t(k.tpl);
        EXPECT_EQ(c->GetObjectClassCRC(), k.crc);
        EXPECT_EQ(t->GetObjectClassCRC(), k.templateCrc);
        EXPECT_EQ(t->getComponentClassCRC(), k.crc);
        // Only the cursor asks for updates, since it reads the touch state in Update.
        EXPECT_EQ(c->needsUpdate(), k.updates);
        EXPECT_FALSE(c->needsDraw());
        EXPECT_FALSE(c->needsDraw2D());
        EXPECT_FALSE(c->keepAlive());
        std::unique_ptr<ActorComponent> made(t->createComponent());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetObjectClassCRC(), k.crc);
        // None of the three templates writes a byte.
        EXPECT_TRUE(writeObject(*t, ESerializeFlag_DataWrite).empty());
    }
}

TEST_F(SmallComponentsTest, DataCanNameADummyComponent) {
    std::unique_ptr<Actor> actor(loadActor("actors/dummy.act", {DummyComponent_Template::CreateNewObjectStatic()}));
    ASSERT_EQ(actor->getComponentCount(), 1u);
    EXPECT_NE(actor->GetComponent<DummyComponent>(), nullptr);
    // The dummy answers false to needsUpdate, so the actor must not list it for updating.
    EXPECT_TRUE(actor->getUpdateComponents().empty());
}

TEST_F(SmallComponentsTest, TheColourRecordReadsBackAndRidesWithTheActor) {
    colorComputerComponent fresh;
    EXPECT_EQ(fresh.m_firstValue, 10.f);
    EXPECT_EQ(fresh.m_secondValue, -10.f);
    EXPECT_EQ(fresh.m_firstColor, Color(1.f, 1.f, 1.f, 0.f));
    EXPECT_EQ(fresh.m_secondColor, Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(fresh.m_mode, 0u);
    EXPECT_EQ(fresh.m_extraA, 5.f);
    EXPECT_EQ(fresh.m_extraB, 5.f);

    // Hand-written defaults: two floats, two colours in blue, green, red,
    // alpha order, the mode.
    std::vector<u8> hand;
    putFloat(hand, 10.f);
    putFloat(hand, -10.f);
    // This default only fixes the place of alpha, as the other three channels are equal. Their
    // order is settled below by a colour with different values.
    for (f32 f : {1.f, 1.f, 1.f, 0.f})
        putFloat(hand, f);
    for (f32 f : {1.f, 1.f, 1.f, 1.f})
        putFloat(hand, f);
    putWord(hand, 0);
    EXPECT_EQ(writeObject(fresh, ESerializeFlag_DataWrite), hand);

    colorComputerComponent set;
    set.m_firstValue = 0.5f;
    set.m_secondValue = 7.f;
    set.m_firstColor = Color(0.25f, 0.5f, 0.75f, 1.f); // r, g, b, a
    set.m_secondColor = Color(0.f, 0.f, 1.f, 0.5f);
    set.m_mode = 3;
    const std::vector<u8> bytes = writeObject(set, ESerializeFlag_DataWrite);
    // Two floats make 8 bytes, two colours of four floats 32 and the mode 4. m_extraA and m_extraB
    // are not in the record.
    ASSERT_EQ(bytes.size(), 44u);
    // The first colour starts after the two floats, at byte 8, and these four bytes are 0.75, its
    // blue.
    EXPECT_EQ(std::vector<u8>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<u8>{0x3F, 0x40, 0, 0}))
        << "blue first";
    colorComputerComponent back;
    ASSERT_TRUE(readObject(back, bytes, ESerializeFlag_DataRead));
    EXPECT_EQ(back.m_firstValue, 0.5f);
    EXPECT_EQ(back.m_secondValue, 7.f);
    EXPECT_EQ(back.m_firstColor, set.m_firstColor);
    EXPECT_EQ(back.m_secondColor, set.m_secondColor);
    EXPECT_EQ(back.m_mode, 3u);

    // Edited data too; checkpoints carry nothing.
    EXPECT_EQ(writeObject(set, ESerializeFlag_EditWrite), bytes);
    // Nothing is written even though set differs from the defaults, so values changed during play
    // do not come back from a checkpoint.
    EXPECT_TRUE(writeObject(set, ESerializeFlag_CheckpointWrite).empty());
    // A record cut short fails.
    colorComputerComponent cut;
    // Two bytes short leaves every earlier field whole and only the mode cut in half, so the
    // failure has to come from the very last read.
    EXPECT_FALSE(readObject(cut, std::vector<u8>(bytes.begin(), bytes.end() - 2), ESerializeFlag_DataRead));

    // In an actor's record.
    std::unique_ptr<Actor> actor(
        loadActor("actors/colour.act", {colorComputerComponent_Template::CreateNewObjectStatic()}));
    colorComputerComponent* c = actor->GetComponent<colorComputerComponent>();
    ASSERT_NE(c, nullptr);
    c->m_mode = 9;
    c->m_secondColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    const std::vector<u8> record = actortest::actorRecordBytes(*actor);
    // The copy starts as a bare actor with no template path set, so its component can only come
    // from reading the record.
    Actor copy;
    ASSERT_TRUE(actortest::readActorRecord(copy, record));
    colorComputerComponent* read = copy.GetComponent<colorComputerComponent>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_mode, 9u);
    // Exact comparison holds although 0.1 has no exact binary form, because the record keeps the
    // float's bits.
    EXPECT_EQ(read->m_secondColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

// Update asks in a fixed order: released, held, pressed. A release fades the graphic to alpha 0, a
// hold moves the actor without a fade, and a press fades to alpha 1 without moving it.
TEST_F(SmallComponentsTest, TheTouchCursorFollowsTheFirstTouchQueryThatAnswers) {
    std::unique_ptr<Actor> actor(loadActor("actors/cursor.act", {TpControlerComponent_Template::CreateNewObjectStatic(),
                                                                 GraphicComponent_Template::CreateNewObjectStatic()}));
    TpControlerComponent* cursor = actor->GetComponent<TpControlerComponent>();
    GraphicComponent* graphic = actor->GetComponent<GraphicComponent>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(actor->getScale(), Vec2d(90.f, 90.f));
    // The z is compared with itself, so only x and y are pinned here; the local position below
    // fixes its z at -1.
    EXPECT_EQ(actor->getPos(), Vec3d(100.f, 100.f, actor->getPos().z));
    EXPECT_EQ(actor->getLocalInitialPos(), Vec3d(100.f, 100.f, -1.f));

    // No input adapter: nothing.
    cursor->Update(0.016f);
    EXPECT_TRUE(graphic->m_fades.empty());

    struct Case {
        bool released, held, pressed;
        u16 x, y; // the touch point while held
        // Zero cannot mean "none", because a release really fades to alpha 0.
        f32 fade; // -1: none
        Vec2d pos;
    };
    // The actor is not reset between rows, so their order matters: the third and fourth rows
    // expect the position left by the second. Its y of 65535 is the largest u16 and would come out
    // as -1 if read as signed.
    const Case cases[] = {
        {false, false, false, 1, 1, -1.f, Vec2d(100.f, 100.f)}, // the console: no touch ever
        {false, true, false, 320, 65535, -1.f, Vec2d(320.f, 65535.f)},
        {false, false, true, 1, 1, 1.f, Vec2d(320.f, 65535.f)},
        {true, true, true, 1, 1, 0.f, Vec2d(320.f, 65535.f)}, // released wins
        {false, true, true, 12, 34, -1.f, Vec2d(12.f, 34.f)}, // held wins over pressed
    };
    // Nothing passes the adapter to the cursor; constructing it is enough for Update to find it.
    // It therefore has to stay alive through the calls below.
    TouchInputAdapter input;
    for (const Case& k : cases) {
        input.m_released = k.released;
        input.m_held = k.held;
        input.m_pressed = k.pressed;
        input.m_x = k.x;
        input.m_y = k.y;
        // Cleared for each row, so a size of 1 below means exactly one fade from this single
        // Update.
        graphic->m_fades.clear();
        cursor->Update(0.016f);
        if (k.fade < 0.f) {
            EXPECT_TRUE(graphic->m_fades.empty());
        } else {
            ASSERT_EQ(graphic->m_fades.size(), 1u);
            EXPECT_EQ(graphic->m_fades[0].first, k.fade);
            EXPECT_EQ(graphic->m_fades[0].second, 1.f);
        }
        EXPECT_EQ(Vec2d(actor->getPos().x, actor->getPos().y), k.pos);
    }
}

TEST_F(SmallComponentsTest, TheConsoleInputAdapterNeverReportsATouch) {
    InputAdapter input;
    // The odd starting values show that an unanswered query leaves its output arguments alone, so
    // callers must check the result before using x and y.
    u16 x = 7, y = 8;
    EXPECT_FALSE(input.isTouchReleased());
    EXPECT_FALSE(input.isTouchHeld(x, y));
    EXPECT_FALSE(input.isTouchPressed());
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST_F(SmallComponentsTest, ACursorWithoutAGraphicComponentStillMoves) {
    std::unique_ptr<Actor> actor(
        loadActor("actors/bare_cursor.act", {TpControlerComponent_Template::CreateNewObjectStatic()}));
    TpControlerComponent* cursor = actor->GetComponent<TpControlerComponent>();
    ASSERT_NE(cursor, nullptr);
    TouchInputAdapter input;
    // A press wants to fade a graphic that is not there; Update has to get past that and still
    // follow the hold in the next step.
    input.m_pressed = true;
    cursor->Update(0.016f);
    input.m_pressed = false;
    input.m_held = true;
    input.m_x = 5;
    input.m_y = 6;
    cursor->Update(0.016f);
    EXPECT_EQ(Vec2d(actor->getPos().x, actor->getPos().y), Vec2d(5.f, 6.f));
}

} // namespace
