#include "tools/demo_data/sections/platforms/DemoPlatformsData.h"

#include <string>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/animation/AnimTrack.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoPlatforms.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/RelayEventComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demoplatforms {

namespace {

using demorecords::templateBytes;

DemoPlankComponent_Template* collision(f32 halfWidth, f32 halfHeight, i32 box,
                                       i32 solidWhen = DemoPlankComponent_Template::SolidAlways) {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = halfWidth;
    t->m_halfHeight = halfHeight;
    t->m_box = box;
    t->m_solidWhen = solidWhen;
    return t;
}

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// The switch's two events, told apart by their ids.
constexpr const char* SwitchActivate = "switch_activate";
constexpr const char* SwitchOpen = "switch_open";

EventGeneric* switchEvent(const char* id) {
    EventGeneric* e = EventGeneric::CreateNewObjectStatic();
    e->m_id = StringID(id);
    return e;
}

// The state platform's two flaps: bones the walker's bank draws (its
// legs, at the bank's length of 0.5), lying left and right of the root,
// its top polyline from the left tip to the right one. The bank draws a
// skeleton only when it finds every one of its bones there by name, so the
// walker's body is here too, its keys giving it no width. Folded down
// (closed) the flaps hang under the root; half down (active), then level
// (open). The actor's scale, StateScale on both axes (a scale uneven
// across the axes would squash a hanging flap into a level bar), makes
// each flap a half of the state platform; the flaps' keys thin them across
// to StateThickness of the bank's width.
constexpr f32 StateFolded = 1.5f; // radians below level
constexpr f32 StateHalf = 0.7f;
constexpr u16 StateTransitionFrames = 15;
constexpr u16 StateIdleFrames = 29;
constexpr f32 StateFlapLength = 0.5f;
constexpr f32 StateThickness = 0.15f;
constexpr f32 StateScale = 4.f;
const Vec2d StateBoxMin(-0.5f, -0.5f);
const Vec2d StateBoxMax(0.5f, 0.5f);

std::vector<u8> stateSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(body).m_angleLocal = -MTH_PIBY2;
    b.rest(body).m_length = 0.001f;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = StateFlapLength;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = StateFlapLength;
    const u32 top = b.polyline(demo::StateTopPolyline);
    b.point(top, left, Vec2d(StateFlapLength, 0.f));
    b.point(top, right, Vec2d(StateFlapLength, 0.f));
    return b.write();
}

// A flap key, `down` radians below level (the left flap turns
// counter-clockwise to go down, the right one clockwise), `across` its
// scale across the bone (1 as the bank has it).
AnimTrackBonePAS flapKey(u16 frame, f32 down, f32 across = StateThickness) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(down / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = i16(across * 16384.f);
    return k;
}

// The flaps turning from `from` to `to` radians below level over the
// track's frames (an idle: from and to alike), the top polyline on every
// frame.
std::vector<u8> stateTrackBytes(f32 from, f32 to, u16 last) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({flapKey(0, 0.f, 1.f)}); // root
    b.bone({flapKey(0, 0.f, 0.f)}); // the body, of no width
    b.bone({flapKey(0, from), flapKey(last, to)});
    b.bone({flapKey(0, -from), flapKey(last, -to)});
    b.skeleton(demo::StateSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demo::StateTopPolyline});
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = StateBoxMin;
    b.track().m_boxMax = StateBoxMax;
    return b.write();
}

// The state platform's tracks: its three idles and the four transitions
// between them.
struct StateTrack {
    const char* name; // the sub-animation
    const char* file; // in the walker's folder
    f32 from, to;
    bool idle;
};
const StateTrack StateTracks[] = {
    {"closed", "state_platform_closed.anm", StateFolded, StateFolded, true},
    {"activate", "state_platform_activate.anm", StateFolded, StateHalf, false},
    {"active", "state_platform_active.anm", StateHalf, StateHalf, true},
    {"deactivate", "state_platform_deactivate.anm", StateHalf, StateFolded, false},
    {"open", "state_platform_open.anm", StateHalf, 0.f, false},
    {"opened", "state_platform_opened.anm", 0.f, 0.f, true},
    {"close", "state_platform_close.anm", 0.f, StateHalf, false},
};

