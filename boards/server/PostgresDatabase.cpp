#include "boards/server/PostgresDatabase.hpp"

#include <libpq-fe.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace boards {

namespace {

// Any number: one lock for the boards' migrations in the whole database.
constexpr std::int64_t migrationLock = 0x486f7652426f6172;

// One connection through libpq. Every exchange is a pipeline: the statements of a call go
// out together with the transaction's BEGIN (held back until the first statement) and,
// when asked, its COMMIT, and their answers are read after: one round trip on loopback
// instead of one per statement.
class PostgresSession : public SqlSession {
  public:
    PostgresSession(const PostgresDatabase& database, const std::string& address)
        : database_(database), connection_(PQconnectdb(address.c_str())) {
        if (PQstatus(connection_) != CONNECTION_OK) {
            const std::string why =
                connection_ != nullptr ? PQerrorMessage(connection_) : "out of memory";
            PQfinish(connection_);
            throw SqlError(std::string("cannot connect to ") + database.describe() + ": " +
                           database.withoutSecrets(trimmed(why)));
        }
        // Every statement here is a short index walk whatever its values, so one plan
        // serves them all: planning each execution anew was over half of PostgreSQL's
        // time for a board read. A plan made without the values guesses a LIMIT at a
        // tenth of the board, which would start parallel workers and compile with JIT
        // (20 ms) for a walk of a few rows: neither is ever worth it here.
        PGresult* set = PQexec(connection_, "SET plan_cache_mode = force_generic_plan;"
                                            " SET max_parallel_workers_per_gather = 0;"
                                            " SET jit = off");
        const bool done = PQresultStatus(set) == PGRES_COMMAND_OK;
        PQclear(set);
        if (!done) {
            const std::string why = PQerrorMessage(connection_);
            PQfinish(connection_);
            throw SqlError(std::string("cannot set up a session on ") + database.describe() + ": " +
                           database.withoutSecrets(trimmed(why)));
        }
    }
    ~PostgresSession() override { PQfinish(connection_); }
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    // A read sees one snapshot, so a rank and the rows beside it agree.
    void begin(bool write) override {
        if (state_ != State::none) {
            throw SqlError("a transaction begun inside another");
        }
        opening_ = write ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        state_ = State::held;
    }
    bool skipsLockedRows() const override { return true; }
    void commit() override {
        if (state_ == State::held) {
            state_ = State::none; // nothing was sent: nothing to commit
            return;
        }
        runEach({}, true);
    }
    void rollback() override {
        const bool open = state_ == State::open;
        state_ = State::none;
        if (open) {
            PQclear(PQexec(connection_, "ROLLBACK"));
        }
    }
    void lockForMigration() override {
        execute("SELECT pg_advisory_xact_lock($1)", {migrationLock});
    }

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& parameters) override {
        return std::move(runEach({{sql, parameters}}, false)[0].rows);
    }

    std::int64_t execute(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        return runEach({{sql, parameters}}, false)[0].changed;
    }

    std::vector<SqlResult> runEach(const std::vector<SqlStatement>& statements,
                                   bool thenCommit) override {
        if (thenCommit && state_ == State::none) {
            throw SqlError("a commit outside a transaction");
        }
        if (PQenterPipelineMode(connection_) != 1) {
            throw broken();
        }
        // What went out, in order: each answer is read against it.
        enum class Sent { control, prepare, statement };
        std::vector<std::pair<Sent, std::size_t>> sent;
        std::unordered_map<std::string, std::string> preparing;
        bool sending = true;
        auto control = [&](const char* sql) {
            sending = sending &&
                      PQsendQueryParams(connection_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
            sent.emplace_back(Sent::control, 0);
        };
        const bool opens = state_ == State::held;
        if (opens) {
            control(opening_);
        }
        std::vector<std::string> texts;
        std::vector<const char*> values;
        for (std::size_t i = 0; i < statements.size() && sending; ++i) {
            const SqlStatement& statement = statements[i];
            std::string name;
            if (auto known = prepared_.find(statement.sql); known != prepared_.end()) {
                name = known->second;
            } else if (auto coming = preparing.find(statement.sql); coming != preparing.end()) {
                name = coming->second;
            } else {
                // Each statement is prepared once per connection: the store runs the same few.
                name = std::string("board_statement_") + std::to_string(nextName_++);
                preparing.emplace(statement.sql, name);
                sending = PQsendPrepare(connection_, name.c_str(), statement.sql.c_str(), 0,
                                        nullptr) != 0;
                sent.emplace_back(Sent::prepare, i);
            }
            texts.clear();
            values.clear();
            for (const SqlValue& value : statement.parameters) {
                texts.push_back(sqlText(value));
            }
            for (std::size_t v = 0; v < texts.size(); ++v) {
                values.push_back(std::holds_alternative<std::nullptr_t>(statement.parameters[v])
                                     ? nullptr
                                     : texts[v].c_str());
            }
            sending = sending && PQsendQueryPrepared(connection_, name.c_str(),
                                                     static_cast<int>(values.size()), values.data(),
                                                     nullptr, nullptr, 0) != 0;
            sent.emplace_back(Sent::statement, i);
        }
        if (thenCommit) {
            control("COMMIT");
        }
        if (!sending || PQpipelineSync(connection_) != 1) {
            throw broken(); // the connection is dropped with the session
        }
        if (opens) {
            state_ = State::open;
        }

        std::vector<SqlResult> results(statements.size());
        std::string error;
        for (const auto& [kind, index] : sent) {
            PGresult* result = PQgetResult(connection_);
            if (result == nullptr) {
                throw broken();
            }
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_FATAL_ERROR) {
                if (error.empty()) {
                    error = trimmed(PQresultErrorMessage(result));
                    if (kind != Sent::control) {
                        error += " in: ";
                        error += statements[index].sql;
                    }
                }
            } else if (status != PGRES_PIPELINE_ABORTED) {
                if (kind == Sent::prepare) {
                    prepared_.emplace(statements[index].sql, preparing[statements[index].sql]);
                } else if (kind == Sent::statement) {
                    results[index] = resultOf(result);
                }
            }
            PQclear(result);
            PQclear(PQgetResult(connection_)); // the null that ends each answer
        }
        PGresult* synced = PQgetResult(connection_);
        const bool inStep = synced != nullptr && PQresultStatus(synced) == PGRES_PIPELINE_SYNC;
        PQclear(synced);
        if (!inStep || PQexitPipelineMode(connection_) != 1) {
            throw broken();
        }
        if (!error.empty()) {
            throw SqlError(database_.withoutSecrets(error)); // the caller rolls back
        }
        if (thenCommit) {
            state_ = State::none;
        }
        return results;
    }

