#include "engine/resources/catalogue/load_failure.hpp"

#include <exception>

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
    return "a resource of an unknown kind";
}

std::string WrongKindText(const std::string& name, Type found, Type wanted) {
    return "'" + name + "' is " + KindName(found) + ", not " + KindName(wanted);
}

void ReportFileFailure(std::ostream& stream, const std::string& path) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& error) {
        const auto* detail = dynamic_cast<const FailureDetail*>(&error);
        what = detail != nullptr ? detail->Detail() : error.what();
    } catch (...) {
        what = "unknown failure";
    }
    stream << path << ": " << what << std::endl;
}

}  // namespace Movra::Resources
