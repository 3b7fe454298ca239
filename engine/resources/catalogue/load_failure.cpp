/*
 * Puts load errors into words and runs the loop that reads folders of JSON descriptions. KindName
 * and WrongKindText turn Type values into sentences. ReportFileFailure rethrows the exception in
 * hand so it can inspect that exception, preferring a FailureDetail's text over what().
 * ReadEachJsonFile records the folder or file it is working on, so that a report names it.
 */
#include "engine/resources/catalogue/load_failure.hpp"

#include <exception>
#include <iostream>
#include <regex>

#include "engine/resources/catalogue/loading_stopped.hpp"

namespace Movra::Resources {

std::string KindName(Type type) {
    switch (type) {
        case Type::Image:
            return "an image";
        case Type::Font:
            return "a font";
        case Type::Animation:
            return "an animation";
        case Type::Sound:
            return "a sound";
        case Type::Music:
            return "a music";
        case Type::TileSet:
            return "a tile set";
        case Type::ImagesMatrix:
            return "an images matrix";
        case Type::MouseCursor:
            return "a mouse cursor";
    }
    // Reached only for a value outside the listed enumerators, since the switch returns for each
    // of them.
    return "a resource of an unknown kind";
}

std::string WrongKindText(const std::string& name, Type found, Type wanted) {
    return "'" + name + "' is " + KindName(found) + ", not " + KindName(wanted);
}

void ReportFileFailure(std::ostream& stream, const std::string& path) {
    std::string what;
    try {
        // Rethrows the active exception so the handlers below can see its type; with no exception
        // active, this calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        // Cross-casts from the std::exception side to the FailureDetail side of a DetailedError;
        // the result is null for any other exception.
        const auto* detail = dynamic_cast<const FailureDetail*>(&error);
        what = detail != nullptr ? detail->Detail() : error.what();
    } catch (...) {
        what = "unknown failure";
    }
    stream << path << ": " << what << std::endl;
}

void ReadEachJsonFile(const JsonBase& scanner, const std::initializer_list<std::string>& folders,
                      const std::function<void(const std::string&)>& read, const char* signature) {
    std::string current;
    try {
        const std::regex pattern(R"(.+\.json)");
        for (const std::string& folder : folders) {
            // Set before the folder is scanned, so a failure while listing it names the folder;
            // each file path then replaces it.
            current = folder;
            for (const std::string& path : scanner.ScanFolder(folder, pattern)) {
                current = path;
                read(path);
            }
        }
    } catch (const LoadingStopped&) {
        throw;
    } catch (...) {
        ReportFileFailure(std::cerr, current);
        std::cerr << signature << " failed!" << std::endl;
        throw;
    }
}

}  // namespace Movra::Resources
