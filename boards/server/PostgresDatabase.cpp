#include "boards/server/PostgresDatabase.hpp"

#include <libpq-fe.h>
#include <memory>
#include <pqxx/pqxx>
#include <unordered_map>

namespace boards {

namespace {

// Any number: one lock for the boards' migrations in the whole database.
constexpr std::int64_t migrationLock = 0x486f7652426f6172;

class PostgresSession : public SqlSession {
  public:
    PostgresSession(const PostgresDatabase& database, const std::string& address) try
        : database_(database), connection_(address) {
    } catch (const std::exception& error) {
        throw SqlError("cannot connect to " + database.describe() + ": " +
                       database.withoutSecrets(error.what()));
    }

    // A read sees one snapshot, so a rank and the rows beside it agree.
    void begin(bool write) override {
        if (write) {
            work_ = std::make_unique<pqxx::work>(connection_);
        } else {
            work_ = std::make_unique<pqxx::transaction<pqxx::repeatable_read, pqxx::read_only>>(
                connection_);
        }
    }
    bool skipsLockedRows() const override { return true; }
    void commit() override {
        guarded([&] { work_->commit(); });
        work_.reset();
    }
    void rollback() override {
        if (work_) {
            work_->abort();
            work_.reset();
        }
    }
    void lockForMigration() override {
        execute("SELECT pg_advisory_xact_lock($1)", {migrationLock});
    }

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& parameters) override {
        std::vector<SqlRow> rows;
        guarded([&] {
            const pqxx::result result = run(sql, parameters);
            for (const auto& resultRow : result) {
                SqlRow row;
                for (const auto& field : resultRow) {
                    if (field.is_null()) {
                        row.emplace_back(nullptr);
                    } else {
                        row.emplace_back(std::string(field.c_str(), field.size()));
                    }
                }
                rows.push_back(std::move(row));
            }
        });
        return rows;
    }

    std::int64_t execute(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        std::int64_t changed = 0;
        guarded([&] { changed = static_cast<std::int64_t>(run(sql, parameters).affected_rows()); });
        return changed;
    }

  private:
    pqxx::result run(const std::string& sql, const std::vector<SqlValue>& parameters) {
        if (!work_) {
            throw SqlError("a statement outside a transaction: " + sql);
        }
        // The store binds no NULLs; every value travels as text and PostgreSQL casts it.
        std::vector<std::string> texts;
        texts.reserve(parameters.size());
        for (const SqlValue& value : parameters) {
            texts.push_back(sqlText(value));
        }
        return work_->exec_prepared(preparedName(sql), pqxx::prepare::make_dynamic_params(texts));
    }

    // Each statement is prepared once per connection: the store runs the same few.
    std::string preparedName(const std::string& sql) {
        auto found = prepared_.find(sql);
        if (found != prepared_.end()) {
            return found->second;
        }
        const std::string name = "board_statement_" + std::to_string(prepared_.size());
        connection_.prepare(name, sql);
        prepared_.emplace(sql, name);
        return name;
    }

    template <typename Action> void guarded(Action action) {
        try {
            action();
        } catch (const SqlError&) {
            throw;
        } catch (const std::exception& error) {
            work_.reset();
            throw SqlError(database_.withoutSecrets(error.what()));
        }
    }

    const PostgresDatabase& database_;
    pqxx::connection connection_;
    std::unique_ptr<pqxx::transaction_base> work_;
    std::unordered_map<std::string, std::string> prepared_;
};

} // namespace

int PostgresDatabase::writers() const {
    // As many as the request threads: PostgreSQL shares a WAL flush between concurrent
    // commits itself, and a lone writer would send each statement of a group in turn.
    return 8;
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
