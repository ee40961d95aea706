/*
 * Turns project and bank data into framed little-endian files and back. The two write functions
 * fill a Writer with the body and hand it to Frame, which puts a header before it and a hash after
 * it. The two read functions let Unframe check that frame first, then decode the body through the
 * Reader it returns. Fields carry no tags, so both sides must handle the same fields in the same
 * order and width. Any fault in the input throws a BankFileError that gives the file and byte
 * offset, and no partly read result is returned.
 */
#include "engine/audio/BankFormat.h"

#include <cmath>
#include <cstring>

#include "engine/audio/ShortId.h"

namespace engine::audio {

namespace {

constexpr char kMagic[4] = {'M', 'S', 'N', 'D'};
// Mark 4, kind 1, version 2 and body size 4 make 11 bytes, so the body begins at offset 11. The
// 4-byte check behind the body is not counted here.
constexpr std::size_t kHeaderSize = 4 + 1 + 2 + 4;

// Appends values to a growing byte vector, lowest byte first whatever the machine's own byte
// order. It checks nothing: the limits on values are applied when a file is read.
class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // 0x1234 is written as the bytes 34 12.
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The cast keeps the bit pattern, so a negative number survives: -1 becomes FF FF FF FF and
    // Reader::I32 turns it back into -1.
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) {
        std::uint32_t bits;
        // Copying the bits into an integer keeps the exact value and lets the integer code set the
        // byte order.
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // A 4-byte length, then the raw bytes without a terminator: "Fox" takes 7 bytes and an empty
    // string 4. The minimum item sizes given to Reader::Count rely on this.
    void Str(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Walks the range from begin to end of the bytes and throws at the first fault. pos_ never passes
// end_, since each read calls Need before it advances. Offsets in messages count from the start of
// the whole file, even when the range covers only the body.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, const std::string& file)
        : bytes_(bytes), pos_(begin), end_(end), file_(file) {}

    [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }
    // Takes an explicit offset for faults noticed after the value was read, when pos_ has already
    // moved past it.
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
        throw BankFileError(file_ + ": " + what + " at byte " + std::to_string(at));
    }
    void Need(std::size_t n, const char* what) const {
        // Subtracting first avoids the overflow that pos_ + n could run into with a huge length;
        // the difference cannot wrap while pos_ stays at or below end_.
        if (end_ - pos_ < n)
            Fail(std::string("truncated ") + what + ": needs " + std::to_string(n) + " bytes, " +
                 std::to_string(end_ - pos_) + " remain");
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }
    std::uint16_t U16(const char* what) {
        Need(2, what);
        std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        // The cast comes before the shift because a byte would otherwise be promoted to signed
        // int, and shifting it by 24 could reach the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    float F32(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t bits = U32(what);
        float v;
        std::memcpy(&v, &bits, 4);
        // Refusing NaN and infinity here matters to the range checks in the callers: every
        // comparison with NaN is false, so a test such as "duration < 0" would let it through.
        if (!std::isfinite(v)) Fail(std::string(what) + " is not a finite number", at);
        return v;
    }
    double F64(const char* what) {
        const std::size_t at = pos_;
        Need(8, what);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        if (!std::isfinite(v)) Fail(std::string(what) + " is not a finite number", at);
        return v;
    }
    bool Bool(const char* what) {
        const std::size_t at = pos_;
        std::uint8_t v = U8(what);
        // Only the two values the writer produces are accepted; any other byte is reported rather
        // than read as true.
        if (v > 1) Fail(std::string(what) + " is " + std::to_string(v) + ", not 0 or 1", at);
        return v == 1;
    }
    std::string Str(const char* what) {
        std::uint32_t n = U32(what);
        // The length comes from the file, so it is held against the bytes left before a string of
        // that size is allocated.
        Need(n, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    // A list count, each item taking at least `minItemBytes`.
    std::uint32_t Count(const char* what, std::size_t minItemBytes) {
        const std::size_t at = pos_;
        std::uint32_t n = U32(what);
        // Stops an absurd count before the caller loops on it. Three markers of at least 12 bytes
        // need 36, so with 30 left the count fails at once. The product is taken in 64 bits
        // because a 32-bit one could wrap to a small number. This is only a lower bound; each
        // item's reads still check themselves.
        if (minItemBytes > 0 && static_cast<std::uint64_t>(n) * minItemBytes > end_ - pos_)
            Fail(std::string("count of ") + what + " (" + std::to_string(n) + ") exceeds the bytes left", at);
        return n;
    }
    // Accepts every value from 0 to maxValue, so the enumerators must run without gaps and
    // maxValue must be the highest one.
    template <class E>
    E Enum(const char* what, std::uint8_t maxValue) {
        const std::size_t at = pos_;
        std::uint8_t v = U8(what);
        if (v > maxValue) Fail("unknown " + std::string(what) + " " + std::to_string(v), at);
        return static_cast<E>(v);
    }
    std::size_t pos() const { return pos_; }
    std::size_t end() const { return end_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    std::size_t end_;
    // Held by reference, as the span's bytes are: the string passed in must outlive the Reader,
    // including the one Unframe returns.
    const std::string& file_;
};

// Upper limit for every fade curve read from a file. A curve numbered above SCurve would be
// written but refused on reading until this is raised.
constexpr std::uint8_t kMaxCurve = static_cast<std::uint8_t>(FadeCurve::SCurve);

// Lays out mark, kind, version, body size, body and hash. A 100-byte body gives a 115-byte file
// with its hash at offset 111. The hash covers the body alone; the header fields are checked one
// by one in Unframe.
std::vector<std::uint8_t> Frame(std::uint8_t kind, const std::vector<std::uint8_t>& body) {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U8(kind);
    w.U16(BankFormat::kVersion);
    w.U32(static_cast<std::uint32_t>(body.size()));
    w.bytes.insert(w.bytes.end(), body.begin(), body.end());
    w.U32(ShortId::HashBytes(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
    // bytes is a member of w, not a local of its own, so without the move the return would copy
    // the whole file.
    return std::move(w.bytes);
}

// Checks the frame and returns a reader over the body.
Reader Unframe(std::span<const std::uint8_t> bytes, std::uint8_t kind, const std::string& file) {
    // This reader spans the whole file. Need runs before anything else because the memcmp below
    // reads the bytes directly, and because the later subtraction of kHeaderSize would wrap on a
    // shorter file.
    Reader header(bytes, 0, bytes.size(), file);
    header.Need(kHeaderSize, "header");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) header.Fail("not a sound data file (no \"MSND\" mark)", 0);
    (void)header.U32("mark");
    const std::uint8_t got = header.U8("kind");
    // Tells a project file from a bank file before the body is decoded, since both share the same
    // mark and frame. Offset 4 is the kind byte, just behind the mark.
    if (got != kind) {
        auto name = [](std::uint8_t k) {
            return k == BankFormat::kProjectKind ? std::string("a project file")
                   : k == BankFormat::kBankKind  ? std::string("a bank file")
                                                 : "an unknown kind " + std::to_string(k);
        };
        header.Fail("is " + name(got) + ", not " + name(kind), 4);
    }
    const std::uint16_t version = header.U16("version");
    // The version must match exactly, older or newer. Changing the body layout therefore calls for
    // a new kVersion and rebuilt files.
    if (version != BankFormat::kVersion)
        header.Fail("version " + std::to_string(version) + " is not the supported version " +
                        std::to_string(BankFormat::kVersion),
                    5);
    const std::uint32_t size = header.U32("body size");
    // Makes sure body and check both lie inside the file, so the hash below never runs past the
    // end.
    if (bytes.size() - kHeaderSize < static_cast<std::size_t>(size) + 4)
        header.Fail("truncated: the body needs " + std::to_string(size) + " bytes and its check 4, " +
                    std::to_string(bytes.size() - kHeaderSize) + " remain");
    Reader check(bytes, kHeaderSize + size, bytes.size(), file);
    const std::uint32_t hash = check.U32("check");
    const std::uint32_t actual =
        ShortId::HashBytes(std::string_view(reinterpret_cast<const char*>(bytes.data() + kHeaderSize), size));
    if (hash != actual) check.Fail("damaged: the body's check does not match", kHeaderSize + size);
    // The file must end with the check, which makes its length exactly 11 + body size + 4.
    if (check.pos() != bytes.size()) check.Fail("unexpected bytes after the end");
    // The reader's end is the end of the body, so a damaged field cannot run on into the check,
    // and the callers can compare pos() with end() to see that everything was used.
    return Reader(bytes, kHeaderSize, kHeaderSize + size, file);
}

// Switch groups and state groups share this layout, which ReadGroup mirrors.
void WriteGroup(Writer& w, const GroupInfo& g) {
    w.U32(g.id);
    w.Str(g.name);
    w.U32(static_cast<std::uint32_t>(g.values.size()));
    for (const auto& v : g.values) {
        w.U32(v.id);
        w.Str(v.name);
    }
    w.U32(g.defaultValue);
}

GroupInfo ReadGroup(Reader& r) {
    GroupInfo g;
    g.id = r.U32("group id");
    g.name = r.Str("group name");
    // A value takes at least 8 bytes: its id and the length of an empty name.
    const std::uint32_t n = r.Count("group values", 8);
    for (std::uint32_t i = 0; i < n; ++i) {
        GroupInfo::Value v;
        v.id = r.U32("value id");
        v.name = r.Str("value name");
        g.values.push_back(std::move(v));
    }
    g.defaultValue = r.U32("default value");
    return g;
}

}  // namespace

// Writes four counted lists in fixed order: buses, parameters, switch groups, state groups.
// ReadProject depends on that order.
std::vector<std::uint8_t> BankFormat::WriteProject(const ProjectData& p) {
    Writer w;
    w.U32(static_cast<std::uint32_t>(p.buses.size()));
    for (const auto& b : p.buses) {
        w.U32(b.id);
        w.Str(b.name);
        w.U32(b.parent);
        w.F32(b.volume);
    }
    w.U32(static_cast<std::uint32_t>(p.parameters.size()));
    for (const auto& q : p.parameters) {
        w.U32(q.id);
        w.Str(q.name);
        w.F32(q.min);
        w.F32(q.max);
        w.F32(q.defaultValue);
    }
    w.U32(static_cast<std::uint32_t>(p.switchGroups.size()));
    for (const auto& g : p.switchGroups) WriteGroup(w, g);
    w.U32(static_cast<std::uint32_t>(p.stateGroups.size()));
    for (const auto& g : p.stateGroups) WriteGroup(w, g);
    return Frame(kProjectKind, w.bytes);
}

ProjectData BankFormat::ReadProject(std::span<const std::uint8_t> bytes, const std::string& file) {
    Reader r = Unframe(bytes, kProjectKind, file);
    ProjectData p;
    // The minimums are the fixed fields plus an empty name: a bus has id, name length, parent and
    // volume, 16 bytes. A parameter has 20, and a group without values 16. Adding a field means
    // raising the matching number.
    std::uint32_t n = r.Count("buses", 16);
    for (std::uint32_t i = 0; i < n; ++i) {
        BusInfo b;
        b.id = r.U32("bus id");
        b.name = r.Str("bus name");
        b.parent = r.U32("bus parent");
        b.volume = r.F32("bus volume");
        p.buses.push_back(std::move(b));
    }
    n = r.Count("parameters", 20);
    for (std::uint32_t i = 0; i < n; ++i) {
        ParameterInfo q;
        q.id = r.U32("parameter id");
        q.name = r.Str("parameter name");
        // Remembered so that the message points at the minimum, though the fault shows only once
        // both limits are read. Equal limits are accepted.
        const std::size_t at = r.pos();
        q.min = r.F32("parameter minimum");
        q.max = r.F32("parameter maximum");
        q.defaultValue = r.F32("parameter default");
        if (q.min > q.max) r.Fail("parameter \"" + q.name + "\" has its minimum above its maximum", at);
        p.parameters.push_back(std::move(q));
    }
    n = r.Count("switch groups", 16);
    for (std::uint32_t i = 0; i < n; ++i) p.switchGroups.push_back(ReadGroup(r));
    n = r.Count("state groups", 16);
    for (std::uint32_t i = 0; i < n; ++i) p.stateGroups.push_back(ReadGroup(r));
    // Bytes left over mean that writer and reader disagree on the layout, even though the hash
    // matched.
    if (r.pos() != r.end()) r.Fail("unexpected bytes after the project data");
    return p;
}

std::vector<std::uint8_t> BankFormat::WriteBank(const BankData& bank) {
    Writer w;
    w.U32(bank.id);
    w.Str(bank.name);
    w.U32(static_cast<std::uint32_t>(bank.events.size()));
    for (const auto& e : bank.events) {
        w.U32(e.id);
        w.Str(e.name);
        w.U32(e.bus);
        w.F32(e.volume);
        w.F64(e.duration);
        w.U8(e.loop ? 1 : 0);
        w.F32(e.maxDistance);
        w.U8(static_cast<std::uint8_t>(e.attenuationCurve));
        w.U32(e.volumeParameter);
        w.U32(static_cast<std::uint32_t>(e.volumeCurve.size()));
        for (const auto& pt : e.volumeCurve) {
            w.F32(pt.x);
            w.F32(pt.y);
        }
        w.U32(static_cast<std::uint32_t>(e.markers.size()));
        for (const auto& m : e.markers) {
            w.Str(m.label);
            w.F64(m.time);
        }
        w.U32(static_cast<std::uint32_t>(e.actions.size()));
        for (const auto& a : e.actions) {
            w.U8(static_cast<std::uint8_t>(a.type));
            // The type byte decides which fields follow, so actions differ in length. A new action
            // type needs a case here, one in ReadBank and a higher limit for the type read there.
            switch (a.type) {
                case ActionType::Play:
                    w.U8(static_cast<std::uint8_t>(a.selectBy));
                    w.U32(a.group);
                    w.U32(a.defaultCase);
                    w.U32(static_cast<std::uint32_t>(a.cases.size()));
                    for (const auto& c : a.cases) {
                        w.U32(c.id);
                        w.Str(c.clip);
                        w.F32(c.volume);
                    }
                    break;
                case ActionType::Stop:
                    w.U32(a.target);
                    w.I32(a.timeMs);
                    w.U8(static_cast<std::uint8_t>(a.curve));
                    w.U8(a.global ? 1 : 0);
                    break;
                case ActionType::SetParameter:
                    w.U32(a.parameter);
                    w.F32(a.value);
                    w.I32(a.timeMs);
                    w.U8(static_cast<std::uint8_t>(a.curve));
                    w.U8(a.global ? 1 : 0);
                    break;
            }
        }
    }
    return Frame(kBankKind, w.bytes);
}

BankData BankFormat::ReadBank(std::span<const std::uint8_t> bytes, const std::string& file) {
    Reader r = Unframe(bytes, kBankKind, file);
    BankData bank;
    bank.id = r.U32("bank id");
    bank.name = r.Str("bank name");
    // 46 bytes is an event with an empty name and empty lists: 30 for id, name length, bus,
    // volume, duration, loop flag, distance and curve, 4 for the volume parameter and 12 for the
    // three list counts.
    const std::uint32_t events = r.Count("events", 46);
    for (std::uint32_t i = 0; i < events; ++i) {
        EventInfo e;
        e.id = r.U32("event id");
        e.name = r.Str("event name");
        e.bus = r.U32("event bus");
        e.volume = r.F32("event volume");
        std::size_t at = r.pos();
        e.duration = r.F64("event duration");
        if (e.duration < 0) r.Fail("event \"" + e.name + "\" has a negative duration", at);
        e.loop = r.Bool("event loop flag");
        at = r.pos();
        e.maxDistance = r.F32("attenuation distance");
        if (e.maxDistance < 0) r.Fail("event \"" + e.name + "\" has a negative attenuation distance", at);
        e.attenuationCurve = r.Enum<FadeCurve>("attenuation curve", kMaxCurve);
        e.volumeParameter = r.U32("volume parameter");
        std::uint32_t n = r.Count("volume curve points", 8);
        for (std::uint32_t k = 0; k < n; ++k) {
            CurvePoint pt;
            pt.x = r.F32("curve point");
            pt.y = r.F32("curve point");
            e.volumeCurve.push_back(pt);
        }
        n = r.Count("markers", 12);
        for (std::uint32_t k = 0; k < n; ++k) {
            MarkerInfo m;
            m.label = r.Str("marker label");
            m.time = r.F64("marker time");
            e.markers.push_back(std::move(m));
        }
        // One byte per action, the type, is a loose minimum that holds for every type; the fields
        // behind it are checked as they are read.
        n = r.Count("actions", 1);
        for (std::uint32_t k = 0; k < n; ++k) {
            ActionInfo a;
            a.type = r.Enum<ActionType>("action type", static_cast<std::uint8_t>(ActionType::SetParameter));
            switch (a.type) {
                case ActionType::Play: {
                    a.selectBy = r.Enum<SelectBy>("case selection", static_cast<std::uint8_t>(SelectBy::State));
                    a.group = r.U32("selection group");
                    a.defaultCase = r.U32("default case");
                    const std::uint32_t cases = r.Count("cases", 12);
                    for (std::uint32_t c = 0; c < cases; ++c) {
                        PlayCase pc;
                        pc.id = r.U32("case id");
                        at = r.pos();
                        pc.clip = r.Str("clip path");
                        // Refuses a path that begins with a slash or holds two dots in a row
                        // anywhere, so a name like "a..b.wav" fails too. An empty path passes: it
                        // is a case without a clip.
                        if (pc.clip.find("..") != std::string::npos || (!pc.clip.empty() && pc.clip[0] == '/'))
                            r.Fail("clip path \"" + pc.clip + "\" leaves the bank folder", at);
                        pc.volume = r.F32("case volume");
                        a.cases.push_back(std::move(pc));
                    }
                    break;
                }
                case ActionType::Stop:
                    a.target = r.U32("stopped event");
                    a.timeMs = r.I32("fade time");
                    a.curve = r.Enum<FadeCurve>("fade curve", kMaxCurve);
                    a.global = r.Bool("scope flag");
                    break;
                case ActionType::SetParameter:
                    a.parameter = r.U32("parameter id");
                    a.value = r.F32("parameter value");
                    a.timeMs = r.I32("interpolation time");
                    a.curve = r.Enum<FadeCurve>("interpolation curve", kMaxCurve);
                    a.global = r.Bool("scope flag");
                    break;
            }
            e.actions.push_back(std::move(a));
        }
        bank.events.push_back(std::move(e));
    }
    if (r.pos() != r.end()) r.Fail("unexpected bytes after the last event");
    return bank;
}

}  // namespace engine::audio
