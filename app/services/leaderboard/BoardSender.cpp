/*
 * Sends queued scores and runs to a board server from one background thread, which also reads the
 * shared boards, a top run and the verdicts on sent runs. The outer class forwards its calls to a
 * worker shared by both threads. A call from the game thread writes to the outbox or sets a flag
 * under the mutex, then wakes the loop. The loop does one piece of work at a time with the mutex
 * released, and leaves results under it for the game thread to collect. A post whose send fails
 * stays waiting in the outbox, so only the time of the next try moves.
 */
#include "app/services/leaderboard/BoardSender.hpp"

#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "app/services/leaderboard/LeaderboardOutbox.hpp"
#include "engine/WrittenFile.hpp"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <pthread.h>
#include <utility>

namespace app {

// Everything the sending thread uses, kept alive by the thread as long as it runs: a
// thread left behind at exit touches nothing that is gone.
class BoardSender::Worker {
  public:
    // Members are built in the order they are declared, so `settings_` must stay the first of
    // them: the outbox, the identity file, the client and the first delay are all made from it,
    // after the parameter has been moved away.
    explicit Worker(BoardSenderSettings settings)
        : settings_(std::move(settings)), outbox_(settings_.scoreFile),
          identities_(settings_.identityFile), client_(settings_.server, settings_.limits),
          retryDelay_(settings_.firstRetry) {
        if (!outbox_.usable()) {
            note("cannot queue posts for " + settings_.server + ": " + outbox_.error());
        }
    }

    void run();
    void flush(std::chrono::milliseconds limit);
    void stop();
    bool waitFinished(std::chrono::milliseconds limit);

    void queue(const std::string& board, std::int64_t score);
    void queueRun(const std::string& board, std::int64_t score, const std::string& replay,
                  bool countsEach);
    void refreshBoards();
    // Holds one request only: asking again before the thread has picked up the last one replaces
    // it.
    void fetchTopRun(const std::string& board, const std::string& folder) {
        {
            std::lock_guard lock(mutex_);
            topRunWanted_ = std::pair{board, folder};
        }
        wake_.notify_all();
    }
    // Empties the slot as it reads it, so a second call gives nothing until another download has
    // ended, well or badly.
    std::optional<FetchedRun> takeFetchedRun() {
        std::lock_guard lock(mutex_);
        return std::exchange(fetched_, std::nullopt);
    }
    // Returns a copy made under the lock, which the caller can keep while the thread puts newer
    // boards in place.
    SharedBoards boards() const {
        std::lock_guard lock(mutex_);
        return boards_;
    }
    std::vector<std::string> takeLogLines() {
        std::lock_guard lock(mutex_);
        return std::exchange(logLines_, {});
    }
    // `settings_` does not change after construction, so it is read from both threads without the
    // lock.
    const std::string& server() const { return settings_.server; }
    const BoardSenderSettings& settings() const { return settings_; }
    int waitingPosts() { return outbox_.waiting(settings_.server); }

  private:
    bool ensureIdentity();
    void fetchBoards();
    void downloadTopRun(const std::string& board, const std::string& folder);
    void sendOne();
    // Asks how the checks of the runs sent stand; true when one ended.
    bool followChecks();
    void note(std::string line);
    void backOff();

    BoardSenderSettings settings_;
    LeaderboardOutbox outbox_;
    BoardIdentityFile identities_;
    BoardClient client_;                    // the sending thread's alone, but `abandon`
    std::optional<BoardIdentity> identity_; // the sending thread's alone

