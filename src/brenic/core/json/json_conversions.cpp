/*
 * Turns loosely typed JSON values into the C++ types that the mapper asks for, and keeps the
 * registry that resolves type tags. The conversions look at the kind of the value first: strings
 * are parsed, other scalars are converted directly, and what does not fit gives an empty optional
 * or, for dates, colours and rotations, a default. Registration and lookup share one list behind a
 * mutex; types must be registered before a record that names them is read.
 */
#include "brenic/core/json/json_conversions.h"

#include <charconv>
#include <limits>
#include <mutex>

#include "brenic/core/json/brenic_json.h"
#include "engine/core/static.h"

namespace Kleb::Brenic {
namespace {

using Kind = JsonObject::Kind;

// The first double past the 64-bit range. Comparing magnitudes with it also leaves out -2^63, the
// one value of that size that would fit.
constexpr double kIntegerLimit = 0x1p63;
// The largest double as the writer rounds it to 15 digits, 1.79769313486232E+308, which lies past it.
constexpr std::string_view kLargestWrittenDigits = "179769313486232";
constexpr std::int64_t kLargestExponent = 308;

// Relies on Kind listing its scalar kinds before Array; a new kind placed earlier would count as a
// scalar too.
bool IsScalar(const JsonObject& json) { return !json.IsNull() && json.GetKind() < Kind::Array; }

std::optional<Color> ParseHexColor(std::string_view digits) {
    // Three or four digits are one per channel, six or eight are two. "f80" gives 1, 8/15 and 0,
    // and alpha keeps its initial 1. Five digits fail the remainder test, and two give too few
    // channels.
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    const std::size_t count = digits.size() / width;
    if (digits.size() % width != 0 || count < 3 || count > 4) return std::nullopt;
    float channels[] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < count; ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // Parsing "1g" stops after the first digit, so checking where it stopped rejects a
        // half-read pair.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        channels[i] = static_cast<float>(value) / (width == 2 ? 255 : 15);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

struct RegisteredType {
    const std::type_info* type;
    const std::type_info* base;
    JsonTypes::Factory create;
};

struct TypeRegistry {
    std::mutex mutex;
    std::vector<RegisteredType> types;
};

// Returns a copy made under the lock, so callers can search it without holding the mutex.
std::vector<RegisteredType> RegisteredTypes() {
    auto& registry = Static<TypeRegistry>();
    const std::lock_guard lock(registry.mutex);
    return registry.types;
}

/// A well-formed number past the largest double that is no more than the writer's text for that double, which
/// rounds it up to 15 digits.
std::optional<double> ParseLargestWritten(std::string_view number) {
    const bool negative = number.starts_with('-');
    if (negative || number.starts_with('+')) number.remove_prefix(1);
    double unused = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, unused);
    // The sign is already off, so a second minus, which from_chars would accept, is refused. Out
    // of range covers numbers too small as well as too large; the test of the power below tells
    // them apart.
    if (number.starts_with('-') || error != std::errc::result_out_of_range || stop != end) return std::nullopt;

    const std::size_t mark = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, mark);
    std::int32_t exponent = 0;
    if (mark != number.npos) {
        std::string_view digits = number.substr(mark + 1);
        const bool below = digits.starts_with('-');
        if (below || digits.starts_with('+')) digits.remove_prefix(1);
        // An exponent too long to hold is far from the largest double.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
            return std::nullopt;
        }
        if (below) exponent = -exponent;
    }
    // The power of ten of the first significant digit, and the digits from there.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == mantissa.npos) return std::nullopt;
    // For "1797.69e305" the point is at 4 and the first digit at 0, so the power is 3 + 305 = 308.
    // For "0.0179e310" they are at 1 and 3, which gives -2 + 310 = 308.
    const auto whole = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first);
    const std::int64_t power = (first < point ? whole - 1 : whole) + exponent;
    std::string significant;
    for (const char c : mantissa.substr(first)) {
        if (c != '.') significant += c;
    }
    while (significant.ends_with('0')) significant.pop_back();

    // With equal powers and no leading zeros, comparing the digits as text orders them by value:
    // "18" is greater than "1797" although it is shorter.
    if (power != kLargestExponent || significant > kLargestWrittenDigits) return std::nullopt;
    return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

}  // namespace

