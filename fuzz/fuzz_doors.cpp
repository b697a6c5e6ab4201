// Fuzzes the readers of the doors' templates: the input is read as a cooked
// actor template (the binary serializer, the persistent-data pass) with the
// game's component templates, as the template database reads the page
// door, the enter door and the world map's room door. A template that reads
// is written, read back whole and written again: both writes must be the
// same bytes. A read that fails says why. The star gate's nodes, the
// animated page door, the game's checkpoint, the last-player trigger, the
// star gate, the scale funnel and tunnel and the rides (the suction pipe,
// the lift, its wheel and monster, the Nautilus shell, the Drowzo, the
// bubble spawner and the bubble) are read the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actors/Actor_Template.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "game/doors/Bor_LandOfTheDeadTeleportComponent.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/doors/Bor_StargateComponent.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/doors/DemoDoorData.h"
#include "tools/demo_data/sections/doors/DemoFunnel.h"
#include "tools/demo_data/sections/objects/DemoDarkDoor.h"
#include "tools/demo_data/sections/rides/DemoRides.h"
#include "tools/demo_data/sections/stargate/DemoStargate.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/door.act");
    return path;
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    return zokfuzz::actortemplate::readCause(templatePath(), bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    // The detection boxes' shapes (the demo's doors have them) and the room
    // door's and the portal's areas come from the physics world's shape
    // factory, as in the program.
    if (!PhysWorld::instance())
        zokfuzz::check(new PhysWorld() != nullptr, "the physics world exists");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    zokfuzz::actortemplate::roundTrip(templatePath(), data, size);
    return 0;
}

