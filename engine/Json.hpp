#pragma once
// A small JSON value that remembers the line it came from, so that a broken scene file
// can be reported with its file and line.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error {
  public:
    JsonError(const std::string& message, int line, int column = 0)
        : std::runtime_error(message), line(line), column(column) {}
    int line;
    int column; // 1 for the first byte of the line; 0 when not known
};

class Json {
  public:
    using Array = std::vector<Json>;
    // Members keep their file order; lookups are linear, which is fine at scene-file sizes.
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(static_cast<double>(value)) {}
    Json(std::int64_t value) : value_(static_cast<double>(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(Array value) : value_(std::move(value)) {}
    Json(Object value) : value_(std::move(value)) {}

    // Throws JsonError with the line (and the column); text that is not valid UTF-8 is
    // refused.
    static Json parse(std::string_view text);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    bool asBool() const;
    double asNumber() const;
    int asInt() const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;
    Array& asArray();
    Object& asObject();

    const Json* find(std::string_view key) const; // null when absent or not an object
    bool has(std::string_view key) const { return find(key) != nullptr; }
    Json& set(std::string key, Json value); // appends or replaces a member
    void push(Json value);                  // appends to an array

    int line() const { return line_; }
    void setLine(int line) { line_ = line; }
    const char* typeName() const;

    // Compact when indent is negative, else pretty-printed with that many spaces.
    std::string dump(int indent = -1) const;

  private:
    void dumpTo(std::string& out, int indent, int depth) const;
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
    int line_ = 0;
};

// A JSON string for `text`; bytes that are not valid UTF-8 are written as U+FFFD, so
// whatever came in, what goes out is valid.
std::string jsonQuote(std::string_view text);

} // namespace engine
