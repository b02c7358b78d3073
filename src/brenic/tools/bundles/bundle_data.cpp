/*
 * Turns the record of a cached bundle into one line of text and back, and checks the form of
 * hashes. Parse lets through only dates that read as kDatePattern, and the getters rely on this
 * when they unwrap theirs without a check.
 */
#include "brenic/tools/bundles/bundle_data.h"

#include "engine/core/format.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kDatePattern = "yyyyMMdd";
constexpr std::size_t kRequiredFields = 4;
constexpr std::size_t kHashDigits = 32;

}  // namespace

std::optional<BundleData> BundleData::Parse(std::string_view text) {
    const std::vector<std::string> fields = Split(text, "|");
    if (fields.size() < kRequiredFields) return std::nullopt;
    // Four fields give false; a fifth that ParseBool cannot read gives nothing, and the whole
    // record is refused.
    const auto persistent = fields.size() > kRequiredFields ? ParseBool(fields[kRequiredFields]) : false;
    if (!persistent || !DateTime::ParseExact(fields[2], kDatePattern) || !DateTime::ParseExact(fields[3], kDatePattern))
        return std::nullopt;
    return BundleData{fields[0], fields[1], fields[2], fields[3], *persistent};
}

std::string BundleData::ToText() const {
    // A record that is not persistent ends after its fourth field, which Parse reads back as
    // false.
    return Join({Folder, Hash, LastUsage, LastRefresh}, "|") + (isPersistent ? "|true" : "");
}
DateTime BundleData::GetLastUsage() const { return DateTime::ParseExact(LastUsage, kDatePattern).value(); }
DateTime BundleData::GetLastRefresh() const { return DateTime::ParseExact(LastRefresh, kDatePattern).value(); }
std::string BundleData::Today() { return DateTime::Now().ToText(kDatePattern); }

bool BundleData::IsValidHash(std::string_view hash) {
    return hash.size() == kHashDigits && hash.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos &&
           hash.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace Kleb::Brenic::Tools::Internal
