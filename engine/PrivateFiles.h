#pragma once
// The player's own files: folders made 0700 and files 0600, so another account on the machine can
// neither read nor replace a save, a log or analytics; and only regular files are opened, as a FIFO
// or a device in a file's place would block the start or feed it endless bytes.
#include <filesystem>
#include <string>

namespace engine::files {

// Makes `dir` and each missing folder above it with mode 0700; folders already there are left as
// they are. False (with `error`) when the folder cannot be made or something else is in its way.
bool MakePrivateFolder(const std::filesystem::path& dir, std::string& error);

// Makes `file` empty with mode 0600 when nothing is there; anything already there is left alone.
void MakePrivateFile(const std::filesystem::path& file);

// Whether `file` may be opened: a regular file, or nothing at all (`exists` tells which). Anything
// else (a folder, a FIFO, a device, a socket) gives false, with `why` saying what it is.
bool IsRegularOrMissing(const std::filesystem::path& file, bool& exists, std::string& why);
// A regular file there (false, with `why`, for a missing file or anything else).
bool IsReadableRegular(const std::filesystem::path& file, std::string& why);

}  // namespace engine::files
