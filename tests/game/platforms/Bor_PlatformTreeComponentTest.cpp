// The platform tree: its template record, each child's pace, ease, path,
// rotation and visibility, the random delays, the thirteen-state chain with
// and without animations, forced placements from events, the wiggle, and
// children that drive platforms or sit on the tree itself.
#include "game/platforms/Bor_PlatformTreeComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/math/Bezier4.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "engine/animation/SubAnim.h"
#include "engine/curves/BaseCurveParams.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkCurveComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/platforms/PlatformTestSupport.h"

namespace platformtreetest {

using namespace ZOK;
typedef Bor_PlatformTreeComponent C;
typedef Bor_PlatformTreeComponent_Template T;

// The list serves twice: SetUp makes one sub-animation for each name, and played() turns logged
// ids back into names by searching it. An animation used by withAnims() but absent here would be
// left out of what played() returns.
const char* const AnimNames[] = {"openIdle", "closedIdle", "end", "start", "loop", "openWiggle", "closedWiggle"};

// An animation light that plays each request at once and logs the names.
class PlayingLight final : public AnimLightComponent {
public:
    // The request is logged first, then applied within the same call by processAnim(). frame()
    // updates the tree alone, so nothing in these tests would otherwise bring the light up to date
    // between requests.
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        processAnim();
    }
    std::vector<StringID> log;
};

// Counts the collision switches the tree sends its actor.
class CollisionListener final : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return nullptr; }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // tree() calls this by hand before the tree component is loaded, so switches sent while the
    // tree loads or becomes active are recorded too.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        // The cast filters out other events. Each word is added with a trailing space, which is
        // why the expectations read "off " and "off on ".
        if (const EventDisableCollision* e = DynamicCast<EventDisableCollision>(event))
            switches += e->getDisable() ? "off " : "on ";
    }
    std::string switches;
};

class PlatformTreeTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // A fixed seed makes the random draws repeatable. A test that checks the draws themselves
        // resets it again just before it builds its tree.
        Seeder::resetShared(7);
        // With no delay a child sets off as soon as the tree opens, so the frame counts below
        // follow from distance and speed alone.
        m_tpl.m_maxChildDelay = 0.f;
        m_tpl.onTemplateLoaded();
        m_light = nullptr;
        m_tree = nullptr;
        m_treeActor = nullptr;
        if (!m_set.m_subAnims.empty())
            return;
        // Each sub-animation runs from 0 to 1, so setting the light's time to 1 puts whichever one
        // is playing at its end.
        for (const char* name : AnimNames) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_start = 0.f;
            sub.m_stop = 1.f;
            m_set.m_subAnims.push_back(sub);
        }
        m_set.postSerialize(String());
    }
    // Call this before tree(), which adds the light to the actor only if it exists by then.
    // played() reads m_light without a check, so it needs this call as well.
    void withAnims() {
        m_tpl.m_openIdleAnim = StringID("openIdle");
        m_tpl.m_closedIdleAnim = StringID("closedIdle");
        m_tpl.m_transitionEndAnim = StringID("end");
        m_tpl.m_transitionStartAnim = StringID("start");
        m_tpl.m_transitionLoopAnim = StringID("loop");
        m_tpl.m_openWiggleAnim = StringID("openWiggle");
        m_tpl.m_closedWiggleAnim = StringID("closedWiggle");
        m_light = new PlayingLight();
        m_light->getSubAnimSet().setTemplate(&m_set);
    }
    // The tree at the origin, linked to its children (placed by then); a
    // child named with a leading '!' carries the hidden tag.
    C& tree(std::initializer_list<const char*> children, i32 startOpen = 0, const char* name = "tree") {
        m_treeActor = named(name);
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const char* child : children) {
            // The marker is not part of the actor's name: "!h" links to the actor "h" and puts the
            // tag on that entry.
            const bool hidden = child[0] == '!';
            link->getChildren().push_back(ChildEntry(ObjectPath(hidden ? child + 1 : child)));
            if (hidden)
                link->getChildren().back().addTag(StringID(C::NotAChildTag), String8("1"));
        }
        m_treeActor->addComponent(link);
        if (m_light)
            m_treeActor->addComponent(m_light);
        m_detector = new PlayerDetectorComponent();
        m_treeActor->addComponent(m_detector);
        m_collision = new CollisionListener();
        m_treeActor->addComponent(m_collision);
        m_collision->onActorLoaded(Pickable::HotReloadType(0));
        m_curve = zoktest::addLoadedComponent<LinkCurveComponent>(*m_treeActor, m_curveTpl);
        m_tree = zoktest::addLoadedComponent<C>(*m_treeActor, m_tpl);
        // The start side is set before the scene becomes active. With startOpen 1 the tests find
        // the tree in State_Open as soon as this function returns, without running a frame.
        m_tree->setStartOpen(startOpen);
        m_tree->onSceneActive();
        return *m_tree;
    }
    // The position given here is the child's open place, the end of its path. The angle is written
    // both as the initial rotation, which the tree turns the child back to, and as the current
    // one, so that the two agree at the start.
    Actor* child(const char* name, Vec2d at, f32 angle = 0.f) {
        Actor* a = named(name, Vec3d(at, 0.f));
        a->setLocalInitialRot(angle);
        a->setAngle(angle);
        return a;
    }
    // The event goes through the actor rather than straight to the component, so these tests also
    // cover the tree's registration for it. The overload below takes ids that are already numbers,
    // such as C::ToggleId.
    void generic(const char* id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_treeActor->onEvent(&e);
    }
    void generic(u32 id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_treeActor->onEvent(&e);
    }
    void trigger(int activated, int fromCheckpoint) {
        EventTrigger e;
        e.m_activated = activated;
        e.m_fromCheckpoint = fromCheckpoint;
        m_treeActor->onEvent(&e);
    }
    void frame(f32 dt = 1.f / 60.f) { m_tree->Update(dt); }
    // Frames until the state is reached (at most `limit`); the count.
    int until(C::State state, int limit = 2000) {
        int n = 0;
        // Running into the limit does not fail the test; the loop just ends. Callers that depend
        // on the state check it afterwards, or go on to something that would fail without it.
        while (m_tree->getState() != state && n < limit) {
            // Moving the animation to its end before each frame lets a state that waits for it
            // pass on at the next update, so the count does not depend on animation lengths.
            if (m_light)
                m_light->setCurTime(1.f, 0);
            frame();
            ++n;
        }
        return n;
    }
    // Progress runs from 0 (in) to 1 (out), so -1 cannot be mistaken for it and marks an actor the
    // tree does not hold as a child.
    f32 openness(const Actor* a) const {
        const C::ChildData* d = m_tree->getChildData(a);
        return d ? d->m_openness : -1.f;
    }
    std::string played() const {
        std::string out;
        for (const StringID& id : m_light->log)
            for (const char* name : AnimNames)
                if (id == StringID(name))
                    out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }

    // Most settings are changed before tree() is called, but the tree goes on reading this object:
    // the wiggle test clears m_wiggleEnabled on a running tree and expects it to take effect.
    T m_tpl;
    LinkCurveComponent_Template m_curveTpl;
    SubAnimSet_Template m_set;
    PlayingLight* m_light = nullptr;
    PlayerDetectorComponent* m_detector = nullptr;
    CollisionListener* m_collision = nullptr;
    LinkCurveComponent* m_curve = nullptr;
    Actor* m_treeActor = nullptr;
    C* m_tree = nullptr;
};

