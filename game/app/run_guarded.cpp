#include "game/app/run_guarded.hpp"

#include <exception>
#include <iostream>

#include "engine/resources/catalogue/load_failure.hpp"

int RunGuarded(const std::function<int()>& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        std::cerr << "Exception: " << error.what() << std::endl;
        // What the fixed text leaves out, such as which file was meant to hold a missing name.
        if (const auto* detail = dynamic_cast<const Movra::Resources::FailureDetail*>(&error)) {
            std::cerr << "Exception detail: " << detail->Detail() << std::endl;
        }
        return -1;
    } catch (...) {
        std::cerr << "Exception(...)" << std::endl;
        return -1;
    }
}
