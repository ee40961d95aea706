// moments-pixels: checks the colours of chosen regions of a picture (a screenshot the game kept).
//
//   moments-pixels IMAGE.png "X Y W H #RRGGBB[~T] P%"...
//
// Each check names a rectangle of the picture in its pixels (X and Y from the top-left corner, as
// an image viewer counts them; W by H pixels) and a colour: at least P percent of the rectangle's
// pixels must lie within T of the colour in each of red, green and blue (T from 0 to 255, 24 when
// not given). One pixel is "X Y 1 1 #RRGGBB 100%". Every check is made; for each that fails the
// tool prints what the rectangle holds instead (its share of the colour and its commonest
// colours) and exits with 1. It exits with 2 for a malformed check, or a rectangle that does not
// lie inside the picture, and with 1 when the picture cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileRead.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kDefaultTolerance = 24;

struct Check {
    int x = 0, y = 0, w = 0, h = 0;
    int r = 0, g = 0, b = 0;
    int tolerance = kDefaultTolerance;
    double percent = 0;
};

int Usage() {
    std::fprintf(stderr, "usage: moments-pixels IMAGE.png \"X Y W H #RRGGBB[~T] P%%\"...\n");
    return 2;
}

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (!end || *end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseColour(const std::string& text, Check& c) {
    std::string hex = text, tolerance;
    if (const auto tilde = text.find('~'); tilde != std::string::npos) {
        hex = text.substr(0, tilde);
        tolerance = text.substr(tilde + 1);
        if (!ParseInt(tolerance, c.tolerance) || c.tolerance > 255) return false;
    }
    if (hex.size() != 7 || hex[0] != '#') return false;
    if (hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
    const unsigned long v = std::strtoul(hex.c_str() + 1, nullptr, 16);
    c.r = static_cast<int>((v >> 16) & 0xFF);
    c.g = static_cast<int>((v >> 8) & 0xFF);
    c.b = static_cast<int>(v & 0xFF);
    return true;
}

// "X Y W H #RRGGBB[~T] P%"; false, with `why`, when it is not that.
bool ParseCheck(const std::string& text, Check& c, std::string& why) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() != 6) {
        why = "a check is \"X Y W H #RRGGBB[~T] P%\"";
        return false;
    }
    if (!ParseInt(words[0], c.x) || !ParseInt(words[1], c.y) || !ParseInt(words[2], c.w) || !ParseInt(words[3], c.h) || c.w == 0 ||
        c.h == 0) {
        why = "X, Y, W and H are whole pixels, W and H at least 1";
        return false;
    }
    if (!ParseColour(words[4], c)) {
        why = "the colour is #RRGGBB, or #RRGGBB~T with T from 0 to 255";
        return false;
    }
    const std::string& p = words[5];
    char* end = nullptr;
    c.percent = p.size() > 1 && p.back() == '%' ? std::strtod(p.c_str(), &end) : -1;
    if (p.size() < 2 || p.back() != '%' || end != p.c_str() + p.size() - 1 || !(c.percent > 0) || c.percent > 100) {
        why = "the share is a percentage above 0 and at most 100, such as 40%";
        return false;
    }
    return true;
}

std::string Hex(int r, int g, int b) {
    char text[16];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::filesystem::path imagePath = argv[1];
    std::vector<Check> checks;
    for (int i = 2; i < argc; ++i) {
        Check c;
        std::string why;
        if (!ParseCheck(argv[i], c, why)) {
            std::fprintf(stderr, "moments-pixels: \"%s\": %s\n", argv[i], why.c_str());
            return 2;
        }
        checks.push_back(c);
    }

    std::vector<uint8_t> bytes;
    std::string why;
    constexpr std::size_t kMaxImageBytes = 256u << 20;
    if (!FileRead::Whole(imagePath, kMaxImageBytes, bytes, why)) {
        std::fprintf(stderr, "moments-pixels: %s: cannot read the file: %s\n", imagePath.string().c_str(), why.c_str());
        return 1;
    }
    ImageCodec::Image image;
    if (!ImageCodec::DecodePNG(bytes, image, why)) {
        std::fprintf(stderr, "moments-pixels: %s: %s\n", imagePath.string().c_str(), why.c_str());
        return 1;
    }

    int failed = 0;
    for (int i = 0; i < static_cast<int>(checks.size()); ++i) {
        const Check& c = checks[static_cast<size_t>(i)];
        const char* text = argv[i + 2];
        if (c.x + c.w > image.width || c.y + c.h > image.height) {
            std::fprintf(stderr, "moments-pixels: \"%s\": the rectangle is not inside the %dx%d picture\n", text, image.width,
                         image.height);
            return 2;
        }
        int near = 0;
        std::map<uint32_t, int> colours;
        for (int y = c.y; y < c.y + c.h; ++y) {
            // The decoded rows run bottom first.
            const int row = image.height - 1 - y;
            for (int x = c.x; x < c.x + c.w; ++x) {
                const Color32& p = image.pixels[static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
                if (std::abs(p.r - c.r) <= c.tolerance && std::abs(p.g - c.g) <= c.tolerance && std::abs(p.b - c.b) <= c.tolerance)
                    ++near;
                ++colours[(static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b];
            }
        }
        const int total = c.w * c.h;
        const double share = 100.0 * near / total;
        if (share + 1e-9 >= c.percent) continue;
        ++failed;
        std::vector<std::pair<int, uint32_t>> common;
        for (const auto& [colour, count] : colours) common.emplace_back(count, colour);
        std::sort(common.begin(), common.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string most;
        for (size_t k = 0; k < std::min<size_t>(3, common.size()); ++k) {
            const uint32_t v = common[k].second;
            char part[48];
            std::snprintf(part, sizeof part, "%s%s %.0f%%", k ? ", " : "",
                          Hex(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)).c_str(),
                          100.0 * common[k].first / total);
            most += part;
        }
        std::fprintf(stderr, "moments-pixels: %s: \"%s\": %.1f%% of the rectangle is within %d of %s; it holds %s\n",
                     imagePath.string().c_str(), text, share, c.tolerance, Hex(c.r, c.g, c.b).c_str(), most.c_str());
    }
    return failed ? 1 : 0;
}
