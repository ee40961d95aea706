/*
 * Turns the argument list into an Options value and decides whether the run can go ahead before
 * the engine starts. ParseCommandLine looks only at the text, CheckPaths then asks the file
 * system, and CheckFrameMemory compares the cost of a frame with the figure from
 * AvailableMemoryBytes; main calls them in that order and stops at the first error. Errors travel
 * as text, and an empty string means good. No state is kept here between calls, but CheckPaths can
 * leave a new folder and lock file on disk.
 */
#include "CommandLine.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "Codes/Modules/Loader/DataTableLoader.h"
#include "cfg/Tables.h"
#include "engine/platform/FileRead.h"
#include "engine/storage/SettingsStore.h"

namespace app {

// The ranges and defaults in this text are written by hand, so a limit changed in
// ParseCommandLine, such as the 1 to 1000 of --fps, has to be changed here too. main prints it to
// standard output for --help and to standard error after a parse error.
const char* UsageText() {
    return "usage: moments [options]\n"
           "  --headless        run without a window (the default when no display is available)\n"
           "  --frames N        run N frames, then quit\n"
           "  --seconds S       run S seconds of game time, then quit\n"
           "  --fps N           run at N frames a second (1 to 1000) whatever the game asks for\n"
           "  --input FILE      play the scripted input in FILE\n"
           "  --data-dir DIR    keep settings and progress in DIR (default $XDG_DATA_HOME/moments)\n"
           "  --assets DIR      read the streaming assets from DIR (default <exe dir>/StreamingAssets)\n"
           "  --seed N          seed the shared random generator\n"
           "  --scene NAME      start in scene NAME; a game level (L000GameStart, L001, ...) is\n"
           "                    reached as the game reaches it: after the start-up, its opening\n"
           "                    card and the 3 s hand-over (about 3.4 s); other scenes at once\n"
           "  --screenshot FILE write a PNG of the last frame to FILE (with --frames or --seconds)\n"
           "  --end-screenshot FILE  write a PNG of the level's \"End\" moment (2 s into it) to FILE\n"
           "  --view-check      check what the level shows at its key moments; a finding is an error line\n"
           "  --view-check-sizes WxH,...  (with --view-check) check each of these screen sizes too\n"
           "  --window WxH      the window's (and the headless screen's) size in pixels, e.g. 1280x720\n"
           "  --fullscreen      start in full screen\n"
           "  --debug           the developer tools' hidden debug button bar (as at every start)\n"
           "  --debug-mode M    the developer tools: off, simplified (the default) or full\n"
           "  --help            print this text\n";
}

namespace {
// Succeeds only when the whole text is one decimal number that fits a long long: "12" passes,
// while "", "+5", " 5" and "12a" fail. A minus sign is accepted, so callers check the range
// themselves. On failure `out` may be left unset.
bool ParseInt(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // Fields are written straight into the result as flags are read, so after an error the options
    // hold whatever came before it. A caller has to look at `error` first.
    auto& o = r.options;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag given twice would leave the run to one of the values unsaid: it is refused.
        if (a.rfind("--", 0) == 0 || a == "-h") {
            // -h is stored under the name --help, so "-h --help" counts as a repeat too. Values
            // never reach this test, because value() has already stepped over them.
            if (!given.insert(a == "-h" ? "--help" : a).second) {
                r.error = a + " is given twice";
                return r;
            }
        }
        // Moves `i` on to the value, so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like: "--scene --debug" asks for a scene named "--debug". `a`
        // still refers to the flag afterwards, while args[i] is now the value.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = "missing value after " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
            // Kept apart from `headless` so that main can tell a request from the default: without
            // the flag it decides by whether a display is available.
            o.headlessGiven = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n;
            // ParseInt has to come first: `n` has no value until it succeeds, and the || stops
            // before the range tests when it fails. The upper limit also keeps the cast to int
            // below exact. Zero is a valid count, which is why "not given" is -1.
            if (!ParseInt(v, n) || n < 0 || n > 100000000) {
                r.error = "--frames needs a whole number of frames (0 or more), not '" + v + "'";
                return r;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--fps") {
            if (!value(v)) return r;
            long long n;
            if (!ParseInt(v, n) || n < 1 || n > 1000) {
                r.error = "--fps needs a whole number of frames a second from 1 to 1000, not '" + v + "'";
                return r;
            }
            o.fps = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            // Decimal only, the whole text: "0x10", "1e", " 2" and "inf" are refused.
            double s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // from_chars itself accepts "inf" and "nan", so isfinite has to refuse them. The end
            // test catches a number followed by other text: "0x10" reads as 0 and stops at the x.
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0) {
                r.error = "--seconds needs a number of seconds (0 or more), not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long long n;
            // 4294967295 is the largest 32-bit unsigned value. Reading into a long long first lets
            // 4294967296 be refused here instead of wrapping to 0 in the cast.
            if (!ParseInt(v, n) || n < 0 || n > 4294967295LL) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--input") {
            if (!value(o.inputFile)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--end-screenshot") {
            if (!value(o.endScreenshot)) return r;
        } else if (a == "--view-check") {
            o.viewCheck = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--debug") {
            o.debugMode = "simplified";
        } else if (a == "--debug-mode") {
            if (!value(v)) return r;
            if (v != "off" && v != "simplified" && v != "full") {
                r.error = "--debug-mode needs off, simplified or full, not '" + v + "'";
                return r;
            }
            o.debugMode = v;
        } else if (a == "--view-check-sizes") {
            if (!value(v)) return r;
            // Sizes separated by commas, each as --window takes it.
            size_t from = 0;
            // For "1280x720,800x600" the first comma is at 8, so the first piece is "1280x720" and
            // `from` becomes 9; the second search finds no comma and the rest is the last piece. A
            // trailing or doubled comma yields an empty piece, which has no x and is refused.
            // Repeated sizes are kept.
            while (true) {
                const size_t comma = v.find(',', from);
                const std::string one = v.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                const size_t x = one.find_first_of("xX");
                long long w = 0, h = 0;
                if (x == std::string::npos || !ParseInt(one.substr(0, x), w) || !ParseInt(one.substr(x + 1), h) || w < 1 ||
                    h < 1 || w > 16384 || h > 16384) {
                    r.error = "--view-check-sizes needs sizes WIDTHxHEIGHT from 1x1 to 16384x16384 separated by commas, not '" + v + "'";
                    return r;
                }
                o.viewCheckSizes.emplace_back(static_cast<int>(w), static_cast<int>(h));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (a == "--window") {
            if (!value(v)) return r;
            size_t x = v.find_first_of("xX");
            long long w = 0, h = 0;
            // Splits at the first x of either case, so "1280X720" works and "800x600x2" fails
            // because "600x2" is not a whole number. The upper bound keeps the casts to int exact
            // and limits the totals FrameMemoryBytes can reach.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                r.error = "--window needs a size WIDTHxHEIGHT from 1x1 to 16384x16384, not '" + v + "'";
                return r;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
        // Each of these flags has called value(), so args[i] is the value just read. An empty one
        // is refused because an empty string in Options means the flag was not given, and the run
        // would quietly use the default.
        if ((a == "--input" || a == "--data-dir" || a == "--assets" || a == "--scene" || a == "--screenshot" ||
             a == "--end-screenshot") &&
            args[i].empty()) {
            r.error = a + " needs a non-empty value";
            return r;
        }
    }
    // Checks between flags wait until the loop is over, so that the order on the command line does
    // not matter: the sizes may come before --view-check.
    if (!o.viewCheckSizes.empty() && !o.viewCheck) {
        r.error = "--view-check-sizes needs --view-check (the sizes are the check's)";
        return r;
    }
    // Negative is the "not given" mark of both fields, so "--frames 0" satisfies this test.
    if (!o.screenshot.empty() && o.frames < 0 && o.seconds < 0) {
        r.error = "--screenshot needs --frames N or --seconds S (the frame it shows is the last one)";
        return r;
    }
    return r;
}

namespace {

// --data-dir names a folder the settings store can live in: there or made now, and taking
// files (its lock file is made here when it is missing; a lock file already there, of whatever
// kind, is the store's to take or to report).
std::string CheckDataDir(const std::string& dir) {
    std::error_code ec;
    // The error_code overload reports through `ec` instead of throwing. It follows links, so a
    // link to a folder counts as a folder. A path whose status cannot be read counts as not
    // existing and goes on to create_directories, whose error is then reported.
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return "--data-dir needs a folder, but '" + dir + "' is not a folder";
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return "--data-dir needs a folder, but '" + dir + "' cannot be made: " + ec.message();
    }
    const std::filesystem::path lock = std::filesystem::path(dir) / std::string(engine::SettingsStore::kLockFileName);
    struct stat st {};
    // lstat does not follow links, so even a link that leads nowhere counts as a lock file already
    // there and is left untouched.
    if (::lstat(lock.c_str(), &st) == 0) return {};
    // O_EXCL makes the call fail if the name has appeared since the lstat, so an existing file is
    // never opened here. The new file is readable and writable by its owner only, and it stays in
    // the folder after the check.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Saved at once, because building the message below can make calls that change errno.
        const int error = errno;
        // (Another run on the same folder made it between the look and the making.)
        if (error == EEXIST) return {};
        return "--data-dir needs a folder the game can write in, but no file can be made in '" + dir +
               "': " + std::generic_category().message(error);
    }
    ::close(fd);
    return {};
}

}  // namespace

std::string CheckPaths(const Options& options) {
    if (!options.dataDir.empty()) {
        // This runs before the --assets check, so the data folder may already have been made when
        // a bad --assets then ends the run.
        if (std::string error = CheckDataDir(options.dataDir); !error.empty()) return error;
    }
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        auto status = std::filesystem::status(options.assetsDir, ec);
        if (!std::filesystem::is_directory(status)) {
            return "--assets needs a folder, but '" + options.assetsDir + "' is " +
                   (std::filesystem::exists(status) ? "not a folder" : "missing");
        }
        // A folder without a single table is no streaming-assets folder (one with some tables
        // missing is a damaged one: the start-up names them).
        using Tables = Codes::Modules::Loader::DataTableLoader;
        const std::filesystem::path tables = std::filesystem::path(options.assetsDir) / Tables::kTableDirectory;
        // Stops at the first table found. A lookup that fails with an error goes into `ec` and
        // counts as a table that is not there.
        const bool any = std::any_of(cfg::Tables::kTableNames.begin(), cfg::Tables::kTableNames.end(), [&](std::string_view name) {
            return std::filesystem::exists(tables / (std::string(name) + std::string(Tables::kFileSuffix)), ec);
        });
        if (!any) {
            return "--assets needs the game's streaming-assets folder, but '" + options.assetsDir +
                   "' holds none of its tables (" + std::string(Tables::kTableDirectory) + "*" +
                   std::string(Tables::kFileSuffix) + ")";
        }
    }
    return {};
}

unsigned long long FrameMemoryBytes(const Options& options, bool headless) {
    if (options.windowWidth <= 0 || options.windowHeight <= 0) return 0;
    // The sum needs 64 bits: 16384x16384 with a window and a screenshot is 268435456 pixels at 26
    // bytes, or 6979321856. A 1280x720 window without a screenshot takes 921600 x 12 = 11059200
    // bytes.
    const unsigned long long pixels =
        static_cast<unsigned long long>(options.windowWidth) * static_cast<unsigned long long>(options.windowHeight);
    unsigned long long perPixel = 4;                // the drawn frame
    if (!headless) perPixel += 8;                   // the window's two picture buffers
    if (!options.screenshot.empty()) perPixel += 14;  // read back (7), its colours (4), the rows encoded (3)
    return pixels * perPixel;
}

namespace {

// A "Name:   123 kB" line of a /proc file, in bytes; -1 when absent.
long long ProcKilobytes(const char* file, std::string_view name) {
    std::string text, why;
    if (!engine::FileRead::Whole(file, 1u << 20, text, why)) return -1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        // The colon has to follow the name directly, so a longer field name that begins the same
        // way does not match. The size test comes first to keep line[name.size()] inside the line.
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
            long long kb = 0;
            std::string_view rest = line.substr(name.size() + 1);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            std::from_chars(rest.data(), rest.data() + rest.size(), kb);
            return kb * 1024;
        }
        at = end + 1;
    }
    return -1;
}

}  // namespace

