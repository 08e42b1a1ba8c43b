#pragma once
// The diagnostic sink: what the show could tell about itself (why an item was skipped, where
// the close sequence is). Quiet by default; a user who wants to know turns it on.

#include <string>

namespace ss {

// Writes every later diagnostic to stderr, one line each. Call once at start.
void EnableDebugLog();
// Whether it is on: our modules keep a sink of their own, which the program turns on with its own.
bool DebugLogEnabled();

// Safe from any thread.
void DebugLog(const std::string& text);

}  // namespace ss
