// The skip-level element: its place and size on two screens, invisible from
// load until shown, the appear, idle and disappear cycle with a hide asked
// during the appearance, the trigger's two requests, the template's ten
// fields and the instance's one Vec2d read back through our writers.
#include "game/doors/Bor_SkipLevelComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using latesequencetest::LoggingActor;

// Each test sets up one actor carrying a light component and the element, then moves the element
// on by hand with Update. The light's animation is steered through m_anim: after play(false) an
// update leaves Appearing or Disappearing as it is, and after play(true) the next update moves on
// to Shown or Hidden.
class SkipLevelTest : public latesequencetest::LateSequenceFixture {
protected:
    // The template is filled here but read only when load() adds the element, so a test can still
    // change m_tpl before that call. Layer 7 differs from the template's default of 11, so finding
    // 7 on the light proves that the value came from this template.
    void SetUp() override {
        LateSequenceFixture::SetUp();
        m_tpl.m_appearAnim = StringID("appear");
        m_tpl.m_disappearAnim = StringID("disappear");
        m_tpl.m_idleAnim = StringID("idle");
        m_tpl.m_drawLayer2D = 7;
    }
    // The light goes on the actor before the element is loaded, because loading already sets the
    // light's layer and its alpha of 0, which the tests read straight after this call.
    Bor_SkipLevelComponent& load() {
        m_actor = placed("skip", Vec3d());
        m_light = new AnimLightComponent();
        m_light->setTemplate(&m_lightTpl);
        m_actor->addComponent(m_light);
        m_anim.attach(*m_light);
        m_skip = zoktest::addLoadedComponent<Bor_SkipLevelComponent>(*m_actor, m_tpl);
        return *m_skip;
    }
    // Hands the event straight to the element rather than through the actor. 1 asks it to show and
    // 0 asks it to hide.
    void trigger(int activated) {
        EventTrigger e;
        e.m_activated = activated;
        m_skip->onEvent(&e);
    }

    // Both templates live in the fixture because the light is given a pointer to its own; they
    // have to outlast load().
    Bor_SkipLevelComponent_Template m_tpl;
    AnimLightComponent_Template m_lightTpl;
    doortest::ControlledAnim m_anim;
    LoggingActor* m_actor = nullptr;
    AnimLightComponent* m_light = nullptr;
    Bor_SkipLevelComponent* m_skip = nullptr;
};

// The position is the screen fraction times the resolution: 0.25 of 640 is 160 and 0.5 of 480 is
// 240. The size holds unchanged at 1280 by 720 and shrinks per axis below it: 60 * 640 / 1280 is
// 30, and 30 * 480 / 720 is 20.
TEST_F(SkipLevelTest, ItStandsAtItsFractionOfTheScreenScaledByTheScreenRatio) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Renderer);
    struct Row {
        u32 width, height;
        Vec2d pos, scale;
    };
    m_tpl.m_screenPos = Vec2d(0.25f, 0.5f);
    m_tpl.m_size = Vec2d(60.f, 30.f);
    const Row rows[] = {{640, 480, Vec2d(160.f, 240.f), Vec2d(30.f, 20.f)},
                        {1280, 720, Vec2d(320.f, 360.f), Vec2d(60.f, 30.f)}};
    // Loaded once, before the resolutions change, so each row shows that Update works out place
    // and scale anew.
    Bor_SkipLevelComponent& skip = load();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        GFXAdapter::instance()->setResolution(row.width, row.height);
        skip.Update(1.f / 60.f);
        EXPECT_NEAR(m_actor->get2DPos().x, row.pos.x, 1e-3f);
        EXPECT_NEAR(m_actor->get2DPos().y, row.pos.y, 1e-3f);
        EXPECT_NEAR(m_actor->getScale().x, row.scale.x, 1e-4f);
        EXPECT_NEAR(m_actor->getScale().y, row.scale.y, 1e-4f);
    }
    // The defaults' centre.
    Bor_SkipLevelComponent_Template centred;
    // The screen is still 1280 by 720 from the last row, so the default fraction of 0.5 gives 640
    // and 360. No Update runs on this one: loading alone has to place it.
    LoggingActor* other = placed("other", Vec3d());
    zoktest::addLoadedComponent<Bor_SkipLevelComponent>(*other, centred);
    EXPECT_NEAR(other->get2DPos().x, 640.f, 1e-3f);
    EXPECT_NEAR(other->get2DPos().y, 360.f, 1e-3f);
    EXPECT_EQ(m_gm->getSkipLevelActor(), other->getRef()) << "the last loaded element is the manager's";
}

// Walks the whole cycle. A request to show takes effect at the next update, whereas a change to
// Disappearing asks for its animation within changeState itself.
TEST_F(SkipLevelTest, ItRegistersInvisibleAndAppearsWaitsAndDisappears) {
    Bor_SkipLevelComponent& skip = load();
    EXPECT_EQ(m_gm->getSkipLevelActor(), m_actor->getRef());
    EXPECT_EQ(m_light->m_priority2D, 7);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Hidden);
    EXPECT_EQ(m_light->getAlpha(), 0.f);
    // A finished animation must not move a hidden element on, so the three updates run with it
    // finished.
    m_anim.play(true);
    for (int i = 0; i < 3; ++i)
        skip.Update(1.f / 60.f);
    EXPECT_EQ(m_light->getAlpha(), 0.f) << "invisible until shown";
    skip.changeState(Bor_SkipLevelComponent::ShowRequested);
    // The request alone leaves the light invisible; the update that enters Appearing raises the
    // alpha and asks for the animation.
    EXPECT_EQ(m_light->getAlpha(), 0.f);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Appearing);
    EXPECT_EQ(m_light->getAlpha(), 1.f);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("appear"));
    m_anim.play(false);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Appearing);
    m_anim.play(true);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Shown);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("idle"));
    // The animation still counts as finished here, yet Shown has no end of its own: the element
    // waits for a hide.
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Shown);
    skip.changeState(Bor_SkipLevelComponent::Disappearing);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("disappear"));
    m_anim.play(false);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Disappearing);
    m_anim.play(true);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Hidden);
    EXPECT_EQ(m_light->getAlpha(), 0.f);
}

