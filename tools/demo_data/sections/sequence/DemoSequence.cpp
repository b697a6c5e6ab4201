#include "tools/demo_data/sections/sequence/DemoSequence.h"

#include <type_traits>

#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demosequence {

namespace {

template <class T>
T* scoreEvent(i32 start, i32 length, const char* actor = nullptr) {
    T* e = T::CreateNewObjectStatic();
    e->m_startFrame = start;
    e->m_length = length;
    if constexpr (std::is_base_of_v<SequenceEventWithActor_Template, T>)
        if (actor) {
            e->m_objectPath = ObjectPath(actor);
            e->m_actorName = StringID(actor);
        }
    return e;
}

void cameraKey(PlayTrajectory_evtTemplate* pan, i32 frame, f32 x, f32 y) {
    pan->m_trajectory.addData(TrajectoryData_Position, Vec3d(x, y, CameraDepth), Vec3d::Zero, Spline::interp_linear,
                              f32(frame), 0);
}

} // namespace

SequencePlayerComponent_Template* introScore() {
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    score->m_seenDelay = 1.f;
    score->m_takePlayers = 1;
    // The lever swings open over the first two seconds, its frame set by
    // the sequence every frame; its colour warms and comes back.
    PlayAnim_evtTemplate* lever = scoreEvent<PlayAnim_evtTemplate>(0, LeverFrames, demo::LeverName);
    lever->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
    lever->m_anim = demo::LeverOpenAnim;
    lever->m_loop = 1;
    lever->m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, 0.f);
    lever->m_color.AddSplinePoint(Vec3d(1.f, 0.6f, 0.3f), Spline::interp_linear, f32(LeverFrames / 2));
    lever->m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, f32(LeverFrames));
    score->addEvent(lever);
    Label_evtTemplate* start = scoreEvent<Label_evtTemplate>(0, 1);
    start->m_label = "start";
    score->addEvent(start);
    // The sign at the ledge, shown for the whole score.
    PlaySpawn_evtTemplate* sign = scoreEvent<PlaySpawn_evtTemplate>(0, IntroFrames, SignName);
    sign->m_templatePath = SignTemplatePath;
    sign->m_spawnOffset = Vec2d(SignOffsetX, SignOffsetY);
    score->addEvent(sign);
    // The jingle, on the sequence's own sound component.
    PlaySound_evtTemplate* jingle = scoreEvent<PlaySound_evtTemplate>(0, PanOutFrames, "myself");
    jingle->m_soundPath = Path(JingleSoundPath);
    score->addEvent(jingle);
    // The banner line while the camera goes to the ledge.
    PlayTextBanner_evtTemplate* banner = scoreEvent<PlayTextBanner_evtTemplate>(0, WaitFrame);
    banner->m_lineIds[0] = BannerLineId;
    score->addEvent(banner);
    // The camera to the ledge and back; given back with its take times.
    PlayTrajectory_evtTemplate* pan = scoreEvent<PlayTrajectory_evtTemplate>(0, CameraEndFrame, "camera");
    cameraKey(pan, 0, CameraHeroX, CameraHeroY);
    cameraKey(pan, PanOutFrames, CameraLedgeX, CameraLedgeY);
    cameraKey(pan, WaitFrame, CameraLedgeX, CameraLedgeY);
    cameraKey(pan, PanBackEndFrame, CameraHeroX, CameraHeroY);
    pan->postLoad();
    score->addEvent(pan);
    // The lantern's swing, triggered once; the wait for its end, which the
    // lantern's tween tells the sequence.
    PlayGameplay_evtTemplate* swing = scoreEvent<PlayGameplay_evtTemplate>(LanternTriggerFrame, 1, demo::LanternName);
    EventTrigger* trigger = new EventTrigger();
    trigger->m_activated = 1;
    swing->setStartEvent(trigger);
    score->addEvent(swing);
    score->addEvent(scoreEvent<PlayWait_evtTemplate>(WaitFrame, 1, demo::LanternName));
    // The pan back may be skipped, seen or not (icon 1).
    PlaySkip_evtTemplate* skip = scoreEvent<PlaySkip_evtTemplate>(SkipStartFrame, PanBackEndFrame - SkipStartFrame);
    skip->m_contextIcon = PlaySkip_evtTemplate::AlwaysSkippableIcon;
    score->addEvent(skip);
    return score;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    // The sequence actor's own sound: the jingle.
    SoundComponent_Template* sounds = SoundComponent_Template::CreateNewObjectStatic();
    SoundDescriptor_Template* jingle = new SoundDescriptor_Template(StringID(JingleName));
    jingle->m_category = StringID("SFX");
    jingle->m_files.push_back(Path(JingleSoundPath));
    sounds->m_soundList.push_back(jingle);
    out.push_back({IntroTemplatePath, templateBytes({sounds, introScore()})});
    // The launcher: a box that detects players, a trigger that tells its
    // own actor once, and the launcher that starts its linked sequence.
    PlayerDetectorComponent_Template* detector = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    detector->setShape(new PhysShapeBox(Vec2d(0.25f, 2.f)));
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_triggerOnce = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    trigger->setOnEnterEvent(enter);
    SequenceLauncherComponent_Template* launcher = SequenceLauncherComponent_Template::CreateNewObjectStatic();
    launcher->m_sequenceEvent.m_state = EventSequenceControl::State_Play;
    out.push_back({LauncherTemplatePath,
                   templateBytes({detector, trigger, LinkComponent_Template::CreateNewObjectStatic(), launcher})});
    return out;
}

void placeActors(Scene& level) {
    Actor* intro = Actor::CreateNewObjectStatic();
    intro->setTemplatePath(Path(IntroTemplatePath));
    intro->setUserFriendly(String8(IntroName));
    intro->setLocalInitialPos(Vec3d(IntroX, demo::HeroStartY, 0.f));
    intro->addComponent(SoundComponent::CreateNewObjectStatic());
    intro->addComponent(SequencePlayerComponent::CreateNewObjectStatic());
    level.registerPickable(intro);

    Actor* launcher = Actor::CreateNewObjectStatic();
    launcher->setTemplatePath(Path(LauncherTemplatePath));
    launcher->setUserFriendly(String8(LauncherName));
    launcher->setLocalInitialPos(Vec3d(LauncherX, demo::HeroStartY, 0.f));
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(IntroName)));
    launcher->addComponent(link);
    level.registerPickable(launcher);
}

} // namespace demosequence
} // namespace ZOK
