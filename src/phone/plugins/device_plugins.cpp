/*
 * Answers for four small Java plugins: file sizes, the device's class, its locale and the picture
 * gallery. The first three only read, and work out their answers at the time of the call from
 * files, device facts and settings. The gallery writes an image under the phone's own folder and
 * returns a content address for it.
 */
#include <algorithm>

#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "phone/modules.h"
#include "phone/system/intents.h"

namespace Phone {
namespace {

constexpr Service kFileSizes("file_sizes");
constexpr Service kClassifier("device_classifier");
constexpr Service kLocale("locale");
constexpr Service kGallery("gallery");

constexpr float kMegabytesPerGigabyte = 1024;

std::int64_t SizeInData(std::initializer_list<const char*> names) {
    std::int64_t total = 0;
    for (const char* name : names) {
        // A file that does not exist adds nothing, which matters for the database's "-wal" file,
        // since that comes and goes.
        if (const std::string path = Files::Combine(Paths::Get().data, name); Files::Exists(path))
            total += Files::Size(path);
    }
    return total;
}

// The two preference sizes differ by the write-ahead log, which can hold changes that are not yet
// in the database file. The app's size is the assets folder less its "server" folder: 120 MB with
// 20 MB of server files counts as 100 MB.
void RegisterFileSizes() {
    JavaStub(kFileSizes, "com.brenic.nativefilemanager.NativeFileManager")
        .Method("getPlayerPrefsFileSize", [] { return SizeInData({"prefs.db"}); })
        .Method("getAllPlayerPrefsFileSize", [] { return SizeInData({"prefs.db", "prefs.db-wal"}); })
        .Method("getPlayerPrefsKeyCount", [] { return static_cast<int>(Prefs::Keys().size()); })
        .Method(
            "getAppSize",
            [] { return Files::FolderSize(Paths::Get().assets) - Files::FolderSize(Paths::Get().assets + "/server"); })
        .Method("getDataSize", [] { return Files::FolderSize(Paths::Get().persistentData); })
        .Method("getCacheSize", [] { return Files::FolderSize(Paths::Get().temporaryCache); })
        .Register();
}

void RegisterClassifier() {
    constexpr const char* kClass = "com.kleb.deviceclassifier.DeviceClassifier";
    // One object serves every constructor call, which works because it keeps no state and its
    // methods read the device and the settings anew. A device with 6144 MB is reported as having
    // 6.0.
    const JavaObject classifier =
        JavaStub(kClassifier, kClass)
            .Method("GetTotalMemory",
                    [] { return static_cast<float>(Device::Get().systemMemoryMb) / kMegabytesPerGigabyte; })
            .Method("GetAPILevel", [] { return Settings::GetWholeNumber("device.api_level"); })
            .Object();
    JavaStub(kClassifier, kClass).Returns(JavaRuntime::kConstructor, classifier).Register();
}

struct Currency {
    std::string_view countries;
    const char* code;
    const char* symbol;
};

// Looks for the first row that lists the country, so "FR" gives the euro, and a country in no row,
// such as "CH", gets the dollar. The row is returned by value because the table is local; the
// pointers in it lead to string literals, which outlast the call.
Currency LocalCurrency() {
    constexpr Currency kCurrencies[] = {{"AT BE DE ES FI FR GR IE IT NL PT", "EUR", "€"},
                                        {"GB", "GBP", "£"},
                                        {"JP", "JPY", "¥"},
                                        {"TR", "TRY", "₺"},
                                        {"BR", "BRL", "R$"}};
    const std::string country = Settings::Get("country");
    const auto* found =
        std::ranges::find_if(kCurrencies, [&](const Currency& one) { return Contains(one.countries, country); });
    return found == std::end(kCurrencies) ? Currency{"US", "USD", "$"} : *found;
}

// Keeps what stands before the first hyphen, so "pt-BR" gives "pt". The language ID then adds the
// country from its own setting: language "en-US" with country "DE" makes "en_DE".
std::string Language() { return Split(Settings::Get("language"), "-").front(); }

void RegisterLocale() {
    JavaStub(kLocale, "com.kleb.locale.DeviceLocale")
        .Method("getRegion", [] { return Settings::Get("country"); })
        .Method("getLanguage", Language)
        .Method("getLanguageID", [] { return Language() + "_" + Settings::Get("country"); })
        .Method("getCurrencyCode", [] { return LocalCurrency().code; })
        .Method("getCurrencySymbol", [] { return LocalCurrency().symbol; })
        .Register();
}

// Slashes are replaced before the name is checked, so "album/cat" becomes "album_cat.png" and the
// gallery stays a single flat folder. A failing call or a name that is still not plain returns an
// empty object, and nothing is written. The returned address carries the final name, with its
// extension.
JavaObject SaveImage(const JavaArgs& args) {
    std::string name = ReplaceAll(args.at(2).As<std::string>(), "/", "_");
    if (kGallery.Fails("saveImageToGallery") || !Files::IsPlainName(name)) return {};
    if (!name.ends_with(".png")) name += ".png";
    Files::WriteBytes(StoragePath("gallery/" + name), args.at(1).As<Bytes>());
    return MakeUri("content://media/external/images/" + name);
}

void RegisterClasses() {
    RegisterFileSizes();
    RegisterClassifier();
    RegisterLocale();
    JavaStub(kGallery, "com.brenic.nativegallery.NativeGallery").Method("saveImageToGallery", SaveImage).Register();
}

}  // namespace

Module DevicePluginsModule() {
    return {.services = {"file_sizes", "device_classifier", "locale", "gallery"}, .install = RegisterClasses};
}

}  // namespace Phone
