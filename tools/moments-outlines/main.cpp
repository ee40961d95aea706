// moments-outlines: writes the physics shapes of sprite images.
//
//   moments-outlines IMAGE.png... [--out DIR] [--threshold A] [--tolerance PIXELS]
//
// For each PNG, traces the outlines of its opaque parts (alpha above A, 0 by default; simplified
// to PIXELS, 0.25 by default) and writes "<image>.physics.json" beside it, or into DIR. Exits with
// 1 and a message naming the file when an image cannot be read or a shape file written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/geometry/OutlineTracing.h"
#include "engine/platform/FileRead.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Returns the exit code 2 for a bad command line, so main can end with "return Usage()"; a file
// that fails gives 1 instead.
int Usage() {
    std::fprintf(stderr, "usage: moments-outlines IMAGE.png... [--out DIR] [--threshold A] [--tolerance PIXELS]\n");
    return 2;
}

// Reads at most 256 MiB (256 << 20 bytes). The reader's reason stays in `why` and is dropped here,
// so the caller can only report that the read failed.
bool ReadAll(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    constexpr std::size_t kMaxImageBytes = 256u << 20;
    std::string why;
    return engine::FileRead::Whole(path, kMaxImageBytes, out, why);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> images;
    std::filesystem::path outDir;
    geometry::TraceSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Checked once for the three options that take a value, so the branches below may step to
        // argv[++i] without testing the end again.
        if ((arg == "--out" || arg == "--threshold" || arg == "--tolerance") && i + 1 >= argc) return Usage();
        if (arg == "--out") {
            outDir = argv[++i];
        } else if (arg == "--threshold") {
            char* end = nullptr;
            long a = std::strtol(argv[++i], &end, 10);
            // `*end` rejects trailing text such as "12x". The limit is 254 because only alpha
            // above the threshold counts as opaque: at 255 no 8-bit alpha could pass.
            if (!end || *end || a < 0 || a > 254) {
                std::fprintf(stderr, "moments-outlines: --threshold takes an alpha from 0 to 254\n");
                return 2;
            }
            settings.alphaThreshold = static_cast<uint8_t>(a);
        } else if (arg == "--tolerance") {
            char* end = nullptr;
            float t = std::strtof(argv[++i], &end);
            // Written as !(t >= 0) so that "nan", which strtof accepts, is refused too; "inf"
            // falls to the upper limit.
            if (!end || *end || !(t >= 0.0f) || t > 100.0f) {
                std::fprintf(stderr, "moments-outlines: --tolerance takes pixels from 0 to 100\n");
                return 2;
            }
            settings.tolerance = t;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            images.emplace_back(arg);
        }
    }
    // Images are only collected while parsing, so an option applies to all of them, even those
    // named before it.
    if (images.empty()) return Usage();
    // The first failure ends the run; shape files already written for earlier images stay.
    for (const auto& image : images) {
        std::vector<uint8_t> bytes;
        if (!ReadAll(image, bytes)) {
            std::fprintf(stderr, "moments-outlines: %s: cannot read the file\n", image.string().c_str());
            return 1;
        }
        ImageCodec::Image decoded;
        std::string error;
        if (!ImageCodec::DecodePNG(bytes, decoded, error)) {
            std::fprintf(stderr, "moments-outlines: %s: %s\n", image.string().c_str(), error.c_str());
            return 1;
        }
        geometry::AlphaImage alpha;
        alpha.width = decoded.width;
        alpha.height = decoded.height;
        alpha.alpha.reserve(decoded.pixels.size());
        // Keeps the decoder's pixel order, in which the bottom row comes first.
        for (const auto& p : decoded.pixels) alpha.alpha.push_back(p.a);
        geometry::PhysicsShapeFile file;
        file.width = decoded.width;
        file.height = decoded.height;
        file.shapes = geometry::TraceOutlines(alpha, settings);
        std::filesystem::path target = geometry::PhysicsShapePathFor(image.string());
        // Only the file name is kept, so a/x.png and b/x.png share one target in DIR and the later
        // one replaces the earlier.
        if (!outDir.empty()) target = outDir / target.filename();
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << geometry::WritePhysicsShapes(file);
        // A failed open, as when DIR does not exist, also leaves the stream failed and shows up
        // here.
        if (!out) {
            std::fprintf(stderr, "moments-outlines: %s: cannot write the shape file\n", target.string().c_str());
            return 1;
        }
    }
    return 0;
}
