// Temporary: an in-memory store until the SQLite store lands.
#include "engine/Store.hpp"

#include "engine/Log.hpp"

namespace engine {

Store::Store(const std::string& path, Log& log) : path_(path), log_(log) {}
Store::~Store() = default;

bool Store::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::int32_t Store::getInt(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::int32_t>(found->second)) {
        return 0;
    }
    return std::get<std::int32_t>(found->second);
}

std::string Store::getString(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return {};
    }
    return std::get<std::string>(found->second);
}

void Store::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
}
void Store::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}
void Store::save() {}
void Store::syncToDisk() {}

} // namespace engine
