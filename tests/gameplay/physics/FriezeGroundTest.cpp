// The character mover on friezes' own collision: it lands on a Generic
// frieze, walks across the junction onto a touching frieze, the friezes hear
// its stick events, and switching a frieze's collision off and on again
// drops it and lets it stand again.
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

#include <utility>

#include "core/container/Vector.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace movertest {

// Puts the mover on collision that friezes build from their own points. SetUp prepares three
// configs under paths, frieze() builds a frieze from one of them and hooks it to a shared event
// log, and connect() links the friezes made so far. The tests then drop the actor from above, step
// frames until it rests, and push it along the ground. Configs have to exist before friezes, and
// friezes before connect().
class FriezeGround : public MoverFixture {
protected:
    ZOK::FriezeRenderer m_renderer; // friezes build their meshes through it
    void SetUp() override {
        MoverFixture::SetUp();
        m_resources = new ResourceManager();
        ResourceID id = m_resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/ground.fcg"));
        FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
        c->m_buildMethod = FriseConfig::Build_Generic;
        c->m_textureConfigs.resize(1);
        c->m_textureConfigs[0].m_path = String("tex/a.tga");
        c->m_textureConfigs[0].m_collision.m_build = 1;
        c->m_textureConfigs[0].m_collision.m_offset = 0.5f; // along the points
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_collision.m_build = 1;
        c->m_collision.m_extremityStart = Vec2d(3.40282347e+38f, 0.f);
        c->m_collision.m_extremityStop = Vec2d(3.40282347e+38f, 0.f);
        // Set once the fields above are filled in, before any frieze asks for the config by its
        // path.
        c->m_isLoaded = 1;
        // The same ground as an Archi block and as a pipe.
        for (const auto& [path, method] : {std::pair{"fcg/block.fcg", i32(FriseConfig::Build_Archi)},
                                           std::pair{"fcg/pipe.fcg", i32(FriseConfig::Build_Pipe)}}) {
            ResourceID other = m_resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path(path));
            FriseConfig* o = static_cast<FriseConfig*>(other.getResource());
            o->m_buildMethod = method;
            // Copied from the ground config, so this loop has to run after that one is complete;
            // the build method is what mainly differs.
            o->m_textureConfigs = c->m_textureConfigs;
            o->m_textureConfigIndexByAngle = c->m_textureConfigIndexByAngle;
            o->m_textureConfigIndexByZone.assign(4, -1);
            o->m_collision = c->m_collision;
            o->m_isLoaded = 1;
        }
    }
    void TearDown() override {
        clearAll();
        for (Frise* f : m_friezes) {
            // The friezes leave the scene before the listener they refer to and the resource
            // manager holding their configs are deleted.
            f->onBecomeInactive();
            m_scene.unregisterPickable(f, 1);
        }
        m_scene.flushPending(0);
        delete m_listener;
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // An active frieze of the scene, built and registered, its events heard
    // through the listener actor.
    Frise* frieze(std::initializer_list<Vec2d> points, const char* config = "fcg/ground.fcg", bool loop = false) {
        Frise* f = new Frise();
        for (const Vec2d& p : points)
            f->getPointsList().addPoint(p);
        f->getPointsList().setLoop(loop ? 1 : 0);
        // Points, loop flag and config are all in place before the frieze is registered and its
        // data computed.
        f->setFriseConfig(Path(config));
        m_scene.registerPickable(f);
        m_scene.flushPending(0);
        f->forceRecomputeData();
        f->onBecomeActive();
        // One listener serves all friezes and is hooked to the log once. Log entries therefore
        // need the polyline's reference to tell which frieze they concern.
        if (!m_listener) {
            m_listener = new Actor();
            m_friezeLog.listenTo(m_listener);
        }
        f->getEventListeners().push_back(m_listener->getRef());
        m_friezes.push_back(f);
        return f;
    }
    // Takes the first polyline without a check, so the frieze must already have built its
    // collision.
    static PolyLine* collision(const Frise& f) { return (*f.getStaticCollisions())[0]; }
    void connect() {
        Vector<FriezeConnectionResult> results;
        std::vector<Pickable*> list(m_friezes.begin(), m_friezes.end());
        // Looks at all friezes together and gathers the results first; the links are made when
        // they are applied below.
        Frise::checkConnections(list.data(), u32(list.size()), results);
        for (const FriezeConnectionResult& r : results)
            r.applyResult();
    }
    void disableCollision(Frise& f, i32 disable) {
        EventDisableCollision e;
        e.setDisable(disable);
        f.onEvent(&e);
    }

    ResourceManager* m_resources = nullptr;
    std::vector<Frise*> m_friezes;
    Actor* m_listener = nullptr;
    EventLog m_friezeLog;
};

