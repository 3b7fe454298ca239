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

void PrepareWorkDirectory() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "tv-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    std::filesystem::current_path(pattern);
    // The reader reports every rejected file on standard error; keep the fuzzer's output readable.
    static std::ostringstream sink;
    std::cerr.rdbuf(sink.rdbuf());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareWorkDirectory();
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
