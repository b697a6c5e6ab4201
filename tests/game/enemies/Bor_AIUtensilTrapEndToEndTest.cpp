// The utensil trap end to end in a loaded world: the physics world's
// phantoms, the game manager's player, the actor's spawn component holding
// its spawn back and the sub-anchor of its sticking point. A live hero
// crossing its line sets it off; it flies, strikes, releases the held-back
// actor and sticks. Its actor's saved state, read into the same trap of a
// fresh load, starts it stuck with the spawn released at once.
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/manager/Bor_Player.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/spawn/ActorSpawnComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace utensile2etest {
namespace {

using namespace ZOK;
typedef Bor_AIUtensilTrapBehavior U;

AIIdleAction_Template* timed(f32 seconds) {
    AIIdleAction_Template* a = new AIIdleAction_Template();
    a->m_minDuration = seconds;
    a->m_maxDuration = seconds;
    return a;
}

class UtensilEndToEndTest : public spawntest::SpawnFixture {
protected:
    void registerClasses() override {
        SpawnFixture::registerClasses();
        registerEvents(*m_record.m_actorsManager->getEventsFactoryPtr());
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        // The sub-anchor access, installed with the components' tables.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
        m_startup.reset(new testsupport::StartupManagers(testsupport::StartupManagers::Files |
                                                         testsupport::StartupManagers::Messages));
        m_game.reset(new creaturetest::CreatureGameManager());
        m_hero = place<Actor>(Vec3d(-5.f, 0.f, 0.f));
        m_game->addPlayerActor(m_hero->getRef());
        Player* slot = m_game->getPlayer(0);
        slot->setCurrentActor(m_hero->getRef());
        slot->setActive(1);
        static_cast<Bor_Player*>(slot)->m_hitPoints = 3;
        // The trap: a second to trigger, 8 units a second, a quarter of a
        // second to strike, stuck 0.5 short of its point 6 ahead.
        auto* trap = new Bor_AIUtensilTrapBehavior_Template();
        trap->m_stickMargin = 0.5f;
        trap->m_flightSpeed = 8.f;
        trap->m_armed = new AIIdleAction_Template();
        trap->m_trigger = timed(1.f);
        trap->m_flight = new AIIdleAction_Template();
        trap->m_strike = timed(0.25f);
        trap->m_stuck = new AIIdleAction_Template();
        m_mindTpl.m_behavior = trap;
        Bor_SubAnchor_Template anchor;
        anchor.m_name = StringID(EnemyIds::UtensilStickPosAnchor);
        anchor.m_offset = Vec3d(6.f, 0.f, 0.f);
        m_anchorTpl.getAnchors().push_back(anchor);
        m_spawnTpl.m_delayedSpawn = 1;
        ActorSpawnComponent_Template::SpawnData held;
        held.m_actorPath = Path("actor/drop.act");
        m_spawnTpl.m_spawns.push_back(held);
    }
    void TearDown() override {
        if (m_phantom) {
            PhysWorld::instance()->removePhantom(m_phantom);
            PhysWorld::instance()->deallocPhantom(m_phantom);
        }
        m_game.reset();
        m_startup.reset();
        SpawnFixture::TearDown();
    }
    // The trap's actor at x 0 as its load makes it: spawns, anchors, mind,
    // the mind's saved state read back when given, then resources ready.
    struct Trap {
        Actor* actor = nullptr;
        ActorSpawnComponent* spawn = nullptr;
        Bor_FixedAIComponent* mind = nullptr;
        U* utensil = nullptr;
    };
    Trap trap(const std::vector<u8>* saved = nullptr) {
        Trap t;
        t.actor = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        t.spawn = zoktest::addLoadedComponent<ActorSpawnComponent>(*t.actor, m_spawnTpl);
        zoktest::addLoadedComponent<Bor_SubAnchorComponent>(*t.actor, m_anchorTpl);
        t.mind = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*t.actor, m_mindTpl);
        if (saved) {
            ArchiveMemory archive(saved->data(), u32(saved->size()));
            CSerializerObjectBinary s(&archive);
            t.mind->Serialize(&s, ESerializeFlag_CheckpointRead);
            EXPECT_FALSE(s.hasFailed());
        }
        t.spawn->onResourceReady();
        t.mind->onResourceReady();
        t.spawn->onBecomeActive();
        t.utensil = DynamicCast<U>(t.mind->getFixedBehavior());
        return t;
    }
    std::vector<u8> save(const Trap& t) {
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        t.mind->Serialize(&s, ESerializeFlag_CheckpointWrite);
        return testsupport::bytesOf(archive);
    }
    void heroAt(Vec2d at) {
        PhysWorld* world = PhysWorld::instance();
        m_hero->setPos(Vec3d(at.x, at.y, 0.f));
        if (m_phantom) {
            world->removePhantom(m_phantom);
            world->deallocPhantom(m_phantom);
        }
        PhysPhantomInitCommonInfo info;
        info.m_pos = at;
        info.m_angle = 0.f;
        info.m_owner = m_hero->getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        m_phantom = world->allocPhantom(info);
        m_phantom->updateAABB();
        world->insertPhantom(m_phantom, 0.f);
        world->update(1.f / 60.f);
    }
    void frames(const Trap& t, int n) {
        for (int i = 0; i < n; ++i) {
            t.spawn->Update(1.f / 60.f);
            t.mind->Update(1.f / 60.f);
            flush();
        }
    }

    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<creaturetest::CreatureGameManager> m_game;
    Bor_FixedAIComponent_Template m_mindTpl;
    Bor_SubAnchorComponent_Template m_anchorTpl;
    ActorSpawnComponent_Template m_spawnTpl;
    PhysShapeCircle m_circle{0.4f};
    PhysPhantom* m_phantom = nullptr;
    Actor* m_hero = nullptr;
};

TEST_F(UtensilEndToEndTest, AHeroCrossingItsLineSetsItOffItStrikesReleasesItsSpawnAndStaysFiredAcrossASave) {
    Trap t = trap();
    ASSERT_NE(t.utensil, nullptr);
    heroAt(Vec2d(-5.f, 0.f));
    frames(t, 30);
    EXPECT_EQ(t.utensil->getState(), U::Armed) << "nobody on its line";
    EXPECT_FALSE(t.spawn->isSpawned()) << "its spawn held back";
    heroAt(Vec2d(3.f, 0.f));
    frames(t, 1);
    ASSERT_EQ(t.utensil->getState(), U::Triggered);
    EXPECT_EQ(t.utensil->getTriggeringPlayer(), m_hero->getRef());
    // The trigger action's second, then the flight of 5.5 at 8 a second.
    int flown = 0;
    while (t.utensil->getState() != U::Stuck && flown < 240) {
        frames(t, 1);
        ++flown;
    }
    ASSERT_EQ(t.utensil->getState(), U::Stuck);
    EXPECT_GT(flown, 60 + 40);
    EXPECT_FLOAT_EQ(t.actor->getPos().x, 5.5f);
    EXPECT_EQ(t.mind->getHealth(), 0);
    frames(t, 1);
    ASSERT_TRUE(t.spawn->isSpawned());
    EXPECT_NE(t.spawn->getSpawnedActor(0), nullptr);

    // Its saved state, read into the same trap of a fresh load.
    const std::vector<u8> saved = save(t);
    Trap again = trap(&saved);
    EXPECT_EQ(again.utensil->getState(), U::Stuck);
    EXPECT_FLOAT_EQ(again.actor->getPos().x, 5.5f);
    frames(again, 1);
    EXPECT_TRUE(again.spawn->isSpawned()) << "released at once";
    heroAt(Vec2d(2.f, 0.f));
    frames(again, 30);
    EXPECT_EQ(again.utensil->getState(), U::Stuck);
}

} // namespace
} // namespace utensile2etest
