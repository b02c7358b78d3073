#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

enum class VersionStatus { None = 0, Install = 1, Update = 2, Continue = 3 };

/// Tells a new installation from an update, counts sessions, and deletes bundles that were edited on the server.
class InstallController : public Component, public SingleInstance<InstallController> {
public:
    /// The edit version of the bundles that ship with the application.
    int binaryBundleEditVersion = 0;

    /// False in the first session of an installation.
    bool isOldUser = false;
    VersionStatus versionStatus = VersionStatus::None;
    /// The versions that had run before this start.
    std::vector<std::string> versionList;

    void Init();
    /// Deletes the bundles that the remote values name, once for each edit version.
    static void ControlForDeletePathBundles();
    /// Also records the remote edit version as handled, since no edited bundle can remain.
    static void DeleteAllBundles();
    static void DeleteFile(const std::string& path);

protected:
    void OnCreate() override { SetInstance(this); }

private:
    void DetermineVersionStatus();
    void BeginVersion() const;
    static void SessionActivities();
};

/// Creates the folders of the game's content.
class DirectoryCreator : public Component {
public:
    static void Init();

protected:
    void OnCreate() override { Init(); }
};

}  // namespace Plix
