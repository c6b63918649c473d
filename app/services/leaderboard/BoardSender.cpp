#include "app/services/leaderboard/BoardSender.hpp"

#include "engine/WrittenFile.hpp"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <utility>

namespace app {

BoardSender::BoardSender(BoardSenderSettings settings)
    : settings_(std::move(settings)), outbox_(settings_.scoreFile),
      identities_(settings_.identityFile), retryDelay_(settings_.firstRetry) {
    if (!outbox_.usable()) {
        note("cannot queue posts for " + settings_.server + ": " + outbox_.error());
    }
    thread_ = std::thread([this] { run(); });
}

BoardSender::~BoardSender() {
    const auto until = std::chrono::steady_clock::now() + settings_.flushOnExit;
    while (reachable_ && outbox_.waiting(settings_.server) > 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BoardSender::queue(const std::string& board, std::int64_t score) {
    if (!outbox_.enqueue(settings_.server, board, score,
                         static_cast<std::int64_t>(std::time(nullptr)))) {
        note("could not queue " + std::to_string(score) + " for " + board + ": " + outbox_.error());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_ = true;
    }
    wake_.notify_all();
}

void BoardSender::queueRun(const std::string& board, std::int64_t score, const std::string& replay,
                           bool countsEach) {
    if (!outbox_.enqueueRun(settings_.server, board, score, replay, countsEach,
                            static_cast<std::int64_t>(std::time(nullptr)))) {
        note("could not queue the run of " + std::to_string(score) + " for " + board + ": " +
             outbox_.error());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_ = true;
    }
    wake_.notify_all();
}

void BoardSender::fetchTopRun(const std::string& board, const std::string& folder) {
    {
        std::lock_guard lock(mutex_);
        topRunWanted_ = std::pair{board, folder};
    }
    wake_.notify_all();
}

std::optional<FetchedRun> BoardSender::takeFetchedRun() {
    std::lock_guard lock(mutex_);
    return std::exchange(fetched_, std::nullopt);
}

void BoardSender::fetchTopRun(BoardClient& client, const std::string& board,
                              const std::string& folder) {
    FetchedRun fetched{board, {}, {}};
    std::string why;
    std::optional<BoardClient::TopRun> run = client.topRun(board, why);
    if (!run) {
        fetched.error = "the top run cannot be read from " + settings_.server + " (" + why + ")";
    } else {
        // The board id is the settings' own; the file is ours, written whole.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::string safe;
        for (char c : board) {
            safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
        }
        fetched.path = folder + "/top-" + safe + ".json";
        const std::string temporary = fetched.path + ".new";
        if (!engine::writeWholeFile(temporary, run->replay, 0600) ||
            std::rename(temporary.c_str(), fetched.path.c_str()) != 0) {
            fetched.error = "the top run cannot be written to " + fetched.path;
            fetched.path.clear();
        }
    }
    if (!fetched.error.empty()) {
        note(fetched.error);
    }
    std::lock_guard lock(mutex_);
    fetched_ = std::move(fetched);
}

void BoardSender::refreshBoards() {
    {
        std::lock_guard lock(mutex_);
        refreshWanted_ = true;
        boards_.state = SharedBoards::State::loading;
    }
    wake_.notify_all();
}

SharedBoards BoardSender::boards() const {
    std::lock_guard lock(mutex_);
    return boards_;
}

std::vector<std::string> BoardSender::takeLogLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(logLines_, {});
}

void BoardSender::note(std::string line) {
    std::lock_guard lock(mutex_);
    logLines_.push_back("Leaderboards: " + std::move(line));
}

void BoardSender::run() {
    // A server that closes the connection mid-request must not end the game: the write
    // fails instead of raising SIGPIPE, which goes to the thread that wrote.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    BoardClient client(settings_.server);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (topRunWanted_) {
            auto [board, folder] = *std::exchange(topRunWanted_, std::nullopt);
            lock.unlock();
            fetchTopRun(client, board, folder);
            lock.lock();
            continue;
        }
        if (refreshWanted_) {
            refreshWanted_ = false;
            lock.unlock();
            fetchBoards(client);
            lock.lock();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // While runs wait for their check, look every few seconds, and show the boards
        // again when one ended.
        if (now >= nextCheckLook_) {
            nextCheckLook_ = now + std::chrono::seconds(2);
            lock.unlock();
            const bool ended = reachable_ && followChecks(client);
            lock.lock();
            if (ended) {
                refreshWanted_ = true;
            }
            continue;
        }
        if (queued_ && now >= retryAt_) {
            queued_ = false;
            lock.unlock();
            sendOne(client);
            lock.lock();
            continue;
        }
        const bool following = !outbox_.checking(settings_.server).empty();
        if (queued_) {
            wake_.wait_until(lock, following ? std::min(retryAt_, nextCheckLook_) : retryAt_);
        } else if (following) {
            wake_.wait_until(lock, nextCheckLook_);
        } else {
            wake_.wait(lock);
        }
    }
}

bool BoardSender::ensureIdentity(BoardClient& client) {
    if (identity_) {
        return true;
    }
    identity_ = identities_.load(settings_.server);
    if (identity_) {
        return true;
    }
    std::string why;
    identity_ = client.registerPlayer(settings_.playerName, why);
    if (!identity_) {
        if (reachable_) {
            note("cannot register with " + settings_.server + ": " + why);
        }
        return false;
    }
    if (auto error = identities_.save(settings_.server, *identity_)) {
        // Posts still go out this run; the next run registers anew.
        note("the registration is not kept: " + *error);
    }
    note("registered with " + settings_.server + " as " + identity_->name);
    return true;
}

void BoardSender::sendOne(BoardClient& client) {
    auto retry = [&](const std::string& why) {
        if (reachable_) {
            note("the board server " + settings_.server + " cannot take posts now (" + why +
                 "); they wait in leaderboard.db");
        }
        reachable_ = false;
        backOff();
    };
    if (!ensureIdentity(client)) {
        retry("no registration");
        return;
    }
    if (!takes_) {
        std::string why;
        takes_ = client.whatItTakes(why);
        if (!takes_) {
            retry(why);
            return;
        }
    }
    const std::optional<QueuedPost> post = outbox_.next(settings_.server);
    if (!post) {
        return;
    }
    // A server that checks runs ranks nothing else, and one that does not cannot take
    // them: what it would not take is let go without a word.
    const bool wanted = post->replay.empty() == (*takes_ == BoardClient::Takes::plainScores);
    if (!wanted) {
        outbox_.markRefused(post->id, post->replay.empty() ? "the server ranks checked runs only"
                                                           : "the server checks no runs");
        std::lock_guard lock(mutex_);
        queued_ = true;
        return;
    }
    const SendResult sent =
        post->replay.empty()
            ? client.post(*identity_, post->board, post->score, post->key)
            : client.postRun(*identity_, post->board, post->score, post->key, post->replay);
    switch (sent.status) {
    case SendStatus::accepted:
        if (!post->replay.empty() && !sent.runId.empty()) {
            outbox_.markChecking(post->id, sent.runId);
            std::lock_guard lock(mutex_);
            nextCheckLook_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        } else {
            outbox_.markSent(post->id);
        }
        if (!reachable_) {
            note("the board server " + settings_.server + " takes posts again");
        }
        reachable_ = true;
        {
            std::lock_guard lock(mutex_);
            retryDelay_ = settings_.firstRetry;
            queued_ = true; // there may be more
        }
        return;
    case SendStatus::refused:
        outbox_.markRefused(post->id, sent.why);
        note("the board server refused " + std::to_string(post->score) + " on " + post->board +
             ": " + sent.why);
        {
            std::lock_guard lock(mutex_);
            queued_ = true;
        }
        return;
    case SendStatus::reRegister:
        note("the board server does not know this player (" + sent.why + "); registering again");
        identity_.reset();
        identities_.forget(settings_.server);
        retry(sent.why);
        return;
    case SendStatus::retryLater:
        retry(sent.why);
        return;
    }
}

void BoardSender::backOff() {
    std::lock_guard lock(mutex_);
    queued_ = true;
    retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, settings_.longestRetry);
}