TEST_F(FriezeGround, AWalkerLandsOnAFriezeAndCrossesOntoTheTouchingOne) {
    Frise* left = frieze({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Frise* right = frieze({Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    connect();
    // The left frieze ends at (0, 0), where the right one starts, so the left polyline becomes the
    // right one's previous.
    ASSERT_EQ(collision(*right)->getConnection().getPrevious(), collision(*left));

    mover(Vec2d(-4.f, 2.f));
    m_mover->setFrictionMultiplier(Ice);
    frames(60);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), collision(*left)->getRef());
    EXPECT_NEAR(pos().y, 1.f, 1e-3f) << "the circle of radius 1 rests on the frieze's points";
    EXPECT_TRUE(m_friezeLog.has("stick " + std::to_string(collision(*left)->getRef().getValue()) + " edge 0 stuck 1"))
        << "the frieze heard the landing";

    bool leftTheGround = false;
    for (int frame = 0; frame < 90 && m_mover->getStickedPolylineRef() != collision(*right)->getRef(); ++frame) {
        // The speed is set again each frame along the current ground direction, so the walk does
        // not depend on what friction leaves of it.
        m_mover->setSpeed(m_mover->getGroundDir() * 6.f);
        frames(1);
        // Gathered over all frames, because a brief loss of contact at the junction would no
        // longer show after the loop.
        leftTheGround |= !m_mover->isStuck();
    }
    // The loop also ends after 90 frames, so arrival has to be checked separately.
    EXPECT_EQ(m_mover->getStickedPolylineRef(), collision(*right)->getRef()) << "crossed the junction";
    EXPECT_FALSE(leftTheGround);
    EXPECT_GT(pos().x, 0.f);

    // The second frieze's collision off: a walker dropped over it falls
    // through; on again: it lands on it.
    disableCollision(*right, 1);
    auto dropAt = [&](f32 x) {
        EventReset reset;
        // The reset comes before the new position, so the fall starts from the position set here.
        m_moverActor->onEvent(&reset);
        m_moverActor->setPos(Vec3d(x, 3.f, 0.f));
    };
    dropAt(5.f);
    frames(40);
    EXPECT_FALSE(m_mover->isStuck());
    // A walker held by the frieze would rest at y = 1, so a height below 0 means it passed
    // through.
    EXPECT_LT(pos().y, 0.f) << "fell through where the frieze is";
    disableCollision(*right, 0);
    // Same place and height as the failed landing, so the collision switch is what makes the
    // difference.
    dropAt(5.f);
    frames(60);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), collision(*right)->getRef());
    EXPECT_NEAR(pos().y, 1.f, 1e-3f);
}

TEST_F(FriezeGround, AWalkerCrossesAnArchiBlockAndWalksAlongAPipe) {
    // A looped block whose top runs along y = 0, and a pipe further right.
    Frise* block =
        frieze({Vec2d(-6.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, -6.f), Vec2d(-6.f, -6.f)}, "fcg/block.fcg", true);
    Frise* pipe = frieze({Vec2d(10.f, 0.f), Vec2d(30.f, 0.f)}, "fcg/pipe.fcg");
    // The null test comes first and guards the size test. Exactly one polyline also means that
    // collision() stands for the whole frieze.
    ASSERT_TRUE(block->getStaticCollisions() && block->getStaticCollisions()->size() == 1u);
    ASSERT_TRUE(pipe->getStaticCollisions() && pipe->getStaticCollisions()->size() == 1u);

    mover(Vec2d(-5.f, 2.f));
    m_mover->setFrictionMultiplier(Ice);
    auto walk = [&](const Frise& f, f32 fromX, f32 toX) {
        EventReset reset;
        m_moverActor->onEvent(&reset);
        m_moverActor->setPos(Vec3d(fromX, 2.f, 0.f));
        frames(60);
        // A failed ASSERT returns from this lambda and not from the test, so the other walk still
        // runs.
        ASSERT_TRUE(m_mover->isStuck());
        EXPECT_EQ(m_mover->getStickedPolylineRef(), collision(f)->getRef());
        EXPECT_NEAR(pos().y, 1.f, 1e-3f) << "resting on the top";
        bool left = false;
        for (int frame = 0; frame < 120 && pos().x < toX; ++frame) {
            m_mover->setSpeed(m_mover->getGroundDir() * 6.f);
            frames(1);
            // Changing to another polyline counts as leaving, even if the mover stays stuck.
            left |= !m_mover->isStuck() || m_mover->getStickedPolylineRef() != collision(f)->getRef();
        }
        EXPECT_GE(pos().x, toX);
        EXPECT_FALSE(left) << "stayed on the frieze";
        // The tolerance is wider than at rest, since the actor is moving here.
        EXPECT_NEAR(pos().y, 1.f, 1e-2f);
    };
    // Both walks stay clear of the ends: this one stops 2 short of the corner at x = 2, and the
    // pipe's runs from 14 to 24 on a span of 10 to 30.
    walk(*block, -5.f, 0.f);
    walk(*pipe, 14.f, 24.f);
}

} // namespace movertest
