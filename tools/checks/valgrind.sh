#!/usr/bin/env bash
# The application's run from start to the menu and out again, once straight and once through a
# game, under valgrind: any invalid access or lost block, the exit's included, fails the check.
# Uses the release suite's test program, which the test command has built already.
set -euo pipefail
cd "$(dirname "$0")/../.."

tests=build/release/tests/tiber_tests
if [[ ! -x "$tests" ]]; then
  cmake -G Ninja -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j "$(nproc)" --target tiber_tests
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind -q --error-exitcode=3 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  "$tests" --gtest_brief=1 \
  --gtest_filter='AppCoreTest.WithoutTheIntroTheMenuIsTheFirstScreen:AppCoreTest.TheMenusNewGamePlaysTheBunkerAndComesBackToTheMenu'
echo "valgrind: start, menu, game and exit clean"