TEST(PlatformTreeTemplate, TheRecordHoldsItsTwentyFiveFieldsInOrderAndRoundTrips) {
    // The last six fields, by hand: wiggle off, three invalid names, drive
    // collision on, disable when open off.
    const std::vector<u8> tail = {0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    1,    0,    0,    0,    0};
    // The first four: ignore triggers 0, delay 1.0, speed 3.0, variation 0.
    const std::vector<u8> head = {0, 0, 0, 0, 0x3F, 0x80, 0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0};
    const std::vector<u8> defaults = gametest::templateBytes(T::CreateNewObjectStatic());
    ASSERT_GE(defaults.size(), tail.size());
    // The tail is pinned to the end of the record. The head is searched for instead, because its
    // offset depends on what is written ahead of it, which this test does not fix.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), defaults.end() - long(tail.size())));
    EXPECT_NE(std::search(defaults.begin(), defaults.end(), head.begin(), head.end()), defaults.end());

    T* full = T::CreateNewObjectStatic();
    // The changed fields are spread from the first to the last of the record, so one that is
    // skipped or read out of order also upsets those after it.
    full->m_ignoreTriggers = 1;
    full->m_growSpeed = 6.f;
    full->m_growSpeedVariation = 0.25f;
    full->m_useSplitCurve = 1;
    full->m_linkFadeEnd = 0.25f;
    full->m_closingHalfLevel = 0.6f;
    full->m_transitionLoopAnim = StringID("loop");
    full->m_closeWaitTime = 2.f;
    full->m_softCollision.m_radius = 3.f;
    full->m_wiggleRumble = StringID("rumble");
    full->m_disableWhenOpen = 1;
    const std::vector<u8> bytes = gametest::templateBytes(full);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Comparing the rewritten bytes covers the fields not checked one by one below, such as
    // m_useSplitCurve and m_linkFadeEnd.
    EXPECT_EQ(read.rewritten, bytes);
    const T* back = DynamicCast<T>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_ignoreTriggers, 1);
    EXPECT_EQ(back->m_growSpeed, 6.f);
    EXPECT_EQ(back->m_growSpeedVariation, 0.25f);
    EXPECT_EQ(back->m_closingHalfLevel, 0.6f);
    EXPECT_EQ(back->m_transitionLoopAnim, StringID("loop"));
    EXPECT_EQ(back->m_closeWaitTime, 2.f);
    EXPECT_EQ(back->m_softCollision.m_radius, 3.f);
    EXPECT_EQ(back->m_wiggleRumble, StringID("rumble"));
    EXPECT_EQ(back->m_disableWhenOpen, 1);

    // Cutting 4 bytes removes just the last field, 30 reaches six bytes past the 24-byte tail
    // above, and the last cut drops half the record. Each must be reported as a failed read rather
    // than filled with defaults.
    for (size_t cut : {size_t(4), size_t(30), bytes.size() / 2}) {
        gametest::TemplateRead shortRead;
        gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - long(cut)), shortRead);
        EXPECT_NE(shortRead.cause, ReadFailureCause::None) << "cut " << cut;
    }
}

TEST(PlatformTreeTemplate, TheLinkFadeInverseIsKeptAndAFadeEndOfZeroGivesNone) {
    // The inverse is 1 / fadeEnd, so 0.25 gives 4. Zero and negative ends give 0 instead of a
    // division, which keeps infinity out of the fade.
    const struct { f32 fadeEnd, inverse; } rows[] = {{0.5f, 2.f}, {0.25f, 4.f}, {0.f, 0.f}, {-1.f, 0.f}};
    for (const auto& row : rows) {
        T t;
        t.m_linkFadeEnd = row.fadeEnd;
        t.onTemplateLoaded();
        EXPECT_EQ(t.m_invLinkFadeEnd, row.inverse) << row.fadeEnd;
        EXPECT_TRUE(std::isfinite(t.m_invLinkFadeEnd));
    }
}

