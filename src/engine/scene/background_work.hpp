#pragma once
/// Work that another thread is doing for the game: a transfer, a load, a queued callback. While
/// any is under way, a host that runs frames faster than real time (the scripted player) keeps
/// to real time, so the game sees the work take as long as it would for a player.
///
///     tasks.run([job = engine::BackgroundWork()] { fetch(); });   // counted until it ends
namespace engine {

class BackgroundWork {
public:
    /// Counts one piece of work from now until this is destroyed.
    BackgroundWork();
    ~BackgroundWork();
    /// The moved-from one no longer counts.
    BackgroundWork(BackgroundWork&& other) noexcept;
    BackgroundWork& operator=(BackgroundWork&& other) noexcept;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Pieces of work counted now, on every thread.
    static int underWay();

private:
    bool counted_ = true;
};

}  // namespace engine
