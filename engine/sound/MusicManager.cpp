#include "engine/sound/MusicManager.h"

namespace ZOK {

MusicManager::MusicManager() : m_paused(false), m_stopAllCount(0), m_lastStopAllFlag(0) { setInstance(this); }

MusicManager::~MusicManager() { clearInstance(this); }

MusicManager::Music* MusicManager::find(StringID name) {
    for (Music& m : m_musics)
        if (m.m_name == name)
            return &m;
    return nullptr;
}

const MusicManager::Music* MusicManager::findMusic(StringID name) const {
    for (const Music& m : m_musics)
        if (m.m_name == name)
            return &m;
    return nullptr;
}

void MusicManager::addMusicFromConfigFile(const Path& file) {
    for (const Path& p : m_configFiles)
        if (p == file)
            return;
    m_configFiles.push_back(file);
}

void MusicManager::addMusic(StringID name, const Path& file, StringID bus) {
    Music* m = find(name);
    if (!m) {
        m_musics.push_back(Music());
        m = &m_musics.back();
        m->m_name = name;
        if (findValue(m_linearVolumes, name))
            m->m_volume = getLinearVolume(name);
    }
    m->m_file = file;
    m->m_bus = bus;
}

void MusicManager::play(StringID name, f32, f32 linearVolume, int) {
    if (Music* m = find(name)) {
        m->m_playing = true;
        // A volume set for the music id wins over the start volume.
        m->m_volume = findValue(m_linearVolumes, name) ? getLinearVolume(name) : linearVolume;
    }
}

void MusicManager::stop(StringID name, f32) {
    if (Music* m = find(name))
        m->m_playing = false;
}

void MusicManager::removeMusic(StringID name) {
    for (u32 i = 0; i < u32(m_musics.size()); ++i) {
        if (m_musics[i].m_name == name) {
            m_musics.erase(m_musics.begin() + i);
            return;
        }
    }
}

MusicManager::NamedValue* MusicManager::findValue(Vector<NamedValue>& list, StringID name) {
    for (NamedValue& v : list)
        if (v.m_name == name)
            return &v;
    return nullptr;
}

void MusicManager::setValue(Vector<NamedValue>& list, StringID name, f32 value) {
    if (NamedValue* v = findValue(list, name))
        v->m_value = value;
    else
        list.push_back(NamedValue{name, value});
}

void MusicManager::setLinearVolume(StringID musicId, f32 linearVolume) {
    setValue(m_linearVolumes, musicId, linearVolume);
    if (Music* m = find(musicId))
        m->m_volume = linearVolume;
}

f32 MusicManager::getLinearVolume(StringID musicId) const {
    for (const NamedValue& v : m_linearVolumes)
        if (v.m_name == musicId)
            return v.m_value;
    return 1.f;
}

void MusicManager::setInput(StringID name, f32 value) { setValue(m_inputs, name, value); }

f32 MusicManager::getInput(StringID name) const {
    for (const NamedValue& v : m_inputs)
        if (v.m_name == name)
            return v.m_value;
    return 0.f;
}

bool MusicManager::isMusicPlaying(StringID name) const {
    const Music* m = findMusic(name);
    return m && m->m_playing;
}

void MusicManager::stopAll(int flag) {
    ++m_stopAllCount;
    m_lastStopAllFlag = flag;
    for (Music& m : m_musics)
        m.m_playing = false;
}

void MusicManager::pause(int) { m_paused = true; }

void MusicManager::resume() { m_paused = false; }

void MusicManager::addInstanceContainer(InstanceContainer* container) {
    if (!container)
        return;
    for (InstanceContainer* c : m_containers)
        if (c == container)
            return;
    m_containers.push_back(container);
}

void MusicManager::removeInstanceContainer(InstanceContainer* container) {
    for (u32 i = 0; i < m_containers.size(); ++i)
        if (m_containers[i] == container) {
            m_containers.erase(m_containers.begin() + i);
            return;
        }
}

void MusicManager::musicInstanceContainerUpdate(f32 dt) {
    for (u32 i = 0; i < m_containers.size(); ++i)
        m_containers[i]->update(dt);
}

} // namespace ZOK
