// The world map's panels: the Brizzle-requirement sign over the real game
// manager's progress, the show component, the new-content marker's states,
// placement and scale, and the loading map's sequence driver.
#include <cmath>
#include <string>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_ShowComponent.h"
#include "gameplay/sequence/SequenceEvent.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "support/StartupManagers.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"
#include "tests/gameplay/sequence/SequenceEventTestSupport.h"

namespace worldmaptest {
namespace {

// Runs the world map's panel components and its loading screen by hand and checks what they show,
// hide or ask for. The panel tests share a real game manager holding two worlds: a test sets
// progress, warnings or the current world there, or broadcasts an event, then calls Update or
// Draw2D and reads the actor and its graphic. The loading tests use a real sequence player
// instead, and each pass advances the player before the component that watches it. In both groups
// a component gets its template first, joins its actor next and is loaded last.
class PanelsTest : public WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        // An event manager may already exist, so the fixture notes whether it made this one and
        // destroys only its own.
        if (!EventManager::instance()) {
            EventManager::create();
            m_ownEvents = true;
        }
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        MapConfig ten = mapOf("lvl_ten");
        ten.m_minBrizzles = 10;
        config.m_maps.push_back(ten);
        // The second world, with one level in it, lets a warning lie outside the current world,
        // which the marker tests depend on.
        MapConfig second = mapOf("world_02", GameIds::WorldMapType);
        config.m_maps.push_back(second);
        MapConfig inSecond = mapOf("lvl_w2");
        inSecond.m_worldTag = StringID("world_02");
        config.m_maps.push_back(inSecond);
        // The configuration has to be in place before init() reads it.
        putBorConfig(config);
        m_bor.reset(new Bor_GameManager());
        m_bor->init();
        ASSERT_TRUE(m_bor->isInitialized()) << m_bor->getLastError().cStr();
        for (const char* tag : {"lvl_a", "lvl_b", "lvl_ten", "lvl_w2"})
            level(tag);
        m_bor->fillWorldMapWorldsList();
    }
    void TearDown() override {
        // The base goes first, so the event manager still exists while the base tears down.
        WorldMapFixture::TearDown();
        if (m_ownEvents)
            EventManager::destroy();
    }
    // n Brizzles won: cages broken in one scene of lvl_a.
    void setBrizzles(u32 n) {
        auto* isd = static_cast<Bor_PersistentGameData_ISD*>(level("lvl_a").getISD(Path("world/lvl_a.isc")));
        // One bit stands for one Brizzle: n = 3 gives (1 << 3) - 1 = 7, three bits set. Shifting a
        // 32-bit value by 32 is undefined in C++, so 32 and above take the full mask directly. The
        // mask is replaced and not added to, so a later call sets a new total.
        isd->m_brokenCageMask = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
        // Checks the manager's own total, so a Brizzle counted from somewhere else would stop the
        // test here instead of blurring its results.
        ASSERT_EQ(m_bor->getBrizzlesCount(), n);
    }
    // Attaches a component in the order it needs: template, actor, then load. A graphic the
    // component works on has to be on the actor before this call.
    template <class C>
    C* withComponent(Actor* a, const TemplateActorComponent* tpl) {
        C* c = new C();
        c->setTemplate(tpl);
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    AnimLightComponent* light(Actor* a) {
        AnimLightComponent* l = new AnimLightComponent();
        a->addComponent(l);
        return l;
    }
    void broadcast(Event& e) { EventManager::instance()->broadcastEvent(&e); }

    bool m_ownEvents = false;
};

TEST_F(PanelsTest, TheSignShowsTheRequiredCountUntilThePlayerHasItThenDisablesItsActor) {
    Bor_WM_PanelComponent_Template tpl;
    tpl.m_textLineId = StringID("count");
    tpl.m_iconActorPath = Path("world/icons/brizzle.act");
    EXPECT_EQ(tpl.m_reservedVec, Vec2d(0.f, 2.f));
    Actor* sign = actor("sign", Vec3d(0.f, 0.f, 0.f));
    Bor_WM_PanelComponent* panel = new Bor_WM_PanelComponent();
    // The level whose requirement the sign shows; it is set before loading, and the count comes
    // from that level's entry in the configuration.
    panel->setLevelTag(StringID("lvl_ten"));
    panel->setTemplate(&tpl);
    sign->addComponent(panel);
    panel->onActorLoaded(Pickable::HotReload_None);
    // With 3 of 10 won the missing count would be 7, so the text tells the two apart.
    setBrizzles(3);
    panel->Update(0.016f);
    EXPECT_STREQ(panel->getText().cStr(), "[actor:world/icons/brizzle.act] 10")
        << "the required count, not the missing";
    EXPECT_EQ(sign->isEnabled(), 1);
    // Exactly the required number is enough; the sign does not wait for one more.
    setBrizzles(10);
    panel->Update(0.016f);
    EXPECT_EQ(sign->isEnabled(), 0);
    EXPECT_EQ(panel->m_disabledSelf, 1);
    // A level that needs none: the sign goes on its first frame, and it
    // writes nothing without a text box.
    Actor* none = actor("sign_none", Vec3d(0.f, 0.f, 0.f));
    Bor_WM_PanelComponent* free = new Bor_WM_PanelComponent();
    free->setLevelTag(StringID("lvl_a"));
    free->setTemplate(&tpl);
    none->addComponent(free);
    free->onActorLoaded(Pickable::HotReload_None);
    free->Update(0.016f);
    EXPECT_EQ(none->isEnabled(), 0);
    EXPECT_EQ(free->m_writtenFrames, 0u);
}

TEST_F(PanelsTest, TheShowComponentSetsTheAlphaAtOnceOnBothValuesAndNothingWithoutAGraphic) {
    Bor_WM_ShowComponent_Template tpl;
    Actor* shown = actor("shown", Vec3d(0.f, 0.f, 0.f));
    AnimLightComponent* graphic = light(shown);
    Bor_WM_ShowComponent* show = withComponent<Bor_WM_ShowComponent>(shown, &tpl);
    // An actor without a graphic: its component still counts the event but must not reach for an
    // alpha.
    Actor* bare = actor("bare", Vec3d(0.f, 0.f, 0.f));
    Bor_WM_ShowComponent* bareShow = withComponent<Bor_WM_ShowComponent>(bare, &tpl);
    Bor_EventWMShow hide;
    hide.m_show = 0;
    broadcast(hide);
    EXPECT_EQ(graphic->getAlpha(), 0.f);
    EXPECT_EQ(graphic->getFadeRemaining(), 0.f) << "no fade";
    Bor_EventWMShow again;
    again.m_show = 1;
    broadcast(again);
    // Checked right after the broadcast with no update in between, so the alpha is set inside the
    // event handler.
    EXPECT_EQ(graphic->getAlpha(), 1.f);
    EXPECT_EQ(show->m_eventCount, 2u);
    EXPECT_EQ(bareShow->m_eventCount, 2u) << "heard, nothing to change";
    // Cleared components hear no more.
    show->onActorClearComponents();
    // This event would bring the alpha to 0 if the component were still listening, so the 1 left
    // in place is the proof.
    broadcast(hide);
    EXPECT_EQ(graphic->getAlpha(), 1.f);
}

struct MarkerRow {
    const char* name;
    std::vector<const char*> warnings; // levels flagged
    const char* currentWorld;
    bool shows;
};

TEST_F(PanelsTest, TheMarkerShowsOnlyWhenAnotherWorldThanTheCurrentHoldsAWarning) {
    // The warning has to lie in a world other than the current one, and there has to be a current
    // one. The fourth row shows that a warning in the current world does not cancel one elsewhere;
    // the last shows that with no current world nothing appears.
    const MarkerRow rows[] = {
        {"no warning", {}, "world_01", false},
        {"one warning, the current world", {"lvl_a"}, "world_01", false},
        {"one warning, another world", {"lvl_w2"}, "world_01", true},
        {"two worlds, one current", {"lvl_a", "lvl_w2"}, "world_01", true},
        {"no current world", {"lvl_w2"}, nullptr, false},
    };
    Bor_WM_NewComponent_Template tpl;
    tpl.m_showDelay = 0.5f;
    tpl.m_fadeDuration = 0.25f;
    int i = 0;
    for (const MarkerRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The game manager keeps its flags from row to row, so both are cleared before this row's
        // are set.
        for (const char* tag : {"lvl_a", "lvl_w2"})
            m_bor->setWMSpotHasWarning(StringID(tag), 0);
        for (const char* tag : row.warnings)
            m_bor->setWMSpotHasWarning(StringID(tag), 1);
        m_bor->setWMCurrentWorld(ObjectPath(), row.currentWorld ? StringID(row.currentWorld) : StringID());
        m_bor->setWMCurrentLevel(ObjectPath(), StringID("lvl_a"));
        Actor* a = actor(("marker_" + std::to_string(i++)).c_str(), Vec3d(0.f, 0.f, 0.f));
        AnimLightComponent* graphic = light(a);
        Bor_WM_NewComponent* marker = withComponent<Bor_WM_NewComponent>(a, &tpl);
        EXPECT_EQ(graphic->m_priority2D, Bor_WM_NewComponent::DrawRank2D);
        EXPECT_EQ(graphic->getAlpha(), 0.f);
        // Collects the states as digits, adding one only when the state changes. The states are 0
        // waiting, 1 fading in, 2 shown, 3 fading out and 4 hidden. Sampling once per update means
        // that a state entered and left within one update would be absent.
        std::string seen = std::to_string(marker->getState());
        // Twenty frames of 0.1 s make 2 s, well past the 0.5 s delay plus the 0.25 s fade, so the
        // marker has settled by the end.
        for (int f = 0; f < 20; ++f) {
            marker->Update(0.1f);
            const std::string s = std::to_string(marker->getState());
            if (seen.back() != s[0])
                seen += s;
        }
        // A marker loads hidden. "4012" is then the delay, the fade-in and the shown state, while
        // a marker with nothing to show stays at 4.
        EXPECT_EQ(seen, row.shows ? "4012" : "4");
        EXPECT_EQ(graphic->getAlpha(), row.shows ? 1.f : 0.f);
        marker->onActorClearComponents();
    }
}

TEST_F(PanelsTest, AMarkerDisabledWhileWaitingFadesInThenOutAndAZeroFadeNeverDivides) {
    m_bor->setWMSpotHasWarning(StringID("lvl_w2"), 1);
    m_bor->setWMCurrentWorld(ObjectPath(), StringID("world_01"));
    m_bor->setWMCurrentLevel(ObjectPath(), StringID("lvl_a"));
    Bor_WM_NewComponent_Template tpl;
    tpl.m_showDelay = 0.2f;
    tpl.m_fadeDuration = 0.2f;
    Actor* a = actor("marker", Vec3d(0.f, 0.f, 0.f));
    AnimLightComponent* graphic = light(a);
    Bor_WM_NewComponent* marker = withComponent<Bor_WM_NewComponent>(a, &tpl);
    // The first update takes the marker from hidden to waiting, the state in which the event has
    // to reach it.
    marker->Update(0.1f);
    ASSERT_EQ(marker->getState(), Bor_WM_NewComponent::State_Waiting);
    Bor_EventWMShowNewNotification off;
    off.m_value = 0;
    broadcast(off);
    // The flag drops at once, but the state machine keeps running: the marker finishes waiting and
    // fading in before it starts to fade out.
    EXPECT_EQ(marker->isEnabled(), 0);
    std::string seen = "0";
    std::vector<f32> alphas;
    // The delay, the fade-in and the fade-out take 0.2 s each, 0.6 s in all, so 1.2 s leaves room
    // for the changes between them.
    for (int f = 0; f < 12; ++f) {
        marker->Update(0.1f);
        alphas.push_back(graphic->getAlpha());
        const std::string s = std::to_string(marker->getState());
        if (seen.back() != s[0])
            seen += s;
    }
    EXPECT_EQ(seen, "01234") << "the fade-in completes, then the hide test runs in 2";
    EXPECT_EQ(graphic->getAlpha(), 0.f);
    // A fade of 0 (or less) ends at once, with no division.
    for (f32 duration : {0.f, -1.f}) {
        tpl.m_fadeDuration = duration;
        tpl.m_showDelay = 0.f;
        Bor_EventWMShowNewNotification on;
        on.m_value = 1;
        broadcast(on);
        Actor* b = actor(("marker_zero" + std::to_string(int(duration))).c_str(), Vec3d(0.f, 0.f, 0.f));
        AnimLightComponent* g = light(b);
        Bor_WM_NewComponent* zero = withComponent<Bor_WM_NewComponent>(b, &tpl);
        // With no delay and no fade, three updates cover the three changes: hidden to waiting, to
        // fading in, to shown.
        for (int f = 0; f < 3; ++f)
            zero->Update(0.1f);
        EXPECT_EQ(zero->getState(), Bor_WM_NewComponent::State_Shown) << duration;
        EXPECT_EQ(g->getAlpha(), 1.f) << duration;
        // Dividing an elapsed time of 0 by a duration of 0 would give NaN, and an alpha of NaN
        // would pass no ordinary comparison.
        EXPECT_FALSE(std::isnan(g->getAlpha()));
        zero->onActorClearComponents();
    }
    marker->onActorClearComponents();
}

TEST_F(PanelsTest, TheMarkerSitsAtTheSafeFramesBottomLeftScaledFromTheReferenceScreen) {
    // Brings up the renderer for this test only; the adapter fetched below must not be used after
    // this object is gone.
    testsupport::StartupManagers managers(testsupport::StartupManagers::Renderer);
    GFXAdapter& gfx = *GFXAdapter::instance();
    Bor_WM_NewComponent_Template tpl;
    tpl.m_scale = 60.f;
    tpl.m_offsetX = 96.f;
    tpl.m_offsetY = 54.f;
    Actor* a = actor("marker", Vec3d(0.f, 0.f, 0.f));
    Bor_WM_NewComponent* marker = withComponent<Bor_WM_NewComponent>(a, &tpl);
    struct Row {
        u32 w, h;
    } rows[] = {{640, 480}, {1920, 1080}};
    for (const Row& row : rows) {
        // The safe frame depends on the resolution, so this comes before it is computed and before
        // the marker is drawn.
        gfx.setResolution(row.w, row.h);
        Vec2d origin, size;
        gfx.computeSafeFrame(origin, size);
        // Placement and scale are worked out while drawing; no update is needed for them, and a
        // changed resolution takes effect with the next draw.
        marker->Draw2D();
        const f32 sx = f32(row.w) / 1920.f, sy = f32(row.h) / 1080.f;
        EXPECT_NEAR(marker->getScreenScale().x, sx, 1e-6f) << row.w;
        EXPECT_NEAR(a->getPos().x, origin.x + sx * 96.f, 1e-3f) << row.w;
        // Screen y grows downwards, so the bottom edge is origin.y + size.y and the offset is
        // subtracted to move up from it.
        EXPECT_NEAR(a->getPos().y, origin.y + size.y - sy * 54.f, 1e-3f) << row.w;
        EXPECT_NEAR(a->getScale().x, sx * 60.f, 1e-4f) << row.w;
        EXPECT_NEAR(a->getScale().y, sy * 60.f, 1e-4f) << row.w;
    }
    marker->onActorClearComponents();
}

// The loading map's driver over a real sequence player; the preload's
// readiness is the test's.
class TestLoadingScreen : public Bor_WM_LoadingScreenComponent {
public:
    bool m_ready = false;

protected:
    // Replaces the real check on the preloaded map, so a test decides in which frame the map
    // becomes ready.
    bool preloadedMapLoaded() const override { return m_ready; }
};

class LoadingScreenTest : public seqevttest::SequenceEventFixture {
protected:
    // The loading actor linked to the sequence actor (or to a plain actor).
    TestLoadingScreen* loading(bool toSequence) {
        Actor* owner = sceneActor("loading");
        LinkComponent* link = new LinkComponent();
        owner->addComponent(link);
        link->getChildren().push_back(ChildEntry(ObjectPath(toSequence ? "sequence" : "plain")));
        if (!toSequence)
            sceneActor("plain");
        TestLoadingScreen* c = new TestLoadingScreen();
        c->setTemplate(&m_tpl);
        owner->addComponent(c);
        // The link is loaded first, because the loading component finds its sequence through the
        // link's child.
        link->onActorLoaded(Pickable::HotReload_None);
        c->onActorLoaded(Pickable::HotReload_None);
        // A non-empty reference arms the request for the level; its value does not matter here,
        // since readiness comes from m_ready.
        c->setPreloadedMap(ObjectRef(42));
        return c;
    }
    // A score of 60 frames holding a 30-frame loop on the given channel.
    void loopScore(const char* channel) {
        // The label spans 60 frames and so gives the score a length beyond the loop's 30, leaving
        // something to play once the loop is released.
        score().addEvent(seqevttest::event<Label_evtTemplate>(0, 60));
        score().addEvent(seqevttest::event<PlayLoop_evtTemplate>(0, 30));
        score().m_events[1]->m_channel = channel;
        // The channel name is assigned by hand after the event was made, so its ID has to be
        // computed again before the score is loaded.
        score().m_events[1]->computeChannelID();
        load();
    }
    Bor_WM_LoadingScreenComponent_Template m_tpl;
};

TEST_F(LoadingScreenTest, TheSequenceLoopsUntilThePreloadThenPlaysToItsEndAndTheLevelIsAskedOnce) {
    loopScore("LoadingScreen");
    TestLoadingScreen* c = loading(true);
    ASSERT_EQ(c->getSequence(), m_seq);
    c->Update(0.016f);
    EXPECT_EQ(c->m_startCount, 1u);
    EXPECT_TRUE(m_seq->isPlaying()) << "started by the control event";
    // Without the loop the 60-frame score would have ended long before 200 frames, so a player
    // still running shows that the loop holds it.
    for (int f = 0; f < 200; ++f) {
        m_seq->Update(SequencePlayerComponent::FrameTime);
        c->Update(0.016f);
    }
    EXPECT_TRUE(m_seq->isPlaying()) << "looping while the map preloads";
    EXPECT_EQ(c->m_requestCount, 0u);
    c->m_ready = true;
    // This update only releases the loop. The request waits for a later update that finds the
    // sequence stopped.
    c->Update(0.016f);
    EXPECT_EQ(m_seq->findEventByTemplateName(StringID("LoadingScreen"))->isLooping(), 0);
    EXPECT_EQ(c->m_requestCount, 0u) << "the sequence plays on to its end first";
    // At most 60 frames are left to play. The many updates after the end check that the level is
    // not asked for again.
    for (int f = 0; f < 200; ++f) {
        m_seq->Update(SequencePlayerComponent::FrameTime);
        c->Update(0.016f);
    }
    EXPECT_FALSE(m_seq->isPlaying());
    EXPECT_EQ(c->m_requestCount, 1u);
    EXPECT_EQ(c->m_startCount, 1u);
}

TEST_F(LoadingScreenTest, WithoutALoopingEventOrWithoutASequenceTheLevelIsAskedOnceThePreloadIsReady) {
    // The loop sits on a channel the component does not look for, so it finds nothing to release.
    loopScore("other");
    TestLoadingScreen* noLoop = loading(true);
    noLoop->Update(0.016f);
    noLoop->m_ready = true;
    // With no loop to release, the request goes out in this same update, without waiting for the
    // sequence to end.
    noLoop->Update(0.016f);
    EXPECT_EQ(noLoop->m_requestCount, 1u) << "no loop to end: at once";
    // Returns 0 when no matching loop event is found; this result separates the immediate request
    // from the delayed one.
    EXPECT_EQ(noLoop->setSequenceLooping(0), 0);
    for (int f = 0; f < 5; ++f)
        noLoop->Update(0.016f);
    EXPECT_EQ(noLoop->m_requestCount, 1u);

    // Linked to an actor without a sequence player, so the component has no sequence and waits on
    // the preload alone.
    TestLoadingScreen* none = loading(false);
    EXPECT_EQ(none->getSequence(), nullptr);
    none->Update(0.016f);
    EXPECT_EQ(none->m_requestCount, 0u);
    none->m_ready = true;
    for (int f = 0; f < 5; ++f)
        none->Update(0.016f);
    EXPECT_EQ(none->m_requestCount, 1u);
    // The start is counted once even with no sequence to start, so this counter does not prove
    // that something is playing.
    EXPECT_EQ(none->m_startCount, 1u);
    // Unarmed (no map given): it plays the sequence and asks for nothing.
    TestLoadingScreen* unarmed = loading(false);
    // Overrides the reference given by loading(). An empty one disarms the request, so even a
    // ready preload leads to none.
    unarmed->setPreloadedMap(ObjectRef());
    unarmed->m_ready = true;
    for (int f = 0; f < 5; ++f)
        unarmed->Update(0.016f);
    EXPECT_EQ(unarmed->m_startCount, 1u);
    EXPECT_EQ(unarmed->m_requestCount, 0u);
}

} // namespace
} // namespace worldmaptest
