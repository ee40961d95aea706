// The sound engine's banks: the project file, bank loads (now and in AfterFrame), unloads and event look-up.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/async/Task.h"
#include "engine/audio/BankBuilder.h"
#include "engine/audio/SoundEnginePrivate.h"
#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/resources/RelativePath.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

// A bank or project file is outside input: only a regular file under the cap is read.
constexpr std::size_t kMaxBankFileBytes = 512u << 20;

// Refuses files over 512 MiB (512 x 2^20 = 536870912 bytes); on failure, why holds the reason for
// the caller's log line.
bool ReadFile(const fs::path& file, std::vector<std::uint8_t>& bytes, std::string& why) {
    return FileRead::Whole(file, kMaxBankFileBytes, bytes, why);
}

}  // namespace

// ---- project

bool SoundEngine::LoadProject() {
    // Everything is emptied before the file is looked for, so a failed load leaves no buses or
    // parameters of an earlier project behind.
    project_ = {};
    busVolumes_.clear();
    busParents_.clear();
    parameters_.clear();
    groupDefaults_.clear();
    const fs::path file = fs::path(bankFolder_) / (std::string(BankBuilder::kProjectBankName) + BankBuilder::kBankExtension);
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as not found.
    if (!fs::exists(file, ec)) {
        Log::Error("Sound project file " + file.string() + " not found; every bus plays at full volume");
        return false;
    }
    if (std::string why; !ReadFile(file, bytes, why)) {
        Log::Error("Sound project file " + file.string() + " cannot be read (" + why +
                   "); every bus plays at full volume");
        return false;
    }
    try {
        project_ = BankFormat::ReadProject(bytes, file.string());
    } catch (const BankFileError& e) {
        Log::Error(std::string("Sound project file ") + e.what() + "; every bus plays at full volume");
        project_ = {};
        return false;
    }
    for (const auto& b : project_.buses) {
        busVolumes_[b.id] = b.volume;
        busParents_[b.id] = b.parent;
    }
    // Pointers into project_.parameters: that vector must not grow or be replaced while this map
    // is in use.
    for (const auto& p : project_.parameters) parameters_[p.id] = &p;
    // Switch and state groups share one map by id. Were a state group to have a switch group's id,
    // its default would replace the other, as it is written second.
    for (const auto& g : project_.switchGroups) groupDefaults_[g.id] = g.defaultValue;
    for (const auto& g : project_.stateGroups) groupDefaults_[g.id] = g.defaultValue;
    return true;
}

// ---- banks

Result SoundEngine::LoadBank(std::string_view name) {
    if (!initialized_) {
        Record("LoadBank", {std::string(name)}, ResultName(Result::NotInitialized));
        return Result::NotInitialized;
    }
    return LoadBankNow(std::string(name), "LoadBank");
}

