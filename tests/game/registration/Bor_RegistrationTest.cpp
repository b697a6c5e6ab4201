// The game's direct registrations: what each step's function puts in its
// factory, the classes known by name before their data can be read (their
// reads fail naming the class), and a later registration of one CRC
// replacing an earlier one.
#include "game/registration/Bor_Registration.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/AnimNodeSwing_Template.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/events/Bor_BounceTriggerAccess.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/friends/nodes/Bor_BTActionActivateStone.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "game/friends/nodes/Bor_BTActionRescuedDisappear.h"
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionWalkToTargetSprintWithPlayer.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"
#include "support/Bytes.h"
#include "support/FactoryRead.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::readAs;

// Every class CRC is the hash of the class name, a compile-time constant.
#define EXPECT_CRC_IS_NAME_HASH(T) static_assert(T::GetClassCRCStatic() == ClassCRC::hash(#T), #T)
// The macro turns the type's spelling into the hashed text, so each name has to be written exactly
// as the class is declared. The comparison runs in the compiler: a renamed class whose CRC was not
// renamed with it stops the build instead of failing a test.
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_Gameplay);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_MainMenu);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_Framework);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_SplashScreenBase);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_WorldMap);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_LevelStats);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_CheckpointScore);
EXPECT_CRC_IS_NAME_HASH(Bor_GameScreen_WorldMapLoading);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionWaypointPathFind_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionRescuedDisappear_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionUseTeleport_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionDanceOnDoor_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionWaitForDanceOnDoor_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionActivateStone_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionPerformPedestal_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionHitTarget_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionWalkToTargetSprintWithPlayer_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionFollowTarget_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionReceiveHit_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionFindAttackTarget_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTActionRunMurkelified_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTDeciderTargetInRangeToAttack_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_BTDeciderFindTargetAttackPos_Template);
// These bases have no row of their own in the ancestry table below. Their CRCs are checked because
// the tests lean on them: three serve as the expected or refused ancestor, and BTNode_Template is
// the type the failing read asks for.
EXPECT_CRC_IS_NAME_HASH(BTNode_Template);
EXPECT_CRC_IS_NAME_HASH(BTAction_Template);
EXPECT_CRC_IS_NAME_HASH(BTDecider_Template);
EXPECT_CRC_IS_NAME_HASH(BTActionWalkToTarget_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_AspiNetworkComponent);
EXPECT_CRC_IS_NAME_HASH(Bor_AspiNetworkComponent_Template);
EXPECT_CRC_IS_NAME_HASH(AnimNodeSwing_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_GameManagerConfig_Template);
EXPECT_CRC_IS_NAME_HASH(Bor_MusicManager_Template);
// The name check compares two computed values and would still pass if both moved together, for
// example after a change to the hash itself. The literal asserted below pins this CRC to a fixed
// number, which catches that case.
EXPECT_CRC_IS_NAME_HASH(MusicManager_Template);
#undef EXPECT_CRC_IS_NAME_HASH
// The music configuration's CRC as stored data names it.
static_assert(MusicManager_Template::GetClassCRCStatic() == 0x7B4F583Eu);

// The factories of the direct steps, filled by the step functions.
struct StepFactories {
    // The factories are members, so they are already built and empty when this body runs. Each
    // test that needs them makes its own set, so what one test registers is not seen by another.
    StepFactories() {
        registerAnimTreeNodes(animNodes);
        registerScreens(screens);
        registerBTNodesFactory(btNodes);
        // The one step that fills two factories: the component goes in the first and its template
        // in the second, so swapping the arguments would put each under the wrong kind.
        registerSuctionNetwork(components, componentTemplates);
        registerClassTemplates(classTemplates);
    }
    ObjectFactory animNodes, screens, btNodes, components, componentTemplates, classTemplates;
};

