// demo_data: writes the demo level into a folder that the program then uses
// as its disc.
//   demo_data [--damage KIND | --each-damage] [--no-logos] [--replace]
//             [--players N] [--creatures N] [--revive | --solo] [SECTION]... OUT-DIR
// (each SECTION an option of the demo's sections, --doors, --fire, ..., from
// their table in DemoSections.cpp; --damage writes the level broken in that way, for the tests of the
// program on broken data; --each-damage writes it once per damage kind, each
// into OUT-DIR/KIND, so those tests start the tool once; --no-logos leaves out the console's screens: the
// logo pictures, the home-button menu's folder and the controllers' script,
// so the program goes to the level at once; --replace empties an OUT-DIR of
// an earlier run first, so nothing of it stays; --players and --creatures
// write a fuller level, for measuring the frame as the game fills
// (DemoCrowd in DemoDataWriter.h). `demo_data --help` lists the options and
// the damage kinds.)
//
// Exit status: 0 written, 1 a file could not be written, 2 an option refused
// or an OUT-DIR that is not empty without --replace.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/object/Pickable.h"
#include "engine/resources/AliasManager.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoReaderDamage.h"
#include "tools/demo_data/DemoSections.h"
#include "tools/demo_data/DemoSystemFiles.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

using namespace ZOK;

namespace {

struct Options {
    std::string damage; // empty: none
    bool eachDamage = false;
    bool systemFiles = true;
    bool replace = false;
    bool help = false;
    const char* outDir = nullptr;
    tools::DemoCrowd crowd;
    std::string badNumber; // the option whose count was refused, with the reason
};

// A count within [least, most] for the option, or the reason in badNumber.
void readCount(Options& o, const char* option, const char* text, u32 least, u32 most, u32& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] == '-' || v < least || v > most) {
        o.badNumber = std::string(option) + " takes a number from " + std::to_string(least) + " to " +
                      std::to_string(most) + ", not \"" + text + "\"";
        return;
    }
    out = u32(v);
}

// The options, read by the parser and printed by --help.
struct OptionRow {
    const char* name;
    const char* value; // null for a switch
    const char* defaultText;
    const char* help;
    void (*apply)(Options& out, const char* value);
    const tools::DemoSection* section = nullptr; // a section's option: sets it on (apply is null)
};

// The options before the sections'.
const OptionRow HeadOptions[] = {
    {"--damage", "KIND", "none", "writes the level damaged that way (the kinds below)",
     [](Options& o, const char* v) { o.damage = v; }},
    {"--each-damage", nullptr, "off: one level",
     "writes the level once per damage kind, each into OUT-DIR/KIND (not with --damage)",
     [](Options& o, const char*) { o.eachDamage = true; }},
    {"--no-logos", nullptr, "off: they are written",
     "leaves out the logo pictures, the home-button menu's folder and the controllers' script",
     [](Options& o, const char*) { o.systemFiles = false; }},
    {"--players", "N", "1", "writes N player identities (1 to 4), the first one's copies past it",
     [](Options& o, const char* v) { readCount(o, "--players", v, 1, tools::DemoCrowd::MaxPlayers, o.crowd.players); }},
    {"--creatures", "N", "0",
     "adds N creatures (up to 1000), in rows of 10 on friezes of their own, each row under a lamp",
     [](Options& o, const char* v) {
         readCount(o, "--creatures", v, 0, tools::DemoCrowd::MaxCreatures, o.crowd.creatures);
     }},
    {"--revive", nullptr, "off: the hurt section without a pit",
     "adds a pit past the hurt section's thorns, and player 1 waiting past it, who revives the hero's soul",
     [](Options& o, const char*) { o.crowd.pit = tools::DemoCrowd::Pit::Revive; }},
    {"--solo", nullptr, "off: the hurt section without a pit",
     "adds the pit alone: the hero dies there and the level is restored at the checkpoint; he dies there again, "
     "and the second restore offers to skip the level (its element in the game's 2D world, over the paused level): "
     "A takes retry, and the level is restored at the checkpoint once more",
     [](Options& o, const char*) { o.crowd.pit = tools::DemoCrowd::Pit::Solo; }},
};

// The options after the sections'.
const OptionRow TailOptions[] = {
    {"--replace", nullptr, "off: a folder that is not empty is refused",
     "empties OUT-DIR of an earlier run first (only a folder that holds nothing but what demo_data writes)",
     [](Options& o, const char*) { o.replace = true; }},
    {"--help", nullptr, "", "prints this and exits (also -h)", [](Options& o, const char*) { o.help = true; }},
};

