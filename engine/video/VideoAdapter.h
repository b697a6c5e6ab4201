#pragma once
// The list of open movies, driven from the main loop: updated every frame,
// rendered inside the frame's draw, closed at shutdown. The start-up
// creates it (not the adapter factory); it is reached through
// TemplateSingleton<VideoAdapter>. Each movie is a handle of the movie
// player (videoHandle), which decodes and draws it.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class String;
class videoHandle;

class VideoAdapter : public TemplateSingleton<VideoAdapter> {
public:
    VideoAdapter();
    virtual ~VideoAdapter();

    VideoAdapter(const VideoAdapter&) = delete;
    VideoAdapter& operator=(const VideoAdapter&) = delete;

    // The movie "name" (the movie player appends its suffix), read whole
    // first when preload is set. Null, with nothing kept, when it does not
    // open.
    videoHandle* open(String const& name, int preload);
    // Closes, destroys and forgets a handle of the list; any other (one
    // closed already included) does nothing.
    void close(videoHandle* handle);
    // Every open movie, in opening order (each shows its next frame).
    void update(f32 dt);
    void render();
    // Closes every movie and empties the list.
    void destroy();

    u32 getOpenCount() const { return u32(m_handles.size()); }
    videoHandle* getHandle(u32 i) const { return i < m_handles.size() ? m_handles[i] : nullptr; }

    ZOK_ENGINE_ALLOCATION()

private:
    Vector<videoHandle*> m_handles;
};

} // namespace ZOK
