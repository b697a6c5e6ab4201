// The shooter guardian on the creature fixture's game manager and players:
// health by active players over a join and a leave, weak shots by attacker
// and cooldown, strong shots through the receive-hit behaviour,
// invulnerability; the first world contact's ground deciding a weak shot,
// on real polylines of game materials read through the template database;
// and its death pieces through the spawner, from a reset seeder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "core/math/Seeder.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterGardianAIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace gardiantest {

using namespace ZOK;

// Counts the EventHitSuccessful events sent to the actor it is registered with. It lives on a
// test's stack and is registered by address, so the test has to unregister it before it goes out
// of scope.
class Acknowledged final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (DynamicCast<EventHitSuccessful>(e))
            ++count;
    }
    int count = 0;
};

class GardianTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 100;
        // The stim's level is the index into this list, so it is emptied first to make level 0
        // cost 10, level 1 cost 30 and level 2 cost 50.
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(10);
        m_tpl.m_damageLevels.push_back(30);
        m_tpl.m_damageLevels.push_back(50);
        m_tpl.m_defaultBehavior = new creaturetest::IdleBehavior_Template();
    }
    void TearDown() override {
        // The component belongs to its actor, so the pointer is dropped before the base fixture
        // takes its objects down.
        m_gardian = nullptr;
        CreatureFixture::TearDown();
    }
    // The hero is player 0; more players join as active.
    void activePlayers(u32 n) {
        // Fills the slots in order: with only player 0 present and n = 3, slots 1 and 2 each get a
        // new hero actor. It never deactivates anyone, so a smaller n later does not lower the
        // number of active players.
        for (u32 i = 0; i < n; ++i) {
            while (m_game->getPlayer(i) == nullptr)
                m_game->addPlayerActor(other(HeroFaction)->getRef());
            m_game->getPlayer(i)->setActive(1);
        }
    }
    // Call this after activePlayers() and after the changes to m_tpl that loading must see: the
    // health is worked out while the component loads. The component keeps reading m_tpl
    // afterwards. Each call makes a new actor and points m_actor and m_gardian at it, so shot()
    // and frames() then act on the newest guardian.
    Bor_ShooterGardianAIComponent* gardian() {
        m_actor = other(CreatureFaction, Vec2d(0.f, 0.f));
        m_gardian = zoktest::addLoadedComponent<Bor_ShooterGardianAIComponent>(*m_actor, m_tpl);
        return m_gardian;
    }
    // Sends the stim straight to the actor, without any contact, so no ground can make the
    // guardian ignore it.
    void shot(Actor* sender, u32 level = 0) {
        PunchStim p = punch(sender, level);
        m_actor->onEvent(&p);
    }
    void frames(f32 seconds) {
        // The slack of 1e-4 absorbs the rounding of the summed steps: 0.2 s gives 12 frames, where
        // a sum just under 0.2 would otherwise add a thirteenth.
        for (f32 t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f)
            m_gardian->Update(1.f / 60.f);
    }

    Bor_ShooterGardianAIComponent_Template m_tpl;
    Actor* m_actor = nullptr;
    Bor_ShooterGardianAIComponent* m_gardian = nullptr;
};

TEST_F(GardianTest, ItsHealthFollowsTheActivePlayersAndKeepsItsProportion) {
    activePlayers(3);
    ASSERT_EQ(m_game->getNumActivePlayers(), 3u);
    gardian();
    EXPECT_EQ(m_gardian->getMaxHealth(), 300);
    EXPECT_EQ(m_gardian->getHealth(), 300);
    // Half of 300, so that a kept proportion can be told from a kept amount or a refill.
    m_gardian->setHealth(150);
    m_game->getPlayer(2)->setActive(0);
    EventPlayerActivationChanged left;
    // The guardian counts the active players again: the maximum becomes 2 * 100 = 200, and 150 /
    // 300 of that is 100.
    m_gardian->onEvent(&left);
    EXPECT_EQ(m_gardian->getMaxHealth(), 200);
    EXPECT_EQ(m_gardian->getHealth(), 100) << "half of it, as before";
    // A base health of 0 keeps the health as it is.
    m_tpl.m_health = 0;
    // The guardian reads the changed template at once, without being loaded again.
    m_gardian->updateMultiPlayerHealth();
    EXPECT_EQ(m_gardian->getMaxHealth(), 0);
    // This call starts from a maximum of 0, which leaves no proportion to carry over; the health
    // read after it has to be 0.
    m_gardian->updateMultiPlayerHealth();
    EXPECT_EQ(m_gardian->getHealth(), 0);
}

