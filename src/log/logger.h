#pragma once

#include <sys/time.h>

// A small line logger: lines are formatted into a 1 MiB buffer, handed to a detached writer thread
// (or, writing through, written by the caller) that appends them to "<base>/log/<prefix>.log", and the
// file is renamed when the rotation period (minute, hour or day of local time) changes. One logger per
// process, between log_init and log_fini. Diagnostics go to the standard error stream; nothing here
// ends the program.

// 0 when started, 1 when already started, otherwise an error number.
int log_init();

// Stops the writer, writes whatever is still buffered or queued and closes the file.
void log_fini();

// Level names ("DEBUG" ... "EMERG", leading letters in any case, or "LOG_DEBUG" ... exactly).
int log_set_level(const char* name);

// Opens "<base>/log/<prefix>.log" for appending, making the "log" folder when missing.
int log_set_file(const char* base_path, const char* filename_prefix);

// "NONE", "M", "H" or "D", in any case.
int log_set_rotate_cycle(const char* name);

// Buffered: lines collect until the buffer is full or the logger stops. Otherwise (the default after
// log_init) each line goes to the writer at once.
int log_set_buffered(bool buffered);

// Write-through: every hand-over is written on the calling thread before the call returns, without
// synchronising the file, so a line is in the file once log_write is back and a crash after it loses
// nothing. Otherwise (the default after log_init) the writer thread writes and synchronises.
int log_set_write_through(bool write_through);

// Whether a logger runs: between a successful log_init and log_fini.
bool log_started();

// Appends one line (header, at most 2047 bytes of text, line feed). 0 when written or filtered out by
// the level; 1 when not started or the text is too long for the buffer. Call it
// through LOG_WRITE, which fills in the caller's source position.
int log_write(int level, const char* level_name, bool flush_now, const char* file, const char* function, int line,
              const char* format, ...) __attribute__((format(printf, 7, 8)));

#define LOG_WRITE(level, level_name, flush_now, ...)                                                                   \
    log_write((level), (level_name), (flush_now), __FILE__, __func__, __LINE__, __VA_ARGS__)

// Where the logger reads the time of day; tests replace it to cross minute, hour and day boundaries.
// Null restores gettimeofday. Change it only while no logger runs.
using log_clock_fn = void (*)(struct timeval* now);
void log_set_clock(log_clock_fn clock);
