// Feeds arbitrary bytes to the settings reader as settings.json, then lets the manager write the
// file back: neither step may crash, and what it writes must always be a complete settings file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/app/settings_manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

/// The manager reads and writes settings.json in the current folder, so that is the work folder
/// for one input; between inputs the fuzzer's own folder is current again, where its relative
/// corpus paths lead.
class InWorkDirectory {
  public:
    InWorkDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(FuzzSupport::PrivateFolder());
    }
    ~InWorkDirectory() { std::filesystem::current_path(previous_); }
    InWorkDirectory(const InWorkDirectory&) = delete;
    InWorkDirectory& operator=(const InWorkDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's reports go to the shared null sink: the fuzzer's output stays readable and a
    // long campaign keeps none of them.
    FuzzSupport::PrepareProcess();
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
