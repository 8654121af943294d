#pragma once

#include <QString>
#include <mutex>

namespace platform {

// A folder of one running copy of the program alone. It is made inside a parent folder under a name
// nobody can guess ("<prefix>" and six random characters, mode 0700), beside a lock file of the same
// name with ".lock" that the running copy holds locked (flock) until it ends. What a copy writes there
// is its own: removeUnowned, at start-up, deletes only the folders whose copy has ended, never one
// that a copy still running uses, whoever started it and for whatever reason. Thread-safe.
class InstanceFolder {
public:
    explicit InstanceFolder(QString prefix);
    // Lets go of the lock; the folder stays, since the programs its files were handed to may still read
    // them. The next start removes it.
    ~InstanceFolder();
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    // This copy's folder under `parent`, made on first use and again when it is gone or the parent
    // changed; empty with a sentence for the user in `error` when it cannot be made.
    QString path(const QString& parent, QString* error = nullptr);
    // A new folder inside it for one job ("<prefix>" and six random characters): each job owns its
    // files and removes only them.
    QString newJobFolder(const QString& parent, const QString& prefix, QString* error = nullptr);
    // Whether `folder` is one of the job folders of this copy (under any parent it used last).
    bool ownsJobFolder(const QString& folder);

    // Deletes every folder "<prefix>…" under `parent` whose lock nobody holds, with its lock file, and
    // leaves everything else: other users' files, copies still running, names of another form.
    static void removeUnowned(const QString& parent, const QString& prefix);

private:
    bool stillThere() const;
    void release();

    QString prefix_;
    std::mutex lock_;
    QString parent_;
    QString folder_;
    int lockFd_ = -1;
};

} // namespace platform
