// How a broken scene or prefab file fails the scene manager's load: the exception passes on with
// its own type and text, after one line that names the file and the loaders' " failed!" lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/geometry/zone.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "support/scene_loading_fixture.hpp"
#include "support/shapes.hpp"
#include "support/stream_capture.hpp"

namespace {

using json = nlohmann::json;
using TestSupport::kParsePrefab;
using TestSupport::kParseSceneLayer;

// Expected prefix of messages thrown from ParseJson, spelled exactly as the thrown text spells the
// function's signature, template arguments included. If that signature or the string type's
// spelled name changes, every case that builds on this constant fails on its message alone.
const std::string kParseJson =
    "void Movra::Scenes::SceneManagerCore<T>::ParseJson(const string&) [with T = SceneId; "
    "std::string = std::__cxx11::basic_string<char>]";
// Prefix of the message thrown when a scene's name.id is not in the manager's nameIds. The thrown
// text ends right after this prefix with " undefined name.id=" and the offending id.
const std::string kCheckNameId =
    "T Movra::Scenes::SceneManagerCore<T>::checkNameId(const json&) const [with T = SceneId; "
    "json = nlohmann::json_abi_v3_11_3::basic_json<>]";
// Ends in "undefined name.id=" with no trailing space, so a case appends the unknown resource name
// directly. For example, adding "nothing" gives the full expected text.
const std::string kCheckResourceName =
    "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) "
    "const undefined name.id=";
// The Scene constructor's signature as it opens its zone errors. The cases follow it with the zone
// name and the zones' ToString text, so they do not depend on how a zone formats itself.
const std::string kSceneConstructor =
    "Movra::Scenes::Scene::Scene(std::string, const Movra::Scenes::Camera&, const Movra::Zone&, "
    "const Movra::Position&, const std::vector<Movra::Scenes::Layer>&, const "
    "Movra::Scenes::Layer&, const std::vector<Movra::Scenes::Layer>&, const "
    "std::map<std::__cxx11::basic_string<char>, unsigned int>&)";
// Cases append "(..)" and the reason to this prefix, matching the shape of the position parser's
// messages.
const std::string kParsePosition =
    "Movra::Position Movra::JsonBase::ParsePosition(const json&, const Movra::Size&, bool) const";
// Shared by scene and prefab cases, because a loop inside a prefab member goes through the same
// parser and yields the same message.
const std::string kParseLoop =
    "Movra::Scenes::LoopDefinition Movra::Scenes::JsonBase::ParseOptionalLoopDefinition(const "
    "json&, const Movra::Size&, const Movra::Size&) const";
// Prefix for errors raised by the position modifier's constructor, such as a modification time of
// 0.
const std::string kPositionModifier =
    "Movra::Scenes::PositionModifier::PositionModifier(const Movra::Position&, const "
    "Movra::Position&, const std::optional<Movra::Scenes::ObjectAttributes>&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Scenes::PositionModifierMode, "
    "Uint64, std::optional<int>, Uint64)";
// Starts with a space because it is appended straight after kParseSceneLayer or kParsePrefab. The
// text must match the thrown message character for character.
const std::string kAlpha =
    " 'alpha' attribute can be defined only for graphics media (Image/Animation) of Font";

/// The kinds of exception a failed load passes on.
enum class Kind { Runtime, InvalidArgument, JsonParse, JsonType, JsonOutOfRange };

// Checks the exception with dynamic_cast, so subclasses also match: a std::range_error passes
// Kind::Runtime. std::invalid_argument derives from logic_error, not runtime_error, so it never
// passes Runtime. Each Kind is therefore a distinct expectation, and a case that expects
// InvalidArgument fails if a runtime_error is thrown.
bool IsKind(const std::exception& error, Kind kind) {
    switch (kind) {
        case Kind::Runtime:
            // The JSON library's exceptions derive from std::exception but not from
            // std::runtime_error. A JSON parse or type error therefore does not satisfy
            // Kind::Runtime.
            return dynamic_cast<const std::runtime_error*>(&error) != nullptr;
        case Kind::InvalidArgument:
            return dynamic_cast<const std::invalid_argument*>(&error) != nullptr;
        case Kind::JsonParse:
            return dynamic_cast<const json::parse_error*>(&error) != nullptr;
        case Kind::JsonType:
            return dynamic_cast<const json::type_error*>(&error) != nullptr;
        case Kind::JsonOutOfRange:
            return dynamic_cast<const json::out_of_range*>(&error) != nullptr;
    }
    // Reached only when kind holds a value outside the listed enumerators. Returning false makes
    // the EXPECT in Check fail instead of falling off the end of the function.
    return false;
}

/// The JSON library's own message for text that does not parse.
std::string ParseErrorOf(const std::string& text) {
    // When the text unexpectedly parses, this returns "parsed: " and the dump. That can never
    // equal a library error message, so the case fails visibly instead of expecting nothing.
    try {
        return "parsed: " + json::parse(text).dump();
    } catch (const json::parse_error& error) {
        // Taking the library's own what() text, position details included, keeps the expectation
        // in step with whichever JSON library version the build links.
        return error.what();
    }
}

// Substitutes the broken file's real path into a case message. For example, "Could not open file:
// {path}" becomes "Could not open file: " followed by the full path. A message without the mark
// comes back unchanged.
std::string Replaced(std::string text, const std::string& path) {
    const std::string mark = "{path}";
    // After each replacement the search restarts from the start of the edited text, so every
    // occurrence of the mark is replaced, not just the first.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        text.replace(at, mark.size(), path);
    }
    return text;
}

