#include "log/logger.h"

#include "log/LogContext.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace logger_internal;

namespace logger_internal {

void log_flush_buffer(LogContext* context)
{
    if (context->write_pos == context->buffer_start)
        return;
    if (context->write_through) {
        // Texts queued before the logger wrote through go first, then this one, all on this thread.
        std::deque<LogEntry> earlier;
        pthread_mutex_lock(&context->queue_lock);
        earlier.swap(context->queue);
        const std::lock_guard<std::mutex> writing(context->write_lock);
        pthread_mutex_unlock(&context->queue_lock);
        for (const LogEntry& entry : earlier)
            write_text(entry.out->fd, entry.text.data(), entry.text.size());
        write_text(context->out->fd, context->buffer_start, context->write_pos - context->buffer_start);
        context->write_pos = context->buffer_start;
        return;
    }
    LogEntry entry{std::string(context->buffer_start, context->write_pos), context->out};
    pthread_mutex_lock(&context->queue_lock);
    context->queue.push_back(std::move(entry));
    context->write_pos = context->buffer_start;
    pthread_cond_signal(&context->queue_signal);
    pthread_mutex_unlock(&context->queue_lock);
}

} // namespace logger_internal

namespace {

constexpr int kTextArea = 2048;
constexpr int kPathSize = 512;

int format_header(char* at, size_t room, const struct timeval& now, const struct tm& local, const char* level_name,
                  const char* file, const char* function, int line)
{
    const char* slash = strrchr(file, '/');
    const int length = snprintf(at, room, "[%04d-%02d-%02d %02d:%02d:%02d:%03ld] [tid=%d] [%s::%s:%d] %s - ",
                                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec, static_cast<long>(now.tv_usec) / 1000, static_cast<int>(getpid()),
                                slash ? slash + 1 : file, function, line, level_name);
    return std::max(length, 0);
}

// Header, text and line feed at the write position. The room check before it keeps 128 bytes for the
// header; a longer header near the end of the buffer moves the line to a fresh buffer instead of
// running past its end.
void append_line(LogContext* context, const char* level_name, const struct timeval& now, const struct tm& local,
                 const char* file, const char* function, int line, const char* text, size_t length)
{
    char* const end = context->buffer_start + kBufferSize;
    size_t room = end - context->write_pos;
    size_t header = format_header(context->write_pos, room, now, local, level_name, file, function, line);
    if (header + length + 1 > room && context->write_pos != context->buffer_start) {
        log_flush_buffer(context);
        room = kBufferSize;
        header = format_header(context->write_pos, room, now, local, level_name, file, function, line);
    }
    header = std::min(header, room - length - 1);
    memcpy(context->write_pos + header, text, length);
    context->write_pos[header + length] = '\n';
    context->write_pos += header + length + 1;
}

// Day of the month of day-of-year `yday`: this year's, or last year's when it lies after today.
int ended_day_of_month(const struct tm& local, int yday)
{
    struct tm day = {};
    day.tm_year = local.tm_year - (yday > local.tm_yday ? 1 : 0);
    day.tm_mday = yday + 1;
    day.tm_hour = 12;
    const time_t normalised = timegm(&day);
    struct tm result;
    gmtime_r(&normalised, &result);
    return result.tm_mday;
}

void rotation_suffix(char* suffix, size_t size, int cycle, const struct tm& local, int ended)
{
    const int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1;
    if (cycle == 1)
        snprintf(suffix, size, "%04d%02d%02d-%02d%02d", year, month, local.tm_mday, local.tm_hour, ended);
    else if (cycle == 2)
        snprintf(suffix, size, "%04d%02d%02d-%02d", year, month, local.tm_mday, ended);
    else
        snprintf(suffix, size, "%04d%02d%02d", year, month, ended_day_of_month(local, ended));
}

// Moves `from` to `to` unless `to` exists: an older rotated log is never replaced.
int rename_without_replacing(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // File systems without the no-replace flag: a hard link refuses an existing target just the same.
    if (link(from, to) != 0)
        return -1;
    unlink(from);
    return 0;
}

// A log file removed, renamed or replaced since it was opened is opened again under its name, the
// folder made again when missing: lines keep reaching the file the logger was given, not a file
// nobody can find any more. Text still in the buffer goes to the new file.
void follow_file_name(LogContext* context)
{
    if (!context->out->is_file || !context->base_path)
        return;
    char path[kPathSize];
    snprintf(path, sizeof path, "%s/log/%s.log", context->base_path, context->filename_prefix);
    struct stat opened;
    struct stat named;
    if (fstat(context->out->fd, &opened) == 0 && stat(path, &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino)
        return;
    int fd = -1;
    if (open_log_file(context->base_path, context->filename_prefix, &fd) == 0)
        context->out = std::make_shared<LogDescriptor>(fd, true);
}

// The caller has queued the buffer: those texts stay bound to the old file whatever happens here.
void rotate(LogContext* context, const struct tm& local)
{
    char suffix[64];
    char current[kPathSize];
    char rotated[kPathSize];
    char what[kPathSize * 2];
    rotation_suffix(suffix, sizeof suffix, context->rotate_cycle, local, g_period);
    snprintf(current, sizeof current, "%s/log/%s.log", context->base_path, context->filename_prefix);
    snprintf(rotated, sizeof rotated, "%s/log/%s.%s.log", context->base_path, context->filename_prefix, suffix);
    if (rename_without_replacing(current, rotated) != 0) {
        const int err = errno;
        snprintf(what, sizeof what, "rename log file \"%s\"", current);
        report_failure(what, err, false);
        return;
    }
    const int fd = open(current, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        snprintf(what, sizeof what, "open log file \"%s\" to write", current);
        report_failure(what, err, false);
        return;
    }
    context->out = std::make_shared<LogDescriptor>(fd, true);
}

} // namespace

int log_write(int level, const char* level_name, bool flush_now, const char* file, const char* function, int line,
              const char* format, ...)
{
    if (!g_started) {
        fputs("log module may be not init!\n", stderr);
        return 1;
    }
    if (level > g_threshold)
        return 0;
    char text[kTextArea];
    va_list arguments;
    va_start(arguments, format);
    const int formatted = vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    const long long needed = static_cast<long long>(formatted) + kHeaderRoom;
    if (needed > kBufferSize) {
        fprintf(stderr, "file: %s, line: %d, log buff size: %d < log text length: %lld ", __FILE__, __LINE__,
                kBufferSize, needed);
        return 1;
    }
    const size_t length = std::clamp(formatted, 0, kTextArea - 1);

    LogContext* context = g_context;
    lock_buffer(context);
    follow_file_name(context);
    struct timeval now;
    struct tm local;
    local_now(&now, &local);
    if (context->write_pos - context->buffer_start + static_cast<long>(length) + kHeaderRoom > kBufferSize)
        log_flush_buffer(context);
    append_line(context, level_name, now, local, file, function, line, text, length);
    if (!context->buffered || flush_now)
        log_flush_buffer(context);

    const int period = period_of(context->rotate_cycle, local);
    if (period != g_period && context->out->is_file && context->rotate_cycle != 0) {
        log_flush_buffer(context);
        rotate(context, local);
    }
    g_period = period;
    unlock_buffer(context);
    return 0;
}
