/*
 * Keeps the one living SyncLog behind a mutex-guarded pointer that the constructor sets and the
 * destructor clears; the replacement fsync asks RecordSync whether to log a descriptor and whether
 * to fail it.
 */
#include "support/sync_log.hpp"

#include <dlfcn.h>

#include <cerrno>

#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "support/temp_dir.hpp"

namespace TestSupport {

namespace {

std::mutex guard;
SyncLog* current = nullptr;

}  // namespace

SyncLog::SyncLog(std::filesystem::path watched) : watched_(std::move(watched)) {
    const std::lock_guard<std::mutex> lock(guard);
    if (current != nullptr) {
        // Only one log may be current, so a second construction throws and leaves the first in
        // place.
        throw std::logic_error("one sync log at a time");
    }
    current = this;
}

SyncLog::~SyncLog() {
    const std::lock_guard<std::mutex> lock(guard);
    current = nullptr;
}

std::vector<SyncEntry> SyncLog::Entries() const {
    const std::lock_guard<std::mutex> lock(guard);
    return entries_;
}

void SyncLog::InterruptEveryOther() {
    const std::lock_guard<std::mutex> lock(guard);
    interrupting_ = true;
    interruptNext_ = true;
}

bool RecordSync(int descriptor) {
    const std::lock_guard<std::mutex> lock(guard);
    if (current == nullptr) {
        return false;
    }
    std::error_code ignored;
    // The process's descriptor link names what the descriptor was opened on; if it cannot be read,
    // the recorded path is empty.
    const std::filesystem::path link = "/proc/self/fd/" + std::to_string(descriptor);
    current->entries_.push_back({std::filesystem::read_symlink(link, ignored),
                                 std::filesystem::is_directory(link, ignored),
                                 ReadFile(current->watched_)});
    const bool interrupt = current->interrupting_ && current->interruptNext_;
    // Flips on every sync, so after InterruptEveryOther syncs 1 and 3 fail while 2 and 4 go
    // through.
    current->interruptNext_ = !current->interruptNext_;
    return interrupt;
}

}  // namespace TestSupport

// The suite's own fsync: the program's calls come here first, are recorded while a log lives and
// then go to the system's fsync unchanged, unless the log has them interrupted.
extern "C" int fsync(int descriptor) {
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the next fsync in lookup order, the system's, and it is looked up only once.
    static const auto systemFsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (TestSupport::RecordSync(descriptor)) {
        errno = EINTR;
        return -1;
    }
    return systemFsync(descriptor);
}
