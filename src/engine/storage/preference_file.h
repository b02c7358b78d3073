#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace Engine {

/// The SQLite file behind Prefs, with its one table prefs(key, value). Failures throw std::runtime_error.
class PreferenceFile {
public:
    /// The empty alternative stands for a deleted key.
    using Value = std::variant<std::monostate, int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// The file is no database, or a broken one.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit PreferenceFile(const std::string& path);

    Values ReadAll();
    /// All of the changes or none.
    void Commit(const Values& changes);

private:
    class Statement;
    void Execute(const char* sql);

    std::shared_ptr<sqlite3> _database;
};

}  // namespace Engine
