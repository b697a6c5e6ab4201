// The moray part's weak point and missiles through the spawner: the weak
// point spawned once, on its bone, following it only while the current step
// names one of the part's bones (the part's own place for a bone the
// skeleton lacks); a missile fired from the part, enabled, given its
// direction, beyond the parts' depth, told its step's region (none here); a splash for each entry into water.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/RegionsManager.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace bossmorayspawntest {

using namespace ZOK;
using Part = Bor_BossMorayBodyPart;
using Moray = Bor_BossMorayAIComponent;

// A missile's stand-in: keeps the region its launch names, as the seeking
// jellyfish does.
class RegionRecorder : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(RegionRecorder, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(RegionRecorder, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(Bor_EventSetMissileRegion::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (const auto* region = DynamicCast<Bor_EventSetMissileRegion>(event)) {
            ++told;
            noRegion = region->m_noRegion;
            named = region->m_region;
        }
    }
    int told = 0;
    i32 noRegion = -1;
    ObjectRef named;
};

class RegionRecorder_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RegionRecorder_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RegionRecorder_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) RegionRecorder(); }
    u32 getComponentClassCRC() const override { return RegionRecorder::GetClassCRCStatic(); }
};

constexpr const char* TobboPath = "actor/moray_tobbo.act";
constexpr const char* MissilePath = "actor/moray_missile.act";
constexpr const char* SplashPath = "actor/moray_splash.act";

class BossMoraySpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
        m_bone = m_skeleton.addBone(StringID("B_Tobbo"), -1);
    }
    void registerClasses() override {
        SpawnFixture::registerClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<RegionRecorder>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<RegionRecorder_Template>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventSetMissileRegion>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        putTemplate(TobboPath, {spawntest::EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate(MissilePath, {spawntest::EventRecorderComponent_Template::CreateNewObjectStatic(),
                                  RegionRecorder_Template::CreateNewObjectStatic()});
        putTemplate(SplashPath, {spawntest::EventRecorderComponent_Template::CreateNewObjectStatic()});
    }
    // The boss at the origin with one part carrying the weak point on
    // "B_Tobbo" and firing missiles; two steps, the first naming the bone.
    Part& part() {
        auto* p = new Bor_BossMorayBodyPart_Template();
        p->m_length = 1.f;
        p->m_tobboPath = Path(TobboPath);
        p->m_tobboBones.push_back(StringID("B_Tobbo"));
        p->m_missilePath = Path(MissilePath);
        m_tpl.m_parts.push_back(p);
        m_tpl.onTemplateLoaded();
        m_boss = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        m_moray = zoktest::addLoadedComponent<Moray>(*m_boss, m_tpl);
        for (const char* bone : {"B_Tobbo", ""}) {
            Moray::Sequence step;
            if (*bone)
                step.m_tobboBone = StringID(bone);
            m_moray->getSequences().push_back(step);
        }
        m_partActor = place<Actor>(Vec3d(2.f, 1.f, 0.5f));
        m_partActor->Pickable::setDepth(0.5f);
        m_partActor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_light = new AnimLightComponent();
        m_partActor->addComponent(m_light);
        m_light->setActor(m_partActor);
        m_light->setSkeleton(&m_skeleton);
        m_light->setLoaded(1);
        setBone(Vec2d(3.f, 4.f), Vec2d(3.f, 5.f));
        Part* part = static_cast<Part*>(m_moray->getLivePart(0));
        part->m_renderKind = BodyPartRender_Actor;
        part->m_actorRenderer.setSpawnedActor(m_partActor->getRef());
        part->m_actorRenderer.validate();
        return *part;
    }
    void setBone(const Vec2d& from, const Vec2d& to) {
        m_light->getBones()[u32(m_bone)].m_pos = from;
        m_light->getBones()[u32(m_bone)].m_posEnd = to;
    }
    void trigger() {
        EventTrigger t;
        t.m_activated = 1;
        m_boss->onEvent(&t);
    }
    u32 count(const char* path) const {
        u32 n = 0;
        for (Actor* a : scene()->getActors())
            n += a->getTemplatePath() && *a->getTemplatePath() == Path(path) ? 1 : 0;
        return n;
    }

    Bor_BossMorayAIComponent_Template m_tpl;
    AnimSkeleton m_skeleton;
    i32 m_bone = -1;
    Actor* m_boss = nullptr;
    Moray* m_moray = nullptr;
    Actor* m_partActor = nullptr;
    AnimLightComponent* m_light = nullptr;
};

TEST_F(BossMoraySpawnTest, TheWeakPointIsSpawnedOnceOnItsBoneAndFollowsItOnlyInAStepNamingIt) {
    Part& p = part();
    // Before the first step no bone is named: nothing is spawned.
    p.updateTobbo();
    flush();
    EXPECT_EQ(count(TobboPath), 0u);
    trigger();
    p.updateTobbo();
    flush();
    ASSERT_EQ(count(TobboPath), 1u);
    Actor* tobbo = p.getTobbo().getActor();
    ASSERT_NE(tobbo, nullptr);
    // At the bone's start, just in front of the part; the bone points up,
    // so its angle pi/2 turned back by pi/2.
    EXPECT_FLOAT_EQ(tobbo->getPos().x, 3.f);
    EXPECT_FLOAT_EQ(tobbo->getPos().y, 4.f);
    EXPECT_NEAR(tobbo->getPos().z, m_partActor->getDepth() + 0.002f, 1e-6f);
    EXPECT_NEAR(tobbo->getAngle(), 0.f, 1e-5f);
    // It follows the bone, and is never spawned again.
    setBone(Vec2d(-1.f, 2.f), Vec2d(-2.f, 2.f));
    p.updateTobbo();
    flush();
    EXPECT_EQ(count(TobboPath), 1u);
    EXPECT_FLOAT_EQ(tobbo->getPos().x, -1.f);
    // Pointing left (y 0, not above 0): -pi, turned back by pi/2.
    EXPECT_NEAR(tobbo->getAngle(), -MTH_PI - MTH_PIBY2, 1e-5f);
    // A step that names no bone of the part: it stays where it was.
    trigger();
    setBone(Vec2d(7.f, 7.f), Vec2d(7.f, 8.f));
    p.updateTobbo();
    EXPECT_FLOAT_EQ(tobbo->getPos().x, -1.f);
}

TEST_F(BossMoraySpawnTest, ABoneTheSkeletonLacksGivesThePartsOwnPlace) {
    Part& p = part();
    Vec3d pos(9.f, 9.f, 9.f);
    f32 angle = 9.f;
    p.getBoneCoord(StringID("B_Missing"), pos, angle);
    EXPECT_FLOAT_EQ(pos.x, 2.f);
    EXPECT_FLOAT_EQ(pos.y, 1.f);
    EXPECT_FLOAT_EQ(angle, m_partActor->getAngle());
    // A bone of no length points nowhere: acos(0) made negative, -pi/2.
    setBone(Vec2d(1.f, 1.f), Vec2d(1.f, 1.f));
    p.getBoneCoord(StringID("B_Tobbo"), pos, angle);
    EXPECT_NEAR(angle, -MTH_PIBY2, 1e-5f);
}

TEST_F(BossMoraySpawnTest, AMissileIsFiredOnceEnabledBeyondThePartsDepth) {
    Part& p = part();
    trigger();
    Bor_EventBossMorayFireMissile fire;
    fire.m_missile = 0;
    p.onEvent(&fire);
    EXPECT_EQ(p.getPendingState(), Part::State_FireMissile);
    p.update(1.f / 60.f);
    flush();
    ASSERT_EQ(count(MissilePath), 1u);
    ASSERT_EQ(p.getMissiles().size(), 1u);
    Actor* missile = p.getMissiles()[0].getActor();
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->isEnabled());
    // Beyond every part's depth: the snake's step, twice the live count.
    EXPECT_NEAR(missile->getPos().z, m_partActor->getPos().z + m_tpl.m_depthStep * 2.f, 1e-6f);
    // The step names no missile region: the missile is told it has none.
    const RegionRecorder* told = missile->GetComponent<RegionRecorder>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->told, 1);
    EXPECT_EQ(told->noRegion, 1);
    EXPECT_FALSE(told->named.isValid());
    // No second missile without a second request.
    p.update(1.f / 60.f);
    flush();
    EXPECT_EQ(count(MissilePath), 1u);
}

