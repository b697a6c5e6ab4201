/*
 * Enters the game's classes in the object factories, so that they are known there before data
 * names them. fillFactories takes the tables from the actors manager and the template database and
 * runs ten fillers on them through a Fillers record, which lets a caller swap any list;
 * DefaultFillers holds the ones defined here. Ten fillers meet ten tables, but not one to one: the
 * engine and gameplay lists share the components table, while the AI filler writes two tables. A
 * component and its template go to different tables, so adding a component usually means a line in
 * two lists.
 */
#include "gameplay/services/GameplayFactoryFiller.h"

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/MoviePlayerComponent.h"
#include "engine/display/MusicControllerComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/display/SoundBusControllerComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/display/TpControlerComponent.h"
#include "engine/display/colorComputerComponent.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/input/ZInputManager_Template.h"
#include "engine/scene/SubSceneComponent.h"
#include "engine/sound/MetronomeManager_Template.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "engine/ui/UITextManager.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BTNode_Template.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/ai/WaypointComponent.h"
#include "gameplay/anim/AnimMarkerTriggerComponent.h"
#include "gameplay/anim/AnimTriggeredComponent.h"
#include "gameplay/anim/EventReceivePlayAnimComponent.h"
#include "gameplay/anim/PlayAnimBasedOnBoneAngleComponent.h"
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"
#include "gameplay/anim/PlayAnimOnTouchPolylineComponent.h"
#include "gameplay/anim/PlayAnimOnWeightChangeComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/SpeedInputProviderComponent.h"
#include "gameplay/anim/SynchronizedAnimComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/components/ArenaDoorComponent.h"
#include "gameplay/components/BoxInterpolatorComponent.h"
#include "gameplay/components/CircleInterpolatorComponent.h"
#include "gameplay/components/ConstantMovementComponent.h"
#include "gameplay/components/FriezeControllerComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/components/PendulumComponent.h"
#include "gameplay/components/SubsceneControllerComponent.h"
#include "gameplay/components/TeleporterComponent.h"
#include "gameplay/events/GameplayEventClasses.h"
#include "gameplay/fx/AfterFxControllerComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/fx/Trail3DComponent.h"
#include "gameplay/fx/TrailComponent.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/gameflow/AlwaysActiveActorComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/PrefetchComponent.h"
#include "gameplay/gameflow/TODOComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkCurveComponent.h"
#include "gameplay/links/RelayEventComponent.h"
#include "gameplay/links/VirtualLinkComponent.h"
#include "gameplay/physics/BounceOnPolylinePhysComponent.h"
#include "gameplay/physics/CharacterDebuggerComponent.h"
#include "gameplay/physics/FlyingComponent.h"
#include "gameplay/physics/ParticlePhysComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/AxisPolylineComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/PointsCollisionComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/platforms/RotatingPolylineComponent.h"
#include "gameplay/platforms/SoftPlatformComponent.h"
#include "gameplay/platforms/SolidPolylineComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/sequence/CurveFollowerComponent.h"
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"
#include "gameplay/sequence/PatchCurveComponent.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySpawnerComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/spawn/ActorSpawnComponent.h"
#include "gameplay/spawn/PoolActorComponent.h"
#include "gameplay/spawn/SpawnManagerComponent.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/DeathDetectorComponent.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "gameplay/triggers/FriezeContactDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PhantomTriggerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/ShapeComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "gameplay/triggers/TriggerOnButtonPressedComponent.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "gameplay/ui/SaveNotificationComponent.h"
#include "gameplay/ui/SimpleTextComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "gameplay/ui/UIButtonComponent.h"
#include "gameplay/ui/UIMenuItemText.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "gameplay/zones/GravityComponent.h"
#include "gameplay/zones/WindComponent.h"