std::string stateTrackPath(const StateTrack& track) { return std::string("world/demo/anim/") + track.file; }

// Its look: the tracks as sub-animations, the idles looping, tinted.
AnimLightComponent_Template* stateLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path("world/demo/anim/");
    for (const StateTrack& track : StateTracks) {
        SubAnim_Template sub;
        sub.m_name = StringID(track.name);
        sub.m_trackPath = Path(track.file);
        sub.m_loop = track.idle ? 1 : 0;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID("closed");
    t->m_defaultColor = Color(0.3f, 0.6f, 1.f, 1.f);
    // Drawn ahead of the ground, as the walkers are.
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// Its collision: the top polyline, solid and moving with the flaps.
PolylineComponent_Template* statePolylines() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters top;
    top.m_hasCollision = 1;
    top.m_isMoving = 1;
    top.m_polylineNames.push_back(StringID(demo::StateTopPolyline));
    t->m_polylineParams.push_back(top);
    return t;
}

// The state platform: the switch's first event raises its activation
// counter, its second its open counter; each state's idle and the
// transitions between them are its tracks.
Bor_PlatformAIComponent_Template* statePlatform() {
    Bor_PlatformAIComponent_Template* t = Bor_PlatformAIComponent_Template::CreateNewObjectStatic();
    t->setEvent(Bor_PlatformAIComponent_Template::Event_Activate, switchEvent(SwitchActivate));
    t->setEvent(Bor_PlatformAIComponent_Template::Event_Open, switchEvent(SwitchOpen));
    t->m_closedIdleAnim = StringID("closed");
    t->m_activateAnim = StringID("activate");
    t->m_activeIdleAnim = StringID("active");
    t->m_deactivateAnim = StringID("deactivate");
    t->m_openAnim = StringID("open");
    t->m_openIdleAnim = StringID("opened");
    t->m_closeAnim = StringID("close");
    return t;
}

// The switch's hit trigger: a hit, once, sends its own actor an
// EventTrigger, which its relay turns into the state platform's two events.
TriggerComponent_Template* switchTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_triggerOnHit = 1;
    t->m_useDetector = 0;
    EventTrigger* hit = new EventTrigger();
    hit->m_activated = 1;
    t->setOnEnterEvent(hit);
    return t;
}

// The relay: the trigger's event sends its linked children (the state
// platform) the activate event, then the open event.
RelayEventComponent_Template* switchRelay() {
    RelayEventComponent_Template* t = RelayEventComponent_Template::CreateNewObjectStatic();
    for (const char* id : {SwitchActivate, SwitchOpen}) {
        t->getRelays().emplace_back();
        RelayData& relay = t->getRelays().back();
        relay.m_eventIn = new EventTrigger();
        relay.m_eventOut = switchEvent(id);
        relay.m_relayToSelf = 0;
        relay.m_relayToChildren = 1;
    }
    return t;
}

// The switch's hit box, scaling with the actor: an actor's phantom, which
// the hero's punches find.
PhantomComponent_Template* switchPhantom() {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(0.5f, 0.5f)));
    t->m_collisionFilter = 4;
    return t;
}

// A move by `dy` over `time`, then back.
void chainHop(TweenComponent_Template::InstructionSet& set, f32 dy, f32 time) {
    for (f32 move : {dy, -dy}) {
        TweenTranslationLine_Template* line = TweenTranslationLine_Template::CreateNewObjectStatic();
        line->m_duration = time;
        line->m_move = Vec3d(0.f, move, 0.f);
        set.m_instructions.push_back(line);
    }
}