TEST_F(GardianTest, AWeakShotOfTheSameAttackerWithinTheCooldownIsRefused) {
    activePlayers(1);
    gardian();
    Actor* a = other(HeroFaction, Vec2d(-2.f, 0.f));
    Actor* b = other(HeroFaction, Vec2d(2.f, 0.f));
    shot(a);
    EXPECT_EQ(m_gardian->getHealth(), 90);
    // A weak shot that counts restarts this clock, which a strong shot leaves at its maximum.
    EXPECT_FLOAT_EQ(m_gardian->getTimeSinceHit(), 0.f);
    frames(0.2f);
    shot(a);
    EXPECT_EQ(m_gardian->getHealth(), 90) << "the same attacker, 0.2 s later";
    // It counts although only 0.2 s have passed since the first attacker's hit: the cooldown holds
    // back the same attacker, not the guardian's next hit in general.
    shot(b);
    EXPECT_EQ(m_gardian->getHealth(), 80) << "another attacker";
    frames(0.4f);
    shot(b);
    EXPECT_EQ(m_gardian->getHealth(), 70) << "after the cooldown";
    EXPECT_EQ(m_gardian->getCurrentBehavior(), m_gardian->getDefaultBehavior()) << "weak shots do not interrupt";
}

// Game materials on a disc in memory, read through the template database,
// dressing real polylines of the physics world.
class GardianGroundTest : public GardianTest {
protected:
    void SetUp() override {
        GardianTest::SetUp();
        // The disc goes in before the file server and the database are made, because both reach
        // their files through it.
        FileOpenServices::install(&m_disc);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_db = TemplateDatabase::create();
        m_db->setCookedData(1);
    }
    void TearDown() override {
        GardianTest::TearDown();
        // The world's material clients hold templates of this database, so they let go of them
        // after the polylines are gone and before the database is destroyed.
        World::getMaterialClients().freeUsedTemplates();
        TemplateDatabase::destroy();
        delete m_fileServer;
        // The disc is a member of the fixture and dies with it, so the file services must not keep
        // pointing at it.
        FileOpenServices::install(nullptr);
    }
    StringID material(const char* path, u32 hurt, i32 bulletBounce) {
        Bor_GameMaterial_Template fields;
        fields.m_hurtLevel = hurt;
        fields.m_guardianHit = bulletBounce;
        // The file is stored under the cooked name the server itself derives from the path, so
        // that the database finds it there when it looks for cooked data.
        const std::string cooked = tpltest::textOf(m_fileServer->getCookedName(Path(path).getString(), 1));
        m_disc.put(cooked, tools::writeGameMaterialFile(fields));
        // Loading it here makes a bad file fail with its path, rather than later as ground that
        // seems to have no effect.
        EXPECT_NE(m_db->getTemplate<Bor_GameMaterial_Template>(this, Path(path)), nullptr) << path;
        return Path(path).getStringID();
    }
    // A ground polyline at height y, every edge of that material.
    PolyLine* ground(f32 y, const StringID& id) {
        PolyLine* p = line({Vec2d(-5.f, y), Vec2d(5.f, y)});
        p->getPointList().setGameMaterial(id);
        // The material was set after the line had been made, so the data derived from its points
        // is computed again.
        p->forceRecomputeData();
        return p;
    }
    // Names the polyline by reference and its edge 0, the single edge between its two points,
    // which is how the guardian gets from a contact to the ground's material.
    static SCollidableContact on(const PolyLine* p) {
        SCollidableContact c;
        c.m_collidable = p->getRef();
        c.m_owner = p->getRef();
        c.m_edgeIndex = 0;
        c.m_contactPoint = p->getPosAt(0);
        c.m_t = 0.5f;
        return c;
    }

