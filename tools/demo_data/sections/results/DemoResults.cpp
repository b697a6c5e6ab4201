/*
 * Builds the results stage in two halves that share the paths and names of
 * game/demo/DemoResults.h. files() turns component templates into bytes, one entry for each
 * template path, and placeStage() puts actors on the map that use those paths. The actors are tied
 * together by links that hold names, so one can be linked before it is placed, but a changed name
 * must change for both. Ranks run from 0 to 3 and index the displays' names, template paths and
 * positions alike.
 */
#include "tools/demo_data/sections/results/DemoResults.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoResults.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "game/hud/Bor_ScoreGuageComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demoresults {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// One texture serves the glass, the displays, the trophy and the lamps; the colour given here
// tells them apart, and placeStage() sets each actor's size by its scale.
TextureGraphicComponent_Template* quad(const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = color;
    return t;
}

// Sparks that start when the lamp is triggered (the fiesta and the disco).
ParticleGeneratorComponent_Template* lampSparks() {
    ParticleGeneratorComponent_Template* t = ParticleGeneratorComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_startEmitting = 0;
    ParticleGeneratorParameters& p = t->m_generatorTemplate.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.f;
    p.m_phases[0].m_sizeMin = Vec2d(0.3f, 0.3f);
    p.m_phases[0].m_sizeMax = Vec2d(0.3f, 0.3f);
    // With a period of 0.1 s and a life of 1 s, about ten emissions are alive at a time, against a
    // cap of 24.
    p.m_maxParticles = 24;
    p.m_emitCount = 0xFFFFFFFFu;
    p.m_emitPeriod = 0.1f;
    p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    // In radians, about 46 to 132 degrees: a fan centred almost straight up.
    p.m_emitAngleMin = Angle(0.8f);
    p.m_emitAngleMax = Angle(2.3f);
    // Equal limits start the sparks on a ring of this radius instead of spreading them over a
    // disc.
    p.m_spawnRadiusMin = p.m_spawnRadiusMax = 0.2f;
    p.m_speed = 2.f;
    p.m_speedVariation = 0.f;
    // At speed 2 for 1 s from radius 0.2, a spark gets 2.2 away: about 1.5 sideways at the fan's
    // edges and 2.2 up at its middle, both inside this box.
    p.m_boundingBox = AABB(Vec2d(-2.f, -1.f), Vec2d(2.f, 3.f));
    return t;
}

// A count display of a rank: its look, its text, its curve, its links and
// the display, whose Glets are the lamp's texture, drawn by the generator
// in manual mode (no emission; one long phase keeps their look).
std::vector<u8> displayBytes(u32 rank) {
    Bor_PlayerScoreComponent_Template* score = Bor_PlayerScoreComponent_Template::CreateNewObjectStatic();
    score->m_rank = rank;
    score->m_particleSpeed = demo::ResultsPourSpeed;
    score->m_particleTexturePath = Path(demo::LampTexturePath);
    // The same size as the generator's phase below; change them together.
    score->m_particleSize = 0.25f;
    score->m_lateralSpread = 0.15f;
    ParticleGeneratorParameters& p = score->m_particleGenerator.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1000.f;
    p.m_phases[0].m_sizeMin = Vec2d(0.25f, 0.25f);
    p.m_phases[0].m_sizeMax = Vec2d(0.25f, 0.25f);
    // Room for one particle for each point of the highest score the display shows.
    p.m_maxParticles = Bor_PlayerScoreComponent::MaxShownScore;
    p.m_emitCount = 0;
    p.m_emitPeriod = 0.f;
    p.m_boundingBox = AABB(Vec2d(-6.f, -2.f), Vec2d(6.f, 2.f));
    return templateBytes({quad(Color(1.f, 0.85f, 0.3f, 1.f)), UITextBoxesComponent_Template::CreateNewObjectStatic(),
                          BezierCurveComponent_Template::CreateNewObjectStatic(),
                          LinkComponent_Template::CreateNewObjectStatic(), score});
}

