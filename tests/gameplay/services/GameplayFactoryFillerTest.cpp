// The generic registration: every small engine component and its template
// can be made by class CRC from the factories that read them.
#include "gameplay/services/GameplayFactoryFiller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;

// Two factories are filled on their own, without the actor manager or template database, and each
// row of the table is checked from both ends: the component id must make an object that reports
// that id, and the template id must make a template that names the same component id. A pair whose
// halves are each registered but do not belong together therefore still fails.
TEST(GameplayFactoryFillerTest, TheSmallComponentsAndTheirTemplatesAreRegistered) {
    // Both component fillers write into this one factory, so the table below does not say which of
    // the two registers a given class. Moving a class from one filler to the other leaves this
    // test passing.
    ObjectFactory components;
    GameplayFactoryFiller::fillEngineComponents(components);
    GameplayFactoryFiller::fillGameplayComponents(components);
    ObjectFactory templates;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    // One pair of ids: component is looked up in the component factory and tpl in the template
    // factory, never the other way round.
    struct Case {
        u32 component, tpl;
    };
    const Case cases[] = {
        {0x4CABF630u, 0x9EAA0C3Bu}, // PhysComponent
        {0xF7572C23u, 0x991810D0u}, // KeepAliveComponent
        {0xB0493A6Eu, 0x7DF03683u}, // DummyComponent
        {0xD052E936u, 0x4A519C73u}, // colorComputerComponent
        {0x641B1454u, 0x261D92A5u}, // TpControlerComponent
        {0xB820D559u, 0xE85B6A29u}, // StickToPolylinePhysComponent
        {0xDD1CC543u, 0x832235B6u}, // CharacterDebuggerComponent
        {0x8106BEF6u, 0x18FBE896u}, // BounceOnPolylinePhysComponent
        {StringID("LinkComponent").getId(), StringID("LinkComponent_Template").getId()},
        {0x7291EA2Bu, 0x060B7DC1u},                                      // RelayEventComponent
        {0xFF243AF5u, 0x72853946u},                                      // PolylineComponent
        {0xFB5EA5D5u, 0x94C84C69u},                                      // RotatingPolylineComponent
        {0x5127E324u, 0xDEC09000u},                                      // SolidPolylineComponent
        {0xB4648C0Eu, 0x71CA7C14u},                                      // PendulumComponent
        {0x89DA5668u, 0x3A1DD43Fu},                                      // LightComponent
        {0xE711B80Fu, 0x6DDC713Du},                                      // AfterFxControllerComponent
        {0x89A00B01u, 0x5DF8E89Eu},                                      // SwarmComponent
        {0xA0E009FFu, 0xC58BDE47u},                                      // Trail3DComponent
        {0xA2325B50u, 0xB64E18CEu},                                      // TrailComponent
        {0x1010A8F1u, StringID("TODOComponent_Template").getId()},       // TODOComponent
        {0xC60F0FAFu, 0x44047C07u},                                      // SoftPlatformComponent
        {0x9986E181u, 0x90F63027u},                                      // ProceduralSoftPlatformComponent
        {0x360FBDE1u, 0x7E676187u},                                      // FlyingComponent
        {0x5E3B408Bu, StringID("UIMenuPageComponent_Template").getId()}, // UIMenuPageComponent
        {0xEEC78C58u, StringID("UIMenuItemComponent_Template").getId()}, // UIMenuItemComponent
        {StringID("UITextBox").getId(), StringID("UITextBox_Template").getId()},
        {StringID("SimpleTextComponent").getId(), StringID("SimpleTextComponent_Template").getId()},
        {StringID("SaveNotificationComponent").getId(), StringID("SaveNotificationComponent_Template").getId()},
        {StringID("UITextBoxesComponent").getId(), StringID("UITextBoxesComponent_Template").getId()},
        {StringID("InGameTextComponent").getId(), StringID("InGameTextComponent_Template").getId()},
        {StringID("TutorialTextComponent").getId(), StringID("TutorialTextComponent_Template").getId()},
        {StringID("UIComponent").getId(), StringID("UIComponent_Template").getId()},
        {StringID("UIButtonComponent").getId(), StringID("UIButtonComponent_Template").getId()},
        {StringID("UIMenuItemText").getId(), StringID("UIMenuItemText_Template").getId()},
        {0xA5396A8Fu, 0xC53BC898u}, // ParticlePhysComponent
        {0xBCD916DEu, 0x49A81091u}, // ConstantMovementComponent
        {0x3BD75017u, 0x8B20CBD6u}, // AxisPolylineComponent
        {0x12ACE724u, 0x421AC687u}, // PointsCollisionComponent
        {0xEAABBA84u, 0x0B2FF7DBu}, // HingePlatformComponent
        {StringID("AnimatedComponent").getId(), StringID("AnimatedComponent_Template").getId()},
        {StringID("ShapeComponent").getId(), StringID("ShapeComponent_Template").getId()},
        {StringID("PhantomComponent").getId(), StringID("PhantomComponent_Template").getId()},
        {StringID("PlayerDetectorComponent").getId(), StringID("PlayerDetectorComponent_Template").getId()},
        {StringID("PhantomDetectorComponent").getId(), StringID("PhantomDetectorComponent_Template").getId()},
        {StringID("CameraDetectorComponent").getId(), StringID("CameraDetectorComponent_Template").getId()},
        {StringID("TriggerComponent").getId(), StringID("TriggerComponent_Template").getId()},
        {StringID("PhantomTriggerComponent").getId(), StringID("PhantomTriggerComponent_Template").getId()},
        {StringID("AnimMarkerTriggerComponent").getId(), StringID("AnimMarkerTriggerComponent_Template").getId()},
        {StringID("TriggerOnButtonPressedComponent").getId(),
         StringID("TriggerOnButtonPressedComponent_Template").getId()},
        {StringID("SequenceLauncherComponent").getId(), StringID("SequenceLauncherComponent_Template").getId()},
        {StringID("InGameCameraComponent").getId(), StringID("InGameCameraComponent_Template").getId()},
        {StringID("CameraSubjectComponent").getId(), StringID("CameraSubjectComponent_Template").getId()},
        {StringID("TimedSpawnerComponent").getId(), StringID("TimedSpawnerComponent_Template").getId()},
        {StringID("TimedSpawnerModifierComponent").getId(), StringID("TimedSpawnerModifierComponent_Template").getId()},
        {StringID("ActorSpawnComponent").getId(), StringID("ActorSpawnComponent_Template").getId()},
        {StringID("PoolActorComponent").getId(), StringID("PoolActorComponent_Template").getId()},
        {StringID("DeathDetectorComponent").getId(), StringID("DeathDetectorComponent_Template").getId()},
        {StringID("FriezeContactDetectorComponent").getId(),
         StringID("FriezeContactDetectorComponent_Template").getId()},
        {StringID("TeleporterComponent").getId(), StringID("TeleporterComponent_Template").getId()},
        {StringID("ArenaDoorComponent").getId(), StringID("ArenaDoorComponent_Template").getId()},
        {0x60A3B68Bu, 0xEF03E2F5u}, // ParticleGeneratorComponent
        {0x966B519Du, 0x00C61D05u}, // FxBankComponent
        {0x721E1295u, 0x98781A09u}, // AfterFxComponent
        {StringID("WaypointComponent").getId(), StringID("WaypointComponent_Template").getId()},
        {StringID("TextureGraphicComponent").getId(), StringID("TextureGraphicComponent_Template").getId()},
        {StringID("TextureGraphicComponent2D").getId(), StringID("TextureGraphicComponent2D_Template").getId()},
        {StringID("PrefetchComponent").getId(), StringID("PrefetchComponent_Template").getId()},
        {StringID("AABBPrefetchComponent").getId(), StringID("AABBPrefetchComponent_Template").getId()},
        {StringID("AlwaysActiveActorComponent").getId(), StringID("AlwaysActiveActorComponent_Template").getId()},
        {StringID("ObjectControllerComponent").getId(), StringID("ObjectControllerComponent_Template").getId()},
        {StringID("FriezeControllerComponent").getId(), StringID("FriezeControllerComponent_Template").getId()},
        {StringID("VirtualLinkComponent").getId(), StringID("VirtualLinkComponent_Template").getId()},
        {StringID("LinkCurveComponent").getId(), StringID("LinkCurveComponent_Template").getId()},
    };
    // The ASSERT lines leave the whole test at the first id that makes nothing, since the pointer
    // is dereferenced right after. Later rows and the base-class checks below then do not run. The
    // id is printed in hex so that it can be searched for among the literals above.
    for (const Case& k : cases) {
        std::unique_ptr<ActorComponent> c(components.CreateObject<ActorComponent>(k.component));
        ASSERT_NE(c, nullptr) << std::hex << k.component;
        // The made object is asked for its own class id, which catches an id registered with the
        // creator of another class.
        EXPECT_EQ(c->GetObjectClassCRC(), k.component);
        std::unique_ptr<TemplateActorComponent> t(templates.CreateObject<TemplateActorComponent>(k.tpl));
        ASSERT_NE(t, nullptr) << std::hex << k.tpl;
        // This ties the two halves of the row together. In the first row the template made from
        // 0x9EAA0C3B has to answer 0x4CABF630, the id that made the component above.
        EXPECT_EQ(t->getComponentClassCRC(), k.component);
    }
    // The bases no factory makes: the player controller (component and
    // template), the detector and shape detector components and the shape
    // detector's template. The detector's template is made: it creates its
    // component itself.
    for (const char* base : {"PlayerControllerComponent", "DetectorComponent", "ShapeDetectorComponent"})
        EXPECT_FALSE(components.IsRegistered(StringID(base).getId())) << base;
    // These are checked with IsRegistered alone, because a class that is absent from the factory
    // has no object to inspect.
    for (const char* base : {"PlayerControllerComponent_Template", "ShapeDetectorComponent_Template"})
        EXPECT_FALSE(templates.IsRegistered(StringID(base).getId())) << base;
    EXPECT_TRUE(templates.IsRegistered(StringID("DetectorComponent_Template").getId()));
    // The spawn manager marker and its template.
    std::unique_ptr<ActorComponent> marker(
        components.CreateObject<ActorComponent>(StringID("SpawnManagerComponent").getId()));
    // EXPECT is enough here because the pointer is not used afterwards, so a failure still lets
    // the sub-scene check run.
    EXPECT_NE(marker, nullptr);
    // So does the sub-scene controller.
    std::unique_ptr<ActorComponent> subscene(
        components.CreateObject<ActorComponent>(StringID("SubsceneControllerComponent").getId()));
    EXPECT_NE(subscene, nullptr);
}

