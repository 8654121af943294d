/*
 * Runs one logger per process around a shared LogContext. log_init allocates the context, its
 * buffer and locks, starts a detached writer thread and waits for it to report running, and only
 * then publishes the context through g_context and g_started. The writer pops LogEntry records
 * from the context's queue and writes each one to its own descriptor, synchronising files.
 * log_fini clears g_started, sets the stop flag and waits on the handshake until the writer has
 * left. It then writes what remains itself and frees the context. Every failure is printed to the
 * standard error stream with its errno text, and none ends the program.
 */
#include "log/logger.h"

#include "log/LogContext.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unistd.h>

namespace logger_internal {

// Null outside a running logger; it is set only after the writer is running and cleared just
// before the context is deleted.
LogContext* g_context = nullptr;
// Holds the period_of value for the current time under the context's cycle, or -1 when the cycle
// selects no period.
int g_period = -1;
// Set last in log_init and cleared first in log_fini; the exchange there lets only one caller
// carry out the shutdown.
std::atomic<bool> g_started{false};
// Each log_init resets this to 6.
std::atomic<int> g_threshold{6};

namespace {

// Read by local_now without a lock, so it must not change while a logger runs.
log_clock_fn g_clock = nullptr;

// Made once per process and never destroyed: the writer of one start/stop cycle may still be inside
// its last unlock when the next log_init begins, so re-creating them there would be undefined.
pthread_mutex_t g_handshake_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_handshake_signal = PTHREAD_COND_INITIALIZER;
// Guarded by g_handshake_lock. The writer sets it true before its loop and false as its last act.
bool g_writer_running = false;

// Broadcasting wakes every waiter, whether it is waiting for true or for false.
void set_writer_running(bool running)
{
    pthread_mutex_lock(&g_handshake_lock);
    g_writer_running = running;
    pthread_cond_broadcast(&g_handshake_signal);
    pthread_mutex_unlock(&g_handshake_lock);
}

// The loop returns at once if the state is already reached, so a writer that reported before the
// wait began is not missed; it also absorbs spurious wakeups.
void wait_for_writer(bool running)
{
    pthread_mutex_lock(&g_handshake_lock);
    while (g_writer_running != running)
        pthread_cond_wait(&g_handshake_signal, &g_handshake_lock);
    pthread_mutex_unlock(&g_handshake_lock);
}

// "file: <this file>, line: <line>, call <call> fail, ...": failures inside the running logger.
void report_call_failure(const char* call, int line, int err, bool line_feed)
{
    // Longer text is cut by snprintf to fit the buffer.
    char what[256];
    snprintf(what, sizeof what, "file: %s, line: %d, call %s", __FILE__, line, call);
    report_failure(what, err, line_feed);
}

// Only files are synchronised, so descriptors made by standard_error are written but never passed
// to fsync. A failing fsync without errno is reported as EIO.
void write_entry(const LogEntry& entry)
{
    write_text(entry.out->fd, entry.text.data(), entry.text.size());
    if (entry.out->is_file && fsync(entry.out->fd) != 0)
        report_call_failure("fsync", __LINE__, errno ? errno : EIO, true);
}

// Reporting running before the loop is what lets start_writer return only once this thread exists.
void* log_thread_main(void* argument)
{
    auto* context = static_cast<LogContext*>(argument);
    set_writer_running(true);
    bool stop = false;
    while (!stop) {
        LogEntry entry;
        pthread_mutex_lock(&context->queue_lock);
        while (context->queue.empty() && !context->stop)
            pthread_cond_wait(&context->queue_signal, &context->queue_lock);
        // Stop is read under queue_lock. If stop is set while entries remain, one more entry is
        // popped and written before the loop ends, and the rest are left for log_fini.
        stop = context->stop;
        // The write lock is taken before queue_lock is dropped and released only at the end of the
        // iteration, after write_entry. A thread holding write_lock therefore knows that no popped
        // entry is still unwritten.
        std::unique_lock<std::mutex> writing(context->write_lock, std::defer_lock);
        if (!context->queue.empty()) {
            entry = std::move(context->queue.front());
            context->queue.pop_front();
            writing.lock();
        }
        pthread_mutex_unlock(&context->queue_lock);
        // The entry's out is null when nothing was popped, that is, when stop was found with an
        // empty queue.
        if (entry.out)
            write_entry(entry);
    }
    // Past this point the record may be freed at any moment: touch nothing of it.
    set_writer_running(false);
    return nullptr;
}

// On any failure the locks already made are destroyed, so the caller has nothing to undo. The
// return value is 0 or the pthread error.
int make_locks(LogContext* context)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_NORMAL);
    int err = pthread_mutex_init(&context->buffer_lock, &attributes);
    pthread_mutexattr_destroy(&attributes);
    if (err == 0) {
        err = pthread_mutex_init(&context->queue_lock, nullptr);
        if (err != 0)
            pthread_mutex_destroy(&context->buffer_lock);
    }
    if (err != 0) {
        report_failure("call pthread_mutex_init", err, false);
        return err;
    }
    err = pthread_cond_init(&context->queue_signal, nullptr);
    if (err != 0) {
        report_failure("call pthread_cond_init", err, false);
        pthread_mutex_destroy(&context->queue_lock);
        pthread_mutex_destroy(&context->buffer_lock);
    }
    return err;
}

void destroy_locks(LogContext* context)
{
    pthread_cond_destroy(&context->queue_signal);
    pthread_mutex_destroy(&context->queue_lock);
    pthread_mutex_destroy(&context->buffer_lock);
}

// The thread is detached and never joined; the handshake flag is how log_fini learns that it has
// finished.
int start_writer(LogContext* context)
{
    const int err = pthread_create(&context->writer, nullptr, log_thread_main, context);
    if (err != 0) {
        report_failure("call pthread_create", err, false);
        return err;
    }
    pthread_detach(context->writer);
    wait_for_writer(true);
    return 0;
}

} // namespace

