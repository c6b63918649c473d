/*
 * Reads a compiled gettext catalogue into a sorted map from English text to translated forms, and
 * picks plural forms by evaluating the catalogue's own rule. Loading runs from read, which takes
 * in the whole file, to fromBytes, which checks the magic number, walks the two string tables and
 * gives the header entry's rule to PluralRule::parse. There RuleParser, a recursive descent
 * parser, turns the C expression into a tree of Nodes; a null node passed up through its levels
 * means a syntax error. Lookups find an entry by its English text, and findPlural evaluates the
 * tree for n to get an index into the forms.
 */
#include "engine/Catalogue.hpp"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {

// ---- The plural rule: a C expression in n, as gettext writes it ----

struct PluralRule::Node {
    // Decides which other fields count: Number uses value, Not uses a, Binary uses op, a and b,
    // and Choice uses a, b and c as test, yes and no.
    enum class Kind { Number, N, Not, Binary, Choice } kind = Kind::Number;
    unsigned long value = 0;
    std::string op;
    std::shared_ptr<const Node> a, b, c;

    // Works in unsigned long as C does, so comparisons and logic give 0 or 1 and a subtraction
    // below zero wraps round. For "n != 1" and n = 5, x is 5, y is 1 and the result is 1.
    unsigned long eval(unsigned long n) const {
        switch (kind) {
        case Kind::Number:
            return value;
        case Kind::N:
            return n;
        case Kind::Not:
            return a->eval(n) == 0 ? 1 : 0;
        case Kind::Choice:
            return a->eval(n) != 0 ? b->eval(n) : c->eval(n);
        case Kind::Binary:
            break;
        }
        // The right side is not evaluated yet, because || and && must be able to skip it.
        unsigned long x = a->eval(n);
        if (op == "||") {
            return x != 0 || b->eval(n) != 0;
        }
        if (op == "&&") {
            return x != 0 && b->eval(n) != 0;
        }
        unsigned long y = b->eval(n);
        if (op == "==")
            return x == y;
        if (op == "!=")
            return x != y;
        if (op == "<")
            return x < y;
        if (op == "<=")
            return x <= y;
        if (op == ">")
            return x > y;
        if (op == ">=")
            return x >= y;
        if (op == "+")
            return x + y;
        if (op == "-")
            return x - y;
        if (op == "*")
            return x * y;
        // Dividing by zero would be undefined behaviour, and the rule comes from a file, so both /
        // and % give 0 for a zero divisor.
        if (op == "/")
            return y == 0 ? 0 : x / y;
        if (op == "%")
            return y == 0 ? 0 : x % y;
        return 0;
    }
};

namespace {

using NodePointer = std::shared_ptr<const PluralRule::Node>;
using Node = PluralRule::Node;

// One method per precedence level, from choice (loosest) down to unary (tightest); each calls the
// next tighter one for its operands. The text is held by reference, so it must outlive the parser.
class RuleParser {
  public:
    explicit RuleParser(const std::string& text) : text_(text) {}

    NodePointer whole() {
        NodePointer node = choice();
        skipSpace();
        // Text left over after a complete expression fails the whole rule: "n 1" parses n, stops
        // at the 1 and gives null.
        return node && at_ == text_.size() ? node : nullptr;
    }