bool BoardSender::followChecks(BoardClient& client) {
    bool ended = false;
    for (const CheckingRun& run : outbox_.checking(settings_.server)) {
        std::string why;
        std::optional<RunCheckState> state = client.runState(run.runId, why);
        if (!state || state->state == "pending") {
            continue;
        }
        outbox_.markChecked(run.id, state->state, state->reason);
        ended = true;
        if (state->state != "verified") {
            note("the board server refused the run of " + std::to_string(run.score) + " on " +
                 run.board + ": " + state->reason);
        }
    }
    return ended;
}

void BoardSender::fetchBoards(BoardClient& client) {
    // Reading needs no registration, but marking the player's own rows does.
    ensureIdentity(client);
    const std::string player = identity_ ? identity_->player : std::string();
    SharedBoards fetched;
    fetched.state = SharedBoards::State::shown;
    for (const LeaderboardBoard& board : settings_.boards) {
        std::string why;
        std::optional<SharedBoardView> view =
            client.read(board.id, player, settings_.topShown, settings_.aroundShown, why);
        if (!view) {
            fetched = {SharedBoards::State::unreachable, {}};
            note("the shared boards cannot be read from " + settings_.server + " (" + why + ")");
            break;
        }
        for (const CheckingRun& run : outbox_.checking(settings_.server)) {
            if (run.board == board.id) {
                view->checking = std::max(view->checking.value_or(run.score), run.score);
            }
        }
        fetched.boards.push_back(std::move(*view));
    }
    std::lock_guard lock(mutex_);
    // A refresh asked for while this one ran gets its own turn.
    if (!refreshWanted_) {
        boards_ = std::move(fetched);
    }
}

} // namespace app
