#include "tools/demo_data/DemoTutorials.h"

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demotutorials {

namespace {

using demorecords::templateBytes;

// Each pad type's text id: the tutorial's base plus the pad type.
Bor_TutorialComponent_Template* tutorial(bool sprint) {
    Bor_TutorialComponent_Template* t = Bor_TutorialComponent_Template::CreateNewObjectStatic();
    t->m_enabledAtStart = 1;
    t->m_sprintTutorial = sprint ? 1 : 0;
    t->m_cycleTime = CycleTime;
    for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
        t->m_texts[i] = LocalisationId((sprint ? SprintLineBase : StartLineBase) +
                                       u32(Bor_TutorialComponent_Template::TextPadTypes[i]));
    return t;
}

// The prompt: one text field, shown by the line's text box, which the
// in-game text fills with the tutorial's line. It starts disabled: the game
// enables it when a tutorial shows its line, and it disables itself once
// the line is gone.
std::vector<u8> textBytes() {
    UITextBoxesComponent_Template* boxes = UITextBoxesComponent_Template::CreateNewObjectStatic();
    UITextField field;
    field.m_actorPath = Path(TextLineTemplatePath);
    field.m_textSize = 20.f;
    field.m_color = Color(1.f, 1.f, 0.8f, 1.f);
    field.m_name = StringID(TextField);
    boxes->m_fields.push_back(field);
    InGameTextComponent_Template* text = InGameTextComponent_Template::CreateNewObjectStatic();
    text->m_textFieldName = StringID(TextField);
    TutorialTextComponent_Template* prompt = TutorialTextComponent_Template::CreateNewObjectStatic();
    prompt->m_screenScale = Vec2d(1.f, 1.f);
    // A screen picture without a texture: it draws nothing, but makes the
    // prompt a screen actor, which its scene updates whatever the camera
    // shows (the prompt stands at screen pixels, in no cell of the level).
    TextureGraphicComponent2D_Template* screen = TextureGraphicComponent2D_Template::CreateNewObjectStatic();
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setStartsDisabled(1);
    for (TemplateActorComponent* c : std::initializer_list<TemplateActorComponent*>{boxes, text, prompt, screen})
        tpl.add(c);
    return tpl.bytes();
}

// The line's text box: centred on the prompt, as wide as the screen.
std::vector<u8> textLineBytes() {
    UITextBox_Template* box = UITextBox_Template::CreateNewObjectStatic();
    box->m_fontPath = Path(demo::TitleFontPath);
    box->m_alignment = 1;
    box->m_centerVertically = 1;
    box->m_boxPosition = UITextBox::BoxPosition_Center;
    box->m_textSize = 20.f;
    box->m_boxWidth = 1280.f;
    box->m_boxHeight = 48.f;
    return templateBytes({box});
}

void place(Scene& level, const char* name, const char* templatePath, f32 x) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::HeroStartY, 0.f));
    level.registerPickable(actor);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({TemplatePath, templateBytes({demoPlayerBox(Vec2d(StartHalfWidth, 1.5f)), tutorial(false)})});
    out.push_back({SprintTemplatePath, templateBytes({demoPlayerBox(Vec2d(SprintHalfWidth, 1.5f)), tutorial(true)})});
    out.push_back({TextTemplatePath, textBytes()});
    out.push_back({TextLineTemplatePath, textLineBytes()});
    return out;
}

void placeActors(Scene& level) {
    place(level, StartName, TemplatePath, StartX);
    place(level, SprintName, SprintTemplatePath, SprintX);
    // The prompt, a fifth of the screen from its top.
    TutorialTextComponent* prompt = TutorialTextComponent::CreateNewObjectStatic();
    prompt->m_relativePos = Vec2d(0.5f, 0.2f);
    Actor* text = Actor::CreateNewObjectStatic();
    text->setTemplatePath(Path(TextTemplatePath));
    text->setUserFriendly(String8(TextName));
    text->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    text->addComponent(UITextBoxesComponent::CreateNewObjectStatic());
    text->addComponent(InGameTextComponent::CreateNewObjectStatic());
    text->addComponent(prompt);
    text->addComponent(TextureGraphicComponent2D::CreateNewObjectStatic());
    level.registerPickable(text);
    for (const char* path : {TextTemplatePath, TextLineTemplatePath})
        level.getDependencyPaths().push_back(Path(path));
}

void addTexts(Localisation_Template& texts) {
    struct Line {
        u32 id;
        const char* text;
    };
    const Line lines[] = {
        {StartLineBase + 3, "Move with the +Control Pad, jump with 2"},
        {StartLineBase + 4, "Move with the Control Stick, jump with A"},
        {StartLineBase + 5, "Move with the left stick, jump with b"},
        {SprintLineBase + 3, "Hold 1 to run"},
        {SprintLineBase + 4, "Hold Z to run"},
        {SprintLineBase + 5, "Hold ZL to run"},
    };
    for (const Line& line : lines)
        texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(line.id), String(line.text));
}

} // namespace demotutorials
} // namespace ZOK
