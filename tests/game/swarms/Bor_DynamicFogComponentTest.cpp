// The dynamic fog: its strength over depths behind the camera's focus
// plane, where its parameters come from (template, instance record, set
// event) and when it applies them, the query's answer, the triggered mode
// sending to the linked children (and to its own actor without links), the
// bound children tinted and told, and its records.
#include "game/swarms/Bor_DynamicFogComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace dynamicfogtest {
namespace {

using namespace ZOK;
using Fog = Bor_DynamicFogComponent;

// Records the fog parameters it is sent.
class FogListener : public Actor {
public:
    void onEvent(Event* event) override {
        if (Bor_EventDynamicFogParamSet* set = DynamicCast<Bor_EventDynamicFogParamSet>(event)) {
            ++sets;
            color = set->m_fogColor;
            distance = set->m_float;
        }
        Actor::onEvent(event);
    }
    int sets = 0;
    u32 color = 0;
    f32 distance = 0.f;
};

// A camera at z 20 whose focus plane is 10 in front of it (at z 10), and a
// fogged actor with one graphic.
class DynamicFogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The actors' event registrations go through the events factory.
        GameplayFactoryFiller::fillEventComponents(m_actorsManager.getEventsFactory());
        registerEvents(m_actorsManager.getEventsFactory());
        m_camera.setCameraView(Vec3d(0.f, 0.f, 20.f), 1.f, Vec3d());
        m_camera.setCameraDepth(10.f);
        m_tpl.m_applyByDefault = 1;
        m_tpl.m_fogColor = Color(0.2f, 0.4f, 0.6f, 1.f);
        m_tpl.m_fogDistance = 8.f;
    }
    Fog* makeFog(f32 z) {
        m_actor.setPos(Vec3d(0.f, 0.f, z));
        m_actor.Pickable::setDepth(z); // an actor without a template keeps its depth through setPos
        m_graphic = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, m_graphicTpl);
        return zoktest::addLoadedComponent<Fog>(m_actor, m_tpl);
    }

    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids}; // bound children resolve through ids
    ActorsManager m_actorsManager;
    CameraControllerManager m_camera;
    Bor_DynamicFogComponent_Template m_tpl;
    TextureGraphicComponent_Template m_graphicTpl;
    TextureGraphicComponent* m_graphic = nullptr;
    FogListener m_actor;
};

TEST(DynamicFogStrengthTest, GrowsFromTheFocusPlaneToTheDistanceBehindIt) {
    const struct {
        const char* name;
        f32 z;
        f32 strength;
    } rows[] = {
        {"on the focus plane", 10.f, 0.f}, {"in front of it", 12.f, 0.f}, {"half-way", 6.f, 0.5f},
        {"at the distance", 2.f, 1.f},     {"beyond it", -30.f, 1.f},     {"a quarter", 8.f, 0.25f},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(Fog::strength(row.z, 20.f, 10.f, 8.f), row.strength) << row.name;
}

TEST_F(DynamicFogTest, TheTemplateColourReachesTheGraphicWithTheStrengthAsAlpha) {
    Fog* fog = makeFog(6.f);
    EXPECT_EQ(fog->getGraphicCount(), 1u);
    fog->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(fog->getStrength(), 0.5f);
    const Color& c = m_graphic->getColorFog();
    EXPECT_FLOAT_EQ(c.getRed(), 0.2f);
    EXPECT_FLOAT_EQ(c.getGreen(), 0.4f);
    EXPECT_FLOAT_EQ(c.getBlue(), 0.6f);
    EXPECT_FLOAT_EQ(c.getAlpha(), 0.5f);
}

// A template that disables its actor at each update: the actor is disabled
// and the fog is still computed and applied in the same update.
TEST_F(DynamicFogTest, DisablingTheActorOnUpdateStillAppliesTheFog) {
    m_tpl.m_disableActorOnUpdate = 1;
    Fog* fog = makeFog(6.f);
    ASSERT_TRUE(m_actor.isEnabled());
    fog->Update(1.f / 60.f);
    EXPECT_FALSE(m_actor.isEnabled());
    EXPECT_FLOAT_EQ(fog->getStrength(), 0.5f);
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getBlue(), 0.6f);
}

TEST_F(DynamicFogTest, WithoutApplyingByDefaultNothingChangesUntilASetEventArrives) {
    m_tpl.m_applyByDefault = 0;
    Fog* fog = makeFog(6.f);
    const Color before = m_graphic->getColorFog();
    fog->Update(1.f / 60.f);
    EXPECT_EQ(m_graphic->getColorFog(), before);

    Bor_EventDynamicFogParamSet set;
    set.m_fogColor = 0xFF000080u; // red, alpha 128: replaced by the strength
    set.m_float = 4.f;
    m_actor.onEvent(&set);
    EXPECT_EQ(fog->m_useTemplate, 0);
    EXPECT_FLOAT_EQ(fog->getActiveColor().getRed(), 1.f);
    EXPECT_NEAR(fog->getActiveColor().getAlpha(), 128.f / 255.f, 1e-6f);
    fog->Update(1.f / 60.f);
    // 4 behind the plane with a distance of 4: full.
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getAlpha(), 1.f);
    EXPECT_FLOAT_EQ(m_graphic->getColorFog().getRed(), 1.f);
}

TEST_F(DynamicFogTest, ADistanceOfZeroComputesNothing) {
    m_tpl.m_fogDistance = 0.f;
    Fog* fog = makeFog(-100.f);
    fog->Update(1.f / 60.f);
    EXPECT_EQ(fog->getStrength(), m_tpl.m_fogColor.getAlpha());
}

