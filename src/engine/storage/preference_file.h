#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

/// The SQLite file behind Prefs, with its one table prefs(key, value). Failures throw std::runtime_error.
class PreferenceFile {
public:
    /// The empty alternative stands for a deleted key.
    using Value = std::variant<std::monostate, int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;
    /// A text made for its write alone, which goes as soon as its row is written.
    struct Made {
        std::string text;
    };
    /// Leaves a key as the file holds it.
    struct Kept {};
    /// A value as it is written, its text where it lies or made for it.
    using Cell = std::variant<std::monostate, int, float, std::string_view, Made, Kept>;
    /// The value to write for a key, none to delete it, or Kept to leave it.
    using ValueOf = std::function<Cell(const std::string& key)>;

    /// The file is no database, or a broken one.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit PreferenceFile(const std::string& path);

    Values ReadAll();
    /// All of the changes or none.
    void Commit(const Values& changes);
    /// Writes each key with the value that `valueOf` gives for it, deletes it where that is none, and leaves it where
    /// that is Kept; all or none.
    void Commit(const Keys& keys, const ValueOf& valueOf);

    /// Why the file's rows are still in the table that files were written with before, where they could not be moved
    /// as it opened; empty where they were moved or needed no move. They are moved at its next opening.
    const std::string& MoveFailure() const { return _moveFailure; }

private:
    class Statement;
    using Change = std::function<void(const std::string& key, const Cell& value)>;
    void Write(const std::function<void(const Change&)>& changes);
    /// Whether the table is of the kind that files were written with before, which holds each row in the keys' tree.
    bool KeepsRowsInKeyOrder();
    void MoveRows();
    /// All of the work's changes or none.
    void InTransaction(const std::function<void()>& work);
    void Execute(const char* sql);

    std::shared_ptr<sqlite3> _database;
    std::string _moveFailure;
};

}  // namespace Engine