// Relies on the base fixture for the temporary folder dir, the manager pointer and SceneJson.
// Check replaces manager on each call, and the last one stays readable after the call returns.
class LoadFailuresTest : public TestSupport::SceneLoadingTest {
  protected:
    /// Where a broken file lies; a folder entry is a folder named like a file.
    enum class Where { SceneFile, PrefabFile, SceneFolderEntry, PrefabFolderEntry };

    // One failure case. Check turns it into a file on disk, an expected exception type and
    // message, and the expected tail of standard error.
    struct Case {
        // Shown through SCOPED_TRACE, so a failing expectation names the case inside its test's
        // list.
        const char* what;
        Where where;
        // The broken file's contents. This is ignored for the folder-entry places, where a
        // directory takes the file's place.
        std::string text;
        // Checked with IsKind against the caught exception. The message is compared separately.
        Kind kind;
        /// The exception's text; "{path}" stands for the broken file's path.
        std::string message;
        /// What the line that names the file says, when it is not the message.
        std::string line = {};
    };

    /// The variables that modifier entries are checked against; none by default.
    std::optional<Movra::GlobalVariablesCore::Table> declared;

    /// A scene whose layer "back" holds the objects, with an edit applied to the whole file.
    static std::string Scene(const std::string& objects,
                             const std::function<void(json&)>& edit = {}) {
        // SceneJson builds the full scene around the objects. The edit runs afterwards, so it can
        // change or remove any part, such as the camera or a layer's name.id.
        json scene = SceneJson(json::parse(objects));
        // The default std::function is empty, and calling an empty one throws
        // std::bad_function_call. This guard makes "no edit" leave the scene as built.
        if (edit) {
            edit(scene);
        }
        return scene.dump();
    }
    /// A prefab file of one prefab "bad" with the members.
    static std::string Prefab(const std::string& members) {
        // The members are spliced in as raw text, not as a parsed JSON value. That lets a case
        // pass "{}" to reach the non-array members error.
        return R"({"prefabs": [{"name.id": "bad", "objects": )" + members + "}]}";
    }