  private:
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }
    // Moves past the token only when it matches; on a mismatch just the leading spaces are
    // consumed, so the caller can try another token at the same place.
    bool take(const std::string& token) {
        skipSpace();
        if (text_.compare(at_, token.size(), token) != 0) {
            return false;
        }
        // "<" is not the start of "<=", nor "|" of "||" taken alone.
        at_ += token.size();
        return true;
    }
    // Lets callers pass operands unchecked: a null on either side makes the result null, which
    // also ends the caller's loop.
    static NodePointer binary(std::string op, NodePointer a, NodePointer b) {
        if (!a || !b) {
            return nullptr;
        }
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Binary;
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }
    // Both branches call choice again, so the operator groups to the right: "n==1 ? 0 : n==2 ? 1 :
    // 2" reads the second test as the no branch of the first, and n = 2 gives 1.
    NodePointer choice() {
        NodePointer test = either();
        if (!take("?")) {
            return test;
        }
        NodePointer yes = choice();
        if (!take(":")) {
            return nullptr;
        }
        NodePointer no = choice();
        if (!test || !yes || !no) {
            return nullptr;
        }
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Choice;
        node->a = test;
        node->b = yes;
        node->c = no;
        return node;
    }
    // The loop folds each new operand into the left node, so operators of one level group to the
    // left, as in the levels below.
    NodePointer either() {
        NodePointer left = both();
        while (left && take("||")) {
            left = binary("||", left, both());
        }
        return left;
    }
    NodePointer both() {
        NodePointer left = equality();
        while (left && take("&&")) {
            left = binary("&&", left, equality());
        }
        return left;
    }
    NodePointer equality() {
        NodePointer left = relation();
        while (left) {
            if (take("==")) {
                left = binary("==", left, relation());
            } else if (take("!=")) {
                left = binary("!=", left, relation());
            } else {
                break;
            }
        }
        return left;
    }
    NodePointer relation() {
        NodePointer left = sum();
        while (left) {
            // The two-character operators must be tried first. If "<" were taken from "n <= 1",
            // sum would meet "=" and the parse would fail.
            if (take("<=")) {
                left = binary("<=", left, sum());
            } else if (take(">=")) {
                left = binary(">=", left, sum());
            } else if (take("<")) {
                left = binary("<", left, sum());
            } else if (take(">")) {
                left = binary(">", left, sum());
            } else {
                break;
            }
        }
        return left;
    }
    // Grouping to the left matters here: "9 - 3 - 2" becomes (9 - 3) - 2, which is 4, not 8.
    NodePointer sum() {
        NodePointer left = product();
        while (left) {
            if (take("+")) {
                left = binary("+", left, product());
            } else if (take("-")) {
                left = binary("-", left, product());
            } else {
                break;
            }
        }
        return left;
    }
    NodePointer product() {
        NodePointer left = unary();
        while (left) {
            if (take("*")) {
                left = binary("*", left, unary());
            } else if (take("/")) {
                left = binary("/", left, unary());
            } else if (take("%")) {
                left = binary("%", left, unary());
            } else {
                break;
            }
        }
        return left;
    }
    // Binds tighter than any binary operator, so "!n == 1" means (!n) == 1. Without an operand
    // here the result is null.
    NodePointer unary() {
        if (take("!")) {
            NodePointer inner = unary();
            if (!inner) {
                return nullptr;
            }
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Not;
            node->a = inner;
            return node;
        }
        if (take("(")) {
            // Brackets start again at the loosest level, so a whole choice may stand inside them;
            // a missing ")" gives null.
            NodePointer inner = choice();
            return take(")") ? inner : nullptr;
        }
        skipSpace();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::N;
            return node;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            // A new Node is already of kind Number with value 0, so only the digits need adding.
            auto node = std::make_shared<Node>();
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                node->value = node->value * 10 + static_cast<unsigned long>(text_[at_] - '0');
                ++at_;
            }
            return node;
        }
        return nullptr;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

// Finds a "Name: value" line of the header. The match starts at the line's beginning and includes
// the colon, so "Language" does not pick up "Language-Team:". A missing field and a blank one both
// give an empty string.
std::string headerField(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            std::string value = line.substr(name.size() + 1);
            std::size_t start = value.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : value.substr(start);
        }
    }
    return {};
}

// Gives one part more than there are NULs, so the result has at least one part, even for empty
// text; fromBytes relies on this when it takes english[0]. "file\0files" gives "file" and "files".
std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\0', start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

std::optional<PluralRule> PluralRule::parse(const std::string& text) {
    PluralRule rule;
    std::string expression = text;
    // Without "nplurals=" the default count of forms_ stays; the 9 skips the length of that key.
    if (std::size_t forms = text.find("nplurals="); forms != std::string::npos) {
        rule.forms_ = std::strtoul(text.c_str() + forms + 9, nullptr, 10);
    }
    // This cannot match inside "nplurals=", where an "s" stands before the equals sign. Without
    // the key, the whole text is taken as the expression.
    if (std::size_t plural = text.find("plural="); plural != std::string::npos) {
        expression = text.substr(plural + 7);
        if (std::size_t end = expression.find(';'); end != std::string::npos) {
            expression = expression.substr(0, end);
        }
    }
    rule.root_ = RuleParser(expression).whole();
    // A rule returned from here has a root and at least one form, which formFor needs to evaluate
    // it and to fall back on form 0.
    if (!rule.root_ || rule.forms_ == 0) {
        return std::nullopt;
    }
    return rule;
}

std::size_t PluralRule::formFor(unsigned long n) const {
    std::size_t form = static_cast<std::size_t>(root_->eval(n));
    // A result beyond the declared count falls back to the first form: with two forms, a rule that
    // gives 2 yields 0.
    return form < forms_ ? form : 0;
}

