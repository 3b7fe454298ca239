#pragma once

#include <functional>

/// Runs the program's work and returns its status. An exception that leaves it becomes a line
/// on standard error ("Exception: " and its text, or "Exception(...)" for a value that is no
/// std::exception), followed by "Exception detail: " and the detail of one that carries a
/// FailureDetail, and the status -1: main still returns, so every static object is destroyed
/// in order and the settings file is written.
int RunGuarded(const std::function<int()>& work);
