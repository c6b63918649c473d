#include "boards/server/PostgresDatabase.hpp"

#include <optional>
#include <pqxx/pqxx>
#include <unordered_map>

namespace boards {

namespace {

// Any number: one lock for the boards' migrations in the whole database.
constexpr std::int64_t migrationLock = 0x486f7652426f6172;

class PostgresSession : public SqlSession {
  public:
    explicit PostgresSession(const std::string& address) try : connection_(address) {
    } catch (const std::exception& error) {
        throw SqlError(std::string("cannot connect to PostgreSQL: ") + error.what());
    }

    void begin(bool /*write*/) override { work_.emplace(connection_); }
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
            throw SqlError(error.what());
        }
    }

    pqxx::connection connection_;
    std::optional<pqxx::work> work_;
    std::unordered_map<std::string, std::string> prepared_;
};

} // namespace

std::unique_ptr<SqlSession> PostgresDatabase::connect() {
    return std::make_unique<PostgresSession>(address_);
}

std::string PostgresDatabase::describe() const {
    // The user, the password and any parameters (a password may be one) stay out of logs.
    std::string shown = address_.substr(0, address_.find('?'));
    const auto scheme = shown.find("://");
    const auto at = shown.rfind('@');
    if (scheme != std::string::npos && at != std::string::npos && at > scheme) {
        shown = shown.substr(0, scheme + 3) + shown.substr(at + 1);
    }
    return "PostgreSQL " + shown;
}

} // namespace boards
