#include "engine/render/picture_workers.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/render/picture_disk_cache.hpp"

namespace eng {

std::string PictureRequest::key() const {
    if (sourceOnly) return asset + "?read";
    if (width == 0 && height == 0) return asset;
    std::string key = asset + '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (part.w > 0)
        key += '+' + std::to_string(part.x) + '+' + std::to_string(part.y) + ':' +
               std::to_string(part.w) + 'x' + std::to_string(part.h);
    return key;
}

void PictureWorkers::forget(const std::string& asset) {
    std::lock_guard lock(mutex_);
    sources_.erase(asset);
}

unsigned PictureWorkers::automaticThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    return std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
#endif
}

PictureWorkers::PictureWorkers(unsigned threads) : maxThreads_(threads) {
    threads_.reserve(threads);
}

void PictureWorkers::startOneIfAllBusy() {
    // Idle threads that were woken but have not taken a request yet still count as idle.
    if (queue_.size() > idle_ && threads_.size() < maxThreads_)
        threads_.emplace_back([this] { work(); });
}

PictureWorkers::~PictureWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker cannot miss it between testing its wait condition and
        // falling asleep.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void PictureWorkers::dropQueuedLocked() {
    for (const PictureRequest& r : queue_) outstanding_.erase(r.key());
    queue_.clear();
}

void PictureWorkers::dropQueued() {
    std::lock_guard lock(mutex_);
    dropQueuedLocked();
}

void PictureWorkers::forgetAll() {
    std::unique_lock lock(mutex_);
    dropQueuedLocked();
    finishedOne_.wait(lock, [&] { return outstanding_.empty(); });
    finished_.clear();
    sources_.clear();
}

void PictureWorkers::setDiskCache(std::shared_ptr<PictureDiskCache> cache) {
    std::lock_guard lock(mutex_);
    disk_ = std::move(cache);
}

void PictureWorkers::request(const PictureRequest& request) {
    {
        std::lock_guard lock(mutex_);
        if (!outstanding_.insert(request.key()).second) return;
        queue_.push_back(request);
        startOneIfAllBusy();
    }
    wake_.notify_one();
}

std::vector<MadePicture> PictureWorkers::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

MadePicture PictureWorkers::waitFor(const PictureRequest& request) {
    const std::string key = request.key();
    std::unique_lock lock(mutex_);
    auto finished = [&] {
        return std::find_if(finished_.begin(), finished_.end(),
                            [&](const MadePicture& m) { return m.key == key; });
    };
    if (finished() == finished_.end()) {
        auto queued = std::find_if(queue_.begin(), queue_.end(),
                                   [&](const PictureRequest& r) { return r.key() == key; });
        bool wasQueued = queued != queue_.end();
        if (wasQueued) queue_.erase(queued);
        // Ahead of the others; one being made already is waited for as it is.
        if (wasQueued || outstanding_.insert(key).second) {
            queue_.push_front(request);
            startOneIfAllBusy();
            wake_.notify_one();
        }
        if (maxThreads_ == 0)
            makeFront(lock);  // the one just put at the front: no thread would make it
        else
            finishedOne_.wait(lock, [&] { return finished() != finished_.end(); });
    }
    auto it = finished();
    MadePicture made = std::move(*it);
    finished_.erase(it);
    return made;
}

std::size_t PictureWorkers::outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_.size();
}

std::size_t PictureWorkers::threadsStarted() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

std::vector<std::string> PictureWorkers::takeDiskNotes() {
    std::lock_guard lock(mutex_);
    return std::exchange(diskNotes_, {});
}

void PictureWorkers::makeFor(std::chrono::steady_clock::duration budget) {
    if (maxThreads_ != 0) return;
    const auto end = std::chrono::steady_clock::now() + budget;
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        makeFront(lock);
        if (std::chrono::steady_clock::now() >= end) break;
    }
}

void PictureWorkers::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (stopping_) {
            // SDL keeps a thread's error text until told; this thread is not SDL's own.
            lock.unlock();
            SDL_TLSCleanup();
            return;
        }
        makeFront(lock);
    }
}

void PictureWorkers::makeFront(std::unique_lock<std::mutex>& lock) {
    PictureRequest request = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    PictureToKeep keep;
    MadePicture made = make(request, keep);
    lock.lock();
    outstanding_.erase(made.key);
    finished_.push_back(std::move(made));
    lock.unlock();
    finishedOne_.notify_all();
    std::string note;
    if (keep.surface) keep.disk->store(keep.digest, *keep.surface, note);
    lock.lock();
    if (!note.empty()) diskNotes_.push_back(std::move(note));
}

std::shared_ptr<const PictureSource> PictureWorkers::sourceOf(const std::string& asset) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = sources_.find(asset); it != sources_.end()) return it->second;
    }
    std::shared_ptr<const PictureSource> source = readPictureSource(asset);
    std::lock_guard lock(mutex_);
    return sources_.emplace(asset, std::move(source)).first->second;
}

MadePicture PictureWorkers::make(const PictureRequest& request, PictureToKeep& keep) {
    MadePicture made{request.key(), request};
    std::shared_ptr<const PictureSource> source = sourceOf(request.asset);
    if (request.sourceOnly) return made;  // its faults are told when a picture of it is made
    if (!source->fault.empty()) {
        made.fault = source->fault;
        return made;
    }
    std::string error;
    if (!source->svg) {
        made.surface = loadBitmap(*source, error);
        made.fault = error;
        made.opaque = made.surface && isOpaque(*made.surface);
        return made;
    }
    std::shared_ptr<PictureDiskCache> disk;
    {
        std::lock_guard lock(mutex_);
        disk = disk_;
    }
    // The text the rasteriser is given says all there is to the picture, tile and size included.
    std::string text = svgTextFor(*source, request.width, request.height, request.part);
    std::uint64_t digest = digestOf(text);
    const int w = request.madeWidth(), h = request.madeHeight();
    if (disk) {
        made.surface = disk->load(digest, w, h, made.diskNote);
        made.fromDisk = made.surface != nullptr;
    }
    if (!made.surface) {
        made.surface = rasteriseSvg(text, w, h, error);
        if (!made.surface)
            made.fault = error;
        else if (disk)
            keep = {disk, digest, made.surface};
    }
    made.opaque = made.surface && isOpaque(*made.surface);
    return made;
}

}  // namespace eng
