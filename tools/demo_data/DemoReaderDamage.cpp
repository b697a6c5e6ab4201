#include "tools/demo_data/DemoReaderDamage.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/display/UVAtlasManager.h"
#include "game/demo/DemoLevel.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace tools {

namespace {

enum class Harm {
    Cut,       // the first half of the file kept
    Zeroed,    // every byte 0, the length kept
    CountHuge, // the 32-bit count at `at` made 0xFFFFFFF0 (text: the "chars" count)
    Missing,   // the file taken away (disc files)
    Folder,    // a folder in the file's place (disc files)
    Empty,     // the file made 0 bytes (disc files)
    Fifo       // a FIFO in the file's place (disc files)
};

// Where the file is: a packed file of a bundle (matched by the end of the
// path the writer gives it), or a file of the disc.
enum class Place { Bundled, Disc };

struct Kind {
    const char* name;
    const char* file; // the bundled path's end, or the disc file
    Place place;
    Harm harm;
    u32 at;       // CountHuge: the count's byte
    u32 expected; // CountHuge: the count found there before (checked)
    const char* help;
};

// The paths the demo's writer gives these files (checked: a kind whose file
// is not written fails the tool).
constexpr const char* FactionConfig = "config/factionconfig.fcf";
constexpr const char* HeroInput = "config/input/hero_sideway.ipt";
constexpr const char* PadMaterial = "world/demo/materials/pad.gmt";
constexpr const char* LampTemplate = "world/demo/actors/lamp.act";
constexpr const char* HomeIcon = "HomeButton2/homeBtnIcon.tpl";
constexpr const char* HomeStaged = "HomeButton2/home.csv";
constexpr const char* LogoPicture = "logos/strap/strap_en_0.tpl";
constexpr const char* IntroMovie = "movies/intro_16x9_WII.bik"; // demo::IntroMovieName and the handle's suffix

// Count places, from each reader's layout: the frieze configuration's
// by-angle list after its version; the atlas container's count after its
// reserved word; the sound configuration's buses and the faction table's
// rows first; the input map's actions after its name, map and category; the
// game configuration's input maps after four empty lists; the skeleton's
// bones, the patch bank's first list and the dependency file's entries
// after their version; the track's patch frames after its version and last
// frame; the patch bank's template names after its version, link and
// value. The game material holds only fixed fields (no count, and all
// zeros is a valid material): it is cut only. A dependency file of zeros
// is one of another version, which reads as an empty map: it is cut and
// given a huge count only. The counts of a template's particles and sounds
// lie deep in it: the lamp's template is cut and zeroed.
const Kind Kinds[] = {
    {"frieze-config-cut", demo::GroundFriezeConfigPath, Place::Bundled, Harm::Cut, 0, 0,
     "the ground's frieze configuration keeps its first half"},
    {"frieze-config-zeroed", demo::GroundFriezeConfigPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the ground's frieze configuration all zeros"},
    {"frieze-config-count-huge", demo::GroundFriezeConfigPath, Place::Bundled, Harm::CountHuge, 4, 17,
     "the ground's frieze configuration's by-angle count huge"},
    {"font-cut", demo::TitleFontPath, Place::Bundled, Harm::Cut, 0, 0, "the title's font file keeps its first half"},
    {"font-zeroed", demo::TitleFontPath, Place::Bundled, Harm::Zeroed, 0, 0, "the title's font file all zeros"},
    {"font-count-huge", demo::TitleFontPath, Place::Bundled, Harm::CountHuge, 0, 0,
     "the title's font file counts 4000000000 chars"},
    {"atlas-cut", UVAtlasManager::ContainerName, Place::Bundled, Harm::Cut, 0, 0,
     "the atlas container keeps its first half"},
    {"atlas-zeroed", UVAtlasManager::ContainerName, Place::Bundled, Harm::Zeroed, 0, 0,
     "the atlas container all zeros"},
    {"atlas-count-huge", UVAtlasManager::ContainerName, Place::Bundled, Harm::CountHuge, 4, 1,
     "the atlas container's atlas count huge"},
    {"sound-config-cut", demo::SoundConfigPath, Place::Bundled, Harm::Cut, 0, 0,
     "the sound configuration keeps its first half"},
    {"sound-config-zeroed", demo::SoundConfigPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the sound configuration all zeros"},
    {"sound-config-count-huge", demo::SoundConfigPath, Place::Bundled, Harm::CountHuge, 0, 2,
     "the sound configuration's bus count huge"},
    {"input-config-cut", HeroInput, Place::Bundled, Harm::Cut, 0, 0, "the hero's input map keeps its first half"},
    {"input-config-zeroed", HeroInput, Place::Bundled, Harm::Zeroed, 0, 0, "the hero's input map all zeros"},
    {"input-config-count-huge", HeroInput, Place::Bundled, Harm::CountHuge, 12, 13,
     "the hero's input map's action count huge"},
    {"faction-config-cut", FactionConfig, Place::Bundled, Harm::Cut, 0, 0, "the faction table keeps its first half"},
    {"faction-config-zeroed", FactionConfig, Place::Bundled, Harm::Zeroed, 0, 0, "the faction table all zeros"},
    {"faction-config-count-huge", FactionConfig, Place::Bundled, Harm::CountHuge, 0, 2,
     "the faction table's row count huge"},
    {"game-material-cut", PadMaterial, Place::Bundled, Harm::Cut, 0, 0, "the pad's game material keeps its first half"},
    {"game-config-zeroed", demo::GameConfigPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the game configuration all zeros"},
    // (The input map count follows the eleven menu pages' paths: 12 bytes,
    // then each path's 4-byte length and UTF-16 characters, then 4 bytes.)
    {"game-config-count-huge", demo::GameConfigPath, Place::Bundled, Harm::CountHuge, 800, 5,
     "the game configuration's input map count huge"},
    {"skeleton-cut", demowalker::SkeletonPath, Place::Bundled, Harm::Cut, 0, 0,
     "the walker's skeleton keeps its first half"},
    {"skeleton-zeroed", demowalker::SkeletonPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the walker's skeleton all zeros"},
    {"skeleton-count-huge", demowalker::SkeletonPath, Place::Bundled, Harm::CountHuge, 4, 4,
     "the walker's skeleton's bone count huge"},
    {"patch-bank-cut", demowalker::BankPath, Place::Bundled, Harm::Cut, 0, 0,
     "the walker's patch bank keeps its first half"},
    {"patch-bank-zeroed", demowalker::BankPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the walker's patch bank all zeros"},
    {"patch-bank-count-huge", demowalker::BankPath, Place::Bundled, Harm::CountHuge, 12, 1,
     "the walker's patch bank's template name count huge"},
    {"anim-track-cut", demowalker::TrackPath, Place::Bundled, Harm::Cut, 0, 0,
     "the walker's walk track keeps its first half"},
    {"anim-track-zeroed", demowalker::TrackPath, Place::Bundled, Harm::Zeroed, 0, 0,
     "the walker's walk track all zeros"},
    {"anim-track-count-huge", demowalker::TrackPath, Place::Bundled, Harm::CountHuge, 8, 1,
     "the walker's walk track's patch frame count huge"},
    {"anim-dependencies-cut", AnimationDependenciesMap::FileName, Place::Bundled, Harm::Cut, 0, 0,
     "the animations' dependency file keeps its first half"},
    {"anim-dependencies-count-huge", AnimationDependenciesMap::FileName, Place::Bundled, Harm::CountHuge, 4, 66,
     "the animations' dependency file's entry count huge"},
    // A template that carries particle parameters and sound descriptors
    // (the lamp's sparks and hum): they are read with it.
    {"lamp-template-cut", LampTemplate, Place::Bundled, Harm::Cut, 0, 0,
     "the lamp's template (its sparks and hum) keeps its first half"},
    {"lamp-template-zeroed", LampTemplate, Place::Bundled, Harm::Zeroed, 0, 0,
     "the lamp's template (its sparks and hum) all zeros"},
    // The console's files on the disc.
    {"logo-cut", LogoPicture, Place::Disc, Harm::Cut, 0, 0, "the first logo picture keeps its first half"},
    {"logo-zeroed", LogoPicture, Place::Disc, Harm::Zeroed, 0, 0, "the first logo picture all zeros"},
    {"logo-count-huge", LogoPicture, Place::Disc, Harm::CountHuge, 4, 1, "the first logo picture's picture count huge"},
    {"home-icon-zeroed", HomeIcon, Place::Disc, Harm::Zeroed, 0, 0, "the home-button menu's icon all zeros"},
    {"home-file-missing", HomeStaged, Place::Disc, Harm::Missing, 0, 0,
     "the home-button menu's folder lacks its texts (home.csv)"},
    {"home-file-folder", HomeStaged, Place::Disc, Harm::Folder, 0, 0,
     "a folder in place of the home-button menu's texts (home.csv)"},
    {"movie-zeroed", IntroMovie, Place::Disc, Harm::Zeroed, 0, 0, "the intro movie all zeros"},
    {"movie-empty", IntroMovie, Place::Disc, Harm::Empty, 0, 0, "the intro movie is 0 bytes"},
    {"movie-missing", IntroMovie, Place::Disc, Harm::Missing, 0, 0, "the movies' folder lacks the intro movie"},
    {"movie-fifo", IntroMovie, Place::Disc, Harm::Fifo, 0, 0, "a FIFO in place of the intro movie"},
    {"movie-folder", IntroMovie, Place::Disc, Harm::Folder, 0, 0, "a folder in place of the intro movie"},
    {"movie-cut", IntroMovie, Place::Disc, Harm::Cut, 0, 0, "the intro movie keeps its first half (29 of its frames)"},
};
constexpr unsigned KindCount = unsigned(sizeof(Kinds) / sizeof(Kinds[0]));

// The kind of a damage value; null for the other kinds.
const Kind* kindOf(DemoDamage damage) {
    const int index = int(damage) - int(DemoDamage::ReaderKindsFirst);
    return index >= 0 && unsigned(index) < KindCount ? &Kinds[index] : nullptr;
}

bool endsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The text font's "chars count=N" made 4000000000.
bool hugeCharCount(std::vector<u8>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    const std::string key = "chars count=";
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return false;
    size_t end = at + key.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    text.replace(at + key.size(), end - at - key.size(), "4000000000");
    bytes.assign(text.begin(), text.end());
    return true;
}

bool harm(const Kind& k, std::vector<u8>& bytes, const std::string& path) {
    switch (k.harm) {
    case Harm::Cut:
        bytes.resize(bytes.size() / 2);
        return true;
    case Harm::Zeroed:
        std::fill(bytes.begin(), bytes.end(), u8(0));
        return true;
    case Harm::CountHuge: {
        if (endsWith(path, ".fnt")) {
            if (hugeCharCount(bytes))
                return true;
            std::fprintf(stderr, "demo_data: %s: %s holds no \"chars count=\"\n", k.name, path.c_str());
            return false;
        }
        if (bytes.size() < k.at + 4u) {
            std::fprintf(stderr, "demo_data: %s: %s is shorter than its count at byte %u\n", k.name, path.c_str(),
                         k.at);
            return false;
        }
        u32 found = 0;
        for (u32 i = 0; i < 4; ++i)
            found = (found << 8) | bytes[k.at + i];
        if (found != k.expected) {
            std::fprintf(stderr, "demo_data: %s: %s holds %u at byte %u, not the count %u the kind expects\n", k.name,
                         path.c_str(), found, k.at, k.expected);
            return false;
        }
        const u8 huge[4] = {0xFF, 0xFF, 0xFF, 0xF0};
        std::memcpy(&bytes[k.at], huge, 4);
        return true;
    }
    case Harm::Empty:
        bytes.clear();
        return true;
    case Harm::Missing:
    case Harm::Folder:
    case Harm::Fifo:
        break;
    }
    return false;
}

DemoDamageName NamesOf[KindCount];

} // namespace

const DemoDamageName* readerDamageNames(unsigned& count) {
    for (unsigned i = 0; i < KindCount; ++i)
        NamesOf[i] = {Kinds[i].name, DemoDamage(unsigned(DemoDamage::ReaderKindsFirst) + i), Kinds[i].help};
    count = KindCount;
    return NamesOf;
}

bool damagesBundledFile(DemoDamage damage) {
    const Kind* k = kindOf(damage);
    return k && k->place == Place::Bundled;
}

bool damageReaderFile(DemoDamage damage, const std::string& path, std::vector<u8>& bytes, bool& hit) {
    const Kind* k = kindOf(damage);
    if (!k || k->place != Place::Bundled || !endsWith(path, k->file))
        return true;
    hit = true;
    return harm(*k, bytes, path);
}

bool damagesConsoleFile(DemoDamage damage) {
    const Kind* k = kindOf(damage);
    return k && k->place == Place::Disc;
}

bool damageReaderDiscFiles(const std::filesystem::path& root, DemoDamage damage, bool withScreens) {
    const Kind* k = kindOf(damage);
    if (!k || k->place != Place::Disc)
        return true;
    const std::filesystem::path file = root / k->file;
    std::error_code ec;
    if (!withScreens && std::strncmp(k->file, "logos/", 6) != 0)
        std::filesystem::remove_all(root / "logos", ec);
    if (k->harm == Harm::Missing || k->harm == Harm::Folder || k->harm == Harm::Fifo) {
        if (!std::filesystem::remove(file, ec)) {
            std::fprintf(stderr, "demo_data: %s: cannot remove %s\n", k->name, file.string().c_str());
            return false;
        }
        if (k->harm == Harm::Fifo)
            return ::mkfifo(file.c_str(), 0644) == 0;
        return k->harm == Harm::Missing || std::filesystem::create_directory(file, ec);
    }
    std::vector<u8> bytes;
    if (!readHostFile(file.string(), bytes)) {
        std::fprintf(stderr, "demo_data: %s: %s is not written\n", k->name, file.string().c_str());
        return false;
    }
    return harm(*k, bytes, file.string()) && writeHostFile(file.string(), bytes);
}

} // namespace tools
} // namespace ZOK
