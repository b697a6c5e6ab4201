// The cage map's ambiance: the record's twelve positional fields; the
// colour blend at timer fractions with its snaps near both ends; a decor
// object's alpha by distance, speed and time while vanishing and appearing
// (and a speed or width of 0, which used to give no number, ending at
// once); the first frame's alphas with no spread at load; both cage groups
// opening in turn through real cages, the second before the first waiting
// for it; the colour primitive and the grown box.
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/GraphicComponent.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace cagemaptest {
namespace {

using namespace ZOK;
using namespace testsupport;

typedef Bor_CageMapAmbianceComponent Ambiance;

TEST(Bor_CageMapAmbianceComponentTest, TheRecordIsTwelvePositionalFieldsWithTheirDefaultsAndFixedTags) {
    Bor_CageMapAmbianceComponent_Template d;
    // Besides pinning the data's fallbacks, these defaults set the timings of the spread tests
    // below, which leave speed and width alone: a front moving 4 units a second and a fade lasting
    // 0.5 s.
    EXPECT_EQ(d.m_firstDuration, 1.f);
    EXPECT_EQ(d.m_secondDuration, 1.f);
    EXPECT_EQ(d.m_nearOffset, -1000);
    EXPECT_EQ(d.m_farOffset, 1000);
    EXPECT_EQ(d.m_firstFadeWidth, 0.5f);
    EXPECT_EQ(d.m_firstSpeed, 4.f);
    EXPECT_EQ(d.m_secondFadeWidth, 0.5f);
    EXPECT_EQ(d.m_secondSpeed, 4.f);
    EXPECT_EQ(d.m_extent.m_min, Vec2d(-1.f, -1.f));
    EXPECT_EQ(d.m_extent.m_max, Vec2d(1.f, 1.f));
    // The ids are compared as plain numbers because the other tests link with these same
    // constants; if a tag changed, they would still agree with the component and only this check
    // would show it.
    EXPECT_EQ(Ambiance::VanishingTag.getId(), 0xEE6CD660u);
    EXPECT_EQ(Ambiance::AppearingTag.getId(), 0x6D95CA7Au);
    EXPECT_EQ(Ambiance::FirstCagesTag.getId(), 0x70460753u);
    EXPECT_EQ(Ambiance::SecondCagesTag.getId(), 0x776C33EDu);
    EXPECT_EQ(Ambiance::SnapLow, 0.02f);
    EXPECT_EQ(Ambiance::SnapHigh, 0.98f);

    Bor_CageMapAmbianceComponent_Template t;
    // The scalars and box corners all differ from one another and from their defaults, so two
    // fields swapped in the record, or one left unread, can't pass by chance.
    t.m_firstColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    t.m_secondColor = Color(0.5f, 0.6f, 0.7f, 0.8f);
    t.m_thirdColor = Color(0.9f, 1.f, 0.f, 0.25f);
    t.m_firstDuration = 2.f;
    t.m_secondDuration = 3.f;
    t.m_nearOffset = -7;
    t.m_farOffset = 9;
    t.m_firstFadeWidth = 0.25f;
    t.m_firstSpeed = 8.f;
    t.m_secondFadeWidth = 0.75f;
    t.m_secondSpeed = 16.f;
    t.m_extent = AABB(Vec2d(-2.f, -3.f), Vec2d(4.f, 5.f));
    const Bytes bytes = writeRecord(t);
    // The scalar fields then the box's corners close the record.
    ASSERT_GE(bytes.size(), 48u);
    // Counting back from the end avoids assuming how the three colours before are laid out. Two
    // durations, two offsets, two width and speed pairs and four corner values make 12 words of 4
    // bytes, hence 48.
    const size_t at = bytes.size() - 48;
    // Floats appear as their IEEE bit patterns and the offsets as integers, so -7 is its two's
    // complement word. In each fade pair the width comes before the speed: 0.25 (0x3E800000), then
    // 8 (0x41000000).
    const u32 tail[12] = {0x40000000u, 0x40400000u, u32(-7),     9u,          0x3E800000u, 0x41000000u,
                          0x3F400000u, 0x41800000u, 0xC0000000u, 0xC0400000u, 0x40800000u, 0x40A00000u};
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(be32At(bytes, at + 4 * i), tail[i]) << "word " << i;
    Bor_CageMapAmbianceComponent_Template back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing may be left over: a reader that stopped one field early could still return the right
    // values for all the earlier ones.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_firstColor, t.m_firstColor);
    EXPECT_EQ(back.m_secondColor, t.m_secondColor);
    EXPECT_EQ(back.m_thirdColor, t.m_thirdColor);
    EXPECT_EQ(back.m_firstDuration, 2.f);
    EXPECT_EQ(back.m_secondDuration, 3.f);
    EXPECT_EQ(back.m_nearOffset, -7);
    EXPECT_EQ(back.m_farOffset, 9);
    EXPECT_EQ(back.m_firstFadeWidth, 0.25f);
    EXPECT_EQ(back.m_firstSpeed, 8.f);
    EXPECT_EQ(back.m_secondFadeWidth, 0.75f);
    EXPECT_EQ(back.m_secondSpeed, 16.f);
    EXPECT_EQ(back.m_extent.m_min, Vec2d(-2.f, -3.f));
    EXPECT_EQ(back.m_extent.m_max, Vec2d(4.f, 5.f));
    // The record is cut before each of the 12 closing words in turn, from the colours alone up to
    // all but the last corner value. Each prefix has to fail, so no trailing field is optional.
    for (size_t cut = at; cut < bytes.size(); cut += 4) {
        Bor_CageMapAmbianceComponent_Template part;
        EXPECT_TRUE(readRecord(part, bytes.data(), cut).failed) << "cut at " << cut;
    }
}

TEST(Bor_CageMapAmbianceComponentTest, TheColourBlendsLinearlyAndSnapsNearBothEnds) {
    // Each channel runs over a different range, and green and alpha don't start at 0, so a blend
    // that only scaled by p or mixed up channels would miss. At 0.97 green is 0.2 + 0.4 * 0.97 =
    // 0.588.
    const Color a(0.f, 0.2f, 1.f, 0.5f), b(1.f, 0.6f, 0.f, 1.f);
    struct Row {
        f32 p;
        Color want;
    };
    // Both limits are inclusive: 0.02 already gives exactly the first colour, where a plain blend
    // would give a red of 0.02, and 0.98 gives the second. 0.97 is still blended, and fractions
    // outside 0 to 1 end on the nearer colour.
    const Row rows[] = {
        {-1.f, a},
        {0.f, a},
        {0.02f, a},
        {0.25f, Color(0.25f, 0.3f, 0.75f, 0.625f)},
        {0.5f, Color(0.5f, 0.4f, 0.5f, 0.75f)},
        {0.97f, Color(0.97f, 0.588f, 0.03f, 0.985f)},
        {0.98f, b},
        {1.f, b},
        {2.f, b},
    };
    for (const Row& row : rows) {
        const Color got = Ambiance::blend(a, b, row.p);
        EXPECT_NEAR(got.m_r, row.want.m_r, 1e-5f) << row.p;
        EXPECT_NEAR(got.m_g, row.want.m_g, 1e-5f) << row.p;
        EXPECT_NEAR(got.m_b, row.want.m_b, 1e-5f) << row.p;
        EXPECT_NEAR(got.m_a, row.want.m_a, 1e-5f) << row.p;
    }
}

// Answers the ambiance's open query as a test says (or not at all).
class OpenAnswer : public IEventListener {
public:
    void onEvent(Event* e) override {
        // Other events are ignored and not counted, so asked is the number of open queries
        // delivered. It goes up even when no answer is written, which lets a test tell a silent
        // actor from one that was never asked.
        if (Bor_EventQueryOpen* q = DynamicCast<Bor_EventQueryOpen>(e)) {
            ++asked;
            if (answer >= 0)
                q->m_open = answer;
        }
    }
    // 0 says shut and 1 open; a negative value leaves the query's word as it arrived. Tests may
    // change it between updates, since it is read afresh at each query.
    i32 answer = 0;
    int asked = 0;
};

// World with an ambiance, its decor and its cages, either real or played by OpenAnswer. Tests set
// up m_tpl first, create the linked actors next and call ambiance() last, because loading already
// takes values such as the first colour from the template.
class AmbianceTest : public doortest::DoorWorldFixture {
protected:
    void TearDown() override {
        // The listeners are registered by raw pointer and owned here, so they must be unregistered
        // while their actors still exist and before clear() frees them. The base TearDown()
        // therefore comes after this loop.
        for (auto& r : m_answers)
            if (r.second)
                r.second->unregisterEvent(Bor_EventQueryOpen::GetClassCRCStatic(), r.first.get());
        m_answers.clear();
        DoorWorldFixture::TearDown();
        m_cageTemplates.clear(); // after the cages' actors
    }
    // A decor object drawn by a graphic component.
    Actor& decor(const Vec2d& at, f32 alpha = 0.5f) {
        // The default alpha of 0.5 is neither of the two end values, so a later 0 or 1 proves that
        // the ambiance wrote it.
        Actor& a = actorAt(at);
        zoktest::addLoadedComponent<GraphicComponent>(a, m_graphicTpl)->setAlpha(alpha);
        return a;
    }
    static f32 alphaOf(const Actor& a) { return a.GetComponent<GraphicComponent>()->getAlpha(); }
    // An actor answering the query.
    OpenAnswer& answering(const Vec2d& at, i32 answer) {
        // The listener lives behind a unique_ptr, so the returned reference and the registered
        // pointer stay valid when a later call makes m_answers grow.
        Actor& a = actorAt(at);
        m_answers.emplace_back(std::make_unique<OpenAnswer>(), &a);
        m_answers.back().first->answer = answer;
        a.registerEvent(Bor_EventQueryOpen::GetClassCRCStatic(), m_answers.back().first.get());
        return *m_answers.back().first;
    }
    // Finds the actor by the listener's address, so pass a reference obtained from answering(). An
    // unknown listener falls through to the first entry, which requires m_answers not to be empty.
    Actor& answerActor(const OpenAnswer& answer) {
        for (auto& r : m_answers)
            if (r.first.get() == &answer)
                return *r.second;
        return *m_answers.front().second;
    }
    // A real cage, standing.
    Actor& cage(const Vec2d& at) {
        // The component is built by hand: it gets its template before it joins the actor and is
        // loaded last. The template is then kept in m_cageTemplates, because the component was
        // given only a raw pointer to it. No state is set here; the tests put the cage into the
        // one they need.
        Actor& a = actorAt(at);
        auto tpl = std::make_unique<Bor_CageAIComponent_Template>();
        tpl->m_behavior = Bor_AICageBehavior_Template::CreateNewObjectStatic();
        Bor_CageAIComponent* c = static_cast<Bor_CageAIComponent*>(tpl->createComponent());
        c->setTemplate(tpl.get());
        a.addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        m_cageTemplates.push_back(std::move(tpl));
        return a;
    }
    // Gives null if the component's fixed behavior is of another class, which is why the cage test
    // asserts it before use. The actor must carry a Bor_CageAIComponent.
    static Bor_AICageBehavior* cageOf(Actor& a) {
        return DynamicCast<Bor_AICageBehavior>(a.GetComponent<Bor_CageAIComponent>()->getFixedBehavior());
    }
    // The ambiance at pos, linked to (child, tag) pairs.
    Ambiance& ambiance(const Vec2d& at, std::initializer_list<std::pair<Actor*, StringID>> links) {
        // The links are filled in and loaded before the ambiance component is added, so its own
        // load finds them in place. They keep the order of the list, which matters within a cage
        // group: the last one to answer decides.
        Actor& a = actorAt(at);
        LinkComponent* l = new LinkComponent();
        for (const auto& link : links) {
            ChildEntry e = linkTo(*link.first);
            e.addTag(link.second, String8());
            l->getChildren().push_back(e);
        }
        a.addComponent(l);
        l->setTemplate(&m_linkTpl);
        l->onActorLoaded(Pickable::HotReloadType(0));
        return *zoktest::addLoadedComponent<Ambiance>(a, m_tpl);
    }

    // The templates belong to the fixture, so they outlast its TearDown(). Changing m_tpl before
    // calling ambiance() is how a test configures the component.
    GraphicComponent_Template m_graphicTpl;
    LinkComponent_Template m_linkTpl;
    Bor_CageMapAmbianceComponent_Template m_tpl;
    std::vector<std::pair<std::unique_ptr<OpenAnswer>, Actor*>> m_answers;
    std::vector<std::unique_ptr<Bor_CageAIComponent_Template>> m_cageTemplates;
};

TEST_F(AmbianceTest, ADecorObjectsAlphaFollowsItsDistanceTheSpeedAndTheTime) {
    struct Row {
        const char* name;
        f32 distance, speed, time, width;
        int appear;
        f32 alpha;
        i32 done;
    };
    // The front reaches an object after distance / speed seconds and the fade then takes width
    // seconds. At distance 2, speed 4 and time 0.75 that is (0.75 - 0.5) / 0.5 = 0.5 of the fade.
    // Vanishing gives 1 minus this share, appearing the share itself; the result is 1 once the
    // fade is complete. A speed of 0, or a width of 0 or less, goes straight to the end value,
    // even at time 0.
    const Row rows[] = {
        {"vanishing, front not there yet", 2.f, 4.f, 0.25f, 0.5f, 0, 1.f, 0},
        {"vanishing, front arrives", 2.f, 4.f, 0.5f, 0.5f, 0, 1.f, 0},
        {"vanishing, half way", 2.f, 4.f, 0.75f, 0.5f, 0, 0.5f, 0},
        {"vanishing, gone", 2.f, 4.f, 1.f, 0.5f, 0, 0.f, 1},
        {"vanishing, long gone", 2.f, 4.f, 9.f, 0.5f, 0, 0.f, 1},
        {"appearing, front not there yet", 4.f, 2.f, 1.f, 1.f, 1, 0.f, 0},
        {"appearing, a quarter", 4.f, 2.f, 2.25f, 1.f, 1, 0.25f, 0},
        {"appearing, there", 4.f, 2.f, 3.f, 1.f, 1, 1.f, 1},
        {"speed 0 vanishes at once", 4.f, 0.f, 0.f, 0.5f, 0, 0.f, 1},
        {"speed 0 appears at once", 4.f, 0.f, 0.f, 0.5f, 1, 1.f, 1},
        {"width 0 vanishes at once", 4.f, 4.f, 0.f, 0.f, 0, 0.f, 1},
        {"negative width appears at once", 4.f, 4.f, 0.f, -1.f, 1, 1.f, 1},
    };
    // The centre is off the world origin, so a distance measured from the origin instead would
    // give other alphas.
    const Vec2d centre(1.f, 2.f);
    for (const Row& row : rows) {
        Actor& a = decor(centre + Vec2d(0.f, row.distance));
        EXPECT_EQ(Ambiance::spreadAlpha(&a, centre, row.speed, row.time, row.width, row.appear), row.done) << row.name;
        EXPECT_NEAR(alphaOf(a), row.alpha, 1e-5f) << row.name;
        EXPECT_FALSE(std::isnan(alphaOf(a))) << row.name;
    }
}

TEST_F(AmbianceTest, TheFirstFrameSetsTheGroupsAlphasAndNothingSpreadsUntilAStep) {
    Actor& near = decor(Vec2d(1.f, 0.f));
    Actor& far = decor(Vec2d(10.f, 0.f));
    Actor& hidden = decor(Vec2d(2.f, 0.f), 0.7f);
    OpenAnswer& first = answering(Vec2d(0.f, 5.f), 0);
    OpenAnswer& second = answering(Vec2d(0.f, 6.f), 0);
    Ambiance& amb = ambiance(Vec2d(0.f, 0.f), {{&near, Ambiance::VanishingTag},
                                               {&far, Ambiance::VanishingTag},
                                               {&hidden, Ambiance::AppearingTag},
                                               {&answerActor(first), Ambiance::FirstCagesTag},
                                               {&answerActor(second), Ambiance::SecondCagesTag}});
    // Before any step begins both spreads count as finished: the flag means that no spread is
    // running, not that one has taken place.
    EXPECT_TRUE(amb.isFirstSpreadFinished());
    EXPECT_TRUE(amb.isSecondSpreadFinished());
    EXPECT_EQ(amb.getColor(), m_tpl.m_firstColor);
    for (int i = 0; i < 30; ++i)
        amb.Update(0.1f);
    EXPECT_EQ(amb.getState(), Ambiance::State_WaitFirst);
    // The first group is asked once per update while waiting. These 3 seconds would be enough to
    // fade out even the far object if the spread's clock were already running.
    EXPECT_EQ(first.asked, 30);
    EXPECT_EQ(alphaOf(near), 1.f);
    EXPECT_EQ(alphaOf(far), 1.f);
    EXPECT_EQ(alphaOf(hidden), 0.f);
    EXPECT_EQ(amb.getVanishing().size(), 2u);
    EXPECT_EQ(amb.getAppearing().size(), 1u);
    // The spread starts from 0 when the step begins, however long the wait.
    first.answer = 1;
    amb.Update(0.1f);
    EXPECT_EQ(amb.getState(), Ambiance::State_FirstChange);
    EXPECT_EQ(alphaOf(near), 1.f) << "the front leaves the centre";
    for (int i = 0; i < 4; ++i)
        amb.Update(0.1f);
    // 0.4 s in: the front (4 per second) passed 1 at 0.25 s, the fade is
    // 0.5 s wide.
    EXPECT_NEAR(alphaOf(near), 0.7f, 1e-4f);
    EXPECT_EQ(alphaOf(far), 1.f);
    EXPECT_FALSE(amb.isFirstSpreadFinished());
    // The far object, at distance 10, is reached after 2.5 s and gone after 3 s; these updates
    // bring the spread to about 3.4 s. The colour step lasts only the default 1 s, so the spread
    // has to run on after it.
    for (int i = 0; i < 30; ++i)
        amb.Update(0.1f);
    EXPECT_EQ(alphaOf(near), 0.f);
    EXPECT_EQ(alphaOf(far), 0.f);
    EXPECT_TRUE(amb.isFirstSpreadFinished());
    EXPECT_EQ(alphaOf(hidden), 0.f) << "the second group waits for its cages";
}

TEST_F(AmbianceTest, TheTwoStepsFollowTheCagesThroughTheColoursInTurn) {
    m_tpl.m_firstColor = Color(1.f, 0.f, 0.f, 0.5f);
    m_tpl.m_secondColor = Color(0.f, 1.f, 0.f, 0.5f);
    m_tpl.m_thirdColor = Color(0.f, 0.f, 1.f, 0.25f);
    // With steps of 0.25 s, these durations and the timer values are exact in binary, so the timer
    // can be compared for equality and the states change on predictable frames.
    m_tpl.m_firstDuration = 1.f;
    m_tpl.m_secondDuration = 0.5f;
    Actor& shown = decor(Vec2d(2.f, 0.f));
    Actor& hidden = decor(Vec2d(-2.f, 0.f));
    Actor& cageA = cage(Vec2d(5.f, 0.f));
    Actor& cageB = cage(Vec2d(8.f, 0.f));
    Actor& cageC = cage(Vec2d(-5.f, 0.f));
    Ambiance& amb = ambiance(Vec2d(0.f, 0.f), {{&shown, Ambiance::VanishingTag},
                                               {&hidden, Ambiance::AppearingTag},
                                               {&cageA, Ambiance::FirstCagesTag},
                                               {&cageB, Ambiance::FirstCagesTag},
                                               {&cageC, Ambiance::SecondCagesTag}});
    for (Actor* c : {&cageA, &cageB, &cageC}) {
        ASSERT_NE(cageOf(*c), nullptr);
        cageOf(*c)->setState(Bor_AICageBehavior::State_Stand);
    }
    amb.Update(0.25f);
    EXPECT_EQ(amb.getFirstOpen(), 0);
    EXPECT_EQ(amb.getSecondOpen(), 0);
    // The second group opens first: nothing happens.
    cageOf(cageC)->setState(Bor_AICageBehavior::State_Broken);
    amb.Update(0.25f);
    // The second group is polled and its answer stored even while the first is awaited, but that
    // answer alone moves neither the state nor the colour.
    EXPECT_EQ(amb.getSecondOpen(), 1);
    EXPECT_EQ(amb.getState(), Ambiance::State_WaitFirst);
    EXPECT_EQ(amb.getColor(), m_tpl.m_firstColor);
    // Of the first group the last in link order answers: cage A broken is
    // not enough while B stands.
    cageOf(cageA)->setState(Bor_AICageBehavior::State_Broken);
    amb.Update(0.25f);
    EXPECT_EQ(amb.getFirstOpen(), 0);
    EXPECT_EQ(amb.getState(), Ambiance::State_WaitFirst);
    // Smashing is enough; the cage needn't have reached State_Broken for the step to start.
    cageOf(cageB)->setState(Bor_AICageBehavior::State_Smash);
    amb.Update(0.25f);
    EXPECT_EQ(amb.getState(), Ambiance::State_FirstChange);
    // The frame that starts the step already takes its 0.25 s off the timer. The next update
    // blends with the 0.75 left here, at 1 - 0.75 / 1 = 0.25, so a duration of 1 s reaches its end
    // colour on the fourth update after this one.
    EXPECT_EQ(amb.getTimer(), 0.75f);
    // The blend at a quarter, half and three quarters of the second.
    const f32 fractions[3] = {0.25f, 0.5f, 0.75f};
    for (f32 p : fractions) {
        amb.Update(0.25f);
        EXPECT_NEAR(amb.getColor().m_r, 1.f - p, 1e-5f) << p;
        EXPECT_NEAR(amb.getColor().m_g, p, 1e-5f) << p;
    }
    amb.Update(0.25f);
    EXPECT_EQ(amb.getState(), Ambiance::State_WaitSecond);
    EXPECT_EQ(amb.getColor(), m_tpl.m_secondColor);
    // Already open, the second group starts its step at once.
    amb.Update(0.25f);
    EXPECT_EQ(amb.getState(), Ambiance::State_SecondChange);
    amb.Update(0.25f);
    // The second step lasts 0.5 s and its starting frame left 0.25 on the timer, so the blend is
    // at 1 - 0.25 / 0.5 = 0.5 between the second and third colours.
    EXPECT_NEAR(amb.getColor().m_g, 0.5f, 1e-5f);
    EXPECT_NEAR(amb.getColor().m_b, 0.5f, 1e-5f);
    amb.Update(0.25f);
    EXPECT_EQ(amb.getState(), Ambiance::State_Done);
    EXPECT_EQ(amb.getColor(), m_tpl.m_thirdColor);
    // State_Done comes only 0.5 s into the second spread, just as its front reaches the hidden
    // object at distance 2. The fade needs another 0.5 s, so updates must go on moving the spread
    // after the last state is reached.
    for (int i = 0; i < 8; ++i)
        amb.Update(0.25f);
    EXPECT_EQ(amb.getState(), Ambiance::State_Done);
    EXPECT_EQ(amb.getColor(), m_tpl.m_thirdColor);
    EXPECT_EQ(alphaOf(shown), 0.f);
    EXPECT_EQ(alphaOf(hidden), 1.f);
    EXPECT_TRUE(amb.isFirstSpreadFinished());
    EXPECT_TRUE(amb.isSecondSpreadFinished());
}

TEST_F(AmbianceTest, ACageAnswersShutStandingAndOpenOnceSmashedOrBroken) {
    Actor& c = cage(Vec2d(0.f, 0.f));
    struct Row {
        Bor_AICageBehavior::State_t state;
        i32 before, answer;
    };
    // Each query starts with the opposite of the expected answer, so the cage must write the word
    // itself, for shut as well as for open.
    const Row rows[] = {{Bor_AICageBehavior::State_Stand, 1, 0},
                        {Bor_AICageBehavior::State_Smash, 0, 1},
                        {Bor_AICageBehavior::State_Broken, 0, 1}};
    for (const Row& row : rows) {
        cageOf(c)->setState(row.state);
        Bor_EventQueryOpen q;
        q.m_open = row.before;
        c.onEvent(&q);
        EXPECT_EQ(q.m_open, row.answer) << int(row.state);
    }
}

TEST_F(AmbianceTest, AGroupWithoutAnAnswerKeepsTheWordAndZeroDurationsEndOnTheirColour) {
    m_tpl.m_firstDuration = 0.f;
    m_tpl.m_secondDuration = 0.f;
    m_tpl.m_secondColor = Color(0.f, 1.f, 0.f, 1.f);
    m_tpl.m_thirdColor = Color(0.f, 0.f, 1.f, 1.f);
    OpenAnswer& first = answering(Vec2d(1.f, 0.f), 1);
    OpenAnswer& silent = answering(Vec2d(2.f, 0.f), -1);
    Ambiance& amb = ambiance(Vec2d(0.f, 0.f), {{&answerActor(first), Ambiance::FirstCagesTag},
                                               {&answerActor(silent), Ambiance::SecondCagesTag}});
    amb.Update(0.1f);
    // The silent actor was asked, so the 1 below is not the result of skipping its group. The
    // query's word carries over from the first group to the second, and a group where nobody
    // answers inherits it.
    EXPECT_EQ(silent.asked, 1);
    EXPECT_EQ(amb.getSecondOpen(), 1) << "the word as the first group left it";
    // A step of zero length still takes two updates, one to start it and one to end it on its
    // colour. The second group already counts as open, so the next two updates run the last step
    // the same way.
    amb.Update(0.1f);
    EXPECT_EQ(amb.getState(), Ambiance::State_WaitSecond);
    EXPECT_EQ(amb.getColor(), m_tpl.m_secondColor);
    amb.Update(0.1f);
    amb.Update(0.1f);
    EXPECT_EQ(amb.getState(), Ambiance::State_Done);
    EXPECT_EQ(amb.getColor(), m_tpl.m_thirdColor);
    // A fraction found by dividing by a duration of 0 could be not a number; the colour must come
    // out as a real value.
    EXPECT_FALSE(std::isnan(amb.getColor().m_r));
}

TEST_F(AmbianceTest, TheColourPrimitiveTakesTheColourAndDepthsAndTheBoxGrows) {
    m_tpl.m_firstColor = Color(0.25f, 0.5f, 0.75f, 0.5f);
    m_tpl.m_nearOffset = -10;
    m_tpl.m_farOffset = 20;
    m_tpl.m_extent = AABB(Vec2d(-3.f, -1.f), Vec2d(2.f, 4.f));
    // With no links there are no decor objects and no cages to answer, yet the component must
    // still update, draw its colour and extend the actor's box.
    Ambiance& amb = ambiance(Vec2d(10.f, 5.f), {});
    Actor* a = amb.getActor();
    a->Pickable::setDepth(2.f); // an actor without its template keeps its depth otherwise
    a->setScale(Vec2d(2.f, 3.f));
    EXPECT_FALSE(amb.getPrimitive().m_textures[0].isValid());
    amb.Update(0.1f);
    amb.Draw();
    EXPECT_EQ(amb.getPrimitive().m_colorParams[0], m_tpl.m_firstColor);
    EXPECT_EQ(amb.getPrimitive().m_startDepth, 0.f);
    // 30 equals the span between the two offsets, 20 - (-10).
    EXPECT_EQ(amb.getPrimitive().m_depth, 30.f);
    // The box reaches (10 - 6, 5 - 3) to (10 + 4, 5 + 12).
    const AABB& box = a->updateAbsoluteAABB();
    // The checks are one-sided: the actor's box must contain the scaled extent but may be larger.
    // The extent is scaled per axis, x by 2 and y by 3, before the position is added.
    EXPECT_LE(box.getMin().x, 4.f + 1e-4f);
    EXPECT_LE(box.getMin().y, 2.f + 1e-4f);
    EXPECT_GE(box.getMax().x, 14.f - 1e-4f);
    EXPECT_GE(box.getMax().y, 17.f - 1e-4f);
}

} // namespace
} // namespace cagemaptest
