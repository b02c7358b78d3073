/*
 * Builds the storage prefixes of the level bundles, reading the test levels setting on each call
 * so that a switch needs no restart.
 */
#include "plix/services/strings.h"

#include "plix/gameplay/data/user_data.h"

namespace Plix::Strings::AwsPaths {
namespace {

std::string BundleFolder() {
    return UserData::UseTestLevels() ? "admin/test/levels/bundles/" : "production/levels/bundles/";
}

}  // namespace

std::string AWSAndroidBundle() { return BundleFolder() + "android/"; }
std::string AWSIosBundle() { return BundleFolder() + "ios/"; }

}  // namespace Plix::Strings::AwsPaths