// A hide that comes during Appearing does not wait for that animation to end; the state turns to
// Disappearing inside the event.
TEST_F(SkipLevelTest, AHideDuringTheAppearancePlaysTheDisappearanceAndEndsHidden) {
    Bor_SkipLevelComponent& skip = load();
    m_anim.play(false);
    trigger(1);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::ShowRequested);
    skip.Update(1.f / 60.f);
    ASSERT_EQ(skip.getState(), Bor_SkipLevelComponent::Appearing);
    trigger(0);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Disappearing);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("disappear"));
    // The animation is still held unfinished, so this update must not skip ahead to Hidden.
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Disappearing);
    m_anim.play(true);
    skip.Update(1.f / 60.f);
    EXPECT_EQ(skip.getState(), Bor_SkipLevelComponent::Hidden);
    EXPECT_EQ(m_light->getAlpha(), 0.f);
    // The restore sequence's hide at once.
    skip.changeState(Bor_SkipLevelComponent::ShowRequested);
    // This update brings the element to Appearing, where its alpha is 1, so the hide below has
    // something to undo.
    skip.Update(1.f / 60.f);
    // Going straight to Hidden clears the alpha inside changeState, with no animation and no
    // update.
    skip.changeState(Bor_SkipLevelComponent::Hidden);
    EXPECT_EQ(m_light->getAlpha(), 0.f);
}

// The fields get values that differ from one another, so two fields swapped in the record would
// show up.
TEST(Bor_SkipLevelTemplateTest, TheTenFieldsAndTheInstancesVec2dReadBack) {
    const Bor_SkipLevelComponent_Template defaults;
    EXPECT_EQ(defaults.m_size, Vec2d(60.f, 60.f));
    EXPECT_EQ(defaults.m_size2, Vec2d(60.f, 60.f));
    EXPECT_EQ(defaults.m_screenPos, Vec2d(0.5f, 0.5f));
    EXPECT_EQ(defaults.m_screenPos2, Vec2d(0.75f, 0.75f));
    EXPECT_EQ(defaults.m_drawLayer2D, 11u);
    auto* tpl = Bor_SkipLevelComponent_Template::CreateNewObjectStatic();
    tpl->m_skipPath = Path("menus/skip.act");
    tpl->m_size = Vec2d(1.f, 2.f);
    tpl->m_size2 = Vec2d(3.f, 4.f);
    tpl->m_screenPos = Vec2d(0.1f, 0.2f);
    tpl->m_screenPos2 = Vec2d(0.3f, 0.4f);
    tpl->m_appearAnim = StringID(0xA1u);
    tpl->m_disappearAnim = StringID(0xA2u);
    tpl->m_idleAnim = StringID(0xA3u);
    tpl->m_text = LocalisationId(4508);
    tpl->m_drawLayer2D = 0x0Bu + 2u;
    const std::vector<u8> bytes = gametest::templateBytes(tpl);
    // The three animations, the text and the layer close the record.
    const std::vector<u8> tail = {0, 0, 0, 0xA1, 0, 0, 0, 0xA2, 0, 0, 0, 0xA3, 0, 0, 0x11, 0x9C, 0, 0, 0, 13};
    // The tail is five big-endian words of four bytes. The text's 4508 is 0x119C, stored as 0, 0,
    // 0x11, 0x9C, and the layer's 0x0B + 2 is 13.
    EXPECT_EQ(std::vector<u8>(bytes.end() - long(tail.size()), bytes.end()), tail);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Writing the template again must give the same bytes, which also covers the fields that are
    // not compared one by one below.
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_SkipLevelComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_skipPath, Path("menus/skip.act"));
    EXPECT_EQ(back->m_size2, Vec2d(3.f, 4.f));
    EXPECT_EQ(back->m_screenPos, Vec2d(0.1f, 0.2f));
    EXPECT_EQ(back->m_screenPos2, Vec2d(0.3f, 0.4f));
    gametest::TemplateRead cut;
    // Dropping a single byte cuts into the layer, the last field, and that must be enough to fail
    // the read.
    gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - 1), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None);

    // The instance: one Vec2d in the data pass, nothing in checkpoints.
    Bor_SkipLevelComponent skip;
    // Two big-endian floats: 0x3F800000 is 1 and 0x40000000 is 2.
    const std::vector<u8> fixture = {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0};
    {
        ArchiveMemory in(fixture.data(), u32(fixture.size()));
        CSerializerObjectBinary s(&in);
        skip.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
    }
    EXPECT_EQ(skip.getInstanceValue(), Vec2d(1.f, 2.f));
    for (ESerializeFlags flags : {ESerializeFlag_DataWrite, ESerializeFlag_CheckpointWrite}) {
        // A new archive for each flag, so the empty result expected for checkpoints cannot be
        // hidden by bytes from the data pass.
        ArchiveMemory out;
        CSerializerObjectBinary s(&out);
        skip.Serialize(&s, flags);
        EXPECT_EQ(std::vector<u8>(out.getData(), out.getData() + out.getSize()),
                  flags == ESerializeFlag_DataWrite ? fixture : std::vector<u8>());
    }
    // Five bytes hold the whole of x and one byte of y, so the read breaks off inside the vector.
    ArchiveMemory in(fixture.data(), 5);
    CSerializerObjectBinary s(&in);
    skip.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
}

} // namespace
