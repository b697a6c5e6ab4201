#pragma once
// The damage kinds aimed at one reader each: one file of the demo level (a
// frieze configuration, the font, the atlas container, a configuration
// template, a game material, an animation file, a template that carries
// particles and sounds, a logo, the home-button menu's folder, the intro
// movie) cut to half its length, its bytes all zero, or one of its counts
// made huge (or, on the disc, taken away, emptied, or a folder or a FIFO in
// its place), so that the tests of the program can check that each reader
// names its file and why. Their DemoDamage values follow DemoDamage::ReaderKindsFirst.
#include <filesystem>
#include <string>
#include <vector>

#include "core/types.h"
#include "tools/demo_data/DemoDataWriter.h"

namespace ZOK {
namespace tools {

// The kinds by name, with their help (a part of demoDamageNames).
const DemoDamageName* readerDamageNames(unsigned& count);

// Damages one file the writer is about to place in a bundle, path as the
// writer names it; hit is set when the kind is about this file. False, with
// a message on stderr, when the bytes are not laid out as the kind expects
// (the count it replaces is not where it should be).
bool damageReaderFile(DemoDamage damage, const std::string& path, std::vector<u8>& bytes, bool& hit);
// Whether the kind damages a file of the bundles (damageReaderFile must then
// have hit it).
bool damagesBundledFile(DemoDamage damage);

// Whether the kind damages one of the console's files on the disc (the
// logos, the home-button menu's folder, the intro movie): those need the
// console's files
// written, also for a level written without its screens (--no-logos).
bool damagesConsoleFile(DemoDamage damage);
// Damages a file of the disc once every file is written. Without the
// console's screens (withScreens false) the logos go again unless the kind
// is about them, so the program goes to the level at once. True when the
// kind has no such file.
bool damageReaderDiscFiles(const std::filesystem::path& root, DemoDamage damage, bool withScreens);

} // namespace tools
} // namespace ZOK
