// The pirate ship's depth fog on real actors, a real camera director and a
// bound child ship: the strength by distance behind the camera's plane, the
// dynamic fog's unpacking and blend, fog-always, the fog passed to a child
// ship, the hit timer on bouncing edges, and the template's and instance's
// records.
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorBind.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/TextureGraphicComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/events/Bor_ShooterEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace piratetest {

using namespace ZOK;

// A camera at z 20; the ship's fog distance 10 (dynamic), so full fog at
// z 10 and below.
class PirateShipTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_camera.reset(new CameraControllerManager());
        m_camera->setCameraView(Vec3d(0.f, 0.f, 20.f), 1.f, Vec3d());
        // A health above zero matters here, because a ship at zero health no longer refreshes its
        // fog.
        m_tpl.m_health = 10;
    }
    void TearDown() override {
        // The actors go first, while the camera they were measured against still exists.
        CreatureFixture::TearDown();
        m_camera.reset();
    }
    // Makes a new actor with a graphic and a ship at the given depth. Earlier ships stay alive,
    // but m_graphic then refers to the graphic of the newest one only. The actor is handed back
    // through the optional pointer.
    Bor_ShooterPirateShipAIComponent* ship(f32 z, Actor** at = nullptr) {
        Actor* a = other(CreatureFaction, Vec2d(0.f, 0.f));
        a->setPos(Vec3d(0.f, 0.f, z));
        // The depth is set besides the position, through Pickable's own function, so that both
        // agree before the ship becomes active.
        a->Pickable::setDepth(z);
        // The graphic is on the actor before the ship component, which tints it.
        m_graphic = zoktest::addLoadedComponent<TextureGraphicComponent>(*a, m_graphicTpl);
        auto* s = zoktest::addLoadedComponent<Bor_ShooterPirateShipAIComponent>(*a, m_tpl);
        s->onBecomeActive();
        if (at)
            *at = a;
        return s;
    }
    static void fog(Bor_ShooterPirateShipAIComponent* s, u32 color, f32 distance) {
        Bor_EventDynamicFogParamSet set;
        // The colour is packed as red, green, blue, alpha from the highest byte down: 0xFF000080
        // is full red with an alpha byte of 0x80.
        set.m_fogColor = color;
        set.m_float = distance;
        s->onEvent(&set);
    }

    std::unique_ptr<CameraControllerManager> m_camera;
    Bor_ShooterPirateShipAIComponent_Template m_tpl;
    TextureGraphicComponent_Template m_graphicTpl;
    TextureGraphicComponent* m_graphic = nullptr;
};

TEST_F(PirateShipTest, TheStrengthGrowsWithTheDistanceBehindTheCamerasPlane) {
    // The strength is (20 - z) / 10, held between 0 and 1. At z 15 that is 0.5; at z 25 it would
    // be -0.5 and becomes 0; at z -40 it would be 6 and becomes 1.
    const struct {
        const char* name;
        f32 z;
        f32 strength;
    } rows[] = {
        {"at the camera's plane", 20.f, 0.f}, {"in front of it", 25.f, 0.f}, {"half-way", 15.f, 0.5f},
        {"at the distance", 10.f, 1.f},       {"beyond it", -40.f, 1.f},
    };
    for (const auto& r : rows) {
        auto* s = ship(r.z);
        fog(s, 0xFF000080u, 10.f);
        EXPECT_FLOAT_EQ(s->getTargetColor().getAlpha(), r.strength) << r.name;
    }
}

TEST_F(PirateShipTest, ADynamicFogIsUnpackedAndBlendedInOverAQuarterSecond) {
    auto* s = ship(15.f);
    EXPECT_FALSE(s->hasDynamicFog());
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getAlpha(), 0.f) << "template colour, fog-always 0: nothing tinted";
    fog(s, 0xFF000080u, 10.f);
    EXPECT_FLOAT_EQ(s->getTargetColor().getRed(), 1.f);
    EXPECT_FLOAT_EQ(s->getTargetColor().getGreen(), 0.f);
    EXPECT_FLOAT_EQ(s->getTargetColor().getBlue(), 0.f);
    // The distance gives (20 - 15) / 10 = 0.5 exactly, while the alpha byte 0x80 would be 128 /
    // 255, about 0.502, so the check tells the two apart.
    EXPECT_FLOAT_EQ(s->getTargetColor().getAlpha(), 0.5f) << "the strength replaces the event's alpha";
    EXPECT_FLOAT_EQ(s->getBlendTimeLeft(), 0.25f);
    f32 lastRed = s->getFogColor().getRed();
    int frames = 0;
    // The exact comparison demands that the blend lands on the target instead of only coming near
    // it. The limit of 30 frames ends the loop if it never does.
    while (s->getFogColor().getRed() != 1.f && frames < 30) {
        s->Update(1.f / 60.f);
        ++frames;
        EXPECT_GE(s->getFogColor().getRed(), lastRed) << "frame " << frames;
        lastRed = s->getFogColor().getRed();
    }
    // t reaches 0.98 at 0.245 s: the fifteenth frame of a sixtieth.
    EXPECT_EQ(frames, 15);
    EXPECT_FLOAT_EQ(s->getFogColor().getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getRed(), 1.f) << "the ship's own look";
}

