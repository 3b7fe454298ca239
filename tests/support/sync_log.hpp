#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

/// What fsync was asked to make durable, in the order asked.
struct SyncEntry {
    /// The path the descriptor was opened by, as the system names it.
    std::filesystem::path path;
    bool directory;
    /// The content of the watched file at that moment; empty when it could not be read.
    std::string watchedContent;
};

/// Records every fsync of this process while it lives, together with what a watched file holds
/// at the time, so that a test sees what was synced and whether a rename had happened by then.
/// The suite's fsync forwards to the system's own and records only while a log lives; one log
/// at a time.
class SyncLog {
  public:
    explicit SyncLog(std::filesystem::path watched);
    ~SyncLog();
    SyncLog(const SyncLog&) = delete;
    SyncLog& operator=(const SyncLog&) = delete;

    /// The syncs so far.
    std::vector<SyncEntry> Entries() const;
    /// Makes every other sync from now on, the first included, fail at once with EINTR, as a
    /// signal arriving during it would; those are recorded all the same.
    void InterruptEveryOther();

  private:
    friend bool RecordSync(int descriptor);

    std::filesystem::path watched_;
    std::vector<SyncEntry> entries_;
    bool interrupting_ = false;
    bool interruptNext_ = false;
};

/// Adds a sync of descriptor to the living log, if any; the suite's fsync calls it. True when
/// the sync is to be interrupted instead of done.
bool RecordSync(int descriptor);

}  // namespace TestSupport