TEST(PlatformTreeEase, TheSplitCurveUsesEachHalfAndIsNotClamped) {
    const LogisticParams l;
    EXPECT_EQ(platformTreeEase(0.3f, true, 0), l.getValue(0.3f));
    // Split and opening, 0.3 maps into the upper half at 0.5 + 0.3 / 2 = 0.65, and 2v - 1
    // stretches the value back to start near 0. Closing uses the lower half at 0.3 / 2 = 0.15 and
    // doubles the value.
    EXPECT_NEAR(platformTreeEase(0.3f, true, 1), 2.f * l.getValue(0.65f) - 1.f, 1e-6f);
    EXPECT_NEAR(platformTreeEase(0.3f, false, 1), 2.f * l.getValue(0.15f), 1e-6f);
    // Fully open, closing on the split curve's lower half starts a hair past
    // 1 (twice the curve's middle value): only the rotation blend that reads
    // it is held to [0, 1]. Opening, the upper half ends on the curve's own
    // clamped end, 1.
    EXPECT_EQ(platformTreeEase(1.f, false, 1), 2.f * l.getValue(0.5f));
    EXPECT_GT(platformTreeEase(1.f, false, 1), 1.f);
    EXPECT_NEAR(platformTreeEase(1.f, false, 1), 1.0000246f, 1e-6f);
    EXPECT_EQ(platformTreeEase(1.f, true, 1), 2.f * l.getValue(1.f) - 1.f);
    EXPECT_EQ(platformTreeEase(0.f, false, 1), 2.f * l.getValue(0.f));
}

TEST_F(PlatformTreeTest, AChildSixUnitsAwayAtSpeedThreeTakesTwoSeconds) {
    Actor* a = child("a", Vec2d(6.f, 0.f));
    tree({"a"});
    EXPECT_EQ(m_tree->getState(), C::State_Closed);
    EXPECT_EQ(openness(a), 0.f);
    EXPECT_FALSE(a->isEnabled());
    generic("Open");
    int frames = 0;
    // Taken ahead of each update, so when the loop ends it holds the position from just before the
    // frame of arrival.
    Vec2d before = a->get2DPos();
    while (openness(a) < 1.f && frames < 1000) {
        before = a->get2DPos();
        frame();
        ++frames;
    }
    // Six units at speed 3 take 2 s, or 120 frames of 1/60 s. The tolerance of one frame allows
    // for rounding in the summed steps.
    EXPECT_NEAR(frames, 120, 1);
    // Placed only while on its way: the frame it arrives leaves it where the
    // last eased point put it, a hair short of its placed position.
    EXPECT_EQ(a->get2DPos(), before) << "not placed once out";
    EXPECT_NEAR(a->get2DPos().x, 6.f, 0.01f);
    EXPECT_NEAR(a->get2DPos().y, 0.f, 0.01f);
    EXPECT_EQ(m_tree->countOpenChildren(), 1u);
}

// A child is placed only while it is on its way (0 < o < 1): the frame that
// brings it out leaves it where its last point on the way put it, even when
// that frame jumps the rest of the way.
TEST_F(PlatformTreeTest, TheFrameAChildArrivesDoesNotPlaceIt) {
    Actor* a = child("a", Vec2d(6.f, 0.f), 0.5f);
    tree({"a"});
    generic("Open");
    while (openness(a) < 0.7f)
        frame();
    const Vec2d onItsWay = a->get2DPos();
    const f32 angle = a->getAngle();
    // Makes sure the child is still clearly short of x = 6; otherwise the position check below
    // could pass even if the last frame had placed it.
    ASSERT_LT(onItsWay.x, 5.9f);
    // One second is half of the 2 s path, so progress goes from about 0.7 past 1 and is held at 1.
    frame(1.f);
    EXPECT_EQ(openness(a), 1.f);
    EXPECT_EQ(a->get2DPos(), onItsWay) << "not put on its place";
    EXPECT_EQ(a->getAngle(), angle) << "nor turned to its rotation";
    EXPECT_TRUE(a->isEnabled());
}

