#pragma once
// Cages, Brizzles and the medal on the creatures' small world: a cage actor
// (its cage AI component and behaviour, polylines named as the cage's
// animation names its locks and body, links), a Brizzle made as a simple
// AI component on the fixture's mover, and a recorder of the medal events
// broadcast.
#include <memory>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PolyLine.h"
#include "game/collectibles/Bor_AIBrizzleBehavior.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/events/Bor_HUDEvents.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace rescuetest {

using namespace ZOK;

// Polylines given by hand under the names a cage's animation gives them.
class NamedPolylines : public PolylineComponent {
public:
    PolyLine* add(const char* name, Vec2d a, Vec2d b) {
        const Vec2d points[2] = {a, b};
        ProceduralPolyline* proc = newProcPolyline(StringID(name), points, 2, 0);
        m_procPolylines.push_back(proc);
        return proc->m_polyline;
    }
};

// Every Bor_EventShowBrizzleMedal broadcast while it lives.
class MedalLog : public IEventListener {
public:
    MedalLog() { EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this); }
    ~MedalLog() { EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this); }
    MedalLog(const MedalLog&) = delete;
    MedalLog& operator=(const MedalLog&) = delete;
    void onEvent(Event* e) override {
        if (const Bor_EventShowBrizzleMedal* m = DynamicCast<Bor_EventShowBrizzleMedal>(e))
            got.push_back(*m);
    }
    std::vector<Bor_EventShowBrizzleMedal> got;
};

class RescueFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_cinematics.reset(new CinematicManager());
        Seeder::resetShared();
        m_frameBefore = Singletons::m_this.getFrameCount();
        Singletons::m_this.setFrameCount(1000);
        Bor_AICageBehavior::s_globalLocksOptOut = 0;
        Bor_AIBrizzleBehavior::m_anBrizzleStartedSignal = 0;
    }
    void TearDown() override {
        for (Actor* a : m_cages)
            delete a;
        m_cages.clear();
        m_cageTemplates.clear();
        Singletons::m_this.setFrameCount(m_frameBefore);
        m_cinematics.reset();
        CreatureFixture::TearDown();
    }

    // A cage at the origin: polylines for its locks and body (when asked),
    // then its AI component with the behaviour template (owned by the
    // component's template), cage index as given.
    Actor* cage(Bor_AICageBehavior_Template* behavior = nullptr, i32 index = 0, bool polylines = true,
                bool look = false) {
        if (!behavior)
            behavior = Bor_AICageBehavior_Template::CreateNewObjectStatic();
        auto tpl = std::make_unique<Bor_CageAIComponent_Template>();
        tpl->m_behavior = behavior;
        Actor* a = new Actor();
        a->setPos(Vec3d(0.f, 0.f, 0.f));
        a->onBecomeActive();
        if (look) {
            // Its look, not loaded: the cage plays nothing but keeps its alpha.
            AnimLightComponent* light = new AnimLightComponent();
            light->setTemplate(&m_lookTpl);
            a->addComponent(light);
        }
        if (polylines) {
            NamedPolylines* p = new NamedPolylines();
            p->setTemplate(&m_polylineTpl);
            a->addComponent(p);
            m_lockLeft = p->add("L_Col_Lock_L", Vec2d(-1.f, 0.f), Vec2d(-1.f, 1.f));
            m_lockRight = p->add("L_Col_Lock_R", Vec2d(1.f, 0.f), Vec2d(1.f, 1.f));
            m_body = p->add("L_Col_Cage", Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f));
        }
        Bor_CageAIComponent* component = static_cast<Bor_CageAIComponent*>(tpl->createComponent());
        component->setTemplate(tpl.get());
        component->setCageIndex(index);
        a->addComponent(component);
        component->onActorLoaded(Pickable::HotReloadType(0));
        m_cageTemplates.push_back(std::move(tpl));
        m_cages.push_back(a);
        return a;
    }
    static Bor_CageAIComponent* cageComponentOf(Actor* a) { return a->GetComponent<Bor_CageAIComponent>(); }
    static Bor_AICageBehavior* cageOf(Actor* a) {
        return DynamicCast<Bor_AICageBehavior>(cageComponentOf(a)->getFixedBehavior());
    }
    // A punch from the hero on the named polylines.
    void hitCage(Actor* cageActor, std::initializer_list<PolyLine*> touched, u32 level = 0, i32 type = 0) {
        PunchStim p = punch(m_hero, level, Vec2d(1.f, 0.f), type);
        for (PolyLine* line : touched) {
            SCollidableContact c;
            c.m_collidable = line->getRef();
            p.addContact(c);
        }
        cageActor->onEvent(&p);
    }
    static void marker(Actor* a, u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        a->onEvent(&e);
    }
    static void marker(Actor* a, const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        a->onEvent(&e);
    }
    static void updateCage(Actor* a, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            cageComponentOf(a)->Update(1.f / 60.f);
    }
    static void advanceFrames(u32 n) { Singletons::m_this.setFrameCount(Singletons::m_this.getFrameCount() + n); }

    // The Brizzle on the fixture's mover, standing on the ground from -10
    // to 10, its simple AI component's default behaviour made from tpl.
    Bor_AIBrizzleBehavior* brizzle(Bor_AIBrizzleBehavior_Template* tpl, Vec2d at = Vec2d(0.f, 0.5f)) {
        if (m_lines.empty())
            line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = tpl;
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        delete m_behaviorTpl;
        m_behaviorTpl = nullptr;
        mover(at);
        m_moverActor->onBecomeActive();
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        return DynamicCast<Bor_AIBrizzleBehavior>(m_creature->getDefaultBehavior());
    }

    PolylineComponent_Template m_polylineTpl;
    AnimLightComponent_Template m_lookTpl;
    PolyLine* m_lockLeft = nullptr;
    PolyLine* m_lockRight = nullptr;
    PolyLine* m_body = nullptr;
    std::vector<Actor*> m_cages;
    std::vector<std::unique_ptr<Bor_CageAIComponent_Template>> m_cageTemplates;
    u32 m_frameBefore = 0;
    std::unique_ptr<CinematicManager> m_cinematics;
};

} // namespace rescuetest