// The class count and the creation of each listed kind together show which classes the factory
// holds; the write, read and second write then show that a tree can be rebuilt from its bytes
// using this factory alone.
TEST(GameplayFactoryFillerTest, TheAnimTreeNodeFactoryReadsEveryNodeKind) {
    // Declared before both trees, which are given its address, so it is destroyed after them.
    ObjectFactory nodes;
    GameplayFactoryFiller::fillAnimTreeComponents(nodes);
    // The number matches the length of the kinds list below. Registering another node kind means
    // changing this count, adding its id to the list and changing the two later uses of 12.
    EXPECT_EQ(nodes.getClassCount(), 12u);
    // A tree of every kind, written and read back through the factory.
    AnimTree_Template tree(&nodes);
    // The order matters: nodes are pushed in this order and compared by index after reading. The
    // first three ids come from the classes' static constants, the other nine from hashed names.
    // The BranchTransition names with the BlendTree and AnimTree prefixes are two separate kinds.
    const u32 kinds[] = {AnimTreeNodePlayAnim_Template::GetClassCRCStatic(),
                         AnimTreeNodePlayAnimProceduralSmooth_Template::GetClassCRCStatic(),
                         AnimTreeNodePlayAnimInterpolateCursor_Template::GetClassCRCStatic(),
                         StringID("BlendTreeNodeChooseBranch_Template").getId(),
                         StringID("BlendTreeNodeBlendBranches_Template").getId(),
                         StringID("BlendTreeNodeAddBranch_Template").getId(),
                         StringID("BlendTreeNodeBranchTransition_Template").getId(),
                         StringID("AnimTreeNodePlayOnOff_Template").getId(),
                         StringID("AnimTreeNodeMarchBlend_Template").getId(),
                         StringID("AnimTreeNodeRandomBranch_Template").getId(),
                         StringID("AnimTreeNodeSequence_Template").getId(),
                         StringID("AnimTreeNodeBranchTransition_Template").getId()};
    for (u32 crc : kinds) {
        auto* node = nodes.CreateObject<AnimTreeNodeTemplate>(crc);
        ASSERT_NE(node, nullptr) << std::hex << crc;
        // The class id doubles as the node's name, which gives the twelve nodes different names
        // without a second list.
        node->m_name = StringID(crc);
        tree.m_nodes.push_back(node);
    }
    const testsupport::Bytes bytes = testsupport::writeRecord(tree);
    // The second tree starts with no nodes from the first and shares only the factory, so whatever
    // it holds after the read came from the bytes.
    AnimTree_Template back(&nodes);
    EXPECT_FALSE(testsupport::readRecord(back, bytes.data(), bytes.size()).failed);
    // This has to be an ASSERT, because the loop below indexes twelve elements and a shorter tree
    // would be read past its end.
    ASSERT_EQ(back.m_nodes.size(), 12u);
    // Writing the tree that was read must give the same bytes again, which compares all the
    // written data at once without naming the fields of each node kind.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Checking class ids by index shows that each node came back as its own kind and in its
    // original place.
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(back.m_nodes[i]->GetObjectClassCRC(), kinds[i]);
    // Ties the static constant used in the list to the hash of the class name, the form the hashed
    // entries rely on.
    EXPECT_EQ(AnimTreeNodePlayAnim_Template::GetClassCRCStatic(), StringID("AnimTreeNodePlayAnim_Template").getId());
}