    /// The prefabs "duo" (one member), "none" (no member) and "heavy", whose one member holds a
    /// modifier and a tile map of 10 by 10 cells: 113 parts a placement.
    static std::string GoodPrefabs() {
        // Written beside every broken file. This lets scene cases place "duo" or "none", and lets
        // "heavy" count against the copy bound. Its modifier names riding.lift, which is declared
        // in the variables test, so these prefabs pass the variable check there.
        json prefabs = json::parse(R"({"prefabs": [
            {"name.id": "duo", "objects": [{"resource.ref.id": "red"}]},
            {"name.id": "none", "objects": []},
            {"name.id": "heavy", "objects": [{"resource.ref.id": "tiles",
                "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]}]}]})");
        // json(10, json(10, 0)) is an array of 10 rows, each of 10 zeros. Setting it after parsing
        // avoids writing the 100 cells out in the literal.
        prefabs["prefabs"][2]["objects"][0]["data"] = json(10, json(10, 0));
        return prefabs.dump();
    }

    /// n copies of entry, as a JSON array's text.
    static std::string Repeated(const std::string& entry, int n) {
        // With n of 0 this yields "[]". With "1" and 3 it yields "[1,1,1]": the comma goes before
        // each entry except the first.
        std::string list = "[";
        for (int i = 0; i < n; ++i) {
            list += (i == 0 ? "" : ",") + entry;
        }
        return list + "]";
    }

    /// Loads a fresh manager with the declared variables from folders holding GoodPrefabs and
    /// the broken file, and checks the exception, then the lines on standard error.
    void Check(const Case& test, int number) {
        // The trace lasts until Check returns, so every failure reported by the expectations below
        // carries the case's label.
        SCOPED_TRACE(test.what);
        // Each case gets its own folder caseN under the fixture's temporary folder. The load reads
        // whole folders, so files left by earlier cases in the same test are never picked up.
        const auto root = dir.Path() / ("case" + std::to_string(number));
        const std::string prefabs = (root / "prefabs").string();
        const std::string scenes = (root / "scenes").string();
        // The scenes folder is created even for prefab cases, because LoadAssets is always given
        // both folders.
        std::filesystem::create_directories(scenes);
        // The good prefabs go into every case's prefabs folder. For prefab cases the broken file
        // sits beside them in that same folder.
        dir.Write("case" + std::to_string(number) + "/prefabs/good.json", GoodPrefabs());
        const bool inPrefabs =
            test.where == Where::PrefabFile || test.where == Where::PrefabFolderEntry;
        const auto path = (root / (inPrefabs ? "prefabs" : "scenes") / "broken.json").string();
        if (test.where == Where::SceneFolderEntry || test.where == Where::PrefabFolderEntry) {
            // A directory named broken.json stands where a file is expected. The expected line on
            // standard error then reads "not a regular file" instead of the message.
            std::filesystem::create_directories(path);
        } else {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before LoadAssets reads it.
            std::ofstream(path) << test.text;
        }

        // A fresh manager for each case, so nothing from an earlier failed load affects this one.
        // The fixture keeps the last one, which the budget test inspects after Check.
        manager = std::make_unique<TestSupport::LoadingManager>();
        // Only "test.scene" is a known scene id. That is why the case that renames the scene to
        // "elsewhere" fails in checkNameId.
        manager->nameIds = {{"test.scene", TestSupport::LoadingScene::Main}};
        // The test sets this before calling Check. Without it the optional is empty, matching the
        // default of no declared variables.
        manager->declaredVariables = declared;
        // Standard error is captured while the capture object lives, which is until Check returns,
        // so the text read below covers all of the load's output.
        TestSupport::StreamCapture errors(std::cerr);
        // Stays "no throw" when LoadAssets returns normally, so EXPECT_EQ then reports a readable
        // mismatch instead of just a missing exception.
        std::string message = "no throw";
        try {
            manager->LoadAssets({prefabs}, {scenes});
        } catch (const std::exception& error) {
            // On a type mismatch the dynamic type's name is printed, so the failure shows which
            // exception was actually thrown.
            EXPECT_TRUE(IsKind(error, test.kind)) << typeid(error).name();
            message = error.what();
        }
        // The {path} mark is filled with the same path the broken file was written to, so the
        // comparison is exact.
        const std::string expected = Replaced(test.message, path);
        EXPECT_EQ(message, expected);
        // The naming line is the file's path, ": " and the message, or the case's own line when
        // one is given.
        const std::string line = path + ": " + (test.line.empty() ? expected : test.line) + "\n";
        // The captured text must end with the naming line, then the prefabs-failed line only for
        // prefab cases, then the scenes-failed line. This checks both the order of these lines and
        // that nothing is printed after them.
        EXPECT_THAT(errors.Text(),
                    testing::EndsWith(line + (inPrefabs ? TestSupport::kPrefabsLoadFailed : "") +
                                      TestSupport::kScenesLoadFailed));
    }
};

TEST_F(LoadFailuresTest, ABrokenSceneFileFailsTheLoadAndIsNamed) {
    // A 100 by 100 limit zone at the origin. It is smaller than the 640 by 400 move zone the built
    // scene has, as the expected message shows.
    const std::string zone =
        R"({"offset": {"x": 0, "y": 0}, "size": {"width": 100, "height": 100}})";
    // Cases cover the scene file as a whole: reading, parsing, top-level keys, camera, layers and
    // each kind of object. Each one fails at the first broken part, and its message is the one
    // thrown there.
    const std::vector<Case> cases = {
        {"a scene file that cannot be opened", Where::SceneFolderEntry, "", Kind::Runtime,
         kParseJson + " ifstream failed for {path}", "not a regular file"},
        {"text that is no JSON", Where::SceneFile, R"({"name": )", Kind::JsonParse,
         ParseErrorOf(R"({"name": )")},
        {"an id that the game does not know", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["name.id"] = "elsewhere"; }), Kind::Runtime,
         kCheckNameId + " undefined name.id=elsewhere"},
        {"a missing scene", Where::SceneFile, R"({"name": "n"})", Kind::JsonOutOfRange,
         "[json.exception.out_of_range.403] key 'scene' not found"},
        {"a scene that is no object", Where::SceneFile, R"({"name": "n", "scene": [1]})",
         Kind::JsonType, "[json.exception.type_error.304] cannot use at() with array"},
        {"a name that is no string", Where::SceneFile, Scene("[]", [](json& s) { s["name"] = 5; }),
         Kind::JsonType, "[json.exception.type_error.302] type must be string, but is number"},
        {"a missing camera", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"].erase("camera"); }), Kind::JsonOutOfRange,
         "[json.exception.out_of_range.403] key 'camera' not found"},
        {"a camera position in pixels and cells", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["camera"]["position"]["x.g"] = 1; }), Kind::Runtime,
         kParsePosition + "(..) 'x' && 'x.g' can't be defined simultaneously!"},
        {"an inner move zone larger than the move zone", Where::SceneFile,
         Scene("[]",
               [](json& s) { s["scene"]["camera"]["inner.move.zone"]["size"]["width"] = 600; }),
         Kind::InvalidArgument,
         kSceneConstructor + " inner.move.zone " +
             Movra::Zone(TestSupport::Rect(100, 60, 600, 80)).ToString() +
             " dimensions are greater than outside move.zone " +
             Movra::Zone(TestSupport::Rect(0, 0, 640, 400)).ToString()},
        {"a move zone outside the camera's limit", Where::SceneFile,
         Scene("[]", [&](json& s) { s["scene"]["camera"]["limit.zone"] = json::parse(zone); }),
         Kind::InvalidArgument,
         kSceneConstructor + " move.zone " +
             Movra::Zone(TestSupport::Rect(0, 0, 640, 400)).ToString() +
             " is not inside camera limit.zone " +
             Movra::Zone(TestSupport::Rect(0, 0, 100, 100)).ToString()},
        {"a layer that is no object", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["foregrounds"] = {5}; }), Kind::Runtime,
         kParseSceneLayer + " missing name.id"},
        {"a layer without a name", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["backgrounds"][0].erase("name.id"); }), Kind::Runtime,
         kParseSceneLayer + " missing name.id"},
        {"a layer's description that is no text", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["backgrounds"][0]["description"] = true; }),
         Kind::JsonType, "[json.exception.type_error.302] type must be string, but is boolean"},
        {"an unknown draw order", Where::SceneFile,
         Scene("[]", [](json& s) { s["scene"]["backgrounds"][0]["draw.order"] = "upwards"; }),
         Kind::Runtime,
         "std::optional<Movra::Scenes::LayerDrawOrder> "
         "Movra::Scenes::SceneManagerBase::GetLayerDrawOrder(const json&) const unknown "
         "draw.order type: upwards"},
        {"a name of nothing", Where::SceneFile, Scene(R"([{"resource.ref.id": "nothing"}])"),
         Kind::Runtime,
         kParseSceneLayer + " unknown resource.ref.id, not a resource not a scene prefab"},
        {"a resource object without a position", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "positions": []}])"), Kind::Runtime,
         kParseSceneLayer + " missing position(s)"},
        {"a prefab placement without a position", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "duo"}])"), Kind::Runtime,
         kParseSceneLayer + " missing position(s)"},
        {"positions that are no array", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "positions": {}}])"), Kind::Runtime,
         "'positions' must be an array"},
        {"a position without any key", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "positions": [{}]}])"), Kind::Runtime,
         kParsePosition + "(..) missing any position definition!"},
        {"a radius in pixels and cells", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "r": 1, "r.g": 1}])"), Kind::Runtime,
         "std::optional<int> Movra::JsonBase::ParseRadius(const json&, const "
         "std::optional<Movra::Size>&, bool) const(..) 'r' && 'r.g' can't be defined "
         "simultaneously!"},
        {"alpha on a sound", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "hum", "x": 0, "alpha": 1}])"), Kind::Runtime,
         kParseSceneLayer + kAlpha},
        {"alpha on a music", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "tune", "x": 0, "alpha": 1}])"), Kind::Runtime,
         kParseSceneLayer + kAlpha},
        {"alpha on a tile set", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "tiles", "x": 0, "alpha": 1, "data": []}])"), Kind::Runtime,
         kParseSceneLayer + kAlpha},
        {"alpha on a cursor", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "hand", "x": 0, "alpha": 1}])"), Kind::Runtime,
         kParseSceneLayer + kAlpha},
        {"a text without text", Where::SceneFile, Scene(R"([{"resource.ref.id": "mono", "x": 0}])"),
         Kind::Runtime,
         "std::string Movra::Scenes::JsonBase::ParseText(const json&) const missing 'text' "
         "attribute for (Font)"},
        {"a tile map without data", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "tiles", "x": 0}])"), Kind::Runtime,
         "std::vector<std::vector<int> > Movra::Scenes::JsonBase::ParseTilesMatrix(const json&) "
         "const Missing 'data' attribute for (TilesMatrix)"},
        {"a tile map of uneven rows", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "tiles", "x": 0, "data": [[0, 1], [0]]}])"), Kind::Runtime,
         "Movra::Scenes::TilesMatrixObject::TilesMatrixObject(Movra::Resources::Id, const "
         "Movra::Position&, const std::vector<std::vector<int> >&, const "
         "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&): all rows must have the "
         "same number of columns"},
        {"both forms of step.x", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "loop": {"step.x": 1, "step.x.g": 1}}])"),
         Kind::Runtime,
         kParseLoop + "(..) 'step.x' && 'step.x.g' can't be defined simultaneously!"},
        {"both forms of step.y", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "loop": {"step.y": 1, "step.y.g": 1}}])"),
         Kind::Runtime,
         kParseLoop + "(..) 'step.y' && 'step.y.g' can't be defined simultaneously!"},
        {"both forms of the per-line offset", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0,
                    "loop": {"perline.offset.x": 1, "perline.offset.x.g": 1}}])"),
         Kind::Runtime,
         kParseLoop +
             "(..) 'perline.offset.x' && 'perline.offset.x.g' can't be defined simultaneously!"},
        {"a number that is a string", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": "0"}])"), Kind::JsonType,
         "[json.exception.type_error.302] type must be number, but is string"},
        {"a cursor in a layer", Where::SceneFile, Scene(R"([{"resource.ref.id": "hand", "x": 0}])"),
         Kind::Runtime,
         "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
         "Movra::Resources::Object&, const Movra::Position&, const "
         "std::optional<Movra::Scenes::ObjectAttributes>&, std::optional<int>, const "
         "std::optional<int>&, const std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&) "
         "unsupported type"},
    };
    // The case index becomes the folder number, so each case in this test writes to a separate
    // folder.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

