// A seeded mutation loop for the fuzz targets of fuzz/*Fuzz.cpp, which use the libFuzzer entry
// point (LLVMFuzzerTestOneInput) and so also build with clang's -fsanitize=fuzzer.
//
//   fuzz_<name> [--seconds S] [--seed N] [--dict FILE] [--max-len N] PATH...
//
// Each PATH is a seed file or a folder of seed files. Every seed runs once; then, for S seconds
// (default 3; 0 runs the seeds only, which replays saved failures), inputs made by mutating the
// seeds run: bit flips, random and boundary bytes, inserted, removed and repeated ranges,
// splices of two inputs, and words of the dictionary (libFuzzer's dictionary form). The run is
// reproducible from its seed, which it prints. Built with the sanitizers, a fault stops the run
// with their report (a target's own check aborts); the input that caused it is saved first as
// crash-<name>-<hash> (in $MOMENTS_FUZZ_ARTIFACTS, else the working folder).
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::size_t kMaxSeedBytes = 64u << 20;

std::string g_name = "fuzz";
const Bytes* g_current = nullptr;

void SaveCurrent() {
    if (!g_current) return;
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t b : *g_current) hash = (hash ^ b) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const char* dir = std::getenv("MOMENTS_FUZZ_ARTIFACTS");
    fs::path file = fs::path(dir && *dir ? dir : ".") / ("crash-" + g_name + "-" + hex);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(g_current->data()), static_cast<std::streamsize>(g_current->size()));
    std::fprintf(stderr, "%s: the input that failed (%zu bytes) is saved as %s\n", g_name.c_str(), g_current->size(),
                 file.c_str());
}

void Run(const Bytes& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

Bytes ReadFile(const fs::path& file) {
    Bytes bytes;
    std::string why;
    if (!engine::FileRead::Whole(file, kMaxSeedBytes, bytes, why)) std::fprintf(stderr, "skipped %s: %s\n", file.c_str(), why.c_str());
    return bytes;
}

// A dictionary in libFuzzer's form: one word a line as a quoted string (an optional name= before
// it), with \\, \" and \xNN escapes; lines starting with # are comments.
std::vector<Bytes> ReadDictionary(const fs::path& file) {
    std::vector<Bytes> words;
    std::string text, why;
    if (!engine::FileRead::Whole(file, kMaxSeedBytes, text, why)) std::fprintf(stderr, "skipped %s: %s\n", file.c_str(), why.c_str());
    std::istringstream in(text);
    std::string line;
    auto hex = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10; };
    while (std::getline(in, line)) {
        size_t open = line.find('"'), close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        Bytes word;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                word.push_back(static_cast<std::uint8_t>(line[i]));
            } else if (line[i + 1] == 'x' && i + 3 < close && std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
                       std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
                word.push_back(static_cast<std::uint8_t>(hex(line[i + 2]) * 16 + hex(line[i + 3])));
                i += 3;
            } else {
                word.push_back(static_cast<std::uint8_t>(line[++i]));
            }
        }
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<Bytes> dictionary, size_t maxLen)
        : rng_(seed), dictionary_(std::move(dictionary)), maxLen_(maxLen) {}

    Bytes Mutate(const std::vector<Bytes>& pool) {
        Bytes data = pool[Below(pool.size())];
        const int steps = 1 + static_cast<int>(Below(8));
        for (int i = 0; i < steps; ++i) Step(data, pool);
        if (data.size() > maxLen_) data.resize(maxLen_);
        return data;
    }

