#include "game/app/run_guarded.hpp"

#include <exception>
#include <iostream>

int RunGuarded(const std::function<int()>& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        std::cerr << "Exception: " << error.what() << std::endl;
        return -1;
    } catch (...) {
        std::cerr << "Exception(...)" << std::endl;
        return -1;
    }
}