TEST_F(PlatformTreeTest, TogglesAndNamedEventsFollowTheStateTheyFind) {
    // A negative framesBefore means a single toggle; otherwise a second one follows after that
    // many frames. Ten frames bring a 2 s child to about 0.08, so the second toggle finds the tree
    // still opening. Every row has its own actor names because the earlier trees stay in the
    // scene.
    const struct {
        const char* name;
        const char* tree;
        const char* child;
        i32 startOpen;
        int framesBefore; // after a first toggle
        C::State expected;
    } rows[] = {
        {"a closed tree toggled opens", "t0", "c0", 0, -1, C::State_OpeningLoop},
        {"a toggle while opening is ignored", "t1", "c1", 0, 10, C::State_OpeningLoop},
        {"an open tree toggled closes", "t2", "c2", 1, -1, C::State_ClosingLoop},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        child(row.child, Vec2d(6.f, 0.f));
        tree({row.child}, row.startOpen, row.tree);
        generic(C::ToggleId);
        if (row.framesBefore >= 0) {
            for (int i = 0; i < row.framesBefore; ++i)
                frame();
            generic(C::ToggleId);
        }
        EXPECT_EQ(m_tree->getState(), row.expected);
    }
    // "Close" on a closed tree, "Open" on an open one: nothing.
    child("a", Vec2d(6.f, 0.f));
    tree({"a"}, 0);
    generic("Close");
    EXPECT_EQ(m_tree->getState(), C::State_Closed);
    generic("Open");
    until(C::State_Open);
    generic("open"); // ids fold case
    EXPECT_EQ(m_tree->getState(), C::State_Open);
    generic("CLOSE");
    EXPECT_EQ(m_tree->getState(), C::State_ClosingLoop);
}

TEST_F(PlatformTreeTest, ChildrenWithoutAPlatformShowAndHideAtTheLevels) {
    Actor* a = child("a", Vec2d(6.f, 0.f));
    tree({"a"});
    generic("Open");
    // Shown from the first frame whose eased progress passes 0.1.
    bool shownBefore = false;
    while (openness(a) < 1.f) {
        frame();
        const f32 e = platformTreeEase(openness(a), true, 0);
        // Opening needs the eased value strictly above its level, while closing keeps the child
        // shown until the value drops below the other level. Exactly on a level, the child is
        // therefore hidden on the way out and shown on the way in.
        EXPECT_EQ(a->isEnabled() != 0, e > m_tpl.m_openingHalfLevel) << "opening at " << openness(a);
        shownBefore = shownBefore || a->isEnabled();
    }
    EXPECT_TRUE(shownBefore);
    until(C::State_Open);
    generic("Close");
    while (openness(a) > 0.f) {
        frame();
        const f32 e = platformTreeEase(openness(a), false, 0);
        EXPECT_EQ(a->isEnabled() != 0, !(e < m_tpl.m_closingClosedLevel)) << "closing at " << openness(a);
    }
    EXPECT_FALSE(a->isEnabled());
}

TEST_F(PlatformTreeTest, OneUpdatePlacesTheChildOnItsEasedCurve) {
    Actor* a = child("a", Vec2d(4.f, 3.f));
    tree({"a"});
    generic("Open");
    const f32 dt = 0.5f;
    frame(dt);
    // Path 5 units at speed 3: o = 0.5 / (5/3) = 0.3.
    ASSERT_NEAR(openness(a), 0.3f, 1e-6f);
    const f32 e = platformTreeEase(0.3f, true, 0);
    const Vec2d p0 = m_curve->getParentAttachPosition().truncateTo2D();
    const Vec2d n = m_curve->getParentAttachNormal();
    const Vec2d p3(4.f, 3.f);
    const f32 d = (p0 - p3).norm();
    // The first handle leaves the attach point along its normal by half the distance, and the
    // second lies halfway back from the child's place. For a start at the origin the distance is
    // 5, so the handles are 2.5 along the normal and (2, 1.5).
    const Bezier4<Vec2d> b(p0, p0 + n * (d * 0.5f), p3 + (p0 - p3) * 0.5f, p3);
    EXPECT_NEAR(a->get2DPos().x, b.getPos(e).x, 1e-5f);
    EXPECT_NEAR(a->get2DPos().y, b.getPos(e).y, 1e-5f);
    const Vec2d t = b.getTangent(e);
    // The child's up axis follows the path: a tangent pointing straight up gives angle 0. At this
    // point of the path the turn toward the placed rotation has not begun.
    EXPECT_NEAR(a->getAngle(), std::atan2(t.y, t.x) - MTH_PIBY2, 1e-5f);
}