// Every option, in the order of the help: the sections' from their table
// (tools/demo_data/DemoSections.cpp) between the others.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = [] {
        std::vector<OptionRow> rows(std::begin(HeadOptions), std::end(HeadOptions));
        unsigned count = 0;
        const tools::DemoSection* sections = tools::demoSections(count);
        for (unsigned i = 0; i < count; ++i)
            rows.push_back({sections[i].option, sections[i].value, sections[i].defaultText, sections[i].help, nullptr,
                            &sections[i]});
        rows.insert(rows.end(), std::begin(TailOptions), std::end(TailOptions));
        return rows;
    }();
    return table;
}

void printHelp() {
    std::printf("usage: demo_data [option]... OUT-DIR\nWrites the demo level into OUT-DIR, the program's disc.\n\n");
    for (const OptionRow& row : optionTable()) {
        const std::string head = std::string(row.name) + (row.value ? std::string(" ") + row.value : std::string());
        if (*row.defaultText)
            std::printf("  %-15s %s (default %s)\n", head.c_str(), row.help, row.defaultText);
        else
            std::printf("  %-15s %s\n", head.c_str(), row.help);
    }
    std::printf("\nDamage kinds (--damage):\n");
    unsigned count = 0;
    const tools::DemoDamageName* names = tools::demoDamageNames(count);
    for (unsigned i = 0; i < count; ++i)
        std::printf("  %-22s %s\n", names[i].name, names[i].help);
}

// False, with the reason, for an option refused.
// An option that changes the road, and whether it is on.
struct RoadOption {
    const char* name;
    bool on;
};

// False, with the refusal in error, when the option is on beside one of the
// others: "--X plays its own road: not with A, B or C".
template <class Others>
bool ownRoad(const RoadOption& option, const Others& others, std::string& error) {
    if (!option.on)
        return true;
    bool clash = false;
    std::string names;
    size_t i = 0;
    for (const RoadOption& other : others) {
        clash = clash || other.on;
        names += i == 0 ? "" : (i + 1 == others.size() ? " or " : ", ");
        names += other.name;
        ++i;
    }
    if (!clash)
        return true;
    error = std::string(option.name) + " plays its own road: not with " + names;
    return false;
}
bool ownRoad(const RoadOption& option, std::initializer_list<RoadOption> others, std::string& error) {
    return ownRoad<std::initializer_list<RoadOption>>(option, others, error);
}

