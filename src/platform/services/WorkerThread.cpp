/*
 * Each worker adds itself to a process-wide list guarded by a mutex before its thread starts, and
 * leaves the list only after joining, so joinAll reaches every worker still registered. finished_
 * turns true only once the body has returned.
 */
#include "platform/services/WorkerThread.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

namespace {

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::vector<WorkerThread*>& registry()
{
    static std::vector<WorkerThread*> all;
    return all;
}

} // namespace

WorkerThread::WorkerThread(std::function<void()> body)
{
    {
        std::lock_guard lock(registryMutex());
        // Registered before the thread starts, so joinAll cannot miss a body that is already
        // running.
        registry().push_back(this);
    }
    thread_ = std::thread([this, body = std::move(body)] {
        body();
        finished_.store(true);
    });
}

WorkerThread::~WorkerThread()
{
    join();
    std::lock_guard lock(registryMutex());
    std::erase(registry(), this);
}

void WorkerThread::join()
{
    // When a worker's own body destroys or joins it, the join is skipped, because std::thread
    // cannot join its own thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void WorkerThread::joinAll()
{
    std::vector<WorkerThread*> running;
    {
        std::lock_guard lock(registryMutex());
        // Joins run on a copy, outside the lock, so a body that makes or destroys a worker (which
        // takes the lock) does not block against the join.
        running = registry();
    }
    for (WorkerThread* worker : running)
        worker->join();
}

} // namespace platform