namespace {

// The star gate's nodes: the demo's plain and teleport nodes, one with a
// negative fade, one cut short and one of a class no factory makes.
int writeNodeSeeds(const char* dir) {
    int failures = 0;
    std::vector<u8> node;
    for (demostargate::File& file : demostargate::nodeFiles()) {
        const std::string path(file.path);
        if (path == demostargate::NodeTemplatePath)
            node = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a node's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!node.empty(), "the plain node is written");
    Bor_StargateNodeComponent_Template* negative = Bor_StargateNodeComponent_Template::CreateNewObjectStatic();
    negative->m_kind = Bor_StargateNodeComponent_Template::Kind_Teleport;
    negative->m_fadeDuration = -1.f;
    const std::vector<u8> backwards = demorecords::templateBytes({negative});
    zokfuzz::check(readCause(backwards) == ReadFailureCause::None, "a node with a negative fade reads");
    failures += !zokfuzz::writeSeed(dir, "stargate_node_negative_fade", backwards);
    const std::vector<u8> cut(node.begin(), node.begin() + long(node.size() - 2));
    failures += !zokfuzz::writeSeed(dir, "stargate_node_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated node fails with a cause");
    std::vector<u8> unknown = node;
    zokfuzz::check(zokfuzz::renameClass(unknown, Bor_StargateNodeComponent_Template::GetClassCRCStatic()),
                   "the node names its class");
    failures += !zokfuzz::writeSeed(dir, "stargate_node_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a node of an unknown class fails the read as an unknown class");
    return failures;
}

// The rides: a pipe with its effects per player, the other rides'
// templates of the demo's writer, the shell cut short and the pipe naming a
// class no factory makes. (The demo's pipe actor also holds a player box,
// whose shape this reader has no physics world to make.)
int writeRideSeeds(const char* dir) {
    int failures = 0;
    Bor_AspiNetworkComponent_Template* aspi = Bor_AspiNetworkComponent_Template::CreateNewObjectStatic();
    aspi->m_pipeSpeed = 8.f;
    aspi->m_fx.push_back({String8("hero"), StringID("pipe_fx"), StringID("exit_fx")});
    const std::vector<u8> pipe = demorecords::templateBytes({aspi});
    zokfuzz::check(readCause(pipe) == ReadFailureCause::None, "the pipe's template reads");
    failures += !zokfuzz::writeSeed(dir, "ride_pipe", pipe);
    std::vector<u8> shell;
    for (const demorides::File& file : demorides::rideFiles()) {
        const std::string path(file.path);
        if (path == demorides::ShellTemplatePath)
            shell = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a ride's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!shell.empty(), "the shell is written");
    const std::vector<u8> cut(shell.begin(), shell.begin() + long(shell.size() / 2));
    failures += !zokfuzz::writeSeed(dir, "ride_shell_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated shell fails with a cause");
    std::vector<u8> unknown = pipe;
    zokfuzz::check(zokfuzz::renameClass(unknown, Bor_AspiNetworkComponent_Template::GetClassCRCStatic()),
                   "the pipe names its class");
    failures += !zokfuzz::writeSeed(dir, "ride_pipe_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a pipe of an unknown class fails the read as an unknown class");
    return failures;
}

// The other doors: the animated page door, the
// game's checkpoints (plain, end of level, with a presentation and its
// lists), the last-player trigger, the star gate, the demo's star gate and
// a gate cut short.
int writeOtherDoorSeeds(const char* dir) {
    int failures = 0;
    Bor_ChangePageWithAnimComponent_Template* anim = Bor_ChangePageWithAnimComponent_Template::CreateNewObjectStatic();
    anim->m_playerAnim = StringID("door_walk_in");
    anim->m_startPolyline = StringID("door_start");
    Bor_CheckpointComponent_Template* plain = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
    Bor_CheckpointComponent_Template* end = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
    end->m_isLevelEnd = 1;
    Bor_CheckpointComponent_Template* rank = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
    rank->m_sequencePath = Path("world/demo/actors/seq_intro.act");
    rank->m_rankAnims.push_back(StringID("podium_first"));
    rank->m_rankBones.push_back(StringID("rank_1"));
    rank->m_podiumActorPaths.push_back(Path("world/demo/actors/podium.act"));
    Bor_LastPlayerTriggerComponent_Template* last = Bor_LastPlayerTriggerComponent_Template::CreateNewObjectStatic();
    Bor_StargateComponent_Template* gate = Bor_StargateComponent_Template::CreateNewObjectStatic();
    gate->m_startBone = StringID("gate_start");
    gate->m_areaPolyline = StringID("gate_area");
    const std::vector<u8> gateBytes = demorecords::templateBytes({gate});
    const struct {
        const char* name;
        std::vector<u8> bytes;
    } seeds[] = {
        {"page_door_anim.act", demorecords::templateBytes({anim})},
        {"checkpoint.act", demorecords::templateBytes({plain})},
        {"checkpoint_end.act", demorecords::templateBytes({end})},
        {"checkpoint_presentation.act", demorecords::templateBytes({rank})},
        {"last_player.act", demorecords::templateBytes({last})},
        {"stargate.act", gateBytes},
    };
    for (const auto& seed : seeds) {
        zokfuzz::check(readCause(seed.bytes) == ReadFailureCause::None, "a door's template reads");
        failures += !zokfuzz::writeSeed(dir, seed.name, seed.bytes);
    }
    // The demo's star gate as demo_data --stargate writes it: its look, the
    // gate and its links.
    bool demoGate = false;
    for (const demostargate::File& file : demostargate::gateFiles()) {
        if (std::string(file.path) != demostargate::GateTemplatePath)
            continue;
        demoGate = true;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "the demo's star gate reads");
        failures += !zokfuzz::writeSeed(dir, "stargate_demo_gate.act", file.bytes);
    }
    zokfuzz::check(demoGate, "the demo's star gate is written");
    // The demo's animated page door as demo_data --doors writes it: its
    // box, trigger, door, links and look.
    bool demoAnimDoor = false;
    for (const demodoors::File& file : demodoors::roadFiles()) {
        if (std::string(file.path) != demodoors::AnimDoorTemplatePath)
            continue;
        demoAnimDoor = true;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "the demo's animated page door reads");
        failures += !zokfuzz::writeSeed(dir, "page_door_anim_demo.act", file.bytes);
    }
    zokfuzz::check(demoAnimDoor, "the demo's animated page door is written");
    const std::vector<u8> cut(gateBytes.begin(), gateBytes.begin() + long(gateBytes.size() - 3));
    failures += !zokfuzz::writeSeed(dir, "stargate_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated gate fails with a cause");
    return failures;
}

// The scale funnel and tunnel: each as written, the funnel cut short and
// the tunnel under a class no factory makes.
int writeScaleSeeds(const char* dir) {
    int failures = 0;
    Bor_ScaleFunnelComponent_Template* funnel = Bor_ScaleFunnelComponent_Template::CreateNewObjectStatic();
    funnel->m_shapePolyline = StringID("funnel_shape");
    funnel->m_entryPolyline = StringID("funnel_entry");
    funnel->m_exitPolyline = StringID("funnel_exit");
    const std::vector<u8> funnelBytes = demorecords::templateBytes({funnel});
    Bor_ScaleTunnelComponent_Template* tunnel = Bor_ScaleTunnelComponent_Template::CreateNewObjectStatic();
    tunnel->m_box.setExtent(Vec2d(3.f, 1.5f));
    tunnel->m_scale = 0.5f;
    const std::vector<u8> tunnelBytes = demorecords::templateBytes({tunnel});
    zokfuzz::check(readCause(funnelBytes) == ReadFailureCause::None, "a funnel's template reads");
    zokfuzz::check(readCause(tunnelBytes) == ReadFailureCause::None, "a tunnel's template reads");
    failures += !zokfuzz::writeSeed(dir, "scale_funnel", funnelBytes);
    failures += !zokfuzz::writeSeed(dir, "scale_tunnel", tunnelBytes);
    const std::vector<u8> cut(funnelBytes.begin(), funnelBytes.begin() + long(funnelBytes.size() - 5));
    failures += !zokfuzz::writeSeed(dir, "scale_funnel_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated funnel fails with a cause");
    std::vector<u8> unknown = tunnelBytes;
    zokfuzz::check(zokfuzz::renameClass(unknown, Bor_ScaleTunnelComponent_Template::GetClassCRCStatic()),
                   "the tunnel names its class");
    failures += !zokfuzz::writeSeed(dir, "scale_tunnel_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a tunnel of an unknown class fails the read as an unknown class");
    // The demo's funnel as demo_data --doors writes it: its look and the
    // funnel.
    bool demoFunnel = false;
    for (const demofunnel::File& file : demofunnel::files()) {
        if (std::string(file.path) != demofunnel::FunnelTemplatePath)
            continue;
        demoFunnel = true;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "the demo's funnel reads");
        failures += !zokfuzz::writeSeed(dir, "scale_funnel_demo.act", file.bytes);
    }
    zokfuzz::check(demoFunnel, "the demo's funnel is written");
    return failures;
}