TEST_F(PlatformTreeTest, NearTheEndTheChildTurnsTowardItsPlacedRotation) {
    Actor* a = child("a", Vec2d(0.f, 6.f), 1.f);
    tree({"a"});
    generic("Open");
    // Larger than any shortest angle difference, so the first comparison passes. If the blend were
    // never reached, this value would remain and fail the final check.
    f32 lastGap = 10.f;
    while (openness(a) < 1.f) {
        frame();
        const f32 o = openness(a);
        if (o >= 1.f)
            break;
        const f32 e = platformTreeEase(o, true, 0);
        if (e > m_tpl.m_rotationBlendStart) {
            const f32 gap = std::fabs(getShortestAngleDelta(a->getAngle(), 1.f));
            EXPECT_LE(gap, lastGap + 1e-5f) << "the turn closes in as e rises";
            lastGap = gap;
        }
    }
    EXPECT_LT(lastGap, 0.2f);
}

TEST_F(PlatformTreeTest, EachChildDrawsItsDelayFromAFreshSeederInLinkOrder) {
    m_tpl.m_maxChildDelay = 2.f;
    Actor* a = child("a", Vec2d(6.f, 0.f));
    Actor* b = child("b", Vec2d(-6.f, 0.f));
    // The shared seeder is reset right before tree(), so the tree's first draw matches the first
    // draw of the local copy. Drawing for b before a, or drawing anything else first, would swap
    // or shift the two delays.
    Seeder::resetShared(42);
    Seeder expected(42);
    const f32 da = expected.GetFloat(0.f, 2.f);
    const f32 db = expected.GetFloat(0.f, 2.f);
    tree({"a", "b"});
    ASSERT_NE(m_tree->getChildData(a), nullptr);
    EXPECT_EQ(m_tree->getChildData(a)->m_delay, da);
    EXPECT_EQ(m_tree->getChildData(b)->m_delay, db);
    // The path ratio is the travel time in seconds, distance over speed: 6 / 3 = 2.
    EXPECT_FLOAT_EQ(m_tree->getChildData(a)->m_pathRatio, 2.f);
    generic("Open");
    // Neither moves before its own delay has passed.
    while (m_tree->getElapsed() < std::min(da, db) - 0.02f) {
        frame();
        EXPECT_EQ(openness(a), 0.f);
        EXPECT_EQ(openness(b), 0.f);
    }
}

TEST_F(PlatformTreeTest, WithoutAnimationsTheChainPassesOnAtOnce) {
    child("a", Vec2d(3.f, 0.f));
    tree({"a"});
    generic("Open");
    EXPECT_EQ(m_tree->getState(), C::State_OpeningLoop) << "no animation: the start passes at once";
    EXPECT_EQ(m_collision->switches, "off ");
    until(C::State_OpeningWait);
    EXPECT_EQ(m_tree->getState(), C::State_OpeningWait);
    frame();
    EXPECT_EQ(m_tree->getState(), C::State_Open) << "no end animation, no wait";
    EXPECT_EQ(m_collision->switches, "off on ");
}

