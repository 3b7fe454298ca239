#pragma once

#include <filesystem>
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

/// Runs program with the argument vector arguments (its element 0 included) and workDir as the
/// current directory, and waits for it to end.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workDir);

}  // namespace TestSupport
