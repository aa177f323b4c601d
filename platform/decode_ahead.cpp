#include "decode_ahead.h"

#ifndef __EMSCRIPTEN__
#ifdef __GLIBC__
#include <malloc.h>
#endif
#endif

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include "ahead_results.h"

namespace {

enum class JobState { kQueued, kRunning, kDone };

struct Job {
    AheadKind kind;
    const uint8_t* data;
    size_t length;
    JobState state = JobState::kQueued;
    AheadResult result;
};

struct Ahead {
    std::mutex mutex;
    std::condition_variable changed;
    std::list<Job> jobs;  // a list: a running job keeps its place while others come and go
    std::thread worker;
    bool working = false;
    // The program's end stops the worker (ShutdownPlatform). A program ended
    // through exit() before that (Xlib ends one so on an X error) still sees
    // it out here: jobs not begun are dropped and the one running finishes,
    // where destroying a thread still joinable would abort the program.
    ~Ahead() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.remove_if([](const Job& job) { return job.state == JobState::kQueued; });
        }
        if (worker.joinable()) worker.join();
    }
};

Ahead ahead;

void Make(Job& job) {
    AheadResult& result = job.result;
    switch (job.kind) {
        case AheadKind::kPicture: result.ok = DecodeSpritePixels(job.data, job.length, result.sprite, result.error); break;
        case AheadKind::kModule:
            result.module = ReadModule(job.data, job.length);
            result.ok = result.module != nullptr;
            break;
        case AheadKind::kSample:
            result.chunk = ReadSample(job.data, job.length, result.error);
            result.ok = result.chunk != nullptr;
            break;
        case AheadKind::kFontLookup:
            PrepareFontLookup();
            result.ok = true;
            break;
    }
}

void Release(AheadResult& result) {
    if (result.module) ReleaseReadModule(result.module);
    if (result.chunk) ReleaseReadSample(result.chunk);
    result = AheadResult{};
}

// Makes a job that has not begun, with the lock let go meanwhile, on
// whichever thread comes to it first: the worker or a thread taking it.
void MakeQueued(Job& job, std::unique_lock<std::mutex>& lock) {
    job.state = JobState::kRunning;
    lock.unlock();
    Make(job);
    lock.lock();
    job.state = JobState::kDone;
    ahead.changed.notify_all();
}

// Runs the queued jobs in order and ends when there are none.
void Work() {
    std::unique_lock<std::mutex> lock(ahead.mutex);
    for (;;) {
        Job* next = nullptr;
        for (Job& job : ahead.jobs)
            if (job.state == JobState::kQueued) {
                next = &job;
                break;
            }
        if (!next) {
            ahead.working = false;
            return;
        }
        MakeQueued(*next, lock);
    }
}

void Queue(AheadKind kind, const uint8_t* data, size_t length) {
#ifdef __EMSCRIPTEN__
    // The page's build has no threads; everything is decoded when it is used.
    return;
#endif
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(ahead.mutex);
        ahead.jobs.push_back(Job{kind, data, length, JobState::kQueued, AheadResult{}});
        start = !ahead.working;
        ahead.working = true;
    }
    if (!start) return;
#ifdef __GLIBC__
    // One heap for both threads: what the worker decodes is kept and freed by
    // the game, and a heap of the worker's own would keep that memory out of
    // the game's reach for good.
    static const bool oneHeap = mallopt(M_ARENA_MAX, 1) == 1;
    (void)oneHeap;
#endif
    // The last worker has said it is done; it only has to be seen out.
    if (ahead.worker.joinable()) ahead.worker.join();
    ahead.worker = std::thread(Work);
}

}  // namespace

void DecodeAhead(AheadKind kind, const uint8_t* data, size_t length) {
    if (!data || length == 0 || kind == AheadKind::kFontLookup) return;
    if (kind != AheadKind::kPicture && !SoundIsOpen()) return;
    Queue(kind, data, length);
}

// Taken by the text service before it first asks fontconfig anything.
void PrepareFontLookupAhead() { Queue(AheadKind::kFontLookup, nullptr, 0); }

AheadResult TakeAhead(AheadKind kind, const uint8_t* data) {
    std::unique_lock<std::mutex> lock(ahead.mutex);
    for (auto it = ahead.jobs.begin(); it != ahead.jobs.end(); ++it) {
        if (it->kind != kind || it->data != data) continue;
        // Not begun yet: the worker is busy with earlier jobs, so this thread
        // makes it itself rather than wait idle, and both work at once.
        if (it->state == JobState::kQueued) MakeQueued(*it, lock);
        ahead.changed.wait(lock, [&] { return it->state == JobState::kDone; });
        AheadResult result = std::move(it->result);
        result.found = true;
        ahead.jobs.erase(it);
        return result;
    }
    return AheadResult{};
}

void StopDecodingAhead() {
    {
        std::unique_lock<std::mutex> lock(ahead.mutex);
        ahead.jobs.remove_if([](const Job& job) { return job.state == JobState::kQueued; });
        ahead.changed.wait(lock, [] {
            for (const Job& job : ahead.jobs)
                if (job.state != JobState::kDone) return false;
            return true;
        });
        for (Job& job : ahead.jobs) Release(job.result);
        ahead.jobs.clear();
    }
    if (ahead.worker.joinable()) ahead.worker.join();
}
