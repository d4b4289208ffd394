/*
 * Checks and copies typed values out of one JSON row object, with a single error text as its
 * state. Each reader gets its value through Column, which returns null once an error is set, so a
 * caller can list its reads and ask ok() at the end. A reader writes to its output only after the
 * type check, so a failed read leaves the caller's default in place.
 */
#include "game/config/TableRow.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsInt32(const nlohmann::json& v) {
    // The unsigned case comes first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range check below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

}  // namespace

// Only a reference is kept, so the JSON must outlive this object.
TableRow::TableRow(const nlohmann::json& row) : row_(row) {
    if (!row_.is_object()) error_ = "the row is not an object";
}

const nlohmann::json* TableRow::Column(const char* column) {
    // Only an object row gets past this check, because the constructor sets an error for anything
    // else.
    if (!ok()) return nullptr;
    auto it = row_.find(column);
    if (it == row_.end()) {
        Fail(std::string("column ") + column + " is missing");
        return nullptr;
    }
    return &*it;
}

void TableRow::Int(const char* column, int& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!IsInt32(*v)) return Fail(std::string("column ") + column + " is not a 32-bit integer: " + v->dump());
    out = v->get<int>();
}

void TableRow::Float(const char* column, float& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()))
        return Fail(std::string("column ") + column + " is not a number: " + v->dump());
    out = v->get<float>();
}

void TableRow::Bool(const char* column, bool& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!v->is_boolean()) return Fail(std::string("column ") + column + " is not true or false: " + v->dump());
    out = v->get<bool>();
}

void TableRow::String(const char* column, std::string& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!v->is_string()) return Fail(std::string("column ") + column + " is not a text: " + v->dump());
    out = v->get<std::string>();
}

void TableRow::IntList(const char* column, std::vector<int>& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!v->is_array()) return Fail(std::string("column ") + column + " is not a list: " + v->dump());
    // Collected aside so that a bad element, say the third of five, leaves out untouched.
    std::vector<int> values;
    values.reserve(v->size());
    for (const auto& e : *v) {
        if (!IsInt32(e)) return Fail(std::string("column ") + column + " holds a non-integer: " + e.dump());
        values.push_back(e.get<int>());
    }
    out = std::move(values);
}

void TableRow::StringList(const char* column, std::vector<std::string>& out) {
    const auto* v = Column(column);
    if (!v) return;
    if (!v->is_array()) return Fail(std::string("column ") + column + " is not a list: " + v->dump());
    std::vector<std::string> values;
    values.reserve(v->size());
    for (const auto& e : *v) {
        if (!e.is_string()) return Fail(std::string("column ") + column + " holds a non-text: " + e.dump());
        values.push_back(e.get<std::string>());
    }
    out = std::move(values);
}

void TableRow::Fail(std::string why) {
    // An earlier error is kept; an empty why would leave the row ok.
    if (ok()) error_ = std::move(why);
}
