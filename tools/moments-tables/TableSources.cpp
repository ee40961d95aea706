/*
 * Turns a table's JSON text into the bytes of a table file, and turns such bytes back into text
 * through the cfg reader. A static list of schemas drives encoding: EncodeTable finds the schema,
 * checks and parses the text, and has a RowWriter append each row to one shared buffer. The bytes
 * carry values without field names, so schema order alone decides what each value means. Decoding
 * does not use the schemas but picks a cfg table type by name, so a new table needs an entry in
 * both places.
 */
#include "TableSources.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"

namespace tables {
namespace {

using Json = nlohmann::ordered_json;

// Selects both the JSON type accepted and the form written in RowWriter::Write. Float occurs only
// inside the elements of a ClipList.
enum class Kind { Int, Long, Float, String, AudioType, ClipList };

struct Field {
    const char* name;
    Kind kind;
};

struct Schema {
    std::string_view table;
    std::vector<Field> fields;  // the first field is the key
};

// The list is built on first use and lives until the program ends, so the pointers handed out by
// Find stay valid. Changing the order of a table's fields changes the bytes written for it.
const std::vector<Schema>& Schemas() {
    static const std::vector<Schema> schemas = {
        {"level_tblevelconfig",
         {{"id", Kind::Int}, {"SceneId", Kind::String}, {"ExitToId", Kind::String}, {"title", Kind::String},
          {"pageIndex", Kind::String}}},
        {"level_tbstickerconfig", {{"id", Kind::String}, {"description", Kind::String}}},
        {"interaction_tbbubbleconfig", {{"id", Kind::Int}, {"keyName", Kind::String}, {"resUri", Kind::String}}},
        {"spine_tbspinecharacter",
         {{"id", Kind::Int}, {"AssetsName", Kind::String}, {"CharacterName", Kind::String},
          {"ClipConfigList", Kind::ClipList}}},
        {"figid_tbfigidtoy",
         {{"id", Kind::Int}, {"ToyName", Kind::String}, {"ResUri", Kind::String}, {"DestroyCount", Kind::Int},
          {"NextToyId", Kind::Int}}},
        {"audio_tbsoundeventhub",
         {{"id", Kind::Int}, {"DefineKey", Kind::String}, {"SoundEventId", Kind::Long}, {"SoundEventName", Kind::String},
          {"SoundBankName", Kind::String}, {"AudioType", Kind::AudioType}}},
    };
    return schemas;
}

// Gives null for an unknown name, which EncodeTable reports as an error and IsKnownTable returns
// as false.
const Schema* Find(std::string_view table) {
    for (const auto& schema : Schemas()) {
        if (schema.table == table) return &schema;
    }
    return nullptr;
}

// Checks and appends one object, either a table row or an element of a clip list. Fields walks the
// schema and calls Write for each value, and Write comes back to Fields through a nested writer
// for clip lists. Values are appended as they are checked, so after a failure the buffer holds
// part of a row and must be dropped.
class RowWriter {
public:
    RowWriter(cfg::ByteBufWriter& out, std::string where) : out_(out), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw SourceError(where_ + ": " + what); }

    std::int64_t Integer(const Json& value, const char* name, std::int64_t low, std::int64_t high) const {
        // The test is on the JSON type, not the value: 3 passes, while 3.0 is stored as a
        // floating-point number and is refused.
        if (!value.is_number_integer()) Fail(std::string("\"") + name + "\" must be an integer");
        std::int64_t n;
        // The parser stores non-negative integers as unsigned. They are compared with the signed
        // maximum before the cast, because 9223372036854775808 would otherwise turn into a
        // negative number and could pass the range test below.
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(std::string("\"") + name + "\" is out of range");
            n = static_cast<std::int64_t>(u);
        } else {
            n = value.get<std::int64_t>();
        }
        // For an Int field the bounds are those of 32 bits, so 2147483647 passes and 2147483648 is
        // refused, which makes the narrowing cast in Write lossless.
        if (n < low || n > high) Fail(std::string("\"") + name + "\" = " + std::to_string(n) + " is out of range");
        return n;
    }