// Each recording filler notes its name and the factory it was handed.
struct FillCall {
    std::string filler;
    // Kept for identity only: the address is compared with that of the expected factory and never
    // dereferenced.
    const ObjectFactory* factory;
};
// The log is a global because the recording fillers receive nothing but factories and so have no
// other place to write. The test that uses it must clear it first.
std::vector<FillCall> g_fillCalls;

// Each Name instantiates a separate function with the same signature, so one body yields a
// distinguishable recorder for each filler that takes a single factory.
template <const char* Name>
void recordFill(ObjectFactory& factory) {
    g_fillCalls.push_back({Name, &factory});
}
// The AI filler takes two factories in one call, so it logs two entries, behaviours before
// actions. That is why ten fillers produce eleven log entries.
void recordAIFill(ObjectFactory& behaviors, ObjectFactory& actions) {
    g_fillCalls.push_back({"ai behaviours", &behaviors});
    g_fillCalls.push_back({"ai actions", &actions});
}

// These are named arrays at namespace scope because a string literal cannot be a template argument
// for a const char* parameter, while an array with static storage can.
constexpr char EngineName[] = "engine components";
constexpr char GameplayName[] = "gameplay components";
constexpr char TemplatesName[] = "component templates";
constexpr char SequenceName[] = "sequence events";
constexpr char EventsName[] = "events";
constexpr char AnimTreeName[] = "anim-tree nodes";
constexpr char MusicTreeName[] = "music-tree nodes";
constexpr char BtName[] = "bt nodes";
constexpr char ClassName[] = "class templates";

