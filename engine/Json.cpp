/*
 * Reads JSON text into a tree of Json values and writes such a tree back as text. Reading is a
 * single forward pass by recursive descent, in which each value is stamped with the line it starts
 * on and the first mistake ends the parse with a JsonError. The accessors check the stored type
 * before handing it out and use the stamped line in their own errors. Writing walks the tree
 * recursively into one output string, passing strings and numbers through helpers that keep the
 * result valid JSON.
 */
#include "engine/Json.hpp"

#include "engine/Utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Deeper nesting than any scene needs; the parser recurses once per level, so the limit
// keeps a hostile file from running the stack out.
constexpr int deepestNesting = 256;

// Holds a single cursor that the parse methods share and move forward. A parse method is entered
// with the cursor on the first character of its value and leaves it just past the last one. Errors
// leave by exception, so nothing is rewound or restored after a failure.
class Parser {
  public:
    // Only a view is kept, so the text must outlive the parser; the values it returns own copies
    // of their strings.
    explicit Parser(std::string_view text) : text_(text) {}

    Json parseDocument() {
        Json value = parseValue();
        skipSpace();
        // One document holds exactly one value: "1 2" stops here at the 2, while trailing spaces
        // and line breaks are accepted.
        if (position_ != text_.size()) {
            fail("unexpected text after the end of the document");
        }
        return value;
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        // The column counts bytes from 1. In "{", a line break, then "  x", the x is at offset 4
        // and its line starts at offset 2, which gives column 3.
        throw JsonError(message, line_, static_cast<int>(position_ - lineStart_) + 1);
    }

    // This is the one place that counts lines. That is enough because a raw line break can stand
    // only between tokens: strings refuse it and no other token may contain it.
    void skipSpace() {
        while (position_ < text_.size()) {
            char c = text_[position_];
            if (c == '\n') {
                ++line_;
                lineStart_ = position_ + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++position_;
        }
    }

    // Skips white space first, then returns the next character without consuming it. Afterwards
    // the cursor is on a real character, so callers may read text_[position_] directly.
    char peek() {
        skipSpace();
        if (position_ >= text_.size()) {
            fail("unexpected end of file");
        }
        return text_[position_];
    }

    void expect(char c) {
        if (peek() != c) {
            fail(std::string("expected '") + c + "' but found '" + text_[position_] + "'");
        }
        ++position_;
    }

    Json parseValue() {
        char c = peek();
        // Taken after peek() has skipped white space, so an object or array spread over many lines
        // is stamped with the line of its opening bracket.
        int line = line_;
        Json value;
        if (c == '{' || c == '[') {
            // The outermost object or array counts as level 1, so 256 levels pass and the 257th is
            // refused before recursing into it. Siblings do not add up, because the count drops
            // again once a container is finished.
            if (++depth_ > deepestNesting) {
                fail("nested deeper than " + std::to_string(deepestNesting) + " levels");
            }
            value = c == '{' ? parseObject() : parseArray();
            --depth_;
        } else if (c == '"') {
            value = Json(parseString());
        } else if (c == 't' || c == 'f' || c == 'n') {
            value = parseWord();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value = parseNumber();
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        // Must follow the assignments above, which replace the whole value including its line.
        value.setLine(line);
        return value;
    }

    Json parseObject() {
        expect('{');
        Json::Object members;
        if (peek() == '}') {
            ++position_;
            return Json(std::move(members));
        }
        while (true) {
            if (peek() != '"') {
                fail("expected a member name in quotes");
            }
            std::string key = parseString();
            // Refusing duplicates means find() and set(), which stop at the first match, can never
            // hide a second member of a parsed object. The scan makes the cost grow with the
            // square of the member count.
            for (const auto& member : members) {
                if (member.first == key) {
                    fail("member \"" + key + "\" appears twice");
                }
            }
            expect(':');
            Json value = parseValue();
            members.emplace_back(std::move(key), std::move(value));
            char next = peek();
            ++position_;
            if (next == '}') {
                break;
            }
            // After a comma the loop demands another quoted name, so a trailing comma as in
            // {"a":1,} is an error.
            if (next != ',') {
                fail("expected ',' or '}' in an object");
            }
        }
        return Json(std::move(members));
    }

    Json parseArray() {
        expect('[');
        Json::Array items;
        if (peek() == ']') {
            ++position_;
            return Json(std::move(items));
        }
        while (true) {
            // Recurses through parseValue, so items may be of mixed types. After a comma a value
            // must follow: in [1,] it meets the ']' and fails.
            items.push_back(parseValue());
            char next = peek();
            ++position_;
            if (next == ']') {
                break;
            }
            if (next != ',') {
                fail("expected ',' or ']' in an array");
            }
        }
        return Json(std::move(items));
    }

    // Encodes one code point in one to four bytes: the lead byte carries the length and top bits,
    // each later byte six more bits. For 0x20AC the third branch gives E2 82 AC. The caller must
    // already have combined or refused surrogates, since they are not checked here.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned parseHex4() {
        // Checked once for all four digits, so the loop can read without testing for the end.
        if (position_ + 4 > text_.size()) {
            fail("unfinished \\u escape");
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[position_++];
            // Each digit shifts in four bits, so the result is at most 0xFFFF; larger code points
            // need two escapes.
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                fail("bad \\u escape");
            }
        }
        return code;
    }