std::vector<u8> gaugeBytes() {
    Bor_ScoreGuageComponent_Template* gauge = Bor_ScoreGuageComponent_Template::CreateNewObjectStatic();
    gauge->m_jarAtlasPath = Path(demo::LampTexturePath);
    gauge->m_jarGletCount = demo::ResultsJarGlets;
    // The inset of 0.15 is half the Glet size of 0.3 set below, so a Glet centred on either limit
    // just touches the glass's side. A glass 2 wide would give -0.85 to 0.85. The limits are
    // measured from the gauge, which stands at the glass's centre.
    gauge->m_jarLeft = -0.5f * demo::ResultsGlassSize.x + 0.15f;
    gauge->m_jarRight = 0.5f * demo::ResultsGlassSize.x - 0.15f;
    gauge->m_jarBottom = demo::ResultsJarBottom;
    gauge->m_jarHeight = demo::ResultsJarHeight;
    gauge->m_jarGletSize = 0.3f;
    gauge->m_jarGletSpeed = 1.5f;
    return templateBytes({LinkComponent_Template::CreateNewObjectStatic(), gauge});
}

// The link template is here because placeStage() gives this actor a link back to the gauge.
std::vector<u8> cineBytes() {
    DemoEventRelayComponent_Template* cue = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    cue->m_kind = DemoEventRelayComponent::Kind_Cue;
    cue->m_endTime = demo::ResultsCueDelay;
    return templateBytes({LinkComponent_Template::CreateNewObjectStatic(), cue});
}

// A null tag gives a plain link, as used for the links back to the gauge; otherwise the tag is
// added with an empty value.
ChildEntry tagged(const char* name, const char* tag) {
    ChildEntry e{ObjectPath(name)};
    if (tag)
        e.addTag(StringID(tag), String8());
    return e;
}

// Copies the entries in the order given, so the caller's list may be a temporary.
LinkComponent* links(std::initializer_list<ChildEntry> children) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const ChildEntry& c : children)
        l->getChildren().push_back(c);
    return l;
}

// A curve from the display (its actor's origin) into the glass's top, in
// the display's own space, bending up over it.
BezierCurveComponent* pourCurve(const Vec2d& from, const Vec2d& to) {
    BezierCurveComponent* c = BezierCurveComponent::CreateNewObjectStatic();
    // Subtracting the display's place moves the target into its own space: from (-3, 1) to (0, 4)
    // gives (3, 3).
    const Vec3d end(to.x - from.x, to.y - from.y, 0.f);
    const Vec3d lift(0.f, 2.f, 0.f);
    // The handles are positions, not offsets, hence end + lift on the second point. The two outer
    // handles lie on their points, as no curve runs beyond them. With both inner handles raised by
    // 2, the middle of the curve lies 1.5 above the middle of the straight line: for an end of (3,
    // 3), at (1.5, 3).
    c->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), lift));
    c->getCurve().m_points.push_back(BezierCurve::Point(end, end + lift, end));
    return c;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::ResultsGaugeTemplatePath, gaugeBytes()});
    // The glass: the lamp's texture, pale, behind the jar's Glets.
    out.push_back({demo::ResultsGlassTemplatePath, templateBytes({quad(Color(0.6f, 0.8f, 1.f, 0.5f))})});
    // The rank picks the path and is also written into the template, so each display file carries
    // its own rank.
    for (u32 rank = 0; rank < 4; ++rank)
        out.push_back({demo::ResultsDisplayTemplatePaths[rank], displayBytes(rank)});
    out.push_back({demo::ResultsTrophyTemplatePath, templateBytes({quad(Color(1.f, 0.8f, 0.1f, 1.f))})});
    // The fiesta and the disco lamps share this template; they differ in their names, their places
    // and the gauge's tags for them.
    out.push_back({demo::ResultsLampTemplatePath, templateBytes({quad(Color(1.f, 0.4f, 0.9f, 1.f)), lampSparks()})});
    out.push_back({demo::ResultsCineTemplatePath, cineBytes()});
    return out;
}

