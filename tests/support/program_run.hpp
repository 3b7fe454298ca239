#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

/// What a finished program left behind.
struct ProgramResult {
    /// The exit status, or minus the number of the signal that ended it.
    int exitStatus;
    std::string standardOutput;
    std::string standardError;
};

/// What a run may change about the program's surroundings.
struct ProgramOptions {
    /// Where standard output goes instead of being captured (such as /dev/full); empty: captured.
    std::filesystem::path standardOutput;
    /// The largest file the program may write, in bytes; a write beyond it fails.
    std::optional<rlim_t> fileSizeLimit;
    /// Variables ("NAME=value") the program sees in place of, or besides, the test's own.
    std::vector<std::string> environment;
};

/// Runs program with the argument vector arguments (its element 0 included) and workDir as the
/// current directory, and waits for it to end.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workDir, const ProgramOptions& options = {});

}  // namespace TestSupport