    void Write(const Json& value, const Field& field) {
        switch (field.kind) {
            case Kind::Int:
                out_.WriteInt(static_cast<std::int32_t>(Integer(value, field.name, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max())));
                break;
            case Kind::Long:
                out_.WriteLong(Integer(value, field.name, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max()));
                break;
            case Kind::Float:
                WriteFloat(value, field.name);
                break;
            case Kind::String:
                if (!value.is_string()) Fail(std::string("\"") + field.name + "\" must be a string");
                out_.WriteString(value.get_ref<const std::string&>());
                break;
            case Kind::AudioType: {
                // The member names are matched exactly, so "sound" is refused. What goes into the
                // file is the number, not the name.
                static const std::map<std::string, int, std::less<>> names = {{"SOUND", 0}, {"VOICE", 1}, {"MUSIC", 2}};
                if (!value.is_string()) Fail(std::string("\"") + field.name + "\" must be one of SOUND, VOICE, MUSIC");
                auto it = names.find(value.get_ref<const std::string&>());
                if (it == names.end()) Fail(std::string("\"") + field.name + "\" must be one of SOUND, VOICE, MUSIC");
                out_.WriteInt(it->second);
                break;
            }
            case Kind::ClipList: {
                if (!value.is_array()) Fail(std::string("\"") + field.name + "\" must be an array");
                // The element count goes in front of the elements. An empty array therefore writes
                // a count of 0 and nothing more.
                out_.WriteSize(static_cast<std::int32_t>(value.size()));
                static const std::vector<Field> clip = {{"name", Kind::String}, {"speed", Kind::Float}};
                size_t index = 0;
                for (const auto& element : value) {
                    // Shares the same buffer, so the element's bytes follow directly, and extends
                    // the position text to, for example, "row 3, ClipConfigList[0]". The recursion
                    // ends there because an element has no ClipList field.
                    RowWriter nested(out_, where_ + ", " + field.name + "[" + std::to_string(index++) + "]");
                    nested.Fields(element, clip);
                }
                break;
            }
        }
    }

    void WriteFloat(const Json& value, const char* name) {
        if (!value.is_number()) Fail(std::string("\"") + name + "\" must be a number");
        double d = value.get<double>();
        // Tested before the cast, since converting a double beyond float's range is undefined
        // behaviour: 1e39 is refused, as float ends near 3.4e38. The lower bound is -max() because
        // min() is the smallest positive normal value.
        if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) {
            Fail(std::string("\"") + name + "\" is out of range for a float");
        }
        out_.WriteFloat(static_cast<float>(d));
    }

    // Writes the object's members in field order; every field once, nothing else.
    void Fields(const Json& row, const std::vector<Field>& fields) {
        if (!row.is_object()) Fail("must be an object");
        // Unknown members are looked for first so that a misspelling is reported as such: "Speed"
        // in a clip gives an unknown member rather than a missing "speed".
        for (const auto& [name, value] : row.items()) {
            bool known = false;
            for (const auto& field : fields) known = known || name == field.name;
            if (!known) Fail("unknown member \"" + name + "\"");
        }
        // Follows the schema, not the source text, so the members of a JSON object may stand in
        // any order without changing the bytes.
        for (const auto& field : fields) {
            auto it = row.find(field.name);
            if (it == row.end()) Fail(std::string("member \"") + field.name + "\" is missing");
            Write(*it, field);
        }
    }

private:
    // Not owned: the buffer belongs to EncodeTable and is shared by the row writers and their
    // nested writers.
    cfg::ByteBufWriter& out_;
    std::string where_;
};

// Table sources are rows of flat fields (a list or a pair at most): nesting deeper than this is
// no table, and copying so deep a value would run out of stack.
constexpr int kMaxNesting = 64;

// Refuses arrays and objects nested deeper than kMaxNesting, naming the line and column of the
// bracket that goes too deep. Brackets inside strings do not count.
void CheckNesting(std::string_view text, const std::string& file) {
    int depth = 0;
    int line = 1;
    // Index of the current line's first byte. A bracket at i = 5 on a line starting at 3 is
    // reported as column 5 - 3 + 1 = 3, counted in bytes.
    size_t lineStart = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so the quote in \" does not end the string and
                // expose later brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the test, so the 64th level is still accepted and the
            // 65th is refused.
            if (++depth > kMaxNesting) {
                throw SourceError(file + ": line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) +
                                  ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 condition keeps a stray closing bracket from making the count
            // negative, which would let later text nest deeper than allowed. The parser rejects
            // such text afterwards.
            --depth;
        }
    }
}

}  // namespace

