/*
 * Builds the talking characters of the demo: Fizbo, who speaks when a player enters the box around
 * him, and an optional hat that speaks when bounced on. The templates refer to one another by
 * path, from character to bubble to text box, while the sentences are localisation ids held by the
 * placed actors and given their English text separately. One marked walk track drives the bubbles,
 * the hat and Fizbo's coming and going. For the talk to work, the files, the track's dependencies,
 * the texts and the actors all have to be supplied, since each function covers only its own part.
 */
#include "tools/demo_data/sections/talk/DemoTalk.h"

#include <cstring>

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/string/String.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demotalk {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The box of each sentence: a 3D box in the title's font, its size set by
// the bubble from the sentence's length.
std::vector<u8> textBytes() {
    // The text size and box dimensions are starting values, because the bubble that owns the box
    // fits it to each sentence.
    UITextBox_Template* box = UITextBox_Template::CreateNewObjectStatic();
    box->m_fontPath = Path(demo::TitleFontPath);
    box->m_is2D = 0;
    box->m_alignment = 1;
    box->m_textSize = 0.35f;
    box->m_boxWidth = 4.f;
    box->m_boxHeight = 1.f;
    box->m_boxPosition = UITextBox::BoxPosition_Center;
    return templateBytes({box});
}

// A bubble: its text over the balloon, boxes from 3 to 6 wide for 10 to 40
// characters; Fizbo's auto-advancing, the hat's stepped by its bounces.
std::vector<u8> bubbleBytes(bool autoAdvance) {
    // Both bubbles differ only in autoAdvance, so Fizbo and the hat share their sizing. Width and
    // height double together, from 3 by 0.6 at 10 characters to 6 by 1.2 at 40, which keeps the
    // box five times as wide as high at both ends.
    Bor_TalkingBubbleComponent_Template* bubble = Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic();
    bubble->m_textActorPath = Path(TextTemplatePath);
    bubble->m_autoAdvance = autoAdvance ? 1 : 0;
    bubble->m_charCountMin = 10;
    bubble->m_charCountMax = 40;
    bubble->m_boxWidthMin = 3.f;
    bubble->m_boxWidthMax = 6.f;
    bubble->m_boxHeightMin = 0.6f;
    bubble->m_boxHeightMax = 1.2f;
    return templateBytes(
        {demowalker::animatedTemplate(Color(1.f, 1.f, 0.85f, 1.f), {demowalker::subAnim("balloon", TalkTrackFile, 1)}),
         bubble});
}

// Fizbo: the walker's look in yellow, appearing and leaving by one run of
// the talk track, his bubble above him.
std::vector<u8> fizboBytes() {
    // The four names set here must match the sub-animations listed below, as they are joined only
    // by id. Idle and talk loop the plain walk track, while appear and leave pass 0 as the last
    // argument and so play the marked track once, giving each an end to reach.
    Bor_FizboAIComponent_Template* fizbo = Bor_FizboAIComponent_Template::CreateNewObjectStatic();
    fizbo->m_bubblePath = Path(BubbleTemplatePath);
    fizbo->m_bubbleZOffset = -0.05f;
    fizbo->m_idleAnim = StringID("idle");
    fizbo->m_appearAnim = StringID("appear");
    fizbo->m_talkAnim = StringID("talk");
    fizbo->m_disappearAnim = StringID("leave");
    return templateBytes(
        {demowalker::animatedTemplate(
             Color(1.f, 0.9f, 0.3f, 1.f),
             {demowalker::subAnim("idle", demowalker::TrackFile, 1), demowalker::subAnim("appear", TalkTrackFile, 0),
              demowalker::subAnim("talk", demowalker::TrackFile, 1), demowalker::subAnim("leave", TalkTrackFile, 0)}),
         fizbo});
}

// The hat: its plank's top, which the hero lands on, on the walker's look
// in red, whose looping talk track ends each bounce ("MRK_Bounce_Finish").
std::vector<u8> hatBytes() {
    // With no height and no box, the plank is a flat line as wide as the hat: something to land on
    // from above, without solid sides.
    DemoPlankComponent_Template* plank = DemoPlankComponent_Template::CreateNewObjectStatic();
    plank->m_halfWidth = HatHalfWidth;
    plank->m_halfHeight = 0.f;
    plank->m_box = 0;
    Bor_TalkingHatAIComponent_Template* hat = Bor_TalkingHatAIComponent_Template::CreateNewObjectStatic();
    hat->m_bubblePath = Path(HatBubbleTemplatePath);
    hat->m_bubbleZOffset = -0.05f;
    return templateBytes(
        {plank,
         demowalker::animatedTemplate(Color(1.f, 0.45f, 0.4f, 1.f), {demowalker::subAnim("hat", TalkTrackFile, 1)}),
         hat});
}

// The box around Fizbo: his trigger on a player's entry, off at the exit.
std::vector<u8> boxBytes() {
    // The trigger is sent to the linked child, so this actor needs a link component naming Fizbo,
    // which placeActors() gives it. Leaving sends the same type of event with m_activated at 0.
    TriggerComponent_Template* trigger = demoChildTrigger();
    EventTrigger* leave = new EventTrigger();
    leave->m_activated = 0;
    trigger->setOnExitEvent(leave);
    return templateBytes(
        {demoPlayerBox(Vec2d(BoxHalfWidth, BoxHalfHeight)), trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // Writes both marks into a single track, so each animation that plays it carries both,
    // whichever of them its component needs.
    out.push_back({TalkTrackPath, demowalker::markedWalkTrackBytes("MRK_Show_Text", ShowTextFrame, "MRK_Bounce_Finish",
                                                                   BounceFinishFrame)});
    out.push_back({TextTemplatePath, textBytes()});
    out.push_back({BubbleTemplatePath, bubbleBytes(true)});
    out.push_back({HatBubbleTemplatePath, bubbleBytes(false)});
    out.push_back({HatTemplatePath, hatBytes()});
    out.push_back({FizboTemplatePath, fizboBytes()});
    out.push_back({FizboBoxTemplatePath, boxBytes()});
    return out;
}

// The marked track is made from the walk, so it takes the walker's dependencies unchanged. The key
// is the id of the same path that files() writes, and an entry already under that key is replaced.
void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker) {
    map.m_entries[StringID(TalkTrackPath)] = walker;
}

// The ids must be those that placeActors() hands to the characters. The lines run from 18 to 33
// characters, within the 10 to 40 the bubble is sized for; a longer text goes past the upper
// count.
void addTexts(Localisation_Template& texts) {
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(FizboLineIds[0]), String("Hello there, hero!"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(FizboLineIds[1]), String("The stargate waits past the pipe."));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(HatLineIds[0]), String("Ouch! Who jumps on a hat?"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(HatLineIds[1]), String("Again? The exit is right there."));
}

// Without the hat only its actor is left out; its templates are still listed as dependencies
// below.
void placeActors(Scene& level, bool withHat) {
    Bor_FizboAIComponent* fizbo = Bor_FizboAIComponent::CreateNewObjectStatic();
    // The ids are added in array order, so the array decides the order of the sentences.
    for (u32 id : FizboLineIds)
        fizbo->m_sentences.push_back(LocalisationId(id));
    actor(level, FizboName, FizboTemplatePath, Vec2d(FizboX, FizboY), {fizbo});
    LinkComponent* toFizbo = LinkComponent::CreateNewObjectStatic();
    toFizbo->getChildren().push_back(ChildEntry(ObjectPath(FizboName)));
    actor(level, FizboBoxName, FizboBoxTemplatePath, Vec2d(BoxX, 0.f), {toFizbo});
    if (withHat) {
        Bor_TalkingHatAIComponent* hat = Bor_TalkingHatAIComponent::CreateNewObjectStatic();
        for (u32 id : HatLineIds)
            hat->m_sentences.push_back(LocalisationId(id));
        actor(level, HatName, HatTemplatePath, Vec2d(HatX, HatY), {hat});
    }
    // The bubble and text templates have no actor placed here and are reached only through paths
    // inside other templates, so they have to be listed explicitly.
    for (const char* t : {FizboTemplatePath, FizboBoxTemplatePath, BubbleTemplatePath, TextTemplatePath,
                          HatTemplatePath, HatBubbleTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demotalk
} // namespace ZOK
