// SQLite's library for the zorbelin executable, loaded the first time the
// record calls it rather than by the dynamic loader before main.
//
// Linked with the program, the library cost every start some 1,600 symbol
// lookups (it is built to bind them all at load) and a quarter of a megabyte
// of resident memory, before the home window could show; the record only
// opens once that window is on the screen. Each function the record calls is
// defined here and passes its call on to the library's own, looked up once.
// The executable is linked without the library (CMakeLists.txt), so that a
// function of SQLite used without a definition here fails at the link rather
// than bringing the library back to start-up unnoticed. The tests, the
// benchmarks and the other programs link the library as usual.

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// As the dynamic loader would have, a missing library ends the program with
// its reason.
[[noreturn]] void Fail() {
    std::fprintf(stderr, "zorbelin: %s\n", dlerror());
    std::abort();
}

void* Library() {
    static void* const library = [] {
        void* const opened = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (opened == nullptr) {
            Fail();
        }
        return opened;
    }();
    return library;
}

// The library's own function of the name given, for the one of this file
// that stands for it (and so has its type).
template <typename Function>
Function* Real(Function& /*standIn*/, const char* name) {
    void* const found = dlsym(Library(), name);
    if (found == nullptr) {
        Fail();
    }
    return reinterpret_cast<Function*>(found);
}

}  // namespace

extern "C" {

int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
    static const auto real = Real(sqlite3_open_v2, __func__);
    return real(filename, db, flags, vfs);
}

int sqlite3_close_v2(sqlite3* db) {
    static const auto real = Real(sqlite3_close_v2, __func__);
    return real(db);
}

int sqlite3_extended_result_codes(sqlite3* db, int onoff) {
    static const auto real = Real(sqlite3_extended_result_codes, __func__);
    return real(db, onoff);
}

int sqlite3_busy_timeout(sqlite3* db, int ms) {
    static const auto real = Real(sqlite3_busy_timeout, __func__);
    return real(db, ms);
}

int sqlite3_db_readonly(sqlite3* db, const char* name) {
    static const auto real = Real(sqlite3_db_readonly, __func__);
    return real(db, name);
}

int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
                 void* argument, char** error) {
    static const auto real = Real(sqlite3_exec, __func__);
    return real(db, sql, callback, argument, error);
}

const char* sqlite3_errmsg(sqlite3* db) {
    static const auto real = Real(sqlite3_errmsg, __func__);
    return real(db);
}

const char* sqlite3_errstr(int code) {
    static const auto real = Real(sqlite3_errstr, __func__);
    return real(code);
}

sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) {
    static const auto real = Real(sqlite3_last_insert_rowid, __func__);
    return real(db);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement,
                       const char** tail) {
    static const auto real = Real(sqlite3_prepare_v2, __func__);
    return real(db, sql, bytes, statement, tail);
}

int sqlite3_prepare_v3(sqlite3* db, const char* sql, int bytes, unsigned int flags,
                       sqlite3_stmt** statement, const char** tail) {
    static const auto real = Real(sqlite3_prepare_v3, __func__);
    return real(db, sql, bytes, flags, statement, tail);
}

int sqlite3_step(sqlite3_stmt* statement) {
    static const auto real = Real(sqlite3_step, __func__);
    return real(statement);
}

int sqlite3_reset(sqlite3_stmt* statement) {
    static const auto real = Real(sqlite3_reset, __func__);
    return real(statement);
}

int sqlite3_finalize(sqlite3_stmt* statement) {
    static const auto real = Real(sqlite3_finalize, __func__);
    return real(statement);
}

int sqlite3_clear_bindings(sqlite3_stmt* statement) {
    static const auto real = Real(sqlite3_clear_bindings, __func__);
    return real(statement);
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
    static const auto real = Real(sqlite3_bind_int64, __func__);
    return real(statement, index, value);
}

int sqlite3_bind_text64(sqlite3_stmt* statement, int index, const char* text, sqlite3_uint64 bytes,
                        void (*destructor)(void*), unsigned char encoding) {
    static const auto real = Real(sqlite3_bind_text64, __func__);
    return real(statement, index, text, bytes, destructor, encoding);
}

int sqlite3_bind_null(sqlite3_stmt* statement, int index) {
    static const auto real = Real(sqlite3_bind_null, __func__);
    return real(statement, index);
}

int sqlite3_column_type(sqlite3_stmt* statement, int column) {
    static const auto real = Real(sqlite3_column_type, __func__);
    return real(statement, column);
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
    static const auto real = Real(sqlite3_column_int64, __func__);
    return real(statement, column);
}

const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
    static const auto real = Real(sqlite3_column_text, __func__);
    return real(statement, column);
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
    static const auto real = Real(sqlite3_column_bytes, __func__);
    return real(statement, column);
}

}  // extern "C"
