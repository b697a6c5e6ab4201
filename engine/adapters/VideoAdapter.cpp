#include "engine/adapters/VideoAdapter.h"

namespace ZOK {

VideoAdapter::VideoAdapter() { setInstance(this); }

VideoAdapter::~VideoAdapter() {
    destroy();
    clearInstance(this);
}

videoHandle* VideoAdapter::open(String const& name, int preload) {
    // No movie player: nothing decodes the movie, so it does not open.
    return nullptr;
}

void VideoAdapter::close(videoHandle* handle) {
    for (u32 i = 0; i < m_handles.size(); ++i)
        if (m_handles[i] == handle) {
            m_handles.erase(m_handles.begin() + i);
            return;
        }
}

void VideoAdapter::update(f32 dt) {}

void VideoAdapter::render() {}

void VideoAdapter::destroy() { m_handles.clear(); }

} // namespace ZOK