    // Returns the decoded contents without the quotes. White space is not skipped after the
    // opening quote, so blanks inside the string are kept.
    std::string parseString() {
        expect('"');
        std::string out;
        while (true) {
            if (position_ >= text_.size()) {
                fail("unfinished string");
            }
            char c = text_[position_];
            // Bytes from 0x80 up are taken as a whole sequence before the other tests, so an
            // invalid sequence is refused and a valid one is copied unchanged.
            if (static_cast<unsigned char>(c) >= 0x80) {
                const std::size_t length = utf8SequenceLength(text_, position_);
                if (length == 0) {
                    fail(std::string("invalid UTF-8 inside a string at column ") +
                         std::to_string(position_ - lineStart_ + 1));
                }
                out.append(text_.substr(position_, length));
                position_ += length;
                continue;
            }
            ++position_;
            if (c == '"') {
                return out;
            }
            if (c == '\n') {
                fail("line break inside a string");
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character inside a string (write it as an escape)");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (position_ >= text_.size()) {
                fail("unfinished string");
            }
            char e = text_[position_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = parseHex4();
                // A low surrogate is legal only as the second half of a pair, which is consumed
                // below; one met here has no partner.
                if (code >= 0xDC00 && code < 0xE000) {
                    fail("lone low surrogate in a \\u escape");
                }
                if (code >= 0xD800 && code < 0xDC00) {
                    if (position_ + 2 > text_.size() || text_[position_] != '\\' ||
                        text_[position_ + 1] != 'u') {
                        fail("lone high surrogate in a \\u escape");
                    }
                    position_ += 2;
                    unsigned low = parseHex4();
                    if (low < 0xDC00 || low >= 0xE000) {
                        fail("high surrogate not followed by a low one in a \\u escape");
                    }
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                fail(std::string("unknown escape \\") + e);
            }
        }
    }

    Json parseWord() {
        auto take = [&](std::string_view word) {
            // substr() shortens at the end of the text, so a cut-off word simply fails to match.
            // Letters after a match, as in "trueish", are left for the caller, which finds no
            // comma, bracket or end there and fails.
            if (text_.substr(position_, word.size()) == word) {
                position_ += word.size();
                return true;
            }
            return false;
        };
        if (take("true")) {
            return Json(true);
        }
        if (take("false")) {
            return Json(false);
        }
        if (take("null")) {
            return Json(nullptr);
        }
        fail("unknown word");
    }

    bool digitAt(std::size_t at) const {
        return at < text_.size() && text_[at] >= '0' && text_[at] <= '9';
    }

    void skipDigits() {
        while (digitAt(position_)) {
            ++position_;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as JSON has it; a value beyond what a
    // double holds is refused rather than read as infinity.
    Json parseNumber() {
        std::size_t start = position_;
        // Reads ahead over the remaining number characters so that the message quotes the whole
        // token: "1.e5" is reported in full although the error is at the e.
        auto bad = [&](const char* why) {
            std::size_t end = position_;
            while (end < text_.size() && std::strchr("0123456789.eE+-", text_[end]) != nullptr) {
                ++end;
            }
            fail("bad number \"" + std::string(text_.substr(start, end - start)) + "\" (" + why +
                 ")");
        };
        if (text_[position_] == '-') {
            ++position_;
        }
        if (!digitAt(position_)) {
            bad("no digits");
        }
        // A lone zero is fine, as in 0 or -0.5; only a zero followed by another digit, as in 01,
        // is refused.
        if (text_[position_] == '0' && digitAt(position_ + 1)) {
            bad("leading zero");
        }
        skipDigits();
        if (position_ < text_.size() && text_[position_] == '.') {
            ++position_;
            if (!digitAt(position_)) {
                bad("no digits after the point");
            }
            skipDigits();
        }
        if (position_ < text_.size() && (text_[position_] == 'e' || text_[position_] == 'E')) {
            ++position_;
            if (position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-')) {
                ++position_;
            }
            if (!digitAt(position_)) {
                bad("no digits in the exponent");
            }
            skipDigits();
        }
        // strtod needs a terminated string, which a view into the text is not, hence the copy. The
        // grammar has been checked by now, so forms strtod alone would take, such as hex or "inf",
        // cannot reach it.
        std::string number(text_.substr(start, position_ - start));
        double value = std::strtod(number.c_str(), nullptr);
        // 1e400, for example, becomes infinity in strtod and is refused here.
        if (!std::isfinite(value)) {
            bad("too large");
        }
        return Json(value);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
    int depth_ = 0;
};

// Reports the line the value was parsed from, which is 0 for a value built in code, and leaves the
// column unknown.
[[noreturn]] void wrongType(const Json& value, const char* wanted) {
    throw JsonError(std::string("expected ") + wanted + ", found " + value.typeName(),
                    value.line());
}

} // namespace

Json Json::parse(std::string_view text) {
    // Each call gets a fresh parser, so position, line and depth start from their initial values.
    return Parser(text).parseDocument();
}

bool Json::asBool() const {
    if (!isBool()) {
        wrongType(*this, "true or false");
    }
    return std::get<bool>(value_);
}

double Json::asNumber() const {
    if (!isNumber()) {
        wrongType(*this, "a number");
    }
    return std::get<double>(value_);
}

int Json::asInt() const {
    double value = asNumber();
    // The range test must come before the cast, because converting an out-of-range double to int
    // is undefined behaviour. 3.0 and 3e2 pass and 2.5 does not; NaN differs from itself and so
    // fails the first test.
    if (value != std::floor(value) || value < -2147483648.0 || value > 2147483647.0) {
        throw JsonError("expected a whole number", line_);
    }
    return static_cast<int>(value);
}

const std::string& Json::asString() const {
    if (!isString()) {
        wrongType(*this, "a string");
    }
    return std::get<std::string>(value_);
}

const Json::Array& Json::asArray() const {
    if (!isArray()) {
        wrongType(*this, "an array");
    }
    return std::get<Array>(value_);
}

const Json::Object& Json::asObject() const {
    if (!isObject()) {
        wrongType(*this, "an object");
    }
    return std::get<Object>(value_);
}

Json::Array& Json::asArray() {
    // The mutable forms return the stored container itself, so changes made through the reference
    // change this value.
    if (!isArray()) {
        wrongType(*this, "an array");
    }
    return std::get<Array>(value_);
}

Json::Object& Json::asObject() {
    if (!isObject()) {
        wrongType(*this, "an object");
    }
    return std::get<Object>(value_);
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) {
        return nullptr;
    }
    // The pointer returned goes into this object's own storage; appending a member may move the
    // members and leave it dangling.
    for (const auto& [name, value] : std::get<Object>(value_)) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

Json& Json::set(std::string key, Json value) {
    // A null value turns into an object on its first set(), so a tree can be built from a default
    // Json. Other non-object types throw in asObject().
    if (isNull()) {
        value_ = Object{};
    }
    Object& members = asObject();
    for (auto& [name, existing] : members) {
        if (name == key) {
            // A replaced member keeps its place in the order, but takes the line of the new value
            // along with its contents.
            existing = std::move(value);
            return existing;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    // The reference is good only until the next member is appended, which may reallocate the
    // vector.
    return members.back().second;
}

void Json::push(Json value) {
    // As in set(), null becomes an empty container first; anything else that is not an array
    // throws.
    if (isNull()) {
        value_ = Array{};
    }
    asArray().push_back(std::move(value));
}

const char* Json::typeName() const {
    // The numbers follow the order of the variant's alternatives in the class, as they do in
    // dumpTo(). Reordering or adding an alternative means changing both switches.
    switch (value_.index()) {
    case 0:
        return "null";
    case 1:
        return "true or false";
    case 2:
        return "a number";
    case 3:
        return "a string";
    case 4:
        return "an array";
    default:
        return "an object";
    }
}

std::string jsonQuote(std::string_view raw) {
    // Cleaning comes first, so the loop can pass bytes of multi-byte characters straight through.
    const std::string text = cleanUtf8(raw);
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

namespace {
std::string numberText(double value) {
    // JSON has no spelling for these, so they are written as null and read back as null, not as a
    // number.
    if (std::isnan(value) || std::isinf(value)) {
        return "null";
    }
    // Whole numbers are written without point or exponent, so 100000000 does not turn into 1e+08.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    // Six digits read best (a sum of frame steps shows as 2.05); a value they would change
    // by more than rounding noise is written in full instead.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    // The tolerance is relative to the value. 2.0500000000000003 is written as 2.05, while
    // 0.1234567 would become 0.123457, too far off, and goes on to the full form.
    if (std::fabs(std::strtod(buffer, nullptr) - value) <= std::fabs(value) * 1e-12) {
        return buffer;
    }
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    // It adds no terminator, so the length comes from the returned pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}
} // namespace

// Appends to one shared string instead of joining partial results. The depth is this value's own
// level: its children are indented one step deeper and its closing bracket returns to it.
void Json::dumpTo(std::string& out, int indent, int depth) const {
    auto newline = [&](int level) {
        // An indent of 0 still breaks lines, only without leading spaces; a negative one makes
        // this do nothing.
        if (indent >= 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * level), ' ');
        }
    };
    switch (value_.index()) {
    case 0:
        out += "null";
        break;
    case 1:
        out += std::get<bool>(value_) ? "true" : "false";
        break;
    case 2:
        out += numberText(std::get<double>(value_));
        break;
    case 3:
        out += jsonQuote(std::get<std::string>(value_));
        break;
    case 4: {
        const Array& items = std::get<Array>(value_);
        out += '[';
        // An array without nested containers stays on one line even when pretty-printing. With
        // indent 2, {"a":[1,2]} puts "a": [1, 2] on a single indented line, whereas an array of
        // objects gets one line per item.
        bool simple = true;
        for (const Json& item : items) {
            simple = simple && !item.isArray() && !item.isObject();
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                out += simple && indent >= 0 ? ", " : ",";
            }
            if (!simple) {
                newline(depth + 1);
            }
            items[i].dumpTo(out, indent, depth + 1);
        }
        if (!simple && !items.empty()) {
            newline(depth);
        }
        out += ']';
        break;
    }
    default: {
        const Object& members = std::get<Object>(value_);
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            newline(depth + 1);
            out += jsonQuote(members[i].first);
            out += indent >= 0 ? ": " : ":";
            members[i].second.dumpTo(out, indent, depth + 1);
        }
        // An empty object skips both line breaks and comes out as {}.
        if (!members.empty()) {
            newline(depth);
        }
        out += '}';
    }
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    dumpTo(out, indent, 0);
    return out;
}

} // namespace engine
