#pragma once
// Reading a whole file from outside input (a path given on the command line, a data file).
//
// Only regular files are read. A directory, a device (/dev/zero), a pipe or a socket is refused
// at once, without blocking on it (a pipe with no writer never ends) and without reading from it
// (a device may never end). A file larger than the cap is refused without being read, and so is
// one that grows past the cap while it is read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FileRead {
public:
    // Reads `path` whole into `out`. False with `why` set ("not a regular file (a directory)",
    // "too large: 5000000 bytes, at most 4096", or the system's reason such as "No such file or
    // directory") when it cannot; `out` is then empty.
    static bool Whole(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& why);
    static bool Whole(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                      std::string& why);
};

}  // namespace engine
