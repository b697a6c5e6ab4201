/*
 * Ties a music part to the sound adapter, which does the file work. Loading turns the part's path
 * into its cooked name and passes that to the adapter; flushing, which the destructor also runs,
 * hands the part back to it. Parts made from a set get their template and their music mark here,
 * and wantsPrebuffer depends on both.
 */
#include "engine/sound/MusicPart.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/sound/SoundAdapter.h"

namespace ZOK {

MusicPart::MusicPart(const Path& path)
    : Resource(path), m_prebuffer(nullptr), m_waveFile(nullptr), m_template(), m_samplesPerChannel(0), m_dataSize(0),
      m_belongsToMusic(0), m_name(), m_prebufferSize(0), m_stereo(false), m_loadFailure(nullptr) {}

MusicPart::~MusicPart() { flushPhysicalData(); }

void MusicPart::flushPhysicalData() {
    if (m_waveFile || m_prebuffer) {
        // The adapter that read the part may be gone at teardown.
        if (SoundAdapter* adapter = SoundAdapter::instance())
            adapter->unloadMusicPart(this);
    }
    // The prebuffer size is not reset here: setPrebuffer zeroes it when it is given a null block.
    m_samplesPerChannel = 0;
    m_dataSize = 0;
    m_stereo = false;
}

void MusicPart::addPartsToGroup(const MusicPartSet_Template& set, ResourceGroup& group, Vector<MusicPart*>* out) {
    for (const MusicPart_Template& t : set.m_parts) {
        const ResourceID id = group.addResource(ResourceType_MusicPart, t.m_file);
        MusicPart* part = DynamicCast<MusicPart>(id.getResource());
        if (part) {
            part->setTemplate(t);
            part->setBelongsToMusic(1);
        }
        // A refused part is pushed as null too, so out keeps the indices of the set.
        if (out)
            out->push_back(part);
    }
}

bool MusicPart::tryLoadFile() {
    m_loadFailure = nullptr;
    SoundAdapter* adapter = SoundAdapter::instance();
    if (!adapter) {
        m_loadFailure = "no sound adapter";
        return false;
    }
    String source;
    getPath().getString(source);
    // Remains the source path when no file server gives a cooked name.
    String file = source;
    ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
    if (FileServer* server = TemplateSingleton<FileServer>::instance())
        file = server->getCookedName(source, 1);
    const String8 path(file.cStr());
    if (adapter->loadMusicPart(this, path.cStr()))
        return true;
    // A cause the adapter has set during the load is kept; this text fills in when it gave none.
    if (!m_loadFailure)
        m_loadFailure = "the sound adapter reads no music parts";
    return false;
}

} // namespace ZOK