// Accepts accounting and grouped forms by rewriting them for ParseDouble: "(1,234.5)" becomes
// "-1234.5", and "12-" becomes "-12".
std::optional<double> ParseNumberText(std::string_view text) {
    const std::string bare = ReplaceAll(text, "\u00A4", "");
    std::string_view body = Trim(bare);
    std::string number;
    if (body.starts_with('(') && body.ends_with(')')) {
        number = "-";
        body = Trim(body.substr(1, body.size() - 2));
    } else if (body.ends_with('-') || body.ends_with('+')) {
        number = body.back();
        body = Trim(body.substr(0, body.size() - 1));
    }
    bool inWholePart = true;
    for (const char c : body) {
        inWholePart = inWholePart && c != '.' && c != 'e' && c != 'E';
        const bool followsDigit = !number.empty() && number.back() >= '0' && number.back() <= '9';
        // A comma is dropped just after a digit of the whole part. In ",5" or "1.2,3" it stays in
        // the text for the parser to judge.
        if (c != ',' || !inWholePart || !followsDigit) number += c;
    }
    // The fallback comes second, so it sees just the texts that ordinary parsing refuses.
    if (const auto value = ParseDouble(number)) return value;
    return ParseLargestWritten(Trim(number));
}

std::optional<bool> JsonConversions::ToBool(const JsonObject& json) {
    if (json.GetKind() == Kind::String) return ParseBool(json.StringValue());
    return IsScalar(json) ? std::optional(json.DoubleValue() != 0) : std::nullopt;
}

std::optional<std::int64_t> JsonConversions::ToInteger(const JsonObject& json) {
    if (json.GetKind() == Kind::String) return ParseLong(json.StringValue());
    if (json.GetKind() != Kind::Number) return IsScalar(json) ? std::optional(json.LongValue()) : std::nullopt;
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. NaN fails the comparison below and gives no value.
    const double rounded = std::nearbyint(json.DoubleValue());
    return std::abs(rounded) < kIntegerLimit ? std::optional(ToLong(rounded)) : std::nullopt;
}

std::optional<double> JsonConversions::ToNumber(const JsonObject& json) {
    if (json.GetKind() == Kind::String) return ParseNumberText(json.StringValue());
    return IsScalar(json) ? std::optional(json.DoubleValue()) : std::nullopt;
}

std::optional<char> JsonConversions::ToCharacter(const JsonObject& json) {
    // A character here is one byte, so a letter that takes two bytes in UTF-8 gives no value.
    // Integers are taken from 0 to 255.
    if (json.GetKind() == Kind::String && json.StringValue().size() == 1) return json.StringValue().front();
    if (json.GetKind() != Kind::Integer || !std::in_range<unsigned char>(json.LongValue())) return std::nullopt;
    return static_cast<char>(json.LongValue());
}

std::optional<std::string> JsonConversions::ToString(const JsonObject& json) {
    return IsScalar(json) ? std::optional(json.StringValue()) : std::nullopt;
}

std::optional<std::int64_t> JsonConversions::ToEnumerator(const JsonObject& json, const EnumTable* names,
                                                          bool ignoreCase) {
    const std::string text = json.StringValue();
    // Numbers are tried before names and are not checked against the table, so "3" gives 3 even
    // when no enumerator has that value.
    if (const auto number = ParseInt(text)) return *number;
    return names ? names->ValueOf(Trim(text), ignoreCase) : std::nullopt;
}

// Without a format the value is read as a packed integer, otherwise as text in exactly that
// format. A failure gives the default DateTime, which callers cannot tell from a stored one.
DateTime JsonConversions::ToDateTime(const JsonObject& json, std::string_view format) {
    const auto time =
        format.empty() ? UnpackDateTime(json.LongValue()) : DateTime::ParseExact(json.StringValue(), format);
    return time.value_or(DateTime());
}

