// The angler fish's light on the frame line: on where the light sits while
// the fish carries it, off at the fish once it has let it go or never had
// one, nothing without an angler fish.
#include "app/demo/bestiary/DemoAnglerLightField.h"

#include <gtest/gtest.h>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/enemies/Bor_AnglerFishAIComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace anglerlightfieldtest {
namespace {

using namespace ZOK;
namespace field = demoanglerlightfield;

// The same path is used to register the light's template and in the fish's template, so the fish
// can find its light.
constexpr const char* LightPath = "actor/field_light.act";

// A behavior with an empty activation, standing in for the fish's real ones so that nothing but
// the AI component and the light affects the result.
class FieldIdle : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(FieldIdle, AIBehavior)

public:
    // Instances come from the template's createAIBehavior, so this returns no object.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
// Serves as both the default and the death behavior of the fish's template.
class FieldIdle_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(FieldIdle_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(FieldIdle_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) FieldIdle(); }
};

// Puts an angler fish with a light into the spawn fixture's world. The light's template is
// registered along with the base fixture's, and m_tpl is filled in SetUp, before a test builds the
// fish.
class AnglerLightFieldTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void putTemplates() override {
        GameSpawnRoadFixture::putTemplates();
        putTemplate(LightPath, {Bor_AbyssLightComponent_Template::CreateNewObjectStatic()});
    }
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_tpl.m_defaultBehavior = new FieldIdle_Template();
        m_tpl.m_deathBehavior = new FieldIdle_Template();
        m_tpl.m_lightPath = Path(LightPath);
    }
    // Places the fish at (2, 3), loads its AI from m_tpl and activates it. A test that changes
    // m_tpl must do so before this call.
    Bor_AnglerFishAIComponent* angler() {
        m_fish = place<Actor>(Vec3d(2.f, 3.f, 0.f));
        Bor_AnglerFishAIComponent* ai = zoktest::addLoadedComponent<Bor_AnglerFishAIComponent>(*m_fish, m_tpl);
        ai->onBecomeActive();
        return ai;
    }

    // A fresh fixture is made for each test, so a change here stays within that test.
    Bor_AnglerFishAIComponent_Template m_tpl;
    // Null until angler() has run.
    Actor* m_fish = nullptr;
};

TEST_F(AnglerLightFieldTest, OnWhereTheLightSitsThenOffAtTheFishOnceLetGo) {
    Bor_AnglerFishAIComponent* ai = angler();
    Actor* light = AIUtils::getActor(ai->getLightRef());
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(field::carriesLight(m_fish));
    EXPECT_EQ(field::frameText(m_fish), "angler light on at 2.00 3.00");
    m_fish->setPos(Vec3d(-1.5f, 4.25f, 0.f));
    // The light is expected at the fish's new place after this update, which is why it comes
    // before the text is read.
    ai->Update(1.f / 60.f);
    EXPECT_EQ(field::frameText(m_fish), "angler light on at -1.50 4.25");
    ai->startDeath();
    // Moved after the death starts and without an update, so the text must come from the fish's
    // own position and not from where the light was.
    m_fish->setPos(Vec3d(0.f, 1.f, 0.f));
    EXPECT_FALSE(field::carriesLight(m_fish));
    EXPECT_EQ(field::frameText(m_fish), "angler light off at 0.00 1.00");
}

TEST_F(AnglerLightFieldTest, OffWithoutALightAndNothingWithoutAnAnglerFish) {
    // An empty path means no light is spawned: the fish still gets a field, but it reads off.
    m_tpl.m_lightPath = Path();
    angler();
    EXPECT_FALSE(field::carriesLight(m_fish));
    EXPECT_EQ(field::frameText(m_fish), "angler light off at 2.00 3.00");
    // An actor without the AI component, like a null actor, gives an empty text instead of an off
    // light.
    Actor* bare = place<Actor>(Vec3d(1.f, 1.f, 0.f));
    EXPECT_EQ(field::frameText(bare), "");
    EXPECT_EQ(field::frameText(nullptr), "");
    EXPECT_FALSE(field::carriesLight(nullptr));
}

} // namespace
} // namespace anglerlightfieldtest
