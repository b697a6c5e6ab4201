#pragma once
// A Pokka on the ground of the creature world: its mover, a recording
// animation, a circle phantom and the Pokka's AI component, whose default
// behaviour the test's template chooses. The players answer the Pokka's
// shape query with a circle at their position, have a phantom in the
// physics world for the Pokka's stims, and keep the punches they receive.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace pokkatest {

using namespace ZOK;
using namespace creaturetest;

// The animation as the behaviours drive it: the names played, and an end
// the test decides.
class PokkaAnim final : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32) override { played.push_back(name); }
    bool isAnimToPlayFinished() const override { return finished; }
    StringID last() const { return played.empty() ? StringID() : played.back(); }
    std::vector<StringID> played;
    bool finished = false;
};

// A player's answers: its shape where it stands (none when shapeless), the
// punches and the hit acknowledgements it receives.
class PlayerEar final : public IEventListener {
public:
    void listen(Actor* a) {
        m_actor = a;
        for (u32 crc : {EventQueryPhysShape::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                        EventHitSuccessful::GetClassCRCStatic()})
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(e)) {
            if (shapeless)
                return;
            q->setShape(&m_shape);
            q->setPosition(m_actor->get2DPos());
            q->setAngle(0.f);
        } else if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            punches.push_back(*p);
        } else if (DynamicCast<EventHitSuccessful>(e)) {
            ++successes;
        }
    }
    Actor* m_actor = nullptr;
    PhysShapeCircle m_shape{0.5f};
    bool shapeless = false;
    std::vector<PunchStim> punches;
    u32 successes = 0;
};

class PokkaFixture : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getEventsFactory().RegisterObject<EventQueryPhysShape>();
        m_actors.getEventsFactory().RegisterObject<EventHitSuccessful>();
        m_stims.reset(new StimsManager());
        m_roaming = new Bor_AIPokkaRoamingBehavior_Template();
        m_pokkaTpl.m_faction = CreatureFaction;
        m_pokkaTpl.m_health = 60;
        m_pokkaTpl.m_behavior = m_roaming;
        auto* reaction = new Bor_AIReceiveHitBehavior_Template();
        reaction->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        m_pokkaTpl.m_receiveHitBehavior = reaction;
        m_pokkaTpl.m_deathBehavior = new IdleBehavior_Template();
        m_pokkaTpl.m_crushBehavior = new IdleBehavior_Template();
        m_phantomTpl.setShape(new PhysShapeCircle(0.5f));
        m_heroEar.listen(m_hero);
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        heroAt(-6.f);
    }
    void TearDown() override {
        clearAll();
        m_pokka = nullptr;
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        for (Actor* a : m_players)
            delete a;
        m_stims.reset();
        CreatureFixture::TearDown();
    }

    // The Pokka standing on the ground at x (its phantom and animation on
    // the actor before its mind loads).
    Bor_PokkaAIComponent* pokka(f32 x = 0.f, bool withPhantom = true, bool ground = true) {
        if (ground && m_lines.empty())
            line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(x, 0.5f));
        m_moverActor->setWorldInitialPos(Vec3d(x, 0.5f, 0.f));
        m_moverActor->onBecomeActive();
        m_anim = new PokkaAnim();
        m_moverActor->addComponent(m_anim);
        m_phantom = nullptr;
        if (withPhantom) {
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
            m_phantom->Update(0.f); // its shape
        }
        m_pokka = new Bor_PokkaAIComponent();
        m_pokka->setTemplate(&m_pokkaTpl);
        m_pokka->setStartFloating(m_startFloating);
        m_pokka->setStartDelay(m_startDelay);
        m_pokka->setWaitForTrigger(m_waitForTrigger);
        m_pokka->setHomeHorizontalOnly(m_homeHorizontalOnly);
        m_moverActor->addComponent(m_pokka);
        m_pokka->onActorLoaded(Pickable::HotReloadType(0));
        return m_pokka;
    }
    Bor_AIPokkaRoamingBehavior* roaming() const {
        return m_pokka ? DynamicCast<Bor_AIPokkaRoamingBehavior>(m_pokka->getFixedBehavior()) : nullptr;
    }
    Bor_AIPokkaTweenedBehavior* tweened() const {
        return m_pokka ? DynamicCast<Bor_AIPokkaTweenedBehavior>(m_pokka->getFixedBehavior()) : nullptr;
    }
    // One frame: the mover, the mind, then the stims delivered.
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        if (m_phantom)
            m_phantom->Update(dt);
        m_pokka->Update(dt);
        m_stims->update(dt);
    }
    void heroAt(f32 x, f32 y = 0.5f) { m_hero->setPos(Vec3d(x, y, 0.f)); }
    // A phantom for a player's actor, so that stims reach it.
    void phantomFor(Actor* a, f32 r = 0.5f) {
        m_shapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = a->get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
    }
    // Another active player at x.
    Actor* player(f32 x, PlayerEar& ear) {
        Actor* a = new Actor();
        a->setPos(Vec3d(x, 0.5f, 0.f));
        a->onBecomeActive();
        m_players.push_back(a);
        m_game->addPlayerActor(a->getRef());
        Player* p = m_game->getPlayer(m_game->getPlayerCount() - 1);
        p->setActive(1);
        p->setCurrentActor(a->getRef());
        ear.listen(a);
        return a;
    }
    void crush(u32 size, Actor* by = nullptr) {
        EventCrushed c;
        c.setSender(by ? by->getRef() : m_hero->getRef());
        c.setCrusherSize(size);
        m_moverActor->onEvent(&c);
    }

    std::unique_ptr<StimsManager> m_stims;
    Bor_AIPokkaRoamingBehavior_Template* m_roaming = nullptr; // the component template's default
    Bor_PokkaAIComponent_Template m_pokkaTpl;
    PhantomComponent_Template m_phantomTpl;
    Bor_PokkaAIComponent* m_pokka = nullptr;
    PokkaAnim* m_anim = nullptr;
    PhantomComponent* m_phantom = nullptr;
    PlayerEar m_heroEar;
    std::vector<std::unique_ptr<PhysShapeCircle>> m_shapes;
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<Actor*> m_players;
    i32 m_startFloating = 0;
    f32 m_startDelay = 0.f;
    i32 m_waitForTrigger = 0;
    i32 m_homeHorizontalOnly = 0;
};

} // namespace pokkatest
