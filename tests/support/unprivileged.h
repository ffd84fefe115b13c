// Running a piece of a test without root's rights, which ignore file permissions.
#pragma once

#include <functional>

// Runs `body` in a child process as the user nobody (when the test runs as root) and returns what
// it returned there. Only its result comes back: the child's memory and assertions are its own.
bool AsUnprivileged(const std::function<bool()>& body);
