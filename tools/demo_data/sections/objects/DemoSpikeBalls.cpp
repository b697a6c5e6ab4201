#include "tools/demo_data/sections/objects/DemoSpikeBalls.h"

#include <initializer_list>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/hazards/Bor_SpikyBallComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "game/hazards/Bor_WaveBallComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/FriseConfigWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace ZOK {
namespace demospikeballs {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 RoadY = -1.f;
// The spiky ball stands on its pole where the climb from the glide's
// landing reaches the road (x 69.5); the hero, climbing, walks through its
// trigger on the slope.
constexpr f32 SpikyX = 69.f;
constexpr f32 SpikyY = 1.3f;
constexpr f32 SpikyTriggerX = 67.f;
constexpr f32 SpikyTriggerY = -3.2f; // the hero's height on the slope there
constexpr f32 PoleTopY = 1.1f;
constexpr f32 SmallRadius = 0.25f;
constexpr f32 LargeRadius = 0.6f;
constexpr f32 GrowTime = 0.6f;
// The wave ball hangs above where the hero stands on the fader (x 77.4);
// its trigger on is past the bramble (x 76), its trigger off just before
// the string (x 78.15).
constexpr f32 WaveBallX = 77.4f;
constexpr f32 WaveBallY = 1.5f;
constexpr f32 WaveOnX = 76.9f;
constexpr f32 WaveOffX = 78.05f;
// The glide's landing (tools/demo_data/DemoWallRoad.h): its flat at y -6.5
// from x 64.2 to 64.7, then its slope up to the road at x 69.5. The drum
// lies a hair above the flat and the slope's first two units.
constexpr f32 LandingY = -6.5f;
constexpr f32 Hair = 0.02f;
constexpr f32 DrumFromX = 64.2f;
constexpr f32 SlopeStartX = 64.7f;
constexpr f32 SlopeEndX = 69.5f;
constexpr f32 DrumToX = 66.7f;

Bor_SpikyBall_Circle circle(f32 radius, const Color& color, f32 spikes) {
    Bor_SpikyBall_Circle c;
    c.m_radius = radius;
    c.m_color = color;
    c.m_spikeAmplitude = spikes;
    c.m_collision = 1;
    return c;
}

// Two circles, small and yellow then large and red, linked by one
// transition of GrowTime.
Bor_SpikyBallComponent_Template* spikyBall() {
    Bor_SpikyBallComponent_Template* t = Bor_SpikyBallComponent_Template::CreateNewObjectStatic();
    t->m_circles.push_back(circle(SmallRadius, Color(1.f, 0.85f, 0.3f, 1.f), 0.3f));
    t->m_circles.push_back(circle(LargeRadius, Color(0.95f, 0.2f, 0.15f, 1.f), 0.5f));
    Bor_SpikyBall_Transition grow;
    grow.m_from = 1;
    grow.m_to = 2;
    grow.m_duration = GrowTime;
    t->m_transitions.push_back(grow);
    t->m_texturePath = Path(demo::LampTexturePath);
    return t;
}

TextureGraphicComponent_Template* pole() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::GroundTexturePath);
    t->m_color = Color(0.45f, 0.3f, 0.15f, 1.f);
    return t;
}

// The trigger's request to its linked ball: the large circle (index 1).
TriggerComponent_Template* largeCircleTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    Bor_EventSetSpikyFlower* set = Bor_EventSetSpikyFlower::CreateNewObjectStatic();
    set->m_value = 1;
    t->setOnEnterEvent(set);
    return t;
}

// The wave ball's generator: one standing spikes wave made at load, free
// of the metronome, off while it is switched off; a quick start, so that
// the ball is excited soon after the hero switches it on.
Bor_StringWaveGeneratorComponent_Template* generator() {
    Bor_StringWaveGeneratorComponent_Template* t = Bor_StringWaveGeneratorComponent_Template::CreateNewObjectStatic();
    t->m_defaultWaveSpikes = 1;
    t->m_spawnOnEvent = 0;
    t->m_syncToMetronome = 0;
    t->m_stopWhenInactive = 1;
    t->m_startDuration = 0.3f;
    t->m_startHoldDuration = 0.2f;
    return t;
}

Bor_WaveBallComponent_Template* waveBall() {
    Bor_WaveBallComponent_Template* t = Bor_WaveBallComponent_Template::CreateNewObjectStatic();
    t->m_smallRadius = 0.2f;
    t->m_bigRadius = 0.45f;
    t->m_growDuration = 0.3f;
    t->m_shrinkDuration = 0.3f;
    t->m_texturePath = Path(demo::LampTexturePath);
    return t;
}

// The ball's damage, the size of the big ball: above the hero's head, it
// reaches nobody on the road.
Bor_StimComponent_Template* waveBallStim() {
    Bor_StimComponent_Template* t = Bor_StimComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(0.45f));
    t->m_faction = demo::BrambleFaction;
    return t;
}