// The ten generic tables. Each filler enters exactly its list, one entry
// per class, in the list's order; the class CRCs are constants of the
// classes (nothing is hashed here). A class whose code is not built yet is
// entered as its shell (ClassShell): known with its ancestry, and data
// naming it fails its load.
namespace ZOK {

// The first part of the components table; fillGameplayComponents adds to the same factory straight
// after. A class therefore belongs in one of the two lists, not in both: the 25 here and the 93
// there have no name in common and together give the table 118 entries.
void GameplayFactoryFiller::fillEngineComponents(ObjectFactory& factory) {
    factory.RegisterObject<AnimLightComponent>();
    factory.RegisterObject<AnimatedComponent>();
    factory.RegisterObject<TextureGraphicComponent>();
    factory.RegisterObject<TextureGraphicComponent2D>();
    factory.RegisterObject<AfterFxComponent>();
    factory.RegisterObject<ParticleGeneratorComponent>();
    factory.RegisterObject<FxBankComponent>();
    factory.RegisterObject<SoundComponent>();
    factory.RegisterObject<SoundBusControllerComponent>();
    factory.RegisterObject<UIMenuSoundComponent>();
    factory.RegisterObject<MusicControllerComponent>();
    factory.RegisterObject<MoviePlayerComponent>();
    factory.RegisterObject<InGameCameraComponent>();
    factory.RegisterObject<CameraModifierComponent>();
    // No include above bears this class's name, so it arrives through another class's header. The
    // same holds for UIMenuPageComponent, UIMenuItemComponent and several AI components: find such
    // a class by searching for it, not by its file name.
    factory.RegisterObject<FixedCameraComponent>();
    factory.RegisterObject<SubSceneComponent>();
    // From here on the list mixes origins. Of the last nine entries only KeepAliveComponent and
    // DummyComponent have engine headers; the other seven come from gameplay folders. The folder
    // of a class does not tell which of the two component lists holds it, so look in both before
    // adding one.
    factory.RegisterObject<SequencePlayerComponent>();
    factory.RegisterObject<SequenceLauncherComponent>();
    factory.RegisterObject<SpawnManagerComponent>();
    factory.RegisterObject<KeepAliveComponent>();
    factory.RegisterObject<RelayEventComponent>();
    factory.RegisterObject<PrefetchComponent>();
    factory.RegisterObject<AABBPrefetchComponent>();
    factory.RegisterObject<DummyComponent>();
    factory.RegisterObject<FlyingComponent>();
}

// The second part of the components table. Of the lists written out here it is the only one that
// does more than register: it ends with a static call on LinkComponent that has nothing to do with
// the factory passed in. A Fillers record that puts another function in this place must make that
// call itself if it wants the lookup, and running this function on any other factory installs the
// lookup as well.
void GameplayFactoryFiller::fillGameplayComponents(ObjectFactory& factory) {
    factory.RegisterObject<RenderSimpleAnimComponent>();
    factory.RegisterObject<LightComponent>();
    // PhysComponent has an engine header although it is listed with the gameplay classes, as have
    // TpControlerComponent, colorComputerComponent, AtlasAnimationComponent and UIComponent below.
    // With the default fillers, moving one of them to fillEngineComponents would leave the same
    // classes in the table and change only the order in which they are entered.
    factory.RegisterObject<PhysComponent>();
    factory.RegisterObject<ParticlePhysComponent>();
    factory.RegisterObject<StickToPolylinePhysComponent>();
    factory.RegisterObject<BounceOnPolylinePhysComponent>();
    factory.RegisterObject<CameraSubjectComponent>();
    factory.RegisterObject<CheckpointComponent>();
    factory.RegisterObject<EventReceivePlayAnimComponent>();
    factory.RegisterObject<CharacterDebuggerComponent>();
    // The AI components stand close together here (this one, SimpleAIComponent and the three after
    // TpControlerComponent), with AdditionalBehaviorsComponent far below. These are run-time
    // classes; the behaviours and actions are entered by fillAIComponents in tables of their own.
    factory.RegisterObject<GenericAIComponent>();
    factory.RegisterObject<SimpleAIComponent>();
    factory.RegisterObject<WaypointComponent>();
    // Spelt with one l, and colorComputerComponent further down begins in lower case. The template
    // list repeats both spellings, so a search or a new reference has to use them as they stand.
    factory.RegisterObject<TpControlerComponent>();
    factory.RegisterObject<BTAIComponent>();
    factory.RegisterObject<GroundAIControllerComponent>();
    factory.RegisterObject<TimedSpawnerAIComponent>();
    factory.RegisterObject<SoftPlatformComponent>();
    factory.RegisterObject<ProceduralSoftPlatformComponent>();
    factory.RegisterObject<PolylineComponent>();
    factory.RegisterObject<PointsCollisionComponent>();
    factory.RegisterObject<SolidPolylineComponent>();
    factory.RegisterObject<PendulumComponent>();
    factory.RegisterObject<AxisPolylineComponent>();
    factory.RegisterObject<RotatingPolylineComponent>();
    factory.RegisterObject<HingePlatformComponent>();
    factory.RegisterObject<ConstantMovementComponent>();
    factory.RegisterObject<FXControllerComponent>();
    factory.RegisterObject<AfterFxControllerComponent>();
    factory.RegisterObject<BoxInterpolatorComponent>();
    factory.RegisterObject<CircleInterpolatorComponent>();
    factory.RegisterObject<SpeedInputProviderComponent>();
    factory.RegisterObject<colorComputerComponent>();
    factory.RegisterObject<LinkComponent>();
    // The concrete detectors are four entries here and FriezeContactDetectorComponent near the
    // end. There is no entry for a plain DetectorComponent, although the template list has
    // DetectorComponent_Template: that class is known as a template only.
    factory.RegisterObject<PlayerDetectorComponent>();
    factory.RegisterObject<DeathDetectorComponent>();
    factory.RegisterObject<PhantomDetectorComponent>();
    factory.RegisterObject<CameraDetectorComponent>();
    factory.RegisterObject<TriggerComponent>();
    factory.RegisterObject<AnimMarkerTriggerComponent>();
    factory.RegisterObject<PhantomTriggerComponent>();
    factory.RegisterObject<TriggerOnButtonPressedComponent>();
    factory.RegisterObject<SwarmComponent>();
    factory.RegisterObject<GravityComponent>();
    factory.RegisterObject<WindComponent>();
    factory.RegisterObject<TeleporterComponent>();
    factory.RegisterObject<TrailComponent>();
    factory.RegisterObject<Trail3DComponent>();
    factory.RegisterObject<LinkCurveComponent>();
    factory.RegisterObject<PatchCurveComponent>();
    factory.RegisterObject<AnimTriggeredComponent>();
    factory.RegisterObject<PlayAnimOnWeightChangeComponent>();
    // Not the same class as EventReceivePlayAnimComponent near the top of this list. The two names
    // hold the same words in another order, yet each has its own header, its own entry and its own
    // template entry, so a change to one does not reach the other.
    factory.RegisterObject<PlayAnimOnEventReceiveComponent>();
    factory.RegisterObject<PlayAnimBasedOnBoneAngleComponent>();
    factory.RegisterObject<PlayAnimOnTouchPolylineComponent>();
    factory.RegisterObject<SynchronizedAnimComponent>();
    // The spawning classes are spread out: SpawnManagerComponent is in the engine list,
    // TimedSpawnerAIComponent is with the AI components above, and PoolActorComponent follows
    // further down.
    factory.RegisterObject<ActorSpawnComponent>();
    factory.RegisterObject<TimedSpawnerComponent>();
    factory.RegisterObject<TimedSpawnerModifierComponent>();
    factory.RegisterObject<TODOComponent>();
    factory.RegisterObject<ShapeComponent>();
    factory.RegisterObject<PhantomComponent>();
    factory.RegisterObject<ArenaDoorComponent>();
    factory.RegisterObject<TweenComponent>();
    factory.RegisterObject<TrajectoryNodeComponent>();
    factory.RegisterObject<TrajectorySpawnerComponent>();
    factory.RegisterObject<TrajectoryFollowerComponent>();
    factory.RegisterObject<FriezeControllerComponent>();
    factory.RegisterObject<ObjectControllerComponent>();
    // Written with a small s inside, unlike SubSceneComponent in the engine list. They are two
    // classes, and C++ tells them apart by that letter as well as by the longer name.
    factory.RegisterObject<SubsceneControllerComponent>();
    factory.RegisterObject<AlwaysActiveActorComponent>();
    factory.RegisterObject<CurveComponent>();
    factory.RegisterObject<CurveFollowerComponent>();
    factory.RegisterObject<AdditionalBehaviorsComponent>();
    factory.RegisterObject<DeformOnTrajectoryComponent>();
    factory.RegisterObject<VirtualLinkComponent>();
    factory.RegisterObject<RenderBezierPatchCurveComponent>();
    factory.RegisterObject<BezierCurveComponent>();
    factory.RegisterObject<FriezeContactDetectorComponent>();
    factory.RegisterObject<ToggleAnimOnEventComponent>();
    factory.RegisterObject<PoolActorComponent>();
    factory.RegisterObject<AtlasAnimationComponent>();
    factory.RegisterObject<SaveNotificationComponent>();
    // This class and UITextBox are the only ones in the two component lists without the Component
    // suffix; a search for that suffix passes over them. UITextBox is also distinct from
    // UITextBoxesComponent a few lines down.
    factory.RegisterObject<UIMenuItemText>();
    factory.RegisterObject<UITextBox>();
    factory.RegisterObject<UIComponent>();
    factory.RegisterObject<UIMenuPageComponent>();
    factory.RegisterObject<UIMenuItemComponent>();
    factory.RegisterObject<UIButtonComponent>();
    factory.RegisterObject<UITextBoxesComponent>();
    factory.RegisterObject<SimpleTextComponent>();
    factory.RegisterObject<TutorialTextComponent>();
    factory.RegisterObject<InGameTextComponent>();
    // Links find their children through the link manager from here on.
    LinkComponent::installLinkedChildrenLookup();
}

// The templates of the components, in a table held by the template database rather than by the
// actors manager. Entries pair with the component lists by name, not by position:
// AnimatedComponent is second in its list, its template is fifth from the end here. The counts
// differ too: of the 118 components, SubsceneControllerComponent has no namesake here, which
// leaves 117, and GraphicComponent_Template and DetectorComponent_Template have no component entry
// of their name, which makes 119.
void GameplayFactoryFiller::fillTemplateComponents(ObjectFactory& factory) {
    factory.RegisterObject<UIComponent_Template>();
    factory.RegisterObject<UIMenuPageComponent_Template>();
    factory.RegisterObject<UIMenuItemComponent_Template>();
    // Entered although neither component list has a GraphicComponent. The drawing components that
    // can be named, such as TextureGraphicComponent, have template entries of their own further
    // down.
    factory.RegisterObject<GraphicComponent_Template>();
    factory.RegisterObject<AfterFxComponent_Template>();
    factory.RegisterObject<PrefetchComponent_Template>();
    factory.RegisterObject<AABBPrefetchComponent_Template>();
    factory.RegisterObject<DummyComponent_Template>();
    factory.RegisterObject<FlyingComponent_Template>();
    factory.RegisterObject<RenderSimpleAnimComponent_Template>();
    factory.RegisterObject<PhysComponent_Template>();
    factory.RegisterObject<CheckpointComponent_Template>();
    factory.RegisterObject<EventReceivePlayAnimComponent_Template>();
    factory.RegisterObject<CharacterDebuggerComponent_Template>();
    factory.RegisterObject<WaypointComponent_Template>();
    factory.RegisterObject<PolylineComponent_Template>();
    factory.RegisterObject<PointsCollisionComponent_Template>();
    factory.RegisterObject<SoftPlatformComponent_Template>();
    factory.RegisterObject<PendulumComponent_Template>();
    factory.RegisterObject<LinkComponent_Template>();
    factory.RegisterObject<SwarmComponent_Template>();
    factory.RegisterObject<GravityComponent_Template>();
    factory.RegisterObject<WindComponent_Template>();
    factory.RegisterObject<TeleporterComponent_Template>();
    factory.RegisterObject<AnimTriggeredComponent_Template>();
    factory.RegisterObject<PlayAnimOnEventReceiveComponent_Template>();
    factory.RegisterObject<TODOComponent_Template>();
    factory.RegisterObject<PlayAnimOnTouchPolylineComponent_Template>();
    factory.RegisterObject<SynchronizedAnimComponent_Template>();
    factory.RegisterObject<UITextBox_Template>();
    factory.RegisterObject<UITextBoxesComponent_Template>();
    factory.RegisterObject<SimpleTextComponent_Template>();
    factory.RegisterObject<TutorialTextComponent_Template>();
    factory.RegisterObject<InGameTextComponent_Template>();
    factory.RegisterObject<TriggerComponent_Template>();
    factory.RegisterObject<RelayEventComponent_Template>();
    factory.RegisterObject<ConstantMovementComponent_Template>();
    // Like GraphicComponent_Template, an entry without a component of its name. The player,
    // phantom, camera, death and frieze contact detectors each have their own template entry as
    // well, and this one does not stand in for them.
    factory.RegisterObject<DetectorComponent_Template>();
    factory.RegisterObject<PlayAnimOnWeightChangeComponent_Template>();
    factory.RegisterObject<ShapeComponent_Template>();
    factory.RegisterObject<ArenaDoorComponent_Template>();
    factory.RegisterObject<TrajectoryNodeComponent_Template>();
    factory.RegisterObject<TrajectorySpawnerComponent_Template>();
    factory.RegisterObject<TweenComponent_Template>();
    factory.RegisterObject<TrajectoryFollowerComponent_Template>();
    factory.RegisterObject<PlayAnimBasedOnBoneAngleComponent_Template>();
    factory.RegisterObject<KeepAliveComponent_Template>();
    factory.RegisterObject<SequencePlayerComponent_Template>();
    factory.RegisterObject<SequenceLauncherComponent_Template>();
    factory.RegisterObject<LightComponent_Template>();
    factory.RegisterObject<SpawnManagerComponent_Template>();
    factory.RegisterObject<ActorSpawnComponent_Template>();
    factory.RegisterObject<TimedSpawnerComponent_Template>();
    factory.RegisterObject<TimedSpawnerModifierComponent_Template>();
    factory.RegisterObject<AlwaysActiveActorComponent_Template>();
    factory.RegisterObject<CurveComponent_Template>();
    factory.RegisterObject<CurveFollowerComponent_Template>();
    factory.RegisterObject<BTAIComponent_Template>();
    factory.RegisterObject<TpControlerComponent_Template>();
    factory.RegisterObject<AdditionalBehaviorsComponent_Template>();
    factory.RegisterObject<DeformOnTrajectoryComponent_Template>();
    factory.RegisterObject<VirtualLinkComponent_Template>();
    factory.RegisterObject<FXControllerComponent_Template>();
    factory.RegisterObject<AfterFxControllerComponent_Template>();
    factory.RegisterObject<SpeedInputProviderComponent_Template>();
    factory.RegisterObject<colorComputerComponent_Template>();
    factory.RegisterObject<SoundComponent_Template>();
    factory.RegisterObject<SoundBusControllerComponent_Template>();
    factory.RegisterObject<CameraModifierComponent_Template>();
    factory.RegisterObject<SubSceneComponent_Template>();
    factory.RegisterObject<CameraSubjectComponent_Template>();
    factory.RegisterObject<MusicControllerComponent_Template>();
    factory.RegisterObject<MoviePlayerComponent_Template>();
    factory.RegisterObject<BezierCurveComponent_Template>();
    factory.RegisterObject<ToggleAnimOnEventComponent_Template>();
    factory.RegisterObject<PoolActorComponent_Template>();
    factory.RegisterObject<SaveNotificationComponent_Template>();
    factory.RegisterObject<UIMenuSoundComponent_Template>();
    factory.RegisterObject<TextureGraphicComponent_Template>();
    factory.RegisterObject<TextureGraphicComponent2D_Template>();
    factory.RegisterObject<AnimLightComponent_Template>();
    factory.RegisterObject<FxBankComponent_Template>();
    factory.RegisterObject<ParticleGeneratorComponent_Template>();
    factory.RegisterObject<ProceduralSoftPlatformComponent_Template>();
    factory.RegisterObject<PatchCurveComponent_Template>();
    factory.RegisterObject<Trail3DComponent_Template>();
    factory.RegisterObject<TrailComponent_Template>();
    factory.RegisterObject<RenderBezierPatchCurveComponent_Template>();
    factory.RegisterObject<AtlasAnimationComponent_Template>();
    // One call enters one class, so PolylineComponent_Template near the top does not cover the
    // solid, axis and rotating kinds. A further kind would need its own line here and another in
    // the gameplay list.
    factory.RegisterObject<SolidPolylineComponent_Template>();
    factory.RegisterObject<AxisPolylineComponent_Template>();
    factory.RegisterObject<RotatingPolylineComponent_Template>();
    factory.RegisterObject<HingePlatformComponent_Template>();
    factory.RegisterObject<ParticlePhysComponent_Template>();
    factory.RegisterObject<StickToPolylinePhysComponent_Template>();
    factory.RegisterObject<BounceOnPolylinePhysComponent_Template>();
    factory.RegisterObject<PhantomDetectorComponent_Template>();
    factory.RegisterObject<PlayerDetectorComponent_Template>();
    factory.RegisterObject<CameraDetectorComponent_Template>();
    factory.RegisterObject<AnimMarkerTriggerComponent_Template>();
    factory.RegisterObject<PhantomTriggerComponent_Template>();
    factory.RegisterObject<TriggerOnButtonPressedComponent_Template>();
    // The AI templates are scattered through this list, unlike their components:
    // BTAIComponent_Template and AdditionalBehaviorsComponent_Template are further up, this one
    // and GenericAIComponent_Template stand here, and GroundAIControllerComponent_Template and
    // SimpleAIComponent_Template come near the end.
    factory.RegisterObject<TimedSpawnerAIComponent_Template>();
    factory.RegisterObject<GenericAIComponent_Template>();
    factory.RegisterObject<InGameCameraComponent_Template>();
    factory.RegisterObject<FixedCameraComponent_Template>();
    factory.RegisterObject<DeathDetectorComponent_Template>();
    factory.RegisterObject<FriezeContactDetectorComponent_Template>();
    factory.RegisterObject<BoxInterpolatorComponent_Template>();
    factory.RegisterObject<CircleInterpolatorComponent_Template>();
    factory.RegisterObject<FriezeControllerComponent_Template>();
    factory.RegisterObject<ObjectControllerComponent_Template>();
    factory.RegisterObject<UIButtonComponent_Template>();
    factory.RegisterObject<UIMenuItemText_Template>();
    factory.RegisterObject<AnimatedComponent_Template>();
    factory.RegisterObject<GroundAIControllerComponent_Template>();
    factory.RegisterObject<SimpleAIComponent_Template>();
    factory.RegisterObject<LinkCurveComponent_Template>();
    factory.RegisterObject<PhantomComponent_Template>();
}

// The one filler with two factories, behaviours first and actions second. Both parameters have the
// same type, so the compiler accepts swapped arguments and a line that names the wrong one; the
// class would then sit in a table where its kind is not looked for. The class names carry the
// distinction: the five entered in behaviors end in Behavior_Template, the 25 entered in actions
// in Action_Template.
void GameplayFactoryFiller::fillAIComponents(ObjectFactory& behaviors, ObjectFactory& actions) {
    behaviors.RegisterObject<AISimplePlayAnimBehavior_Template>();
    behaviors.RegisterObject<AIDeathBehavior_Template>();
    behaviors.RegisterObject<AIRoamingBehavior_Template>();
    behaviors.RegisterObject<AIPlayActionsBehavior_Template>();
    behaviors.RegisterObject<AIReplicateParentAnimBehavior_Template>();
    // The target changes from behaviors to actions at this line. A behaviour added later belongs
    // above it, so that the two groups stay easy to check by eye.
    actions.RegisterObject<AIFadeAction_Template>();
    actions.RegisterObject<AISpawnAction_Template>();
    actions.RegisterObject<AIFallAction_Template>();
    actions.RegisterObject<AIFallNoPhysAction_Template>();
    actions.RegisterObject<AIFollowActorAction_Template>();
    actions.RegisterObject<AIFollowCollideActorAction_Template>();
    actions.RegisterObject<AIIdleAction_Template>();
    // The jump kinds are separate classes: three stand here, and AIJumpToTargetAction_Template
    // comes after the ballistic and Bezier actions. The bounce kinds are split in the same way,
    // with AIBounceToLayerAction_Template four entries after AIBounceAction_Template.
    actions.RegisterObject<AIJumpAction_Template>();
    actions.RegisterObject<AIJumpAngleAction_Template>();
    actions.RegisterObject<AIJumpInDirAction_Template>();
    actions.RegisterObject<AIPlayAnimAction_Template>();
    actions.RegisterObject<AIPlayFXAction_Template>();
    actions.RegisterObject<AIStickBoneAction_Template>();
    actions.RegisterObject<AIUTurnAction_Template>();
    actions.RegisterObject<AIWalkInDirAction_Template>();
    actions.RegisterObject<AIBallisticsApexAction_Template>();
    actions.RegisterObject<AIBallisticsFixedGravityAction_Template>();
    actions.RegisterObject<AIBezierAction_Template>();
    actions.RegisterObject<AIJumpToTargetAction_Template>();
    actions.RegisterObject<AIBounceAction_Template>();
    actions.RegisterObject<AIDestroyAction_Template>();
    actions.RegisterObject<AIDisableAction_Template>();
    actions.RegisterObject<AIBumperAction_Template>();
    actions.RegisterObject<AIBounceToLayerAction_Template>();
    actions.RegisterObject<AISendEventAction_Template>();
}

// The sequence event templates, 14 in all. Their names end in _evtTemplate and not in _Template as
// in the other lists written out here, so a search for the usual suffix does not find them. Ten
// begin with Play; ExecuteLUA, Label, StartCapture and RedirectPatchBank do not.
void GameplayFactoryFiller::fillSequenceComponents(ObjectFactory& factory) {
    factory.RegisterObject<ExecuteLUA_evtTemplate>();
    factory.RegisterObject<PlayAnim_evtTemplate>();
    factory.RegisterObject<PlayLoop_evtTemplate>();
    factory.RegisterObject<PlaySkip_evtTemplate>();
    factory.RegisterObject<Label_evtTemplate>();
    factory.RegisterObject<PlaySpawn_evtTemplate>();
    factory.RegisterObject<PlayTrajectory_evtTemplate>();
    factory.RegisterObject<StartCapture_evtTemplate>();
    factory.RegisterObject<PlayGameplay_evtTemplate>();
    factory.RegisterObject<PlayWait_evtTemplate>();
    factory.RegisterObject<PlaySound_evtTemplate>();
    factory.RegisterObject<PlayText_evtTemplate>();
    factory.RegisterObject<PlayTextBanner_evtTemplate>();
    factory.RegisterObject<RedirectPatchBank_evtTemplate>();
}

// The only filler that names no class itself. The engine's events go in first, then the gameplay
// ones, both in the same table, so an event belongs in one of the two functions. A new event class
// is added there and not here.
void GameplayFactoryFiller::fillEventComponents(ObjectFactory& factory) {
    registerEngineEventClasses(factory);
    registerGameplayEventClasses(factory);
}

// The node templates of the animation trees: four generic blend nodes instantiated for
// AnimTreeResult, then eight classes written for animation. Like the music list below, it takes
// templates only, and yet its table belongs to the actors manager, not to the template database.
void GameplayFactoryFiller::fillAnimTreeComponents(ObjectFactory& factory) {
    // The result type is part of the class: a blend node for AnimTreeResult and one for
    // MusicTreeResult are unrelated types in C++. Each instantiation that data may name needs its
    // own entry, in the table of its own kind of tree.
    factory.RegisterObject<BlendTreeNodeAddBranch_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeBlendBranches_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeChooseBranch_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeBranchTransition_Template<AnimTreeResult>>();
    // The three play nodes (interpolated cursor, procedural smoothing and plain) are entered
    // separately, and data selects among them by naming the class.
    factory.RegisterObject<AnimTreeNodePlayAnimInterpolateCursor_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnimProceduralSmooth_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnim_Template>();
    factory.RegisterObject<AnimTreeNodePlayOnOff_Template>();
    factory.RegisterObject<AnimTreeNodeMarchBlend_Template>();
    // A second branch transition beside the generic BlendTreeNodeBranchTransition_Template entered
    // above. Both are known in this table, as two different classes.
    factory.RegisterObject<AnimTreeNodeBranchTransition_Template>();
    factory.RegisterObject<AnimTreeNodeRandomBranch_Template>();
    factory.RegisterObject<AnimTreeNodeSequence_Template>();
}

// The node templates of the music trees. Of the four generic blend nodes entered for animation
// only the choosing one is entered here, instantiated for MusicTreeResult, followed by three music
// classes. A music tree that should add, blend or pass between branches with the generic nodes
// would first need their MusicTreeResult instantiations in this list.
void GameplayFactoryFiller::fillMusicTreeComponents(ObjectFactory& factory) {
    factory.RegisterObject<BlendTreeNodeChooseBranch_Template<MusicTreeResult>>();
    factory.RegisterObject<MusicTreeNodePlayMusic_Template>();
    factory.RegisterObject<MusicTreeNodeSequence_Template>();
    factory.RegisterObject<MusicTreeNodeRandom_Template>();
}

// The behaviour tree nodes, 19 templates in three groups: six deciders, then sequence, timer and
// delay, then ten actions. All share one table, so the grouping only helps the reader. The table
// comes from the template database, although the AI behaviours and actions, also templates, go to
// the actors manager.
void GameplayFactoryFiller::fillBtComponents(ObjectFactory& factory) {
    // The plain decider is entered beside its five named kinds, so it can be named in data itself.
    factory.RegisterObject<BTDecider_Template>();
    factory.RegisterObject<BTDeciderHasFact_Template>();
    factory.RegisterObject<BTDeciderFactEqual_Template>();
    factory.RegisterObject<BTDeciderHasPlayerNear_Template>();
    factory.RegisterObject<BTDeciderHasPlayerBehind_Template>();
    factory.RegisterObject<BTDeciderHasActorsAlive_Template>();
    factory.RegisterObject<BTSequence_Template>();
    factory.RegisterObject<BTTimer_Template>();
    factory.RegisterObject<BTDelay_Template>();
    factory.RegisterObject<BTActionPlayAnim_Template>();
    factory.RegisterObject<BTActionWalkToTarget_Template>();
    factory.RegisterObject<BTActionStayIdle_Template>();
    factory.RegisterObject<BTActionStayIdleLookAt_Template>();
    factory.RegisterObject<BTActionJumpToBack_Template>();
    factory.RegisterObject<BTActionJumpToTarget_Template>();
    // Together with the two fact deciders above, these three entries are the nodes named for
    // facts: HasFact and FactEqual on the deciding side, remove, set and copy on the acting side.
    factory.RegisterObject<BTActionRemoveFact_Template>();
    factory.RegisterObject<BTActionSetFact_Template>();
    factory.RegisterObject<BTActionCopyFact_Template>();
    factory.RegisterObject<BTActionSendEventToActor_Template>();
}

// Templates that are neither components nor tree nodes: the actor itself and the configurations of
// managers and of single systems such as the loading screen, the camera shake and the sound. They
// have a table of their own in the template database, so a component template entered here by
// mistake would not be in the component template table.
void GameplayFactoryFiller::fillClassComponents(ObjectFactory& factory) {
    factory.RegisterObject<GameManagerConfig_Template>();
    // FactionManager and PadRumbleManager are also the two managers that
    // GameInterfaceManagers::init initialises. CinematicManager, which is created with them, has
    // neither an init call there nor a template in this list.
    factory.RegisterObject<FactionManager_Template>();
    factory.RegisterObject<FeedbackFXManager_Template>();
    factory.RegisterObject<Actor_Template>();
    factory.RegisterObject<CameraShakeConfig_Template>();
    factory.RegisterObject<Loading_Template>();
    factory.RegisterObject<SoundConfig_Template>();
    factory.RegisterObject<MusicManager_Template>();
    factory.RegisterObject<PadRumbleManager_Template>();
    factory.RegisterObject<MetronomeManager_Template>();
    factory.RegisterObject<ZInputManager_Template>();
    factory.RegisterObject<UITextManager_Template>();
    factory.RegisterObject<ContextIconsManager_Template>();
}

// The fillers are matched to the members of Fillers by position, so this order has to follow the
// order of declaration. Apart from the AI filler, which takes two factories, they share one
// signature: swapping two of the others would still compile, and each would then fill the other's
// table. The unqualified addresses work because the fillers are static members, so no object is
// needed to run them.
const GameplayFactoryFiller::Fillers GameplayFactoryFiller::DefaultFillers = {
    &fillEngineComponents,   &fillGameplayComponents, &fillTemplateComponents, &fillAIComponents,
    &fillSequenceComponents, &fillEventComponents,    &fillAnimTreeComponents, &fillMusicTreeComponents,
    &fillBtComponents,       &fillClassComponents,
};

// Runs the ten fillers once, in a fixed order. Each member of fillers must hold a function, as
// none is tested before its call; to leave a table empty, pass a function that does nothing. No
// record of an earlier run is kept, so a second call with the same managers goes through all the
// lists again.
void GameplayFactoryFiller::fillFactories(ActorsManager& actors, TemplateDatabase& templates, const Fillers& fillers) {
    // Both component fillers get the same factory, so the engine classes are entered before the
    // gameplay ones. The other tables are each written by a single filler.
    fillers.engineComponents(actors.getComponentsFactory());
    fillers.gameplayComponents(actors.getComponentsFactory());
    // The source of a table follows its owner, not the suffix of its classes. The template
    // database holds three: component templates, behaviour tree nodes and class templates. The
    // other seven, among them the AI, sequence and tree node templates, belong to the actors
    // manager.
    fillers.templateComponents(templates.getComponentTemplateFactory());
    // Behaviours before actions, as the filler's parameters are ordered; the types would not
    // reveal an exchange.
    fillers.aiComponents(actors.getAIBehaviorsFactory(), actors.getAIActionsFactory());
    fillers.sequenceComponents(actors.getSequenceEventsFactory());
    fillers.eventComponents(actors.getEventsFactory());
    fillers.animTreeComponents(actors.getAnimTreeNodesFactory());
    fillers.musicTreeComponents(actors.getMusicTreeNodesFactory());
    fillers.btComponents(templates.getBTTemplateFactory());
    fillers.classComponents(templates.getClassTemplateFactory());
}

} // namespace ZOK