TEST_F(PlatformTreeTest, WithAnimationsEachStepWaitsForItsAnimation) {
    withAnims();
    // Half a second spans about ten of the 0.05 s frames below, so the wait state is still there
    // to be seen between updates.
    m_tpl.m_openWaitTime = 0.5f;
    child("a", Vec2d(3.f, 0.f));
    tree({"a"});
    EXPECT_EQ(played(), "closedIdle");
    generic("Open");
    EXPECT_EQ(m_tree->getState(), C::State_OpeningStart);
    std::vector<C::State> seen{m_tree->getState()};
    for (int i = 0; i < 400 && m_tree->getState() != C::State_Open; ++i) {
        m_light->setCurTime(1.f, 0);
        frame(0.05f);
        // States are sampled once per frame and stored on change. One that was entered and left
        // within a single update would be missing from the list and fail the comparison.
        if (seen.back() != m_tree->getState())
            seen.push_back(m_tree->getState());
    }
    const std::vector<C::State> chain = {C::State_OpeningStart, C::State_OpeningLoop, C::State_OpeningWait,
                                         C::State_OpeningEnd, C::State_Open};
    EXPECT_EQ(seen, chain);
    // Waiting requests no animation of its own: "end" follows "loop" directly although
    // State_OpeningWait lies between them.
    EXPECT_EQ(played(), "closedIdle start loop end openIdle");
    generic("Close");
    seen = {m_tree->getState()};
    for (int i = 0; i < 400 && m_tree->getState() != C::State_Closed; ++i) {
        m_light->setCurTime(1.f, 0);
        frame(0.05f);
        if (seen.back() != m_tree->getState())
            seen.push_back(m_tree->getState());
    }
    const std::vector<C::State> back = {C::State_ClosingStart, C::State_ClosingLoop, C::State_ClosingWait,
                                        C::State_ClosingEnd, C::State_Closed};
    EXPECT_EQ(seen, back);
}

TEST_F(PlatformTreeTest, TriggersToggleOrForceFromACheckpointReplay) {
    Actor* a = child("a", Vec2d(6.f, 0.f));
    tree({"a"}, 0);
    trigger(0, 0);
    EXPECT_EQ(m_tree->getState(), C::State_Closed) << "not activated: ignored";
    trigger(1, 1);
    EXPECT_EQ(m_tree->getState(), C::State_Open) << "replayed: placed opposite to the start at once";
    EXPECT_EQ(openness(a), 1.f);
    // Exact equality holds here because a forced placement writes the placed position itself,
    // unlike a child that travels out and stops a hair short.
    EXPECT_EQ(a->get2DPos(), Vec2d(6.f, 0.f));
    EXPECT_TRUE(a->isEnabled());
    trigger(1, 0);
    EXPECT_EQ(m_tree->getState(), C::State_ClosingLoop);
}

TEST_F(PlatformTreeTest, ATreeThatIgnoresTriggersStillHearsItsNames) {
    m_tpl.m_ignoreTriggers = 1;
    child("a", Vec2d(6.f, 0.f));
    tree({"a"}, 0);
    trigger(1, 0);
    EXPECT_EQ(m_tree->getState(), C::State_Closed) << "triggers not listened to";
    generic("Open");
    EXPECT_EQ(m_tree->getState(), C::State_OpeningLoop);
}

TEST_F(PlatformTreeTest, ForcedPlacementPutsEveryChildAtItsEnd) {
    Actor* a = child("a", Vec2d(6.f, 2.f), 0.5f);
    Actor* hidden = child("h", Vec2d(-3.f, 0.f));
    tree({"a", "!h"}, 1);
    EXPECT_EQ(m_tree->getState(), C::State_Open);
    EXPECT_EQ(a->get2DPos(), Vec2d(6.f, 2.f));
    EXPECT_EQ(a->getAngle(), 0.5f);
    EXPECT_EQ(m_tree->getChildData(hidden), nullptr) << "a hidden link is no child";
    // Forcing the closed side gathers the children at the tree actor's position, hides them and
    // sets their progress to 0 without running a frame.
    m_tree->applyStateForced(0);
    EXPECT_EQ(m_tree->getState(), C::State_Closed);
    EXPECT_EQ(a->get2DPos(), m_treeActor->get2DPos());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(openness(a), 0.f);
    // A checkpoint only places a tree that is still unplaced.
    m_tree->onCheckpointLoaded();
    EXPECT_EQ(m_tree->getState(), C::State_Closed);
}