TEST_F(DynamicFogTest, TheQueryAnswersThePackedActiveParameters) {
    m_tpl.m_applyByDefault = 0; // a query is answered all the same
    makeFog(0.f);
    Bor_EventDynamicFogParamQuery query;
    m_actor.onEvent(&query);
    EXPECT_EQ(query.m_answered, 1u);
    // 0.2, 0.4, 0.6, 1 times 255, truncated: 51, 102, 153, 255 as 0xRRGGBBAA.
    EXPECT_EQ(query.m_fogColor, 0x336699FFu);
    EXPECT_EQ(query.m_float, 8.f);
    // A set event's word comes back as it went in (the round trip).
    Bor_EventDynamicFogParamSet set;
    set.m_fogColor = 0x12345678u;
    set.m_float = 3.f;
    m_actor.onEvent(&set);
    Bor_EventDynamicFogParamQuery again;
    m_actor.onEvent(&again);
    EXPECT_EQ(again.m_fogColor, 0x12345678u);
    EXPECT_EQ(again.m_float, 3.f);
}

TEST_F(DynamicFogTest, BoundChildrenAreTintedAndToldTheParameters) {
    FogListener child;
    TextureGraphicComponent* childGraphic = zoktest::addLoadedComponent<TextureGraphicComponent>(child, m_graphicTpl);
    Fog* fog = makeFog(6.f);
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->m_parentPath.setIdText(String8("parent"));
    child.setParentBind(bind);
    m_actor.getBindHandler().addChild(&child);
    ASSERT_EQ(m_actor.getBindHandler().getChildren().size(), 1u);
    fog->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(childGraphic->getColorFog().getAlpha(), 0.5f);
    EXPECT_EQ(child.sets, 1);
    EXPECT_EQ(child.color, 0x3366997Fu); // alpha 0.5 * 255 = 127
    EXPECT_EQ(child.distance, 8.f);
    child.unbindFromParent(1);
}

TEST_F(DynamicFogTest, TriggeredModeSendsItsParametersAndIgnoresIncomingOnes) {
    m_tpl.m_triggered = 1;
    Fog* fog = makeFog(6.f);
    // Without a link component the parameters go to its own actor, which
    // ignores them: the template stays in use.
    EventTrigger trigger;
    m_actor.onEvent(&trigger);
    EXPECT_EQ(m_actor.sets, 1);
    EXPECT_EQ(m_actor.color, 0x336699FFu);
    EXPECT_EQ(m_actor.distance, 8.f);
    EXPECT_EQ(fog->m_useTemplate, 1);
    Bor_EventDynamicFogParamSet set;
    set.m_fogColor = 0xFFFFFFFFu;
    m_actor.onEvent(&set);
    EXPECT_EQ(fog->m_useTemplate, 1);
}

TEST(DynamicFogRecordTest, TheInstanceRecordUnder0xC3HoldsItsOwnValuesOnlyWithoutTheTemplate) {
    Fog own;
    own.m_useTemplate = 0;
    own.m_color = Color(1.f, 0.f, 0.f, 1.f);
    own.m_distance = 12.f;
    const testsupport::Bytes full = testsupport::writeRecord(own, ESerializeFlag_DataWrite);
    Fog byTemplate;
    const testsupport::Bytes shortRecord = testsupport::writeRecord(byTemplate, ESerializeFlag_DataWrite);
    // The colour (four floats) and the distance only when the template is off.
    ASSERT_EQ(full.size(), shortRecord.size() + 20u);
    EXPECT_EQ(testsupport::be32At(full, full.size() - 24), 0u);
    EXPECT_EQ(testsupport::be32At(shortRecord, shortRecord.size() - 4), 1u);
    Fog read;
    const testsupport::ReadResult r = testsupport::readRecord(read, full.data(), full.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_useTemplate, 0);
    EXPECT_EQ(read.m_color, own.m_color);
    EXPECT_EQ(read.m_distance, 12.f);
    for (size_t cut = shortRecord.size() - 4; cut < full.size(); cut += 4) {
        Fog part;
        EXPECT_TRUE(testsupport::readRecord(part, full.data(), cut).failed) << cut;
    }
    // Under the checkpoint flags nothing of it is written.
    const testsupport::Bytes checkpoint = testsupport::writeRecord(own, ESerializeFlag_CheckpointWrite);
    const testsupport::Bytes checkpointShort = testsupport::writeRecord(byTemplate, ESerializeFlag_CheckpointWrite);
    EXPECT_EQ(checkpoint, checkpointShort);
    EXPECT_EQ(full.size(), checkpoint.size() + 24u);
}

TEST(DynamicFogRecordTest, TheTemplateRecordsFiveFieldsAtTheirDefaults) {
    Bor_DynamicFogComponent_Template tpl;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    ASSERT_GE(bytes.size(), 32u);
    const size_t at = bytes.size() - 32;
    EXPECT_EQ(testsupport::be32At(bytes, at), 0u); // apply by default
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(testsupport::be32At(bytes, at + 4 + 4 * k), 0u); // colour (0, 0, 0, 0)
    EXPECT_EQ(testsupport::be32At(bytes, at + 20), 0x41F00000u);   // 30.0
    EXPECT_EQ(testsupport::be32At(bytes, at + 24), 0u);
    EXPECT_EQ(testsupport::be32At(bytes, at + 28), 0u);
    tpl.m_triggered = 1;
    tpl.m_fogDistance = 5.f;
    const testsupport::Bytes filled = testsupport::writeRecord(tpl);
    Bor_DynamicFogComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, filled.data(), filled.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_triggered, 1);
    EXPECT_EQ(read.m_fogDistance, 5.f);
    for (size_t cut = 0; cut < filled.size(); cut += 3) {
        Bor_DynamicFogComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, filled.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace dynamicfogtest
