#pragma once
// Makes sprite pictures on background threads, so that the render thread
// never rasterises: it asks for pictures ahead (the next scene's) or as it
// meets them, takes the finished ones each frame and makes textures of them.
// Where there are no threads (a browser page built without them), the frame
// loop makes the queued pictures itself, a slice of each frame's time.
// Each asset's file is read and checked once; a disk cache, when given, keeps
// rasterised SVGs between runs, written after the picture is handed over so
// that no frame waits on the disk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/picture_source.hpp"
#include "engine/render/sdl_ptr.hpp"

namespace eng {

class PictureDiskCache;

// A picture of an asset at a drawn size in pixels (0 x 0 for a bitmap, made at
// its own), or one tile of it (part, in the picture's pixels; empty: the whole);
// or, with sourceOnly, only its file read and checked, the part of making any
// picture of it that does not depend on the size.
struct PictureRequest {
    std::string asset;
    int width = 0, height = 0;
    PicturePart part;
    bool sourceOnly = false;
    std::string key() const;
    // What is made: the part's size, or the whole picture's.
    int madeWidth() const { return part.w > 0 ? part.w : width; }
    int madeHeight() const { return part.h > 0 ? part.h : height; }
};

struct MadePicture {
    std::string key;
    PictureRequest request;
    // Null when it could not be made. Shared with the worker while it writes the picture to the
    // disk cache, which it does after handing it over.
    std::shared_ptr<SDL_Surface> surface;
    std::string fault;      // why not, for the log
    std::string diskNote;   // a disk cache entry or folder that had to be ignored, for the log
    bool fromDisk = false;  // read back from the disk cache
    bool opaque = false;    // every pixel fully opaque: it can be copied without blending
};

// A picture rasterised and handed over, still to be written to the disk cache.
struct PictureToKeep {
    std::shared_ptr<PictureDiskCache> disk;
    std::uint64_t digest = 0;
    std::shared_ptr<const SDL_Surface> surface;
};

class PictureWorkers {
  public:
    // How many threads make pictures: one fewer than the processors, from 1 to 4; none in a
    // browser build without threads.
    static unsigned automaticThreads();
    // At most that many threads, each started when a picture is asked for and
    // no idle one is left to take it (a run that draws nothing starts none); 0 makes none: the
    // pictures are then made by makeFor() and waitFor().
    explicit PictureWorkers(unsigned threads = automaticThreads());
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // Drops what is queued, waits for what is being made, forgets every file read.
    void forgetAll();
    // Drops what is queued and not being made yet.
    void dropQueued();
    void setDiskCache(std::shared_ptr<PictureDiskCache> cache);

    // Queues a picture; nothing happens when it is queued or being made already.
    void request(const PictureRequest& request);
    // The pictures finished since the last call.
    std::vector<MadePicture> takeFinished();
    // Blocks until that picture is finished (queued first, ahead of the others); finished
    // pictures of other requests stay for takeFinished.
    MadePicture waitFor(const PictureRequest& request);
    // Reads the asset's file again the next time a picture of it is made (it changed on disk).
    void forget(const std::string& asset);
    // Without threads, makes queued pictures in order until budget has passed, at least one
    // when any is queued; with threads, nothing.
    void makeFor(std::chrono::steady_clock::duration budget);
    // Requests queued or being made.
    std::size_t outstanding() const;
    // Threads started so far.
    std::size_t threadsStarted() const;
    // Lines for the log from disk cache writes since the last call (a folder given up).
    std::vector<std::string> takeDiskNotes();

  private:
    void work();
    // Starts another thread when more is queued than idle threads can take; lock held.
    void startOneIfAllBusy();
    void dropQueuedLocked();  // lock held
    // Makes the picture at the front of the queue; lock held on entry and on return.
    void makeFront(std::unique_lock<std::mutex>& lock);
    // The picture; what is to be written to the disk cache goes to keep.
    MadePicture make(const PictureRequest& request, PictureToKeep& keep);
    std::shared_ptr<const PictureSource> sourceOf(const std::string& asset);

    mutable std::mutex mutex_;
    std::condition_variable wake_, finishedOne_;
    std::deque<PictureRequest> queue_;
    std::unordered_set<std::string> outstanding_;  // keys queued or being made
    std::vector<MadePicture> finished_;
    std::vector<std::string> diskNotes_;
    std::unordered_map<std::string, std::shared_ptr<const PictureSource>> sources_;
    std::shared_ptr<PictureDiskCache> disk_;
    bool stopping_ = false;
    const unsigned maxThreads_;
    unsigned idle_ = 0;  // threads waiting for a request
    std::vector<std::thread> threads_;
};

}  // namespace eng