// errno is cleared first so that a short write that sets no errno is reported as EIO. For example,
// 60 of 100 bytes written gives EIO, and the remainder is not retried.
void write_text(int fd, const char* text, size_t length)
{
    errno = 0;
    const ssize_t written = write(fd, text, length);
    if (written != static_cast<ssize_t>(length))
        report_call_failure("write", __LINE__, written < 0 && errno ? errno : EIO, true);
}

// Prints a warning and returns true when no logger runs.
bool not_started()
{
    if (g_started)
        return false;
    fputs("log module may be not init!\n", stderr);
    return true;
}

// Only files are closed, so the standard error descriptor stays open when its handle goes away.
LogDescriptor::~LogDescriptor()
{
    if (is_file)
        close(fd);
}

DescriptorHandle standard_error()
{
    return std::make_shared<LogDescriptor>(STDERR_FILENO, false);
}

// With err 0 a fixed text is used instead of strerror_r. The line feed is added only on request.
void report_failure(const char* what, int err, bool line_feed)
{
    char description[256];
    const char* info = err ? strerror_r(err, description, sizeof description) : "Unkown error";
    fprintf(stderr, "%s fail, errno: %d, error info: %s%s", what, err, info, line_feed ? "\n" : "");
}

// Failures are printed, not returned; the caller carries on as if the lock were held.
void lock_buffer(LogContext* context)
{
    if (const int err = pthread_mutex_lock(&context->buffer_lock))
        report_call_failure("pthread_mutex_lock", __LINE__, err, false);
}

void unlock_buffer(LogContext* context)
{
    if (const int err = pthread_mutex_unlock(&context->buffer_lock))
        report_call_failure("pthread_mutex_unlock", __LINE__, err, false);
}

void local_now(struct timeval* now, struct tm* local)
{
    if (g_clock)
        g_clock(now);
    else
        gettimeofday(now, nullptr);
    const time_t seconds = now->tv_sec;
    localtime_r(&seconds, local);
}

// Cycle 1 gives the minute, 2 the hour and 3 the day of the year; any other cycle gives -1. For
// example, at 14:05 cycle 2 yields 14.
int period_of(int cycle, const struct tm& local)
{
    switch (cycle) {
    case 1:
        return local.tm_min;
    case 2:
        return local.tm_hour;
    case 3:
        return local.tm_yday;
    default:
        return -1;
    }
}

} // namespace logger_internal

using namespace logger_internal;

// Each failure undoes what was built, in reverse order. The context is published only after the
// writer runs, so no other call sees it half made.
int log_init()
{
    if (g_started) {
        fputs("logger module has already been init!!\n", stderr);
        return 1;
    }
    errno = 0;
    // nothrow new turns a failed allocation into a reported error number, ENOMEM when errno is 0.
    auto* context = new (std::nothrow) LogContext;
    char what[64];
    if (!context) {
        const int err = errno;
        snprintf(what, sizeof what, "malloc %lu bytes", sizeof(LogContext));
        report_failure(what, err, false);
        return err ? err : ENOMEM;
    }
    g_threshold = 6;
    errno = 0;
    context->buffer_start = static_cast<char*>(malloc(kBufferSize));
    if (!context->buffer_start) {
        const int err = errno;
        snprintf(what, sizeof what, "malloc %d bytes", kBufferSize);
        report_failure(what, err, false);
        delete context;
        return err ? err : ENOMEM;
    }
    context->write_pos = context->buffer_start;
    int err = make_locks(context);
    if (err == 0) {
        err = start_writer(context);
        if (err != 0)
            destroy_locks(context);
    }
    if (err != 0) {
        free(context->buffer_start);
        delete context;
        return err;
    }
    struct timeval now;
    struct tm local;
    local_now(&now, &local);
    // The starting period follows the context's default rotate_cycle.
    g_period = period_of(context->rotate_cycle, local);
    g_context = context;
    g_started = true;
    return 0;
}

// The buffer lock is held from here until just before it is destroyed, so no caller can write into
// the buffer while it is drained and freed.
void log_fini()
{
    if (!g_started.exchange(false))
        return;
    LogContext* context = g_context;
    lock_buffer(context);
    pthread_mutex_lock(&context->queue_lock);
    context->stop = true;
    pthread_cond_signal(&context->queue_signal);
    pthread_mutex_unlock(&context->queue_lock);
    // After this wait the writer touches nothing, and the context belongs to this thread alone.
    wait_for_writer(false);

    // The writer is gone: what it left is written here, each text to the file it was queued for.
    if (context->write_pos != context->buffer_start)
        context->queue.push_back({std::string(context->buffer_start, context->write_pos), context->out});
    for (const LogEntry& entry : context->queue) {
        // Each entry is written unsynchronised and any failure is ignored.
        const ssize_t written = write(entry.out->fd, entry.text.data(), entry.text.size());
        (void)written;
    }
    context->queue.clear();
    // Replacing the handle drops this context's reference to the log file's descriptor.
    context->out = standard_error();

    pthread_cond_destroy(&context->queue_signal);
    pthread_mutex_destroy(&context->queue_lock);
    free(context->base_path);
    free(context->filename_prefix);
    free(context->buffer_start);
    // The mutex is unlocked before pthread_mutex_destroy, because destroying a locked mutex is
    // undefined.
    unlock_buffer(context);
    pthread_mutex_destroy(&context->buffer_lock);
    g_context = nullptr;
    delete context;
}

bool log_started()
{
    return g_started;
}

void log_set_clock(log_clock_fn clock)
{
    g_clock = clock;
}