void placeStage(Scene& map) {
    const Vec2d gaugeAt(demo::ResultsGaugeX, demo::ResultsGaugeY);
    // The glass is centred on the gauge's place, so its top is half its height above: a centre at
    // 2 and a height of 4 give 4. The curves end here and the trophy is placed from it.
    const Vec2d glassTop(demo::ResultsGaugeX, demo::ResultsGaugeY + 0.5f * demo::ResultsGlassSize.y);
    // The glass, and in front of it the gauge and what it links to.
    actor(map, demo::ResultsGlassName, demo::ResultsGlassTemplatePath, gaugeAt, {})
        ->setLocalInitialScale(demo::ResultsGlassSize);
    // The tags sort the linked actors into groups. The four displays are listed in rank order,
    // before the loop below places them.
    Actor* gauge =
        actor(map, demo::ResultsGaugeName, demo::ResultsGaugeTemplatePath, gaugeAt,
              {links({tagged(demo::ResultsDisplayNames[0], "score"), tagged(demo::ResultsDisplayNames[1], "score"),
                      tagged(demo::ResultsDisplayNames[2], "score"), tagged(demo::ResultsDisplayNames[3], "score"),
                      tagged(demo::ResultsCineName, "cine"), tagged(demo::ResultsTrophyName, "trophy"),
                      tagged(demo::ResultsFiestaNames[0], "fiesta"), tagged(demo::ResultsFiestaNames[1], "fiesta"),
                      tagged(demo::ResultsDiscoNames[0], "disco"), tagged(demo::ResultsDiscoNames[1], "disco")}),
               Bor_ScoreGuageComponent::CreateNewObjectStatic()});
    // actor() was given only x and y, so the depth that sets the gauge apart from the glass is
    // added afterwards.
    gauge->setLocalInitialPos(Vec3d(gaugeAt.x, gaugeAt.y, demo::ResultsGaugeZ));
    // The displays, each on its curve into the glass and linked to the gauge.
    for (u32 rank = 0; rank < 4; ++rank) {
        const Vec2d at(demo::ResultsDisplayX[rank], demo::ResultsDisplayY);
        // The components follow the order of their templates in displayBytes(). The curve is
        // worked out from this display's own place, so a moved display still pours into the glass.
        actor(map, demo::ResultsDisplayNames[rank], demo::ResultsDisplayTemplatePaths[rank], at,
              {TextureGraphicComponent::CreateNewObjectStatic(), UITextBoxesComponent::CreateNewObjectStatic(),
               pourCurve(at, glassTop), links({tagged(demo::ResultsGaugeName, nullptr)}),
               Bor_PlayerScoreComponent::CreateNewObjectStatic()})
            ->setLocalInitialScale(Vec2d(0.6f, 0.6f));
    }
    actor(map, demo::ResultsTrophyName, demo::ResultsTrophyTemplatePath, Vec2d(glassTop.x, glassTop.y + 1.f), {})
        ->setLocalInitialScale(Vec2d(0.8f, 0.8f));
    // One lamp of each pair stands on either side: the fiesta's at -7 and 7, low down, and the
    // disco's at half that, -3.5 and 3.5, higher up.
    const f32 lampX[2] = {-7.f, 7.f};
    for (u32 i = 0; i < 2; ++i) {
        actor(map, demo::ResultsFiestaNames[i], demo::ResultsLampTemplatePath, Vec2d(lampX[i], 1.f), {})
            ->setLocalInitialScale(Vec2d(0.5f, 0.5f));
        actor(map, demo::ResultsDiscoNames[i], demo::ResultsLampTemplatePath, Vec2d(lampX[i] * 0.5f, 6.5f), {})
            ->setLocalInitialScale(Vec2d(0.5f, 0.5f));
    }
    actor(map, demo::ResultsCineName, demo::ResultsCineTemplatePath, Vec2d(0.f, 7.f),
          {links({tagged(demo::ResultsGaugeName, nullptr)}), DemoEventRelayComponent::CreateNewObjectStatic()});
    // Lists template paths, not actors: the lamps' path appears once for four lamps, while each
    // display has a path of its own.
    for (const char* t :
         {demo::ResultsGaugeTemplatePath, demo::ResultsDisplayTemplatePaths[0], demo::ResultsDisplayTemplatePaths[1],
          demo::ResultsDisplayTemplatePaths[2], demo::ResultsDisplayTemplatePaths[3], demo::ResultsTrophyTemplatePath,
          demo::ResultsLampTemplatePath, demo::ResultsCineTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
}

} // namespace demoresults
} // namespace ZOK
