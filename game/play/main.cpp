/*
 * Prints the version when any command-line argument is given, then returns 0.
 */
#include "game/play/version.hpp"

int main(int argc, char** argv) {
    (void)argv;
    if (argc > 1) {
        PrintVersion();
    }
    return 0;
}
