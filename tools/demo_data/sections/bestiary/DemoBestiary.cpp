#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/Path.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryCoward.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryFixed.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryFixedTraps.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryFruits.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryGrumbels.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryLooseFruits.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryMurkeled.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryMurkels.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryPokkas.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryRoamer.h"
#include "tools/demo_data/sections/bestiary/DemoBestiarySkorbos.h"
#include "tools/demo_data/sections/bestiary/DemoBestiarySnake.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryWater.h"
#include "tools/demo_data/sections/bestiary/DemoBestiaryWeakPoint.h"

namespace ZOK {
namespace demobestiary {

namespace {

// The level's sections, left to right.
//
// To add an enemy family's section: write its writer in a file of its own
// beside this one, DemoBestiary<Family>.{h,cpp} (namespace
// demobestiary::<family>, a section() returning its row; see
// DemoBestiaryRoamer.h), add the .cpp to zok_demo_data_writer in
// tools/CMakeLists.txt, add its row at the end of this table, and add one
// block of checks for it to DemoBestiaryRoadTest.cmake here (and, when its
// section needs a frame field or a closing line, its report in
// app/demo/bestiary/, called from DemoBestiaryReport.cpp there). Nothing
// else moves: the sections after it, the ground, the exit and the script
// follow.
//
// The hero keeps his health from section to section: a section whose
// enemies hit him (about once each) sets heart, and he walks through the
// heart power-up at its start before he meets them; a hit takes the heart
// in place of a hit point (his hit points show full while he has it, and
// go back to what they were when the hit takes it).
const std::vector<Section>& table() {
    static const std::vector<Section> rows = {
        roamer::section(),   murkeled::section(),    skorbos::section(),    murkels::section(),   fixed::section(),
        grumbels::section(), coward::section(),      fixedtraps::section(), water::section(),     fruits::section(),
        pokkas::section(),   loosefruits::section(), snake::section(),      weakpoint::section(),
    };
    return rows;
}

// One line of a segment, its time moved on by offsetMs; false at the end.
bool nextScriptLine(const char*& at, u32 offsetMs, std::string& out) {
    while (*at == '\n')
        ++at;
    if (!*at)
        return false;
    const char* end = std::strchr(at, '\n');
    const std::string line(at, end ? size_t(end - at) : std::strlen(at));
    at = end ? end + 1 : at + line.size();
    if (!line.empty() && line[0] == '#') {
        out += line + "\n";
        return true;
    }
    char* rest = nullptr;
    const unsigned long ms = std::strtoul(line.c_str(), &rest, 10);
    out += std::to_string(offsetMs + u32(ms)) + rest + "\n";
    return true;
}

} // namespace

const std::vector<Section>& sections() { return table(); }

f32 sectionStartX(size_t index) {
    f32 x = FirstSectionX;
    for (size_t i = 0; i < index && i < table().size(); ++i)
        x += table()[i].width;
    return x;
}

f32 exitX() { return sectionStartX(table().size()) + ExitRun; }

std::vector<File> files() {
    std::vector<File> out;
    for (const Section& s : table())
        if (s.files)
            for (File& f : s.files())
                out.push_back(std::move(f));
    return out;
}

std::vector<const char*> dependencyPaths() {
    std::vector<const char*> out = {demo::HeartPickupTemplatePath};
    for (const Section& s : table())
        if (s.dependencies)
            for (const char* p : s.dependencies())
                out.push_back(p);
    return out;
}

void placeSections(Scene& level) {
    // One straight ground under the whole level (the frieze's points at its
    // own y 0, the frieze at the ground's top).
    Frise* ground = Frise::CreateNewObjectStatic();
    ground->setUserFriendly(String8("bestiary_ground"));
    ground->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ground->setLocalInitialPos(Vec3d(0.f, GroundY, 0.f));
    ground->getPointsList().addPoint(Vec2d(CheckpointX - 6.f, 0.f));
    ground->getPointsList().addPoint(Vec2d(exitX() + GroundPastExit, 0.f));
    level.registerPickable(ground);
    char name[64];
    for (size_t i = 0; i < table().size(); ++i) {
        const Section& s = table()[i];
        const f32 x = sectionStartX(i);
        if (s.heart) {
            std::snprintf(name, sizeof(name), "heart_%s", s.name);
            demoplace::actor(level, name, demo::HeartPickupTemplatePath, Vec2d(x + HeartOffsetX, GroundY + 0.5f));
        }
        if (s.place)
            s.place(level, x);
    }
}

void placeHealthReward(Scene& level, const char* name, f32 x) {
    Actor* reward = Actor::CreateNewObjectStatic();
    reward->setTemplatePath(Path(demo::HealthRewardTemplatePath));
    reward->setUserFriendly(String8(name));
    reward->setLocalInitialPos(Vec3d(x, demo::HealthRewardY, demo::GletZ));
    reward->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    level.registerPickable(reward);
}

std::string padScript(u32 startMs) {
    std::string out = "# The bestiary: the hero walks right from its checkpoint past each section.\n" +
                      std::to_string(startMs) + " 0 stick 1 0\n";
    // From the checkpoint to the first section.
    u32 at = startMs + u32((FirstSectionX - CheckpointX) / HeroWalkSpeed * 1000.f);
    for (const Section& s : table()) {
        out += std::string("# the section ") + s.name + "\n";
        const char* line = s.script ? s.script : "";
        while (nextScriptLine(line, at, out)) {
        }
        at += s.durationMs;
    }
    // Past the last section to the exit, and on a little: the level ends
    // there.
    out += "# the exit\n";
    out += std::to_string(at) + " 0 stick 1 0\n";
    at += u32((ExitRun + 2.f) / HeroWalkSpeed * 1000.f);
    out += std::to_string(at) + " 0 stick 0 0\n";
    out += std::to_string(at + 2000) + " 0 stick 0 0\n";
    return out;
}

} // namespace demobestiary
} // namespace ZOK
