#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json/json_base.hpp"
#include "engine/platform/app/release_order.hpp"
#include "engine/platform/audio/music_scope.hpp"
#include "engine/platform/audio/sample_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/surface_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"
#include "engine/resources/catalogue/asset_paths.hpp"
#include "engine/resources/catalogue/entry.hpp"
#include "engine/resources/graphics/animation.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/resources/graphics/mouse_cursor.hpp"
#include "engine/resources/graphics/tile_set.hpp"

namespace Movra::Resources {

/// The asset catalogue: the one owner of every loaded resource and of the SDL handles behind
/// them. LoadAssets fills it once from the asset tree; afterwards users turn a name id into an
/// Id once with CheckNameId and reach the resource through GetResource.
class ResourceManagerCore : public JsonBase {
  public:
    using GroupSet = std::set<std::string>;
    using Progress = std::function<void(unsigned int, unsigned int)>;

    ResourceManagerCore();
    ~ResourceManagerCore();
    ResourceManagerCore(const ResourceManagerCore&) = delete;
    ResourceManagerCore& operator=(const ResourceManagerCore&) = delete;

    /// The Id registered for a name id; an unknown name throws std::invalid_argument, whose
    /// detail (load_failure.hpp) names the file that held the name in a skipped section.
    Id CheckNameId(const std::string& name) const;
    /// Whether a name id is registered, for readers that try other meanings of a name.
    bool HasNameId(const std::string& name) const { return nameIds.contains(name); }
    /// The entry of an Id; an Id without a resource throws std::out_of_range.
    const Entry& GetResource(Id id) const;
    /// The name id registered for an Id; an Id never handed out throws std::invalid_argument.
    std::string_view ResourceName(Id id) const;

    /// Registers a name id and returns its new Id; a name registered before throws.
    Id newResourceId(const std::string& name);
    /// Registers the "name.id" of a description entry.
    Id newResourceId(const json& entry);

    /// Reads every file of the folders: samples, musics, graphics, compounds, then cursors,
    /// reporting (files done, total) before the first and after each file. A failure is
    /// reported on standard error and passed on; what was loaded before it stays. A report may
    /// end the load with LoadingStopped, which is passed on without a report.
    void LoadAssets(const SDL2::RendererScope& renderer, const AssetPaths& paths,
                    const GroupSet& groups, Progress progress, bool verbose);

    // The readers and newResourceId keep the camelCase names their callers know them by; the
    // other members follow the PascalCase of the rest of the engine.

    /// Reads a sample and the sounds of its description.
    void parseSampleJson(const std::string& media, const std::string& description,
                         const GroupSet& groups);
    /// Reads a music stream and the musics of its description.
    void parseMusicJson(const std::string& media, const std::string& description,
                        const GroupSet& groups);
    /// Reads a picture and the images, animations, fonts and tile sets cut from it.
    void parseGraphicsJson(const SDL2::RendererScope& renderer, const std::string& media,
                           const std::string& description, const GroupSet& groups);
    /// Reads the images matrices of a compound description.
    void parseCompoundsJson(const std::string& description, const GroupSet& groups);
    /// Reads a cursor picture and the cursor of its description.
    void parseMouseCursorJson(const std::string& media, const std::string& description,
                              const GroupSet& groups);

    /// Frees every resource and handle, users first, and forgets every name; run by the
    /// release sequence while the mixer and the renderer still exist.
    void Release();

    /// While set, every name id is printed as it is registered.
    bool verbose = false;

  private:
    /// Moves a created resource into its list and enters it under its Id.
    template <class T>
    const T& Keep(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> resource);

    void ReadImage(const json& entry, const SDL2::TextureScope& texture);
    void ReadAnimation(const json& entry, const SDL2::TextureScope& texture);
    void ReadFont(const json& entry, const SDL2::TextureScope& texture);
    void ReadTileSet(const json& entry, const SDL2::TextureScope& texture);
    /// The root's section under key, as DescriptionSection gives it; a section that is there
    /// but skipped is named on standard error, and has its names noted for CheckNameId's report.
    const json* Section(const json& root, const char* key);
    /// The image that an images matrix names, as the compound reader's errors require.
    const Image& ReferencedImage(const std::string& name, const std::string& matrix) const;

    // Every list is declared after the lists its resources refer into, so that destruction in
    // reverse order never leaves a reference dangling.
    std::vector<std::unique_ptr<SDL2::SampleScope>> sampleScopes;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<SDL2::MusicScope>> musicScopes;
    std::vector<std::unique_ptr<Music>> musics;
    std::vector<std::unique_ptr<SDL2::TextureScope>> textureScopes;
    std::vector<std::unique_ptr<Image>> images;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<std::unique_ptr<TileSet>> tileSets;
    std::vector<std::unique_ptr<ImagesMatrix>> imagesMatrices;
    std::vector<std::unique_ptr<SDL2::SurfaceScope>> cursorSurfaces;
    std::vector<std::unique_ptr<MouseCursor>> mouseCursors;

  public:
    /// One entry per created resource, referring into the lists above.
    std::map<Id, Entry> resources;

  private:
    /// One Id per registered name id.
    std::map<std::string, Id> nameIds;
    Id nextId = 0;
    /// The file a reader is working on, named when loading fails.
    std::string currentFile_;
    /// Each name id of a skipped section, with which file held it and why it was skipped.
    std::map<std::string, std::string> skippedNames_;
    Platform::ReleaseRegistration release_;
};

/// The accessor of the single catalogue.
class ResourceManager {
  public:
    /// The catalogue, created empty on first use.
    static ResourceManagerCore& Instance();
};

}  // namespace Movra::Resources