TriggerComponent_Template* switchTrigger(bool on) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventTrigger* e = new EventTrigger();
    e->m_activated = on ? 1 : 0;
    t->setOnEnterEvent(e);
    return t;
}

LinkComponent* linkTo(const char* name) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(name)));
    return link;
}

f32 slopeY(f32 x) { return LandingY + (RoadY - LandingY) * (x - SlopeStartX) / (SlopeEndX - SlopeStartX); }

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({SpikyBallTemplatePath, templateBytes({spikyBall()})});
    out.push_back({PoleTemplatePath, templateBytes({pole()})});
    out.push_back({SpikyTriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.1f, 1.f)), largeCircleTrigger(),
                                                            LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({WaveBallTemplatePath, templateBytes({generator(), waveBall(), waveBallStim()})});
    out.push_back({WaveBallOnTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.1f, 1.f)), switchTrigger(true),
                                                          LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({WaveBallOffTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.1f, 1.f)), switchTrigger(false),
                                                           LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<File> levelFiles(const FriseConfig& ground) {
    std::vector<File> out;
    // The ground's strip tinted, and the membrane's texture second: the
    // frieze's static mesh gets the strip first and the membrane second.
    FriseConfig drum{String8(DrumFriezeConfigPath)};
    drum.m_buildMethod = ground.m_buildMethod;
    drum.m_textureConfigs.resize(2);
    drum.m_textureConfigs[0] = ground.m_textureConfigs[0];
    drum.m_textureConfigs[0].m_color = ColorInteger(0xC08050FFu);
    drum.m_textureConfigs[1] = ground.m_textureConfigs[0];
    drum.m_textureConfigs[1].m_path = String(demo::LampTexturePath);
    drum.m_textureConfigs[1].m_color = ColorInteger(0xF0D0A0FFu);
    drum.m_textureConfigs[1].m_collision.m_build = 0;
    drum.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
    drum.m_collision = ground.m_collision;
    drum.m_gameMaterial = Path(DrumMaterialPath);
    drum.m_updateType = Pickable::UpdateType_CellEnabled;
    drum.m_pluginName = StringID("djembe");
    drum.m_pluginParams[StringID("height")] = 2.f;
    out.push_back({DrumFriezeConfigPath, tools::writeFriseConfigFile(drum)});
    Bor_GameMaterial_Template skin;
    skin.m_drumParam = 1.f;
    out.push_back({DrumMaterialPath, tools::writeGameMaterialFile(skin)});
    return out;
}

void placeActors(Scene& level) {
    // The spiky ball on its pole, and the trigger that makes it large.
    Actor* stick = actor(level, "spiky_pole", PoleTemplatePath, Vec2d(SpikyX, 0.5f * (RoadY + PoleTopY)));
    stick->setLocalInitialScale(Vec2d(0.12f, PoleTopY - RoadY));
    actor(level, SpikyBallName, SpikyBallTemplatePath, Vec2d(SpikyX, SpikyY));
    actor(level, "spiky_trigger", SpikyTriggerTemplatePath, Vec2d(SpikyTriggerX, SpikyTriggerY),
          {linkTo(SpikyBallName)});
    // The wave ball and its generator, off until the hero passes its
    // trigger on.
    Bor_StringWaveGeneratorComponent* off = Bor_StringWaveGeneratorComponent::CreateNewObjectStatic();
    off->setStartEnabled(0);
    actor(level, WaveBallName, WaveBallTemplatePath, Vec2d(WaveBallX, WaveBallY), {off});
    actor(level, "wave_ball_on", WaveBallOnTemplatePath, Vec2d(WaveOnX, RoadY + 0.5f), {linkTo(WaveBallName)});
    actor(level, "wave_ball_off", WaveBallOffTemplatePath, Vec2d(WaveOffX, RoadY + 0.5f), {linkTo(WaveBallName)});
    // The drum skin on the glide's landing.
    Frise* drum = Frise::CreateNewObjectStatic();
    drum->setUserFriendly(String8(DrumName));
    drum->setFriseConfig(Path(DrumFriezeConfigPath));
    drum->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    drum->getPointsList().addPoint(Vec2d(DrumFromX, LandingY + Hair));
    drum->getPointsList().addPoint(Vec2d(SlopeStartX, LandingY + Hair));
    drum->getPointsList().addPoint(Vec2d(DrumToX, slopeY(DrumToX) + Hair));
    level.registerPickable(drum);
}

std::vector<const char*> dependencyPaths() {
    return {SpikyBallTemplatePath, PoleTemplatePath,       SpikyTriggerTemplatePath,
            WaveBallTemplatePath,  WaveBallOnTemplatePath, WaveBallOffTemplatePath};
}

} // namespace demospikeballs
} // namespace ZOK
