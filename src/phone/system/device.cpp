/*
 * Fills the engine's Device, Screen, Clock and shared random source from named text settings and
 * keeps them current while the phone runs. The module's table gives each setting a default, a
 * description and, for most, a check. The Describe functions convert the texts without checking
 * again, so they depend on those checks. Installation describes everything once and then
 * subscribes Apply, which repeats the part that a changed key belongs to.
 */
#include "engine/runtime/device.h"

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "phone/modules.h"

namespace Phone {
namespace {

// Both bounds are in pixels and are themselves allowed; the limit for the insets is derived from
// the upper one.
constexpr int kShortestSide = 200;
constexpr int kLongestSide = 4096;

/// Nothing unless the text is exactly `count` whole numbers within the range.
std::optional<std::vector<int>> ParseNumbers(std::string_view text, std::string_view separator, std::size_t count,
                                             int min, int max) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, separator)) {
        const auto number = ParseInt(piece);
        // A single bad piece rejects the whole text: "100x2400" fails as a screen because 100 is
        // below 200.
        if (!number || *number < min || *number > max) return std::nullopt;
        numbers.push_back(*number);
    }
    // The count is compared last, so "1080x2400x300", whose three numbers are all within range, is
    // still refused as a screen.
    return numbers.size() == count ? std::optional(numbers) : std::nullopt;
}

auto ParseScreen(std::string_view text) { return ParseNumbers(text, "x", 2, kShortestSide, kLongestSide); }
// Each inset may be from 0 to 1024, which is 4096 / 4.
auto ParseInsets(std::string_view text) { return ParseNumbers(text, ",", 4, 0, kLongestSide / 4); }

/// Made up once for each phone.
std::string OwnIdentifier() {
    const std::string path = StoragePath("device_id.txt");
    // Writing only when the file is missing keeps the identifier the same from one start to the
    // next. It does not draw from Random::Shared(), so the "seed" setting does not determine it.
    // Without its hyphens a UUID has 32 characters.
    if (!Files::Exists(path)) Files::WriteText(path, ReplaceAll(Random::FromEntropy().Uuid(), "-", ""));
    return Files::ReadText(path);
}

void DescribeBuild(Device& device) {
    device.productName = "Vondrel";
    device.bundleIdentifier = Settings::Get("bundle_id");
    device.version = Settings::Get("version");
    device.isDebugBuild = Settings::GetBool("debug");
}

void DescribeHardware(Device& device) {
    // A given identifier wins, and then no file is made for one.
    device.uniqueIdentifier = Settings::IsSet("device.id") ? Settings::Get("device.id") : OwnIdentifier();
    device.model = device.name = Settings::Get("device.model");
    device.operatingSystem = Format("Android OS / API-{}", Settings::GetWholeNumber("device.api_level"));
    device.processorType = "ARM64";
    device.systemMemoryMb = Settings::GetWholeNumber("device.memory");
    device.graphicsDeviceVendor = Settings::Get("device.gpu_vendor");
    device.graphicsDeviceName = Settings::Get("device.gpu");
    device.batteryLevel = static_cast<float>(Settings::GetNumber("device.battery"));
    device.language = Settings::Get("language");
    // The dereference relies on the setting's check, which admits four names; each of them must
    // also be a name that ParseEnum knows for ScreenOrientation.
    device.orientation = *ParseEnum<ScreenOrientation>(Settings::Get("device.orientation"));
    // "carrier" is compared first because it is not a switch word; only then does GetBool tell
    // "on", a local network, from "off".
    device.reachability = Settings::Get("network") == "carrier" ? Reachability::Carrier
                          : Settings::GetBool("network")        ? Reachability::LocalNetwork
                                                                : Reachability::NotReachable;
}

void DescribeScreen(Screen& screen) {
    // Both dereferences hold because the settings are checked with these same two parsers.
    // "1080x2400" gives a width of 1080 and a height of 2400.
    const std::vector<int> size = *ParseScreen(Settings::Get("screen"));
    const std::vector<int> insets = *ParseInsets(Settings::Get("safe_area"));
    screen.width = size[0];
    screen.height = size[1];
    screen.dpi = static_cast<float>(Settings::GetNumber("device.dpi"));
    // The insets are passed on in the setting's order: left, top, right, bottom.
    screen.unsafe = {float(insets[0]), float(insets[1]), float(insets[2]), float(insets[3])};
}

