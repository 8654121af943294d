#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace platform {

// A background thread that runs one function. It joins on destruction, and the application joins
// every running worker before it exits, so no work is cut short.
class WorkerThread {
public:
    explicit WorkerThread(std::function<void()> body);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool isFinished() const { return finished_.load(); }
    void join();

    // Joins every worker thread still alive.
    static void joinAll();

private:
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace platform