Color JsonConversions::ToColor(const JsonObject& json) {
    static const OrderedMap<std::string_view, std::uint32_t> kNamed = {
        {"red", 0xFF0000},      {"cyan", 0x00FFFF},      {"aqua", 0x00FFFF},    {"blue", 0x0000FF},
        {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00},
        {"lime", 0x00FF00},     {"fuchsia", 0xFF00FF},   {"magenta", 0xFF00FF}, {"white", 0xFFFFFF},
        {"silver", 0xC0C0C0},   {"grey", 0x808080},      {"black", 0x000000},   {"orange", 0xFFA500},
        {"brown", 0xA52A2A},    {"maroon", 0x800000},    {"green", 0x008000},   {"olive", 0x808000},
        {"navy", 0x000080},     {"teal", 0x008080},
    };
    // Lower case lets "Red" match the table. The names are tried before the hexadecimal form,
    // whose leading # is optional; text that is neither gives the clear colour.
    const std::string text = ToLower(json.StringValue());
    if (const auto* rgb = kNamed.Find(text)) return Color::Hex(*rgb);
    return ParseHexColor(text.substr(text.starts_with('#') ? 1 : 0)).value_or(Color::Clear());
}

std::array<float, 4> JsonConversions::ToRotation(const JsonObject& json) {
    const JsonArray& e = json.ArrayValue();
    // Four elements are taken as a finished quaternion in the order x, y, z, w; three are angles
    // in degrees; another count gives the identity.
    if (e.size() == 4) return {e[0].FloatValue(), e[1].FloatValue(), e[2].FloatValue(), e[3].FloatValue()};
    if (e.size() != 3) return {0, 0, 0, 1};
    const auto half = [&](int axis) {
        const float angle = e[axis].FloatValue() * kDegreesToRadians / 2;
        return std::pair(std::sin(angle), std::cos(angle));
    };
    // The turns go about z, then x, then y.
    const auto [sx, cx] = half(0);
    const auto [sy, cy] = half(1);
    const auto [sz, cz] = half(2);
    // For the angles 0, 90, 0 the half-angle of y is 45 degrees, which gives about 0, 0.707, 0,
    // 0.707.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

JsonObject JsonConversions::ElementOf(const JsonObject& json, std::size_t index) {
    // An index past the end gives an empty JsonObject, so a short array leaves its later elements
    // without a value.
    return index < json.ArrayValue().size() ? json.ArrayValue()[index] : JsonObject();
}

void JsonTypes::Register(const std::type_info& type, const std::type_info& base, Factory create) {
    auto& registry = Static<TypeRegistry>();
    const std::lock_guard lock(registry.mutex);
    // The pointers stay valid because type_info objects last as long as the program. Repeats are
    // not filtered; searches stop at the first match, so the earlier registration wins.
    registry.types.push_back({&type, &base, create});
}

const std::type_info* JsonTypes::Find(std::string_view name) {
    for (const RegisteredType& known : RegisteredTypes()) {
        // Case is ignored here, whereas ReadTag compares names exactly. Within an entry the
        // derived type is tried before its base.
        if (EqualsIgnoringCase(TypeName(*known.type), name)) return known.type;
        if (EqualsIgnoringCase(TypeName(*known.base), name)) return known.base;
    }
    return nullptr;
}

JsonTypes::Tag JsonTypes::ReadTag(const JsonObject& record, const std::type_info& requested) {
    const JsonObject* member = record.DictValue().Find(BrenicJson::TYPE_FIELD_NAME);
    if (!member) return {};
    BrenicJson::TypeData tag;
    JsonFields::Of(tag).Read(*member, {});
    // A tag without a name marks the record invalid, unlike a missing tag or an unregistered name,
    // which both give a default Tag.
    if (!tag.Name) return {.isValid = false};
    for (const RegisteredType& known : RegisteredTypes()) {
        // The base must be the very type requested: a type registered under another base is not
        // found, even if the two are related.
        if (*known.base == requested && TypeName(*known.type) == *tag.Name) return {.create = known.create};
    }
    return {};
}

}  // namespace Kleb::Brenic