bool parse(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] == std::string("-h") ? "--help" : argv[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& r : optionTable())
            if (arg == r.name)
                row = &r;
        if (row) {
            if (row->value && i + 1 >= argc) {
                error = arg + " needs a " + row->value;
                return false;
            }
            if (row->section) {
                tools::setSectionOn(*row->section, out.crowd);
                if (row->section->takeValue && !row->section->takeValue(out.crowd, argv[++i], error))
                    return false;
            } else
                row->apply(out, row->value ? argv[++i] : nullptr);
            if (!out.badNumber.empty()) {
                error = out.badNumber;
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (out.outDir) {
            error = "one OUT-DIR only, not also \"" + arg + "\"";
            return false;
        } else {
            out.outDir = argv[i];
        }
    }
    if (!out.help && !out.outDir) {
        error = "no OUT-DIR";
        return false;
    }
    if (out.eachDamage &&
        (out.crowd.players != 1 || out.crowd.creatures || out.crowd.pit != tools::DemoCrowd::Pit::None)) {
        error = "--each-damage writes the level as it is: not with --players, --creatures, --revive or --solo";
        return false;
    }
    if (out.eachDamage && out.crowd.pedestal) {
        error = "--each-damage writes the level as it is: not with --pedestal";
        return false;
    }
    if (out.eachDamage && !out.damage.empty()) {
        error = "--each-damage writes every kind: not with --damage " + out.damage;
        return false;
    }
    // Each option that plays a road of its own refuses the options that
    // change the road it replaces.
    const tools::DemoCrowd& c = out.crowd;
    if (c.noSkip && !c.sequence) {
        error = "--no-skip goes with --sequence";
        return false;
    }
    const RoadOption revive{"--revive", c.pit == tools::DemoCrowd::Pit::Revive};
    const RoadOption solo{"--solo", c.pit == tools::DemoCrowd::Pit::Solo};
    const RoadOption pedestal{"--pedestal", c.pedestal}, water{"--water", c.water};
    const RoadOption attackers{"--attackers", c.attackers}, hang{"--hang", c.hang};
    const RoadOption sequence{"--sequence", c.sequence}, layers{"--layers", c.layers};
    const RoadOption ending{"--ending", c.ending}, join{"--join", c.join};
    const RoadOption doors{"--doors", c.doors}, ground{"--ground", c.ground}, stargate{"--stargate", c.stargate};
    const bool ok =
        ownRoad(pedestal, {revive, solo}, error) && ownRoad(hang, {pedestal, water, attackers, revive, solo}, error) &&
        ownRoad(sequence, {pedestal, water, attackers, hang, revive, solo}, error) &&
        ownRoad({"--rank", c.rank},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 {"--ground", c.ground},
                 {"--cage", c.cage},
                 {"--doors", c.doors},
                 {"--platforms", c.platforms},
                 revive,
                 solo},
                error) &&
        ownRoad(layers, {pedestal, hang, water, attackers, sequence, revive, solo}, error) &&
        ownRoad({"--ground", c.ground}, {pedestal, water, attackers, hang, join, ending, revive, solo}, error) &&
        ownRoad({"--cagemap", c.cagemap},
                {pedestal, water, attackers, hang, sequence, layers, ending, revive, solo, {"--ground", c.ground}},
                error) &&
        ownRoad({"--cage", c.cage},
                {pedestal, water, attackers, hang, sequence, layers, ending, revive, solo, {"--ground", c.ground}},
                error) &&
        ownRoad({"--cages", c.cages}, {{"--cagemap", c.cagemap}}, error) &&
        ownRoad({"--doors", c.doors},
                {pedestal, water, attackers, hang, sequence, layers, {"--cage", c.cage}, ending, revive, solo},
                error) &&
        ownRoad({"--platforms", c.platforms},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 {"--doors", c.doors},
                 {"--cage", c.cage},
                 ending,
                 revive,
                 solo},
                error) &&
        ownRoad({"--chest", c.chest},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 doors,
                 ground,
                 stargate,
                 {"--cage", c.cage},
                 {"--platforms", c.platforms},
                 {"--rank", c.rank},
                 ending,
                 revive,
                 solo},
                error);
    if (!ok)
        return false;
    // The roads added one after another, each refusing the shared ones and
    // every road of this series before it (the chest's, first, refuses the
    // shared ones only, as above): the sections' rows with a place in it.
    std::vector<std::pair<u32, RoadOption>> ordered;
    unsigned count = 0;
    const tools::DemoSection* sections = tools::demoSections(count);
    for (unsigned i = 0; i < count; ++i)
        if (sections[i].series)
            ordered.push_back({sections[i].series, {sections[i].option, tools::sectionOn(sections[i], c)}});
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RoadOption> series;
    for (const auto& entry : ordered)
        series.push_back(entry.second);
    for (size_t k = 1; k < series.size(); ++k) {
        std::vector<RoadOption> others = {pedestal,
                                          water,
                                          attackers,
                                          hang,
                                          sequence,
                                          layers,
                                          doors,
                                          ground,
                                          stargate,
                                          {"--cage", c.cage},
                                          {"--platforms", c.platforms}};
        others.insert(others.end(), series.begin(), series.begin() + k);
        others.insert(others.end(), {{"--rank", c.rank}, ending, join, revive, solo});
        if (!ownRoad(series[k], others, error))
            return false;
    }
    return true;
}

// The names demo_data writes at the top of its folder.
std::set<std::string> writtenNames() {
    std::set<std::string> names = {std::string(demo::StartupBundle) + "_WII.ipk",
                                   std::string(demo::LevelBundle) + "_WII.ipk",
                                   std::string(tools::DemoSecondLevelTag) + "_WII.ipk",
                                   std::string(demobestiary::BundleName) + "_WII.ipk",
                                   std::string(demoabyss::BundleName) + "_WII.ipk",
                                   std::string(demoshootersection::BundleName) + "_WII.ipk",
                                   std::string(demobosses::BundleName) + "_WII.ipk",
                                   "secure_fat.gf",
                                   AliasManager::DefaultFile,
                                   "localisation",
                                   tools::DemoPadScriptName};
    for (const char* folder : tools::DemoSystemFolders)
        names.insert(folder);
    return names;
}

