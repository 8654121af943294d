#pragma once

// Internal to the logger: the process's one record and the helpers its two halves share.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <time.h>

namespace logger_internal {

constexpr int kBufferSize = 1048576;
// Room kept in the buffer for a line's header and line feed.
constexpr int kHeaderRoom = 128;

// An output descriptor shared by the record and every queued text bound for it: a file is closed only
// after its last text was written, even when a rotation has moved the logger on to a new file.
class LogDescriptor {
public:
    LogDescriptor(int fd, bool is_file) : fd(fd), is_file(is_file) {}
    ~LogDescriptor();
    LogDescriptor(const LogDescriptor&) = delete;
    LogDescriptor& operator=(const LogDescriptor&) = delete;

    const int fd;
    const bool is_file; // false for the standard error stream, which is never synchronised or closed
};
using DescriptorHandle = std::shared_ptr<LogDescriptor>;

DescriptorHandle standard_error();

struct LogEntry {
    std::string text;
    DescriptorHandle out;
};

struct LogContext {
    DescriptorHandle out = standard_error();
    int rotate_cycle = 3;
    char* base_path = nullptr;
    char* filename_prefix = nullptr;
    char* buffer_start = nullptr;
    char* write_pos = nullptr;
    pthread_mutex_t buffer_lock;
    bool buffered = false;
    bool write_through = false;
    pthread_t writer;
    std::deque<LogEntry> queue;
    pthread_mutex_t queue_lock;
    pthread_cond_t queue_signal;
    bool stop = false;
    // Held while a text is written, taken under the queue lock: a text reaches the file in the order it
    // left the queue, whichever thread writes it.
    std::mutex write_lock;
};

// Set between a successful log_init and log_fini; the level threshold.
extern std::atomic<bool> g_started;
extern std::atomic<int> g_threshold;

// The running logger's record (null when not started) and the rotation period of its current file,
// which the buffer lock guards.
extern LogContext* g_context;
extern int g_period;

// "<what> fail, errno: <err>, error info: <description>" on the standard error stream.
void report_failure(const char* what, int err, bool line_feed);

// Writes "log module may be not init!" when the logger is not running.
bool not_started();

void lock_buffer(LogContext* context);
void unlock_buffer(LogContext* context);

// The time of day through the clock hook, and its local time.
void local_now(struct timeval* now, struct tm* local);

// The value a rotation cycle compares: minute, hour or day of the year; -1 for no cycle.
int period_of(int cycle, const struct tm& local);

// Hands the buffered text over: queued for the writer, or written at once when the logger writes
// through. The caller holds the buffer lock.
void log_flush_buffer(LogContext* context);

// Writes `length` bytes of `text` with one write call; a short write is reported on the standard error
// stream.
void write_text(int fd, const char* text, size_t length);

// Opens "<base>/log/<prefix>.log" for appending into `fd`, making the "log" folder when missing. 0, or
// the error number after reporting what failed.
int open_log_file(const char* base_path, const char* filename_prefix, int* fd);

} // namespace logger_internal
