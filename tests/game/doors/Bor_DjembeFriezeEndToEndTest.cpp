// The drum-skin frieze built by the real frieze builder on a drum material
// of the template database: its membrane in the static mesh's second
// element, a character landing on it kicking it up, the membrane's rise and
// fall written into that element over the frieze's updates, the first hub
// that registered told of the hit, a character blocked by a drum wall asked
// its hit type for the hub, and no kick on a frieze whose mesh has one
// element.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/doors/Bor_DjembeFriezePlugin.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/registration/Bor_Registration.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/gameplay/physics/MaterialMoverTestSupport.h"

namespace djembeendtoend {
namespace {

using namespace ZOK;
typedef Bor_DjembeFriezePlugin P;

// A hub: counts the notifications it hears, with their last flag.
class HubLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (const auto* n = DynamicCast<Bor_EventNotifyBubblePrizeHub>(e)) {
            ++count;
            flag = n->m_flag;
            sender = n->getSender();
        }
    }
    int count = 0;
    u32 flag = 99;
    ObjectRef sender;
};

// A character that answers the hit-type query.
class HitTypeAnswer final : public IEventListener {
public:
    explicit HitTypeAnswer(i32 type) : m_type(type) {}
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryHitType>(e)) {
            q->m_hitType = m_type;
            ++asked;
        }
    }
    i32 m_type;
    int asked = 0;
};

class DrumFrieze : public movertest::MaterialMoverFixture {
protected:
    void SetUp() override {
        MaterialMoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
        FriezePluginRegistry::instance().registerPlugin(StringID("djembe"), &P::creationFunction);
        m_resources = new ResourceManager();
        Bor_GameMaterial_Template skin;
        skin.m_drumParam = 1.f;
        material("world/drum.gmt", skin);
        config("fcg/drum.fcg", true);
        config("fcg/drum_plain.fcg", false);
    }
    void TearDown() override {
        clearAll();
        for (Frise* f : m_friezes) {
            f->onBecomeInactive();
            m_scene.unregisterPickable(f, 1);
        }
        m_scene.flushPending(0);
        for (Actor* a : m_hubs)
            delete a;
        m_resources->flushPendingOps();
        delete m_resources;
        MaterialMoverFixture::TearDown();
    }
    // A Generic configuration with its collision along the points, on the
    // drum material, naming the drum plugin; with the membrane's texture as
    // its second, or without one.
    void config(const char* path, bool membraneTexture) {
        ResourceID id = m_resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path(path));
        FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
        c->m_buildMethod = FriseConfig::Build_Generic;
        c->m_textureConfigs.resize(membraneTexture ? 2 : 1);
        c->m_textureConfigs[0].m_path = String("tex/a.tga");
        c->m_textureConfigs[0].m_collision.m_build = 1;
        c->m_textureConfigs[0].m_collision.m_offset = 0.5f;
        if (membraneTexture)
            c->m_textureConfigs[1].m_path = String("tex/skin.tga");
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_collision.m_build = 1;
        c->m_collision.m_extremityStart = Vec2d(3.40282347e+38f, 0.f);
        c->m_collision.m_extremityStop = Vec2d(3.40282347e+38f, 0.f);
        c->m_gameMaterial = Path("world/drum.gmt");
        c->m_pluginName = StringID("djembe");
        c->m_isLoaded = 1;
    }
    // A built, active frieze of the scene, from (10, 2) to (14, 2) unless
    // told otherwise.
    Frise* frieze(const char* path, const Vec2d& from = Vec2d(10.f, 2.f), const Vec2d& to = Vec2d(14.f, 2.f)) {
        Frise* f = new Frise();
        f->getPointsList().addPoint(from);
        f->getPointsList().addPoint(to);
        f->setFriseConfig(Path(path));
        m_scene.registerPickable(f);
        m_scene.flushPending(0);
        f->forceRecomputeData();
        f->onBecomeActive();
        m_friezes.push_back(f);
        return f;
    }
    Actor* hub(HubLog& log) {
        Actor* a = new Actor();
        a->registerEvent(Bor_EventNotifyBubblePrizeHub::GetClassCRCStatic(), &log);
        m_hubs.push_back(a);
        return a;
    }
    static void registerHub(Frise& f, Actor& hubActor) {
        Bor_EventRegisterBubblePrizeHub e;
        e.setSender(hubActor.getRef());
        f.onEvent(&e);
    }
    // n frames of the mover and the frieze.
    void run(Frise& f, int n) {
        for (int i = 0; i < n; ++i) {
            m_mover->Update(1.f / 60.f);
            f.update(1.f / 60.f);
        }
    }
    static P& plugin(Frise& f) { return *static_cast<P*>(f.getPlugin()); }
    static f32 elementParam(Frise& f) { return f.getMeshStaticData()->m_mesh.m_elements[1].m_material.m_params[0]; }

    FriezeRenderer m_renderer;
    ResourceManager* m_resources = nullptr;
    std::vector<Frise*> m_friezes;
    std::vector<Actor*> m_hubs;
};