Result SoundEngine::LoadBankNow(const std::string& name, const char* call) {
    // Every exit below goes through done, so each load is recorded once under the name in call,
    // which tells LoadBank from LoadBankAsync.
    auto done = [&](Result r) {
        Record(call, {name}, ResultName(r));
        return r;
    };
    std::string why;
    // The name becomes part of a file path, so separators and anything that is not a contained
    // relative path are refused: "a/b" gives InvalidParameter.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        detail::ContainedRelativePath(name, why).empty()) {
        Log::Error("Sound bank name \"" + name + "\" is not a plain bank name");
        return done(Result::InvalidParameter);
    }
    if (IsBankLoaded(name)) return done(Result::BankAlreadyLoaded);
    const fs::path file = fs::path(bankFolder_) / (name + BankBuilder::kBankExtension);
    auto bank = std::make_unique<LoadedBank>();
    auto preparation = std::find_if(prepared_.begin(), prepared_.end(), [&](const PreparedBank& p) { return p.name == name; });
    if (preparation != prepared_.end()) {
        // Only the data is taken here; the entry stays in prepared_, with its name, until
        // TakePrepared collects its clips. The file is not read again, so a change on disk since
        // the preparation is not seen, but the load still counts as one read.
        bank->data = std::move(preparation->data);  // read and checked as it was prepared
        ++bankLoads_;
    } else {
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            Log::Error("Sound bank \"" + name + "\": file " + file.string() + " not found");
            return done(Result::BankNotFound);
        }
        std::vector<std::uint8_t> bytes;
        if (std::string why; !ReadFile(file, bytes, why)) {
            Log::Error("Sound bank \"" + name + "\": file " + file.string() + " cannot be read: " + why);
            return done(Result::BankNotFound);
        }
        // Counted once the bytes are in, even if they then turn out to be malformed.
        ++bankLoads_;
        try {
            bank->data = BankFormat::ReadBank(bytes, file.string());
        } catch (const BankFileError& e) {
            Log::Error(std::string("Sound bank \"") + name + "\": " + e.what());
            return done(Result::InvalidFile);
        }
    }
    // Loaded banks are looked up by the name inside their data. With a differing name,
    // IsBankLoaded and UnloadBank would not find this bank under the name it was asked for.
    // PrepareBank makes the same test, so a prepared bank passes.
    if (bank->data.name != name) {
        Log::Error("Sound bank \"" + name + "\": file " + file.string() + " holds the bank \"" + bank->data.name + "\"");
        return done(Result::InvalidFile);
    }
    // Blocks until the preparation's thread has finished; empty when the bank was not prepared.
    std::map<std::string, std::shared_ptr<const Clip>> prepared = TakePrepared(name);
    const auto& events = bank->data.events;
    // clips mirrors the data: clips[2][0][1] belongs to the third event, its first action and that
    // action's second case.
    bank->clips.resize(events.size());
    for (std::size_t e = 0; e < events.size(); ++e) {
        // emplace keeps the first entry, so of two events with the same id the later one is not
        // reachable by id.
        bank->index.emplace(events[e].id, e);
        const auto& actions = events[e].actions;
        bank->clips[e].resize(actions.size());
        for (std::size_t a = 0; a < actions.size(); ++a) {
            for (const PlayCase& c : actions[a].cases) {
                std::shared_ptr<const Clip> clip;
                if (!c.clip.empty()) {
                    // The path text is the key of both the cache and the prepared clips, so
                    // PrepareBank must build it in the same way.
                    const std::string path = (fs::path(bankFolder_) / c.clip).string();
                    auto cached = clipCache_.find(path);
                    auto ready = prepared.find(path);
                    if (cached != clipCache_.end()) {
                        clip = cached->second;
                    } else if (ready != prepared.end() && ready->second) {
                        clip = ready->second;
                        clipCache_.emplace(path, clip);
                    } else {
                        std::string error;
                        // Runs in the calling thread. A failure is not cached, so each case naming
                        // the same bad file tries again and logs its own line.
                        clip = ClipDecoder::Decode(path, mixer_->sampleRate(), error);
                        if (clip) {
                            clipCache_.emplace(path, clip);
                        } else {
                            Log::Error("Sound bank \"" + name + "\", event \"" + events[e].name + "\": " + error +
                                       "; it plays silence there");
                        }
                    }
                }
                // Pushed even when null (no clip named, or not decoded), since the position in
                // this list must match the case's position.
                bank->clips[e][a].push_back(std::move(clip));
            }
        }
    }
    banks_.push_back(std::move(bank));
    return done(Result::Success);
}