TEST_F(BossMoraySpawnTest, EachEntryOfTheHeadIntoWaterSpawnsOneSplash) {
    RegionsManager regions;
    std::unique_ptr<PolyLine> pool(new PolyLine());
    for (const Vec2d& v : {Vec2d(0.f, -4.f), Vec2d(8.f, -4.f), Vec2d(8.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -4.f)})
        pool->addPoint(v);
    pool->setLoop(1);
    pool->forceRecomputeData();
    pool->onAddedToScene(scene());
    regions.addRegion(pool->getRef(), StringID(Moray::WaterRegionType), DepthRange(0.f));
    m_tpl.m_splashPath = Path(SplashPath);
    part();
    const struct {
        Vec2d at;
        u32 splashes;
    } path[] = {{Vec2d(4.f, 2.f), 0},
                {Vec2d(4.f, -2.f), 1},
                {Vec2d(5.f, -3.f), 1},
                {Vec2d(4.f, 2.f), 1},
                {Vec2d(4.f, -2.f), 2}};
    for (const auto& step : path) {
        m_boss->setPos(Vec3d(step.at.x, step.at.y, 0.f));
        m_moray->updateSplashFX();
        flush();
        EXPECT_EQ(count(SplashPath), step.splashes) << step.at.x << " " << step.at.y;
    }
    EXPECT_EQ(m_moray->getSplashCount(), 2u);
}

} // namespace bossmorayspawntest
