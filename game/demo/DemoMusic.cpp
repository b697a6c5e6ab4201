/*
 * Loads the demo's music into its slot and turns the state of playback into short report lines.
 * The functions look up the manager, the music and its playing instance afresh on each call, and a
 * missing one yields a "none", a zero or a null. Only load() and stopAtLevelEnd() act on the
 * music; the others read it. The one thing remembered between calls is s_ambianceHeard, set by
 * getFrameText() and read by getClosingText().
 */
#include "game/demo/DemoMusic.h"

#include <cstdio>
#include <string>

#include "core/file/Path.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/MusicPart.h"
#include "game/demo/DemoLevel.h"
#include "soundengine/MusicInstance.h"
#include "soundengine/MusicInstanceContainer.h"
#include "soundengine/MusicSyncPlay.h"

namespace ZOK {

namespace {

// The names partName() recognises, and the order in which getClosingText() lists the play counts.
const char* const PartNames[] = {demo::MusicIntroName, demo::MusicLoopName, demo::MusicLoopBName};

const Music* demoMusic() {
    const MusicManager* music = MusicManager::instance();
    return music ? music->getSlotMusic(demo::MusicSlot) : nullptr;
}

// The slot's instance: the program's container is the sound engine's.
const MusicInstance* demoInstance() {
    const MusicManager* music = MusicManager::instance();
    const MusicManager::InstanceContainer* c = music ? music->getContainer() : nullptr;
    if (!c)
        return nullptr;
    // The cast is unchecked: it relies on the manager's container being of this class.
    const MusicInstanceContainer* container = static_cast<const MusicInstanceContainer*>(c);
    return container->find(container->getHandle(demo::MusicSlot));
}

// Whether the frame line has shown the ambiance playing.
bool s_ambianceHeard = false;

// Gives "none" for no part and "part" for one whose name is not in PartNames, so the result can
// always be printed.
const char* partName(const MusicPart* part) {
    if (!part)
        return "none";
    for (const char* n : PartNames)
        if (part->getPartName() == StringID(n))
            return n;
    return "part";
}

} // namespace

// Success is judged by the slot holding a music afterwards. That does not mean its data is in
// memory: isLoaded() tells that.
bool DemoMusic::load() {
    MusicManager* music = MusicManager::instance();
    if (!music)
        return false;
    music->addMusicFromConfigFile(Path(demo::MusicConfigPath));
    return demoMusic() != nullptr;
}

bool DemoMusic::isLoaded() {
    const Music* m = demoMusic();
    return m && m->isPhysicallyLoaded();
}

String8 DemoMusic::getReportText() {
    const Music* m = demoMusic();
    u32 loaded = 0, prebuffer = 0;
    std::string parts;
    // The test of m in the condition lets a missing music fall through to "music parts 0 loaded,
    // prebuffer 0 bytes ()".
    for (u32 i = 0; m && i < m->getParts().size(); ++i) {
        const MusicPart* p = m->getParts()[i];
        if (!p->isPhysicallyLoaded())
            continue;
        ++loaded;
        prebuffer += p->getPrebufferSize();
        char text[96];
        // The separator depends on what has been gathered so far, so skipped parts leave no stray
        // comma.
        std::snprintf(text, sizeof(text), "%s%s %u samples", parts.empty() ? "" : ", ", partName(p),
                      p->getSamplesPerChannel());
        parts += text;
    }
    char text[256];
    std::snprintf(text, sizeof(text), "music parts %u loaded, prebuffer %u bytes (%s)", loaded, prebuffer,
                  parts.c_str());
    return String8(text);
}

String8 DemoMusic::getFrameText() {
    const MusicInstance* instance = demoInstance();
    const MetronomeManager* metronomes = MetronomeManager::instance();
    // The slot number doubles as the metronome's type. Without a metronome the bar shows as 0/0.
    const Metronome* metronome = metronomes ? metronomes->getMetronome(MetronomeType(demo::MusicSlot)) : nullptr;
    std::string out;
    char text[128];
    if (instance && instance->isPlaying()) {
        std::snprintf(text, sizeof(text), "music slot0 %s vol %.2f bar %u/%u",
                      partName(instance->getLastApplied().part), double(instance->getLinearVolume()),
                      metronome ? metronome->getBar() : 0u, metronome ? metronome->getBarCounter() : 0u);
        out = text;
    } else {
        out = "music slot0 none";
    }
    const MusicManager* music = MusicManager::instance();
    // The game's pause (its page open) pauses the music with it.
    if (music && music->isPaused())
        out += " paused";
    const bool ambiance = music && music->isMusicPlaying(StringID(demo::AmbianceName));
    // Once set, the flag stays set, so the closing line can still name an ambiance that has ended.
    // It is updated only here, so it depends on this function being called while the ambiance
    // plays.
    s_ambianceHeard = s_ambianceHeard || ambiance;
    out += ambiance ? "  amb " : "  amb none";
    if (ambiance)
        out += demo::AmbianceName;
    return String8(out.c_str());
}

// All of PartNames are listed, even with no music or no instance: the line then reads "intro 0,
// loop_a 0, loop_b 0".
String8 DemoMusic::getClosingText() {
    const MusicInstance* instance = demoInstance();
    const Music* m = demoMusic();
    std::string parts;
    for (const char* n : PartNames) {
        const MusicPart* p = m ? m->getMusicPart(StringID(n)) : nullptr;
        char text[64];
        std::snprintf(text, sizeof(text), "%s%s %u", parts.empty() ? "" : ", ", n,
                      instance && p ? instance->getPartPlays(p) : 0u);
        parts += text;
    }
    const MusicManager* music = MusicManager::instance();
    char text[256];
    // The ambiance is named if a frame line saw it playing or if the manager still has it now;
    // otherwise "none" is printed.
    std::snprintf(text, sizeof(text), "music: slot 0 parts %s; ambiances %s; synced sounds %u", parts.c_str(),
                  s_ambianceHeard || (music && music->getAmbiance(StringID(demo::AmbianceName))) ? demo::AmbianceName
                                                                                                 : "none",
                  music ? music->getSyncedPlays() : 0u);
    return String8(text);
}

String8 DemoMusic::getSyncText() {
    const MusicInstance* instance = demoInstance();
    if (!instance)
        return String8("music sync: no music");
    const MusicSyncPlay& sync = instance->getSyncPlay();
    const u32 count = sync.getGridStartCount();
    // The last start is read only once at least one has been counted.
    if (!count)
        return String8("music sync: none started on a division");
    const MusicSyncPlay::GridStart g = sync.getLastGridStart();
    const MusicPart* part = g.part;
    // Beats in the whole part: one bar of 4 beats gives 4, so 64000 samples a channel make 16000 a
    // beat. No part, or a part with zero beats, gives 0 and skips the division.
    const u32 beats = part ? part->getTemplate().m_bars * part->getTemplate().m_beatsPerBar : 0;
    const u32 perBeat = part && beats ? part->getSamplesPerChannel() / beats : 0;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "music sync: %u started on a division, the last on %s tick %u at sample %u (%u samples a beat), "
                  "its audio frame at sample %u",
                  count, partName(part), g.tick, g.tickSample, perBeat, g.frameSample);
    return String8(text);
}

String8 DemoMusic::stopAtLevelEnd() {
    MusicManager* music = MusicManager::instance();
    if (!music)
        return String8("music at the level's end: no music manager");
    music->stopAll(0.f);
    // Looked up after the stop, so the text reports its outcome; having no instance counts as
    // stopped.
    const MusicInstance* instance = demoInstance();
    return String8(instance && instance->isPlaying() ? "music at the level's end: stopAll, slot 0 still plays"
                                                     : "music at the level's end: stopAll, slot 0 none");
}

// An index past the end, or no music in the slot, gives null. Valid indices run from 0 to
// getPartCount() - 1.
const MusicPart* DemoMusic::getPart(u32 index) {
    const Music* m = demoMusic();
    return m && index < m->getParts().size() ? m->getParts()[index] : nullptr;
}

u32 DemoMusic::getPartCount() {
    const Music* m = demoMusic();
    return m ? u32(m->getParts().size()) : 0;
}

// Nothing to free: the pointers used here are looked up for each call and never kept.
void DemoMusic::release() {}

} // namespace ZOK