bool SoundEngine::PrepareBank(std::string_view name) {
    const std::string bankName(name);
    std::string why;
    // Checked before any file is touched. One preparation per bank name is kept, which lets the
    // searches in prepared_ stop at the first match.
    if (!initialized_ || !mixer_ || IsBankLoaded(bankName) || IsBankPrepared(bankName)) return false;
    if (bankName.find('/') != std::string::npos || bankName.find('\\') != std::string::npos ||
        detail::ContainedRelativePath(bankName, why).empty())
        return false;
    // What the load would read; any fault is left for the load to tell.
    const fs::path file = fs::path(bankFolder_) / (bankName + BankBuilder::kBankExtension);
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    if (!fs::exists(file, ec) || !ReadFile(file, bytes, why)) return false;
    BankData data;
    try {
        data = BankFormat::ReadBank(bytes, file.string());
    } catch (const BankFileError&) {
        return false;
    }
    if (data.name != bankName) return false;
    std::vector<std::string> paths;
    for (const auto& event : data.events)
        for (const auto& action : event.actions)
            for (const PlayCase& c : action.cases) {
                if (c.clip.empty()) continue;
                std::string path = (fs::path(bankFolder_) / c.clip).string();
                // Cached clips and repeats are left out: cases naming a, b and a again, none of
                // them cached, give the two paths a and b.
                if (clipCache_.count(path) == 0 && std::find(paths.begin(), paths.end(), path) == paths.end())
                    paths.push_back(std::move(path));
            }
    // With nothing to decode, the data just read is dropped and the load will read the file
    // itself.
    if (paths.empty()) return false;
    // The rate holds until the load: the mixer is not replaced while initialized, and Terminate
    // clears prepared_ before it frees the mixer.
    const int rate = mixer_->sampleRate();
    try {
        // The thread owns what it reads: the paths and the rate, copied.
        auto clips = std::async(std::launch::async, [paths, rate] {
            std::vector<std::shared_ptr<const Clip>> decoded;
            decoded.reserve(paths.size());
            for (const auto& path : paths) {
                std::string error;
                // A failed decode is kept as null, so that entry i still belongs to path i; its
                // error text is dropped here.
                decoded.push_back(ClipDecoder::Decode(path, rate, error));
            }
            return decoded;
        });
        // The thread has its own copy of paths, so moving the original is harmless to it.
        prepared_.push_back({bankName, std::move(data), std::move(paths), std::move(clips)});
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the load decodes them
    }
    return true;
}

bool SoundEngine::IsBankPrepared(std::string_view name, bool* decoded) const {
    auto it = std::find_if(prepared_.begin(), prepared_.end(), [&](const PreparedBank& p) { return p.name == name; });
    if (it == prepared_.end()) return false;
    // A wait of zero seconds only asks for the state and does not block. decoded is left untouched
    // when the bank is not prepared.
    if (decoded) *decoded = it->clips.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return true;
}

std::map<std::string, std::shared_ptr<const Clip>> SoundEngine::TakePrepared(const std::string& name) {
    std::map<std::string, std::shared_ptr<const Clip>> out;
    auto it = std::find_if(prepared_.begin(), prepared_.end(), [&](const PreparedBank& p) { return p.name == name; });
    if (it == prepared_.end()) return out;
    // Taken out of prepared_ before the wait, so the preparation is gone however the decode ended.
    PreparedBank bank = std::move(*it);
    prepared_.erase(it);
    std::vector<std::shared_ptr<const Clip>> clips;
    try {
        // Waits for the thread, and rethrows here whatever was thrown on it; the map is then empty
        // and the load decodes each uncached clip itself.
        clips = bank.clips.get();
    } catch (...) {
        return out;  // decoded in the load's frame instead
    }
    // Pairs the i-th path with the i-th clip, nulls included.
    for (size_t i = 0; i < bank.paths.size() && i < clips.size(); ++i) out.emplace(bank.paths[i], std::move(clips[i]));
    return out;
}

BankLoadRequest SoundEngine::LoadBankAsync(std::string_view name) {
    BankLoadRequest request;
    // The queued request and the returned one share one state, so completing the first completes
    // the caller's. Neither the name nor initialization is checked here; the result tells of them
    // later.
    asyncLoads_.push_back({std::string(name), request});
    return request;
}

Task<Result> SoundEngine::LoadBankTask(std::string_view name) {
    TaskCompletionSource<Result> source;
    BankLoadRequest request = LoadBankAsync(name);
    // The result is read on completion, not now: until then the request reads Fail.
    request.OnCompleted([source, request] { source.TrySetResult(request.result()); });
    return source.task();
}

