#pragma once
// Reads the columns of one table row (a JSON object) into a row class, column by column.
// The first column that is missing or has the wrong type makes the row bad; later reads do
// nothing, and error() names what was wrong so the loader can log the row and skip it.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class TableRow {
public:
    explicit TableRow(const nlohmann::json& row);

    void Int(const char* column, int& out);
    void Float(const char* column, float& out);
    void Bool(const char* column, bool& out);
    void String(const char* column, std::string& out);
    void IntList(const char* column, std::vector<int>& out);
    void StringList(const char* column, std::vector<std::string>& out);

    // A rule of the table beyond the column types (a key that is empty, lists of unequal length).
    void Fail(std::string why);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const nlohmann::json* Column(const char* column);

    const nlohmann::json& row_;
    std::string error_;
};
