#pragma once
// The few SQLite calls the record makes, in C++: a failure is thrown as an
// SqlError inside the record's own code and never leaves it.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace record::sql {

struct SqlError : std::runtime_error {
    SqlError(int code, const char* what) : std::runtime_error(what), code(code) {}
    int code;
};

inline void Check(sqlite3* db, int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) {
        throw SqlError(result, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    }
}

inline void Exec(sqlite3* db, std::string_view sql) {
    Check(db, sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr));
}

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        Check(db, sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                     &statement_, nullptr));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to ?1, ?2… in order, as data: nothing in a text is
    // ever read as SQL.
    template <typename... Values>
    Statement& Bind(const Values&... values) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int result = sqlite3_step(statement_);
        Check(db_, result);
        return result == SQLITE_ROW;
    }
    void Run() {
        while (Step()) {
        }
        sqlite3_reset(statement_);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

  private:
    void BindOne(int index, std::int64_t value) {
        Check(db_, sqlite3_bind_int64(statement_, index, value));
    }
    void BindOne(int index, int value) { BindOne(index, std::int64_t{value}); }
    void BindOne(int index, unsigned value) { BindOne(index, std::int64_t{value}); }
    void BindOne(int index, std::string_view text) {
        Check(db_, sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void BindOne(int index, const std::string& text) { BindOne(index, std::string_view(text)); }
    void BindOne(int index, const std::optional<std::string_view>& text) {
        if (!text) {
            Check(db_, sqlite3_bind_null(statement_, index));
            return;
        }
        BindOne(index, *text);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace record::sql
