// Turns the program's --help text into its man page, so the two never disagree.
//   help_to_man USAGE_TXT OUTPUT NAME SECTION VERSION SUMMARY
// The help text's shape: a first paragraph that describes the program; "Heading:" lines
// ("Usage:" is the synopsis; a "(note)" before the colon becomes the section's first
// line); entries
// "  TERM  description", a term alone on its line, deeper-indented lines that go on
// with the description.
#include <cctype>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

bool isPlaceholder(const std::string& word) {
    if (word.empty()) {
        return false;
    }
    for (char c : word) {
        if (!std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Flags and the program's name in bold, FILE, DIR and N in italics.
std::string term(const std::string& text, const std::string& program) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word) {
        std::size_t first = word.find_first_not_of("[");
        std::size_t last = word.find_last_not_of("]");
        std::string core = first == std::string::npos ? "" : word.substr(first, last - first + 1);
        std::string before = word.substr(0, first == std::string::npos ? word.size() : first);
        std::string after = last == std::string::npos ? "" : word.substr(last + 1);
        std::string shown = escaped(core);
        if (core.rfind("-", 0) == 0 || core == program) {
            shown = "\\fB" + shown + "\\fR";
        } else if (isPlaceholder(core)) {
            shown = "\\fI" + shown + "\\fR";
        }
        out += (out.empty() ? "" : " ") + before + shown + after;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string heading(const std::string& name) {
    std::string upper;
    for (char c : name) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

struct Section {
    std::string name; // empty for the text before the first heading
    std::vector<std::string> lines;
};

std::vector<Section> sectionsOf(std::istream& in) {
    static const std::regex headingLine(R"(^(\S[^(:]*?)(?: \((.*)\))?:$)");
    std::vector<Section> sections(1);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_match(line, match, headingLine)) {
            sections.push_back({match[1], {}});
            if (match[2].matched) {
                std::string note = match[2].str() + ":";
                note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
                sections.back().lines.push_back(note);
            }
        } else {
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

std::string body(const Section& section, const std::string& program) {
    static const std::regex entryLine(R"(^  (\S(?:.*?\S)?)  +(\S.*)$)");
    static const std::regex termLine(R"(^  (\S.*)$)");
    static const std::regex moreLine(R"(^    +(\S.*)$)");
    std::ostringstream page;
    std::smatch match;
    bool inEntry = false;
    bool newParagraph = false; // after a blank line the next plain text starts a paragraph
    for (const std::string& line : section.lines) {
        if (line.empty()) {
            inEntry = false;
            newParagraph = true;
            continue;
        }
        bool paragraphBefore = newParagraph;
        newParagraph = false;
        if (std::regex_match(line, match, entryLine)) {
            inEntry = true;
            page << ".TP\n" << term(match[1], program) << "\n" << escaped(match[2]) << "\n";
        } else if (std::regex_match(line, match, moreLine) && inEntry) {
            page << escaped(match[1]) << "\n";
        } else if (std::regex_match(line, match, termLine)) {
            inEntry = true;
            page << ".TP\n" << term(match[1], program) << "\n";
        } else {
            page << (paragraphBefore ? ".PP\n" : "") << escaped(line) << "\n";
        }
    }
    return page.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: help_to_man USAGE_TXT OUTPUT NAME SECTION VERSION SUMMARY\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "help_to_man: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string program = argv[3];
    std::vector<Section> sections = sectionsOf(in);
    std::ostringstream page;
    page << ".TH " << heading(program) << " " << argv[4] << " \"\" \"" << program << " " << argv[5]
         << "\" \"Games\"\n"
         << ".SH NAME\n"
         << escaped(program) << " \\- " << escaped(argv[6]) << "\n";
    // The man page's order: the synopsis, then the text that opens the help.
    for (const Section& section : sections) {
        if (section.name == "Usage") {
            page << ".SH SYNOPSIS\n" << body(section, program);
        }
    }
    page << ".SH DESCRIPTION\n" << body(sections.front(), program);
    for (const Section& section : sections) {
        if (!section.name.empty() && section.name != "Usage") {
            page << ".SH " << heading(section.name) << "\n" << body(section, program);
        }
    }
    std::ofstream out(argv[2]);
    out << page.str();
    if (!out.flush()) {
        std::cerr << "help_to_man: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
