/*
 * Builds the templates of the demo's Glets as byte records and puts the actors that use them in a
 * level. Small helpers fill the component templates, the byte functions gather these into a
 * record, and files() pairs each record with its path. placeActors() makes actors that name their
 * template by path alone, so both functions must go on using the same path constants. The counts
 * in the header are written by hand and have to follow what these two functions produce.
 */
#include "tools/demo_data/DemoGletData.h"

#include <cstdio>
#include <initializer_list>

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demoglets {

namespace {

using demorecords::writeRecord;

// A Glet's look: the lamp's quad, tinted and spinning, at this scale.
constexpr f32 GletScale = 0.35f;
// The notes of taken Glets, soft: the hero's step sound.
constexpr f32 GletNoteVolume = 0.2f;

// Both Glet kinds share the lamp texture and the spin, so the tint passed in is all that tells
// them apart on screen.
TextureGraphicComponent_Template* gletLook(const Color& tint) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = tint;
    t->m_spinZ = 2.f;
    return t;
}

// A touch takes the Glet: its trigger sends it Bor_EventRewardPickedUp
// with the touching player as activator, at each entry (the Glet itself
// ignores a touch once taken).
TriggerComponent_Template* gletTouch() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 1;
    t->m_triggerOnce = 0;
    t->setOnEnterEvent(new Bor_EventRewardPickedUp());
    return t;
}

// The flag ends up in m_isTrigger, the one setting in which the plain and the trigger Glet's
// behaviours differ.
Bor_AIGlets2Component_Template* gletMind(bool trigger) {
    // A checkpoint reload enables it again (the AI base's revival); then
    // its picked flag, saved with the checkpoint, says whether it stays.
    Bor_AIGlets2Component_Template* t = Bor_AIGlets2Component_Template::CreateNewObjectStatic();
    Bor_AIGlets2Behavior_Template* b = Bor_AIGlets2Behavior_Template::CreateNewObjectStatic();
    b->setName(StringID("glet"));
    b->m_isTrigger = trigger ? 1 : 0;
    t->m_behavior = b;
    return t;
}

// One recipe for two templates: the flag picks the tint (red when true, yellow when false) and
// goes on to gletMind(); a change to any other line here alters both kinds. The writer is filled
// by hand because this record also sets an update type and a scale.
std::vector<u8> gletBytes(bool trigger) {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setPlacement(0.f, Vec2d(GletScale, GletScale), 0);
    tpl.add(gletLook(trigger ? Color(1.f, 0.35f, 0.3f, 1.f) : Color(1.f, 0.9f, 0.25f, 1.f)));
    tpl.add(demoPlayerBox(Vec2d(0.35f, 0.35f)));
    tpl.add(gletTouch());
    tpl.add(gletMind(trigger));
    return writeRecord(tpl);
}

// A single component makes up this template, without the player box and the touch trigger that
// gletBytes() adds.
std::vector<u8> scoreGletBytes() {
    Bor_ScoreGletAIComponent_Template* t = Bor_ScoreGletAIComponent_Template::CreateNewObjectStatic();
    t->m_atlasPath = Path(demo::LampTexturePath);
    // Set here and on the music component, but not in gletMind(): a placed Glet has to return or
    // stay gone with the checkpoint.
    t->m_ignoreCheckpoint = 1;
    Bor_AIScoreGletBehavior_Template* b = Bor_AIScoreGletBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID("score"));
    b->m_redModeDuration = demo::RedModeDuration;
    t->m_behavior = b;
    return demorecords::templateBytes({t});
}

SoundComponent_Template* notes() {
    SoundComponent_Template* t = SoundComponent_Template::CreateNewObjectStatic();
    // The two descriptors differ in name only; both play the step sound at volume 0.2.
    for (const char* name : {"glet_pick_yellow", "glet_pick_red"}) {
        SoundDescriptor_Template* d = new SoundDescriptor_Template(StringID(name));
        d->m_category = StringID("SFX");
        d->m_volume = Volume(GletNoteVolume);
        d->m_files.push_back(Path(demo::StepSoundPath));
        t->m_soundList.push_back(d);
    }
    return t;
}

std::vector<u8> musicBytes() {
    Bor_GletMusicManagerAIComponent_Template* t = Bor_GletMusicManagerAIComponent_Template::CreateNewObjectStatic();
    t->m_ignoreCheckpoint = 1;
    return demorecords::templateBytes({notes(), t});
}

// Path, name and position are set before the actor is registered, so the scene is handed a
// complete one.
Actor* place(Scene& scene, const char* name, const char* templatePath, Vec3d pos) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    scene.registerPickable(actor);
    return actor;
}

} // namespace

// Adding or dropping an entry means changing TemplateCount as well.
std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::GletTemplatePath, gletBytes(false)});
    out.push_back({demo::TriggerGletTemplatePath, gletBytes(true)});
    out.push_back({demo::ScoreGletTemplatePath, scoreGletBytes()});
    out.push_back({demo::GletMusicTemplatePath, musicBytes()});
    return out;
}

void placeActors(Scene& level) {
    // Overwritten for each numbered Glet, so nothing may hold on to this pointer once place()
    // returns. The longest possible name, glet_ with ten digits and the terminator, takes 16
    // bytes.
    char name[32];
    // Runs on through all three loops so that no two Glets share a name: with ten in the row and
    // three on the ledge, these get glet_00 to glet_09 and glet_10 to glet_12, and the pad starts
    // at glet_13.
    u32 n = 0;
    for (u32 i = 0; i < demo::GletRowCount; ++i) {
        std::snprintf(name, sizeof(name), "glet_%02u", n++);
        // One unit apart: the fourth Glet (i = 3) stands at GletRowStartX + 3.
        place(level, name, demo::GletTemplatePath, Vec3d(demo::GletRowStartX + f32(i), demo::GletRowY, demo::GletZ));
    }
    for (u32 i = 0; i < demo::GletLedgeCount; ++i) {
        std::snprintf(name, sizeof(name), "glet_%02u", n++);
        place(level, name, demo::GletTemplatePath, Vec3d(demo::GletLedgeX[i], demo::GletLedgeY, demo::GletZ));
    }
    // Has a name of its own and leaves n alone, so the numbering shows no gap here.
    place(level, demo::TriggerGletName, demo::TriggerGletTemplatePath,
          Vec3d(demo::TriggerGletX, demo::TriggerGletY, demo::GletZ));
    for (u32 i = 0; i < demo::GletPadCount; ++i) {
        std::snprintf(name, sizeof(name), "glet_%02u", n++);
        place(level, name, demo::GletTemplatePath, Vec3d(demo::GletPadX[i], demo::GletPadY[i], demo::GletZ));
    }
    // The last two actors share one point and lie at z 0 instead of GletZ.
    place(level, demo::ScoreGletName, demo::ScoreGletTemplatePath, Vec3d(demo::HeroStartX, 2.f, 0.f));
    place(level, demo::GletMusicName, demo::GletMusicTemplatePath, Vec3d(demo::HeroStartX, 2.f, 0.f));
}

} // namespace demoglets
} // namespace ZOK