// The conditions are independent, so one key can refresh several parts: "device.dpi" updates the
// screen and, through its prefix, the hardware as well. A key that matches none, such as
// "country", changes nothing here.
void Apply(const std::string& key) {
    if (key == "screen" || key == "safe_area" || key == "device.dpi") DescribeScreen(Screen::Get());
    if (key == "network" || key == "language" || key.starts_with("device.")) DescribeHardware(Device::Get());
    if (key == "version" || key == "debug" || key == "bundle_id") DescribeBuild(Device::Get());
    if (key == "time_zone") Clock::SetTimeZone(Settings::Get(key));
    if (key == "time") Clock::SetUtcNow(DateTime::Parse(Settings::Get(key))->ToUniversalTime());
    // Replacing the shared generator restarts its sequence. A negative seed wraps modulo 2^64, so
    // -1 becomes the largest 64-bit value.
    if (key == "seed") Random::Shared() = Random(static_cast<std::uint64_t>(*ParseLong(Settings::Get(key))));
    // Only a link set while the phone runs comes this way; InstallDevice puts the initial one into
    // launchUrl instead.
    if (key == "link") Device::Get().deepLinkActivated(Settings::Get(key));
    // Turning the setting off sends nothing.
    if (key == "low_memory" && Settings::GetBool(key)) Device::Get().lowMemory();
}

void InstallDevice() {
    DescribeBuild(Device::Get());
    DescribeHardware(Device::Get());
    DescribeScreen(Screen::Get());
    Device::Get().launchUrl = Settings::Get("link");
    // These are applied only when set; otherwise the clock and the random source stay as they are.
    for (const char* key : {"time_zone", "time", "seed"}) {
        if (Settings::IsSet(key)) Apply(key);
    }
    // Subscribing last means that Apply handles only changes made after the first description is
    // complete.
    Settings::Changed() += &Apply;
}

// Turns a parser that returns an optional into a check that passes exactly when there is a value.
// Checking with the parser that later reads the setting is what allows its result to be
// dereferenced.
template <class Parse>
Setting::Check Parses(Parse parse) {
    return [parse](std::string_view text) { return parse(text).has_value(); };
}

bool IsFilled(std::string_view text) { return !text.empty(); }
// A zone is known when the machine's zone database has a file for it: "Europe/Berlin" is looked up
// as /usr/share/zoneinfo/Europe/Berlin.
bool IsZone(std::string_view name) { return name.empty() || Files::Exists(Format("/usr/share/zoneinfo/{}", name)); }

}  // namespace

Module DeviceModule() {
    using namespace Settings;
    // The defaults of "screen", "safe_area" and "device.orientation" must parse too, because
    // installation dereferences their results even when nobody has set them.
    return {.settings =
                {
                    {"debug", "off", "whether this is a debug build", Switch()},
                    {"version", "1.0", "the application's version", IsFilled},
                    {"bundle_id", "com.kleb.vondrel", "the application's package name", IsFilled},
                    {"screen", "1080x2400", "WIDTHxHEIGHT in pixels", Parses(ParseScreen)},
                    {"safe_area", "0,0,0,0", "the insets LEFT,TOP,RIGHT,BOTTOM in pixels", Parses(ParseInsets)},
                    {"language", "en", "the device's language, such as de or zh-Hant", IsFilled},
                    {"country", "US", "where the phone is, and its locale's region"},
                    {"region", "", "the part of the country where the phone is"},
                    {"network", "on", "on, off or carrier", OneOf({"on", "off", "carrier"})},
                    {"seed", "", "a whole number that makes chance repeatable", Parses(ParseLong)},
                    {"time", "", "the wall clock, as in 2030-01-31T12:00:00Z", Parses(DateTime::Parse)},
                    {"time_zone", "", "a zone such as Europe/Berlin; the machine's when empty", IsZone},
                    {"link", "", "a link that starts the application or, when set later, reaches it"},
                    {"low_memory", "off", "setting it on sends the low-memory warning", Switch()},
                    {"device.id", "", "the device's identifier; made up once when not given", Files::IsPlainName},
                    {"device.model", "Kleb Phone 8", "the model's name"},
                    {"device.api_level", "34", "the Android API level", Number(21, 99)},
                    {"device.memory", "8192", "megabytes of memory", Number(256, 1 << 20)},
                    {"device.dpi", "420", "pixels per inch", Number(72, 1000)},
                    {"device.gpu_vendor", "ARM", "the maker of the graphics chip"},
                    {"device.gpu", "Mali-G78", "the graphics chip"},
                    {"device.battery", "0.8", "the charge from 0 to 1, or -1 for unknown", Number(-1, 1)},
                    {"device.orientation", "Portrait", "how the phone is held",
                     OneOf({"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight"})},
                },
            .install = InstallDevice};
}

}  // namespace Phone