// The real fillers are replaced by recorders, so the test sees only the order of the calls and the
// factory handed to each, independent of which classes get registered.
TEST(GameplayFactoryFillerTest, FillFactoriesRunsTheTenFillersInOrderEachOnItsFactory) {
    ActorsManager actors;
    TemplateDatabase templates;
    // The list is positional. Most entries have the same signature, so the compiler would accept
    // two of them exchanged; the recorded names are what reveal it. Only the fourth, the AI
    // filler, has a different shape.
    const GameplayFactoryFiller::Fillers recording = {
        &recordFill<EngineName>,   &recordFill<GameplayName>, &recordFill<TemplatesName>, &recordAIFill,
        &recordFill<SequenceName>, &recordFill<EventsName>,   &recordFill<AnimTreeName>,  &recordFill<MusicTreeName>,
        &recordFill<BtName>,       &recordFill<ClassName>,
    };
    // Without this, running the test again in the same process would add eleven more entries to
    // the old ones and fail the size check.
    g_fillCalls.clear();
    GameplayFactoryFiller::fillFactories(actors, templates, recording);
    // One row per log entry, in call order. The engine and gameplay rows share the component
    // factory; the component templates, bt nodes and class templates belong to the template
    // database, and the remaining factories to the actor manager. Comparing addresses relies on
    // each getter returning a reference to the same object every time.
    const FillCall expected[] = {
        {EngineName, &actors.getComponentsFactory()},
        {GameplayName, &actors.getComponentsFactory()},
        {TemplatesName, &templates.getComponentTemplateFactory()},
        {"ai behaviours", &actors.getAIBehaviorsFactory()},
        {"ai actions", &actors.getAIActionsFactory()},
        {SequenceName, &actors.getSequenceEventsFactory()},
        {EventsName, &actors.getEventsFactory()},
        {AnimTreeName, &actors.getAnimTreeNodesFactory()},
        {MusicTreeName, &actors.getMusicTreeNodesFactory()},
        {BtName, &templates.getBTTemplateFactory()},
        {ClassName, &templates.getClassTemplateFactory()},
    };
    // Stops the test before the loop indexes the log, which could be shorter than the expected
    // list.
    ASSERT_EQ(g_fillCalls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The name is compared first and labelled with the step, so a changed order shows up as
        // the wrong filler at a given step. The factory check below is labelled with the filler
        // expected there.
        EXPECT_EQ(g_fillCalls[i].filler, expected[i].filler) << "step " << i;
        EXPECT_EQ(g_fillCalls[i].factory, expected[i].factory) << expected[i].filler;
    }
}

