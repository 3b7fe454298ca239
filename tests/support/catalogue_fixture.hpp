#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/png_file.hpp"
#include "support/render_window.hpp"
#include "support/temp_dir.hpp"

namespace TestSupport {

/// A renderer, a temporary asset folder and the single catalogue, released after each test.
class CatalogueTest : public RenderWindowTest {
  protected:
    Movra::Resources::ResourceManagerCore& catalogue =
        Movra::Resources::ResourceManager::Instance();
    TempDir dir;

    void TearDown() override {
        RenderWindowTest::TearDown();
        // A load that wrote the names leaves the flag set; the next test of the process must
        // find the catalogue as a fresh process has it.
        catalogue.verbose = false;
    }

    /// Writes name.png of the given size and fills with description beside it as name.json,
    /// and returns the PNG's path.
    std::string WriteGraphics(const std::string& name, int width, int height,
                              const std::string& description,
                              const std::vector<PngFill>& fills = {}) const {
        const std::filesystem::path png = dir.Path() / (name + ".png");
        WritePng(png, width, height, fills);
        dir.Write(name + ".json", description);
        return png.string();
    }

    /// Writes and reads a graphics file pair.
    void LoadGraphics(const std::string& name, int width, int height,
                      const std::string& description, const std::vector<PngFill>& fills = {}) {
        const std::string png = WriteGraphics(name, width, height, description, fills);
        catalogue.parseGraphicsJson(*renderer, png, (dir.Path() / (name + ".json")).string(), {});
    }

    /// The resource registered under name.
    const Movra::Resources::Entry& Named(const std::string& name) const {
        return catalogue.GetResource(catalogue.CheckNameId(name));
    }
};

}  // namespace TestSupport