TEST_F(PirateShipTest, FogAlwaysTintsWithTheTemplateColourAndADeadShipKeepsItsFog) {
    m_tpl.m_fogAlways = 1;
    // The template's colour runs from 0 to 255 per channel and is divided down, so 51 becomes 0.2.
    m_tpl.m_fogColor = Vec3d(255.f, 0.f, 51.f);
    m_tpl.m_fogDistance = 10.f;
    auto* s = ship(15.f);
    EXPECT_FLOAT_EQ(s->getFogColor().getRed(), 1.f);
    EXPECT_FLOAT_EQ(s->getFogColor().getBlue(), 0.2f);
    EXPECT_FLOAT_EQ(s->getFogColor().getAlpha(), 0.5f);
    s->setHealth(0);
    // A depth of 20 is the camera's plane, where the strength would be 0. That the alpha stays at
    // 0.5 shows that a ship at zero health skips the update.
    s->onDepthChanged(15.f, 20.f);
    EXPECT_FLOAT_EQ(s->getFogColor().getAlpha(), 0.5f);
    // A distance of 0 switches the fog off instead of dividing by it.
    s->setHealth(5);
    // The lowest byte is 0xFF, an alpha of 1. With a distance of 0 no strength is computed, so
    // this alpha is kept.
    fog(s, 0x00FF00FFu, 0.f);
    EXPECT_FLOAT_EQ(s->getTargetColor().getAlpha(), 1.f) << "left as unpacked";
}

TEST_F(PirateShipTest, AChildShipTakesTheParentsFogAsItsOwn) {
    Actor* parentActor = nullptr;
    auto* parent = ship(15.f, &parentActor);
    Actor* childActor = nullptr;
    auto* child = ship(15.f, &childActor);
    childActor->createParentBind(0, parentActor, ActorBind::Root, 0, 1, 0, 0);
    // The child is added by hand only if the bind has not listed it already, so it never stands in
    // the list twice.
    bool listed = false;
    for (const ObjectRef& r : parentActor->getBindHandler().getChildren())
        listed = listed || r == childActor->getRef();
    if (!listed)
        parentActor->getBindHandler().addChild(childActor);
    fog(parent, 0xFF000080u, 10.f);
    // Twenty frames are a third of a second, longer than the quarter second of the blend, so the
    // parent's fog has fully arrived by the end. Only the parent is updated.
    for (int i = 0; i < 20; ++i)
        parent->Update(1.f / 60.f);
    EXPECT_TRUE(child->hasDynamicFog());
    EXPECT_FLOAT_EQ(child->getFogDistance(), 10.f);
    EXPECT_NEAR(child->getTargetColor().getRed(), 1.f, 1e-6f);
}

TEST_F(PirateShipTest, TheHitTimerStartsAt99AndNeverPassesIt) {
    auto* s = ship(15.f);
    EXPECT_FLOAT_EQ(s->getTimeSinceHit(), 99.f);
    // A second more would make 100 if the timer were not held at 99.
    s->Update(1.f);
    EXPECT_FLOAT_EQ(s->getTimeSinceHit(), 99.f);
    PunchStim noContact;
    s->processHit(&noContact);
    EXPECT_FLOAT_EQ(s->getTimeSinceHit(), 99.f) << "no contact, no bounce";
}

TEST(PirateShipRecordTest, TheTemplateAndTheInstanceReadTheirFieldsInOrder) {
    Bor_ShooterPirateShipAIComponent_Template written;
    written.m_hitInput = StringID("HitTime");
    written.m_fogAlways = 1;
    written.m_fogColor = Vec3d(10.f, 20.f, 30.f);
    written.m_fogDistance = 12.f;
    ArchiveMemory archive;
    {
        // The writer lives only inside this block and is gone before the archive is rewound for
        // reading.
        CSerializerObjectBinary w(&archive);
        written.SerializeImpl(&w, ESerializeFlag_DataWrite);
    }
    archive.rewindForReading();
    Bor_ShooterPirateShipAIComponent_Template read;
    CSerializerObjectBinary r(&archive);
    read.SerializeImpl(&r, ESerializeFlag_DataRead);
    ASSERT_FALSE(r.hasFailed());
    EXPECT_EQ(read.m_hitInput, StringID("HitTime"));
    EXPECT_EQ(read.m_fogAlways, 1);
    EXPECT_FLOAT_EQ(read.m_fogColor.z, 30.f);
    EXPECT_FLOAT_EQ(read.m_fogDistance, 12.f);
    Bor_ShooterPirateShipAIComponent_Template defaults;
    EXPECT_FLOAT_EQ(defaults.m_fogDistance, 1.f);

    // The instance: with the template's fog only the flag; without it the
    // colour and distance follow.
    for (i32 useTemplate : {1, 0}) {
        Bor_ShooterPirateShipAIComponent out;
        out.m_useTemplateFog = useTemplate;
        out.m_instanceFogColor = Color(0.5f, 0.25f, 0.f, 1.f);
        out.m_instanceFogDistance = 7.f;
        ArchiveMemory a;
        {
            CSerializerObjectBinary w(&a);
            out.SerializeImpl(&w, ESerializeFlag_DataWrite);
        }
        a.rewindForReading();
        Bor_ShooterPirateShipAIComponent in;
        // The reading side starts with the opposite flag, so a value that was not read cannot pass
        // by chance.
        in.m_useTemplateFog = 1 - useTemplate;
        CSerializerObjectBinary rd(&a);
        in.SerializeImpl(&rd, ESerializeFlag_DataRead);
        ASSERT_FALSE(rd.hasFailed());
        // Nothing may be left over: a reader that skipped a colour or distance that was written
        // would leave bytes behind.
        EXPECT_EQ(a.getBytesLeft(), 0u);
        EXPECT_EQ(in.m_useTemplateFog, useTemplate);
        if (!useTemplate) {
            EXPECT_FLOAT_EQ(in.m_instanceFogColor.getGreen(), 0.25f);
            EXPECT_FLOAT_EQ(in.m_instanceFogDistance, 7.f);
        }
    }
}

} // namespace piratetest
