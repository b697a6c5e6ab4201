// The lightning generator: the orientation cursor with a zero range and
// with a range on an unflipped and a flipped actor (an aim up and an aim
// down as far from ahead give one cursor; bounds 0 .. pi/2 and an aim half
// up give 0.5; a flipped actor's bounds turn by half a turn), the aim
// between the two bones written on both animations, taken once per
// activation or every frame, and no aim with no child or two; the
// template's record.
#include "game/procedural/Bor_LightningGeneratorAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace lightninggeneratortest {
namespace {

using namespace ZOK;
typedef Bor_LightningGeneratorAIComponent G;
typedef Bor_LightningGeneratorAIComponent_Template T;

const StringID CursorInput("aimCursor");

class LightningGeneratorTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_skeleton.reset(new AnimSkeleton());
        const i32 root = m_skeleton->addBone(StringID("root"));
        m_skeleton->addBone(StringID("aim"), root);
        m_tpl.m_aimBone = StringID("aim");
        m_tpl.m_cursorInput = CursorInput;
        m_tpl.m_cursorMinAngle = -MTH_PI / 2.f;
        m_tpl.m_cursorMaxAngle = MTH_PI / 2.f;
    }
    void TearDown() override {
        m_actors.clear();
        m_skeleton.reset();
        CreatureFixture::TearDown();
    }
    // An actor at pos whose animation has the aim bone at pos + bone and the
    // cursor input.
    Actor* animated(Vec2d pos, Vec2d bone, bool flipped = false) {
        m_actors.emplace_back(new Actor());
        Actor* a = m_actors.back().get();
        a->setPos(Vec3d(pos.x, pos.y, 0.f));
        a->setFlipped(flipped ? 1 : 0);
        a->setFlag(Pickable::Flag_PhysicalReady, true);
        auto* anim = new AnimatedComponent();
        a->addComponent(anim);
        anim->setSkeleton(m_skeleton.get());
        anim->setLoaded(1);
        anim->getBones()[1].m_pos = pos + bone;
        anim->getInputs().push_back(Input(CursorInput, InputType_F32));
        anim->getInputs()[0].setValue(-1.f); // not written yet
        return a;
    }
    G* generator(Actor* a) {
        G* g = zoktest::addLoadedComponent<G>(*a, m_tpl);
        g->onBecomeActive();
        return g;
    }
    // The child carried by the parent, as a spawner binds its spawnee.
    static void bindTo(Actor* parent, Actor* child) {
        child->setParentBind(ActorBind::CreateNewObjectStatic());
        parent->getBindHandler().addChild(child);
    }
    static f32 inputOf(Actor* a) { return a->GetComponent<AnimatedComponent>()->getInputs()[0].getF32(); }

    T m_tpl;
    std::unique_ptr<AnimSkeleton> m_skeleton;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