// The chain platform's tween: no set until the chain plays one; its appear
// set pops it up by ChainPop and back, its disappear set dips it by
// ChainPop and back (once each, not to be interrupted).
TweenComponent_Template* chainTween() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startMode = TweenComponent_Template::StartMode_Wait;
    t->m_applyScale = 0;
    const struct {
        u32 name;
        f32 dy;
    } sets[] = {{Bor_PlatformChainAIComponent::AppearSet, demo::ChainPop},
                {Bor_PlatformChainAIComponent::DisappearSet, -demo::ChainPop}};
    for (const auto& s : sets) {
        t->m_sets.emplace_back();
        TweenComponent_Template::InstructionSet& set = t->m_sets.back();
        set.m_name = StringID(s.name);
        set.m_iterations = 1;
        chainHop(set, s.dy, 0.5f * demo::ChainSetTime);
    }
    return t;
}

// A chain platform: a player landing on it makes its children appear and
// its parents (one link back) disappear, each by its tween set; the first
// one, never having appeared, stays. Solid always (the first) or once it
// has appeared (the stand-in plank fades it in and out).
std::vector<u8> chainBytes(i32 solidWhen, const Color& color) {
    Bor_PlatformChainAIComponent_Template* chain = Bor_PlatformChainAIComponent_Template::CreateNewObjectStatic();
    chain->m_disappearDepth = 1;
    return templateBytes({collision(demo::PlatformHalfLength, 0.f, 0, solidWhen), chainTween(), chain,
                          LinkComponent_Template::CreateNewObjectStatic(), look(demo::LampTexturePath, color)});
}

// A plank actor of the platforms' height and length, drawn in front of the
// ground as the seesaw is.
Actor* plank(Scene& level, const char* name, const char* path, f32 x, LinkComponent* link = nullptr) {
    Actor* a = link ? demoplace::actor(level, name, path, Vec2d(x, demo::PlatformY), {link})
                    : demoplace::actor(level, name, path, Vec2d(x, demo::PlatformY));
    a->setLocalInitialPos(Vec3d(x, demo::PlatformY, demo::GletZ));
    a->setLocalInitialScale(Vec2d(2.f * demo::PlatformHalfLength, 0.4f));
    return a;
}

LinkComponent* linkTo(const char* child) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
}

// The spiky platform's bones: a root and the plank's two halves lying left
// and right (no bone of the walker's bank: the lamp's quad draws it), its
// top polyline from the left half's tip to the right one's. The actor's
// scale (the plank's length by 0.4) stretches them to the plank's ends.
constexpr u32 SpikyBones = 3;
const Vec2d SpikyBoxMin(-0.5f, -0.5f);
const Vec2d SpikyBoxMax(0.5f, 0.5f);

std::vector<u8> spikySkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 left = b.bone("plank_l", root);
    const i32 right = b.bone("plank_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = 0.5f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = 0.5f;
    const u32 top = b.polyline(demo::SpikyTopPolyline);
    b.point(top, left, Vec2d(1.f, 0.f));
    b.point(top, right, Vec2d(1.f, 0.f));
    return b.write();
}

// Its collision: the top polyline, solid and moving with the actor.
PolylineComponent_Template* spikyPolylines() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters top;
    top.m_hasCollision = 1;
    top.m_isMoving = 1;
    top.m_polylineNames.push_back(StringID(demo::SpikyTopPolyline));
    t->m_polylineParams.push_back(top);
    return t;
}

// A set moving the platform by `dy` over the set's time, once, not to be
// interrupted.
void spikySet(TweenComponent_Template& tween, StringID name, f32 dy) {
    tween.m_sets.emplace_back();
    TweenComponent_Template::InstructionSet& set = tween.m_sets.back();
    set.m_name = name;
    set.m_iterations = 1;
    TweenTranslationLine_Template* move = TweenTranslationLine_Template::CreateNewObjectStatic();
    move->m_duration = demo::SpikySetTime;
    move->m_move = Vec3d(0.f, dy, 0.f);
    set.m_instructions.push_back(move);
}