TEST_F(DrumFrieze, TheBuilderGivesTheDrumSegmentItsMembraneInTheSecondElement) {
    Frise* f = frieze("fcg/drum.fcg");
    ASSERT_NE(f->getPlugin(), nullptr);
    EXPECT_EQ(plugin(*f).getSkinCount(), 1u);
    const FriezeMeshStaticData* data = f->getMeshStaticData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->m_mesh.m_elements.size(), 2u);
    const ZOK_MeshElement& skin = data->m_mesh.m_elements[1];
    EXPECT_EQ(skin.m_count, 3u * 2u * P::QuadsPerSkin) << "124 triangles";
    // The membrane stands on the segment in the frieze's own space: 4 long,
    // 1 high (the defaults), whatever the frieze's place in the world.
    const u16* indices = static_cast<const u16*>(skin.m_indexBuffer->m_data);
    const VertexPCT* v = static_cast<const VertexPCT*>(data->m_mesh.m_vertexBuffer->m_data);
    Vec2d lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (u32 i = 0; i < skin.m_count; ++i) {
        const Vec3d& p = v[indices[i]].m_pos;
        lo = Vec2d(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vec2d(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const Vec3d origin = f->getPos();
    EXPECT_NEAR(lo.x + origin.x, 10.f, 1e-4f);
    EXPECT_NEAR(hi.x + origin.x, 14.f, 1e-4f);
    EXPECT_NEAR(lo.y + origin.y, 2.f, 1e-4f);
    EXPECT_NEAR(hi.y + origin.y, 3.f, 1e-4f);
}

TEST_F(DrumFrieze, ALandingKicksTheMembraneUpItFallsBackAndOnlyTheFirstHubHears) {
    Frise* f = frieze("fcg/drum.fcg");
    HubLog first, second;
    Actor* firstHub = hub(first);
    Actor* secondHub = hub(second);
    registerHub(*f, *firstHub);
    registerHub(*f, *secondHub);
    EXPECT_EQ(plugin(*f).getHub(), firstHub->getRef());
    mover(Vec2d(12.f, 3.5f));
    m_mover->forceFindStickEdge();
    run(*f, 1);
    EXPECT_EQ(plugin(*f).getSkinOffset(), 0.f);
    int landedAt = -1;
    for (int i = 0; i < 120 && landedAt < 0; ++i) {
        run(*f, 1);
        if (m_mover->isStuck())
            landedAt = i;
    }
    ASSERT_GE(landedAt, 0) << "the character lands on the drum";
    EXPECT_EQ(first.count, 1) << "told of the landing";
    EXPECT_EQ(first.flag, 0u) << "a character without a hit type";
    EXPECT_EQ(first.sender, f->getRef());
    EXPECT_EQ(second.count, 0) << "registered second";
    // The membrane rises to 1 in about half a second, stays a moment, then
    // falls back to 0 about two seconds later, the mesh's element following.
    f32 last = plugin(*f).getSkinOffset();
    int up = 0;
    while (plugin(*f).getSkinOffset() < 1.f && up < 120) {
        run(*f, 1);
        EXPECT_GE(plugin(*f).getSkinOffset(), last);
        last = plugin(*f).getSkinOffset();
        EXPECT_EQ(elementParam(*f), last);
        ++up;
    }
    EXPECT_EQ(plugin(*f).getSkinOffset(), 1.f);
    EXPECT_GE(up, 26);
    EXPECT_LE(up, 33);
    int down = 0;
    while (plugin(*f).getSkinOffset() > 0.f && down < 300) {
        run(*f, 1);
        EXPECT_LE(plugin(*f).getSkinOffset(), last);
        last = plugin(*f).getSkinOffset();
        ++down;
    }
    EXPECT_EQ(plugin(*f).getSkinOffset(), 0.f);
    EXPECT_EQ(elementParam(*f), 0.f);
    EXPECT_GE(down, 110);
    EXPECT_LE(down, 130);
    EXPECT_EQ(first.count, 1) << "standing on it is no new hit";
}

TEST_F(DrumFrieze, AFriezeWithOneMeshElementGetsNoKickButItsHubHears) {
    Frise* f = frieze("fcg/drum_plain.fcg");
    ASSERT_NE(f->getPlugin(), nullptr);
    ASSERT_NE(f->getMeshStaticData(), nullptr);
    EXPECT_EQ(f->getMeshStaticData()->m_mesh.m_elements.size(), 1u);
    EXPECT_EQ(plugin(*f).getSkinCount(), 0u) << "no membrane texture, no membrane";
    HubLog log;
    registerHub(*f, *hub(log));
    mover(Vec2d(12.f, 3.5f));
    m_mover->forceFindStickEdge();
    run(*f, 90);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(plugin(*f).getSkinSpeed(), 0.f);
    EXPECT_EQ(plugin(*f).getSkinOffset(), 0.f);
}

TEST_F(DrumFrieze, ACharacterBlockedByADrumWallIsAskedItsHitTypeForTheHub) {
    // A plain ground, and a drum wall standing on it across the way.
    line({Vec2d(0.f, 0.f), Vec2d(20.f, 0.f)});
    Frise* f = frieze("fcg/drum.fcg", Vec2d(10.f, 0.f), Vec2d(10.f, 6.f));
    HubLog log;
    registerHub(*f, *hub(log));
    mover(Vec2d(8.f, 1.f));
    HitTypeAnswer answer(1);
    m_moverActor->registerEvent(Bor_EventQueryHitType::GetClassCRCStatic(), &answer);
    m_mover->forceFindStickEdge();
    m_mover->setFrictionMultiplier(Ice);
    m_mover->setSpeed(Vec2d(6.f, 0.f));
    run(*f, 60);
    EXPECT_LT(m_moverActor->get2DPos().x, 10.f) << "the wall blocked it";
    ASSERT_GE(log.count, 1) << "the block reached the hub";
    EXPECT_GE(answer.asked, 1) << "the blocked character was asked";
    EXPECT_EQ(log.flag, 1u) << "it answered hit type 1";
    EXPECT_TRUE(plugin(*f).getSkinSpeed() != 0.f || plugin(*f).getSkinOffset() > 0.f) << "the wall's skin kicked";
}

} // namespace
} // namespace djembeendtoend