unsigned long long AvailableMemoryBytes() {
    // Starts at the largest value, meaning no known limit. If nothing below can be read, it stays
    // so and CheckFrameMemory lets any size through.
    unsigned long long available = ~0ull;
    const long long memory = ProcKilobytes("/proc/meminfo", "MemAvailable");
    const long long swap = ProcKilobytes("/proc/meminfo", "SwapFree");
    // Missing swap information comes back as -1 and counts as none, so it cannot reduce the sum or
    // wrap it.
    if (memory >= 0) available = static_cast<unsigned long long>(memory) + static_cast<unsigned long long>(swap > 0 ? swap : 0);
    auto within = [&](int resource, const char* usedName) {
        struct rlimit limit {};
        // A limit that cannot be read or is not set leaves the estimate as it was.
        if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
        const long long used = ProcKilobytes("/proc/self/status", usedName);
        const unsigned long long cap = static_cast<unsigned long long>(limit.rlim_cur);
        unsigned long long left = cap;
        if (used >= 0) left = static_cast<unsigned long long>(used) < cap ? cap - static_cast<unsigned long long>(used) : 0;
        // Taking the minimum means a limit can only lower the estimate, so the order of the two
        // calls below does not matter.
        available = std::min(available, left);
    };
    within(RLIMIT_AS, "VmSize");
    within(RLIMIT_DATA, "VmData");
    return available;
}

std::string CheckFrameMemory(const Options& options, bool headless, unsigned long long availableBytes) {
    const unsigned long long need = FrameMemoryBytes(options, headless);
    // Zero means no --window size was given, so there is nothing to compare. A need exactly equal
    // to the available amount passes.
    if (need == 0 || need <= availableBytes) return {};
    // Rounds up to whole MiB, so 11059200 bytes prints as 11 MiB and a small amount never prints
    // as 0. The addition would wrap for the "no known limit" value, but no need can exceed that
    // value, so the message is not built then.
    auto mib = [](unsigned long long bytes) { return std::to_string((bytes + (1ull << 20) - 1) >> 20) + " MiB"; };
    return "a frame of " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight) +
           " pixels" + (options.screenshot.empty() ? "" : " with its screenshot") + " needs " + mib(need) +
           ", more than the " + mib(availableBytes) + " of memory this run can have; choose a smaller --window";
}

}  // namespace app
