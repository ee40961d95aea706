// Fuzz target: font files (engine::FontAsset::FromFile), shaped and rasterised as text draws
// them. A file either opens or is refused with an exception; its glyphs are laid out and drawn
// at a few sizes. Nothing may crash, trip a sanitizer or take memory far beyond the glyph sizes
// (a damaged font once made one glyph image of 3.5 GB).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/FontFile.h"

namespace {

std::filesystem::path Folder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Faces are kept by path: each input gets a path of its own, and its faces are closed after it.
    static int count = 0;
    const std::filesystem::path file =
        Folder() / ("moments-font-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".ttf");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        auto font = engine::FontAsset::FromFile("Fuzz", file.string());
        engine::FontFace& face = font->face();
        for (char32_t cp : {U'A', U'g', U'W', U' ', U'\u00E9', U'\u4E2D'}) {
            const std::uint32_t glyph = face.GlyphIndex(cp);
            (void)face.GlyphAdvance(glyph);
            for (int px : {1, 24, 300}) {
                const engine::GlyphBitmap& image = face.Glyph(glyph, px);
                if (image.alpha.size() != static_cast<std::size_t>(image.width) * image.height) std::abort();
            }
        }
    } catch (const std::exception&) {
        // refused: the file is not a font FreeType can read
    }
    engine::CloseFontFile(file.string());
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