void SoundEngine::CompleteAsyncLoads() {
    // Loads asked for while a batch completes land in the emptied asyncLoads_, and the loop does
    // them in this same call.
    while (!asyncLoads_.empty()) {
        // The batch is walked in a local vector, because completing a request may add to
        // asyncLoads_.
        auto loads = std::move(asyncLoads_);
        asyncLoads_.clear();
        for (auto& load : loads) {
            Result r = Result::NotInitialized;
            // Asked anew for each load, since a handler of an earlier one may have called
            // Terminate; the rest of the batch then gets NotInitialized.
            if (initialized_) {
                r = LoadBankNow(load.name, "LoadBankAsync");
            } else {
                Record("LoadBankAsync", {load.name}, ResultName(r));
            }
            load.request.Complete(r);
        }
    }
}

Result SoundEngine::UnloadBank(std::string_view name) {
    if (!initialized_) {
        Record("UnloadBank", {std::string(name)}, ResultName(Result::NotInitialized));
        return Result::NotInitialized;
    }
    Result r = UnloadBankNow(std::string(name));
    // Recorded after the unload, so the result is known; the test spares building the arguments
    // when no output records.
    if (recording()) Record("UnloadBank", {std::string(name)}, ResultName(r));
    return r;
}

Result SoundEngine::UnloadBankNow(const std::string& name) {
    auto it = std::find_if(banks_.begin(), banks_.end(), [&](const auto& b) { return b->data.name == name; });
    if (it == banks_.end()) return Result::BankNotLoaded;
    LoadedBank* bank = it->get();
    // EndInstance leaves the map as it is, so the loop stays valid; EraseEnded removes the ended
    // ones afterwards. Both must come before the bank is erased, as the instances point to it.
    for (auto& [id, instance] : instances_)
        if (instance->bank == bank) EndInstance(*instance);
    EraseEnded();
    // name may be the bank's own string, as when ClearBanks calls, so it must not be read after
    // this line.
    banks_.erase(it);
    for (auto c = clipCache_.begin(); c != clipCache_.end();) {
        // A count of 1 means the cache alone still holds the clip, which is why the bank goes
        // first. A clip used by one case in each of two banks, with no other holder, counts 3,
        // then 2 after the first unload and is kept, then 1 after the second and is erased.
        if (c->second.use_count() == 1) {
            c = clipCache_.erase(c);
        } else {
            ++c;
        }
    }
    RefreshGains();
    return Result::Success;
}

void SoundEngine::ClearBanks() {
    // Recorded as one call: the banks go through UnloadBankNow, which records nothing, from the
    // last loaded to the first.
    if (recording()) Record("ClearBanks", {}, "");
    while (!banks_.empty()) UnloadBankNow(banks_.back()->data.name);
    prepared_.clear();  // waits for their threads
}

bool SoundEngine::IsBankLoaded(std::string_view name) const {
    return std::any_of(banks_.begin(), banks_.end(), [&](const auto& b) { return b->data.name == name; });
}

std::vector<std::string> SoundEngine::LoadedBanks() const {
    std::vector<std::string> out;
    for (const auto& b : banks_) out.push_back(b->data.name);
    return out;
}

const EventInfo* SoundEngine::FindEvent(EventId id, LoadedBank** bank) const {
    // Banks are searched in load order, so when two hold the same event id the one loaded first
    // answers. The pointer returned is into that bank's data and ends with its unload.
    for (const auto& b : banks_) {
        auto it = b->index.find(id);
        if (it != b->index.end()) {
            // bank may be null when the caller needs just the event; it is not written when
            // nothing is found.
            if (bank) *bank = b.get();
            return &b->data.events[it->second];
        }
    }
    return nullptr;
}

std::string SoundEngine::EventName(EventId id) const {
    const EventInfo* e = FindEvent(id, nullptr);
    return e ? e->name : std::to_string(id);
}

}  // namespace engine::audio
