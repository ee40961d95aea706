/*
 * Turns a sound file into samples the mixer can add up directly: the whole file goes into memory,
 * libsndfile decodes it through callbacks over those bytes, the channels are folded to two, and
 * SDL converts the rate. Decode and ReadInfo both go through Open, and their local SoundFile
 * closes the handle on each way out. Failures come back as false or null with `error` filled in.
 * FromMono takes samples instead of a file and interpolates by itself, without libsndfile or SDL.
 */
#include "engine/audio/Clip.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/platform/FileRead.h"

namespace engine::audio {

namespace {

// A clip file is outside input: it is read whole through FileRead (a regular file under the cap;
// a pipe, a device or a directory is refused at once) and libsndfile decodes the bytes in memory.
// Half an hour of uncompressed stereo at 48 kHz is about 350 MB.
constexpr std::size_t kMaxClipFileBytes = 512u << 20;

// The bytes of a clip file and libsndfile's handle over them. It stays where it was made: the
// handle points at it.
struct SoundFile {
    std::vector<std::uint8_t> bytes;
    sf_count_t at = 0;
    SNDFILE* handle = nullptr;
    SF_INFO info{};
    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile() {
        // This body runs before the members are destroyed, so `bytes` still exists if libsndfile
        // calls back while closing.
        if (handle) sf_close(handle);
    }

    static SoundFile& Of(void* self) { return *static_cast<SoundFile*>(self); }
    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }
};

// libsndfile's virtual I/O over SoundFile::bytes: read-only, seeks kept within the bytes.
SF_VIRTUAL_IO MemoryIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* self) { return SoundFile::Of(self).size(); };
    io.seek = [](sf_count_t offset, int whence, void* self) {
        SoundFile& f = SoundFile::Of(self);
        sf_count_t from = whence == SEEK_CUR ? f.at : whence == SEEK_END ? f.size() : 0;
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return sf_count_t{-1};
        // Compared by subtraction, so the sum is formed only once it is known to fit. With 100
        // bytes and the position at 40, SEEK_CUR takes offsets from -40 to 60; others return -1
        // and leave the position alone.
        if (offset < -from || offset > f.size() - from) return sf_count_t{-1};
        f.at = from + offset;
        return f.at;
    };
    io.read = [](void* into, sf_count_t count, void* self) {
        SoundFile& f = SoundFile::Of(self);
        // A read past the end is cut short: with 100 bytes and the position at 90, a request for
        // 32 gives 10, and the next one gives 0, which tells libsndfile that the data has ended.
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, f.size() - f.at);
        if (n > 0) std::memcpy(into, f.bytes.data() + f.at, static_cast<std::size_t>(n));
        f.at += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
    io.tell = [](void* self) { return SoundFile::Of(self).at; };
    return io;
}

bool Open(const std::filesystem::path& file, SoundFile& sound, std::string& error) {
    std::string why;
    if (!FileRead::Whole(file, kMaxClipFileBytes, sound.bytes, why)) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            error = "sound clip " + file.string() + ": file not found";
        } else {
            error = "sound clip " + file.string() + ": cannot be read: " + why;
        }
        return false;
    }
    // One table serves every clip because it holds only function pointers; the file's own state
    // travels as the last argument below, which comes back to the callbacks as `self`.
    static SF_VIRTUAL_IO io = MemoryIo();
    sound.handle = sf_open_virtual(&io, SFM_READ, &sound.info, &sound);
    if (!sound.handle) {
        error = "sound clip " + file.string() + ": cannot decode: " + sf_strerror(nullptr);
        return false;
    }
    // Later code divides by the rate and sizes its buffers by the channel count. The handle is
    // open by now, and the SoundFile's destructor closes it.
    if (sound.info.samplerate <= 0 || sound.info.channels <= 0) {
        error = "sound clip " + file.string() + ": no sample rate or no channels";
        return false;
    }
    return true;
}

// Stereo from any channel count: mono on both sides; more channels mixed down, even channels
// to the left and odd ones to the right.
std::vector<float> ToStereo(const std::vector<float>& in, int channels, std::size_t frames) {
    std::vector<float> out(frames * 2);
    if (channels == 2) return in;
    for (std::size_t f = 0; f < frames; ++f) {
        const float* s = &in[f * channels];
        if (channels == 1) {
            out[f * 2] = out[f * 2 + 1] = s[0];
            continue;
        }
        float left = 0, right = 0;
        int nl = 0, nr = 0;
        for (int c = 0; c < channels; ++c) {
            if (c % 2 == 0) {
                left += s[c];
                ++nl;
            } else {
                right += s[c];
                ++nr;
            }
        }
        // Each side is an average, not a sum, so mixing down cannot exceed the loudest input: with
        // 6 channels, 0, 2 and 4 make the left and 1, 3 and 5 the right, each divided by 3. Mono
        // was handled above, so `nr` is at least 1 here.
        out[f * 2] = left / static_cast<float>(nl);
        out[f * 2 + 1] = right / static_cast<float>(nr);
    }
    return out;
}

