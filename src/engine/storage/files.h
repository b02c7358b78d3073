#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/strings.h"

namespace Engine {

/// Names the path and the reason.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Whole files by path. Whatever fails throws FileError. Any thread may use the synchronous operations.
namespace Files {

bool Exists(const std::string& path);
std::int64_t Size(const std::string& path);
/// Of all the files below the folder; 0 when there is no such folder.
std::int64_t FolderSize(const std::string& folder);
/// The full paths of the files, or of the folders, directly inside a folder, sorted. None when it does not exist.
std::vector<std::string> List(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

/// Writing makes missing folders. The file is written aside and then renamed, so nobody ever sees half of it.
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, std::string_view text);
void AppendText(const std::string& path, std::string_view text);
void Copy(const std::string& from, const std::string& to);
void Move(const std::string& from, const std::string& to);
void CreateFolder(const std::string& path);
/// Deleting what does not exist does nothing.
void Delete(const std::string& path);
void DeleteFolder(const std::string& path);

/// These run on a worker, one at a time and in the order of the calls. The application ends only after they have.
Future<Bytes> ReadBytesAsync(std::string path);
Future<std::string> ReadTextAsync(std::string path);
Future<> WriteBytesAsync(std::string path, Bytes bytes);
Future<> WriteTextAsync(std::string path, std::string text);
Future<> AppendTextAsync(std::string path, std::string text);

/// Puts "/" between the two unless `left` is empty or already ends in one.
std::string Combine(std::string_view left, std::string_view right);
/// Of "a/b.c": "b.c", "b" and "a".
std::string NameOf(std::string_view path);
std::string StemOf(std::string_view path);
std::string FolderOf(std::string_view path);
/// Whether a text from outside can be used as a file's name without leading to another folder.
bool IsPlainName(std::string_view name);

}  // namespace Files
}  // namespace Engine