TEST_F(LoadFailuresTest, ABrokenModifierEntryFailsTheLoadAndIsNamed) {
    // Wraps one modifier entry in a "red" object at x 0, so the only thing a case changes is the
    // entry itself.
    const auto onRed = [](const std::string& entry) {
        return Scene(R"([{"resource.ref.id": "red", "x": 0, "modifiers": [)" + entry + "]}]");
    };
    // Each case breaks one modifier entry or the modifiers list. This covers a resource object, a
    // prefab placement and the resource kinds a modifier may apply to.
    const std::vector<Case> cases = {
        {"modifiers of a resource object that are no array", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "modifiers": {}}])"), Kind::Runtime,
         TestSupport::kResourceModifiers + "(..) 'modifiers' must be an array!"},
        {"modifiers of a prefab placement that are no array", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "duo", "x": 0, "modifiers": 5}])"), Kind::Runtime,
         TestSupport::kPrefabModifiers + "(..) 'modifiers' must be an array!"},
        {"a resource entry on a prefab placement", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "duo", "x": 0, "modifiers": [{"type": "resource",
                    "variable": "rifle.status", "values.map": []}]}])"),
         Kind::Runtime, "unsupported modifier type for Prefab"},
        {"a resource entry on a sound", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "hum", "x": 0, "modifiers": [{"type": "resource",
                    "variable": "rifle.status", "values.map": []}]}])"),
         Kind::Runtime, "unsupported type for ResourceModifier"},
        {"an animation in the values map of an image", Where::SceneFile,
         onRed(R"({"type": "resource", "variable": "rifle.status",
                   "values.map": [{"value": 1, "resource.ref.id": "walk"}]})"),
         Kind::Runtime,
         TestSupport::kResourceModifiers + " values.map resource 'walk' is not Image"},
        {"an image in the values map of an animation", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "walk", "x": 0, "modifiers": [{"type": "resource",
                    "variable": "rifle.status",
                    "values.map": [{"value": 1, "resource.ref.id": "red"}]}]}])"),
         Kind::Runtime,
         TestSupport::kResourceModifiers + " values.map resource 'red' is not Animation"},
        {"a values map naming nothing", Where::SceneFile,
         onRed(R"({"type": "resource", "variable": "rifle.status",
                   "values.map": [{"value": 1, "resource.ref.id": "nothing"}]})"),
         Kind::InvalidArgument, kCheckResourceName + "nothing"},
        {"an unknown type", Where::SceneFile, onRed(R"({"type": "translate"})"),
         Kind::InvalidArgument,
         "static Movra::Scenes::ModifierType Movra::Scenes::Modifier::stringToEnum(const string&) "
         "invalid modifier type 'translate'"},
        {"an unknown mode", Where::SceneFile,
         onRed(R"({"type": "position", "mode": "bounce", "time": 1, "target": {"x": 0}})"),
         Kind::InvalidArgument,
         "static Movra::Scenes::PositionModifierMode "
         "Movra::Scenes::PositionModifier::stringToEnum(const string&) invalid position "
         "modifier mode 'bounce'"},
        {"a time of 0", Where::SceneFile,
         onRed(R"({"type": "position", "mode": "once", "time": 0, "target": {"x": 0}})"),
         Kind::InvalidArgument, kPositionModifier + " invalid modification time (0), required > 0"},
        {"a target without a position", Where::SceneFile,
         onRed(R"({"type": "position", "mode": "once", "time": 5, "target": {"z": 0}})"),
         Kind::Runtime, kParsePosition + "(..) missing any position definition!"},
        {"a missing variable", Where::SceneFile, onRed(R"({"type": "show.hide"})"),
         Kind::JsonOutOfRange, "[json.exception.out_of_range.403] key 'variable' not found"},
        {"an entry that is no object", Where::SceneFile, onRed("7"), Kind::JsonType,
         "[json.exception.type_error.304] cannot use at() with number"},
    };
    // Same loop as the other tests: one numbered folder per case.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