  private:
    enum class State { none, held, open }; // held: begun here, BEGIN not sent yet

    static SqlResult resultOf(PGresult* result) {
        SqlResult answer;
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        answer.rows.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            SqlRow values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                if (PQgetisnull(result, row, column)) {
                    values.emplace_back(nullptr);
                } else {
                    values.emplace_back(
                        std::string(PQgetvalue(result, row, column),
                                    static_cast<std::size_t>(PQgetlength(result, row, column))));
                }
            }
            answer.rows.push_back(std::move(values));
        }
        const char* changed = PQcmdTuples(result);
        answer.changed = changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
        return answer;
    }

    static std::string trimmed(std::string message) {
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        return message;
    }

    // The connection can no longer be trusted: the session is thrown away with it.
    SqlError broken() {
        state_ = State::none;
        return SqlError(database_.withoutSecrets(trimmed(PQerrorMessage(connection_))));
    }

    const PostgresDatabase& database_;
    PGconn* connection_;
    State state_ = State::none;
    const char* opening_ = "BEGIN";
    std::unordered_map<std::string, std::string> prepared_;
    std::size_t nextName_ = 0;
};

} // namespace

int PostgresDatabase::writers() const {
    // Two groups at once: with one, the posts of a process wait for each commit's flush
    // in turn; with more, groups of one process only queue on the same count rows
    // (posts of equal scores) and PostgreSQL already shares a flush between commits.
    // Measured: 1, 2 and 8 gave the same within the noise (docs/boards.md).
    return 2;
}

PostgresDatabase::PostgresDatabase(std::string address) : address_(std::move(address)) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address_.c_str(), &error);
    if (options == nullptr) {
        PQfreemem(error); // libpq's message quotes the address
        throw SqlError("the --database address is not a PostgreSQL address libpq can read "
                       "(not shown here: it may hold a password)");
    }
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        const std::string keyword = option->keyword;
        const std::string value = option->val != nullptr ? option->val : "";
        if (keyword == "host" || (keyword == "hostaddr" && host_.empty())) {
            host_ = value;
        } else if (keyword == "port") {
            port_ = value;
        } else if (keyword == "dbname") {
            name_ = value;
        } else if (keyword == "user") {
            user_ = value;
        } else if (keyword == "password") {
            password_ = value;
        }
    }
    PQconninfoFree(options);
}

std::unique_ptr<SqlSession> PostgresDatabase::connect() {
    return std::make_unique<PostgresSession>(*this, address_);
}

std::string PostgresDatabase::describe() const {
    return "PostgreSQL postgresql://" + (host_.empty() ? std::string("localhost") : host_) +
           (port_.empty() ? std::string() : ":" + port_) + "/" + name_;
}

std::string PostgresDatabase::withoutSecrets(std::string message) const {
    auto hide = [&](const std::string& secret) {
        if (secret.empty()) {
            return;
        }
        for (auto at = message.find(secret); at != std::string::npos;
             at = message.find(secret, at)) {
            message.replace(at, secret.size(), "(hidden)");
            at += 8;
        }
    };
    hide(address_);
    hide(password_);
    // A user name is a word that may occur elsewhere: libpq quotes it where it names it.
    if (!user_.empty()) {
        hide("\"" + user_ + "\"");
    }
    return message;
}

} // namespace boards
