/*
 * Reads and writes whole files as bytes, and walks through a text file line by line, reporting
 * failures as exceptions.
 */
#include "common/text_file.h"

#include <fstream>
#include <stdexcept>

namespace Content {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The bytes go into a file beside the target, which is replaced once they are all written.
    const std::string aside = file.string() + ".part";
    std::ofstream out(aside, std::ios::binary);
    out << bytes;
    // Closing flushes the last bytes, so the check below also notices a disk that fills up at the
    // very end.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(aside, file);
}

void ForEachLine(const std::filesystem::path& file,
                 const std::function<void(const std::string&, std::istringstream&)>& read) {
    std::istringstream lines(ReadFile(file));
    std::string line;
    // Skipped lines are counted too, so that the number in an error is the one that an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first.starts_with('#')) continue;
        try {
            read(first, words);
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

}  // namespace Content
