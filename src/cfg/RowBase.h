#pragma once
// RowBase: the common base of every configuration-table row type. Rows are immutable records
// shared by reference between a table's two views and every reader.
#include <cstdint>
#include <string>

namespace cfg {

class Tables;

class RowBase {
public:
    virtual ~RowBase() = default;
    // The row's text form: "{ " + label:value, for each field + "}".
    virtual std::string ToString() const = 0;
    // A fixed id per row type; not written to the files.
    virtual std::int32_t GetTypeId() const = 0;
};

namespace detail {
// Text of a float in a row's text form: the shortest text that reads back as the same value.
std::string FloatText(float value);
}  // namespace detail

}  // namespace cfg
