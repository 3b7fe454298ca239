/*
 * Builds the resource catalogue. LoadAssets lists the media files of each kind, and then, for each
 * one, opens the media, reads its JSON description and registers each entry under a fresh Id.
 * Resources are owned by per-kind vectors and reached through Entry references in resources, while
 * nameIds maps names to Ids. A name held in a skipped section is kept in skippedNames_, so a later
 * lookup can say why it is missing, and currentFile_ follows the file in hand so that a failure
 * names it. Release empties everything, dependents before what they use.
 */
#include "engine/resources/catalogue/resource_manager.hpp"

#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/json/json_int.hpp"
#include "engine/core/json/json_value_or.hpp"
#include "engine/resources/catalogue/description_file.hpp"
#include "engine/resources/catalogue/load_failure.hpp"
#include "engine/resources/catalogue/loading_stopped.hpp"
#include "engine/resources/colliders/collider_json.hpp"
#include "engine/resources/graphics/animation_frames.hpp"
#include "engine/resources/graphics/font_glyph_tables.hpp"

namespace Movra::Resources {

namespace {

// Prefixes of error messages, each naming one method in full.
constexpr const char* kCheckNameId =
    "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) const";
constexpr const char* kNewResourceIdName =
    "Movra::Resources::Id Movra::Resources::ResourceManagerCore::newResourceId(const string&)";
constexpr const char* kNewResourceIdJson =
    "Movra::Resources::Id Movra::Resources::ResourceManagerCore::newResourceId(const json&)";
constexpr const char* kResourceName =
    "std::string_view Movra::Resources::ResourceManagerCore::ResourceName(Movra::Resources::Id) "
    "const";
constexpr const char* kLoadAssets =
    "void Movra::Resources::ResourceManagerCore::LoadAssets(const SDL2::RendererScope&, const "
    "Movra::Resources::AssetPaths&, const std::set<std::__cxx11::basic_string<char> >&, "
    "std::function<void(unsigned int, unsigned int)>, bool)";
constexpr const char* kParseSampleJson =
    "void Movra::Resources::ResourceManagerCore::parseSampleJson(const string&, const string&, "
    "const std::set<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseMusicJson =
    "void Movra::Resources::ResourceManagerCore::parseMusicJson(const string&, const string&, "
    "const std::set<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseGraphicsJson =
    "void Movra::Resources::ResourceManagerCore::parseGraphicsJson(const SDL2::RendererScope&, "
    "const string&, const string&, const std::set<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseCompoundsJson =
    "void Movra::Resources::ResourceManagerCore::parseCompoundsJson(const string&, const "
    "std::set<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseMouseCursorJson =
    "void Movra::Resources::ResourceManagerCore::parseMouseCursorJson(const string&, const "
    "string&, const std::set<std::__cxx11::basic_string<char> >&)";

/// No tile set of the game comes near this many tiles; a description asking for more is refused
/// before it can exhaust memory.
constexpr std::int64_t kMaxTiles = 1 << 16;

/// The entries of a section's list; an absent list has none. A list that is no array is walked
/// as the JSON library walks it (an object by its values, a single value once).
json ListOf(const json& section, const char* key) {
    const auto list = section.find(key);
    // Returns by value, so a range-for over the result walks a temporary that lives for the whole
    // loop.
    return list == section.end() ? json::array() : *list;
}

/// Enters every "name.id" string found anywhere in value into names, with why it is missing.
void NoteNames(const json& value, const std::string& why,
               std::map<std::string, std::string>& names) {
    if (value.is_object()) {
        if (const auto name = value.find("name.id"); name != value.end() && name->is_string()) {
            // try_emplace keeps the first reason given for a name; a later skip naming it again
            // does not overwrite it.
            names.try_emplace(name->get<std::string>(), why);
        }
    }
    // Recurses into arrays and objects alike, so a name nested at any depth is noted; a scalar
    // ends the walk.
    if (value.is_structured()) {
        for (const json& inner : value) {
            NoteNames(inner, why, names);
        }
    }
}

/// The name of an entry whose "name.id" was registered, for messages.
const std::string& EntryName(const json& entry) {
    // After newResourceId has read "name.id" as a string, neither at nor get_ref can throw here.
    return entry.at("name.id").get_ref<const std::string&>();
}

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

/// Refuses a cell size of 0, by which later drawing and layout would divide or draw nothing.
void RequireCellSize(const char* what, const std::string& name, const Size& size) {
    // Example: a 16x0 cell fails with "... image 'x' of size 16x0, required width and height >=
    // 1".
    if (size.width < 1 || size.height < 1) {
        throw std::invalid_argument(std::string(kParseGraphicsJson) + " " + what + " '" + name +
                                    "' of size " + SizeText(size.width, size.height) +
                                    ", required width and height >= 1");
    }
}

/// Refuses cells that reach outside the picture, which would draw whatever SDL makes of them.
void RequireCellsInPicture(const char* what, const std::string& name, std::int64_t left,
                           std::int64_t top, std::int64_t right, std::int64_t bottom,
                           const SDL2::TextureScope& texture) {
    // Right and bottom are exclusive ends: a cell at x 48 that is 16 wide ends at 64 and fits a
    // 64-pixel-wide picture.
    if (left < 0 || top < 0 || right > texture.width || bottom > texture.height) {
        throw std::invalid_argument(std::string(kParseGraphicsJson) + " " + what + " '" + name +
                                    "' cells from (" + std::to_string(left) + ", " +
                                    std::to_string(top) + ") to (" + std::to_string(right) + ", " +
                                    std::to_string(bottom) + ") outside the picture of " +
                                    SizeText(texture.width, texture.height));
    }
}

}  // namespace

// Ties Release to the platform's Resources release stage through the member release_; the lambda
// captures this.
ResourceManagerCore::ResourceManagerCore()
    : release_(Platform::ReleaseStage::Resources, [this] { Release(); }) {}

ResourceManagerCore::~ResourceManagerCore() = default;

Id ResourceManagerCore::CheckNameId(const std::string& name) const {
    const auto found = nameIds.find(name);
    if (found == nameIds.end()) {
        const std::string text = std::string(kCheckNameId) + " undefined name.id=" + name;
        // A missing name either was never defined or sat in a skipped section. In the second case,
        // Detail says which file held it, while what() stays the plain undefined-name text.
        if (const auto skipped = skippedNames_.find(name); skipped != skippedNames_.end()) {
            throw DetailedError<std::invalid_argument>(
                "undefined name.id=" + name + ": " + skipped->second, text);
        }
        throw std::invalid_argument(text);
    }
    return found->second;
}

const Entry& ResourceManagerCore::GetResource(Id id) const {
    const auto found = resources.find(id);
    if (found == resources.end()) {
        // Logs on standard error as well as throwing, so the missing Id shows even where the
        // exception is caught without a report.
        std::cerr << "Resource not found: id=" << id << std::endl;
        throw std::out_of_range("Resource not found with id: " + std::to_string(id));
    }
    return found->second;
}

std::string_view ResourceManagerCore::ResourceName(Id id) const {
    // A linear search, as only name-to-Id is indexed; its cost grows with the number of names.
    for (const auto& [name, registered] : nameIds) {
        if (registered == id) {
            return name;
        }
    }
    throw std::invalid_argument(std::string(kResourceName) + " undefined id=" + std::to_string(id));
}

Id ResourceManagerCore::newResourceId(const std::string& name) {
    if (verbose) {
        std::cout << name << std::endl;
    }
    // A duplicate throws before anything is inserted, so the first definition keeps its Id.
    if (nameIds.contains(name)) {
        throw std::runtime_error(std::string(kNewResourceIdName) + " object with id=" + name +
                                 " already defined!");
    }
    // Ids go out in registration order from nextId, which Release resets to 0; a name that is
    // registered but never kept still uses one up.
    nameIds.emplace(name, nextId);
    return nextId++;
}

Id ResourceManagerCore::newResourceId(const json& entry) {
    // Throws when "name.id" is absent or is no string, before any Id is taken.
    const Id id = newResourceId(entry.at("name.id").get<std::string>());
    if (resources.contains(id)) {
        throw std::runtime_error(std::string(kNewResourceIdJson) + " resource already defined");
    }
    return id;
}

const json* ResourceManagerCore::Section(const json& root, const char* key) {
    const json* section = DescriptionSection(root, key);
    // DescriptionSection returns null both for an absent key and for a value that is no object;
    // only the second case is warned about, so an absent section stays silent.
    if (section == nullptr && root.is_object() && root.contains(key)) {
        // Skipped as the format asks. A name it holds is then missing, and its lookup says where
        // the name was meant to come from; the line names the file even when the section no
        // longer mentions the name that a later lookup misses.
        const std::string skipped = " was skipped as its '" + std::string(key) + "' is no object";
        std::cerr << "Warning: " << currentFile_ << skipped << std::endl;
        NoteNames(root.at(key), currentFile_ + " holds it, but" + skipped, skippedNames_);
    }
    return section;
}

template <class T>
const T& ResourceManagerCore::Keep(std::vector<std::unique_ptr<T>>& list,
                                   std::unique_ptr<T> resource) {
    // emplace_back returns the new unique_ptr; the resource keeps its heap address as the vector
    // grows, so the Entry in resources and the returned reference stay valid until Release clears
    // them.
    const T& kept = *list.emplace_back(std::move(resource));
    // emplace leaves an Id already present in resources untouched.
    resources.emplace(kept.GetId(), Entry(kept));
    return kept;
}

void ResourceManagerCore::LoadAssets(const SDL2::RendererScope& renderer, const AssetPaths& paths,
                                     const GroupSet& groups, Progress progress, bool verboseNames) {
    // While set, newResourceId prints each name as it registers it.
    verbose = verboseNames;
    // Every folder is listed before any file is parsed, so total is known at the first progress
    // call.
    const auto scan = [this](const std::vector<std::string>& folders, const char* pattern) {
        const std::regex regex(pattern);
        std::vector<std::string> files;
        for (const std::string& folder : folders) {
            for (std::string& file : ScanFolder(folder, regex)) {
                files.push_back(std::move(file));
            }
        }
        return files;
    };
    // These patterns match media files. Each media file's description path comes from
    // GetDescriptionFile; compounds are the only kind listed by their JSON directly.
    const std::vector<std::string> sampleFiles = scan(paths.sampleFolders, R"(.+\.(wav|mp3))");
    const std::vector<std::string> musicFiles = scan(paths.musicFolders, R"(.+\.(ogg|mp3))");
    const std::vector<std::string> graphicsFiles = scan(paths.graphicsFolders, R"(.+\.png)");
    const std::vector<std::string> compoundFiles = scan(paths.compoundFolders, R"(.+\.json)");
    const std::vector<std::string> cursorFiles = scan(paths.cursorFolders, R"(.+\.png)");

    // Example: 3 samples, 1 music, 5 pictures, 2 compounds and 1 cursor give a total of 12;
    // progress sees (0, 12) and then 1 through 12.
    const auto total =
        static_cast<unsigned int>(sampleFiles.size() + musicFiles.size() + graphicsFiles.size() +
                                  compoundFiles.size() + cursorFiles.size());
    if (progress) {
        progress(0, total);
    }
    unsigned int done = 0;
    // currentFile_ is cleared before progress runs, so anything the callback throws is not blamed
    // on the file just finished.
    const auto fileDone = [&] {
        currentFile_.clear();
        ++done;
        if (progress) {
            progress(done, total);
        }
    };
    currentFile_.clear();
    try {
        // The order matters: images must already be registered when compounds look them up by name
        // through ReferencedImage.
        for (const std::string& file : sampleFiles) {
            parseSampleJson(file, GetDescriptionFile(file), groups);
            fileDone();
        }
        for (const std::string& file : musicFiles) {
            parseMusicJson(file, GetDescriptionFile(file), groups);
            fileDone();
        }
        for (const std::string& file : graphicsFiles) {
            parseGraphicsJson(renderer, file, GetDescriptionFile(file), groups);
            fileDone();
        }
        for (const std::string& file : compoundFiles) {
            parseCompoundsJson(file, groups);
            fileDone();
        }
        for (const std::string& file : cursorFiles) {
            parseMouseCursorJson(file, GetDescriptionFile(file), groups);
            fileDone();
        }
    } catch (const LoadingStopped&) {
        throw;
    } catch (...) {
        // Empty when the failure came between files, as from the progress callback; then no file
        // line is written.
        if (!currentFile_.empty()) {
            ReportFileFailure(std::cerr, currentFile_);
        }
        std::cerr << kLoadAssets << " failed!" << std::endl;
        throw;
    }
}

void ResourceManagerCore::parseSampleJson(const std::string& media, const std::string& description,
                                          const GroupSet& /*groups*/) {
    // currentFile_ names the media while it opens and the description while it is read, so a
    // report points at whichever one failed.
    currentFile_ = media;
    // Owned by sampleScopes from here on; each Sound of this file refers to it.
    const SDL2::SampleScope& sample =
        *sampleScopes.emplace_back(std::make_unique<SDL2::SampleScope>(media));
    currentFile_ = description;
    const json root = ReadDescriptionFile(kParseSampleJson, description);
    CheckGroup(root);
    if (const json* sfx = Section(root, "sfx")) {
        // An entry without "loop" throws; volume defaults to 100 and both fades default to 0.
        for (const json& entry : ListOf(*sfx, "sounds")) {
            // The Id is registered before the fields are read, so an entry that then throws still
            // leaves its name in nameIds.
            const Id id = newResourceId(entry);
            const int loop = JsonToInt(entry.at("loop"));
            const int volume = JsonValueOr<int>(entry, "volume", 100);
            const int fadeIn = JsonValueOr<int>(entry, "fade.in", 0);
            const int fadeOut = JsonValueOr<int>(entry, "fade.out", 0);
            Keep(sounds, std::make_unique<Sound>(id, sample, loop, volume, fadeIn, fadeOut));
        }
    }
}

void ResourceManagerCore::parseMusicJson(const std::string& media, const std::string& description,
                                         const GroupSet& /*groups*/) {
    currentFile_ = media;
    const SDL2::MusicScope& music =
        *musicScopes.emplace_back(std::make_unique<SDL2::MusicScope>(media));
    currentFile_ = description;
    const json root = ReadDescriptionFile(kParseMusicJson, description);
    CheckGroup(root);
    if (const json* msx = Section(root, "msx")) {
        for (const json& entry : ListOf(*msx, "musics")) {
            const Id id = newResourceId(entry);
            const int loop = JsonToInt(entry.at("loop"));
            const int fadeIn = JsonValueOr<int>(entry, "fade.in", 0);
            const int volume = JsonValueOr<int>(entry, "volume", 100);
            // Music takes no fade-out value, unlike Sound.
            Keep(musics, std::make_unique<Music>(id, music, loop, volume, fadeIn));
        }
    }
}

void ResourceManagerCore::parseGraphicsJson(const SDL2::RendererScope& renderer,
                                            const std::string& media,
                                            const std::string& description,
                                            const GroupSet& /*groups*/) {
    currentFile_ = media;
    // Runs before TextureScope is made, so a file that is no PNG fails with its path in the
    // message.
    RequirePng(kParseGraphicsJson, media);
    const SDL2::TextureScope& texture =
        *textureScopes.emplace_back(std::make_unique<SDL2::TextureScope>(renderer, media));
    currentFile_ = description;
    const json root = ReadDescriptionFile(kParseGraphicsJson, description);
    CheckGroup(root);
    const json* gfx = Section(root, "gfx");
    if (gfx == nullptr) {
        return;
    }
    // All four lists share one texture and are read in this order, with each list's entries in
    // file order.
    for (const json& entry : ListOf(*gfx, "images")) {
        ReadImage(entry, texture);
    }
    for (const json& entry : ListOf(*gfx, "animations")) {
        ReadAnimation(entry, texture);
    }
    for (const json& entry : ListOf(*gfx, "fonts")) {
        ReadFont(entry, texture);
    }
    for (const json& entry : ListOf(*gfx, "tilesets")) {
        ReadTileSet(entry, texture);
    }
}

void ResourceManagerCore::ReadImage(const json& entry, const SDL2::TextureScope& texture) {
    const Id id = newResourceId(entry);
    const Rectangle rect = ParseRectangleOrDefault(entry, Size(texture.width, texture.height));
    const Size size(rect.width, rect.height);
    RequireCellSize("image", EntryName(entry), size);
    // The anchor is parsed against the checked size, and the collider against both the size and
    // the anchor.
    const Position anchor = ParseAnchor(entry, size);
    const auto collider = Colliders::ParseColliderJson(*this, entry, size, anchor);
    Keep(images,
         std::make_unique<Image>(id, texture, SDL2::Rect(rect.x, rect.y, rect.width, rect.height),
                                 anchor, collider));
}

void ResourceManagerCore::ReadAnimation(const json& entry, const SDL2::TextureScope& texture) {
    const Id id = newResourceId(entry);
    const Rectangle rect = ParseRectangleOrDefault(entry, Size(texture.width, texture.height));
    const Size frameSize(rect.width, rect.height);
    const Position anchor = ParseAnchor(entry, frameSize);
    // Looked up now so that a missing rate fails before the frames; converted after them.
    const json& fps = entry.at("fps");
    // Without "playback.mode" the mode is NormalNTimes, and ntimes then defaults to 1.
    const AnimationPlaybackMode mode =
        entry.contains("playback.mode")
            ? Animation::stringToEnum(entry.at("playback.mode").get<std::string>())
            : AnimationPlaybackMode::NormalNTimes;
    std::optional<int> ntimes;
    // Loop modes leave ntimes empty and refuse any "ntimes" key; every other mode carries a count.
    if (Animation::isLoopMode(mode)) {
        if (entry.contains("ntimes")) {
            throw std::runtime_error("'ntimes' can't be defined for any loop playbackmode!");
        }
    } else {
        ntimes = JsonValueOr<int>(entry, "ntimes", 1);
    }
    const auto collider = Colliders::ParseColliderJson(*this, entry, frameSize, anchor);

    std::vector<Frame> frames;
    const auto form = entry.find("frames");
    // Three forms: no "frames" key, an array of frame objects, or any other value, which is read
    // as a run given by "first" and "count".
    if (form == entry.end()) {
        frames = StripFrames(texture.width, frameSize, anchor);
    } else if (form->is_array()) {
        for (const json& frame : *form) {
            const Position at = ParsePixelPosition(frame);
            const Size size = ParseSizeOrDefault(frame, frameSize);
            // A frame without its own anchor takes the entry's anchor, even when its size differs
            // from frameSize.
            const Position frameAnchor =
                frame.contains("anchor") ? ParseAnchor(frame, size) : anchor;
            AppendDuplicates(frames,
                             Frame{SDL2::Rect(at.x, at.y, size.width, size.height), frameAnchor},
                             JsonValueOr<int>(frame, "duplicate", 1));
        }
    } else {
        frames = FrameRun(ParsePixelPosition(form->at("first")), JsonToInt(form->at("count")),
                          frameSize, anchor);
    }
    Keep(animations,
         std::make_unique<Animation>(id, texture, frames, JsonToInt(fps), mode, ntimes, collider));
}

void ResourceManagerCore::ReadFont(const json& entry, const SDL2::TextureScope& texture) {
    const Id id = newResourceId(entry);
    const Size cell = ParsePixelSize(entry.at("char.size"));
    // The cell size is checked before the glyph tables are read, since they are built with
    // cell.width.
    RequireCellSize("font", EntryName(entry), cell);
    const GlyphTables glyphs = ReadGlyphTables(*this, entry, cell.width);
    // Every glyph origin in all four tables is checked, so each glyph cell lies wholly in the
    // texture; the 64-bit sums keep x + width from overflowing int.
    for (const auto* table : {&glyphs.ascii, &glyphs.utf8C3, &glyphs.utf8C4, &glyphs.utf8C5}) {
        for (const Position& at : *table) {
            RequireCellsInPicture("font", EntryName(entry), at.x, at.y,
                                  static_cast<std::int64_t>(at.x) + cell.width,
                                  static_cast<std::int64_t>(at.y) + cell.height, texture);
        }
    }
    // Font colliders are anchored at the cell origin (0, 0).
    const auto collider = Colliders::ParseColliderJson(*this, entry, cell, Position(0, 0));
    Keep(fonts, std::make_unique<Font>(id, texture, SDL2::Rect(0, 0, cell.width, cell.height),
                                       glyphs.ascii, glyphs.utf8C3, glyphs.utf8C4, glyphs.utf8C5,
                                       collider));
}

void ResourceManagerCore::ReadTileSet(const json& entry, const SDL2::TextureScope& texture) {
    const Id id = newResourceId(entry);
    const Position offset = ParsePixelPosition(entry.at("offset"));
    const Size tile = ParsePixelSize(entry.at("tile.size"));
    const int columns = JsonToInt(entry.at("columns"));
    const int rows = JsonToInt(entry.at("rows"));
    // The name keeps its Id; later uses of it find no resource.
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // The product is taken in 64 bits: 70000 by 70000 is 4900000000, which would overflow int, and
    // here it simply fails the limit. 256 by 256 (65536) passes; 257 by 256 fails.
    const std::int64_t count = static_cast<std::int64_t>(columns) * rows;
    if (count > kMaxTiles) {
        throw std::invalid_argument(std::string(kParseGraphicsJson) + " too many tiles (" +
                                    std::to_string(count) +
                                    "), required <= " + std::to_string(kMaxTiles));
    }
    RequireCellSize("tile set", EntryName(entry), tile);
    // The span covers the whole grid: from offset (8, 0), 4 columns that are each 16 wide end at x
    // 72.
    RequireCellsInPicture("tile set", EntryName(entry), offset.x, offset.y,
                          offset.x + static_cast<std::int64_t>(columns) * tile.width,
                          offset.y + static_cast<std::int64_t>(rows) * tile.height, texture);

    std::unordered_map<int, TileCollider> colliders;
    // Each element gives a name, a collider and "idxs", the indices of the tiles it applies to.
    if (entry.contains("colliders")) {
        for (const json& element : entry.at("colliders")) {
            auto name = element.at("name").get<std::string>();
            // The element is the collider itself: its shape keys or its "type" over the tile.
            const auto collider =
                Colliders::ParseColliderJson(*this, json{{"collider", element}}, tile, {0, 0});
            for (const json& index : element.at("idxs")) {
                // The first collider named for a tile keeps it.
                colliders.try_emplace(JsonToInt(index), TileCollider{name, collider->GetShape()});
            }
        }
    }

    std::vector<Position> origins;
    // Origins are filled row by row: with offset (8, 4), 16x16 tiles and 3 columns, tile 4 (row 1,
    // column 1) is at (24, 20).
    origins.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The in-picture check above has bounded these sums by the texture size before
            // NarrowJsonInt brings them back to int.
            origins.emplace_back(
                NarrowJsonInt(offset.x + static_cast<std::int64_t>(column) * tile.width),
                NarrowJsonInt(offset.y + static_cast<std::int64_t>(row) * tile.height));
        }
    }
    Keep(tileSets, std::make_unique<TileSet>(id, texture, SDL2::Rect(0, 0, tile.width, tile.height),
                                             origins, colliders));
}