// The touch doors and their neighbours: the room door and the portal with
// their areas, the dark arena door, the skip-level element, the screen-side
// follower and a checkpoint with its whole ceremony, each as written; the
// portal's area under a shape class no factory makes, and the ceremony's
// podium list with a count past the bytes left.
int writeTouchDoorSeeds(const char* dir) {
    int failures = 0;
    auto* room = Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic();
    room->m_shape = new PhysShapeCircle(1.f);
    room->m_shapeOffset = Vec2d(0.f, 0.5f);
    auto* portal = Bor_LandOfTheDeadTeleportComponent_Template::CreateNewObjectStatic();
    portal->m_levelMap = StringID("land_of_the_dead");
    portal->m_openingAnim = StringID("opening");
    portal->m_openAnim = StringID("open");
    portal->m_shape = new PhysShapeBox(Vec2d(1.f, 2.f));
    auto* dark = Bor_DarkArenaDoorComponent_Template::CreateNewObjectStatic();
    dark->m_openAnim = StringID("open");
    dark->m_hitAnim = StringID("hit");
    dark->m_idleAnim = StringID("idle");
    auto* skip = Bor_SkipLevelComponent_Template::CreateNewObjectStatic();
    skip->m_skipPath = Path("menus/skip.act");
    skip->m_appearAnim = StringID("appear");
    skip->m_disappearAnim = StringID("disappear");
    skip->m_idleAnim = StringID("idle");
    skip->m_text = LocalisationId(4508);
    auto* follower = Bor_ScreenSideTrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    follower->m_screenSideOffset = 2.f;
    auto* ceremony = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
    ceremony->m_sequencePath = Path("world/demo/actors/seq_rank.act");
    ceremony->m_isLevelEnd = 1;
    ceremony->m_playerNames.push_back(StringID("p1"));
    ceremony->m_rankAnims.push_back(StringID("rank_1"));
    ceremony->m_rankBones.push_back(StringID("rank_1_bone"));
    ceremony->m_podiumActorPaths.push_back(Path("world/demo/actors/podium.act"));
    const std::vector<u8> portalBytes = demorecords::templateBytes({portal});
    const std::vector<u8> ceremonyBytes = demorecords::templateBytes({ceremony});
    const struct {
        const char* name;
        std::vector<u8> bytes;
    } seeds[] = {
        {"room_door_area.act", demorecords::templateBytes({room})},
        {"land_of_the_dead_portal.act", portalBytes},
        {"dark_arena_door.act", demorecords::templateBytes({dark})},
        {"skip_level.act", demorecords::templateBytes({skip})},
        {"screen_side_follower.act", demorecords::templateBytes({follower})},
        {"checkpoint_ceremony.act", ceremonyBytes},
    };
    for (const auto& seed : seeds) {
        zokfuzz::check(readCause(seed.bytes) == ReadFailureCause::None, "a door's template reads");
        failures += !zokfuzz::writeSeed(dir, seed.name, seed.bytes);
    }
    std::vector<u8> unknownShape = portalBytes;
    zokfuzz::check(zokfuzz::renameClass(unknownShape, PhysShapeBox::GetClassCRCStatic()), "the portal names its shape");
    failures += !zokfuzz::writeSeed(dir, "portal_unknown_shape", unknownShape);
    zokfuzz::check(readCause(unknownShape) == ReadFailureCause::UnknownClass,
                   "an area of an unknown shape class fails the read as an unknown class");
    // The podium list's count (the last list, one path) raised past the
    // bytes left.
    std::vector<u8> bigCount = ceremonyBytes;
    const std::string podium = "podium.act";
    const std::string text(bigCount.begin(), bigCount.end());
    const size_t at = text.rfind(podium);
    bool raised = false;
    // Back from the path's text to the count of 1 before it.
    for (size_t i = at == std::string::npos ? 0 : at; i >= 4 && !raised; --i)
        if (bigCount[i - 4] == 0 && bigCount[i - 3] == 0 && bigCount[i - 2] == 0 && bigCount[i - 1] == 1 &&
            at - i <= 48) {
            bigCount[i - 4] = 0x7F;
            raised = true;
        }
    zokfuzz::check(raised, "the podium list's count is found");
    failures += !zokfuzz::writeSeed(dir, "checkpoint_ceremony_big_count", bigCount);
    zokfuzz::check(readCause(bigCount) != ReadFailureCause::None, "a list count past the bytes left fails the read");
    return failures;
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    std::vector<u8> page;
    for (demodoors::File& file : demodoors::files()) {
        const std::string path(file.path);
        if (path == demodoors::PageDoorTemplatePath)
            page = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a door's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!page.empty(), "the page door is written");
    // A page door cut short, and one whose component names a class no
    // factory makes: each fails its read with its cause.
    const std::vector<u8> cut(page.begin(), page.begin() + long(page.size() - 3));
    failures += !zokfuzz::writeSeed(dir, "page_door_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated door fails with a cause");
    std::vector<u8> unknown = page;
    const u32 crc = Bor_ChangePageComponent_Template::GetClassCRCStatic();
    const bool found = zokfuzz::renameClass(unknown, crc);
    zokfuzz::check(found, "the page door names its class");
    failures += !zokfuzz::writeSeed(dir, "door_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a door of an unknown class fails the read as an unknown class");
    // The demo's dark arena door (its look, its link to its guard, its
    // wind and the door) and the box whose trigger strikes it, named apart
    // from the bare door's seed.
    for (demodarkdoor::File& file : demodarkdoor::files()) {
        const std::string path(file.path);
        const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1) + "_demo.act";
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "the dark arena door's templates read");
        failures += !zokfuzz::writeSeed(dir, name.c_str(), file.bytes);
    }
    return failures + writeNodeSeeds(dir) + writeRideSeeds(dir) + writeOtherDoorSeeds(dir) + writeScaleSeeds(dir) +
           writeTouchDoorSeeds(dir);
}
