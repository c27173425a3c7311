#pragma once
// Shared pieces of the fuzz targets: a quiet log, a scratch content folder layered over the shipped
// content (so an input is read from a file through the game's own resource paths), and one engine
// for the whole run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace fuzz {

// The engine of the run: the scratch folder first, then the shipped content; preferences in memory.
engine::Engine& Game();
// Leaves the fatal signals to the fuzzer, which then writes the input that crashed: the game's crash
// handler is installed once and taken off again, so that no input (a template carrying the crash
// callback, a booted scene) can put it back. Call it from LLVMFuzzerInitialize, after any boot.
void LeaveSignalsToFuzzer();
// The usual LLVMFuzzerInitialize: the engine of the run, then the signals left to the fuzzer.
void Initialize();
// The scratch folder, removed when the process ends normally.
const std::filesystem::path& Scratch();
// Writes a content file under the scratch folder and empties the resource cache, so the next load
// reads it.
void PutContent(const std::string& relative, std::string_view text);
// Drops what an input left in the resource cache, so that an input frees what it allocated (the
// leak check then runs only when something really stays behind).
void EndInput();
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
