/*
 * Changes one boolean in a TOML file by parsing the whole file, setting the value in the table and
 * writing everything to a neighbouring file that is then renamed over the old one. Errors come
 * back as text, and an empty result means success.
 */
#include "engine/desktop/UserSettingsFile.hpp"

#include <toml++/toml.h>

#include <filesystem>
#include <fstream>

namespace engine::desktop {

std::optional<std::string> UserSettingsFile::setBool(const std::string& path,
                                                     const std::string& section,
                                                     const std::string& key, bool value) {
    namespace fs = std::filesystem;
    toml::table table;
    std::error_code error;
    if (fs::exists(path, error)) {
        try {
            table = toml::parse_file(path);
        } catch (const toml::parse_error& fault) {
            return path + ":" + std::to_string(fault.source().begin.line) + ": " +
                   std::string(fault.description()) + " (the file is left as it is)";
        }
    }
    toml::table* inner = table[section].as_table();
    if (inner == nullptr) {
        // A null table means either that the name is absent or that it holds another kind of
        // value; only the absent one may be created.
        if (table.contains(section)) {
            return path + ": " + section + " is not a table (the file is left as it is)";
        }
        inner = table.insert_or_assign(section, toml::table{}).first->second.as_table();
    }
    inner->insert_or_assign(key, value);

    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    std::string temporary = path + ".new";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << table << "\n";
        if (!out) {
            return path + ": cannot be written";
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        // This reuses `error`, which has already been tested.
        fs::remove(temporary, error);
        return path + ": cannot be replaced";
    }
    return std::nullopt;
}

} // namespace engine::desktop