private:
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void Step(Bytes& d, const std::vector<Bytes>& pool) {
        static const std::uint8_t kBoundary[] = {0x00, 0x01, 0x7F, 0x80, 0xBF, 0xC0, 0xDF, 0xE0, 0xEF, 0xF0, 0xF7,
                                                0xF8, 0xFB, 0xFC, 0xFE, 0xFF, '0', '9', '-', '.', 'e', '"', '{', '}',
                                                '[', ']', ',', ':', ' ', '\n', '#', '\\'};
        switch (Below(d.empty() ? 3 : 10)) {
            case 0: {  // insert a random or boundary byte
                std::uint8_t b = Below(2) ? kBoundary[Below(std::size(kBoundary))] : static_cast<std::uint8_t>(Below(256));
                d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)), b);
                break;
            }
            case 1: {  // insert a dictionary word
                if (dictionary_.empty()) break;
                const Bytes& w = dictionary_[Below(dictionary_.size())];
                d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)), w.begin(), w.end());
                break;
            }
            case 2: {  // splice in a piece of another input
                const Bytes& other = pool[Below(pool.size())];
                if (other.empty()) break;
                size_t from = Below(other.size()), len = 1 + Below(std::min<size_t>(other.size() - from, 64));
                d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + len));
                break;
            }
            case 3: d[Below(d.size())] ^= static_cast<std::uint8_t>(1u << Below(8)); break;  // flip a bit
            case 4: d[Below(d.size())] = static_cast<std::uint8_t>(Below(256)); break;
            case 5: d[Below(d.size())] = kBoundary[Below(std::size(kBoundary))]; break;
            case 6: {  // remove a range
                size_t at = Below(d.size()), len = 1 + Below(std::min<size_t>(d.size() - at, 16));
                d.erase(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + len));
                break;
            }
            case 7: {  // repeat a range
                size_t at = Below(d.size()), len = 1 + Below(std::min<size_t>(d.size() - at, 32));
                Bytes piece(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + len));
                size_t times = 1 + Below(Below(4) ? 3 : 200);
                for (size_t t = 0; t < times && d.size() < maxLen_; ++t)
                    d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
                break;
            }
            case 8: d.resize(Below(d.size() + 1)); break;  // cut the end
            default: {  // overwrite with a 32-bit boundary number (big- or little-endian)
                static const std::uint32_t kNumbers[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF,
                                                         0x80000000, 0xFFFFFFFF, 0x3F800000, 0x7F800000, 0x7FC00000};
                std::uint32_t v = kNumbers[Below(std::size(kNumbers))];
                size_t at = Below(d.size());
                bool big = Below(2);
                for (int k = 0; k < 4 && at + static_cast<size_t>(k) < d.size(); ++k)
                    d[at + static_cast<size_t>(k)] = static_cast<std::uint8_t>(v >> (big ? 24 - 8 * k : 8 * k));
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    std::vector<Bytes> dictionary_;
    size_t maxLen_;
};

}  // namespace

int main(int argc, char** argv) {
    g_name = fs::path(argv[0]).filename().string();
    double seconds = 3;
    std::uint64_t seed = 1;
    size_t maxLen = 1 << 16;
    fs::path dictionaryFile;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: missing value after %s\n", g_name.c_str(), a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seconds") seconds = std::stod(next());
        else if (a == "--seed") seed = std::stoull(next());
        else if (a == "--dict") dictionaryFile = next();
        else if (a == "--max-len") maxLen = std::stoul(next());
        else paths.emplace_back(a);
    }

    std::vector<Bytes> pool;
    for (const auto& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) pool.push_back(ReadFile(f));
        } else if (fs::is_regular_file(path, ec)) {
            pool.push_back(ReadFile(path));
        } else {
            std::fprintf(stderr, "%s: no seed file or folder %s\n", g_name.c_str(), path.c_str());
            return 2;
        }
    }
    if (pool.empty()) pool.emplace_back();
    std::vector<Bytes> dictionary = dictionaryFile.empty() ? std::vector<Bytes>{} : ReadDictionary(dictionaryFile);

    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&SaveCurrent);
    // A target's own check fails with abort().
    std::signal(SIGABRT, [](int) {
        SaveCurrent();
        std::signal(SIGABRT, SIG_DFL);
        std::raise(SIGABRT);
    });
    std::set_terminate([] {
        std::fprintf(stderr, "%s: an exception escaped the target\n", g_name.c_str());
        SaveCurrent();
        std::abort();
    });

    for (const Bytes& input : pool) Run(input);
    const size_t seeds = pool.size();

    Mutator mutator(seed, dictionary, maxLen);
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long long runs = 0;
    std::mt19937_64 keep(seed ^ 0x9E3779B97F4A7C15ull);
    while (std::chrono::steady_clock::now() < until) {
        for (int batch = 0; batch < 16; ++batch) {
            Bytes input = mutator.Mutate(pool);
            Run(input);
            ++runs;
            // Some mutants become seeds themselves, so that mutations can pile up.
            if (keep() % 16 == 0) {
                if (pool.size() < seeds + 2000) pool.push_back(std::move(input));
                else pool[seeds + keep() % 2000] = std::move(input);
            }
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seeds, then %llu mutated inputs in %.1f s (seed %llu): no fault\n", g_name.c_str(), seeds, runs,
                took, static_cast<unsigned long long>(seed));
    return 0;
}
