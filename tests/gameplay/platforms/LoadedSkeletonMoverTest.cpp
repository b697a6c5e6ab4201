// End to end: a skeleton with an animation polyline, written by our writer
// into a disc folder and loaded through the animation loader, feeds the
// polyline component; the character mover stands on that polyline as on
// the same skeleton built by code.
#include <gtest/gtest.h>

#include "PolylineTestSupport.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/ComponentLoading.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/writers/AnimationWriter.h"

namespace loadedskeletonmovertest {

using namespace ZOK;

// "root" at the actor and "plank" under it from (-4, 0) to (4, 0); the
// polyline "deck" runs along the plank in three points, naming the plank by
// its identifier 0x51 (not its index).
constexpr u32 PlankIdentifier = 0x51;

void buildPlank(tools::SkeletonBuilder& b) {
    const i32 root = b.bone("root", -1, 0x50);
    const i32 plank = b.bone("plank", root, PlankIdentifier);
    b.rest(root).m_length = 0.f;
    b.rest(plank).m_posLocal = Vec2d(-4.f, 0.f);
    b.rest(plank).m_length = 8.f;
    const u32 deck = b.polyline("deck");
    for (f32 x : {0.f, 0.5f, 1.f})
        b.point(deck, plank, Vec2d(x, 0.f));
    b.namePoint(deck, "end", 2);
}

void buildPlankByCode(AnimSkeleton& s) {
    const i32 root = s.addBone(StringID("root"));
    const i32 plank = s.addBone(StringID("plank"), root);
    s.setBoneIdentifier(plank, PlankIdentifier);
    s.getRestBone(u32(root)).m_length = 0.f;
    s.getRestBone(u32(plank)).m_posLocal = Vec2d(-4.f, 0.f);
    s.getRestBone(u32(plank)).m_length = 8.f;
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(polylinetest::makeAnimPolyline("deck", 3, PlankIdentifier, {{2, "end"}}));
    s.setPolylineBank(bank);
}

class LoadedSkeletonMoverTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        ASSERT_TRUE(m_disc.setUp("/tmp/zok_skeleton_XXXXXX"));
    }
    void TearDown() override {
        m_disc.tearDown();
        PolylineFixture::TearDown();
    }

    struct Outcome {
        bool stuck = false;
        bool onDeck = false;
        Vec2d pos;
    };
    // A second of frames of a character dropped above the deck of an actor
    // animated by the skeleton.
    Outcome standOn(const AnimSkeleton& skeleton) {
        PolylineComponent_Template tpl;
        tpl.m_polylineParams.push_back(PolylineParameters());
        StickToPolylinePhysComponent_Template moverTpl;
        Actor* owner = new Actor();
        owner->setScale(Vec2d(1.f, 1.f));
        AnimLightComponent* anim = polylinetest::addLoadedAnim(owner, &skeleton);
        PolylineComponent* c = zoktest::addLoadedComponent<PolylineComponent>(*owner, tpl);
        c->onResourceReady();
        c->onBecomeActive();
        Actor* character = new Actor();
        character->setPos(Vec3d(1.f, 3.f, 0.f));
        StickToPolylinePhysComponent* mover =
            zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*character, moverTpl);
        for (int i = 0; i < 60; ++i) {
            skeleton.SetTPause(anim->getBones());
            polylinetest::evaluatePose(anim, skeleton, *owner);
            polylinetest::sendAnimUpdated(owner);
            mover->Update(1.f / 60.f);
        }
        Outcome out;
        out.stuck = mover->isStuck();
        const PolyLine* deck = c->getPolylineFromAnimRef(StringID("deck"));
        out.onDeck = deck && mover->getStickedPolylineRef() == deck->getRef();
        out.pos = character->get2DPos();
        delete character;
        delete owner;
        return out;
    }

    scenetest::CookedDisc m_disc;
};

TEST_F(LoadedSkeletonMoverTest, ACharacterStandsOnThePolylineOfALoadedSkeleton) {
    const char* path = "characters/plank/plank.skl";
    tools::SkeletonBuilder built;
    buildPlank(built);
    ASSERT_TRUE(m_disc.putCooked(path, built.write()));
    AnimSkeleton loaded;
    ASSERT_TRUE(loaded.loadFile(String(path), String("WII"), 0)) << readFailureCauseName(loaded.getLoadFailure().cause);
    AnimPolyline* deck = nullptr;
    ASSERT_TRUE(loaded.getPolyline(StringID("deck"), deck));
    EXPECT_EQ(deck->getPointAt(0).m_bone, loaded.getBoneAt(loaded.getBoneIndex(StringID("plank"))));

    AnimSkeleton byCode;
    buildPlankByCode(byCode);
    const Outcome expected = standOn(byCode);
    ASSERT_TRUE(expected.stuck && expected.onDeck);
    EXPECT_NEAR(expected.pos.y, 0.f, 1.f) << "the character rests on the deck";
    const Outcome got = standOn(loaded);
    EXPECT_TRUE(got.stuck);
    EXPECT_TRUE(got.onDeck);
    EXPECT_NEAR(got.pos.x, expected.pos.x, 1e-4f);
    EXPECT_NEAR(got.pos.y, expected.pos.y, 1e-4f);
}

} // namespace loadedskeletonmovertest
