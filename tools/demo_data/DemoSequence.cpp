#include "tools/demo_data/DemoSequence.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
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

SequencePlayerComponent_Template* introScore() {
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    score->m_seenDelay = 1.f;
    score->m_takePlayers = 1;
    // The lever swings open over the whole score, its frame set by the
    // sequence every frame; its colour warms and comes back.
    PlayAnim_evtTemplate* lever = PlayAnim_evtTemplate::CreateNewObjectStatic();
    lever->m_startFrame = 0;
    lever->m_length = IntroFrames;
    lever->m_objectPath = ObjectPath(demo::LeverName);
    lever->m_actorName = StringID(demo::LeverName);
    lever->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
    lever->m_anim = demo::LeverOpenAnim;
    lever->m_loop = 1;
    lever->m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, 0.f);
    lever->m_color.AddSplinePoint(Vec3d(1.f, 0.6f, 0.3f), Spline::interp_linear, f32(IntroFrames / 2));
    lever->m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, f32(IntroFrames));
    score->addEvent(lever);
    Label_evtTemplate* start = Label_evtTemplate::CreateNewObjectStatic();
    start->m_length = 1;
    start->m_label = "start";
    score->addEvent(start);
    // WAITS: the rest of the sequence events (a PlaySpawn of a generic
    // actor with its own PlayAnim, present for its span only).
    return score;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    out.push_back({IntroTemplatePath, templateBytes({introScore()})});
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
