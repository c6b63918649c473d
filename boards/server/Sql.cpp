/*
 * Converts SQL values between integers and text, and picks the database kind from its address.
 */
#include "boards/server/Sql.hpp"

#include "boards/server/PostgresDatabase.hpp"
#include "boards/server/SqliteDatabase.hpp"

#include <charconv>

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

std::unique_ptr<SqlDatabase> openDatabase(const std::string& where) {
    // rfind from position 0 tests for a prefix; whatever has neither scheme is taken as an SQLite
    // path.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresDatabase>(where);
    }
    return std::make_unique<SqliteDatabase>(where);
}

} // namespace boards