TEST_F(LoadFailuresTest, ABrokenPrefabFileFailsTheLoadAndIsNamed) {
    // Each case breaks the prefab file alone, while the scenes folder stays empty. The expected
    // standard error therefore also carries the prefabs-failed line.
    const std::vector<Case> cases = {
        {"a prefab file that cannot be opened", Where::PrefabFolderEntry, "", Kind::Runtime,
         "Could not open file: {path}", "not a regular file"},
        {"text that is no JSON", Where::PrefabFile, "{", Kind::JsonParse, ParseErrorOf("{")},
        {"prefabs that are no array", Where::PrefabFile, R"({"prefabs": {}})", Kind::Runtime,
         "Prefabs must be an array in: {path}"},
        {"a definition that is no object", Where::PrefabFile, R"({"prefabs": [5]})", Kind::JsonType,
         "[json.exception.type_error.304] cannot use at() with number"},
        {"a definition without a name", Where::PrefabFile, R"({"prefabs": [{"objects": []}]})",
         Kind::JsonOutOfRange, "[json.exception.out_of_range.403] key 'name.id' not found"},
        {"a name that is no string", Where::PrefabFile,
         R"({"prefabs": [{"name.id": 5, "objects": []}]})", Kind::JsonType,
         "[json.exception.type_error.302] type must be string, but is number"},
        {"members that are no array", Where::PrefabFile, Prefab("{}"), Kind::Runtime,
         "Objects must be an array in prefab"},
        {"a cursor member", Where::PrefabFile, Prefab(R"([{"resource.ref.id": "hand"}])"),
         Kind::Runtime, kParsePrefab + " unsupported resource type"},
        {"a member naming nothing", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "nothing"}])"), Kind::InvalidArgument,
         kCheckResourceName + "nothing"},
        {"a member naming a prefab", Where::PrefabFile,
         R"({"prefabs": [{"name.id": "inner", "objects": []},
                         {"name.id": "outer", "objects": [{"resource.ref.id": "inner"}]}]})",
         Kind::InvalidArgument, kCheckResourceName + "inner"},
        {"alpha on a sound member", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "hum", "alpha": 3}])"), Kind::Runtime,
         kParsePrefab + kAlpha},
        {"a member's broken loop", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "loop": {"step.x": 1, "step.x.g": 1}}])"),
         Kind::Runtime,
         kParseLoop + "(..) 'step.x' && 'step.x.g' can't be defined simultaneously!"},
    };
    // Numbers the case folders from 0, as every test here does.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

