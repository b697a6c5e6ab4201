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
    explicit MoviePlayer(IMoviePlayerListener* listener = nullptr);
    // Closes a movie still open (the listener is not told).
    ~MoviePlayer();

    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Opens the movie through the video adapter (read whole into memory
    // first when preload is not 0, else streamed from the disc) and records
    // that a movie was played. The listener hears that the movie started,
    // or that it stopped when it cannot be opened; with a fade-in time the
    // volume rises from 0 to 1 over it. An empty path does nothing.
    void play(const Path& path, int preload);
    // The fades; closes the movie once it has ended. With a fade-out time,
    // the volume falls to 0 over its last seconds, and the listener hears
    // that it stopped when the fade-out starts.
    void update(f32 dt);
    // Ends and closes the movie; nothing when none is open or it has ended.
    void stop();
    // The adapter closes the movie; the listener hears that it stopped,
    // unless it heard so at the start of the movie's fade-out.
    void closeMovie();
    // Pauses the open movie; the listener hears it.
    void pause();
    // Seconds into the open movie, 0 without one.
    f32 getCurrentTime() const;

    void setListener(IMoviePlayerListener* listener) { m_listener = listener; }
    void setFadeInDuration(f32 seconds) { m_fadeInTime = seconds; }
    void setFadeOutDuration(f32 seconds) { m_fadeOutTime = seconds; }
    f32 getFadeInDuration() const { return m_fadeInTime; }
    f32 getFadeOutDuration() const { return m_fadeOutTime; }

    // The open movie, or null.
    videoHandle* getHandle() const { return m_handle; }
    bool isOpen() const { return m_handle != nullptr; }
    bool hasPlayed() const { return m_played != 0; }
    bool isFading() const { return m_fading != 0; }
    f32 getDuration() const { return m_duration; }
    // The open movie's volume (linear), 0 without one.
    f32 getVolume() const;

    ZOK_ENGINE_ALLOCATION()

private:
    void startFade(f32 from, f32 to, f32 duration, f32 elapsed);
    void clearFade();

    f32 m_duration;
    videoHandle* m_handle; // owned by the video adapter
    i32 m_fading;
    f32 m_fadeDuration;
    f32 m_fadeElapsed;
    f32 m_fadeStart;
    f32 m_fadeTarget;
    f32 m_fadeInTime;
    f32 m_fadeOutTime;
    i32 m_played;
    IMoviePlayerListener* m_listener;
    // The listener heard "stopped" at the fade-out's start of this movie.
    bool m_stopToldEarly;
};

} // namespace ZOK
