#include "engine/storage/preference_file.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>

#include <sqlite3.h>

namespace Engine {
namespace {

// Someone who inspects the file while the game runs holds its lock only briefly.
constexpr int kBusyMilliseconds = 50;
// The store holds every value from the moment that it opens and only writes the file after that, so cached pages
// would repeat what it holds: a few are enough for a write.
constexpr int kPageCacheKibibytes = 64;

int Check(sqlite3* database, int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return code;
    // The statements are fixed, so one that does not compile has met a table of another shape.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR) {
        throw PreferenceFile::Damaged(sqlite3_errmsg(database));
    }
    throw std::runtime_error(sqlite3_errmsg(database));
}

}  // namespace

class PreferenceFile::Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        Check(database, sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr));
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    /// Says whether there is a row.
    bool Step() { return Check(_database, sqlite3_step(_statement)) == SQLITE_ROW; }

    template <class... Parameters>
    void Run(const Parameters&... parameters) {
        int index = 0;
        (Bind(++index, parameters), ...);
        Step();
        sqlite3_reset(_statement);
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : "";
    }

    Value ValueAt(int column) const {
        switch (sqlite3_column_type(_statement, column)) {
            case SQLITE_INTEGER:
                return sqlite3_column_int(_statement, column);
            case SQLITE_FLOAT:
                return static_cast<float>(sqlite3_column_double(_statement, column));
            // SQLite stores "not a number" as null.
            case SQLITE_NULL:
                return std::nanf("");
            default:
                return Text(column);
        }
    }

private:
    void Bind(int, std::monostate) {}
    void Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }
    void Bind(int index, float value) { sqlite3_bind_double(_statement, index, value); }
    void Bind(int index, std::string_view text) {
        // A text without a buffer is still a text, not null.
        sqlite3_bind_text64(_statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

PreferenceFile::PreferenceFile(const std::string& path) {
    sqlite3* database = nullptr;
    const int code = sqlite3_open(path.c_str(), &database);
    _database = {database, sqlite3_close};
    Check(database, code);
    sqlite3_busy_timeout(database, kBusyMilliseconds);
    // With a write-ahead log a commit survives a kill without waiting for the disk.
    Execute("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
    Execute(("PRAGMA cache_size = -" + std::to_string(kPageCacheKibibytes)).c_str());
    // Rows are found through the index of their keys, which holds the keys alone, so that no search reads a value.
    Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    if (KeepsRowsInKeyOrder()) MoveRows();
}

void PreferenceFile::MoveRows() {
    // Files written before kept each row in the keys' tree, where a search that meets a long row reads it whole.
    // Their rows move into a table of the kind above, all of them or none.
    try {
        InTransaction([&] {
            if (!KeepsRowsInKeyOrder()) return;
            Execute(
                "ALTER TABLE prefs RENAME TO prefs_before;"
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                "INSERT INTO prefs(key, value) SELECT key, value FROM prefs_before;"
                "DROP TABLE prefs_before");
        });
    } catch (const Damaged&) {
        throw;
    } catch (const std::runtime_error& failure) {
        // The move writes about twice what the rows hold: a file that cannot grow by that much, or one that is read
        // only or locked, keeps its rows where they are, where every statement works as well.
        _moveFailure = failure.what();
    }
}

bool PreferenceFile::KeepsRowsInKeyOrder() {
    // Read from the statement that made the table, as the library keeps it in every version.
    return Statement(
               _database.get(),
               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs' AND sql LIKE '%WITHOUT ROWID'")
        .Step();
}

void PreferenceFile::InTransaction(const std::function<void()>& work) {
    Execute("BEGIN IMMEDIATE");
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PreferenceFile::Execute(const char* sql) {
    Check(_database.get(), sqlite3_exec(_database.get(), sql, nullptr, nullptr, nullptr));
}

PreferenceFile::Values PreferenceFile::ReadAll() {
    Values values;
    Statement rows(_database.get(), "SELECT key, value FROM prefs");
    while (rows.Step()) values[rows.Text(0)] = rows.ValueAt(1);
    return values;
}

void PreferenceFile::Commit(const Values& changes) {
    Write([&](const Change& change) {
        for (const auto& [key, value] : changes) {
            std::visit([&](const auto& typed) { change(key, Cell(typed)); }, value);
        }
    });
}

void PreferenceFile::Commit(const Keys& keys, const ValueOf& valueOf) {
    Write([&](const Change& change) {
        // Each value lives until its row is written.
        for (const std::string& key : keys) change(key, valueOf(key));
    });
}

void PreferenceFile::Write(const std::function<void(const Change&)>& changes) {
    InTransaction([&] {
        // A row written over is found through the keys' index and let go without its value being read.
        Statement write(_database.get(), "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        Statement erase(_database.get(), "DELETE FROM prefs WHERE key = ?");
        changes([&](const std::string& key, const Cell& value) {
            std::visit(
                [&]<class T>(const T& typed) {
                    if constexpr (std::is_same_v<T, std::monostate>) {
                        erase.Run(key);
                    } else if constexpr (std::is_same_v<T, Made>) {
                        write.Run(key, std::string_view(typed.text));
                    } else if constexpr (!std::is_same_v<T, Kept>) {
                        write.Run(key, typed);
                    }
                },
                value);
        });
    });
}

}  // namespace Engine
