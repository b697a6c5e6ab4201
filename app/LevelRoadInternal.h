#pragma once
// What the level road's sources share: LevelRoad.cpp (the road's stages and its closing report),
// LevelRoadFrameLine.cpp (the frame line's fields and the line) and LevelRoadPartners.cpp (the
// demo's partners joining where their sections want them). The tallies the frames keep for the
// closing report, and the helpers more than one of them calls. Main thread only.
#include <cstdio>
#include <string>
#include <vector>

#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "engine/boot/Singletons.h"
#include "engine/events/IEventListener.h"
#include "engine/frieze/FriseConfig.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

class Actor;
class Bor_PlayerControllerComponent;
class FrameDriver;
class PlayerControllerState;
class UIMenu;
class World;

namespace levelroad {

struct LevelCounts {
    u32 actors = 0;
    u32 withTemplate = 0;
    u32 components = 0;
    u32 dataErrors = 0;
    u32 friezes = 0;
    u32 friezesByMethod[FriseConfig::Build_Count] = {};
    u32 friezesWithCollision = 0;
    u32 connections = 0; // frieze polylines linked after another one
};

struct FrameReport {
    u32 active = 0;  // objects of the root scene active this frame
    u32 updated = 0; // actors updated this frame
    u32 actors = 0;
    u32 pending = 0;  // textures asked for (physical users) and not loaded
    u32 textures = 0; // textures known to the resource manager
    u32 loaded = 0;   // of which loaded
};

// The hero's hurts as the frames saw them: the hit reactions and the deaths
// it entered, and the player whose touch revived it (-1 for none).
struct HeroHurtTally {
    const PlayerControllerState* last = nullptr;
    u32 hits = 0;
    u32 deaths = 0;
    i32 revivedBy = -1;
    u32 restores = 0;
};

// The scripted states over the whole run: whose exit animation reached its
// end (the game manager told), and player 0's landing on the second level's
// perch after a jump to it.
struct ScriptedStatesTally {
    bool exitEnded[4] = {};
    bool perchLanded = false;
};

// The hero's targets past the pad: each counts the hits it receives, and
// says so on the output as they come.
struct PunchTargetHits : IEventListener {
    explicit PunchTargetHits(const char* n) : name(n) {}
    void onEvent(Event* event) override {
        const HitStim* hit = DynamicCast<HitStim>(event);
        if (!hit)
            return;
        ++hits;
        std::printf("zok: punch hit %s at frame %u, level %u (%u so far)\n", name, Singletons::m_this.getFrameCount(),
                    hit->getLevel(), hits);
    }
    const char* name;
    u32 hits = 0;
    ObjectRef listenedTo; // the actor it is registered with
};

// The game manager's transitions the road shows: each listed one of the
// restore after every player died, the checkpoint cut-scene and the faded
// teleport cheat with its state ("seq TeleportCheat WaitFadeOut"), or "seq
// none"; runs that left the list are counted as they go.
struct SequenceTally {
    bool listed[6] = {false, false, false, false, false, false};
    u32 done[6] = {0, 0, 0, 0, 0, 0};
};

// The pedestal section (demo_data --pedestal): player 1 joins as the level
// starts, standing at the level's pedestal spot; his pad holds the stick up
// and player 0's hero jumps onto his head. The frames that player 0 stands
// there are counted for the closing report.
struct PedestalTally {
    bool spot = false;   // the level has the spot
    ObjectRef placedFor; // the spot player 1 stands at (each world switch brings another)
    u32 frames = 0;      // frames player 0 stood on player 1
};

// The co-op hang climb (demo_data --hang): once player 0's hero reaches the
// hurt section, player 1 joins standing at the level's hang spot, facing
// back, under the cliff's corner. Any hero hanging from another player, and
// each climb past him, is tallied for the frame line and the closing report.
struct CoopHangTally {
    bool spot = false;     // the level has the spot
    bool seen = false;     // a hero has hung from another player
    u32 partner[4] = {};   // whom each player last hung from
    bool climbing[4] = {}; // each player in the climb past him, last frame
    u32 frames[4] = {};    // frames each player hung from a partner
    u32 climbs[4] = {};    // each player's climbs past his partner
    std::string text;      // the frame's field
};

extern HeroHurtTally s_hurts;
extern ScriptedStatesTally s_scripted;
extern PunchTargetHits s_plankHits;
extern PunchTargetHits s_triggerHits;
extern SequenceTally s_sequences;
extern PedestalTally s_pedestal;
extern ObjectRef s_layersPlacedFor;
extern CoopHangTally s_coopHang;

World* resolveWorld(ObjectRef ref);
World* currentMapWorld();
LevelCounts countLevel(const World* world);
FrameReport measure(const World* world);
Bor_PlayerControllerComponent* heroOfPlayer0(Actor** actorOut = nullptr);
const char* heroStateName(const Bor_PlayerControllerComponent& hero);
std::string partnerJoinsReport();
std::string starGateReportText();
std::string sceneSettingsReport();
std::string cameraLimitsReport();
std::string scriptedExitReport();
std::string scriptedJumpReport();
Actor* actorNamed(const World* world, const char* name);
std::string screenText();
std::string menuName(const UIMenu* menu);
void printFrame(const FrameDriver& driver, u32 worldNumber, const World* world, const char* tail);
void waitForLoadingThreads();
std::string pedestalText();
std::string coopHangText();

} // namespace levelroad
} // namespace ZOK