bool IsKnownTable(std::string_view tableName) { return Find(tableName) != nullptr; }

std::vector<std::uint8_t> EncodeTable(std::string_view tableName, std::string_view jsonText, const std::string& file) {
    const Schema* schema = Find(tableName);
    if (!schema) throw SourceError(file + ": no table is named \"" + std::string(tableName) + "\"");
    // Works on the raw text and has to come before parsing, so that no deeply nested value is ever
    // built.
    CheckNesting(jsonText, file);
    // With exceptions switched off, a syntax error yields a discarded value, which the next line
    // tests.
    Json rows = Json::parse(jsonText, nullptr, false);
    if (rows.is_discarded()) throw SourceError(file + ": not valid JSON");
    if (!rows.is_array()) throw SourceError(file + ": must hold an array of rows");
    if (rows.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max())) throw SourceError(file + ": too many rows");

    cfg::ByteBufWriter out;
    // The row count leads the file, so an empty array still yields a valid count of 0. The size
    // test above keeps this cast from overflowing.
    out.WriteSize(static_cast<std::int32_t>(rows.size()));
    std::map<std::string, size_t> keys;  // key text to row number
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        RowWriter writer(out, file + ": row " + std::to_string(i + 1));
        writer.Fields(row, schema->fields);
        // Comes after Fields, which has shown that the row is an object and has its key member;
        // operator[] on a const value needs that. Keys are compared as JSON text.
        std::string key = row[schema->fields.front().name].dump();
        // On a duplicate the map keeps the earlier row number, so the message can give both rows.
        auto [it, added] = keys.emplace(key, i + 1);
        if (!added) {
            throw SourceError(file + ": row " + std::to_string(i + 1) + ": duplicate key " + key + " (also row " +
                              std::to_string(it->second) + ")");
        }
    }
    return out.TakeBytes();
}

std::vector<std::string> DecodeTable(std::string_view tableName, const std::vector<std::uint8_t>& bytes,
                                     std::size_t* unreadBytes) {
    // Checked before the reader is built, and thrown as the reader's own exception type with
    // offset 0, so that callers handle it like any other malformed file.
    if (bytes.size() > cfg::ByteBuf::kMaxBytes) {
        throw cfg::TableLoadException(std::string(tableName),
                                      "too large: " + std::to_string(bytes.size()) + " bytes, at most " +
                                          std::to_string(cfg::ByteBuf::kMaxBytes),
                                      0);
    }
    cfg::ByteBuf buf(bytes);
    std::vector<std::string> out;
    // A generic lambda, because Build is called with a different table type in each branch below.
    auto texts = [&out](const auto& table) {
        for (const auto& row : table->DataList()) out.push_back(row->ToString());
    };
    if (tableName == "level_tblevelconfig") {
        texts(cfg::Tables::Build<cfg::TbLevelConfig>(tableName, buf));
    } else if (tableName == "level_tbstickerconfig") {
        texts(cfg::Tables::Build<cfg::TbStickerConfig>(tableName, buf));
    } else if (tableName == "interaction_tbbubbleconfig") {
        texts(cfg::Tables::Build<cfg::TbBubbleConfig>(tableName, buf));
    } else if (tableName == "spine_tbspinecharacter") {
        texts(cfg::Tables::Build<cfg::TbSpineCharacter>(tableName, buf));
    } else if (tableName == "figid_tbfigidtoy") {
        texts(cfg::Tables::Build<cfg::TbFigidToy>(tableName, buf));
    } else if (tableName == "audio_tbsoundeventhub") {
        texts(cfg::Tables::Build<cfg::TbSoundEventHub>(tableName, buf));
    } else {
        // An unknown name is a mistake of the caller, not of the data, so it is a different
        // exception from the one for malformed bytes. IsKnownTable allows a test beforehand.
        throw std::invalid_argument("no table is named \"" + std::string(tableName) + "\"");
    }
    // Read only after Build has consumed the rows, so what remains is what follows the last one.
    // Passing null skips the count.
    if (unreadBytes) *unreadBytes = static_cast<std::size_t>(buf.Remaining());
    return out;
}

}  // namespace tables
