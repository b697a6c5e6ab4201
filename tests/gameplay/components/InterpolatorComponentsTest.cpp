/*
 * Checks components that turn a position or a movement into float inputs: the box and circle
 * interpolators and the speed provider. Each test builds an actor with one loaded component
 * through make(), moves that actor, and steps the component by hand. What the component sends
 * arrives as events at a listener registered on the actor, which logs input and value in order.
 * The box sends on a change of state and stays quiet inside or outside, whereas the circle sends
 * on every update. The last test covers the template record and the factories that create
 * templates and components by class CRC.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "engine/events/PhysicsEvents.h"
#include "gameplay/anim/SpeedInputProviderComponent.h"
#include "gameplay/components/BoxInterpolatorComponent.h"
#include "gameplay/components/CircleInterpolatorComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace interpolatortest {

using namespace ZOK;

// Keeps the float inputs an actor receives.
class InputLog final : public IEventListener {
public:
    // Events of other classes fail the cast and are ignored, so the log's size counts float inputs
    // alone.
    void onEvent(Event* e) override {
        if (auto* f = DynamicCast<EventSetFloatInput>(e))
            sent.push_back({f->m_input, f->m_value});
    }
    std::vector<std::pair<StringID, f32>> sent;
};

const StringID kInput("proximity");

// Without players the tracked point is the world origin: the tests move
// the actor instead, the point being at -actorPos relative to it.
class InterpolatorTest : public ::testing::Test {
protected:
    // The event classes an actor's registrations name.
    void SetUp() override { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }

    // Declared before m_actor, so it is destroyed after it: the actor goes while the manager still
    // exists.
    ActorsManager m_actors;
    template <class C, class T>
    C& make(const T& tpl) {
        // Replacing m_actor destroys the previous actor, so a reference returned by an earlier
        // call must not be used any more. The new actor has no scale, angle or position left over
        // from the last case.
        m_actor = std::make_unique<Actor>();
        C* c = new C();
        // The component is handed the template's address. The tests keep the template as a local
        // that lives through all their updates.
        c->setTemplate(&tpl);
        m_actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        // Registers the log on this actor for float inputs. It has to be done again for each new
        // actor.
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), &m_log);
        // pointAt works on m_actor, so it affects the component returned last.
        return *c;
    }
    // Places the tracked point at p relative to the actor.
    void pointAt(const Vec2d& p) { m_actor->setPos(Vec3d(-p.x, -p.y, 0.f)); }

    std::unique_ptr<Actor> m_actor;
    InputLog m_log;
};

TEST_F(InterpolatorTest, BoxValuesAroundTheBoxes) {
    BoxInterpolatorComponent_Template tpl;
    tpl.m_input = kInput;
    tpl.m_innerBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    tpl.m_outerBox = AABB(Vec2d(-3.f, -2.f), Vec2d(3.f, 1.f)); // shares the top side
    // The value falls linearly from 1 at the inner box to 0 at the outer one. At (2, 0) the band
    // runs from x = 1 to x = 3, so (3 - 2) / 2 = 0.5; at (0, -1.5) it runs from y = -1 to y = -2,
    // so 0.5 / 1 = 0.5. The shared top side has a band of no width, and a point above it still
    // gives 1.
    const struct {
        const char* what;
        Vec2d p;
        f32 value;
    } cases[] = {
        {"inside", Vec2d(0.f, 0.f), 1.f},
        {"on the inner border", Vec2d(1.f, 0.f), 1.f},
        {"between, right", Vec2d(2.f, 0.f), 0.5f},
        {"between, below", Vec2d(0.f, -1.5f), 0.5f},
        {"on the outer border", Vec2d(3.f, 0.f), 0.f},
        {"outside", Vec2d(9.f, 0.f), 0.f},
        {"above the shared top side", Vec2d(0.f, 5.f), 1.f},
    };
    for (const auto& c : cases) {
        BoxInterpolatorComponent& box = make<BoxInterpolatorComponent>(tpl);
        pointAt(c.p);
        EXPECT_FLOAT_EQ(box.getInputValue(0.f), c.value) << c.what;
    }
    // Mirrored and turned actors.
    BoxInterpolatorComponent& box = make<BoxInterpolatorComponent>(tpl);
    // The boxes follow the actor's scale. Mirrored on both axes, the point (0, 1.5) is (0, -1.5)
    // in box space, the same place as the case below the inner box.
    m_actor->setScale(Vec2d(-1.f, -1.f));
    pointAt(Vec2d(0.f, 1.5f)); // the mirrored bottom band
    EXPECT_FLOAT_EQ(box.getInputValue(0.f), 0.5f);
    // The scale goes back to 1 first, so that the turn alone is tested. Turned back by a quarter,
    // (0, 2) becomes (2, 0), again halfway through the right band.
    m_actor->setScale(Vec2d(1.f, 1.f));
    m_actor->setAngle(1.5707964f);
    pointAt(Vec2d(0.f, 2.f)); // the right band, turned up
    EXPECT_NEAR(box.getInputValue(0.f), 0.5f, 1e-5f);
}

TEST_F(InterpolatorTest, TheBoxSendsOneLastValueOnEnteringOrLeaving) {
    BoxInterpolatorComponent_Template tpl;
    tpl.m_input = kInput;
    tpl.m_innerBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    tpl.m_outerBox = AABB(Vec2d(-3.f, -3.f), Vec2d(3.f, 3.f));
    BoxInterpolatorComponent& box = make<BoxInterpolatorComponent>(tpl);
    pointAt(Vec2d(9.f, 0.f));
    box.Update(0.1f);
    EXPECT_TRUE(m_log.sent.empty()) << "starting outside sends nothing";
    pointAt(Vec2d(0.f, 0.f));
    box.Update(0.1f);
    // A second update in the same place, inside the inner box, adds nothing to the log.
    box.Update(0.1f);
    ASSERT_EQ(m_log.sent.size(), 1u);
    EXPECT_EQ(m_log.sent[0].first, kInput);
    EXPECT_FLOAT_EQ(m_log.sent[0].second, 1.f);
    pointAt(Vec2d(2.f, 0.f));
    box.Update(0.1f);
    pointAt(Vec2d(9.f, 0.f));
    box.Update(0.1f);
    box.Update(0.1f);
    // Three values from six updates: 1 on entering, 0.5 between the boxes and a final 0 on
    // leaving. The first update outside, the second one inside and the second one after leaving
    // send nothing.
    ASSERT_EQ(m_log.sent.size(), 3u);
    EXPECT_FLOAT_EQ(m_log.sent[1].second, 0.5f);
    EXPECT_FLOAT_EQ(m_log.sent[2].second, 0.f);
}

TEST_F(InterpolatorTest, CircleValuesAlwaysSent) {
    CircleInterpolatorComponent_Template tpl;
    tpl.m_input = kInput;
    // The radii stay at the template's defaults. The expected values show a fall from 1 at
    // distance 1 to 0 at distance 2, so 1.5 gives (2 - 1.5) / 1 = 0.5.
    CircleInterpolatorComponent& circle = make<CircleInterpolatorComponent>(tpl);
    const f32 dists[] = {0.f, 1.f, 1.5f, 2.f, 5.f};
    const f32 values[] = {1.f, 1.f, 0.5f, 0.f, 0.f};
    for (f32 d : dists) {
        pointAt(Vec2d(d, 0.f));
        circle.Update(0.1f);
    }
    // Five updates give five values, repeats included: unlike the box, the circle does not hold
    // back an unchanged 1 or 0.
    ASSERT_EQ(m_log.sent.size(), 5u);
    for (u32 i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(m_log.sent[i].second, values[i]) << dists[i];
    // Equal radii: a hard edge.
    EXPECT_EQ(CircleInterpolatorComponent::valueAt(1.f, 1.f, 1.f), 1.f);
    // With equal radii there is no band to interpolate over, so the value drops straight to 0 just
    // past the radius.
    EXPECT_EQ(CircleInterpolatorComponent::valueAt(1.01f, 1.f, 1.f), 0.f);
}

TEST_F(InterpolatorTest, TheSpeedProviderSendsItsFourInputs) {
    SpeedInputProviderComponent_Template tpl;
    tpl.m_speedInput = StringID("speed");
    tpl.m_speedXInput = StringID("vx");
    tpl.m_speedZInput = StringID("vz"); // y left invalid: skipped
    SpeedInputProviderComponent& c = make<SpeedInputProviderComponent>(tpl);
    m_actor->setPos(Vec3d(1.f, 2.f, 3.f));
    // Activation takes the current position as the previous one, so the movement is measured from
    // (1, 2, 3).
    c.onBecomeActive();
    m_actor->setPos(Vec3d(4.f, 6.f, 3.f));
    c.Update(0.5f);
    // The actor moves by (3, 4, 0) in half a second. That is a distance of 5 and a speed of 10,
    // with 3 / 0.5 = 6 along x and 0 along z. The inputs arrive in the order speed, x, z.
    ASSERT_EQ(m_log.sent.size(), 3u);
    EXPECT_EQ(m_log.sent[0].first, StringID("speed"));
    EXPECT_FLOAT_EQ(m_log.sent[0].second, 10.f);
    EXPECT_FLOAT_EQ(m_log.sent[1].second, 6.f);
    EXPECT_EQ(m_log.sent[2].first, StringID("vz"));
    EXPECT_FLOAT_EQ(m_log.sent[2].second, 0.f);
    // A frame of no time moves the previous position and sends nothing.
    m_actor->setPos(Vec3d(5.f, 6.f, 3.f));
    // A speed over zero seconds has no value. The previous position still follows, so the next
    // timed frame does not count this move.
    c.Update(0.f);
    EXPECT_EQ(m_log.sent.size(), 3u);
    EXPECT_EQ(c.getPrevPos(), m_actor->getPos());
    EXPECT_FLOAT_EQ(c.getPrevPos().x, 5.f);
}

TEST(InterpolatorRecordsTest, TemplatesArePositionalAndRegistered) {
    BoxInterpolatorComponent_Template box;
    box.m_input = kInput;
    box.m_usePlayer = 0;
    box.m_outerBox = AABB(Vec2d(-2.f, -2.f), Vec2d(2.f, 2.f));
    ArchiveMemory out;
    {
        // The inner scope ends the writing serializer before the archive is read back.
        CSerializerObjectBinary s(&out);
        box.Serialize(&s, ESerializeFlag_DataWrite);
    }
    // Each box is four floats, 16 bytes, and the three other fields take 4 bytes each: 44 in all.
    // A change in this sum means the layout of stored records has changed.
    EXPECT_EQ(out.getSize(), 4u + 4u + 16u + 16u + 4u);
    BoxInterpolatorComponent_Template copy;
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    copy.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(copy.m_usePlayer, 0);
    EXPECT_EQ(copy.m_outerBox.getMax(), Vec2d(2.f, 2.f));

    ObjectFactory components, templates;
    GameplayFactoryFiller::fillGameplayComponents(components);
    GameplayFactoryFiller::fillTemplateComponents(templates);
    // Each pair holds a template's class CRC and then that of the component it creates. The
    // template is made by the first factory lookup, must name the second CRC, and that CRC must be
    // known to the component factory.
    const u32 pairs[][2] = {{0x71F87656u, 0xF51360DAu}, {0x6A69DF6Eu, 0xBA81CB26u}, {0xA407C9A8u, 0xED3EF786u}};
    for (const auto& p : pairs) {
        std::unique_ptr<TemplateActorComponent> t(templates.CreateObject<TemplateActorComponent>(p[0]));
        ASSERT_NE(t, nullptr) << std::hex << p[0];
        EXPECT_EQ(t->getComponentClassCRC(), p[1]);
        std::unique_ptr<ActorComponent> c(components.CreateObject<ActorComponent>(p[1]));
        EXPECT_NE(c, nullptr);
    }
}

} // namespace interpolatortest
