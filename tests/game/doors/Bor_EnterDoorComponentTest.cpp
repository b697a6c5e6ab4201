// The enter door: its points read from the animation's polylines into the
// door's frame (on a turned door, and answered after the door turns), a
// polyline the frame lacks keeping its point, and the trigger that sends
// the activator to the first of its linked doors only.
#include "game/doors/Bor_EnterDoorComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace enterdoortest {
namespace {

using namespace doortest;

// Keeps the door a character is sent to.
class Walker final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* go = DynamicCast<Bor_EventTriggerEnterDoor>(e))
            sent.push_back(*go);
    }
    std::vector<Bor_EventTriggerEnterDoor> sent;
};

class EnterDoorTest : public DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        AnimPolylineBank* bank = new AnimPolylineBank();
        bank->addPolyline(firstPointNamed("in_line", "door_in"));
        bank->addPolyline(firstPointNamed("out_line", "door_out"));
        m_skeleton.setPolylineBank(bank);
        m_tpl.m_enterPolyline = StringID("door_in");
        m_tpl.m_exitPolyline = StringID("door_out");
        m_tpl.m_useDetector = 0;
        m_tpl.m_doorFlag = 3;
    }
    Bor_EnterDoorComponent& door(Actor& a, const std::vector<Actor*>& links = {}) {
        m_anim = new AnimLightComponent();
        a.addComponent(m_anim);
        m_anim->setActor(&a);
        a.setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        if (!links.empty()) {
            auto* link = new LinkComponent();
            for (Actor* l : links)
                link->getChildren().push_back(linkTo(*l));
            a.addComponent(link);
            link->setTemplate(&m_linkTpl);
            link->onActorLoaded(Pickable::HotReloadType(0));
        }
        return *zoktest::addLoadedComponent<Bor_EnterDoorComponent>(a, m_tpl);
    }
    // The frame's polylines: their first points in the world.
    void frame(const Vec2d& in, const Vec2d* out) {
        m_anim->beginPolylineFrame();
        const Vec2d inLine[] = {in, in + Vec2d(0.f, 1.f)};
        m_anim->addCurrentPolyline(StringID("in_line"), inLine, 2);
        if (out) {
            const Vec2d outLine[] = {*out, *out + Vec2d(0.f, 1.f)};
            m_anim->addCurrentPolyline(StringID("out_line"), outLine, 2);
        }
    }

    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    Bor_EnterDoorComponent_Template m_tpl;
    LinkComponent_Template m_linkTpl;
};

constexpr f32 Near = 1e-4f;

TEST_F(EnterDoorTest, ThePointsAreKeptInTheDoorsFrameAndFollowTheDoorWhenItTurns) {
    Actor& a = actorAt(Vec2d(3.f, 4.f), MTH_PIBY2);
    Bor_EnterDoorComponent& d = door(a);
    const Vec2d out(3.f, 6.f);
    frame(Vec2d(4.f, 4.f), &out); // one unit to the right in the world
    d.Update(1.f / 60.f);
    EXPECT_NEAR(d.getEnterPoint().x, 0.f, Near);
    EXPECT_NEAR(d.getEnterPoint().y, -1.f, Near);
    EXPECT_NEAR(d.getExitPoint().x, 2.f, Near);
    EXPECT_NEAR(d.getExitPoint().y, 0.f, Near);
    Bor_EventQueryDoorData query;
    a.onEvent(&query);
    EXPECT_NEAR(query.m_entryPoint.x, 4.f, Near);
    EXPECT_NEAR(query.m_entryPoint.y, 4.f, Near);
    EXPECT_NEAR(query.m_exitPoint.x, 3.f, Near);
    EXPECT_NEAR(query.m_exitPoint.y, 6.f, Near);
    EXPECT_EQ(query.m_flag, 3);

    // Turned a half turn more before its points are read again: the answer
    // turns with the door.
    a.setAngle(MTH_PI * 1.5f);
    Bor_EventQueryDoorData turned;
    a.onEvent(&turned);
    EXPECT_NEAR(turned.m_entryPoint.x, 2.f, Near);
    EXPECT_NEAR(turned.m_entryPoint.y, 4.f, Near);

    // A frame without the exit polyline keeps the exit point.
    frame(Vec2d(3.f, 5.f), nullptr);
    d.Update(1.f / 60.f);
    EXPECT_NEAR(d.getExitPoint().x, 2.f, Near);
    EXPECT_NEAR(d.getExitPoint().y, 0.f, Near);
    EXPECT_NEAR(d.getEnterPoint().x, -1.f, Near);
    EXPECT_NEAR(d.getEnterPoint().y, 0.f, Near);
}

TEST_F(EnterDoorTest, TheTriggerSendsTheActivatorToTheFirstLinkedDoorOnly) {
    Actor& first = actorAt(Vec2d(10.f, 0.f));
    Actor& second = actorAt(Vec2d(20.f, 0.f));
    Actor& walkerActor = actorAt(Vec2d(0.f, 0.f));
    Walker walker;
    walkerActor.registerEvent(Bor_EventTriggerEnterDoor::GetClassCRCStatic(), &walker);
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    door(a, {&first, &second});
    EventTrigger fired;
    fired.m_activator = walkerActor.getRef();
    a.onEvent(&fired);
    ASSERT_EQ(walker.sent.size(), 1u);
    EXPECT_EQ(walker.sent[0].m_door, first.getRef().getValue());
    EXPECT_EQ(walker.sent[0].getSender(), a.getRef());

    // No links, or an activator that is gone: nothing.
    Actor& lone = actorAt(Vec2d(0.f, 0.f));
    door(lone);
    lone.onEvent(&fired);
    EventTrigger stale;
    stale.m_activator = ObjectRef(0x7FFFFFF0u);
    a.onEvent(&stale);
    EXPECT_EQ(walker.sent.size(), 1u);
    walkerActor.unregisterEvent(Bor_EventTriggerEnterDoor::GetClassCRCStatic(), &walker);
}

} // namespace
} // namespace enterdoortest