    // Guards the fields below it, except `takes_`, which only the sending thread uses, and
    // `reachable_`, which is atomic. It is released before requests and outbox calls, so the game
    // thread does not wait out a slow server here.
    mutable std::mutex mutex_;
    // Shared by two kinds of waiter, the loop waiting for work and the destructor waiting for
    // `finished_`, hence notify_all throughout.
    std::condition_variable wake_;
    bool stopping_ = false;
    bool finished_ = false;
    bool refreshWanted_ = false;
    std::optional<std::pair<std::string, std::string>> topRunWanted_; // board, folder
    std::optional<FetchedRun> fetched_;
    std::optional<BoardClient::Takes> takes_; // asked once, by the sending thread
    std::chrono::steady_clock::time_point nextCheckLook_{};
    bool queued_ = true; // look at the outbox once on start: posts from earlier runs
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds retryDelay_;
    // Atomic because `flush` reads it on the destroying thread without the lock. It starts true,
    // so the first failure is logged and the later ones of the same outage are not.
    std::atomic<bool> reachable_ = true;
    SharedBoards boards_;
    std::vector<std::string> logLines_;
};

BoardSender::BoardSender(BoardSenderSettings settings)
    : worker_(std::make_shared<Worker>(std::move(settings))) {
    // The lambda holds its own shared_ptr, so the worker outlives this object if the thread has to
    // be detached.
    thread_ = std::thread([worker = worker_] { worker->run(); });
}

// Flushing must come before stopping, since the loop sends nothing more once `stopping_` is seen.
// Joining only after `finished_` was seen keeps the wait bounded; a std::thread that is neither
// joined nor detached would terminate the program when destroyed.
BoardSender::~BoardSender() {
    worker_->flush(worker_->settings().flushOnExit);
    worker_->stop();
    if (worker_->waitFinished(worker_->settings().stopOnExit)) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void BoardSender::queue(const std::string& board, std::int64_t score) {
    worker_->queue(board, score);
}
void BoardSender::queueRun(const std::string& board, std::int64_t score, const std::string& replay,
                           bool countsEach) {
    worker_->queueRun(board, score, replay, countsEach);
}
void BoardSender::refreshBoards() {
    worker_->refreshBoards();
}
void BoardSender::fetchTopRun(const std::string& board, const std::string& folder) {
    worker_->fetchTopRun(board, folder);
}
std::optional<FetchedRun> BoardSender::takeFetchedRun() {
    return worker_->takeFetchedRun();
}
SharedBoards BoardSender::boards() const {
    return worker_->boards();
}
std::vector<std::string> BoardSender::takeLogLines() {
    return worker_->takeLogLines();
}
const std::string& BoardSender::server() const {
    return worker_->server();
}
int BoardSender::waitingPosts() {
    return worker_->waitingPosts();
}

// Sends nothing itself: it polls every 10 ms while the thread works through the queue. It gives up
// early once a send has failed, because the retry delay could outlast the limit. Runs already
// under check do not count as waiting, so their verdicts are not waited for.
void BoardSender::Worker::flush(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (reachable_ && outbox_.waiting(settings_.server) > 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void BoardSender::Worker::stop() {
    {
        // The flag is set before the request is abandoned, so that the loop finds it as soon as
        // the interrupted step returns and does not begin another.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    client_.abandon();
    wake_.notify_all();
}

bool BoardSender::Worker::waitFinished(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, limit, [this] { return finished_; });
}

// The post is stored before the thread is told of it. During a back-off this does not bring the
// next try forward, because `retryAt_` is left alone and the new post waits with the rest.
void BoardSender::Worker::queue(const std::string& board, std::int64_t score) {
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

void BoardSender::Worker::queueRun(const std::string& board, std::int64_t score,
                                   const std::string& replay, bool countsEach) {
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

void BoardSender::Worker::downloadTopRun(const std::string& board, const std::string& folder) {
    FetchedRun fetched{board, {}, {}};
    std::string why;
    std::optional<BoardClient::TopRun> run = client_.topRun(board, why);
    if (!run) {
        fetched.error = "the top run cannot be read from " + settings_.server + " (" + why + ")";
    } else {
        // The board id is the settings' own; the file is ours, written whole.
        std::error_code error;
        // An error here is not examined, because a folder that could not be made shows up as a
        // failed write just below.
        std::filesystem::create_directories(folder, error);
        std::string safe;
        // Characters other than letters, digits and '-' become '_', so an id cannot add a path
        // separator: "wins/easy" gives "top-wins_easy.json".
        for (char c : board) {
            safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
        }
        fetched.path = folder + "/top-" + safe + ".json";
        // Written under a second name in the same folder and then renamed, so a write that fails
        // halfway leaves an earlier download under the final name as it was.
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
    // Taken only after `note`, which locks the same mutex. A result not yet collected is replaced
    // by this one.
    std::lock_guard lock(mutex_);
    fetched_ = std::move(fetched);
}

// Works on the list `checking` returned, so marking a run does not disturb the loop. A failed
// request is treated like "pending": the run keeps its mark and is asked about again at the next
// look.
bool BoardSender::Worker::followChecks() {
    bool ended = false;
    for (const CheckingRun& run : outbox_.checking(settings_.server)) {
        std::string why;
        std::optional<RunCheckState> state = client_.runState(run.runId, why);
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

void BoardSender::Worker::refreshBoards() {
    {
        std::lock_guard lock(mutex_);
        refreshWanted_ = true;
        boards_.state = SharedBoards::State::loading;
    }
    wake_.notify_all();
}

// Locks `mutex_`, which is not recursive, so callers must not hold it.
void BoardSender::Worker::note(std::string line) {
    std::lock_guard lock(mutex_);
    logLines_.push_back("Leaderboards: " + std::move(line));
}

void BoardSender::Worker::run() {
    // A server that closes the connection mid-request must not end the game: the write
    // fails instead of raising SIGPIPE, which goes to the thread that wrote.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock lock(mutex_);
    // Each branch does one step and goes round again, so the stop flag and new requests are read
    // afresh between steps. The order sets the priority: a top run first, then the boards, then
    // checks, then one post.
    while (!stopping_) {
        if (topRunWanted_) {
            // The pair is moved out under the lock, so a new request made during the download
            // fills the empty slot and is served next.
            auto [board, folder] = *std::exchange(topRunWanted_, std::nullopt);
            lock.unlock();
            downloadTopRun(board, folder);
            lock.lock();
            continue;
        }
        if (refreshWanted_) {
            refreshWanted_ = false;
            lock.unlock();
            fetchBoards();
            lock.lock();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // While runs wait for their check, look every few seconds, and show the boards
        // again when one ended.
        if (now >= nextCheckLook_) {
            // The next look is set before asking, and the default time point makes the first look
            // happen at once. Nothing is asked while the server counts as unreachable.
            nextCheckLook_ = now + std::chrono::seconds(2);
            lock.unlock();
            const bool ended = reachable_ && followChecks();
            lock.lock();
            if (ended) {
                refreshWanted_ = true;
            }
            continue;
        }
        if (queued_ && now >= retryAt_) {
            // Cleared before sending, not after: a post queued while `sendOne` runs sets it again
            // and is not overlooked.
            queued_ = false;
            lock.unlock();
            sendOne();
            lock.lock();
            continue;
        }
        lock.unlock();
        // The outbox has its own mutex and reads the database, so it is asked with this lock
        // released. `queued_` is read after relocking, to take in a post that arrived meanwhile.
        const bool following = !outbox_.checking(settings_.server).empty();
        lock.lock();
        if (queued_) {
            // Sleeps until the nearer of the two times: with a retry due in 8 s and a check in 2 s
            // it wakes after 2 s. A wake without cause is harmless, as the loop finds nothing due
            // and sleeps again.
            wake_.wait_until(lock, following ? std::min(retryAt_, nextCheckLook_) : retryAt_);
        } else if (following) {
            wake_.wait_until(lock, nextCheckLook_);
        } else {
            wake_.wait(lock);
        }
    }
    finished_ = true;
    wake_.notify_all();
}

// Tries memory, then the file, then the server, so registering happens only when no identity is
// kept. On failure `identity_` stays empty and the next call goes through the same steps.
bool BoardSender::Worker::ensureIdentity() {
    if (identity_) {
        return true;
    }
    identity_ = identities_.load(settings_.server);
    if (const std::string problem = identities_.takeProblem(); !problem.empty()) {
        note("the registration file was not usable: " + problem);
    }
    if (identity_) {
        return true;
    }
    std::string why;
    identity_ = client_.registerPlayer(settings_.playerName, why);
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

void BoardSender::Worker::sendOne() {
    // Leaves the post unmarked, so it is still waiting and goes out later under the same key. The
    // message appears only on the change from reachable to unreachable.
    auto retry = [&](const std::string& why) {
        if (reachable_) {
            note("the board server " + settings_.server + " cannot take posts now (" + why +
                 "); they wait in leaderboard.db");
        }
        reachable_ = false;
        backOff();
    };
    if (!ensureIdentity()) {
        retry("no registration");
        return;
    }
    if (!takes_) {
        std::string why;
        takes_ = client_.whatItTakes(why);
        if (!takes_) {
            retry(why);
            return;
        }
    }
    const std::optional<QueuedPost> post = outbox_.next(settings_.server);
    if (!post) {
        // Returning with `queued_` still clear is what lets the loop rest when the outbox is
        // empty.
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
    RunSendResult run;
    if (post->replay.empty()) {
        run.sent = client_.post(*identity_, post->board, post->score, post->key);
    } else {
        run = client_.postRun(*identity_, post->board, post->score, post->key, post->replay);
    }
    const SendResult& sent = run.sent;
    switch (sent.status) {
    case SendStatus::accepted:
        if (!post->replay.empty() && !run.runId.empty()) {
            outbox_.markChecking(post->id, run.runId);
            std::lock_guard lock(mutex_);
            // The first look at the new run comes after about 300 ms instead of the usual two
            // seconds.
            nextCheckLook_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            // The boards shown now say the run is being checked.
            refreshWanted_ = true;
        } else {
            outbox_.markSent(*post);
        }
        if (!reachable_) {
            note("the board server " + settings_.server + " takes posts again");
        }
        reachable_ = true;
        {
            std::lock_guard lock(mutex_);
            // A success ends the doubling, so the next outage starts again from the shortest
            // delay.
            retryDelay_ = settings_.firstRetry;
            queued_ = true; // there may be more
        }
        return;
    case SendStatus::refused:
        // Only this post: the lower ones of its board may well be taken.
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
        // Both the copy in memory and the saved one are given up; otherwise the next try would
        // load the identity the server has just rejected.
        identity_.reset();
        identities_.forget(settings_.server);
        retry(sent.why);
        return;
    case SendStatus::retryLater:
        retry(sent.why);
        return;
    }
}

void BoardSender::Worker::backOff() {
    std::lock_guard lock(mutex_);
    queued_ = true;
    // Uses the current delay, then doubles it for the next failure. With the default settings the
    // waits are 1, 2, 4, 8, 16 and 32 s, then 60 s from there on, as 64 is cut to the limit.
    retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, settings_.longestRetry);
}

void BoardSender::Worker::fetchBoards() {
    // Reading needs no registration, but marking the player's own rows does.
    ensureIdentity();
    const std::string player = identity_ ? identity_->player : std::string();
    SharedBoards fetched;
    fetched.state = SharedBoards::State::shown;
    for (const LeaderboardBoard& board : settings_.boards) {
        std::string why;
        std::optional<SharedBoardView> view =
            client_.read(board.id, player, settings_.topShown, settings_.aroundShown, why);
        if (!view) {
            // One board that cannot be read discards those read before it, so the screen gets a
            // full set or none.
            fetched = {SharedBoards::State::unreachable, {}};
            note("the shared boards cannot be read from " + settings_.server + " (" + why + ")");
            break;
        }
        for (const CheckingRun& run : outbox_.checking(settings_.server)) {
            if (run.board == board.id) {
                // Keeps the highest score under check: with 300 and then 450, value_or first gives
                // 300 and the second pass raises it to 450.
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