// The counts are exact, so a class added to or dropped from a step needs its number changed here.
// A CRC registered twice counts once, as the last test shows, so these are numbers of distinct
// classes.
TEST(Bor_RegistrationTest, EachDirectStepFillsItsFactory) {
    StepFactories f;
    struct Case {
        const char* name;
        // A reference, so the row looks at the factory inside f and not at a copy. f has to be
        // declared before the table and outlive it.
        ObjectFactory& factory;
        u32 count;
    };
    // The numbers match the rows of the ancestry test: 15 BT nodes are 13 actions and 2 deciders,
    // and the 8 screens include GameScreen_Initial but not the splash base.
    const Case cases[] = {
        {"anim-tree node", f.animNodes, 1},
        {"screen", f.screens, 8},
        {"BT node", f.btNodes, 15},
        {"component", f.components, 1},
        {"component template", f.componentTemplates, 1},
        {"class template", f.classTemplates, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.factory.getClassCount(), c.count) << c.name;
    // The third class template has no row in the ancestry test, so its presence is checked here by
    // CRC.
    EXPECT_TRUE(f.classTemplates.IsRegistered(Bor_GameMaterial_Template::GetClassCRCStatic()));
}

// The AI table's registration installs how the other kinds reach the doors'
// launcher and bounce trigger, and the calls answer for those classes alone.
TEST(Bor_RegistrationTest, TheAITableInstallsTheDoorsAccesses) {
    // Both accesses are cleared first, since an earlier registration in the same process could
    // have left them set. Only then does a non-null result below show that this registration
    // installed them.
    Bor_ChildLaunchAccess::install(nullptr);
    Bor_BounceTriggerAccess::install(nullptr);
    ObjectFactory factory;
    // Called for its side effect: the test does not look at what lands in the local factory.
    registerActorComponentsFactory_AI(factory);
    const Bor_BounceTriggerAccess* bounce = Bor_BounceTriggerAccess::get();
    // An ASSERT and not an EXPECT, because the pointer is dereferenced below and the test must
    // stop here if it is null.
    ASSERT_NE(bounce, nullptr);
    ASSERT_NE(Bor_ChildLaunchAccess::get(), nullptr);
    Bor_TriggerBounceComponent trigger;
    // A component of an unrelated class, passed to show that the access answers false for it
    // instead of taking it for a trigger.
    Bor_AspiNetworkComponent other;
    EXPECT_FALSE(bounce->isBouncing(&trigger)); // idle
    EXPECT_FALSE(bounce->isBouncing(&other));
    EXPECT_FALSE(bounce->isBouncing(nullptr));
    // Null is an accepted argument here too: the search answers null, so a caller may pass on a
    // missing object unchecked.
    EXPECT_EQ(Bor_ChildLaunchAccess::get()->find(nullptr), nullptr);
}

// Each class the data may name is made by its CRC, answers its own class
// and its ancestors', and is refused as a class it does not derive from.
TEST(Bor_RegistrationTest, TheClassesAreMadeByNameWithTheirAncestry) {
    StepFactories f;
    struct Case {
        // Both the label in failure messages and the text hashed to find the class, so a misspelt
        // name fails as a class that cannot be made.
        const char* name;
        ObjectFactory& factory;
        u32 ancestor;
        u32 notAncestor;
    };
    const u32 action = BTAction_Template::GetClassCRCStatic();
    const u32 decider = BTDecider_Template::GetClassCRCStatic();
    const u32 walk = BTActionWalkToTarget_Template::GetClassCRCStatic();
    const u32 screen = GameScreenBase::GetClassCRCStatic();
    // Plays both parts: the expected ancestor of Bor_GameScreen_Framework, and the refused one for
    // the other screens, which derive from GameScreenBase without passing through it.
    const u32 splash = Bor_GameScreen_SplashScreenBase::GetClassCRCStatic();
    // The refused class is often a close relative, which makes the row say more.
    // Bor_BTActionHitTarget_Template must answer to action but not to walk, so it is a plain
    // action, while Bor_BTActionFollowTarget_Template must answer to walk.
    const Case cases[] = {
        {"GameScreen_Initial", f.screens, screen, splash},
        {"Bor_GameScreen_Gameplay", f.screens, screen, splash},
        {"Bor_GameScreen_MainMenu", f.screens, screen, splash},
        {"Bor_GameScreen_Framework", f.screens, splash, decider},
        {"Bor_GameScreen_WorldMap", f.screens, screen, splash},
        {"Bor_GameScreen_LevelStats", f.screens, screen, splash},
        {"Bor_GameScreen_CheckpointScore", f.screens, screen, splash},
        {"Bor_GameScreen_WorldMapLoading", f.screens, screen, splash},
        {"Bor_BTActionWaypointPathFind_Template", f.btNodes, action, decider},
        {"Bor_BTActionRescuedDisappear_Template", f.btNodes, action, decider},
        {"Bor_BTActionUseTeleport_Template", f.btNodes, action, decider},
        {"Bor_BTActionDanceOnDoor_Template", f.btNodes, action, decider},
        {"Bor_BTActionWaitForDanceOnDoor_Template", f.btNodes, action, decider},
        {"Bor_BTActionActivateStone_Template", f.btNodes, action, decider},
        {"Bor_BTActionPerformPedestal_Template", f.btNodes, action, walk},
        {"Bor_BTActionHitTarget_Template", f.btNodes, action, walk},
        {"Bor_BTActionWalkToTargetSprintWithPlayer_Template", f.btNodes, walk, decider},
        {"Bor_BTActionFollowTarget_Template", f.btNodes, walk, decider},
        {"Bor_BTActionReceiveHit_Template", f.btNodes, action, walk},
        {"Bor_BTActionFindAttackTarget_Template", f.btNodes, action, walk},
        {"Bor_BTActionRunMurkelified_Template", f.btNodes, action, walk},
        {"Bor_BTDeciderTargetInRangeToAttack_Template", f.btNodes, decider, action},
        {"Bor_BTDeciderFindTargetAttackPos_Template", f.btNodes, decider, action},
        {"AnimNodeSwing_Template", f.animNodes, BlendTreeNodeChooseBranch_Template<AnimTreeResult>::GetClassCRCStatic(),
         TemplateObj::GetClassCRCStatic()},
        {"Bor_AspiNetworkComponent", f.components, ActorComponent::GetClassCRCStatic(),
         TemplateObjBase::GetClassCRCStatic()},
        {"Bor_AspiNetworkComponent_Template", f.componentTemplates, TemplateActorComponent::GetClassCRCStatic(),
         TemplateObj::GetClassCRCStatic()},
        {"Bor_GameManagerConfig_Template", f.classTemplates, GameManagerConfig_Template::GetClassCRCStatic(),
         MusicManager_Template::GetClassCRCStatic()},
        {"Bor_MusicManager_Template", f.classTemplates, MusicManager_Template::GetClassCRCStatic(),
         GameManagerConfig_Template::GetClassCRCStatic()},
    };
    for (const Case& c : cases) {
        const u32 crc = ClassCRC::hash(c.name);
        // The factory hands over a raw pointer that the caller owns, so it is wrapped at once and
        // freed at the end of each turn, even when an ASSERT leaves the test.
        std::unique_ptr<IRTTIObject> made(c.factory.CreateObjectRaw(crc));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetObjectClassCRC(), crc) << c.name;
        EXPECT_TRUE(made->IsClassCRC(c.ancestor)) << c.name;
        EXPECT_FALSE(made->IsClassCRC(c.notAncestor)) << c.name;
        // The same ancestry question put to the factory, which answers from the class test stored
        // at registration, without an object. It must agree with what the made object said above.
        EXPECT_TRUE(c.factory.IsClassCRC(crc, c.ancestor)) << c.name;
    }
    // The pipe's template makes the pipe.
    Bor_AspiNetworkComponent_Template pipe;
    std::unique_ptr<ActorComponent> component(pipe.createComponent());
    ASSERT_NE(component, nullptr);
    // The template states its component's CRC separately from making the component, so the two
    // could drift apart. This holds them together.
    EXPECT_EQ(component->GetObjectClassCRC(), pipe.getComponentClassCRC());
    EXPECT_TRUE(Bor_MusicManager_Template().getGletMusicManagerPath().isEmpty());
}

