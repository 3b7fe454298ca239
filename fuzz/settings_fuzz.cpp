// Feeds arbitrary bytes to the settings reader as settings.json, then lets the manager write the
// file back: neither step may crash, and what it writes must always be a complete settings file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/app/settings_manager.hpp"

namespace {

/// A fresh temporary folder for settings.json, made once; the reader's reports are silenced so
/// that the fuzzer's output stays readable.
const std::filesystem::path& WorkDirectory() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        static std::ostringstream sink;
        std::cerr.rdbuf(sink.rdbuf());
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// The manager reads and writes settings.json in the current folder, so that is the work folder
/// for one input; between inputs the fuzzer's own folder is current again, where its relative
/// corpus paths lead.
class InWorkDirectory {
  public:
    InWorkDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(WorkDirectory());
    }
    ~InWorkDirectory() { std::filesystem::current_path(previous_); }
    InWorkDirectory(const InWorkDirectory&) = delete;
    InWorkDirectory& operator=(const InWorkDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InWorkDirectory inWorkDirectory;
    {
        std::ofstream out("settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        Movra::Settings::SettingsManagerCore settings;
        if (settings.pixelScale < 0) {
            std::abort();
        }
    }
    std::ifstream written("settings.json", std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(written, nullptr, false, false);
    if (!document.is_object() || document.size() != 6) {
        std::abort();
    }
    return 0;
}
