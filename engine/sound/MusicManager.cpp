/*
 * Maps slots and ambiance names to handles and forwards the playback calls to the instance
 * container, which does the playing. A slot's handle is asked from the container at every call,
 * while an ambiance's handle is stored in its record. Music events enter through onEvent and reach
 * the same slot calls and setInput that direct callers use. When a music is removed or replaced,
 * its instance is destroyed before the music itself, because the container was given a pointer to
 * it.
 */
#include "engine/sound/MusicManager.h"

#include "core/Assert.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicManagerServices.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/SoundEvents.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

static_assert(MusicManager::GetClassCRCStatic() == 0xF2CDE67Au, "class CRC of the music manager");

namespace {

const u32 MusicEvents[] = {
    EventSetUintInput::GetClassCRCStatic(),
    EventPlayMusic::GetClassCRCStatic(),
    EventStopMusic::GetClassCRCStatic(),
};

} // namespace

MusicManager::MusicManager() {
    if (MusicManagerServices* services = MusicManagerServices::get())
        m_container = services->createInstanceContainer();
    // A manager made before the event manager (a test's) hears no events.
    if (EventManager* events = EventManager::instance()) {
        for (u32 crc : MusicEvents)
            events->registerEvent(crc, this);
        // The destructor unregisters only when this is set, so an event manager created later is
        // not asked to remove a listener it never had.
        m_eventsRegistered = true;
    }
    setInstance(this);
}

MusicManager::~MusicManager() {
    delete m_container;
    m_container = nullptr;
    for (auto& entry : m_slotMusics)
        delete entry.second;
    m_slotMusics.clear();
    for (auto& entry : m_ambiances)
        delete entry.second.music;
    m_ambiances.clear();
    if (m_streamingThread) {
        m_streamingThread->stopAndWait();
        delete m_streamingThread;
        m_streamingThread = nullptr;
    }
    // The slot musics point into the trees and inputs of these templates, so they are deleted
    // above, before the manager gives up its client entries.
    if (TemplateDatabase* db = TemplateDatabase::instance())
        for (const Path& file : m_configFiles)
            db->removeTemplateClient(file.getStringID(), this);
    m_configFiles.clear();
    if (m_eventsRegistered)
        if (EventManager* events = EventManager::instance())
            for (u32 crc : MusicEvents)
                events->unregisterEvent(crc, this);
    clearInstance(this);
}

void MusicManager::onEvent(Event* event) {
    if (const EventSetUintInput* e = DynamicCast<EventSetUintInput>(event)) {
        setInput(e->m_input, e->m_value);
    } else if (const EventPlayMusic* e = DynamicCast<EventPlayMusic>(event)) {
        // The event's m_time is passed as the fade, m_instance as the start option and m_play as
        // the restart flag.
        if (e->m_music != NoSlot)
            play(e->m_music, e->m_node, e->m_time, e->m_volume.getValue(), e->m_instance, e->m_play);
    } else if (const EventStopMusic* e = DynamicCast<EventStopMusic>(event)) {
        if (e->m_music != NoSlot)
            stop(e->m_music, e->m_fade);
    }
}

void MusicManager::recordConfigFile(const Path& file) {
    TemplateDatabase* db = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(db, "the record makes the template database");
    // One client entry per path, to match the single removal per path in the destructor.
    for (const Path& p : m_configFiles)
        if (p == file)
            return;
    m_configFiles.push_back(file);
    if (db)
        db->addTemplateClient(file.getStringID(), this);
}

void MusicManager::addMusicFromConfigFile(const Path& file) {
    // Recording comes first, so the manager is already a client of the file when it asks for the
    // template. Without a database addMusic receives null and installs nothing.
    recordConfigFile(file);
    TemplateDatabase* db = TemplateDatabase::instance();
    addMusic(db ? db->getTemplate<MusicManager_Template>(this, file, false) : nullptr);
}