void ResourceManagerCore::parseCompoundsJson(const std::string& description,
                                             const GroupSet& /*groups*/) {
    currentFile_ = description;
    const json root = ReadDescriptionFile(kParseCompoundsJson, description);
    CheckGroup(root);
    const json* gfx = Section(root, "gfx");
    if (gfx == nullptr) {
        return;
    }
    for (const json& entry : ListOf(*gfx, "images.matrices")) {
        const Id id = newResourceId(entry);
        const json& names = entry.at("resource.ref.ids");
        // An empty list is refused; a missing key already throws from at.
        if (names.empty()) {
            throw std::runtime_error("empty 'resource.ref.ids' for imagesMatrix");
        }
        const int columns = JsonToInt(entry.at("columns"));
        ImagesMatrix::ImageList parts;
        for (const json& name : names) {
            // The matrix's own name is passed along, so a self-reference gets its own message.
            parts.push_back(ReferencedImage(name.get<std::string>(), EntryName(entry)));
        }
        // LayOut gives each part's position and the total size, which the anchor and the collider
        // are then parsed against.
        const ImagesMatrix::Layout layout = ImagesMatrix::LayOut(parts, columns);
        const Position anchor = ParseAnchor(entry, layout.size);
        const auto collider = Colliders::ParseColliderJson(*this, entry, layout.size, anchor);
        Keep(imagesMatrices, std::make_unique<ImagesMatrix>(id, parts, layout.positions, anchor,
                                                            layout.size, collider));
    }
}

