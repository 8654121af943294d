/*
 * Changes the running logger's settings and opens its log file. Each public setter returns 1 with
 * a message when the logger isn't started or the argument is null or unknown. Settings the writer
 * reads change only under the buffer lock: the cycle, the period, the mode flags, the output and
 * the names. log_set_file opens and checks the file before taking the lock, then copies the names
 * into 256-byte buffers allocated on first use and swaps in the shared descriptor, so texts
 * already queued keep their old one.
 */
#include "log/logger.h"

#include "log/LogContext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace logger_internal;

namespace {

constexpr int kNameSize = 256;
constexpr int kLongestFileName = 255;

struct LevelName {
    int level;
    const char* name;
    const char* alternative;
};

// Levels run from 7 for the most detail to 0; log_write keeps a message whose level is at most the
// threshold.
constexpr LevelName kLevels[] = {
    {7, "DEBUG", "LOG_DEBUG"}, {6, "INFO", "LOG_INFO"}, {5, "NOTICE", "LOG_NOTICE"}, {4, "WARN", "LOG_WARNING"},
    {3, "ERR", "LOG_ERR"},     {2, "CRIT", "LOG_CRIT"}, {1, "ALERT", "LOG_ALERT"},   {0, "EMERG", "LOG_EMERG"},
};

struct CycleName {
    int cycle;
    const char* name;
};

constexpr CycleName kCycles[] = {{0, "NONE"}, {1, "M"}, {2, "H"}, {3, "D"}};

// Allocates one of the two 256-byte name copies the first time it is needed.
int allocate_name(char** name)
{
    if (*name)
        return 0;
    // errno is cleared first, so a failure that sets no error number is still reported as ENOMEM.
    errno = 0;
    *name = static_cast<char*>(malloc(kNameSize));
    if (*name)
        return 0;
    const int err = errno;
    char what[64];
    snprintf(what, sizeof what, "malloc %d bytes", kNameSize);
    report_failure(what, err, false);
    return err ? err : ENOMEM;
}

} // namespace

namespace logger_internal {

int open_log_file(const char* base_path, const char* filename_prefix, int* fd)
{
    char folder[kNameSize * 2];
    char path[kNameSize * 2];
    char what[kNameSize * 3];
    snprintf(folder, sizeof folder, "%s/log", base_path);
    // log_set_file keeps base plus prefix plus 9 within 255 bytes, so these paths fit their
    // 512-byte arrays.
    snprintf(path, sizeof path, "%s/log/%s.log", base_path, filename_prefix);
    // The log tells what the user did: the folder and the file are the user's alone, and neither is
    // taken through a link or from another user, who could read it or point it at another file.
    if (mkdir(folder, 0700) != 0 && errno != EEXIST) {
        const int err = errno;
        snprintf(what, sizeof what, "mkdir \"%s\"", folder);
        report_failure(what, err, false);
        return err ? err : 1;
    }
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    int err = dir < 0 ? errno : 0;
    // The folder must be owned by the effective user; any mode other than 0700 is tightened, and a
    // failed check or change becomes EPERM.
    if (dir >= 0 && (fstat(dir, &info) != 0 || info.st_uid != geteuid() ||
                     ((info.st_mode & 07777) != 0700 && fchmod(dir, 0700) != 0)))
        err = EPERM;
    if (err != 0) {
        if (dir >= 0)
            close(dir);
        snprintf(what, sizeof what, "mkdir \"%s\"", folder);
        report_failure(what, err, false);
        return err;
    }
    char name[kNameSize * 2];
    snprintf(name, sizeof name, "%s.log", filename_prefix);
    *fd = openat(dir, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    err = *fd < 0 ? errno : 0;
    close(dir);
    // The file must be a regular file owned by the effective user with mode 0600, set when
    // different; otherwise it is closed and EPERM is reported.
    if (*fd >= 0 && (fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
                     ((info.st_mode & 07777) != 0600 && fchmod(*fd, 0600) != 0))) {
        close(*fd);
        *fd = -1;
        err = EPERM;
    }
    if (*fd < 0) {
        snprintf(what, sizeof what, "open log file \"%s\" to write", path);
        report_failure(what, err, false);
        return err ? err : EACCES;
    }
    return 0;
}

} // namespace logger_internal

int log_set_level(const char* name)
{
    if (not_started())
        return 1;
    if (!name) {
        fputs("log level can not be empty\n", stderr);
        return 1;
    }
    for (const LevelName& entry : kLevels) {
        // Matching is case-insensitive on the short name as a prefix, so "warning" or
        // "Information" match too; the long form must match exactly.
        if (strncasecmp(name, entry.name, strlen(entry.name)) == 0 || strcmp(name, entry.alternative) == 0) {
            g_threshold = entry.level;
            return 0;
        }
    }
    fprintf(stderr, "invalid log level \"%s\"\n", name);
    return 1;
}

int log_set_rotate_cycle(const char* name)
{
    if (not_started())
        return 1;
    if (!name) {
        fputs("log rotate cycle can not be empty\n", stderr);
        return 1;
    }
    for (const CycleName& entry : kCycles) {
        if (strcasecmp(name, entry.name) == 0) {
            struct timeval now;
            struct tm local;
            // The period is recomputed for the new cycle under the same lock, so the next write
            // compares against it instead of rotating at once.
            lock_buffer(g_context);
            g_context->rotate_cycle = entry.cycle;
            local_now(&now, &local);
            g_period = period_of(entry.cycle, local);
            unlock_buffer(g_context);
            return 0;
        }
    }
    fprintf(stderr, "invalid log rotate cycle \"%s\"\n", name);
    return 1;
}

int log_set_write_through(bool write_through)
{
    if (not_started())
        return 1;
    lock_buffer(g_context);
    g_context->write_through = write_through;
    unlock_buffer(g_context);
    return 0;
}

int log_set_buffered(bool buffered)
{
    if (not_started())
        return 1;
    lock_buffer(g_context);
    g_context->buffered = buffered;
    unlock_buffer(g_context);
    return 0;
}

int log_set_file(const char* base_path, const char* filename_prefix)
{
    if (not_started())
        return 1;
    if (!base_path || !filename_prefix) {
        fputs("base_path or filename_prefix can not be empty\n", stderr);
        return 1;
    }
    // Example: a 100-byte base and a 150-byte prefix give 259 > 255 and are refused; the 9 covers
    // "/log/" and ".log".
    if (strlen(base_path) + strlen(filename_prefix) + 9 > kLongestFileName) {
        fprintf(stderr, "full file name of log file can not be longer than %d\n", kLongestFileName + 1);
        return 1;
    }
    int fd = -1;
    if (const int err = open_log_file(base_path, filename_prefix, &fd))
        return err;
    // The descriptor is made before the lock is taken; if a name buffer can't be allocated, it is
    // discarded and the old output stays.
    auto out = std::make_shared<LogDescriptor>(fd, true);
    lock_buffer(g_context);
    int err = allocate_name(&g_context->base_path);
    if (err == 0)
        err = allocate_name(&g_context->filename_prefix);
    if (err == 0) {
        strcpy(g_context->base_path, base_path);
        strcpy(g_context->filename_prefix, filename_prefix);
        g_context->out = std::move(out);
    }
    unlock_buffer(g_context);
    return err;
}
