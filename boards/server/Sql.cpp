#include "boards/server/Sql.hpp"

#include "boards/server/PostgresDatabase.hpp"
#include "boards/server/SqliteDatabase.hpp"
#include <regex>

#include <charconv>
#include <regex>

namespace boards {

std::int64_t sqlInteger(const SqlValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return *integer;
    }
    // PostgreSQL sessions return integers as text, so both forms are accepted. The whole text must
    // be a number: "12a" throws, and so does NULL below.
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::int64_t parsed = 0;
        const auto [end, error] =
            std::from_chars(text->data(), text->data() + text->size(), parsed);
        if (error == std::errc() && end == text->data() + text->size()) {
            return parsed;
        }
        throw SqlError("not an integer: " + *text);
    }
    throw SqlError("an integer was NULL");
}

std::string sqlText(const SqlValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*integer);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    // NULL becomes empty text, which the result cannot tell from a real empty string.
    return {};
}

bool isPostgresAddress(const std::string& where) {
    // Anything that looks meant for libpq goes to libpq, never to SQLite as a file name
    // (which would then be logged whole, password and all): a URL, even a broken one, or
    // a "keyword=value ..." string.
    static const std::regex keywordValue(R"(^\s*[A-Za-z_]+\s*=)");
    return where.rfind("postgres", 0) == 0 || std::regex_search(where, keywordValue);
}

std::unique_ptr<SqlDatabase> openDatabase(const std::string& where) {
    if (isPostgresAddress(where)) {
        return std::make_unique<PostgresDatabase>(where);
    }
    return std::make_unique<SqliteDatabase>(where);
}

} // namespace boards