std::optional<Catalogue> Catalogue::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // Opened as binary and copied whole, since the tables refer to strings by byte offset.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::optional<Catalogue> catalogue = fromBytes(bytes.str(), error);
    if (!catalogue) {
        error = path + ": " + error;
    }
    return catalogue;
}

std::optional<Catalogue> Catalogue::fromBytes(const std::string& bytes, std::string& error) {
    // Builds the number byte by byte, so the result does not depend on the machine's own byte
    // order; nothing comes back when fewer than four bytes remain.
    auto word = [&](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
        if (at + 4 > bytes.size()) {
            return std::nullopt;
        }
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        return swapped ? (byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3))
                       : (byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0));
    };
    // Read as little-endian first. If the number comes out with its bytes reversed, the file was
    // written big-endian, and every later word is read swapped.
    std::optional<std::uint32_t> magic = word(0, false);
    bool swapped = false;
    if (magic && *magic == 0xde120495u) {
        swapped = true;
    } else if (!magic || *magic != 0x950412deu) {
        error = "not a compiled message catalogue";
        return std::nullopt;
    }
    // The word at 4, the format revision, is not looked at. Next come the number of strings and
    // the offsets of the two tables.
    auto count = word(8, swapped);
    auto originals = word(12, swapped);
    auto translations = word(16, swapped);
    if (!count || !originals || !translations) {
        error = "the catalogue is cut short";
        return std::nullopt;
    }
    // Each table entry is eight bytes, a length and then an offset. The sum is taken in size_t so
    // that two large 32-bit values do not wrap where size_t is wider.
    auto stringAt = [&](std::uint32_t table, std::uint32_t index) -> std::optional<std::string> {
        auto length = word(table + index * 8u, swapped);
        auto offset = word(table + index * 8u + 4u, swapped);
        if (!length || !offset || std::size_t(*offset) + *length > bytes.size()) {
            return std::nullopt;
        }
        return bytes.substr(*offset, *length);
    };
    Catalogue catalogue;
    for (std::uint32_t index = 0; index < *count; ++index) {
        std::optional<std::string> original = stringAt(*originals, index);
        std::optional<std::string> translated = stringAt(*translations, index);
        if (!original || !translated) {
            error = "entry " + std::to_string(index) + " lies outside the file";
            return std::nullopt;
        }
        if (original->empty()) { // the header
            // A missing or unreadable rule is no error: rule_ keeps its default, n != 1 with two
            // forms.
            if (auto rule = PluralRule::parse(headerField(*translated, "Plural-Forms"))) {
                catalogue.rule_ = *rule;
            }
            catalogue.language_ = headerField(*translated, "Language");
            // The header is not stored, so find and englishTexts do not offer it as a text.
            continue;
        }
        std::vector<std::string> english = splitAtNul(*original);
        Entry entry;
        entry.plural = english.size() > 1 ? english[1] : std::string();
        entry.forms = splitAtNul(*translated);
        // Only the singular is the key. A repeated key replaces the earlier entry.
        catalogue.entries_[english[0]] = std::move(entry);
    }
    return catalogue;
}

// An empty translation counts as none. The pointer leads into entries_, so it must not be used
// after the catalogue is gone; for a text with a plural it is form 0.
const std::string* Catalogue::find(const std::string& english) const {
    auto found = entries_.find(english);
    if (found == entries_.end() || found->second.forms.empty() || found->second.forms[0].empty()) {
        return nullptr;
    }
    return &found->second.forms[0];
}

const std::string* Catalogue::findPlural(const std::string& singular, unsigned long n) const {
    auto found = entries_.find(singular);
    if (found == entries_.end()) {
        return nullptr;
    }
    std::size_t form = rule_.formFor(n);
    const std::vector<std::string>& forms = found->second.forms;
    // An entry may hold fewer forms than the rule declares, for example one form when n = 5
    // selects index 1, so the size is checked here too.
    if (form >= forms.size() || forms[form].empty()) {
        return nullptr;
    }
    return &forms[form];
}

// The texts come out in the map's key order, not in the order of the file.
std::vector<std::string> Catalogue::englishTexts() const {
    std::vector<std::string> texts;
    for (const auto& [english, entry] : entries_) {
        texts.push_back(english);
    }
    return texts;
}

const std::string* Catalogue::pluralOf(const std::string& singular) const {
    auto found = entries_.find(singular);
    return found == entries_.end() || found->second.plural.empty() ? nullptr
                                                                   : &found->second.plural;
}

} // namespace engine
