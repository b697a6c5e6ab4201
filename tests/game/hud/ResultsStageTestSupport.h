#pragma once
// The end-of-level results stage on the real game manager, players, scene
// and links: count displays (text, curve, links, the display) on straight
// curves, a gauge linked to them by the score tag, the level's thresholds
// in a configuration the game manager reads, and a frame that updates the
// gauge, then the displays, as the scene does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/world/World.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "game/hud/Bor_ScoreGuageComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace resultstest {

using namespace ZOK;

// The game manager's configuration and level, set as its load would.
struct GameManagerAccess : Bor_GameManager {
    static void set(Bor_GameManager& game, const Bor_GameManagerConfig_Template* config, const StringID& level) {
        game.*(&GameManagerAccess::m_template) = config;
        game.*(&GameManagerAccess::m_currentLevelTag) = level;
    }
    static void pause(Bor_GameManager& game, i32 on) { game.*(&GameManagerAccess::m_isInPause) = on; }
};

// What a display's children hear: the Glets arrived each frame and the
// triggers.
class ChildLog final : public IEventListener {
public:
    void listenTo(Actor& actor) {
        actor.registerEvent(Bor_EventScoreGuageAddGlet::GetClassCRCStatic(), this);
        actor.registerEvent(EventTrigger::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (auto* add = DynamicCast<Bor_EventScoreGuageAddGlet>(e))
            counts.push_back(add->m_count);
        else if (DynamicCast<EventTrigger>(e))
            ++triggers;
    }
    u32 sum() const {
        u32 n = 0;
        for (u32 c : counts)
            n += c;
        return n;
    }
    std::vector<u32> counts;
    int triggers = 0;
};

// The saves started, by slot.
class SaveLog : public Adapter_Savegame {
public:
    i32 startSave(u32, u32 slot, const String8&, const String&, const void*, u32, int) override {
        slots.push_back(slot);
        return Result_Started;
    }
    std::vector<u32> slots;
};

class ResultsFixture : public doortest::DoorWorldFixture {
protected:
    static constexpr f32 Dt = 1.f / 60.f;
    static constexpr f32 CurveLength = 4.f;

    struct Display {
        Actor* actor = nullptr;
        Bor_PlayerScoreComponent* score = nullptr;
        LinkComponent* links = nullptr;
    };

    void SetUp() override {
        DoorWorldFixture::SetUp();
        m_sceneManager.emplace(testsupport::StartupManagers::Scenes);
        if (!Adapter_Savegame::instance())
            m_saves = std::make_unique<SaveLog>();
        m_world.reset(new World());
        m_world->addScene(&m_scene);
        MapConfig level;
        level.m_tag = StringID("results_level");
        level.m_path = Path("world/results/results_level.isc");
        level.m_gletAttackThreshold0 = 10;
        level.m_gletAttackThreshold1 = 20;
        level.m_gletAttackThreshold2 = 30;
        m_config.m_maps.push_back(level);
        m_config.fillLevelsInfo();
        GameManagerAccess::set(gameManager(), &m_config, level.m_tag);
        for (u32 i = 0; i < 4; ++i)
            gameManager().setPlayerLevelScore(i, 0);
    }
    void TearDown() override {
        GameManagerAccess::set(gameManager(), nullptr, StringID());
        for (u32 i = 0; i < 4; ++i)
            if (Player* p = gameManager().getPlayer(i))
                p->setJoined(0);
        m_world.reset();
        m_sceneManager.reset();
        m_saves.reset();
        DoorWorldFixture::TearDown();
    }

    // Players joined with their level counts (the others not joined).
    void players(std::initializer_list<u32> scores) {
        u32 i = 0;
        for (u32 s : scores) {
            gameManager().getPlayer(i)->setJoined(1);
            gameManager().setPlayerLevelScore(i, s);
            ++i;
        }
    }

    // A count display of that rank, linked to `next` (none: no link).
    Display display(u32 rank, Actor* next, const Bor_PlayerScoreComponent_Template* shared = nullptr) {
        Display d;
        d.actor = &actorAt(Vec2d(f32(rank) * 2.f, 0.f));
        zoktest::addLoadedComponent<UITextBoxesComponent>(*d.actor, m_textTpl);
        BezierCurveComponent* curve = zoktest::addLoadedComponent<BezierCurveComponent>(*d.actor, m_curveTpl);
        const f32 l = CurveLength;
        curve->getCurve().m_points.push_back(
            BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(l / 3.f, 0.f, 0.f)));
        curve->getCurve().m_points.push_back(
            BezierCurve::Point(Vec3d(l, 0.f, 0.f), Vec3d(2.f * l / 3.f, 0.f, 0.f), Vec3d(l, 0.f, 0.f)));
        curve->init();
        d.links = zoktest::addLoadedComponent<LinkComponent>(*d.actor, m_linkTpl);
        if (next)
            d.links->getChildren().push_back(linkTo(*next));
        const Bor_PlayerScoreComponent_Template* t = shared;
        if (!t) {
            m_scoreTpls.push_back(std::make_unique<Bor_PlayerScoreComponent_Template>());
            m_scoreTpls.back()->m_rank = rank;
            t = m_scoreTpls.back().get();
        }
        d.score = zoktest::addLoadedComponent<Bor_PlayerScoreComponent>(*d.actor, *t);
        return d;
    }

    // The gauge, with its links (score-tagged displays and the others
    // given) and, when given, its own template.
    Bor_ScoreGuageComponent* gauge(Actor& at, const std::vector<std::pair<Actor*, const char*>>& children) {
        LinkComponent* links = zoktest::addLoadedComponent<LinkComponent>(at, m_linkTpl);
        for (const auto& child : children) {
            ChildEntry e = linkTo(*child.first);
            e.addTag(StringID(child.second), String8());
            links->getChildren().push_back(e);
        }
        return zoktest::addLoadedComponent<Bor_ScoreGuageComponent>(at, m_gaugeTpl);
    }

    // The stage of the tests: four displays ranked 0-3 linked to a gauge.
    void stage() {
        m_gaugeActor = &actorAt(Vec2d(0.f, 5.f));
        for (u32 rank = 0; rank < 4; ++rank)
            m_displays.push_back(display(rank, m_gaugeActor));
        std::vector<std::pair<Actor*, const char*>> children;
        for (const Display& d : m_displays)
            children.push_back({d.actor, "score"});
        m_gauge = gauge(*m_gaugeActor, children);
        m_gauge->onResourceReady();
        m_gauge->onBecomeActive();
    }

    void frame() {
        if (m_gauge)
            m_gauge->Update(Dt);
        for (const Display& d : m_displays)
            d.score->Update(Dt);
    }

    // The cine actor's trigger that brings the gauge in.
    void arrive() {
        EventTrigger t;
        t.m_activated = 1;
        m_gaugeActor->onEvent(&t);
    }

    std::optional<testsupport::StartupManagers> m_sceneManager;
    std::unique_ptr<World> m_world;
    std::unique_ptr<SaveLog> m_saves;
    Bor_GameManagerConfig_Template m_config;
    UITextBoxesComponent_Template m_textTpl;
    BezierCurveComponent_Template m_curveTpl;
    LinkComponent_Template m_linkTpl;
    Bor_ScoreGuageComponent_Template m_gaugeTpl;
    std::vector<std::unique_ptr<Bor_PlayerScoreComponent_Template>> m_scoreTpls;
    std::vector<Display> m_displays;
    Actor* m_gaugeActor = nullptr;
    Bor_ScoreGuageComponent* m_gauge = nullptr;
};

} // namespace resultstest
