#pragma once
// The list of open movies, driven from the main loop: updated every frame,
// rendered inside the frame's draw, closed at shutdown. The start-up
// creates it (not the adapter factory); it is reached through
// TemplateSingleton<VideoAdapter>. Each movie is a handle of the movie
// player, which decodes and draws it; the movie player is not in the
// engine yet, so no movie opens and open answers null.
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
    // Closes and forgets a handle of the list; any other does nothing.
    void close(videoHandle* handle);
    // Every open movie, in opening order.
    void update(f32 dt);
    void render();
    // Closes every movie and empties the list.
    void destroy();

    u32 getOpenCount() const { return u32(m_handles.size()); }

    ZOK_ENGINE_ALLOCATION()

private:
    Vector<videoHandle*> m_handles;
};

} // namespace ZOK
