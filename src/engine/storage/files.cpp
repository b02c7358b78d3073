/*
 * Reads, writes, lists and moves files by path and turns failures into FileError with the system's
 * reason. WriteBytes and Copy end in WriteText, which fills a file of its own beside the target
 * and renames it once it is complete. The asynchronous versions queue the same functions on one
 * ordered lane, so a read queued after a write finds what was written.
 */
#include "engine/storage/files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/workers.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Listings leave out names with this ending, so neither a write in progress nor one cut short by a
// kill shows up as a file.
constexpr std::string_view kAsideEnding = ".partial";

[[noreturn]] void Fail(std::string_view verb, const std::string& path,
                       std::error_code reason = {errno, std::generic_category()}) {
    throw FileError(Format("Could not {} {}: {}", verb, path, reason.message()));
}

template <class Buffer>
Buffer Read(const std::string& path) {
    Buffer buffer(static_cast<std::size_t>(Files::Size(path)), 0);
    std::ifstream file(path, std::ios::binary);
    // Fails when the file did not open or has become shorter than the size measured above. An
    // empty file reads zero bytes and succeeds.
    if (!file.read(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer))) Fail("read", path);
    return buffer;
}

bool Put(const std::string& path, std::string_view bytes, std::ios::openmode mode) {
    if (const std::string folder = Files::FolderOf(path); !folder.empty()) Files::CreateFolder(folder);
    std::ofstream file(path, std::ios::binary | mode);
    file.write(bytes.data(), std::ssize(bytes));
    // Closed before the check, because buffered bytes may be written only now and a full disk
    // would show only here. A failed opening also leaves the stream not good.
    file.close();
    return file.good();
}

std::vector<std::string> Entries(const std::string& folder, fs::file_type type) {
    std::vector<std::string> paths;
    std::error_code ignored;
    // With the error code, a folder that does not exist gives an empty range instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename();
        if (entry.status(ignored).type() == type && !name.ends_with(kAsideEnding)) {
            paths.push_back(Files::Combine(folder, name));
        }
    }
    // The system lists entries in no particular order.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::int64_t Files::Size(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) Fail("find", path, error);
    return static_cast<std::int64_t>(size);
}

std::int64_t Files::FolderSize(const std::string& folder) {
    std::int64_t total = 0;
    for (const std::string& file : List(folder)) {
        // A worker may have deleted it since it was listed.
        std::error_code gone;
        // Files still being written aside are not counted, since List leaves them out.
        if (const auto size = fs::file_size(file, gone); !gone) total += static_cast<std::int64_t>(size);
    }
    for (const std::string& inner : ListFolders(folder)) total += FolderSize(inner);
    return total;
}

std::vector<std::string> Files::List(const std::string& folder) { return Entries(folder, fs::file_type::regular); }
std::vector<std::string> Files::ListFolders(const std::string& folder) {
    return Entries(folder, fs::file_type::directory);
}

Bytes Files::ReadBytes(const std::string& path) { return Read<Bytes>(path); }
std::string Files::ReadText(const std::string& path) { return Read<std::string>(path); }

void Files::WriteBytes(const std::string& path, const Bytes& bytes) {
    WriteText(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void Files::WriteText(const std::string& path, std::string_view text) {
    static std::atomic<unsigned> writes;
    // The counter gives each write its own file, "a.txt.0.partial" for the first, so threads that
    // write the same path do not mix their bytes. It lies in the target's folder because a rename
    // cannot cross file systems.
    const std::string aside = Format("{}.{}{}", path, writes++, kAsideEnding);
    if (Put(aside, text, std::ios::trunc) && std::rename(aside.c_str(), path.c_str()) == 0) return;
    // Taken before the removal below, which may change errno.
    const std::error_code reason(errno, std::generic_category());
    std::remove(aside.c_str());
    Fail("write", path, reason);
}

void Files::AppendText(const std::string& path, std::string_view text) {
    // Appends in place, not aside, so a failure can leave part of the text in the file.
    if (!Put(path, text, std::ios::app)) Fail("append to", path);
}

// Holds the whole file in memory. It is read completely before the writing starts.
void Files::Copy(const std::string& from, const std::string& to) { WriteText(to, ReadText(from)); }

void Files::Move(const std::string& from, const std::string& to) {
    // Unlike writing, this makes no missing folders, and it fails between file systems.
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("move", from);
}

void Files::CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("create", path, error);
}

void Files::Delete(const std::string& path) {
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

void Files::DeleteFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Fail("delete", path, error);
}

Future<Bytes> Files::ReadBytesAsync(std::string path) {
    // The path moves into the job, which may run after the caller's own strings are gone.
    return RunOnWorker([path = std::move(path)] { return ReadBytes(path); }, Lane::InOrder);
}

Future<std::string> Files::ReadTextAsync(std::string path) {
    return RunOnWorker([path = std::move(path)] { return ReadText(path); }, Lane::InOrder);
}

Future<> Files::WriteBytesAsync(std::string path, Bytes bytes) {
    // The job frees the bytes itself: a download's or a picture's megabytes, handed back to the system in a frame,
    // would cost it milliseconds.
    return RunOnWorker(
        [path = std::move(path), bytes = std::move(bytes)]() mutable { WriteBytes(path, std::exchange(bytes, {})); },
        Lane::InOrder);
}

Future<> Files::WriteTextAsync(std::string path, std::string text) {
    return RunOnWorker([path = std::move(path), text = std::move(text)] { WriteText(path, text); }, Lane::InOrder);
}

Future<> Files::AppendTextAsync(std::string path, std::string text) {
    return RunOnWorker([path = std::move(path), text = std::move(text)] { AppendText(path, text); }, Lane::InOrder);
}

std::string Files::Combine(std::string_view left, std::string_view right) {
    // An empty `left` gives "b" and not "/b", which would lie at the root.
    return Format(left.empty() || left.ends_with('/') ? "{}{}" : "{}/{}", left, right);
}

std::string Files::NameOf(std::string_view path) { return fs::path(path).filename(); }
// Drops the last ending alone: "a.tar.gz" gives "a.tar".
std::string Files::StemOf(std::string_view path) { return fs::path(path).stem(); }
// A bare name such as "b.c" gives an empty text, for which Put creates no folder.
std::string Files::FolderOf(std::string_view path) { return fs::path(path).parent_path(); }

bool Files::IsPlainName(std::string_view name) {
    // The length is given because the text contains a zero character, which would otherwise end it
    // after two. Names such as "..a" pass; only the exact "." and ".." are refused.
    constexpr std::string_view kSeparators("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == std::string_view::npos;
}

}  // namespace Engine