// Leaving out the third argument selects the default fillers, so this covers the real registration
// that the recording test replaces.
TEST(GameplayFactoryFillerTest, TheDefaultFillersFillTheSameClassesAsEachFillerAlone) {
    ActorsManager actors;
    TemplateDatabase templates;
    GameplayFactoryFiller::fillFactories(actors, templates);
    // Filled directly by one filler each, these serve as the reference for the counts below, so no
    // literal class count has to be kept up to date here.
    ObjectFactory events, nodes;
    GameplayFactoryFiller::fillEventComponents(events);
    GameplayFactoryFiller::fillAnimTreeComponents(nodes);
    EXPECT_EQ(actors.getEventsFactory().getClassCount(), events.getClassCount());
    EXPECT_EQ(actors.getAnimTreeNodesFactory().getClassCount(), nodes.getClassCount());
    EXPECT_TRUE(templates.getClassTemplateFactory().IsRegistered(StringID("Actor_Template").getId()));
    // Only a non-empty factory is required here; the individual component and template ids are
    // checked by the first test of this file.
    EXPECT_GT(actors.getComponentsFactory().getClassCount(), 0u);
    EXPECT_GT(templates.getComponentTemplateFactory().getClassCount(), 0u);
    // The AI component and its template are bases that no factory makes;
    // the faction table is made from data.
    EXPECT_FALSE(actors.getComponentsFactory().IsRegistered(AIComponent::GetClassCRCStatic()));
    EXPECT_FALSE(templates.getComponentTemplateFactory().IsRegistered(AIComponent_Template::GetClassCRCStatic()));
    EXPECT_TRUE(templates.getClassTemplateFactory().IsRegistered(FactionManager_Template::GetClassCRCStatic()));
    // One event class is looked up by its static id, in addition to the count comparison above.
    EXPECT_TRUE(actors.getEventsFactory().IsRegistered(EventQueryIsDead::GetClassCRCStatic()));
}

} // namespace