// Checks that counts of objects and of copied parts are rejected while being computed, with the
// failing total in the message.
TEST_F(LoadFailuresTest, ObjectCountsAndWhatTheyCopyAreBoundedBeforeAnythingIsMade) {
    // Names riding.lift, but no variables are declared in this test, so the bound is what stops
    // the load.
    const std::string showHide = R"({"type": "show.hide", "variable": "riding.lift"})";
    // Starts with a space and ends with "(", so a case appends the total and "), required <=
    // 1000000".
    const std::string tooMany = " too many objects and copied parts in the files loaded (";
    // Gives count positions of {"x": i}, each at a different x.
    const auto positions = [](int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i) {
            list.push_back({{"x", i}});
        }
        return list;
    };
    // A values map of 1000 entries, all naming "red", given to one modifier that is repeated for
    // each of the 1000 positions.
    json valuesMap = json::array();
    for (int i = 0; i < 1000; ++i) {
        valuesMap.push_back({{"value", i}, {"resource.ref.id", "red"}});
    }
    // The loop of x 0 adds no copies, so the total comes from the 1100 positions and their 1000
    // modifiers. The expected 1 100 117 equals 1100 × 1000 + 117.
    json manyPositions = json::parse(R"({"resource.ref.id": "red", "loop": {"x": 0}})");
    manyPositions["positions"] = positions(1100);
    manyPositions["modifiers"] = json::parse(Repeated(showHide, 1000));
    json mappedPositions = json::parse(R"({"resource.ref.id": "red", "modifiers": [
        {"type": "resource", "variable": "rifle.status"}]})");
    mappedPositions["positions"] = positions(1000);
    mappedPositions["modifiers"][0]["values.map"] = valuesMap;
    // Ten thousand copies of a 10 by 10 tile map.
    json tiles = json::parse(R"({"resource.ref.id": "tiles", "x": 0, "loop": {"x": 10000}})");
    tiles["data"] = json(10, json(10, 0));
    // A thousand copies of a 1000-character text. The expected 1 001 117 equals 1000 × 1001 + 117.
    json text = json::parse(R"({"resource.ref.id": "mono", "x": 0, "loop": {"x": 1000}})");
    text["text"] = std::string(1000, 'A');

    // A loop of 100001 exceeds the per-description limit of 100000. For "a count past 64 bits", 5
    // × 2147483647 × 2147483647 is about 2.3 × 10^19, above the largest 64-bit unsigned value, and
    // the message reports exactly that value. For "heavy", 10000 placements × 113 parts plus 117
    // gives 1 130 117.
    const std::vector<Case> cases = {
        {"a loop of 100 001", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "loop": {"x": 100001}}])"), Kind::Runtime,
         kParseSceneLayer + " too many objects (100001), required <= 100000"},
        {"a count past 64 bits", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "positions": [{"x": 0}, {"x": 1}, {"x": 2},
                    {"x": 3}, {"x": 4}], "loop": {"x": 2147483647, "y": 2147483647}}])"),
         Kind::Runtime,
         kParseSceneLayer + " too many objects (18446744073709551615), required <= 100000"},
        {"a prefab member loop of 100 001", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "loop": {"y": 100001}}])"), Kind::Runtime,
         kParsePrefab + " too many objects (100001), required <= 100000"},
        // 1000 copies of an object and its 1000 handles, and the 1000 modifiers themselves; in
        // a scene file, after the 117 parts of the good prefabs with their definitions.
        {"a loop copying an object of many modifiers", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "loop": {"x": 1000}, "modifiers": )" +
               Repeated(showHide, 1000) + "}]"),
         Kind::Runtime, kParseSceneLayer + tooMany + "1002117), required <= 1000000"},
        {"a member loop copying an object of many modifiers", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "loop": {"x": 1000}, "modifiers": )" +
                Repeated(showHide, 1000) + "}]"),
         Kind::Runtime, kParsePrefab + tooMany + "1002001), required <= 1000000"},
        {"modifiers for positions that make no copy", Where::SceneFile,
         SceneJson(json::array({manyPositions})).dump(), Kind::Runtime,
         kParseSceneLayer + tooMany + "1100117), required <= 1000000"},
        // Each position's modifier has its own values map.
        {"a values map for every position", Where::SceneFile,
         SceneJson(json::array({mappedPositions})).dump(), Kind::Runtime,
         kParseSceneLayer + tooMany + "1003117), required <= 1000000"},
        {"a loop copying a tile map", Where::SceneFile, SceneJson(json::array({tiles})).dump(),
         Kind::Runtime, kParseSceneLayer + tooMany + "1110117), required <= 1000000"},
        {"a loop copying a text", Where::SceneFile, SceneJson(json::array({text})).dump(),
         Kind::Runtime, kParseSceneLayer + tooMany + "1001117), required <= 1000000"},
        {"placements copying a prefab's members", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "heavy", "x": 0, "loop": {"x": 10000}}])"), Kind::Runtime,
         kParseSceneLayer + tooMany + "1130117), required <= 1000000"},
    };
    // The cases run in order, each in its own folder.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

