#pragma once
// Plays one full-screen movie at a time through the video adapter, with a
// fade-in and a fade-out, and tells a listener when the movie starts, stops,
// pauses and when its fade-in has ended. The adapter advances the movie's
// frames each frame; the player's update runs the fades and closes the
// movie once it has ended or faded out.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class videoHandle;

class IMoviePlayerListener {
public:
    virtual ~IMoviePlayerListener() {}
    virtual void onMovieStarted() = 0;
    virtual void onMovieStopped() = 0;
    virtual void onMoviePaused() = 0;
    virtual void onFadeInEnded() = 0;
};

class MoviePlayer {
public:
    MoviePlayer();
    // Closes a movie still open (the listener is not told).
    ~MoviePlayer();

    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Opens the movie (read whole into memory first when loadInMemory is not
    // 0, else streamed from the disc), closing one already open, and
    // records that a movie was played. The listener hears that the movie
    // started, or that it stopped when it cannot be opened. An empty path
    // does nothing.
    void play(const Path& path, int loadInMemory);
    // The fades; closes the movie at its end or at the end of its fade-out.
    void update(f32 dt);
    // With a fade-out duration the movie fades out and then closes;
    // without, it closes at once. Nothing when no movie is open.
    void stop();
    // Pauses or resumes the open movie; the listener hears each change.
    void pause();

    void setListener(IMoviePlayerListener* listener) { m_listener = listener; }
    void setFadeInDuration(f32 seconds) { m_fadeInDuration = seconds; }
    void setFadeOutDuration(f32 seconds) { m_fadeOutDuration = seconds; }
    f32 getFadeInDuration() const { return m_fadeInDuration; }
    f32 getFadeOutDuration() const { return m_fadeOutDuration; }

    // The open movie, or null.
    videoHandle* getHandle() const { return m_handle; }
    bool isOpen() const { return m_handle != nullptr; }
    bool hasPlayed() const { return m_played; }
    bool isFadingIn() const { return m_fadingIn; }
    bool isFadingOut() const { return m_fadingOut; }
    // How opaque the movie is drawn: rising over the fade-in, falling over
    // the fade-out, 1 between them and 0 when closed.
    f32 getFadeAlpha() const;

    ZOK_ENGINE_ALLOCATION()

private:
    void close();

    videoHandle* m_handle; // owned by the video adapter
    IMoviePlayerListener* m_listener;
    f32 m_fadeInDuration;
    f32 m_fadeOutDuration;
    f32 m_fadeTime; // seconds into the running fade
    bool m_fadingIn;
    bool m_fadingOut;
    bool m_played;
};

} // namespace ZOK