void MusicManager::addMusic(const MusicManager_Template* config) {
    // A configuration that did not read installs nothing.
    if (!config)
        return;
    const u32 slot = config->m_tree.m_metronomeType;
    if (slot >= SlotCount)
        return;
    auto it = m_slotMusics.find(slot);
    if (it != m_slotMusics.end()) {
        // The order matters: stop and destroyMusicInstance both find the handle through the slot,
        // so the old instance has to go before a new one takes that slot, and before the music it
        // was made from is deleted.
        stop(slot, 0.f);
        destroyMusicInstance(slot);
        delete it->second;
        m_slotMusics.erase(it);
    }
    Music* music = new (MemoryId::mId_SoundManager) Music();
    // The music keeps pointers to the tree and inputs inside config, so the template must outlive
    // it.
    music->init(&config->m_parts, &config->m_tree, &config->m_inputs);
    // The handle is found again through the music's slot.
    createMusicInstance(music, StringID(MusicBusId));
    m_slotMusics[slot] = music;
}

// --- ambiances ---

void MusicManager::addMusic(StringID name, const Path& file, StringID bus) {
    // An existing record wins even after destroyMusicInstance(name) has cleared its handle;
    // getting a new instance takes a removeMusic first.
    if (m_ambiances.find(name) != m_ambiances.end())
        return;
    Ambiance a;
    a.music = new (MemoryId::mId_SoundManager) MusicSimple();
    a.music->init(name, file);
    a.handle = createMusicInstanceSimple(a.music, bus);
    m_ambiances[name] = a;
}

void MusicManager::removeMusic(StringID name) {
    auto it = m_ambiances.find(name);
    if (it == m_ambiances.end() || !it->second.music)
        return;
    if (isMusicPlaying(name))
        stop(name, 0.f);
    // Needs the record for its handle and the container still knows the music, so deleting and
    // erasing come afterwards.
    destroyMusicInstance(name);
    delete it->second.music;
    m_ambiances.erase(it);
}

// Gives NoHandle for an unknown name or a destroyed instance, 0 when no instance could be taken at
// creation, and the container's handle otherwise. Callers pass it on unchecked, because the
// container ignores the first two.
u32 MusicManager::ambianceHandle(StringID name) const {
    auto it = m_ambiances.find(name);
    return it == m_ambiances.end() ? u32(NoHandle) : it->second.handle;
}

bool MusicManager::isMusicPlaying(StringID name) const {
    const u32 handle = ambianceHandle(name);
    return m_container && m_container->isPlaying(handle);
}

void MusicManager::play(StringID name, f32 fade, f32 volume, int loop) {
    // The name is also the node to play: MusicSimple::init gave the single part that same name.
    if (m_container)
        m_container->play(ambianceHandle(name), name, fade, volume, loop, 0);
}

void MusicManager::stop(StringID name, f32 fade) {
    if (m_container)
        m_container->stop(ambianceHandle(name), fade);
}

void MusicManager::setLinearVolume(StringID name, f32 volume) {
    if (m_container)
        m_container->setLinearVolume(ambianceHandle(name), volume);
}

void MusicManager::destroyMusicInstance(StringID name) {
    if (m_container)
        m_container->destroyMusicInstance(ambianceHandle(name));
    auto it = m_ambiances.find(name);
    // The record and its music stay; later calls for this name pass NoHandle.
    if (it != m_ambiances.end())
        it->second.handle = NoHandle;
}

// --- slot musics ---

u32 MusicManager::slotHandle(u32 slot) const { return m_container ? m_container->getHandle(slot) : u32(NoHandle); }

void MusicManager::play(u32 slot, StringID node, f32 fade, f32 volume, u32 startOption, int restart) {
    const u32 handle = slotHandle(slot);
    auto it = m_slotMusics.find(slot);
    const Music* music = it == m_slotMusics.end() ? nullptr : it->second;
    // 0xFFFFFFFF means no start option. A music that is absent or not playing goes to the
    // container whatever the option, and a playing one only without an option; slot musics are
    // played with loop set to 1.
    if (!music || !music->isPlaying() || startOption == 0xFFFFFFFFu) {
        if (m_container)
            m_container->play(handle, node, fade, volume, 1, restart);
        return;
    }
    // A start option on a playing music takes nothing from the container:
    // an instance taken and never started would be lost for good (two
    // interactive instances in all), and a slot music installed later
    // would find none.
    ++m_startOptionPlays;
}

void MusicManager::stop(u32 slot, f32 fade) {
    if (m_container)
        m_container->stop(slotHandle(slot), fade);
}

