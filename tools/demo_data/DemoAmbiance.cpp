#include "tools/demo_data/DemoAmbiance.h"

#include <cmath>
#include <initializer_list>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/feedback/FXControl.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/sound_writer/SoundWriter.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demoamb {

namespace {

constexpr const char* WaterfallTemplatePath = "world/demo/actors/waterfall.act";
constexpr const char* WaterfallSoundPath = "sound/waterfall.wav";
constexpr const char* ChimeTemplatePath = "world/demo/actors/checkpoint_chime.act";
constexpr const char* ChimeSoundPath = "sound/chime.wav";
constexpr const char* ChimeName = "chime";
// On the beat: 24 ticks of the music's grid.
constexpr u32 ChimeDivision = 24;
// Above the middle of the pool (x -30 to -20).
constexpr f32 WaterfallX = -25.f;
constexpr f32 WaterfallY = 0.5f;
// Quiet beside the music and the sounds of the road (the mix stays well
// under the 16 bits, as DemoDataWriter's levels explain).
constexpr f32 WaterfallVolume = 0.35f;
constexpr f32 ChimeVolume = 0.5f;

using demorecords::templateBytes;
using demorecords::writeRecord;

// The pool's sound: "waterfall", streamed from its file through the music
// manager's ambiances, looped, the actor's default sound (it starts once
// the actor's resources are ready and stops when the actor leaves).
SoundComponent_Template* waterfallSound() {
    SoundComponent_Template* t = SoundComponent_Template::CreateNewObjectStatic();
    SoundDescriptor_Template* d = new SoundDescriptor_Template(StringID(demo::AmbianceName));
    d->m_category = StringID("SFX");
    d->m_volume = Volume(WaterfallVolume);
    d->m_stream = 1;
    d->m_files.push_back(Path(WaterfallSoundPath));
    d->getParams().m_loop = 1;
    d->getParams().m_channels = 1;
    t->m_soundList.push_back(d);
    t->m_defaultSound = d->getName();
    return t;
}

// The checkpoint's chime: a regular sound whose start waits for the next
// beat of slot 0's music (at once when no music plays).
SoundComponent_Template* chimeSound() {
    SoundComponent_Template* t = SoundComponent_Template::CreateNewObjectStatic();
    SoundDescriptor_Template* d = new SoundDescriptor_Template(StringID(ChimeName));
    d->m_category = StringID("SFX");
    d->m_volume = Volume(ChimeVolume);
    d->m_files.push_back(Path(ChimeSoundPath));
    d->getParams().m_syncMusic = demo::MusicSlot;
    d->getParams().m_syncDivision = ChimeDivision;
    t->m_soundList.push_back(d);
    return t;
}

// Played by name when the actor's trigger fires.
FXControllerComponent_Template* chimeEffect() {
    FXControllerComponent_Template* t = FXControllerComponent_Template::CreateNewObjectStatic();
    FXControl c;
    c.m_name = StringID(ChimeName);
    c.m_sound = StringID(ChimeName);
    t->m_fxControls.push_back(c);
    t->m_triggerFx = c.m_name;
    return t;
}

// A player entering the box (the checkpoint's) tells the actor, once.
TriggerComponent_Template* chimeTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

// Rushing water: white noise through two low-pass stages, its level
// swelling and falling once in the file's 2 s (noise has no seam to hear
// where it loops).
std::vector<i16> waterfallSamples() {
    const u32 count = 64000;
    std::vector<i16> out;
    u32 seed = 0x2545F491u;
    f64 a = 0.0, b = 0.0;
    for (u32 i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const f64 noise = f64(i32(seed >> 8) - (1 << 23)) / f64(1 << 23);
        a += 0.35 * (noise - a);
        b += 0.35 * (a - b);
        const f64 swell = 0.8 + 0.2 * std::sin(f64(i) * 2.0 * 3.14159265358979 / f64(count));
        out.push_back(i16(9000.0 * swell * b));
    }
    return out;
}

// A bell: two partials decaying over half a second.
std::vector<i16> chimeSamples() {
    const f64 pi = 3.14159265358979;
    std::vector<i16> out;
    for (u32 i = 0; i < 16000; ++i) {
        const f64 t = f64(i) / 32000.0;
        const f64 v = std::exp(-t * 6.0) * (std::sin(2.0 * pi * 880.0 * t) + 0.4 * std::sin(2.0 * pi * 2200.0 * t));
        out.push_back(i16(6000.0 * v));
    }
    return out;
}

Actor* place(Scene& scene, const char* name, const char* templatePath, Vec3d pos) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    scene.registerPickable(actor);
    return actor;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({WaterfallTemplatePath, templateBytes({waterfallSound()}), true});
    out.push_back({WaterfallSoundPath, tools::writeMusicPartFile(waterfallSamples()), false});
    out.push_back({ChimeTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(1.f, 1.f)), chimeTrigger(), chimeSound(), chimeEffect()}), true});
    tools::SoundFileRecipe chime;
    chime.left = chimeSamples();
    out.push_back({ChimeSoundPath, tools::writeSoundFile(chime), false});
    return out;
}

void placeActors(Scene& level) {
    place(level, "waterfall", WaterfallTemplatePath, Vec3d(WaterfallX, WaterfallY, 0.f));
    place(level, "checkpoint_chime", ChimeTemplatePath, Vec3d(demo::LedgeCheckpointX, 0.25f, 0.f));
}

} // namespace demoamb
} // namespace ZOK
