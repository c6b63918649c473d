// The JSON reader: any bytes give a value or a JsonError, a value read writes out as text
// that reads back as the same value (numbers to within rounding), and what is written is
// always UTF-8, even for a string made of any bytes.
#include "FuzzInput.hpp"
#include "engine/Json.hpp"
#include "engine/Utf8.hpp"

#include <cmath>
#include <cstdlib>

namespace {

bool same(const engine::Json& a, const engine::Json& b) {
    if (a.isNumber() || b.isNumber()) {
        return a.isNumber() && b.isNumber() &&
               std::fabs(a.asNumber() - b.asNumber()) <= std::fabs(a.asNumber()) * 1e-12;
    }
    if (a.isArray() || b.isArray()) {
        if (!a.isArray() || !b.isArray() || a.asArray().size() != b.asArray().size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.asArray().size(); ++i) {
            if (!same(a.asArray()[i], b.asArray()[i])) {
                return false;
            }
        }
        return true;
    }
    if (a.isObject() || b.isObject()) {
        if (!a.isObject() || !b.isObject() || a.asObject().size() != b.asObject().size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.asObject().size(); ++i) {
            if (a.asObject()[i].first != b.asObject()[i].first ||
                !same(a.asObject()[i].second, b.asObject()[i].second)) {
                return false;
            }
        }
        return true;
    }
    return a.dump() == b.dump(); // strings, true, false, null
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string written = engine::Json(std::string(fuzzText(data, size))).dump();
    if (!engine::isValidUtf8(written)) {
        std::abort();
    }
    try {
        const engine::Json value = engine::Json::parse(fuzzText(data, size));
        if (!same(value, engine::Json::parse(value.dump()))) {
            std::abort(); // the writer and the reader disagree
        }
    } catch (const engine::JsonError&) {
    }
    return 0;
}
