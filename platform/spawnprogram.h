// Starting another program from an argument vector, without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

// Starts the program named by the first argument (looked up on PATH when it holds no '/') with the whole
// vector as its arguments. No shell reads any of them, so no text in them is ever run as a command. A
// background thread reaps the child. True when the program could be started; false for an empty vector.
bool SpawnDetached(const std::vector<std::string>& arguments);
