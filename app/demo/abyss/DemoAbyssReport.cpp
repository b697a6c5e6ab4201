#include "app/demo/abyss/DemoAbyssReport.h"

#include "app/demo/DemoSectionReport.h"
#include "app/demo/abyss/DemoAbyssBasinReport.h"
#include "app/demo/abyss/DemoAbyssDarkReport.h"
#include "app/demo/abyss/DemoAbyssPiranhasReport.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace ZOK {
namespace demoabyssreport {

namespace {

// The level's scene (tools/demo_data/sections/abyss/DemoAbyss.h).
constexpr const char* LevelName = "demo_abyss";

// A row's report: its frame fields, its closing line and its reset.
struct RowReport {
    std::string (*frameText)(const World* world);
    std::string (*reportText)();
    void (*clear)();
};

// The rows' reports, in the level's order. A row that adds one writes it in
// a file of its own (app/demo/abyss/DemoAbyss<Row>Report.*) and adds its
// entry here.
const RowReport Rows[] = {
    {&demoabyssdarkreport::frameText, &demoabyssdarkreport::reportText, &demoabyssdarkreport::clear},
    {&demoabyssbasinreport::frameText, &demoabyssbasinreport::reportText, &demoabyssbasinreport::clear},
    {&demoabysspiranhasreport::frameText, &demoabysspiranhasreport::reportText, &demoabysspiranhasreport::clear},
};

bool s_seen = false;

} // namespace

bool isAbyss(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    return scene && scene->getPath().getBasenameWithoutExtension() == LevelName;
}

void frameFields(const demosections::Output& out) {
    if (!isAbyss(out.level))
        return;
    s_seen = true;
    for (const RowReport& row : Rows)
        *out.line += row.frameText(out.level);
}

void closingLines(const demosections::Output& out) {
    if (s_seen)
        for (const RowReport& row : Rows)
            if (const std::string line = row.reportText(); !line.empty())
                out.lines->push_back(line);
    s_seen = false;
    for (const RowReport& row : Rows)
        row.clear();
}

} // namespace demoabyssreport
} // namespace ZOK
