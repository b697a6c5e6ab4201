#include "gameplay/services/GameplayFactoryFiller.h"

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/boot/EngineEventClasses.h"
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
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "gameplay/ai/AIComponent.h"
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
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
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
#include "gameplay/triggers/ShapeDetectorComponent.h"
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

namespace ZOK {

void GameplayFactoryFiller::fillEngineComponents(ObjectFactory& factory) {
    // The other engine components enter here as they are built, in this
    // order around these two.
    factory.RegisterObject<KeepAliveComponent>();
    factory.RegisterObject<DummyComponent>();
    factory.RegisterObject<FixedCameraComponent>();
    factory.RegisterObject<CameraModifierComponent>();
    factory.RegisterObject<InGameCameraComponent>();
    factory.RegisterObject<GraphicComponent>();
    factory.RegisterObject<AnimLightComponent>();
    factory.RegisterObject<AnimatedComponent>();
    factory.RegisterObject<AtlasAnimationComponent>();
    factory.RegisterObject<TextureGraphicComponent>();
    factory.RegisterObject<TextureGraphicComponent2D>();
    factory.RegisterObject<MusicControllerComponent>();
    factory.RegisterObject<MoviePlayerComponent>();
    // Particle emitters, effect banks and after-effects.
    factory.RegisterObject<ParticleGeneratorComponent>();
    factory.RegisterObject<FxBankComponent>();
    factory.RegisterObject<AfterFxComponent>();
    // The menu pages and their interactive items.
    factory.RegisterObject<UIMenuPageComponent>();
    factory.RegisterObject<UIMenuItemComponent>();
    factory.RegisterObject<UIComponent>();
}

void GameplayFactoryFiller::fillGameplayComponents(ObjectFactory& factory) {
    factory.RegisterObject<PhysComponent>();
    factory.RegisterObject<TpControlerComponent>();
    factory.RegisterObject<colorComputerComponent>();
    factory.RegisterObject<GravityComponent>();
    factory.RegisterObject<WindComponent>();
    factory.RegisterObject<StickToPolylinePhysComponent>();
    factory.RegisterObject<CharacterDebuggerComponent>();
    factory.RegisterObject<BounceOnPolylinePhysComponent>();
    // Collision polylines that follow the animation.
    factory.RegisterObject<PolylineComponent>();
    factory.RegisterObject<RotatingPolylineComponent>();
    factory.RegisterObject<SolidPolylineComponent>();
    factory.RegisterObject<SoftPlatformComponent>();
    factory.RegisterObject<ProceduralSoftPlatformComponent>();
    factory.RegisterObject<FlyingComponent>();
    factory.RegisterObject<AxisPolylineComponent>();
    factory.RegisterObject<PointsCollisionComponent>();
    factory.RegisterObject<HingePlatformComponent>();
    factory.RegisterObject<LinkComponent>();
    LinkComponent::installLinkedChildrenLookup();
    factory.RegisterObject<RelayEventComponent>();
    // Shapes, phantoms, detectors and triggers.
    factory.RegisterObject<ShapeComponent>();
    factory.RegisterObject<PhantomComponent>();
    factory.RegisterObject<DetectorComponent>();
    factory.RegisterObject<ShapeDetectorComponent>();
    factory.RegisterObject<PlayerDetectorComponent>();
    factory.RegisterObject<PhantomDetectorComponent>();
    factory.RegisterObject<CameraDetectorComponent>();
    factory.RegisterObject<TriggerComponent>();
    factory.RegisterObject<PhantomTriggerComponent>();
    factory.RegisterObject<AnimMarkerTriggerComponent>();
    factory.RegisterObject<TriggerOnButtonPressedComponent>();
    factory.RegisterObject<SequenceLauncherComponent>();
    // Movers without collision.
    factory.RegisterObject<PendulumComponent>();
    factory.RegisterObject<FXControllerComponent>();
    factory.RegisterObject<PlayAnimBasedOnBoneAngleComponent>();
    factory.RegisterObject<PlayAnimOnTouchPolylineComponent>();
    factory.RegisterObject<PlayAnimOnEventReceiveComponent>();
    factory.RegisterObject<PlayAnimOnWeightChangeComponent>();
    factory.RegisterObject<BoxInterpolatorComponent>();
    factory.RegisterObject<CircleInterpolatorComponent>();
    factory.RegisterObject<SpeedInputProviderComponent>();
    factory.RegisterObject<ToggleAnimOnEventComponent>();
    factory.RegisterObject<AnimTriggeredComponent>();
    factory.RegisterObject<EventReceivePlayAnimComponent>();
    factory.RegisterObject<RenderSimpleAnimComponent>();
    factory.RegisterObject<SynchronizedAnimComponent>();
    // Coloured 2D lights.
    factory.RegisterObject<LightComponent>();
    factory.RegisterObject<AfterFxControllerComponent>();
    factory.RegisterObject<SwarmComponent>();
    factory.RegisterObject<Trail3DComponent>();
    factory.RegisterObject<TrailComponent>();
    // On-screen to-do notes.
    factory.RegisterObject<TODOComponent>();
    factory.RegisterObject<ParticlePhysComponent>();
    factory.RegisterObject<ConstantMovementComponent>();
    // The root of the player characters' controllers.
    factory.RegisterObject<PlayerControllerComponent>();
    // The root of every AI component.
    factory.RegisterObject<AIComponent>();
    // The box the in-game camera frames.
    factory.RegisterObject<CameraSubjectComponent>();
    // The checkpoints of a map.
    factory.RegisterObject<CheckpointComponent>();
    // Spawners, pools, death and frieze-contact detectors, teleporter, arena door.
    factory.RegisterObject<TimedSpawnerComponent>();
    factory.RegisterObject<TimedSpawnerModifierComponent>();
    factory.RegisterObject<SpawnManagerComponent>();
    factory.RegisterObject<ActorSpawnComponent>();
    factory.RegisterObject<PoolActorComponent>();
    factory.RegisterObject<DeathDetectorComponent>();
    factory.RegisterObject<FriezeContactDetectorComponent>();
    // Prefetch, off-screen activity, controllers and virtual links.
    factory.RegisterObject<PrefetchComponent>();
    factory.RegisterObject<AABBPrefetchComponent>();
    factory.RegisterObject<AlwaysActiveActorComponent>();
    factory.RegisterObject<ObjectControllerComponent>();
    factory.RegisterObject<FriezeControllerComponent>();
    factory.RegisterObject<SubsceneControllerComponent>();
    factory.RegisterObject<VirtualLinkComponent>();
    factory.RegisterObject<LinkCurveComponent>();
    factory.RegisterObject<TeleporterComponent>();
    factory.RegisterObject<ArenaDoorComponent>();
    // Waypoints listed for the AI.
    factory.RegisterObject<WaypointComponent>();
    // Text boxes and the components that feed them.
    factory.RegisterObject<UITextBox>();
    factory.RegisterObject<UIButtonComponent>();
    factory.RegisterObject<UIMenuItemText>();
    factory.RegisterObject<SimpleTextComponent>();
    factory.RegisterObject<SaveNotificationComponent>();
    factory.RegisterObject<UITextBoxesComponent>();
    factory.RegisterObject<InGameTextComponent>();
    factory.RegisterObject<TutorialTextComponent>();
}

void GameplayFactoryFiller::fillTemplateComponents(ObjectFactory& factory) {
    // Component templates enter here with their components.
    factory.RegisterObject<DummyComponent_Template>();
    factory.RegisterObject<FixedCameraComponent_Template>();
    factory.RegisterObject<CameraModifierComponent_Template>();
    factory.RegisterObject<InGameCameraComponent_Template>();
    factory.RegisterObject<GraphicComponent_Template>();
    factory.RegisterObject<AnimLightComponent_Template>();
    factory.RegisterObject<AnimatedComponent_Template>();
    factory.RegisterObject<AtlasAnimationComponent_Template>();
    factory.RegisterObject<TextureGraphicComponent_Template>();
    factory.RegisterObject<TextureGraphicComponent2D_Template>();
    factory.RegisterObject<SoundComponent_Template>();
    factory.RegisterObject<SoundBusControllerComponent_Template>();
    factory.RegisterObject<UIMenuSoundComponent_Template>();
    factory.RegisterObject<MusicControllerComponent_Template>();
    factory.RegisterObject<MoviePlayerComponent_Template>();
    factory.RegisterObject<ParticleGeneratorComponent_Template>();
    factory.RegisterObject<FxBankComponent_Template>();
    factory.RegisterObject<AfterFxComponent_Template>();
    factory.RegisterObject<PhysComponent_Template>();
    factory.RegisterObject<KeepAliveComponent_Template>();
    factory.RegisterObject<TpControlerComponent_Template>();
    factory.RegisterObject<colorComputerComponent_Template>();
    factory.RegisterObject<GravityComponent_Template>();
    factory.RegisterObject<WindComponent_Template>();
    factory.RegisterObject<StickToPolylinePhysComponent_Template>();
    factory.RegisterObject<CharacterDebuggerComponent_Template>();
    factory.RegisterObject<BounceOnPolylinePhysComponent_Template>();
    factory.RegisterObject<PolylineComponent_Template>();
    factory.RegisterObject<RotatingPolylineComponent_Template>();
    factory.RegisterObject<SolidPolylineComponent_Template>();
    factory.RegisterObject<SoftPlatformComponent_Template>();
    factory.RegisterObject<ProceduralSoftPlatformComponent_Template>();
    factory.RegisterObject<FlyingComponent_Template>();
    factory.RegisterObject<AxisPolylineComponent_Template>();
    factory.RegisterObject<PointsCollisionComponent_Template>();
    factory.RegisterObject<HingePlatformComponent_Template>();
    factory.RegisterObject<LinkComponent_Template>();
    factory.RegisterObject<RelayEventComponent_Template>();
    factory.RegisterObject<ShapeComponent_Template>();
    factory.RegisterObject<PhantomComponent_Template>();
    factory.RegisterObject<DetectorComponent_Template>();
    factory.RegisterObject<ShapeDetectorComponent_Template>();
    factory.RegisterObject<PlayerDetectorComponent_Template>();
    factory.RegisterObject<PhantomDetectorComponent_Template>();
    factory.RegisterObject<CameraDetectorComponent_Template>();
    factory.RegisterObject<TriggerComponent_Template>();
    factory.RegisterObject<PhantomTriggerComponent_Template>();
    factory.RegisterObject<AnimMarkerTriggerComponent_Template>();
    factory.RegisterObject<TriggerOnButtonPressedComponent_Template>();
    factory.RegisterObject<SequenceLauncherComponent_Template>();
    factory.RegisterObject<PendulumComponent_Template>();
    factory.RegisterObject<LightComponent_Template>();
    factory.RegisterObject<AfterFxControllerComponent_Template>();
    factory.RegisterObject<SwarmComponent_Template>();
    factory.RegisterObject<Trail3DComponent_Template>();
    factory.RegisterObject<TrailComponent_Template>();
    factory.RegisterObject<TODOComponent_Template>();
    factory.RegisterObject<UIMenuPageComponent_Template>();
    factory.RegisterObject<UIMenuItemComponent_Template>();
    factory.RegisterObject<UIComponent_Template>();
    factory.RegisterObject<UIButtonComponent_Template>();
    factory.RegisterObject<UIMenuItemText_Template>();
    factory.RegisterObject<UITextBox_Template>();
    factory.RegisterObject<SimpleTextComponent_Template>();
    factory.RegisterObject<SaveNotificationComponent_Template>();
    factory.RegisterObject<UITextBoxesComponent_Template>();
    factory.RegisterObject<InGameTextComponent_Template>();
    factory.RegisterObject<TutorialTextComponent_Template>();
    factory.RegisterObject<FXControllerComponent_Template>();
    factory.RegisterObject<PlayAnimBasedOnBoneAngleComponent_Template>();
    factory.RegisterObject<PlayAnimOnTouchPolylineComponent_Template>();
    factory.RegisterObject<PlayAnimOnEventReceiveComponent_Template>();
    factory.RegisterObject<PlayAnimOnWeightChangeComponent_Template>();
    factory.RegisterObject<BoxInterpolatorComponent_Template>();
    factory.RegisterObject<CircleInterpolatorComponent_Template>();
    factory.RegisterObject<SpeedInputProviderComponent_Template>();
    factory.RegisterObject<ToggleAnimOnEventComponent_Template>();
    factory.RegisterObject<AnimTriggeredComponent_Template>();
    factory.RegisterObject<EventReceivePlayAnimComponent_Template>();
    factory.RegisterObject<RenderSimpleAnimComponent_Template>();
    factory.RegisterObject<SynchronizedAnimComponent_Template>();
    factory.RegisterObject<ParticlePhysComponent_Template>();
    factory.RegisterObject<ConstantMovementComponent_Template>();
    factory.RegisterObject<PlayerControllerComponent_Template>();
    factory.RegisterObject<AIComponent_Template>();
    factory.RegisterObject<CameraSubjectComponent_Template>();
    factory.RegisterObject<CheckpointComponent_Template>();
    factory.RegisterObject<TimedSpawnerComponent_Template>();
    factory.RegisterObject<TimedSpawnerModifierComponent_Template>();
    factory.RegisterObject<ActorSpawnComponent_Template>();
    factory.RegisterObject<PoolActorComponent_Template>();
    factory.RegisterObject<DeathDetectorComponent_Template>();
    factory.RegisterObject<FriezeContactDetectorComponent_Template>();
    factory.RegisterObject<PrefetchComponent_Template>();
    factory.RegisterObject<AABBPrefetchComponent_Template>();
    factory.RegisterObject<AlwaysActiveActorComponent_Template>();
    factory.RegisterObject<ObjectControllerComponent_Template>();
    factory.RegisterObject<FriezeControllerComponent_Template>();
    factory.RegisterObject<VirtualLinkComponent_Template>();
    factory.RegisterObject<LinkCurveComponent_Template>();
    factory.RegisterObject<TeleporterComponent_Template>();
    factory.RegisterObject<ArenaDoorComponent_Template>();
    factory.RegisterObject<WaypointComponent_Template>();
}

void GameplayFactoryFiller::fillBtComponents(ObjectFactory& factory) {
    // Behaviour-tree node templates enter here with the behaviour tree.
}

void GameplayFactoryFiller::fillAnimTreeComponents(ObjectFactory& factory) {
    factory.RegisterObject<AnimTreeNodePlayAnim_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnimProceduralSmooth_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnimInterpolateCursor_Template>();
    factory.RegisterObject<BlendTreeNodeChooseBranch_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeBlendBranches_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeAddBranch_Template<AnimTreeResult>>();
    factory.RegisterObject<BlendTreeNodeBranchTransition_Template<AnimTreeResult>>();
    factory.RegisterObject<AnimTreeNodePlayOnOff_Template>();
    factory.RegisterObject<AnimTreeNodeMarchBlend_Template>();
    factory.RegisterObject<AnimTreeNodeRandomBranch_Template>();
    factory.RegisterObject<AnimTreeNodeSequence_Template>();
    factory.RegisterObject<AnimTreeNodeBranchTransition_Template>();
}

void GameplayFactoryFiller::fillClassComponents(ObjectFactory& factory) {
    factory.RegisterObject<Actor_Template>();
    factory.RegisterObject<GameManagerConfig_Template>();
    factory.RegisterObject<CameraShakeConfig_Template>();
    factory.RegisterObject<PadRumbleManager_Template>();
    factory.RegisterObject<FactionManager_Template>();
    // The other configuration templates (feedback effects,
    // loading screen, sound, music, metronome, input,
    // UI texts, context icons) enter here with their managers.
}

void GameplayFactoryFiller::fillAIComponents(ObjectFactory& behaviors, ObjectFactory& actions) {
    // The generic behaviour templates, then the generic action templates,
    // enter here with their kinds; the bases make nothing of their own.
}

void GameplayFactoryFiller::fillSequenceComponents(ObjectFactory& factory) {
    // The sequence event templates enter here with the sequence player.
}

void GameplayFactoryFiller::fillEventComponents(ObjectFactory& factory) {
    registerEngineEventClasses(factory);
    registerGameplayEventClasses(factory);
}

void GameplayFactoryFiller::fillMusicTreeComponents(ObjectFactory& factory) {
    factory.RegisterObject<MusicTreeNodeRandom_Template>();
    factory.RegisterObject<MusicTreeNodeSequence_Template>();
    factory.RegisterObject<MusicTreeNodePlayMusic_Template>();
    factory.RegisterObject<BlendTreeNodeChooseBranch_Template<MusicTreeResult>>();
}

const GameplayFactoryFiller::Fillers GameplayFactoryFiller::DefaultFillers = {
    &fillEngineComponents,   &fillGameplayComponents, &fillTemplateComponents, &fillAIComponents,
    &fillSequenceComponents, &fillEventComponents,    &fillAnimTreeComponents, &fillMusicTreeComponents,
    &fillBtComponents,       &fillClassComponents,
};

void GameplayFactoryFiller::fillFactories(ActorsManager& actors, TemplateDatabase& templates, const Fillers& fillers) {
    fillers.engineComponents(actors.getComponentsFactory());
    fillers.gameplayComponents(actors.getComponentsFactory());
    fillers.templateComponents(templates.getComponentTemplateFactory());
    fillers.aiComponents(actors.getAIBehaviorsFactory(), actors.getAIActionsFactory());
    fillers.sequenceComponents(actors.getSequenceEventsFactory());
    fillers.eventComponents(actors.getEventsFactory());
    fillers.animTreeComponents(actors.getAnimTreeNodesFactory());
    fillers.musicTreeComponents(actors.getMusicTreeNodesFactory());
    fillers.btComponents(templates.getBTTemplateFactory());
    fillers.classComponents(templates.getClassTemplateFactory());
}

} // namespace ZOK