// Converts in place. `stereo` is replaced only on success, so after a failure it still holds the
// samples at the old rate.
bool Resample(std::vector<float>& stereo, int fromRate, int toRate, std::string& error) {
    if (fromRate == toRate || stereo.empty()) return true;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, fromRate, AUDIO_F32SYS, 2, toRate);
    if (!stream) {
        error = std::string("cannot convert the sample rate: ") + SDL_GetError();
        return false;
    }
    // The resampler holds back the last few hundred frames even when flushed: feed silence after
    // the clip and cut the result to the clip's length at the new rate.
    const std::size_t inFrames = stereo.size() / 2;
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * static_cast<double>(toRate) / static_cast<double>(fromRate)));
    const std::vector<float> tail(4096 * 2, 0.0f);
    bool ok = SDL_AudioStreamPut(stream, stereo.data(), static_cast<int>(stereo.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(static_cast<double>(stereo.size()) * toRate / fromRate) + 64);
    // The stream hands its output out in pieces: take until nothing is left.
    for (int available; ok && (available = SDL_AudioStreamAvailable(stream)) > 0;) {
        const std::size_t at = out.size();
        // Sizes are bytes on SDL's side and floats here. The buffer grows by what is announced and
        // shrinks back to what was delivered, so no unfilled zeros stay in between; a delivery of
        // 0 ends the loop instead of repeating it.
        out.resize(at + static_cast<std::size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
        ok = got >= 0;
        if (ok) out.resize(at + static_cast<std::size_t>(got) / sizeof(float));
        if (got == 0) break;
    }
    if (out.size() > outFrames * 2) out.resize(outFrames * 2);
    out.resize(out.size() / 2 * 2);
    if (!ok) error = std::string("cannot convert the sample rate: ") + SDL_GetError();
    SDL_FreeAudioStream(stream);
    if (ok) stereo = std::move(out);
    return ok;
}

}  // namespace

bool ClipDecoder::ReadInfo(const std::filesystem::path& file, ClipInfo& info, std::string& error) {
    SoundFile sound;
    if (!Open(file, sound, error)) return false;
    info.sampleRate = sound.info.samplerate;
    info.channels = sound.info.channels;
    info.frames = static_cast<long long>(sound.info.frames);
    return true;
}

std::shared_ptr<const Clip> ClipDecoder::Decode(const std::filesystem::path& file, int sampleRate, std::string& error) {
    SoundFile sound;
    if (!Open(file, sound, error)) return nullptr;
    const int channels = sound.info.channels;
    const auto frames = static_cast<std::size_t>(sound.info.frames > 0 ? sound.info.frames : 0);
    std::vector<float> raw(frames * static_cast<std::size_t>(channels));
    const sf_count_t got = raw.empty() ? 0 : sf_readf_float(sound.handle, raw.data(), static_cast<sf_count_t>(frames));
    // Zero frames from a file that announces some is a failure, while a shorter count is accepted
    // and `raw` trimmed to it. A file announcing no frames skips the read and yields a clip
    // without samples.
    if (got < 0 || (got == 0 && frames > 0)) {
        error = "sound clip " + file.string() + ": cannot decode: " + sf_strerror(sound.handle);
        return nullptr;
    }
    const auto decoded = static_cast<std::size_t>(got);
    raw.resize(decoded * static_cast<std::size_t>(channels));
    auto clip = std::make_shared<Clip>();
    clip->path = file.string();
    clip->sourceRate = sound.info.samplerate;
    clip->sourceChannels = channels;
    clip->sampleRate = sampleRate;
    // Folding comes first because Resample handles two channels only.
    clip->samples = ToStereo(raw, channels, decoded);
    std::string why;
    if (!Resample(clip->samples, sound.info.samplerate, sampleRate, why)) {
        error = "sound clip " + file.string() + ": " + why;
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const Clip> ClipDecoder::FromMono(const std::vector<float>& mono, int sourceRate, int sampleRate,
                                                  std::string path) {
    auto clip = std::make_shared<Clip>();
    clip->path = std::move(path);
    clip->sampleRate = sampleRate;
    clip->sourceRate = sourceRate;
    clip->sourceChannels = 1;
    // Unusable input gives a clip with no samples, not null.
    if (mono.empty() || sourceRate <= 0 || sampleRate <= 0) return clip;
    const std::size_t frames = static_cast<std::size_t>(static_cast<double>(mono.size()) * sampleRate / sourceRate);
    clip->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // Computed from `i` afresh, so rounding does not build up. From 24000 to 48000 Hz, i = 3
        // gives at = 1.5, so k = 1 and f = 0.5: halfway between mono[1] and mono[2].
        const double at = static_cast<double>(i) * sourceRate / sampleRate;
        const std::size_t k = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(k);
        // The clamps hold the last sample at the end: for 100 samples doubled in rate, i = 199
        // gives k = 99, and k + 1 would lie outside.
        const float a = mono[std::min(k, mono.size() - 1)];
        const float b = mono[std::min(k + 1, mono.size() - 1)];
        const float v = static_cast<float>(a + (b - a) * f);
        clip->samples[2 * i] = v;
        clip->samples[2 * i + 1] = v;
    }
    return clip;
}

}  // namespace engine::audio