    tpltest::FakeDisc m_disc;
    FileServer* m_fileServer = nullptr;
    TemplateDatabase* m_db = nullptr;
};

// The first contact on an edge of the world decides alone: a hurting
// ground (hurt 2 or more) or a bullet-bouncing one ignores the weak shot
// even when plain ground follows; plain ground first counts it even when
// an ignoring ground follows. Contacts without an edge are skipped; no
// edge contact at all counts the shot.
TEST_F(GardianGroundTest, TheFirstWorldContactsGroundDecidesAWeakShot) {
    // The three materials isolate one reason each: hurt 1 stays just below the limit of 2, hurt 2
    // just reaches it, and the last has hurt 0 and ignores the shot by its bounce value alone.
    PolyLine* plain = ground(-1.f, material("materials/plain.gmt", 1, 0));
    PolyLine* hurting = ground(-2.f, material("materials/hurting.gmt", 2, 0));
    PolyLine* bouncing = ground(-3.f, material("materials/bouncing.gmt", 0, 1));
    // Names no polyline and keeps the default edge index, so the guardian passes over it to the
    // next contact.
    SCollidableContact noEdge;
    noEdge.m_t = 0.5f;
    const struct {
        const char* name;
        std::vector<SCollidableContact> contacts;
        bool counts;
    } rows[] = {
        {"hurting ground, then plain", {on(hurting), on(plain)}, false},
        {"bullet-bouncing ground, then plain", {on(bouncing), on(plain)}, false},
        {"plain ground, then hurting", {on(plain), on(hurting)}, true},
        {"plain ground, then bullet-bouncing", {on(plain), on(bouncing)}, true},
        {"no edge, then hurting ground", {noEdge, on(hurting)}, false},
        {"no edge at all", {noEdge}, true},
    };
    activePlayers(1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new guardian and a new shooter for each row, so that the health starts at 100 and no
        // cooldown carries over.
        gardian();
        Actor* shooter = other(HeroFaction, Vec2d(-2.f, 0.f));
        // Built by hand instead of through shot(), since the contacts have to be in the stim
        // before it is sent.
        PunchStim p = punch(shooter, 0);
        for (const SCollidableContact& c : r.contacts)
            p.addContact(c);
        m_actor->onEvent(&p);
        EXPECT_EQ(m_gardian->getHealth(), r.counts ? 90 : 100);
    }
}

TEST_F(GardianTest, AnInvulnerableGuardianLosesNothingButItsAttackersAreToldTheyHit) {
    activePlayers(1);
    gardian();
    Bor_EventShooterInvulnerableActor on;
    on.m_invulnerable = 1;
    // Sent to the actor, not to the component, so it arrives only if the guardian registered for
    // it.
    m_actor->onEvent(&on);
    EXPECT_EQ(m_gardian->isInvulnerable(), 1);
    Actor* a = other(HeroFaction, Vec2d(-2.f, 0.f));
    Acknowledged ack;
    a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
    shot(a);
    EXPECT_EQ(m_gardian->getHealth(), 100);
    EXPECT_EQ(ack.count, 1);
    Bor_EventShooterInvulnerableActor off;
    off.m_invulnerable = 0;
    m_actor->onEvent(&off);
    // Lets any cooldown from the first shot run out, so that the invulnerability alone explains
    // the difference.
    frames(0.4f);
    shot(a);
    EXPECT_EQ(m_gardian->getHealth(), 90);
    EXPECT_EQ(ack.count, 2);
    a->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
}