// Its tween: no set until the spiky platform plays one; the occupied set
// sinks it, the vacated set raises it back.
TweenComponent_Template* spikyTween() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startMode = TweenComponent_Template::StartMode_Wait;
    t->m_applyScale = 0;
    spikySet(*t, StringID(Bor_SpikyPlatformAIComponent_Template::DefaultOccupiedSet), -demo::SpikySink);
    spikySet(*t, StringID(Bor_SpikyPlatformAIComponent_Template::DefaultVacatedSet), demo::SpikySink);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_BasculePlatformComponent_Template* seesaw = Bor_BasculePlatformComponent_Template::CreateNewObjectStatic();
    seesaw->m_maxTilt = Angle(demo::SeesawMaxTilt);
    // A light plank: more tilt per unit of load and a quicker spring than
    // the defaults, so that one hero's weight shows within a second.
    seesaw->m_tiltFactor = 0.15f;
    seesaw->m_stiffness = 12.f;
    seesaw->m_damping = 5.f;
    out.push_back(
        {demo::SeesawTemplatePath, templateBytes({collision(demo::SeesawHalfLength, 0.f, 0), seesaw,
                                                  look(demo::GroundTexturePath, Color(0.7f, 0.5f, 0.3f, 1.f))})});
    // The crate slides on a fiftieth of the ground's friction.
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.5f;
    legs->m_frictionFactor *= 0.02f;
    Bor_PushedAIComponent_Template* crate = Bor_PushedAIComponent_Template::CreateNewObjectStatic();
    crate->m_maxSpeed = demo::CrateMaxSpeed;
    out.push_back(
        {demo::CrateTemplatePath, templateBytes({legs, crate, collision(0.5f, 0.5f, 1),
                                                 look(demo::GroundTexturePath, Color(0.6f, 0.4f, 0.2f, 1.f))})});
    out.push_back({demo::StatePlatformTemplatePath,
                   // Its flaps draw it: no quad of its own, which would look the
                   // same in every state.
                   templateBytes({stateLook(), RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                  statePolylines(), statePlatform()})});
    // The switch a red post, punched once: its trigger and relay send the
    // activate and the open events.
    out.push_back(
        {demo::PlatformSwitchTemplatePath, templateBytes({switchPhantom(), switchTrigger(), switchRelay(),
                                                          LinkComponent_Template::CreateNewObjectStatic(),
                                                          look(demo::LampTexturePath, Color(1.f, 0.2f, 0.2f, 1.f))})});
    out.push_back({demo::ChainRootTemplatePath,
                   chainBytes(DemoPlankComponent_Template::SolidAlways, Color(0.4f, 1.f, 0.4f, 1.f))});
    out.push_back({demo::ChainPlatformTemplatePath,
                   chainBytes(DemoPlankComponent_Template::SolidWhenAppeared, Color(0.4f, 1.f, 0.4f, 1.f))});
    out.push_back({demo::SpikyTemplatePath,
                   templateBytes({demostillprop::look(demo::SpikyTrackFile, Color(1.f, 0.5f, 0.3f, 1.f)),
                                  RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), spikyPolylines(),
                                  spikyTween(), Bor_SpikyPlatformAIComponent_Template::CreateNewObjectStatic(),
                                  look(demo::LampTexturePath, Color(1.f, 0.4f, 0.3f, 1.f))})});
    out.push_back({demo::StateSkeletonPath, stateSkeletonBytes()});
    // The paths outlive the list: File keeps a pointer.
    static std::vector<std::string> s_statePaths;
    s_statePaths.clear();
    for (const StateTrack& track : StateTracks)
        s_statePaths.push_back(stateTrackPath(track));
    for (u32 i = 0; i < s_statePaths.size(); ++i)
        out.push_back(
            {s_statePaths[i].c_str(), stateTrackBytes(StateTracks[i].from, StateTracks[i].to,
                                                      StateTracks[i].idle ? StateIdleFrames : StateTransitionFrames)});
    out.push_back({demo::SpikySkeletonPath, spikySkeletonBytes()});
    out.push_back(
        {demo::SpikyTrackPath, demostillprop::trackBytes(SpikyBones, demo::SpikySkeletonPath, {demo::SpikyTopPolyline},
                                                         SpikyBoxMin, SpikyBoxMax)});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, demo::SpikyTrackPath, demo::SpikySkeletonFile, SpikyBoxMin, SpikyBoxMax);
    for (const StateTrack& track : StateTracks)
        demostillprop::addDependencies(map, stateTrackPath(track).c_str(), demo::StateSkeletonFile, StateBoxMin,
                                       StateBoxMax);
}