TEST_F(LoadFailuresTest, PlacesAndFactorsThatPlayCouldNotComputeFailTheLoad) {
    // The bound for positions: the two ends of the range are the same in size.
    const std::string range = " out of range, required -1000000 <= x, y <= 1000000";
    // Zones are bounded on their offset and also on their width and height.
    const std::string zoneRange =
        " out of range, required -1000000 <= x, y <= 1000000 and width, height <= 1000000";
    // Prefix of the errors ParseScene throws about the move zone and the player's starting
    // position.
    const std::string parseScene =
        "Movra::Scenes::Scene Movra::Scenes::SceneManagerBase::ParseScene(const json&)";
    // Prefix of the camera's range errors, for its position, zero position, limit zone and inner
    // move zone.
    const std::string parseCamera =
        "Movra::Scenes::Camera Movra::Scenes::SceneManagerBase::ParseCamera(const json&) const";
    // A scene with no objects, with a single edit applied to its JSON.
    const auto edited = [](const std::function<void(json&)>& edit) { return Scene("[]", edit); };
    // A single row of 62501 tiles. The message counts 16 pixels a tile, so 62501 × 16 = 1 000 016
    // exceeds 1 000 000, where 62500 tiles would fit exactly.
    json wideTiles = json::parse(R"({"resource.ref.id": "tiles", "x": 0})");
    wideTiles["data"] = json::array({json(62501, 0)});
    // 125001 characters at 8 pixels each give 1 000 008 pixels, just above the limit.
    json wideText = json::parse(R"({"resource.ref.id": "mono", "x": 0})");
    wideText["text"] = std::string(125001, 'A');

    // Traced values: 999999 plus a step of 2 is 1000001, one pixel past the bound. x -900000 with
    // a per-line offset of -1000 gives -901000 on the second line, at y -2147483648. Height.g of
    // 25 matches the expected height of 400, so a cell here counts 16 pixels.
    const std::vector<Case> cases = {
        {"a copy past the int range", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 2147483000,
                    "loop": {"x": 2, "step.x": 1000}}])"),
         Kind::Runtime, kParseSceneLayer + " object position (2147483000,0)" + range},
        {"a line offset past the int range", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": -900000,
                    "loop": {"y": 2, "step.y": -2147483648, "perline.offset.x": -1000}}])"),
         Kind::Runtime, kParseSceneLayer + " object position (-901000,-2147483648)" + range},
        {"a copy one pixel past the world", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 999999, "loop": {"x": 2, "step.x": 2}}])"),
         Kind::Runtime, kParseSceneLayer + " object position (1000001,0)" + range},
        {"a prefab member at the largest int", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "y": 2147483647}])"), Kind::Runtime,
         kParsePrefab + " object position (0,2147483647)" + range},
        {"a member copy past the world", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "y": 1000000, "loop": {"y": 2}}])"), Kind::Runtime,
         kParsePrefab + " object position (0,1000008)" + range},
        {"a modifier's target past the world", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "modifiers": [{"type": "position",
                    "mode": "once", "time": 5, "target": {"x": -1000001}}]}])"),
         Kind::Runtime, TestSupport::kResourceModifiers + " target (-1000001,0)" + range},
        {"a layer's multiplier of the smallest int", Where::SceneFile, edited([](json& s) {
             // Written as long long because 2147483648 does not fit in int, so its negation would
             // otherwise depend on the platform's long. The expected text shows the untouched y as
             // 10, as the built scene holds it.
             s["scene"]["backgrounds"][0]["direction.multiplier"]["x"] = -2147483648LL;
         }),
         Kind::Runtime,
         kParseSceneLayer +
             " direction.multiplier (-2147483648,10) out of range, required -1000 <= x, y <= 1000"},
        {"a layer's multiplier past a hundred times", Where::SceneFile,
         edited([](json& s) { s["scene"]["backgrounds"][0]["direction.multiplier"]["y"] = 1001; }),
         Kind::Runtime,
         kParseSceneLayer +
             " direction.multiplier (10,1001) out of range, required -1000 <= x, y <= 1000"},
        {"a camera position of the largest int", Where::SceneFile,
         edited([](json& s) { s["scene"]["camera"]["position"]["x"] = 2147483647; }), Kind::Runtime,
         parseCamera + " position (2147483647,0)" + range},
        {"a camera's zero position past the world", Where::SceneFile,
         edited([](json& s) { s["scene"]["camera"]["zero.position"]["y"] = 1000001; }),
         Kind::Runtime, parseCamera + " zero.position (0,1000001)" + range},
        {"a camera limit wider than the world", Where::SceneFile, edited([](json& s) {
             // Replaces the whole size object. The expected rectangle keeps height 400 from 25
             // cells while the width is 1000001.
             s["scene"]["camera"]["limit.zone"]["size"] = {{"width", 1000001}, {"height.g", 25}};
         }),
         Kind::Runtime,
         parseCamera + " limit.zone " +
             Movra::Rectangle(TestSupport::Rect(0, 0, 1000001, 400)).ToString() + zoneRange},
        {"an inner move zone past the world", Where::SceneFile,
         edited([](json& s) { s["scene"]["camera"]["inner.move.zone"]["offset"]["x"] = -1000001; }),
         Kind::Runtime,
         parseCamera + " inner.move.zone " +
             Movra::Rectangle(TestSupport::Rect(-1000001, 60, 120, 80)).ToString() + zoneRange},
        {"a move zone past the world", Where::SceneFile, edited([](json& s) {
             // An offset y.g of 62501 becomes y 1000016, which is 62501 × 16, in the rectangle the
             // message prints.
             s["scene"]["move.zone"]["offset"] = {{"x", 0}, {"y.g", 62501}};
         }),
         Kind::Runtime,
         parseScene + " move.zone " +
             Movra::Rectangle(TestSupport::Rect(0, 1000016, 640, 400)).ToString() + zoneRange},
        // The game counts his place in thousandths of a pixel.
        {"a hero who starts three million pixels in", Where::SceneFile,
         edited([](json& s) { s["scene"]["player.init.position"]["x"] = 3000000; }), Kind::Runtime,
         parseScene + " player.init.position (3000000,100)" + range},
        {"a tile map wider than the world", Where::SceneFile,
         SceneJson(json::array({wideTiles})).dump(), Kind::Runtime,
         kParseSceneLayer +
             " tile map width (62501 of 16 pixels) out of range, required <= 1000000 pixels"},
        {"a text wider than the world", Where::SceneFile, SceneJson(json::array({wideText})).dump(),
         Kind::Runtime,
         kParseSceneLayer +
             " text width (125001 of 8 pixels) out of range, required <= 1000000 pixels"},
    };
    // One folder per case, as above.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