TEST_F(GardianTest, AStrongShotGoesThroughTheReceiveHitBehaviour) {
    activePlayers(1);
    // Set before gardian(), because the behaviours are made from the template when the component
    // loads.
    m_tpl.m_receiveHitBehavior = new creaturetest::IdleBehavior_Template();
    gardian();
    Actor* a = other(HeroFaction, Vec2d(-2.f, 0.f));
    shot(a, 2);
    EXPECT_EQ(m_gardian->getCurrentBehavior(), m_gardian->getReceiveHitBehavior());
    EXPECT_FLOAT_EQ(m_gardian->getHitCooldown(), Bor_ShooterGardianAIComponent::HitCooldown);
    EXPECT_FLOAT_EQ(m_gardian->getTimeSinceHit(), Bor_ShooterGardianAIComponent::MaxTimeSinceHit)
        << "no chip: the behaviour takes it";
}

constexpr const char* PiecePath = "actor/drop.act";

class GardianPiecesTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // Pieces go to the current world's root scene.
        m_record.m_worldManager->switchToWorld(m_world);
        // The moments of the pieces depend on the shared seeder, so it starts from the same state
        // in each test.
        Seeder::resetShared(0);
        m_tpl.m_health = 10;
        m_tpl.m_deathPiece = Path(PiecePath);
        // Four pieces over 2 s leave about half a second for each.
        m_tpl.m_pieceCount = 4;
        m_tpl.m_spawnDuration = 2.f;
    }
    void registerClasses() override {
        SpawnFixture::registerClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<Bor_ShooterGardianAIComponent>();
    }
    // Counts the scene's actors that carry a recorder. The guardian's own actor is a plain Actor
    // without one, so it is not taken for a piece.
    u32 pieces() const {
        u32 n = 0;
        for (Actor* a : scene()->getActors())
            n += spawntest::recorderOf(a) ? 1u : 0u;
        return n;
    }
    Bor_ShooterGardianAIComponent_Template m_tpl;
};

TEST_F(GardianPiecesTest, PiecesComeOverTheSpawnDurationFromTheFirstFrameOfDeath) {
    Actor* a = place<Actor>(Vec3d(3.f, 4.f, 0.f));
    auto* g = zoktest::addLoadedComponent<Bor_ShooterGardianAIComponent>(*a, m_tpl);
    flush();
    ASSERT_TRUE(g->getPieceGenerator().isValid());
    g->setHealth(0);
    std::vector<f32> at;
    f32 t = 0.f;
    // 150 frames are 2.5 s, half a second more than the spawn duration, so a fifth piece would
    // show.
    for (int i = 0; i < 150; ++i) {
        g->Update(1.f / 60.f);
        t += 1.f / 60.f;
        // A spawned piece is pending until the flush; without it the count would lag behind.
        flush();
        while (at.size() < pieces())
            at.push_back(t);
    }
    EXPECT_EQ(g->getPiecesSpawned(), 4u);
    ASSERT_EQ(at.size(), 4u) << "in the world's root scene";
    EXPECT_LT(at[0], 0.02f) << "the first at once";
    // The windows do not overlap (1.02 < 1.1, 1.52 < 1.6), so each later piece must fall in its
    // own half second, with room for the random part.
    const f32 lo[] = {0.f, 0.6f, 1.1f, 1.6f}, hi[] = {0.02f, 1.02f, 1.52f, 2.02f};
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_GE(at[k], lo[k]) << "piece " << k;
        EXPECT_LT(at[k], hi[k]) << "piece " << k;
    }
}

TEST_F(GardianPiecesTest, WithoutADeathPieceNothingComes) {
    m_tpl.m_deathPiece = Path();
    Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    auto* g = zoktest::addLoadedComponent<Bor_ShooterGardianAIComponent>(*a, m_tpl);
    g->setHealth(0);
    // As long as in the test before, so a piece that was merely late would be found too.
    for (int i = 0; i < 150; ++i)
        g->Update(1.f / 60.f);
    flush();
    EXPECT_EQ(pieces(), 0u);
}

} // namespace gardiantest
