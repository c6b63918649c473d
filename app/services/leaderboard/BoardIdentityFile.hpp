#pragma once
// The player's registrations with board servers, one per server address, in a file of
// the data folder that only the user may read: it holds the secrets that sign posts.
#include "app/services/leaderboard/BoardClient.hpp"

#include <optional>
#include <string>

namespace app {

class BoardIdentityFile {
  public:
    explicit BoardIdentityFile(std::string path) : path_(std::move(path)) {}

    std::optional<BoardIdentity> load(const std::string& server) const;
    // Returns an error text when the file cannot be written.
    std::optional<std::string> save(const std::string& server, const BoardIdentity& identity);
    std::optional<std::string> forget(const std::string& server);

    const std::string& path() const { return path_; }

  private:
    std::optional<std::string> write(const std::string& text);
    std::string path_;
};

} // namespace app
