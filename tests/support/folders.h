#pragma once

#include <filesystem>

namespace Testing {

/// An empty folder that is removed, with all it holds, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The root of the checkout.
std::filesystem::path SourceFolder();
/// The folder of the built game; its assets are in "assets" below it.
std::filesystem::path BuildFolder();

}  // namespace Testing