TEST_F(PlatformTreeTest, APlayerLandingMakesItWiggleOnce) {
    withAnims();
    m_tpl.m_wiggleEnabled = 1;
    child("a", Vec2d(6.f, 0.f));
    tree({"a"}, 1);
    frame();
    EXPECT_EQ(m_tree->getState(), C::State_Open);
    // The detector's list is filled by hand. The frame before ran with nobody inside, so the count
    // rises from 0 to 1, and it is this rise that starts the wiggle.
    m_detector->getActorsInside().push_back(ActorRef(m_hero->getRef()));
    frame();
    EXPECT_EQ(m_tree->getState(), C::State_OpenWiggle);
    EXPECT_EQ(m_tree->getDetectedCount(), 1u);
    until(C::State_Open);
    frame();
    EXPECT_EQ(m_tree->getState(), C::State_Open) << "the same player still inside: no second wiggle";
    m_tpl.m_wiggleEnabled = 0;
    // A second actor, here the tree's own, raises the count again. With the wiggle enabled this
    // would start another one, so the check rests on the flag alone.
    m_detector->getActorsInside().push_back(ActorRef(m_treeActor->getRef()));
    frame();
    EXPECT_EQ(m_tree->getState(), C::State_Open) << "wiggle off";
    EXPECT_EQ(played(), "openIdle openWiggle openIdle");
}

TEST_F(PlatformTreeTest, AChildAtTheTreesOwnPlaceIsOutAtOnceNeverNaN) {
    Actor* a = child("a", Vec2d(0.f, 0.f));
    tree({"a"});
    // No distance gives a travel time of 0, by which progress cannot be divided. Such a child goes
    // straight to its end in one frame, and a dt of 0, which would make 0 / 0, leaves it there.
    EXPECT_EQ(m_tree->getChildData(a)->m_pathRatio, 0.f);
    generic("Open");
    frame();
    EXPECT_EQ(openness(a), 1.f);
    frame(0.f);
    EXPECT_EQ(openness(a), 1.f) << "dt 0 keeps it out";
    EXPECT_TRUE(std::isfinite(a->get2DPos().x) && std::isfinite(a->get2DPos().y));
    until(C::State_Open);
    generic("Close");
    frame();
    EXPECT_EQ(openness(a), 0.f);
}

TEST_F(PlatformTreeTest, AChildWithAPlatformIsDrivenThroughIt) {
    Bor_PlatformAIComponent_Template platformTpl;
    Actor* a = child("a", Vec2d(6.f, 0.f));
    // The platform is on the child before tree() runs, so the tree finds it when it sets up its
    // children and puts it in its closed state.
    Bor_PlatformAIComponent* platform = zoktest::addLoadedComponent<Bor_PlatformAIComponent>(*a, platformTpl);
    tree({"a"});
    EXPECT_EQ(platform->getState(), Bor_PlatformAIComponent::State_Closed);
    generic("Open");
    frame(0.2f);
    EXPECT_TRUE(platform->hasPendingCoordinates()) << "its place goes through the platform";
    EXPECT_GT(openness(a), 0.f);
    // Locking affects the platform, not the tree's bookkeeping: another 0.2 s still adds about 0.1
    // to the progress of this 2 s child.
    platform->setLocked(1);
    const f32 before = openness(a);
    frame(0.2f);
    EXPECT_GT(openness(a), before) << "a locked platform's progress is kept";
    platform->setLocked(0);
    m_tree->applyStateForced(1);
    EXPECT_EQ(platform->getState(), Bor_PlatformAIComponent::State_Open);
}

} // namespace platformtreetest