TEST_F(LoadFailuresTest, AModifierVariableThatPlayDoesNotPublishFailsTheLoad) {
    // Declares rifle.status as a number and riding.lift as a boolean, so names and value types can
    // both be checked against the modifier entries.
    declared = Movra::GlobalVariablesCore::Table{{"rifle.status", 0}, {"riding.lift", false}};
    // The cases name riding.lifts, one letter off from the declared riding.lift, so only the name
    // lookup fails.
    const std::string missing = " global variable 'riding.lifts' doesn't exist";
    // Scene and prefab cases both fail at the modifier entry. A show-hide entry or a boolean
    // values-map key on the numeric rifle.status fails on type, not on name.
    const std::vector<Case> cases = {
        {"a show-hide entry of an unknown name", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "modifiers": [
                    {"type": "show.hide", "variable": "riding.lifts"}]}])"),
         Kind::Runtime, TestSupport::kResourceModifiers + missing},
        {"a show-hide entry on a number", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "duo", "x": 0, "modifiers": [
                    {"type": "show.hide", "variable": "rifle.status"}]}])"),
         Kind::Runtime,
         TestSupport::kPrefabModifiers +
             " global variable 'rifle.status' has different type (0) than expected (3)"},
        {"a values map keyed by truth on a number", Where::SceneFile,
         Scene(R"([{"resource.ref.id": "red", "x": 0, "modifiers": [{"type": "resource",
                    "variable": "rifle.status",
                    "values.map": [{"value": true, "resource.ref.id": "red"}]}]}])"),
         Kind::Runtime,
         TestSupport::kResourceModifiers +
             " global variable 'rifle.status' has different type (0) than expected (3)"},
        {"a member's values map of an unknown name", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "modifiers": [{"type": "resource",
                     "variable": "riding.lifts",
                     "values.map": [{"value": false, "resource.ref.id": "red"}]}]}])"),
         Kind::Runtime, TestSupport::kResourceModifiers + missing},
        {"a member's show-hide entry of an unknown name", Where::PrefabFile,
         Prefab(R"([{"resource.ref.id": "red", "modifiers": [
                     {"type": "show.hide", "variable": "riding.lifts"}]}])"),
         Kind::Runtime, TestSupport::kResourceModifiers + missing},
    };
    // The cases run in order, each in its own folder.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Check(cases[i], static_cast<int>(i));
    }
}

TEST_F(LoadFailuresTest, ALoadOfMoreObjectsThanItsBudgetFails) {
    // The good prefabs' three definitions and two members are five objects; three descriptions
    // make the rest of the 250 000 and the fourth passes it. Placements of an empty prefab are
    // the smallest objects there are.
    const int counts[] = {100000, 100000, 50000 - 5, 1};
    // Four placements of the empty prefab "none", at x 0 to 3, each looping counts[i] times.
    json objects = json::array();
    for (int i = 0; i < 4; ++i) {
        objects.push_back({{"resource.ref.id", "none"}, {"x", i}, {"loop", {{"x", counts[i]}}}});
    }
    // The count 250001 is 5 + 100000 + 100000 + 49995 + 1: the fourth description is the one that
    // passes the budget.
    Check({"a load of 250 001 objects", Where::SceneFile, SceneJson(objects).dump(), Kind::Runtime,
           kParseSceneLayer + " too many objects in the files loaded (250001), required <= 250000"},
          0);
    // The objects from the three descriptions made before the failure stay in the factory: 100000
    // + 100000 + 49995 = 250000 − 5. The single object of the fourth description is not made.
    EXPECT_EQ(manager->objectsFactory.GetPrefabObjects().size(), 250000u - 5u);
}

}  // namespace