void MusicManager::setLinearVolume(u32 slot, f32 volume) {
    if (m_container)
        m_container->setLinearVolume(slotHandle(slot), volume);
}

void MusicManager::destroyMusicInstance(u32 slot) {
    if (m_container)
        m_container->destroyMusicInstance(slotHandle(slot));
}

void MusicManager::muteAllBut(int mute, u32 slot) {
    if (!m_container)
        return;
    // muteAll has to come first, or it would overwrite the exception. With mute 1 and slot 2,
    // every instance is muted and slot 2 is then unmuted; with mute 0, every instance is unmuted
    // and slot 2 muted. For a slot of 4 or more, NoSlot included, there is no exception.
    m_container->muteAll(mute);
    if (slot < SlotCount)
        m_container->mute(mute ? 0 : 1, slotHandle(slot));
}

void MusicManager::setInput(StringID name, u32 value) {
    if (m_container)
        m_container->setInput(name, value);
}

bool MusicManager::playSyncWithMetronome(u32 handle, u32 slot, u32 division, f32 volume) {
    auto it = m_slotMusics.find(slot);
    if (it == m_slotMusics.end() || !it->second)
        return false;
    Music::Instance* instance = it->second->getCurrentInstance();
    // On false the voice has not been scheduled and the caller still has to start it, so only
    // accepted requests are counted.
    if (!instance || !instance->playSyncWithMetronome(handle, division, volume))
        return false;
    ++m_syncedPlays;
    return true;
}

u32 MusicManager::createMusicInstance(Music* music, StringID bus) {
    // 0 is also the container's own answer when no instance could be taken, so callers handle both
    // cases alike.
    return m_container ? m_container->createMusicInstance(music, bus) : 0;
}

u32 MusicManager::createMusicInstanceSimple(MusicSimple* music, StringID bus) {
    return m_container ? m_container->createMusicInstanceSimple(music, bus) : 0;
}

bool MusicManager::canCreateMusicInstanceSimple(u32 channels) const {
    return m_container && m_container->canCreateMusicInstanceSimple(channels);
}

void MusicManager::stopAll(f32 fade) {
    // Counted before the container test, so requests made without a container are included.
    ++m_stopAllCount;
    if (m_container)
        m_container->stopAll(fade);
}

void MusicManager::pause(int all) {
    if (m_container)
        m_container->pause(all);
    // Set for a partial pause too (all = 0) and without a container: the flag records the request,
    // not what the instances do.
    m_paused = true;
}

void MusicManager::resume() {
    if (m_container)
        m_container->resume();
    m_paused = false;
}

// --- streaming ---

void MusicManager::update(f32) {
    if (m_streamingThread)
        return;
    MusicManagerServices* services = MusicManagerServices::get();
    // The container is made only in the constructor, so a manager built without services never
    // gets a thread, even when services are installed later. Services missing for now only delay
    // it, since the next frame tries again.
    if (!services || !m_container)
        return;
    m_streamingThread = services->createStreamingThread(m_container);
    if (m_streamingThread)
        m_streamingThread->startStreaming();
}

void MusicManager::musicInstanceContainerUpdate(f32 dt) {
    // The container's time advances here and not in update, which ignores its argument, so both
    // calls are needed each frame.
    if (m_container)
        m_container->update(dt);
}

void MusicManager::disableStreamingThread() {
    if (m_streamingThread && !m_streamingThread->isSuspended())
        m_streamingThread->setSuspendRequested(true);
}

void MusicManager::enableStreamingThread() {
    if (m_streamingThread && m_streamingThread->isSuspended())
        m_streamingThread->setSuspendRequested(false);
}

// --- queries ---

const Music* MusicManager::getSlotMusic(u32 slot) const {
    // Any slot value may be asked for; one without a music gives null.
    auto it = m_slotMusics.find(slot);
    return it == m_slotMusics.end() ? nullptr : it->second;
}

const MusicSimple* MusicManager::getAmbiance(StringID name) const {
    auto it = m_ambiances.find(name);
    // The record still owns the music, so the pointer is valid only until removeMusic or the
    // destructor deletes it.
    return it == m_ambiances.end() ? nullptr : it->second.music;
}

u32 MusicManager::getAmbianceHandle(StringID name) const { return ambianceHandle(name); }

} // namespace ZOK
