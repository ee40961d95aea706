#pragma once
// Table<Row, Key>: one configuration table: its rows in file order (DataList) and by key
// (DataMap, iterating in file order). Both views are filled once, by the constructor.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cfg/ByteBuf.h"
#include "cfg/OrderedMap.h"

namespace cfg {

class Tables;

// Get with a key the table does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Two rows of one table with the same key.
class DuplicateKeyException : public std::invalid_argument {
public:
    DuplicateKeyException(const std::string& keyText, int offset)
        : std::invalid_argument("duplicate key " + keyText + " at byte offset " + std::to_string(offset)),
          reason_("duplicate key " + keyText),
          offset_(offset) {}
    const std::string& reason() const { return reason_; }
    // Where the second row with that key starts.
    int offset() const { return offset_; }

private:
    std::string reason_;
    int offset_;
};

namespace detail {
inline std::string KeyText(std::int32_t key) { return std::to_string(key); }
inline std::string KeyText(const std::string& key) { return "\"" + key + "\""; }
}  // namespace detail

template <class Row, class Key>
class Table {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Map = OrderedMap<Key, RowPtr>;

    const Map& DataMap() const { return dataMap_; }
    const std::vector<RowPtr>& DataList() const { return dataList_; }

    // The row with that key; throws KeyNotFoundException when there is none.
    const RowPtr& Get(const Key& key) const {
        if (const RowPtr* row = dataMap_.Find(key)) return *row;
        throw KeyNotFoundException(std::string(typeName_) + ": no row with key " + detail::KeyText(key));
    }
    // The row with that key, or null.
    RowPtr GetOrDefault(const Key& key) const {
        const RowPtr* row = dataMap_.Find(key);
        return row ? *row : nullptr;
    }

    void ResolveRef(const Tables& tables) const {
        for (const auto& row : dataList_) row->ResolveRef(tables);
    }

protected:
    // Reads the whole table: a row count N, then N rows. Bytes after the last row are neither
    // read nor checked (other writers may leave some there). Throws SerializationException on a
    // negative row count or a read past the end, DuplicateKeyException on a key met twice.
    Table(ByteBuf& buf, const char* typeName) : typeName_(typeName) {
        const int countOffset = buf.Position();
        const std::int32_t count = buf.ReadSize();
        if (count < 0) throw SerializationException("negative row count " + std::to_string(count), countOffset);
        if (count > 0) {
            // Each row takes at least one byte, so the bytes left bound what is worth reserving.
            const auto reserve = static_cast<size_t>(count < buf.Remaining() ? count : buf.Remaining());
            dataList_.reserve(reserve);
            dataMap_.Reserve(reserve);
        }
        for (std::int32_t i = 0; i < count; ++i) {
            const int start = buf.Position();
            RowPtr row = Row::Deserialize(buf);
            if (!dataMap_.TryAdd(row->id, row)) throw DuplicateKeyException(detail::KeyText(row->id), start);
            dataList_.push_back(std::move(row));
        }
    }

private:
    const char* typeName_;
    Map dataMap_;
    std::vector<RowPtr> dataList_;
};

}  // namespace cfg