const Image& ResourceManagerCore::ReferencedImage(const std::string& name,
                                                  const std::string& matrix) const {
    // An unknown name throws here, with the skipped-section reason when there is one.
    const Id id = CheckNameId(name);
    const auto found = resources.find(id);
    // A registered name with no resource is either this matrix itself, whose Id exists but is not
    // kept yet, or an entry that registered and then made nothing, as a tile set without tiles
    // does.
    if (found == resources.end()) {
        throw DetailedError<std::out_of_range>(
            name == matrix ? "images matrix '" + matrix + "' refers to itself"
                           : "'" + name + "' was registered but made no resource",
            "map::at");
    }
    // The kind is checked with GetType before the cast, so the error names both kinds instead of a
    // bare bad_cast.
    const Type type = found->second.object().GetType();
    if (type != Type::Image) {
        throw DetailedError<std::bad_cast>(WrongKindText(name, type, Type::Image));
    }
    return found->second.image();
}

void ResourceManagerCore::parseMouseCursorJson(const std::string& media,
                                               const std::string& description,
                                               const GroupSet& /*groups*/) {
    currentFile_ = media;
    RequirePng(kParseMouseCursorJson, media);
    const SDL2::SurfaceScope& surface =
        *cursorSurfaces.emplace_back(std::make_unique<SDL2::SurfaceScope>(media));
    currentFile_ = description;
    const json root = ReadDescriptionFile(kParseMouseCursorJson, description);
    CheckGroup(root);
    // A root that is no object, or that has no "cursor" key, makes nothing; "cursor" holds a
    // single entry, not a list.
    if (!root.is_object() || !root.contains("cursor")) {
        return;
    }
    const json& entry = root.at("cursor");
    const Id id = newResourceId(entry);
    // The anchor is parsed against the surface's full pixel size.
    const Position anchor = ParseAnchor(entry, Size(surface.surface->w, surface.surface->h));
    Keep(mouseCursors, std::make_unique<MouseCursor>(id, surface, anchor));
}

void ResourceManagerCore::Release() {
    // The lookup maps are emptied first, so no Entry outlives the resource it points to.
    nameIds.clear();
    skippedNames_.clear();
    resources.clear();
    // Users before what they refer to.
    mouseCursors.clear();
    cursorSurfaces.clear();
    imagesMatrices.clear();
    tileSets.clear();
    fonts.clear();
    animations.clear();
    images.clear();
    textureScopes.clear();
    musics.clear();
    musicScopes.clear();
    sounds.clear();
    sampleScopes.clear();
    // Ids restart at 0, so a later load hands out numbers from the start again.
    nextId = 0;
}

ResourceManagerCore& ResourceManager::Instance() {
    // A function-local static is built once, on the first call, even when first calls come from
    // several threads at once.
    static ResourceManagerCore catalogue;
    return catalogue;
}

}  // namespace Movra::Resources