void placeActors(Scene& level) {
    Actor* seesaw =
        demoplace::actor(level, demo::SeesawName, demo::SeesawTemplatePath, Vec2d(demo::SeesawX, demo::SeesawY));
    // Its plank drawn a little in front of the ground, as the Glets are (at
    // the friezes' own depth the draw order would follow addresses); its
    // collision stays on the ground's plane.
    seesaw->setLocalInitialPos(Vec3d(demo::SeesawX, demo::SeesawY, demo::GletZ));
    seesaw->setLocalInitialScale(Vec2d(2.f * demo::SeesawHalfLength, 0.2f));
    demoplace::actor(level, demo::CrateName, demo::CrateTemplatePath, Vec2d(demo::CrateX, demo::CrateY));
    // The switch a red post 0.2 wide and 1 high on the ledge's top, drawn
    // in front of the ground as the planks are; the state platform past it.
    Actor* button = demoplace::actor(level, demo::PlatformSwitchName, demo::PlatformSwitchTemplatePath,
                                     Vec2d(demo::PlatformSwitchX, 0.25f), {linkTo(demo::StatePlatformName)});
    button->setLocalInitialPos(Vec3d(demo::PlatformSwitchX, 0.25f, demo::GletZ));
    button->setLocalInitialScale(Vec2d(0.2f, 1.f));
    // The state platform on the ground's plane, as the spiky platform is:
    // its polyline enters the physics world at the actor's depth.
    Actor* state = demoplace::actor(level, demo::StatePlatformName, demo::StatePlatformTemplatePath,
                                    Vec2d(demo::StatePlatformX, demo::PlatformY));
    state->setLocalInitialScale(Vec2d(StateScale, StateScale));
    state->setLocalInitialPos(Vec3d(demo::StatePlatformX, demo::PlatformY, demo::GletZ));
    // The chain end to end, each linked to the next.
    for (u32 i = 0; i < 3; ++i)
        plank(level, demo::ChainNames[i], i == 0 ? demo::ChainRootTemplatePath : demo::ChainPlatformTemplatePath,
              demo::ChainX + 2.f * demo::PlatformHalfLength * f32(i),
              i < 2 ? linkTo(demo::ChainNames[i + 1]) : nullptr);
    // The spiky platform end to end with the chain, on the ground's plane:
    // its polyline enters the physics world at the actor's depth.
    Actor* spiky =
        demoplace::actor(level, demo::SpikyName, demo::SpikyTemplatePath, Vec2d(demo::SpikyX, demo::PlatformY));
    spiky->setLocalInitialScale(Vec2d(2.f * demo::PlatformHalfLength, 0.4f));
    for (const char* t : {demo::SeesawTemplatePath, demo::CrateTemplatePath, demo::StatePlatformTemplatePath,
                          demo::PlatformSwitchTemplatePath, demo::ChainRootTemplatePath,
                          demo::ChainPlatformTemplatePath, demo::SpikyTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demoplatforms
} // namespace ZOK
