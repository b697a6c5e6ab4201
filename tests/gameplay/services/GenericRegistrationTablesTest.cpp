// The generic registration tables: after each filler alone its factory
// holds exactly the classes of its list, each under the hash of its name,
// with the ancestry its is-class function accepts; classes not built yet
// are shells whose data fails its read with the class named; the seven
// templates constructed only by their create function have their defaults;
// a music tree reads its nodes and transitions or fails with its cause.
#include "gameplay/services/GameplayFactoryFiller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/ClassShell.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/events/Event.h"
#include "engine/events/IEventListener.h"
#include "engine/sound/MetronomeManager_Template.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/BTNode_Template.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "support/Bytes.h"
#include "support/FactoryRead.h"
#include "tests/gameplay/services/ClassTableExpectations.h"
#include "tests/gameplay/services/GenericFactories.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::readAs;

// One row of a table: the class and the ancestors its is-class function
// accepts besides its own CRC, nearest first.
using Row = testsupport::ClassRow;

// These 25 rows and the 93 of GameplayRows end up in one component factory at start-up, which is
// where the 118 of the fillFactories test comes from. The two lists stay apart here because each
// filler is checked alone. A row added to one list changes its filler's table, the 118 and the 455
// total together.
const Row EngineRows[] = {
    {"AnimLightComponent", {"GraphicComponent", "ActorComponent"}},
    {"AnimatedComponent", {"AnimLightComponent", "GraphicComponent", "ActorComponent"}},
    {"TextureGraphicComponent", {"GraphicComponent", "ActorComponent"}},
    {"TextureGraphicComponent2D", {"GraphicComponent", "ActorComponent"}},
    {"AfterFxComponent", {"ActorComponent"}},
    {"ParticleGeneratorComponent", {"GraphicComponent", "ActorComponent"}},
    {"FxBankComponent", {"GraphicComponent", "ActorComponent"}},
    {"SoundComponent", {"ActorComponent"}},
    {"SoundBusControllerComponent", {"ActorComponent"}},
    {"UIMenuSoundComponent", {"ActorComponent"}},
    {"MusicControllerComponent", {"ActorComponent"}},
    {"MoviePlayerComponent", {"ActorComponent"}},
    {"InGameCameraComponent", {"BaseCameraComponent", "ActorComponent"}},
    {"CameraModifierComponent", {"ActorComponent"}},
    {"FixedCameraComponent", {"BaseCameraComponent", "ActorComponent"}},
    {"SubSceneComponent", {"ActorComponent"}},
    {"SequencePlayerComponent", {"ActorComponent"}},
    {"SequenceLauncherComponent", {"ActorComponent"}},
    {"SpawnManagerComponent", {"ActorComponent"}},
    {"KeepAliveComponent", {"ActorComponent"}},
    {"RelayEventComponent", {"ActorComponent"}},
    {"PrefetchComponent", {"ActorComponent"}},
    {"AABBPrefetchComponent", {"ActorComponent"}},
    {"DummyComponent", {"ActorComponent"}},
    {"FlyingComponent", {"ActorComponent"}},
};
// A row may name an ancestor whose own row comes later or sits in no row at all:
// LinkCurveComponent stands before PatchCurveComponent, and AIComponent is an ancestor without an
// entry. So the position of a row carries no meaning, while the order inside its ancestor list
// does run from the nearest base outwards.
const Row GameplayRows[] = {
    {"RenderSimpleAnimComponent", {"ActorComponent"}},
    {"LightComponent", {"ActorComponent"}},
    {"PhysComponent", {"ActorComponent"}},
    {"ParticlePhysComponent", {"PhysComponent", "ActorComponent"}},
    {"StickToPolylinePhysComponent", {"PhysComponent", "ActorComponent"}},
    {"BounceOnPolylinePhysComponent", {"PhysComponent", "ActorComponent"}},
    {"CameraSubjectComponent", {"ActorComponent"}},
    {"CheckpointComponent", {"ActorComponent"}},
    {"EventReceivePlayAnimComponent", {"ActorComponent"}},
    {"CharacterDebuggerComponent", {"ActorComponent"}},
    {"GenericAIComponent", {"AIComponent", "ActorComponent"}},
    {"SimpleAIComponent", {"GenericAIComponent", "AIComponent", "ActorComponent"}},
    {"WaypointComponent", {"ActorComponent"}},
    {"TpControlerComponent", {"ActorComponent"}},
    {"BTAIComponent", {"ActorComponent"}},
    {"GroundAIControllerComponent", {"BaseAIControllerComponent", "ActorComponent"}},
    {"TimedSpawnerAIComponent", {"AIComponent", "ActorComponent"}},
    {"SoftPlatformComponent", {"ActorComponent"}},
    {"ProceduralSoftPlatformComponent", {"GraphicComponent", "ActorComponent"}},
    {"PolylineComponent", {"ActorComponent"}},
    {"PointsCollisionComponent", {"ActorComponent"}},
    {"SolidPolylineComponent", {"PolylineComponent", "ActorComponent"}},
    {"PendulumComponent", {"ActorComponent"}},
    {"AxisPolylineComponent", {"PolylineComponent", "ActorComponent"}},
    {"RotatingPolylineComponent", {"PolylineComponent", "ActorComponent"}},
    {"HingePlatformComponent", {"PolylineComponent", "ActorComponent"}},
    {"ConstantMovementComponent", {"ActorComponent"}},
    {"FXControllerComponent", {"ActorComponent"}},
    {"AfterFxControllerComponent", {"ActorComponent"}},
    {"BoxInterpolatorComponent", {"InterpolatorComponent", "ActorComponent"}},
    {"CircleInterpolatorComponent", {"InterpolatorComponent", "ActorComponent"}},
    {"SpeedInputProviderComponent", {"ActorComponent"}},
    {"colorComputerComponent", {"ActorComponent"}},
    {"LinkComponent", {"ActorComponent"}},
    {"PlayerDetectorComponent", {"ShapeDetectorComponent", "DetectorComponent", "ActorComponent"}},
    {"DeathDetectorComponent", {"DetectorComponent", "ActorComponent"}},
    {"PhantomDetectorComponent", {"ShapeDetectorComponent", "DetectorComponent", "ActorComponent"}},
    {"CameraDetectorComponent", {"ShapeDetectorComponent", "DetectorComponent", "ActorComponent"}},
    {"TriggerComponent", {"ActorComponent"}},
    {"AnimMarkerTriggerComponent", {"TriggerComponent", "ActorComponent"}},
    {"PhantomTriggerComponent", {"TriggerComponent", "ActorComponent"}},
    {"TriggerOnButtonPressedComponent", {"TriggerComponent", "ActorComponent"}},
    {"SwarmComponent", {"ActorComponent"}},
    {"GravityComponent", {"ActorComponent"}},
    {"WindComponent", {"ActorComponent"}},
    {"TeleporterComponent", {"ActorComponent"}},
    {"TrailComponent", {"GraphicComponent", "ActorComponent"}},
    {"Trail3DComponent", {"GraphicComponent", "ActorComponent"}},
    {"LinkCurveComponent", {"PatchCurveComponent", "GraphicComponent", "ActorComponent"}},
    {"PatchCurveComponent", {"GraphicComponent", "ActorComponent"}},
    {"AnimTriggeredComponent", {"ActorComponent"}},
    {"PlayAnimOnWeightChangeComponent", {"ActorComponent"}},
    {"PlayAnimOnEventReceiveComponent", {"ActorComponent"}},
    {"PlayAnimBasedOnBoneAngleComponent", {"ActorComponent"}},
    {"PlayAnimOnTouchPolylineComponent", {"ActorComponent"}},
    {"SynchronizedAnimComponent", {"ActorComponent"}},
    {"ActorSpawnComponent", {"ActorComponent"}},
    {"TimedSpawnerComponent", {"ActorComponent"}},
    {"TimedSpawnerModifierComponent", {"ActorComponent"}},
    {"TODOComponent", {"ActorComponent"}},
    {"ShapeComponent", {"ActorComponent"}},
    {"PhantomComponent", {"ShapeComponent", "ActorComponent"}},
    {"ArenaDoorComponent", {"ActorComponent"}},
    {"TweenComponent", {"ActorComponent"}},
    {"TrajectoryNodeComponent", {"ActorComponent"}},
    {"TrajectorySpawnerComponent", {"ActorComponent"}},
    {"TrajectoryFollowerComponent", {"ActorComponent"}},
    {"FriezeControllerComponent", {"LinkComponent", "ActorComponent"}},
    {"ObjectControllerComponent", {"LinkComponent", "ActorComponent"}},
    {"SubsceneControllerComponent", {"ActorComponent"}},
    {"AlwaysActiveActorComponent", {"ActorComponent"}},
    {"CurveComponent", {"ActorComponent"}},
    {"CurveFollowerComponent", {"ActorComponent"}},
    {"AdditionalBehaviorsComponent", {"ActorComponent"}},
    {"DeformOnTrajectoryComponent", {"ActorComponent"}},
    {"VirtualLinkComponent", {"ActorComponent"}},
    {"RenderBezierPatchCurveComponent", {"GraphicComponent", "ActorComponent"}},
    {"BezierCurveComponent", {"ActorComponent"}},
    {"FriezeContactDetectorComponent", {"DetectorComponent", "ActorComponent"}},
    {"ToggleAnimOnEventComponent", {"ActorComponent"}},
    {"PoolActorComponent", {"ActorComponent"}},
    {"AtlasAnimationComponent", {"GraphicComponent", "ActorComponent"}},
    {"SaveNotificationComponent", {"ActorComponent"}},
    {"UIMenuItemText", {"UIComponent", "ActorComponent"}},
    {"UITextBox", {"ActorComponent"}},
    {"UIComponent", {"ActorComponent"}},
    {"UIMenuPageComponent", {"ActorComponent"}},
    {"UIMenuItemComponent", {"ActorComponent"}},
    {"UIButtonComponent", {"UIComponent", "ActorComponent"}},
    {"UITextBoxesComponent", {"ActorComponent"}},
    {"SimpleTextComponent", {"ActorComponent"}},
    {"TutorialTextComponent", {"ActorComponent"}},
    {"InGameTextComponent", {"ActorComponent"}},
};
// AIPlayActionsBehavior_Template is both an entry and the base of AIDeathBehavior_Template, so the
// death behaviour must accept it as well as the root TemplateAIBehavior. The root itself has no
// row, and the edge-case test checks that it is not registered.
const Row BehavioursRows[] = {
    {"AISimplePlayAnimBehavior_Template", {"TemplateAIBehavior"}},
    {"AIDeathBehavior_Template", {"AIPlayActionsBehavior_Template", "TemplateAIBehavior"}},
    {"AIRoamingBehavior_Template", {"TemplateAIBehavior"}},
    {"AIPlayActionsBehavior_Template", {"TemplateAIBehavior"}},
    {"AIReplicateParentAnimBehavior_Template", {"TemplateAIBehavior"}},
};
// Two kinds of middle class occur here. AIFollowActorAction_Template is a base that can also be
// created, so it has its own row; AIBallisticsAction_Template is a base of two rows and must stay
// out of the factory. Giving the latter a row would contradict the edge-case test.
const Row ActionsRows[] = {
    {"AIFadeAction_Template", {"AIAction_Template"}},
    {"AISpawnAction_Template", {"AIAction_Template"}},
    {"AIFallAction_Template", {"AIAction_Template"}},
    {"AIFallNoPhysAction_Template", {"AIAction_Template"}},
    {"AIFollowActorAction_Template", {"AIAction_Template"}},
    {"AIFollowCollideActorAction_Template", {"AIFollowActorAction_Template", "AIAction_Template"}},
    {"AIIdleAction_Template", {"AIAction_Template"}},
    {"AIJumpAction_Template", {"AIAction_Template"}},
    {"AIJumpAngleAction_Template", {"AIAction_Template"}},
    {"AIJumpInDirAction_Template", {"AIAction_Template"}},
    {"AIPlayAnimAction_Template", {"AIAction_Template"}},
    {"AIPlayFXAction_Template", {"AIAction_Template"}},
    {"AIStickBoneAction_Template", {"AIAction_Template"}},
    {"AIUTurnAction_Template", {"AIAction_Template"}},
    {"AIWalkInDirAction_Template", {"AIAction_Template"}},
    {"AIBallisticsApexAction_Template", {"AIBallisticsAction_Template", "AIAction_Template"}},
    {"AIBallisticsFixedGravityAction_Template", {"AIBallisticsAction_Template", "AIAction_Template"}},
    {"AIBezierAction_Template", {"AIAction_Template"}},
    {"AIJumpToTargetAction_Template", {"AIAction_Template"}},
    {"AIBounceAction_Template", {"AIAction_Template"}},
    {"AIDestroyAction_Template", {"AIAction_Template"}},
    {"AIDisableAction_Template", {"AIAction_Template"}},
    {"AIBumperAction_Template", {"AIAction_Template"}},
    {"AIBounceToLayerAction_Template", {"AIAction_Template"}},
    {"AISendEventAction_Template", {"AIAction_Template"}},
};
// Eight of the fourteen go through SequenceEventWithActor_Template and six derive straight from
// SequenceEvent_Template. The names do not tell which: PlayText_evtTemplate has the middle class
// and PlayTextBanner_evtTemplate has not, so a new row has to be taken from the class declaration.
const Row SequenceRows[] = {
    {"ExecuteLUA_evtTemplate", {"SequenceEvent_Template"}},
    {"PlayAnim_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlayLoop_evtTemplate", {"SequenceEvent_Template"}},
    {"PlaySkip_evtTemplate", {"SequenceEvent_Template"}},
    {"Label_evtTemplate", {"SequenceEvent_Template"}},
    {"PlaySpawn_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlayTrajectory_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"StartCapture_evtTemplate", {"SequenceEvent_Template"}},
    {"PlayGameplay_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlayWait_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlaySound_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlayText_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
    {"PlayTextBanner_evtTemplate", {"SequenceEvent_Template"}},
    {"RedirectPatchBank_evtTemplate", {"SequenceEventWithActor_Template", "SequenceEvent_Template"}},
};
// BlendTreeNodeChooseBranch_Template is an entry and also the base of the march-blend,
// branch-transition and random-branch rows, which therefore carry four ancestors. The two classes
// ending in BranchTransition_Template are easy to confuse: the BlendTreeNode one derives from the
// blend node directly, the AnimTreeNode one through choose-branch.
const Row AnimRows[] = {
    {"BlendTreeNodeAddBranch_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"BlendTreeNodeBlendBranches_Template",
     {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"BlendTreeNodeChooseBranch_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"BlendTreeNodeBranchTransition_Template",
     {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodePlayAnimInterpolateCursor_Template",
     {"AnimTreeNodePlayAnim_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodePlayAnimProceduralSmooth_Template",
     {"AnimTreeNodePlayAnim_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodePlayAnim_Template", {"BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodePlayOnOff_Template", {"BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodeMarchBlend_Template",
     {"BlendTreeNodeChooseBranch_Template", "BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodeBranchTransition_Template",
     {"BlendTreeNodeChooseBranch_Template", "BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodeRandomBranch_Template",
     {"BlendTreeNodeChooseBranch_Template", "BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"AnimTreeNodeSequence_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
};
// The first row has the same name, and so the same key, as a row of AnimRows, but this factory
// makes the variant for music results. MusicTreeNodeRandom_Template hangs directly under the blend
// node, unlike AnimTreeNodeRandomBranch_Template, which goes through choose-branch.
const Row MusicRows[] = {
    {"BlendTreeNodeChooseBranch_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"MusicTreeNodePlayMusic_Template", {"BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"MusicTreeNodeSequence_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
    {"MusicTreeNodeRandom_Template", {"BlendTreeNodeBlend_Template", "BlendTreeNodeTemplate", "TemplateObjBase"}},
};
// BTDecider_Template and BTActionStayIdle_Template are entries as well as bases, while
// BTAction_Template and BTNode_Template appear only as ancestors. BTActionStayIdleLookAt_Template
// is the deepest row, with three ancestors, because it derives from the stay-idle action.
const Row BtRows[] = {
    {"BTDecider_Template", {"BTNode_Template"}},
    {"BTDeciderHasFact_Template", {"BTDecider_Template", "BTNode_Template"}},
    {"BTDeciderFactEqual_Template", {"BTDecider_Template", "BTNode_Template"}},
    {"BTDeciderHasPlayerNear_Template", {"BTDecider_Template", "BTNode_Template"}},
    {"BTDeciderHasPlayerBehind_Template", {"BTDecider_Template", "BTNode_Template"}},
    {"BTDeciderHasActorsAlive_Template", {"BTDecider_Template", "BTNode_Template"}},
    {"BTSequence_Template", {"BTNode_Template"}},
    {"BTTimer_Template", {"BTNode_Template"}},
    {"BTDelay_Template", {"BTNode_Template"}},
    {"BTActionPlayAnim_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionWalkToTarget_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionStayIdle_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionStayIdleLookAt_Template", {"BTActionStayIdle_Template", "BTAction_Template", "BTNode_Template"}},
    {"BTActionJumpToBack_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionJumpToTarget_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionRemoveFact_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionSetFact_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionCopyFact_Template", {"BTAction_Template", "BTNode_Template"}},
    {"BTActionSendEventToActor_Template", {"BTAction_Template", "BTNode_Template"}},
};
// These classes reach TemplateObjBase through TemplateObj, whereas the component templates in
// TemplatesRows list no TemplateObj at all. As the is-class answers are compared with every known
// name, a component template that accepted TemplateObj would fail its table, and so would a class
// template here that rejected it. Actor_Template alone adds TemplatePickable.
const Row ClassRows[] = {
    {"GameManagerConfig_Template", {"TemplateObj", "TemplateObjBase"}},
    {"FactionManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"FeedbackFXManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"Actor_Template", {"TemplatePickable", "TemplateObj", "TemplateObjBase"}},
    {"CameraShakeConfig_Template", {"TemplateObj", "TemplateObjBase"}},
    {"Loading_Template", {"TemplateObj", "TemplateObjBase"}},
    {"SoundConfig_Template", {"TemplateObj", "TemplateObjBase"}},
    {"MusicManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"PadRumbleManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"MetronomeManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"ZInputManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"UITextManager_Template", {"TemplateObj", "TemplateObjBase"}},
    {"ContextIconsManager_Template", {"TemplateObj", "TemplateObjBase"}},
};
// Of the 118 components, 117 have a template here; SubsceneControllerComponent has none.
// GraphicComponent_Template and DetectorComponent_Template come on top although their components
// have no entry of their own, which gives 117 + 2 = 119. Each name has to end in "_Template",
// since the ComponentTemplates test cuts that ending off to find the component.
const Row TemplatesRows[] = {
    {"UIComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UIMenuPageComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UIMenuItemComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"GraphicComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AfterFxComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PrefetchComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AABBPrefetchComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"DummyComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"FlyingComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"RenderSimpleAnimComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PhysComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CheckpointComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"EventReceivePlayAnimComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CharacterDebuggerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"WaypointComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PolylineComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PointsCollisionComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SoftPlatformComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PendulumComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"LinkComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SwarmComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"GravityComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"WindComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TeleporterComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AnimTriggeredComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PlayAnimOnEventReceiveComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TODOComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PlayAnimOnTouchPolylineComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SynchronizedAnimComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UITextBox_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UITextBoxesComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SimpleTextComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TutorialTextComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"InGameTextComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TriggerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"RelayEventComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ConstantMovementComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"DetectorComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PlayAnimOnWeightChangeComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ShapeComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ArenaDoorComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TrajectoryNodeComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TrajectorySpawnerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TweenComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TrajectoryFollowerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PlayAnimBasedOnBoneAngleComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"KeepAliveComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SequencePlayerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SequenceLauncherComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"LightComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SpawnManagerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ActorSpawnComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerModifierComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AlwaysActiveActorComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CurveComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CurveFollowerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"BTAIComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TpControlerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AdditionalBehaviorsComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"DeformOnTrajectoryComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"VirtualLinkComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"FXControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"AfterFxControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SpeedInputProviderComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"colorComputerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SoundComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SoundBusControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CameraModifierComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SubSceneComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CameraSubjectComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"MusicControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"MoviePlayerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"BezierCurveComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ToggleAnimOnEventComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"PoolActorComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SaveNotificationComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UIMenuSoundComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TextureGraphicComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"TextureGraphicComponent2D_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"AnimLightComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"FxBankComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"ParticleGeneratorComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"ProceduralSoftPlatformComponent_Template",
     {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PatchCurveComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"Trail3DComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"TrailComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"RenderBezierPatchCurveComponent_Template",
     {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"AtlasAnimationComponent_Template", {"GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"SolidPolylineComponent_Template", {"PolylineComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"AxisPolylineComponent_Template", {"PolylineComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"RotatingPolylineComponent_Template", {"PolylineComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"HingePlatformComponent_Template", {"PolylineComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"ParticlePhysComponent_Template", {"PhysComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"StickToPolylinePhysComponent_Template", {"PhysComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"BounceOnPolylinePhysComponent_Template", {"PhysComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PhantomDetectorComponent_Template",
     {"ShapeDetectorComponent_Template", "DetectorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PlayerDetectorComponent_Template",
     {"ShapeDetectorComponent_Template", "DetectorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"CameraDetectorComponent_Template",
     {"ShapeDetectorComponent_Template", "DetectorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"AnimMarkerTriggerComponent_Template", {"TriggerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PhantomTriggerComponent_Template", {"TriggerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"TriggerOnButtonPressedComponent_Template",
     {"TriggerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerAIComponent_Template", {"AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"GenericAIComponent_Template", {"AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"InGameCameraComponent_Template", {"BaseCameraComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"FixedCameraComponent_Template", {"BaseCameraComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"DeathDetectorComponent_Template", {"DetectorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"FriezeContactDetectorComponent_Template",
     {"DetectorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"BoxInterpolatorComponent_Template",
     {"InterpolatorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"CircleInterpolatorComponent_Template",
     {"InterpolatorComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"FriezeControllerComponent_Template", {"LinkComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"ObjectControllerComponent_Template", {"LinkComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"UIButtonComponent_Template", {"UIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"UIMenuItemText_Template", {"UIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"AnimatedComponent_Template",
     {"AnimLightComponent_Template", "GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"GroundAIControllerComponent_Template",
     {"BaseAIControllerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"SimpleAIComponent_Template",
     {"GenericAIComponent_Template", "AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"LinkCurveComponent_Template",
     {"PatchCurveComponent_Template", "GraphicComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PhantomComponent_Template", {"ShapeComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
};
// Event is the root and lists no ancestor, so it may accept nothing but itself. Most rows sit
// directly below it. The exceptions matter for listeners, which match through ancestry: two events
// go through EventTrigger, three stims through EventStim, and four marker events through
// AnimMarkerEvent, which is not an entry itself.
const Row EventsRows[] = {
    {"Event", {}},
    {"EventTeleport", {"Event"}},
    {"EventTeleportToActor", {"Event"}},
    {"EventTrigger", {"Event"}},
    {"EventReset", {"Event"}},
    {"EventActivateCheckpoint", {"Event"}},
    {"EventSequenceControl", {"Event"}},
    {"EventSequenceActorPrepare", {"Event"}},
    {"EventSequenceActorSaveZ", {"Event"}},
    {"EventSequenceSetPlayerPos", {"Event"}},
    {"EventSequenceSpeedChange", {"Event"}},
    {"EventSequenceActivatePlayers", {"Event"}},
    {"EventSequenceActorActivate", {"Event"}},
    {"EventSequenceActorReady", {"Event"}},
    {"EventWaitForActor", {"Event"}},
    {"EventEndWait", {"Event"}},
    {"EventVideoCapture", {"Event"}},
    {"EventPause", {"Event"}},
    {"EventAddForce", {"Event"}},
    {"EventSetSpeed", {"Event"}},
    {"EventUnstick", {"Event"}},
    {"EventChildActorDestroyed", {"Event"}},
    {"EventAnimChanged", {"Event"}},
    {"EventSetBusVolume", {"Event"}},
    {"EventSetBusReverb", {"Event"}},
    {"EventSetBusFilter", {"Event"}},
    {"EventDie", {"Event"}},
    {"EventRegisterCameraSubject", {"Event"}},
    {"EventCameraShake", {"Event"}},
    {"EventCameraIgnoreShake", {"Event"}},
    {"EventPadRumbleStart", {"Event"}},
    {"EventPadRumbleStop", {"Event"}},
    {"EventMetronomeSetBPM", {"Event"}},
    {"EventSetFloatInput", {"Event"}},
    {"EventSetUintInput", {"Event"}},
    {"EventGeneric", {"Event"}},
    {"EventOnLink", {"Event"}},
    {"EventUndelaySpawn", {"Event"}},
    {"EventFluidCollisionPolylineChanged", {"Event"}},
    {"EventPlayMusic", {"Event"}},
    {"EventStopMusic", {"Event"}},
    {"EventResetAfterFxAlpha", {"Event"}},
    {"EventShowScoreboard", {"Event"}},
    {"EventGoToMainMenu", {"Event"}},
    {"EventBusMix", {"Event"}},
    {"EventPlayMovie", {"Event"}},
    {"EventHanging", {"Event"}},
    {"EventHangUpdate", {"Event"}},
    {"EventStickOnPolyline", {"Event"}},
    {"EventStickOnPolylineChangeEdge", {"Event"}},
    {"EventStickOnPolylineUpdate", {"Event"}},
    {"EventBlockedByPolyline", {"Event"}},
    {"EventPolylineBlockingContact", {"Event"}},
    {"EventWallJump", {"Event"}},
    {"EventRopeSwingImpulse", {"Event"}},
    {"EventCollide", {"Event"}},
    {"EventQueryPhysShape", {"Event"}},
    {"EventInteractionQuery", {"Event"}},
    {"EventCrushed", {"Event"}},
    {"EventQueryPhysicsData", {"Event"}},
    {"EventDetach", {"Event"}},
    {"EventTrail", {"Event"}},
    {"EventActivate", {"Event"}},
    {"EventShow", {"Event"}},
    {"EventQuerySnapData", {"Event"}},
    {"EventQueryFaction", {"Event"}},
    {"EventQueryIsDead", {"Event"}},
    {"EventQueryIsDisabled", {"Event"}},
    {"EventQueryIsCaught", {"Event"}},
    {"EventHitSuccessful", {"Event"}},
    {"EventForceOnActor", {"Event"}},
    {"EventForceTransfer", {"Event"}},
    {"EventAnimUpdated", {"Event"}},
    {"EventPhysicsUpdated", {"Event"}},
    {"EventPlayerActivationChanged", {"Event"}},
    {"EventPlayerIndexChange", {"Event"}},
    {"EventPlayerModeChanged", {"EventTrigger", "Event"}},
    {"EventPlayerModeSet", {"Event"}},
    {"EventPlayerHpChanged", {"Event"}},
    {"EventCheckpointReached", {"Event"}},
    {"EventRevertToLastCheckpoint", {"Event"}},
    {"EventPushForce", {"Event"}},
    {"EventSetPlayer", {"Event"}},
    {"EventZoneTrigger", {"EventTrigger", "Event"}},
    {"EventQueryCanStickOrCollide", {"Event"}},
    {"EventSetDirection", {"Event"}},
    {"EventSetTarget", {"Event"}},
    {"EventSetTargetPos", {"Event"}},
    {"EventDead", {"Event"}},
    {"EventStopPlayer", {"Event"}},
    {"EventBouncedOnPolyline", {"Event"}},
    {"EventQueryBlocksHits", {"Event"}},
    {"EventQueryCanReceiveHit", {"Event"}},
    {"EventScaleChanged", {"Event"}},
    {"EventBossTobbonHit", {"Event"}},
    {"EventChangeBehaviourQuery", {"Event"}},
    {"EventChangeExternBhvValidationQuery", {"Event"}},
    {"EventSetupBezier", {"Event"}},
    {"EventVirtualLinkChildQuery", {"Event"}},
    {"EventVirtualLinkBroadcast", {"Event"}},
    {"EventSkipSequence", {"Event"}},
    {"EventDisableCollision", {"Event"}},
    {"EventLockPlayers", {"Event"}},
    {"EventQueryCanZoomOnTarget", {"Event"}},
    {"EventForceStickOnEdge", {"Event"}},
    {"EventQueryWaterInfluence", {"Event"}},
    {"EventTrajectorySpawn", {"Event"}},
    {"EventTriggerBehaviour", {"Event"}},
    {"EventOrangeContact", {"Event"}},
    {"EventPoolActorRegistration", {"Event"}},
    {"EventPoolActorRecycle", {"Event"}},
    {"EventTimedSpawnerDataSet", {"Event"}},
    {"EventQueryIsSprinting", {"Event"}},
    {"EventSetOriginalSender", {"Event"}},
    {"EventPreCheckpointSave", {"Event"}},
    {"EventStim", {"Event"}},
    {"EventStimNotify", {"Event"}},
    {"HitStim", {"EventStim", "Event"}},
    {"WindStim", {"EventStim", "Event"}},
    {"SolidStim", {"EventStim", "Event"}},
    {"AnimFXEvent", {"AnimMarkerEvent", "Event"}},
    {"AnimAnimationEvent", {"AnimMarkerEvent", "Event"}},
    {"AnimGameplayEvent", {"AnimMarkerEvent", "Event"}},
    {"AnimPolylineEvent", {"AnimMarkerEvent", "Event"}},
    {"EventGetPolylineConstrainedPosition", {"Event"}},
    {"EventDisplayText", {"Event"}},
};

// The class CRC of a name: its hash, but for the one class whose CRC the
// stored data fixes to another value.
u32 crcOf(const char* name) {
    // The comparison goes through std::string so that it looks at the characters and not at the
    // pointer. As rows, ancestors and lookups in these tests all get their CRC from this function,
    // the exception holds everywhere at once; a direct StringID of this name would look for the
    // class under a key it is not stored under.
    if (std::string(name) == "EventBossTobbonHit")
        return 0x3CB045D4u;
    // For all other names the key is the plain hash, so a row needs nothing but its spelling. A
    // typing error in a name yields a different CRC and shows up as a class the factory does not
    // hold.
    return StringID(name).getId();
}

// The array length N is deduced from the argument, so a table can grow or shrink without a count
// to keep in step. The tables must be passed as arrays: once decayed to a pointer, the length is
// gone and the call no longer compiles.
template <size_t N>
std::vector<Row> rowsOf(const Row (&rows)[N]) {
    // The rows are copied into a vector, which gives tables of different lengths one common type.
    // knownNames needs that to walk all of them in a single loop.
    return std::vector<Row>(rows, rows + N);
}

// Every name the tables give (classes and the ancestors they name).
std::set<std::string> knownNames() {
    // A set of strings keeps each name once, compared by its characters.
    // BlendTreeNodeChooseBranch_Template, for example, is a row of both AnimRows and MusicRows,
    // and ActorComponent is an ancestor of every component row, yet each appears a single time.
    std::set<std::string> names;
    // All eleven tables take part, whichever filler is being checked, so that a class is also
    // asked about names from other families. A new table has to be added to this list, or its
    // names are missing from the negative checks of all the others.
    for (const std::vector<Row>& table :
         {rowsOf(EngineRows), rowsOf(GameplayRows), rowsOf(TemplatesRows), rowsOf(BehavioursRows), rowsOf(ActionsRows),
          rowsOf(SequenceRows), rowsOf(EventsRows), rowsOf(AnimRows), rowsOf(MusicRows), rowsOf(BtRows),
          rowsOf(ClassRows)})
        for (const Row& row : table) {
            // The name of a row is needed even if no other row derives from it, because siblings
            // must reject one another.
            names.insert(row.name);
            // Ancestors are added separately because some have no row anywhere, such as
            // ActorComponent, AIComponent or AnimMarkerEvent. Without them a class that wrongly
            // accepted such a base would go unnoticed.
            for (const char* base : row.accepts)
                names.insert(base);
        }
    // The result is built anew on each call, which costs a walk over all rows per table but leaves
    // no state shared between tests.
    return names;
}

// One filler's table against its rows, the is-class answers checked against
// every name the tables give.
void expectTable(const ObjectFactory& factory, const std::vector<Row>& rows, const char* what) {
    // crcOf is handed over as a function so that the shared helper turns names into keys by the
    // same rule as this file, including the one fixed CRC. The text in what names the filler in
    // the messages of a failed check.
    testsupport::expectClassTable(factory, rows, knownNames(), &crcOf, what);
}

// Each filler test starts from its own empty factory and calls one filler. A class entered by the
// wrong filler therefore shows up as an extra entry in one test and a gap in another, which a
// factory filled by several of them would hide.
TEST(GenericRegistrationTablesTest, EngineComponents) {
    // The factory is a local object, so nothing entered by an earlier test is left in it and the
    // tests can run in any order.
    ObjectFactory factory;
    GameplayFactoryFiller::fillEngineComponents(factory);
    expectTable(factory, rowsOf(EngineRows), "engine components");
}

// This filler writes into the same factory as the engine filler at start-up. Run alone here, it
// must bring its 93 classes without relying on entries such as AnimatedComponent that the engine
// filler makes.
TEST(GenericRegistrationTablesTest, GameplayComponents) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillGameplayComponents(factory);
    expectTable(factory, rowsOf(GameplayRows), "gameplay components");
}

// Besides the table, this test follows the link from a template to its component: by the CRC the
// template reports and by the object it creates. Data and code can use either route, so the two
// have to name the same class.
TEST(GenericRegistrationTablesTest, ComponentTemplates) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillTemplateComponents(factory);
    expectTable(factory, rowsOf(TemplatesRows), "component templates");
    // Each template makes the component of its name without "_Template".
    for (const Row& row : TemplatesRows) {
        // The factory hands out a new object through a plain pointer and the unique_ptr takes it
        // over, so it is released at the end of each round, also when an assertion leaves the test
        // early.
        std::unique_ptr<TemplateActorComponent> t(factory.CreateObject<TemplateActorComponent>(crcOf(row.name)));
        // An assertion, not an expectation, because the next lines call methods on the object. It
        // leaves the whole test at the first template that cannot be made, so the rows after it
        // stay unchecked in that run.
        ASSERT_NE(t, nullptr) << row.name;
        std::string component(row.name);
        // Cuts the last nine characters. UIComponent_Template has 20, so 11 remain and the name
        // becomes UIComponent. The subtraction is unsigned and the ending is not verified: a row
        // shorter than nine characters would wrap to a huge size, and one with another ending
        // would lose part of its real name.
        component.resize(component.size() - std::string("_Template").size());
        // The reported CRC is compared before any component exists, so a template that names the
        // wrong class is told apart from one that creates the wrong class.
        EXPECT_EQ(t->getComponentClassCRC(), crcOf(component.c_str())) << row.name;
        // The component comes straight from the template, with no component factory involved. That
        // is why GraphicComponent_Template and DetectorComponent_Template can pass here although
        // neither GraphicComponent nor DetectorComponent is registered as a component.
        std::unique_ptr<ActorComponent> c(t->createComponent());
        ASSERT_NE(c, nullptr) << row.name;
        // Asks the created object itself for its class. A template copied from a sibling that
        // still creates the sibling's component would pass the null check and fail here.
        EXPECT_EQ(c->GetObjectClassCRC(), crcOf(component.c_str())) << row.name;
    }
    // Running the filler again replaces each entry: the same 119.
    GameplayFactoryFiller::fillTemplateComponents(factory);
    // Entries are keyed by class CRC, so a second run finds all keys taken. A count of 238 would
    // mean that registration appends instead of replacing. The number is written out and has to
    // follow TemplatesRows.
    EXPECT_EQ(factory.getClassCount(), 119u);
}

// One filler serves two factories, so both tables are checked after a single call. A class that
// landed in the wrong one of the two makes both checks fail.
TEST(GenericRegistrationTablesTest, AIBehavioursAndActions) {
    ObjectFactory behaviours, actions;
    // Both parameters have the same type, so swapped arguments would compile. The behaviours come
    // first, as in GenericFactories.
    GameplayFactoryFiller::fillAIComponents(behaviours, actions);
    expectTable(behaviours, rowsOf(BehavioursRows), "AI behaviours");
    expectTable(actions, rowsOf(ActionsRows), "AI actions");
}

TEST(GenericRegistrationTablesTest, SequenceEvents) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillSequenceComponents(factory);
    expectTable(factory, rowsOf(SequenceRows), "sequence events");
}

// After the table this test adds two things the rows cannot express: the root's key as a literal
// number, and a few class names that must stay unregistered.
TEST(GenericRegistrationTablesTest, Events) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillEventComponents(factory);
    expectTable(factory, rowsOf(EventsRows), "events");
    // The root accepts its own CRC alone.
    const ObjectFactory::ClassInfo* root = factory.GetClassInfo(0x2E0A36E9u);
    // The pointer is used on the next line, so a missing entry has to end the test here. The
    // lookup by number instead of by name also ties the root event to that exact key.
    ASSERT_NE(root, nullptr);
    // The stored is-class function is called directly, without the factory's IsClassCRC in
    // between. That the function rejects the other names was already covered by the empty ancestor
    // list of the Event row.
    EXPECT_TRUE(root->m_isClass(0x2E0A36E9u));
    // Not entered: the marker base, the partition event, the swim events.
    for (const char* name : {"AnimMarkerEvent", "AnimPartitionEvent", "EventSwiming", "EventSwimingPlouf"})
        EXPECT_FALSE(factory.IsRegistered(crcOf(name))) << name;
}

// The same factory type serves animation and music nodes, with each family in an instance of its
// own. This test and the next must not share one, because the choose-branch class has the same key
// in both and the later registration would replace the earlier.
TEST(GenericRegistrationTablesTest, AnimTreeNodes) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillAnimTreeComponents(factory);
    expectTable(factory, rowsOf(AnimRows), "anim-tree nodes");
}

// Only four classes belong here. Blend nodes that exist for animation but not for music are
// absent, and the music tree test below uses one of them as its example of an unknown class.
TEST(GenericRegistrationTablesTest, MusicTreeNodes) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillMusicTreeComponents(factory);
    expectTable(factory, rowsOf(MusicRows), "music-tree nodes");
}

// BTAction_Template is missing from the expected rows because it is only a base, so an entry for
// it would count as one class too many. BTDecider_Template on the other hand has to be present.
TEST(GenericRegistrationTablesTest, BehaviourTreeNodes) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillBtComponents(factory);
    expectTable(factory, rowsOf(BtRows), "BT nodes");
}

// These are the templates loaded as whole configurations and not as parts of an actor. The last
// test but one takes MusicManager_Template from the same table and reads a complete record into
// it.
TEST(GenericRegistrationTablesTest, ClassTemplates) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillClassComponents(factory);
    expectTable(factory, rowsOf(ClassRows), "class templates");
}

// After fillFactories alone: the tables' counts, 455 in all.
TEST(GenericRegistrationTablesTest, FillFactoriesGivesEachFactoryItsCount) {
    // The factories belong to these two objects: seven to the actors manager and three to the
    // template database. Both are declared before the table of cases, which only refers to their
    // factories.
    ActorsManager actors;
    TemplateDatabase templates;
    // One call has to reach all ten factories. The single-filler tests above show that each list
    // is right; this one shows that each list arrives at the factory the program reads it from.
    GameplayFactoryFiller::fillFactories(actors, templates);
    // The factory is held by reference, since a case only points at one owned by actors or
    // templates. A copied factory would be checked instead of the real one if the ampersand were
    // dropped.
    struct Case {
        const char* factory;
        const ObjectFactory& f;
        u32 count;
    };
    // The component count is the sum of two fillers, 25 + 93 = 118. All other counts equal the
    // length of one table, so a change to a table has to be repeated here and in the total.
    const Case cases[] = {
        {"component", actors.getComponentsFactory(), 118},
        {"AI behaviour", actors.getAIBehaviorsFactory(), 5},
        {"AI action", actors.getAIActionsFactory(), 25},
        {"sequence event", actors.getSequenceEventsFactory(), 14},
        {"event", actors.getEventsFactory(), 126},
        {"anim-tree node", actors.getAnimTreeNodesFactory(), 12},
        {"music-tree node", actors.getMusicTreeNodesFactory(), 4},
        {"component template", templates.getComponentTemplateFactory(), 119},
        {"BT node", templates.getBTTemplateFactory(), 19},
        {"class template", templates.getClassTemplateFactory(), 13},
    };
    // Summed from what the factories report and not from the expected counts, so that the total
    // says something about the factories themselves.
    u32 total = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.f.getClassCount(), c.count) << c.factory;
        // Added even when the count just compared was wrong, because the expectation above lets
        // the loop go on. One wrong factory then shows twice, by its name and in the total.
        total += c.f.getClassCount();
    }
    // 118 + 5 + 25 + 14 + 126 + 12 + 4 + 119 + 19 + 13 = 455. With all single counts right, this
    // can still fail if a factory has been dropped from the list of cases.
    EXPECT_EQ(total, 455u);
}

// The tables' own edge cases.
TEST(GenericRegistrationTablesTest, TheEdgeCasesOfTheTables) {
    // Constant, because this test only asks questions; the names bound below then refer to
    // constant factories, and a registration made by mistake would not compile. The shell test
    // further down needs the same object without const.
    const testsupport::GenericFactories generic;
    // The names bind by position to the ten members in their order of declaration. All have the
    // same type, so two swapped names would compile and quietly test the wrong factories.
    auto& [components, templates, behaviours, actions, sequence, events, anim, music, bt, classes] = generic;
    // Takes the factory as an argument because the same class name can be known to more than one.
    // The first name is the class being asked and the second the base it should accept, so
    // swapping the two reverses the question.
    auto is = [](const ObjectFactory& f, const char* cls, const char* base) {
        return f.IsClassCRC(crcOf(cls), crcOf(base));
    };
    // An ancestor two steps up, reached through AnimLightComponent, which shows that the answer
    // covers the whole chain and not just the direct base.
    EXPECT_TRUE(is(components, "AnimatedComponent", "GraphicComponent"));
    // Both classes derive from GraphicComponent. A common base must not make siblings accept each
    // other.
    EXPECT_FALSE(is(components, "AnimatedComponent", "TextureGraphicComponent"));
    // Despite its name this class derives straight from ActorComponent, so code that looks for
    // AIComponent does not find it.
    EXPECT_FALSE(is(components, "BTAIComponent", "AIComponent"));
    EXPECT_TRUE(is(components, "TimedSpawnerAIComponent", "AIComponent"));
    // TimedSpawnerAIComponent and GenericAIComponent are separate branches below AIComponent,
    // while SimpleAIComponent, asked next, really derives from the generic one.
    EXPECT_FALSE(is(components, "TimedSpawnerAIComponent", "GenericAIComponent"));
    EXPECT_TRUE(is(components, "SimpleAIComponent", "GenericAIComponent"));
    EXPECT_TRUE(components.IsRegistered(crcOf("SubsceneControllerComponent")));
    // The one component without a template. The class is registered under its own name, so code
    // must not assume that adding "_Template" to a component name always gives a registered class.
    EXPECT_FALSE(templates.IsRegistered(crcOf("SubsceneControllerComponent_Template")));
    // Each list lives in its own factory.
    std::vector<u32> componentKeys;
    components.getClassCRCs(componentKeys);
    // Walks all 118 component keys and looks for each in three other factories. The check works on
    // the keys actually held, so a component added later is covered without a change here.
    for (u32 crc : componentKeys) {
        EXPECT_FALSE(behaviours.IsRegistered(crc)) << std::hex << crc;
        EXPECT_FALSE(actions.IsRegistered(crc)) << std::hex << crc;
        EXPECT_FALSE(sequence.IsRegistered(crc)) << std::hex << crc;
    }
    // The bases no entry makes.
    for (const char* base :
         {"ActorComponent", "GraphicComponent", "BaseCameraComponent", "AIComponent", "BaseAIControllerComponent",
          "InterpolatorComponent", "DetectorComponent", "ShapeDetectorComponent", "PlayerControllerComponent"})
        EXPECT_FALSE(components.IsRegistered(crcOf(base))) << base;
    // Compare with the component bases just above: GraphicComponent and DetectorComponent are
    // missing from the component factory, but their templates are entries. They are left out of
    // this list for that reason, and adding them would make it fail.
    for (const char* base : {"TemplateActorComponent", "AIComponent_Template", "BaseAIControllerComponent_Template",
                             "BaseCameraComponent_Template", "InterpolatorComponent_Template",
                             "PlayerControllerComponent_Template", "ShapeDetectorComponent_Template"})
        EXPECT_FALSE(templates.IsRegistered(crcOf(base))) << base;
    // The roots and middle classes of the behaviour, action and sequence families. Data that names
    // one of them as a class to create finds no entry, although is-class questions about them are
    // answered with yes.
    EXPECT_FALSE(behaviours.IsRegistered(crcOf("TemplateAIBehavior")));
    EXPECT_FALSE(actions.IsRegistered(crcOf("AIAction_Template")));
    EXPECT_FALSE(actions.IsRegistered(crcOf("AIBallisticsAction_Template")));
    EXPECT_FALSE(sequence.IsRegistered(crcOf("SequenceEvent_Template")));
    EXPECT_FALSE(sequence.IsRegistered(crcOf("SequenceEventWithActor_Template")));
    // The checks so far compare names that crcOf turns into numbers, so a changed hash could shift
    // both sides alike and still pass. These six literals pin the results themselves, which
    // matters because stored data holds the numbers and not the names.
    EXPECT_EQ(crcOf("TemplateActorComponent"), 0x5BB50D69u);
    EXPECT_EQ(crcOf("AIComponent_Template"), 0xE8B7E500u);
    EXPECT_EQ(crcOf("SimpleAIComponent_Template"), 0x290E3BF3u);
    EXPECT_EQ(crcOf("GenericAIComponent_Template"), 0xCC485AD9u);
    EXPECT_EQ(crcOf("TemplateObjBase"), 0xCA5ECDC2u);
    EXPECT_EQ(crcOf("TweenComponent"), 0xB5A9E174u);
    EXPECT_TRUE(is(templates, "TextureGraphicComponent2D_Template", "GraphicComponent_Template"));
    // The two texture templates are siblings under GraphicComponent_Template. One name being the
    // start of the other does not make it a base.
    EXPECT_FALSE(is(templates, "TextureGraphicComponent2D_Template", "TextureGraphicComponent_Template"));
    // Stims: siblings reject each other.
    EXPECT_FALSE(is(events, "SolidStim", "HitStim"));
    // Asked in both directions, since an is-class function belongs to one class and each of the
    // two could be wrong alone.
    EXPECT_FALSE(is(events, "HitStim", "SolidStim"));
    // AnimMarkerEvent has no entry of its own, yet a registered class accepts it. Being a known
    // base and being registered are separate facts, and the listener test relies on the
    // difference.
    EXPECT_TRUE(is(events, "AnimFXEvent", "AnimMarkerEvent"));
    // The choose-branch node in both tree factories under one key, each of
    // its own result kind.
    const u32 choose = crcOf("BlendTreeNodeChooseBranch_Template");
    // Both lookups are asserted because the pointers returned by GetClassInfo are used directly in
    // the comparisons that follow.
    ASSERT_TRUE(anim.IsRegistered(choose));
    ASSERT_TRUE(music.IsRegistered(choose));
    // Key and class name are the same in both factories, so only the create function reveals which
    // variant an entry makes. If the two were mixed up, a music tree would receive nodes built for
    // animation results and no check by CRC could notice.
    EXPECT_EQ(anim.GetClassInfo(choose)->m_create,
              &ObjectFactory::CreateInstance<BlendTreeNodeChooseBranch_Template<AnimTreeResult>>);
    EXPECT_EQ(music.GetClassInfo(choose)->m_create,
              &ObjectFactory::CreateInstance<BlendTreeNodeChooseBranch_Template<MusicTreeResult>>);
    // The other three blend nodes of the animation table. Their absence is what turns one of them
    // into a failed read in the music tree cases.
    for (const char* name : {"BlendTreeNodeAddBranch_Template", "BlendTreeNodeBlendBranches_Template",
                             "BlendTreeNodeBranchTransition_Template"})
        EXPECT_FALSE(music.IsRegistered(crcOf(name))) << name;
    EXPECT_TRUE(classes.IsRegistered(crcOf("Actor_Template")));
    // TemplatePickable sits between Actor_Template and TemplateObj. No other row of the class
    // templates has it.
    EXPECT_TRUE(is(classes, "Actor_Template", "TemplatePickable"));
}

// --- shells ------------------------------------------------------------------------------

// Every shell of every family fails a read of its data with its class CRC,
// right after the class name, instead of taking the next bytes as fields.
// A component template known by class whose data is not read: the generic
// tables hold none any more, so the test brings its own.
class GenericTableShell_Template : public ClassShell<TemplateActorComponent> {
    // The class has to carry the hash of exactly this name, because the test looks the shell up
    // with crcOf on the same text. Renaming the class means changing the macros and both strings
    // in the test.
    ZOK_DECLARE_CLASS_CRC(GenericTableShell_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(GenericTableShell_Template, MemoryId::mId_Factory)

public:
    // Null is enough here: the read test stops at the shell's data and does not ask for a
    // component. The loop in ComponentTemplates, which would reject a null component, walks
    // TemplatesRows and does not include this class.
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return 0; }
};

TEST(GenericRegistrationTablesTest, AReadOfEveryShellFailsNamingItsClass) {
    // Not constant, unlike in the edge-case test, because a shell is added and later replaced. The
    // object is local, so the extra entry does not reach any other test.
    testsupport::GenericFactories generic;
    auto& [components, templates, behaviours, actions, sequence, events, anim, music, bt, classes] = generic;
    // Has to come before the shell is added. It proves that the single shell counted later is the
    // one this test brings along.
    EXPECT_EQ(templates.getShellCount(), 0u) << "every generic component template is built";
    EXPECT_FALSE(templates.isShell(crcOf("SpawnManagerComponent_Template")));
    // Raises the shell count of this factory from 0 to 1 and its class count by one. The family
    // loop below depends on it, as it would otherwise find nothing to read.
    templates.RegisterObject<GenericTableShell_Template>();
    // A family ties a factory to the read function of its base class. The function is a plain
    // pointer so that readers for different base types fit the same table.
    struct Family {
        const char* name;
        const ObjectFactory& factory;
        ReadFailure (*read)(const ObjectFactory&, u32);
        // Named explicitly so that a family cannot pass with no shell at all: if isShell answered
        // false for everything, the loop over the keys would find nothing and its count would
        // agree with an equally wrong zero.
        const char* oneShell; // a shell the family holds
    };
    // Only the component templates have a shell to read, the one added above. The families whose
    // classes are all built need no row and are covered by the zero counts after the loop.
    const Family families[] = {
        {"component template", templates, &readAs<TemplateActorComponent>, "GenericTableShell_Template"},
    };
    for (const Family& f : families) {
        EXPECT_TRUE(f.factory.isShell(crcOf(f.oneShell))) << f.oneShell;
        std::vector<u32> keys;
        f.factory.getClassCRCs(keys);
        // Counted by asking each key, then compared with the number the factory keeps itself. Here
        // both must come to 1.
        u32 shells = 0;
        for (u32 crc : keys) {
            // Built classes take their fields from the data, so the failure expected below applies
            // to shells only.
            if (!f.factory.isShell(crc))
                continue;
            ++shells;
            const ReadFailure failure = f.read(f.factory, crc);
            // The cause must say that the class is known but its data is not read, which differs
            // from the UnknownClass that an unregistered CRC gives in the music tree cases. The
            // message prints the CRC in hexadecimal because the loop has no name for it.
            EXPECT_EQ(failure.cause, ReadFailureCause::ClassNotRead) << f.name << " " << std::hex << crc;
            // The detail carries the CRC of the class, so a failed load can be traced to the class
            // that stopped it.
            EXPECT_EQ(failure.detail, crc) << f.name;
            // The class name is one 32-bit word, bytes 0 to 3, so reading stops at byte 4, where
            // the object's own fields would begin. A larger offset would mean that the shell had
            // taken bytes it cannot interpret.
            EXPECT_EQ(failure.offset, 4u) << f.name << ": right after the class name";
        }
        // Makes sure that getShellCount follows the same entries as isShell. The zero counts below
        // rest on that number alone.
        EXPECT_EQ(shells, f.factory.getShellCount()) << f.name;
    }
    // Built classes are no shells, and a later registration of a built class
    // replaces a shell.
    EXPECT_FALSE(events.isShell(crcOf("Event")));
    EXPECT_FALSE(classes.isShell(crcOf("MetronomeManager_Template")));
    EXPECT_EQ(classes.getShellCount(), 0u);
    // The text after the arrows in these checks states the expected condition and is printed when
    // the count is not zero. A class that goes back to being a shell shows up here by family.
    EXPECT_EQ(bt.getShellCount(), 0u) << "every engine tree node is built";
    EXPECT_EQ(behaviours.getShellCount(), 0u);
    EXPECT_EQ(actions.getShellCount(), 0u) << "every engine AI action is built";
    EXPECT_FALSE(actions.isShell(crcOf("AIBezierAction_Template")));
    EXPECT_EQ(events.getShellCount(), 0u) << "every generic event is built";
    EXPECT_FALSE(events.isShell(crcOf("EventSetupBezier")));
    EXPECT_EQ(sequence.getShellCount(), 0u) << "every sequence event is built";
    EXPECT_EQ(components.getShellCount(), 0u) << "every generic component is built";
    // The replacement has to wait until the family loop is done, as that loop still needs this key
    // to be a shell.
    const u32 node = crcOf("GenericTableShell_Template");
    // Registers under the shell's key with the create and is-class functions of Event. Any built
    // class would do, because only the shell mark is of interest. From now on the key makes an
    // Event in a factory of component templates, so nothing after this line may create an object
    // from it.
    templates.RegisterObject(node, &ObjectFactory::CreateInstance<Event>, &Event::IsClassCRCStatic);
    // Being a shell is a property of the entry and not of the key: the later registration
    // overwrites both the functions and the mark.
    EXPECT_FALSE(templates.isShell(node));
    EXPECT_FALSE(components.isShell(crcOf("TweenComponent")));
    EXPECT_FALSE(templates.isShell(crcOf("TweenComponent_Template")));
}

// --- defaults ----------------------------------------------------------------------------

Bytes be32s(std::initializer_list<u32> words) {
    // Words go in one after another, in list order, as big-endian 32-bit values. be32s({1, 2})
    // gives the bytes 00 00 00 01 00 00 00 02, and an empty list gives no bytes.
    Bytes out;
    for (u32 w : words)
        putBE32(out, w);
    return out;
}

// The left side is taken by value and the right side is appended to that copy. Neither argument
// changes, so an image such as input can be used twice in one sum, and even x + x is well defined
// because the insertion does not read from the vector it grows.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The byte images of the seven templates built only by their create
// function, as the binary serializer writes a new one; and of a new music
// transition with and without the data passes.
TEST(GenericRegistrationTablesTest, TheTemplatesMadeOnlyByTheirCreateFunctionHaveTheirDefaults) {
    // The value an unset id has in a record. It stands for a missing name as well as for a node
    // that is not there.
    const u32 None = 0xFFFFFFFFu;
    const u32 One = 0x3F800000u; // 1.0f
    ProceduralInputData noInput;
    // Written once and checked by itself first, because the image of the play-anim node contains
    // it twice. If this default changes, the first failure points at the input and not at the
    // node.
    const Bytes input = testsupport::writeRecord(noInput);
    // Eight words, or 32 bytes. With them the image of AnimTreeNodePlayAnim_Template below comes
    // to 4 + 8 + 8 = 20 words, or 80 bytes.
    EXPECT_EQ(input, be32s({None, 0, One, 0, One, 0, 0, 0}));
    // The create function is stored as a pointer, the same kind of function a factory entry keeps.
    // Calling it directly tests the defaults without needing a filled factory.
    struct Case {
        const char* name;
        IRTTIObject* (*create)();
        Bytes image;
    };
    // Each image is the complete record of a new object without its class word, so a field that is
    // added, removed, reordered or given another default changes it. In the music rows None marks
    // an unset id; MetronomeManager_Template is one word, 120.
    const Case cases[] = {
        {"AnimTreeNodePlayAnim_Template", &ObjectFactory::CreateInstance<AnimTreeNodePlayAnim_Template>,
         be32s({None, None, 1, 1}) + input + input},
        // Name, no child, lock-choice 0, then loop 0, random 0, max 0, min 0.
        {"AnimTreeNodeSequence_Template", &ObjectFactory::CreateInstance<AnimTreeNodeSequence_Template>,
         be32s({None, 0, 0, 0, 0, 0, 0})},
        {"MusicTreeNodePlayMusic_Template", &ObjectFactory::CreateInstance<MusicTreeNodePlayMusic_Template>,
         be32s({None, None})},
        {"MusicTreeNodeSequence_Template", &ObjectFactory::CreateInstance<MusicTreeNodeSequence_Template>,
         be32s({None, 0, 0, None, 0, 0})},
        {"MusicTreeNodeRandom_Template", &ObjectFactory::CreateInstance<MusicTreeNodeRandom_Template>,
         be32s({None, 0, 0, 1, None})},
        {"MetronomeManager_Template", &ObjectFactory::CreateInstance<MetronomeManager_Template>, be32s({120})},
        // No part; a tree of no node, no transition, metronome 0; no input.
        {"MusicManager_Template", &ObjectFactory::CreateInstance<MusicManager_Template>, be32s({0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        // The create function returns a new object that the caller has to release, so it goes
        // straight into a unique_ptr.
        std::unique_ptr<IRTTIObject> made(c.create());
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetObjectClassCRC(), crcOf(c.name));
        // The static cast is not checked at run time. It is valid because all seven classes list
        // TemplateObjBase among their ancestors in the tables above; a row added for a class
        // without that base would make it undefined.
        EXPECT_EQ(testsupport::writeRecord(*static_cast<TemplateObjBase*>(made.get())), c.image) << c.name;
    }
    // Constructed directly, not through the create function. The image above shows only zero
    // counts, and these checks confirm that the members themselves start out empty too.
    MusicManager_Template music;
    EXPECT_EQ(music.m_unread, 0u);
    EXPECT_TRUE(music.m_parts.m_parts.empty());
    EXPECT_TRUE(music.m_inputs.empty());

    // Transitions are not entries of the music table, so this one is made through the static
    // create function of its class. The unique_ptr takes ownership of the result.
    std::unique_ptr<BlendTreeTransition_Template<MusicTreeResult>> transition(
        BlendTreeTransition_Template<MusicTreeResult>::CreateNewObjectStatic());
    // The class is a template over the result kind, but its CRC is the hash of the bare name
    // without the argument.
    EXPECT_EQ(transition->GetObjectClassCRC(), crcOf("BlendTreeTransition_Template"));
    EXPECT_TRUE(transition->IsClassCRC(crcOf("TemplateObj")));
    // Word by word: blend 0, from-transition 4, an empty from list, an empty to list, and the
    // invalid id for the missing node. The order is the same as in the transition cases of the
    // music tree test.
    EXPECT_EQ(testsupport::writeRecord(*transition), be32s({0, 4, 0, 0, None}));
    // Without the data passes the four leading words are unchanged and the node word is gone,
    // since the node is written only with them. Reading such a record with the data flag would
    // come up one word short.
    EXPECT_EQ(testsupport::writeRecord(*transition, ESerializeFlag_None), be32s({0, 4, 0, 0}));
    // The music tree's list keeps TemplateObj's identity.
    MusicTree_Template tree(nullptr);
    // Called with the base class spelled out, so the answer is the base's own and not that of
    // MusicTree_Template.
    EXPECT_EQ(tree.BlendTreeTemplate<MusicTreeResult>::GetClassCRCStatic(), crcOf("TemplateObj"));
    EXPECT_TRUE(tree.IsClassCRC(crcOf("TemplateObj")));
    // The list does not announce itself under its own name, so code that asks for
    // "BlendTreeTemplate" gets a no from it.
    EXPECT_FALSE(tree.IsClassCRC(crcOf("BlendTreeTemplate")));
}

// --- music trees -------------------------------------------------------------------------

// Bytes of a tree read as a MusicTree_Template: node list, transition
// list, metronome type.
struct MusicTreeCase {
    // Printed with every check of the loop, as all cases run through the same lines.
    const char* name;
    Bytes bytes;
    // Given apart from the cause so that a serializer that fails without a cause, or records a
    // cause without failing, is noticed.
    bool fails;
    ReadFailureCause cause;
    // Compared only for UnknownClass, where it is the class CRC, and for BadCount, where it is the
    // count that was read. The other rows put 0 here, which is not checked.
    u32 detail;
    // Compared only when the read succeeds. The nodes figure counts the nodes kept, which can be
    // lower than the count written in the bytes.
    u32 nodes, transitions;
};

Bytes playNode(u32 part) {
    // Class, name, part.
    return be32s({MusicTreeNodePlayMusic_Template::GetClassCRCStatic(), 0xFFFFFFFFu, part});
}

TEST(GenericRegistrationTablesTest, MusicTreesReadTheirNodesOrFailWithTheirCause) {
    // The trees below keep a pointer to this factory and look up node classes in it, so it is
    // declared before them and outlives them.
    ObjectFactory music;
    GameplayFactoryFiller::fillMusicTreeComponents(music);
    const u32 None = 0xFFFFFFFFu;
    // A real class, but one that only the animation table holds. For a music tree it is as unknown
    // as a made-up CRC.
    const u32 unknown = crcOf("BlendTreeNodeAddBranch_Template");
    // Two cases show the limits best. In "play, invalid, play" the count is 3, but the invalid id
    // is a single word that leaves no element, so 2 nodes remain. In "cut short" count and node
    // are complete, 16 bytes, and the data ends where the transition count should follow. A count
    // of 1000 with only two more words behind it is refused as a count, before any element is
    // read.
    const MusicTreeCase cases[] = {
        {"empty", be32s({0, 0, 0}), false, ReadFailureCause::None, 0, 0, 0},
        {"play, invalid, play", be32s({3}) + playNode(1) + be32s({None}) + playNode(2) + be32s({0, 0}), false,
         ReadFailureCause::None, 0, 2, 0},
        {"play, unregistered", be32s({2}) + playNode(1) + be32s({unknown, None, 0, 0}) + be32s({0, 0}), true,
         ReadFailureCause::UnknownClass, unknown, 0, 0},
        {"a node count past the bytes", be32s({1000, 0, 0}), true, ReadFailureCause::BadCount, 1000, 0, 0},
        {"a transition count past the bytes", be32s({0, 1000, 0}), true, ReadFailureCause::BadCount, 1000, 0, 0},
        // No node; one transition: blend 2, from-transition 3, no from, to
        // ["b"], its node the invalid id.
        {"a transition from any node", be32s({0, 1, 2, 3, 0, 1, crcOf("b"), None, 0}), false, ReadFailureCause::None, 0,
         0, 1},
        {"a transition node of an unregistered class", be32s({0, 1, 2, 3, 0, 0, unknown, None, 0, 0}), true,
         ReadFailureCause::UnknownClass, unknown, 0, 0},
        {"cut short", be32s({1}) + playNode(1), true, ReadFailureCause::TooShort, 0, 0, 0},
    };
    for (const MusicTreeCase& c : cases) {
        // A new tree for each case. A tree that has been read before keeps nodes of a matching
        // class, so a reused one would let an earlier case influence the next.
        MusicTree_Template tree(&music);
        // The archive is given the address and length of the case's bytes, which stay in place for
        // the whole round.
        ArchiveMemory archive(c.bytes.data(), u32(c.bytes.size()));
        CSerializerObjectBinary s(&archive);
        // The data-read flag matters: nodes belong to the data passes, as the transition default
        // written with and without them shows above.
        tree.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_EQ(s.hasFailed(), c.fails) << c.name;
        // Taken for successful cases too, where the cause has to be None.
        const ReadFailure failure = s.getReadFailure();
        EXPECT_EQ(failure.cause, c.cause) << c.name;
        // For TooShort the detail is left open, so the row can hold 0 without claiming anything
        // about it.
        if (c.cause == ReadFailureCause::UnknownClass || c.cause == ReadFailureCause::BadCount) {
            EXPECT_EQ(failure.detail, c.detail) << c.name;
        }
        // What a failed read leaves in the tree is not fixed by this test, so the sizes are
        // compared for successful cases only.
        if (c.fails) {
            continue;
        }
        EXPECT_EQ(tree.m_nodes.size(), c.nodes) << c.name;
        EXPECT_EQ(tree.m_transitions.size(), c.transitions) << c.name;
    }
    { // [play, invalid, play]: the third element's node at index 1.
        const Bytes bytes = be32s({3}) + playNode(1) + be32s({None}) + playNode(2) + be32s({0, 0});
        MusicTree_Template tree(&music);
        // Reading goes on only after success, since the checks below use elements by index.
        ASSERT_FALSE(testsupport::readRecord(tree, bytes).failed);
        ASSERT_EQ(tree.m_nodes.size(), 2u);
        // The id 2 belongs to the third element in the bytes but sits at index 1, so the skipped
        // entry closes up instead of leaving a null. The cast is valid because the bytes name the
        // play class for this element.
        EXPECT_EQ(static_cast<MusicTreeNodePlayMusic_Template*>(tree.m_nodes[1])->m_partName.getId(), 2u);
    }
    { // A transition with an empty from list answers false to hasFrom; its
      // invalid node is written back as the invalid id.
        const Bytes bytes = be32s({0, 1, 2, 3, 0, 1, crcOf("b"), None, 0});
        MusicTree_Template tree(&music);
        ASSERT_FALSE(testsupport::readRecord(tree, bytes).failed);
        ASSERT_EQ(tree.m_transitions.size(), 1u);
        // The runtime transition gets only a pointer to the template in the tree. The tree is
        // declared first and therefore still exists when the transition is destroyed.
        BlendTreeTransition<MusicTreeResult> transition;
        transition.m_template = tree.m_transitions[0];
        // The template came with a from count of 0. This is the transition that applies from any
        // node, so an empty list has to be told apart from a list of names.
        EXPECT_FALSE(transition.hasFrom());
        EXPECT_EQ(tree.m_transitions[0]->m_blend, 2u);
        EXPECT_EQ(tree.m_transitions[0]->m_blendFromTransition, 3u);
        // For a transition the invalid id gives a null pointer, whereas in the node list the same
        // id gives no element. Code that uses m_node has to allow for null.
        EXPECT_EQ(tree.m_transitions[0]->m_node, nullptr);
        // Nine words go in and the same nine come out. If the null node were left out when
        // writing, the record would be a word short and the metronome type would be read as the
        // node.
        EXPECT_EQ(testsupport::writeRecord(tree), bytes);
    }
    { // A re-read keeps the nodes whose class matches and replaces the others.
        MusicTree_Template tree(&music);
        // First reading: two play nodes with the parts 1 and 2. It sets up the objects that the
        // second reading either reuses or replaces.
        ASSERT_FALSE(testsupport::readRecord(tree, be32s({2}) + playNode(1) + playNode(2) + be32s({0, 0})).failed);
        ASSERT_EQ(tree.m_nodes.size(), 2u);
        // The address is remembered to tell a node that was reused from one that was made again
        // with the same class.
        const BlendTreeNodeTemplate<MusicTreeResult>* first = tree.m_nodes[0];
        // The class word followed by the default image of a music sequence, the same six words
        // that the defaults test expects for it.
        const Bytes sequence = be32s({MusicTreeNodeSequence_Template::GetClassCRCStatic(), None, 0, 0, None, 0, 0});
        // Second reading into the same tree. Index 0 has the play class again, now with part 5;
        // index 1 changes from play to sequence.
        ASSERT_FALSE(testsupport::readRecord(tree, be32s({2}) + playNode(5) + sequence + be32s({0, 0})).failed);
        ASSERT_EQ(tree.m_nodes.size(), 2u);
        EXPECT_EQ(tree.m_nodes[0], first) << "same class: kept and read again";
        // Keeping the object does not mean keeping its contents: the part has to change from 1 to
        // 5.
        EXPECT_EQ(static_cast<MusicTreeNodePlayMusic_Template*>(tree.m_nodes[0])->m_partName.getId(), 5u);
        // The old play node at this index cannot take a sequence's data, so another object must
        // stand here now. Pointers to nodes held across a re-read are therefore not reliable in
        // general.
        EXPECT_EQ(tree.m_nodes[1]->GetObjectClassCRC(), MusicTreeNodeSequence_Template::GetClassCRCStatic());
    }
}

// A music configuration with a three-node tree, written by our writer,
// loads through the class-template factory.
TEST(GenericRegistrationTablesTest, AMusicConfigurationLoadsThroughTheClassTemplateFactory) {
    ActorsManager actors;
    TemplateDatabase templates;
    // Here the full start-up path is needed and not the class filler alone, because the tree
    // inside the created object must be connected to the music node factory of the actors manager.
    GameplayFactoryFiller::fillFactories(actors, templates);
    MusicManager_Template written;
    // The values are small and differ from one another, so two fields read in the wrong order
    // would be seen: 4 bars, 3 beats, prefetch 1.
    MusicPart_Template part;
    part.m_name = StringID("intro");
    part.m_file = Path("sound/music/intro.wav");
    part.m_bars = 4;
    part.m_beatsPerBar = 3;
    part.m_prefetch = 1;
    written.m_parts.m_parts.push_back(part);
    // The create functions return plain pointers, which go into the lists of the tree or of the
    // sequence. The test does not delete them itself.
    auto* sequence = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    sequence->m_name = StringID("theme");
    // Only "intro" has a part above; "loop" names one that does not exist. The load is still
    // expected to succeed, so reading a tree does not resolve its part names.
    for (const char* name : {"intro", "loop"}) {
        auto* play = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
        play->m_partName = StringID(name);
        // The play nodes become children of the sequence and not of the tree. The tree thus lists
        // three nodes although five are written.
        sequence->m_children.push_back(play);
    }
    written.m_tree.m_nodes.push_back(sequence);
    // This node and the next keep their defaults, so a node without children and one without a
    // part also pass through the round trip.
    written.m_tree.m_nodes.push_back(MusicTreeNodeRandom_Template::CreateNewObjectStatic());
    written.m_tree.m_nodes.push_back(MusicTreeNodePlayMusic_Template::CreateNewObjectStatic());
    written.m_inputs.push_back(InputDesc(StringID("mood"), InputType_U32));
    // The bytes come from the writer and are used twice: as input for the read and at the end as
    // the reference for a second write.
    const Bytes bytes = testsupport::writeRecord(written);

    std::unique_ptr<IRTTIObject> made(
        templates.getClassTemplateFactory().CreateObjectRaw(MusicManager_Template::GetClassCRCStatic()));
    // Stops the test if the class has no entry, as all further steps go through this object.
    ASSERT_NE(made, nullptr);
    auto* read = static_cast<MusicManager_Template*>(made.get());
    // Checked before the read, because the tree needs the factory to turn class words into nodes.
    // The pointer leads into actors, so that object has to outlive the configuration made from
    // templates.
    EXPECT_EQ(read->m_tree.getNodeFactory(), &actors.getMusicTreeNodesFactory());
    const testsupport::ReadResult r = testsupport::readRecord(*read, bytes);
    ASSERT_FALSE(r.failed);
    // No byte may be left over. A reader that skipped a field at the end would otherwise succeed
    // without being noticed.
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(read->m_parts.m_parts.size(), 1u);
    EXPECT_EQ(read->m_parts.m_parts[0].m_bars, 4u);
    EXPECT_EQ(read->m_parts.m_parts[0].m_beatsPerBar, 3u);
    EXPECT_EQ(read->m_parts.m_parts[0].m_prefetch, 1);
    ASSERT_EQ(read->m_tree.m_nodes.size(), 3u);
    // The first node comes back as a sequence, so the class word in the data decides the type and
    // the order of the list is kept.
    EXPECT_EQ(read->m_tree.m_nodes[0]->GetObjectClassCRC(), MusicTreeNodeSequence_Template::GetClassCRCStatic());
    ASSERT_EQ(read->m_inputs.size(), 1u);
    EXPECT_EQ(read->m_inputs[0].getType(), InputType_U32);
    // Covers what is not checked field by field, such as the names, the file path and the two
    // children: whatever the read lost or changed would give different bytes.
    EXPECT_EQ(testsupport::writeRecord(*read), bytes);
}

// --- listeners ---------------------------------------------------------------------------

struct Listener : IEventListener {
    // Notes the class and not the pointer, so the list stays usable after the event itself is
    // gone.
    void onEvent(Event* e) override { got.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> got;
};

TEST(GenericRegistrationTablesTest, ActorsRegisterListenersOnlyForTheGenericEventClasses) {
    ActorsManager actors;
    TemplateDatabase templates;
    GameplayFactoryFiller::fillFactories(actors, templates);
    // Reduces the registrations to their class CRCs in the order they are stored, so that a single
    // comparison covers both their number and their order.
    auto classesOf = [](const Actor& actor) {
        std::vector<u32> out;
        for (const Actor::RegisteredEvent& r : actor.getRegisteredEvents())
            out.push_back(r.m_classInfo->m_crc.getId());
        return out;
    };
    Actor actor;
    Listener l;
    // A class without an entry in the event factory. The call has to leave the actor unchanged,
    // although four registered events accept this CRC as their base.
    actor.registerEvent(crcOf("AnimMarkerEvent"), &l);
    EXPECT_TRUE(actor.getRegisteredEvents().empty()) << "no entry: nothing registered";
    actor.registerEvent(crcOf("AnimFXEvent"), &l);
    // Also confirms the line before: had the marker base been registered, it would stand first in
    // this list or cover the new class entirely.
    EXPECT_EQ(classesOf(actor), std::vector<u32>{crcOf("AnimFXEvent")});
    // A base, then a derived class: the base's registration covers both.
    actor.registerEvent(crcOf("EventStim"), &l);
    // HitStim accepts EventStim, and the same listener is already registered for that base. A
    // second entry could deliver one hit twice to it, so none is added.
    actor.registerEvent(crcOf("HitStim"), &l);
    // Three successful lookups, two entries, in the order of the calls. The parentheses around the
    // vector are needed because the comma inside the braces would otherwise split the macro's
    // arguments.
    EXPECT_EQ(classesOf(actor), (std::vector<u32>{crcOf("AnimFXEvent"), crcOf("EventStim")}));
}

} // namespace