// An OUT-DIR that holds something is refused, or with --replace emptied
// when it holds only what demo_data writes; false with the reason.
bool prepareOutDir(const std::string& dir, bool replace, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec))
        return true;
    if (!fs::is_directory(dir, ec)) {
        error = dir + " is not a folder";
        return false;
    }
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        error = "cannot list " + dir + " (" + ec.message() + ")";
        return false;
    }
    if (entries.empty())
        return true;
    if (!replace) {
        error = dir + " is not empty (an earlier run's files would stay); give --replace to empty it first";
        return false;
    }
    const std::set<std::string> ours = writtenNames();
    for (const fs::path& entry : entries)
        if (!ours.count(entry.filename().string())) {
            error = dir + " holds " + entry.filename().string() + ", which demo_data does not write; not replaced";
            return false;
        }
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) {
            error = "cannot remove " + entry.string() + " (" + ec.message() + ")";
            return false;
        }
    }
    return true;
}

// --each-damage: the level once per damage kind, into OUT-DIR/KIND; 0 when
// every one was written, 1 otherwise.
int writeEachDamage(const std::string& outDir, bool systemFiles) {
    unsigned count = 0;
    const tools::DemoDamageName* names = tools::demoDamageNames(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::string dir = outDir + "/" + names[i].name;
        tools::DemoDataSummary summary;
        const bool console = systemFiles || tools::damagesConsoleFile(names[i].damage);
        if (!tools::writeDemoData(dir, summary, names[i].damage) ||
            (console ? (!tools::writeDemoSystemFiles(dir) ||
                        !tools::damageReaderDiscFiles(dir, names[i].damage, systemFiles))
                     : !tools::writeDemoSaveBannerPicture(dir)))
            return 1;
    }
    std::printf("demo_data: wrote the level damaged %u ways, one folder each in %s\n", count, outDir.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    std::string error;
    tools::DemoDamage damage = tools::DemoDamage::None;
    if (parse(argc, argv, options, error) && !options.damage.empty() &&
        !tools::demoDamageFromName(options.damage, damage))
        error = "unknown damage kind \"" + options.damage + "\" (demo_data --help lists them)";
    if (!error.empty()) {
        std::fprintf(stderr,
                     "demo_data: %s\nusage: demo_data [--damage KIND | --each-damage] [--no-logos] [--replace] "
                     "[--players N] [--revive | --solo | --pedestal] [--repeller] [--join] "
                     "[--creatures N] OUT-DIR "
                     "(demo_data --help lists the options)\n",
                     error.c_str());
        return 2;
    }
    if (options.help) {
        printHelp();
        return 0;
    }
    if (!prepareOutDir(options.outDir, options.replace, error)) {
        std::fprintf(stderr, "demo_data: %s\n", error.c_str());
        return 2;
    }
    const char* outDir = options.outDir;
    // Actors and friezes take handles and object ids.
    int result = 1;
    if (options.eachDamage) {
        IdServer ids;
        ObjectIdServer objectIds;
        result = writeEachDamage(outDir, options.systemFiles);
        Pickable::registerAllModifiedInWorldCells();
        return result;
    }
    {
        IdServer ids;
        ObjectIdServer objectIds;
        tools::DemoDataSummary summary;
        const bool console = options.systemFiles || tools::damagesConsoleFile(damage);
        if (tools::writeDemoData(outDir, summary, damage, options.crowd) &&
            (console ? (tools::writeDemoSystemFiles(outDir, options.crowd) &&
                        tools::damageReaderDiscFiles(outDir, damage, options.systemFiles))
                     : tools::writeDemoSaveBannerPicture(outDir))) {
            std::printf("demo_data: %u actors and %u friezes in the scene, %u templates, %u textures\n", summary.actors,
                        summary.friezes, summary.templates, summary.textures);
            for (const std::string& line : summary.placed)
                std::printf("demo_data:   %s\n", line.c_str());
            if (options.systemFiles)
                std::printf("demo_data:   the logo pictures, the home-button menu's folder, the save banner's "
                            "pictures and %s\n",
                            tools::DemoPadScriptName);
            std::printf("demo_data: wrote %s\n", outDir);
            result = 0;
        }
        Pickable::registerAllModifiedInWorldCells();
    }
    return result;
}