TEST_F(LightningGeneratorTest, TheOrientationCursor) {
    struct Row {
        const char* name;
        f32 min, max;
        bool flipped;
        f32 angle;
        Vec2d d;
        f32 want;
    };
    const f32 q = MTH_PI / 2.f;
    const Row rows[] = {
        {"zero range", 0.f, 0.f, false, 0.f, Vec2d(0.f, 1.f), 0.f},
        {"zero range, any aim", 0.3f, 0.3f, false, 0.f, Vec2d(1.f, 0.f), 0.f},
        // Bounds 0 .. pi/2, facing +x, aimed half up: the angle pi/4 from
        // the facing, made negative (the aim turns counter-clockwise) and
        // back by the side's sign (the aim lies away from S = (0, -1)).
        {"one-sided bounds, aimed half up", 0.f, q, false, 0.f, Vec2d(0.70710678f, 0.70710678f), 0.5f},
        {"one-sided bounds, aimed half down: the same size", 0.f, q, false, 0.f, Vec2d(0.70710678f, -0.70710678f),
         0.5f},
        {"one-sided bounds, aimed ahead: at min", 0.f, q, false, 0.f, Vec2d(1.f, 0.f), 1.f},
        {"one-sided bounds, aimed up: at max", 0.f, q, false, 0.f, Vec2d(0.f, 1.f), 0.f},
        {"straight ahead", -q, q, false, 0.f, Vec2d(1.f, 0.f), 0.5f},
        {"aimed half up", -q, q, false, 0.f, Vec2d(0.70710678f, 0.70710678f), 0.25f},
        {"aimed half down", -q, q, false, 0.f, Vec2d(0.70710678f, -0.70710678f), 0.25f},
        {"aimed up", -q, q, false, 0.f, Vec2d(0.f, 1.f), 0.f},
        {"aimed down", -q, q, false, 0.f, Vec2d(0.f, -1.f), 0.f},
        {"aimed back and up: clamped to max", -q, q, false, 0.f, Vec2d(-0.70710678f, 0.70710678f), 0.f},
        {"a turned actor aiming along itself", -q, q, false, q, Vec2d(0.f, 1.f), 0.5f},
        {"a turned actor aiming to its left", -q, q, false, q, Vec2d(-1.f, 0.f), 0.f},
        // Flipped: the facing vector stays (cos a, sin a), the bounds turn
        // by half a turn (-pi/2 .. pi/2 becomes pi/2 .. -pi/2) and S
        // turns round; the angle is then never above 0.
        {"flipped, aimed along its facing vector", -q, q, true, 0.f, Vec2d(1.f, 0.f), 0.f},
        {"flipped, aimed up", -q, q, true, 0.f, Vec2d(0.f, 1.f), 0.f},
        {"flipped, aimed down", -q, q, true, 0.f, Vec2d(0.f, -1.f), 0.f},
        {"flipped, aimed half up the way it looks", -q, q, true, 0.f, Vec2d(-0.70710678f, 0.70710678f), -0.25f},
        {"flipped, aimed the way it looks", -q, q, true, 0.f, Vec2d(-1.f, 0.f), -0.5f},
        {"flipped, one-sided bounds, aimed half up the way it looks", 0.f, q, true, 0.f,
         Vec2d(-0.70710678f, 0.70710678f), -1.f / 6.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_cursorMinAngle = row.min;
        m_tpl.m_cursorMaxAngle = row.max;
        Actor* a = animated(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), row.flipped);
        a->setAngle(row.angle);
        G* g = generator(a);
        EXPECT_NEAR(g->computeOrientationCursor(a, row.d), row.want, 1e-4f);
    }
}

TEST_F(LightningGeneratorTest, TheAimReachesBothAnimationsOncePerActivationOrEveryFrame) {
    for (int continuous : {0, 1}) {
        SCOPED_TRACE(continuous);
        m_tpl.m_continuousAim = continuous;
        Actor* gen = animated(Vec2d(0.f, 0.f), Vec2d(0.f, 1.f));
        Actor* bolt = animated(Vec2d(5.f, 1.f), Vec2d(0.f, 0.f)); // its bone level with the generator's
        G* g = generator(gen);
        bindTo(gen, bolt);
        bolt->GetComponent<AnimatedComponent>()->getBones()[1].m_pos = Vec2d(5.f, 1.f);
        g->Update(0.1f);
        EXPECT_TRUE(g->isAimed());
        EXPECT_EQ(g->getAimBoneIndex(), 1);
        EXPECT_NEAR(g->getCursor(), 0.5f, 1e-4f) << "aimed straight ahead";
        EXPECT_NEAR(inputOf(bolt), 0.f, 1e-4f) << "the bolt aims back at the generator: clamped to its max";
        g->updateAnimInput();
        EXPECT_NEAR(inputOf(gen), 0.5f, 1e-4f);
        // The bolt's bone moves up: only a continuous aim sees it.
        bolt->GetComponent<AnimatedComponent>()->getBones()[1].m_pos = Vec2d(1.f, 2.f);
        g->Update(0.1f);
        EXPECT_NEAR(g->getCursor(), continuous ? 0.25f : 0.5f, 1e-4f);
        // A new activation takes the aim again.
        g->onBecomeActive();
        EXPECT_FALSE(g->isAimed());
        g->Update(0.1f);
        EXPECT_NEAR(g->getCursor(), 0.25f, 1e-4f);
    }
}

