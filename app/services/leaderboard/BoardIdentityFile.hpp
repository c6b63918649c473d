#pragma once
// The player's registrations with board servers, one per server address, in a file of
// the data folder that only the user may read: it holds the secrets that sign posts.
#include "app/services/leaderboard/BoardClient.hpp"

#include "engine/Json.hpp"

#include <optional>
#include <string>
#include <utility>

namespace app {

class BoardIdentityFile {
  public:
    explicit BoardIdentityFile(std::string path) : path_(std::move(path)) {}

    std::optional<BoardIdentity> load(const std::string& server) const;
    // Returns an error text when the file cannot be written.
    std::optional<std::string> save(const std::string& server, const BoardIdentity& identity);
    std::optional<std::string> forget(const std::string& server);

    const std::string& path() const { return path_; }
    // What was found in the file's place and set aside since the last call (a link, a
    // folder, a pipe), for the log; empty when nothing was.
    std::string takeProblem() { return std::exchange(problem_, {}); }

  private:
    engine::Json readAll() const;
    std::optional<std::string> write(const std::string& text);
    std::string path_;
    mutable std::string problem_;
};

} // namespace app
