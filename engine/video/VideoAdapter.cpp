/*
 * Owns the open movie handles and passes the main loop's update and render on to them. A handle
 * enters the list only after it has opened, and leaves it by close or destroy, which also delete
 * it, so a pointer got from open is dead after either.
 */
#include "engine/video/VideoAdapter.h"

#include "core/string/String.h"
#include "engine/video/videoHandle.h"

namespace ZOK {

VideoAdapter::VideoAdapter() { setInstance(this); }

VideoAdapter::~VideoAdapter() {
    destroy();
    clearInstance(this);
}

videoHandle* VideoAdapter::open(String const& name, int preload) {
    videoHandle* handle = new (MemoryId::mId_ArrayPointer) videoHandle();
    if (!handle)
        return nullptr;
    // Set before the open, which reads it to choose between memory and streaming.
    handle->setPreload(u32(preload));
    if (!handle->open(name)) {
        handle->destroy();
        delete handle;
        return nullptr;
    }
    m_handles.push_back(handle);
    return handle;
}

void VideoAdapter::close(videoHandle* handle) {
    for (u32 i = 0; i < m_handles.size(); ++i)
        if (m_handles[i] == handle) {
            m_handles.erase(m_handles.begin() + i);
            handle->close();
            handle->destroy();
            delete handle;
            return;
        }
}

void VideoAdapter::update(f32 dt) {
    for (u32 i = 0; i < m_handles.size(); ++i)
        m_handles[i]->update(0);
}

void VideoAdapter::render() {
    for (u32 i = 0; i < m_handles.size(); ++i)
        m_handles[i]->render();
}

void VideoAdapter::destroy() {
    for (videoHandle* handle : m_handles) {
        handle->close();
        handle->destroy();
        delete handle;
    }
    m_handles.clear();
}

} // namespace ZOK