TEST_F(LightningGeneratorTest, NoChildOrTwoChildrenSetNoCursor) {
    for (int children : {0, 2}) {
        SCOPED_TRACE(children);
        Actor* gen = animated(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
        G* g = generator(gen);
        std::vector<Actor*> bolts;
        for (int i = 0; i < children; ++i) {
            bolts.push_back(animated(Vec2d(0.f, 3.f + f32(i)), Vec2d(0.f, 0.f)));
            bindTo(gen, bolts.back());
        }
        g->Update(0.1f);
        EXPECT_FALSE(g->isAimed());
        EXPECT_EQ(g->getCursor(), 0.f);
        for (Actor* b : bolts)
            EXPECT_EQ(inputOf(b), -1.f) << "untouched";
    }
}

TEST_F(LightningGeneratorTest, ASpawneeIsBoundWhereItStandsOnceAndThenAimed) {
    Actor* gen = animated(Vec2d(2.f, 3.f), Vec2d(0.f, 0.f));
    G* g = generator(gen);
    Actor* bolt = animated(Vec2d(2.f, 1.f), Vec2d(0.f, 0.f));
    bolt->GetComponent<AnimatedComponent>()->getBones()[1].m_pos = Vec2d(2.f, 1.f);
    g->bindSpawnee(nullptr);
    g->bindSpawnee(gen); // never itself
    EXPECT_EQ(gen->getBindHandler().getChildCount(), 0u);
    EXPECT_EQ(gen->getParentBind(), nullptr);
    g->bindSpawnee(bolt);
    g->bindSpawnee(bolt); // already its child: kept as it is
    ASSERT_EQ(gen->getBindHandler().getChildCount(), 1u);
    EXPECT_EQ(bolt->getBoundParent(), gen);
    EXPECT_NEAR(bolt->getPos().x, 2.f, 1e-4f) << "where it stood";
    EXPECT_NEAR(bolt->getPos().y, 1.f, 1e-4f);
    g->Update(0.1f);
    EXPECT_TRUE(g->isAimed());
    EXPECT_NEAR(g->getCursor(), 0.f, 1e-4f) << "aimed straight down";
    EXPECT_NEAR(inputOf(bolt), 0.f, 1e-4f) << "the bolt aims straight up, back at it: as far from ahead";
}

// --- the template --------------------------------------------------------------------------

class LightningGeneratorTemplateTest : public gametemplates::GameTemplateDatabaseFixture {};

TEST_F(LightningGeneratorTemplateTest, ItsFiveFieldsFollowTheSpawnersAndACutFileFails) {
    const T d;
    EXPECT_FALSE(d.m_aimBone.isValid());
    EXPECT_EQ(d.m_cursorMinAngle, 0.f);
    EXPECT_EQ(d.m_cursorMaxAngle, 0.f);
    EXPECT_FALSE(d.m_cursorInput.isValid());
    EXPECT_EQ(d.m_continuousAim, 0);
    T* t = T::CreateNewObjectStatic();
    t->m_preSpawnTime = 0.75f;
    t->m_aimBone = StringID("B_Aim");
    t->m_cursorMinAngle = -0.5f;
    t->m_cursorMaxAngle = 1.25f;
    t->m_cursorInput = StringID("cursor");
    t->m_continuousAim = 1;
    const std::vector<u8> bytes = gametest::templateBytes(t);
    const T* b = load<T>("world/lightning/generator.act", bytes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_preSpawnTime, 0.75f);
    EXPECT_EQ(b->m_aimBone, StringID("B_Aim"));
    EXPECT_EQ(b->m_cursorMinAngle, -0.5f);
    EXPECT_EQ(b->m_cursorMaxAngle, 1.25f);
    EXPECT_EQ(b->m_cursorInput, StringID("cursor"));
    EXPECT_EQ(b->m_continuousAim, 1);
    for (size_t cut : {size_t(2), size_t(6), size_t(10), size_t(14), size_t(18), size_t(22)})
        expectLoadFails(("world/lightning/gcut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace lightninggeneratortest
