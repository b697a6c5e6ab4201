#include "tools/demo_data/sections/abyss/DemoAbyss.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/Path.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/sections/abyss/DemoAbyssBasin.h"
#include "tools/demo_data/sections/abyss/DemoAbyssChase.h"
#include "tools/demo_data/sections/abyss/DemoAbyssDark.h"
#include "tools/demo_data/sections/abyss/DemoAbyssFish.h"
#include "tools/demo_data/sections/abyss/DemoAbyssNoteBird.h"
#include "tools/demo_data/sections/abyss/DemoAbyssPiranhas.h"
#include "tools/demo_data/sections/abyss/DemoAbyssRockFish.h"
#include "tools/demo_data/sections/abyss/DemoAbyssSlumbrel.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demoabyss {

namespace {

// The level's rows, left to right.
//
// To add a row: write its writer in a file of its own beside this one,
// DemoAbyss<Row>.{h,cpp} (namespace demoabyss::<row>, a row() returning
// its row; see DemoAbyssDark.h), add the .cpp to this folder's
// section.cmake, add its row to this table, and add one block of checks
// for it to DemoAbyssRoadTest.cmake here (and, when it needs a frame field
// or a closing line, its report in app/demo/abyss/, a row of the table in
// DemoAbyssReport.cpp there). Nothing else moves: the rows after it, the
// ground, the exit and the script follow. A row that swims (a pool, a
// basin) takes Floor::Own and lays its floor and its water itself between
// its ends, where the ground stops and starts again.
const std::vector<Row>& table() {
    static const std::vector<Row> all = {
        dark::row(),     // the dark swarm and its gong
        slumbrel::row(), // the sleeper on its liana
        basin::row(),    // the lantern and the abyssal hand
        piranhas::row(), // a pool of its own
        fish::row(),     // a basin of its own
        chase::row(),    // the chase corridor
        rockfish::row(), // the jellyfish, the rock fish and the fogged plate
        notebird::row(), // the music score and its note bird
    };
    return all;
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

// A straight piece of the ground from x0 to x1 (its points at its own
// y 0, the frieze at the ground's top).
void groundPiece(Scene& level, u32 piece, f32 x0, f32 x1) {
    char name[48];
    std::snprintf(name, sizeof(name), "abyss_ground_%02u", piece);
    Frise* ground = Frise::CreateNewObjectStatic();
    ground->setUserFriendly(String8(name));
    ground->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ground->setLocalInitialPos(Vec3d(0.f, GroundY, 0.f));
    ground->getPointsList().addPoint(Vec2d(x0, 0.f));
    ground->getPointsList().addPoint(Vec2d(x1, 0.f));
    level.registerPickable(ground);
}

} // namespace

const std::vector<Row>& rows() { return table(); }

Frise* placeBasin(Scene& level, f32 x, f32 width, f32 fromX, f32 toX, f32 depth, const char* floorName,
                  const char* waterName) {
    const f32 top = GroundY, bottom = GroundY - depth;
    Frise* floor = Frise::CreateNewObjectStatic();
    floor->setUserFriendly(String8(floorName));
    floor->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    floor->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    for (const Vec2d& p : {Vec2d(x, top), Vec2d(x + fromX, top), Vec2d(x + fromX, bottom), Vec2d(x + toX, bottom),
                           Vec2d(x + toX, top), Vec2d(x + width, top)})
        floor->getPointsList().addPoint(p);
    level.registerPickable(floor);
    Frise* water = demoplace::frieze(
        level, waterName, demowater::PoolFriezeConfigPath,
        {Vec2d(x + fromX, bottom), Vec2d(x + toX, bottom), Vec2d(x + toX, top), Vec2d(x + fromX, top)}, -0.01f);
    water->getPointsList().setLoop(1);
    water->getPointsList().checkLoop();
    return water;
}

f32 rowStartX(size_t index) {
    f32 x = FirstRowX;
    for (size_t i = 0; i < index && i < table().size(); ++i)
        x += table()[i].width;
    return x;
}

f32 exitX() { return rowStartX(table().size()) + ExitRun; }

std::vector<File> files() {
    std::vector<File> out;
    for (const Row& r : table())
        if (r.files)
            for (File& f : r.files())
                out.push_back(std::move(f));
    return out;
}

std::vector<const char*> dependencyPaths() {
    std::vector<const char*> out;
    for (const Row& r : table())
        if (r.dependencies)
            for (const char* p : r.dependencies())
                out.push_back(p);
    return out;
}

void placeRows(Scene& level) {
    // The ground: one piece from left of the checkpoint up to the first row
    // with a floor of its own, one from each such row's end to the next, the
    // last to past the exit.
    u32 piece = 0;
    f32 from = CheckpointX - 6.f;
    for (size_t i = 0; i < table().size(); ++i)
        if (table()[i].floor == Floor::Own) {
            if (rowStartX(i) > from)
                groundPiece(level, piece++, from, rowStartX(i));
            from = rowStartX(i + 1);
        }
    groundPiece(level, piece, from, exitX() + GroundPastExit);
    for (size_t i = 0; i < table().size(); ++i)
        if (table()[i].place)
            table()[i].place(level, rowStartX(i));
}

std::string padScript(u32 startMs) {
    std::string out = "# The abyss: the hero goes right from its checkpoint through each row.\n" +
                      std::to_string(startMs) + " 0 stick 1 0\n";
    // From the checkpoint to the first row.
    u32 at = startMs + u32((FirstRowX - CheckpointX) / HeroWalkSpeed * 1000.f);
    for (const Row& r : table()) {
        out += std::string("# the row ") + r.name + "\n";
        const char* line = r.script ? r.script : "";
        while (nextScriptLine(line, at, out)) {
        }
        at += r.durationMs;
    }
    // Past the last row to the exit, and on a little: the level ends there.
    out += "# the exit\n";
    out += std::to_string(at) + " 0 stick 1 0\n";
    at += u32((ExitRun + 2.f) / HeroWalkSpeed * 1000.f);
    out += std::to_string(at) + " 0 stick 0 0\n";
    out += std::to_string(at + 2000) + " 0 stick 0 0\n";
    return out;
}

} // namespace demoabyss
} // namespace ZOK