namespace {
// A node whose fields this program does not read: known by class, its data
// refused.
class NotReadYetNode_Template : public ClassShell<BTAction_Template> {
    // Names the class and its parent. The registration below passes no arguments, so the CRC, the
    // creation and the ancestry all have to come from the type itself.
    ZOK_DECLARE_CLASS_CRC(NotReadYetNode_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(NotReadYetNode_Template, MemoryId::mId_Factory)
};
} // namespace

// Data naming a class whose fields this program does not read fails its
// load there, with the class's CRC as the cause's detail, instead of being
// read as something else.
TEST(Bor_RegistrationTest, AReadOfAClassNotReadYetFailsNamingTheClass) {
    ObjectFactory btNodes;
    btNodes.RegisterObject<NotReadYetNode_Template>();
    const u32 crc = NotReadYetNode_Template::GetClassCRCStatic();
    // The read asks for the base type and the data names the derived class. That class is
    // registered, so the failure comes from its unread fields and not from an unknown CRC.
    const ReadFailure read = readAs<BTNode_Template>(btNodes, crc);
    EXPECT_EQ(read.cause, ReadFailureCause::ClassNotRead);
    EXPECT_EQ(read.detail, crc);
    // The CRC is a u32 filling bytes 0 to 3, so offset 4 means the read stopped before consuming
    // any of the node's own data.
    EXPECT_EQ(read.offset, 4u) << "right after the class name";
    char text[64];
    // Filled by hand with fixed values, so the whole message can be compared as literal text. It
    // takes 41 characters and a terminator, which fits the 64-byte buffer.
    ReadFailure failure;
    failure.cause = ReadFailureCause::ClassNotRead;
    failure.detail = 0x12345678u;
    failure.offset = 4;
    EXPECT_STREQ(formatReadFailure(failure, text, sizeof(text)), "unreadable class CRC 0x12345678 at byte 4");
    // A write of one writes no field: only what its owner writes around it.
    NotReadYetNode_Template node;
    // Not even the class CRC is written by the node itself, so the record is empty and naming the
    // class is left to the owner.
    EXPECT_TRUE(testsupport::writeRecord(node).empty());
}

// The last registration of a CRC wins: one entry, the second's functions.
TEST(Bor_RegistrationTest, ASecondRegistrationOfOneClassReplacesTheFirst) {
    ObjectFactory screens;
    registerScreens(screens);
    const u32 initial = GameScreen_Initial::GetClassCRCStatic();
    // The key and the functions disagree on purpose: the CRC is GameScreen_Initial's, while the
    // creator and the class test are Bor_GameScreen_Gameplay's. Whatever answers for this CRC
    // afterwards shows which registration is in force.
    screens.RegisterObject(initial, &ObjectFactory::CreateInstance<Bor_GameScreen_Gameplay>,
                           &Bor_GameScreen_Gameplay::IsClassCRCStatic);
    // Still 8 and not 9, since the entry was replaced and not added beside the first.
    EXPECT_EQ(screens.getClassCount(), 8u);
    std::unique_ptr<IRTTIObject> made(screens.CreateObjectRaw(initial));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), Bor_GameScreen_Gameplay::GetClassCRCStatic());
    // Asking whether a class is itself would normally be true. Here the stored test is
    // Bor_GameScreen_Gameplay's, which does not know GameScreen_Initial's CRC, so false proves
    // that the test was replaced along with the creator.
    EXPECT_FALSE(screens.IsClassCRC(initial, initial)) << "the class test is the second's too";
}

} // namespace
