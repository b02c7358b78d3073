/*
 * Compares a JSON value from the server with the preference stored under the same key, as text,
 * whole number or float, and writes it when the given rule lets it win. Callers get a shared
 * operator from Of and pass key, value and rule. The template converts the JSON, compares it with
 * the preference and has Verdict turn the order into 1, 0 or -1, on which the setters act. The
 * text operator goes its own way through the same steps to work on shared texts. The operators
 * hold no state, since the values live in the preference store.
 */
#include "brenic/tools/cloud/type_operator.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools::Cloud {
namespace {

using Key = const std::string&;
using Kind = JsonObject::Kind;

/// Which value wins, given how the server's compares with the device's.
int Verdict(int order, ComparisonType comparisonType) {
    // A tie is settled before the rule is looked at, so equal values are never written again.
    if (order == 0) return 0;
    // Latest and First both yield to the server on any difference. Otherwise the direction must
    // match: server 7 against device 5 gives order 1, so Higher returns 1 and Lower returns -1.
    const bool serverWins = comparisonType == ComparisonType::Latest || comparisonType == ComparisonType::First ||
                            comparisonType == (order > 0 ? ComparisonType::Higher : ComparisonType::Lower);
    return serverWins ? 1 : -1;
}

template <class T>
class TypeOperatorOf : public TypeOperator {
public:
    bool IsOfKind(const JsonObject& value) const override { return GetTypedValue(value).has_value(); }
    JsonObject GetPrefsUntyped(Key key) const override { return GetPrefs(key); }

    bool CheckIfDifferent(Key key, const JsonObject& value) const override {
        // The kind is tested first because CheckIfSuperior answers 0 for a value it can't convert,
        // which would read as equal here.
        return !IsOfKind(value) || CheckIfSuperior(key, value, ComparisonType::Latest) != 0;
    }

    int CheckIfSuperior(Key key, const JsonObject& value, ComparisonType comparisonType) const override {
        const std::optional<T> typed = GetTypedValue(value);
        // This comes before the key test, so an unusable value can't win even where the device
        // holds nothing.
        if (!typed) return 0;
        // A missing preference loses under every rule, rather than being compared as whatever
        // default the getter gives.
        if (!Prefs::HasKey(key)) return 1;
        return Verdict(Compare(*typed, GetPrefs(key)), comparisonType);
    }

    bool SetPrefsIfDifferent(Key key, const JsonObject& value) const override {
        // Latest never favours the device, so this writes exactly when the value is usable and
        // differs or the key is missing.
        return SetPrefsIfSuperior(key, value, ComparisonType::Latest);
    }

    bool SetPrefsIfSuperior(Key key, const JsonObject& value, ComparisonType comparisonType) const override {
        if (CheckIfSuperior(key, value, comparisonType) != 1) return false;
        // The optional is sure to be filled, as a verdict of 1 is reached only after the same
        // conversion succeeded.
        SetPrefs(key, *GetTypedValue(value));
        return true;
    }

private:
    virtual int Compare(const T& a, const T& b) const = 0;
    virtual T GetPrefs(Key key) const = 0;
    virtual void SetPrefs(Key key, const T& value) const = 0;
    virtual std::optional<T> GetTypedValue(const JsonObject& value) const = 0;
};

/// Null gives 0, and a text must spell a number.
std::optional<double> NumberIn(const JsonObject& value) {
    if (value.GetKind() == Kind::Array || value.GetKind() == Kind::Object) return std::nullopt;
    return value.GetKind() == Kind::String ? ParseDouble(value.StringValue()) : value.DoubleValue();
}

class StringOperator : public TypeOperatorOf<std::string> {
public:
    // A synced text may be large, so the server's is compared where it lies, and shared with the preference rather
    // than copied.
    bool IsOfKind(const JsonObject& value) const override { return value.GetKind() == Kind::String || value.IsNull(); }
    JsonObject GetPrefsUntyped(Key key) const override { return Prefs::GetSharedString(key); }
    int CheckIfSuperior(Key key, const JsonObject& value, ComparisonType comparisonType) const override {
        if (!IsOfKind(value)) return 0;
        if (!Prefs::HasKey(key)) return 1;
        // Texts are ordered character by character, not as numbers: "10" ranks below "9", so under
        // Higher a server's "10" loses to the device's "9".
        return Verdict(TextOf(value).Get().compare(Prefs::GetSharedString(key).Get()), comparisonType);
    }
    bool SetPrefsIfSuperior(Key key, const JsonObject& value, ComparisonType comparisonType) const override {
        if (CheckIfSuperior(key, value, comparisonType) != 1) return false;
        Prefs::SetSharedString(key, TextOf(value));
        return true;
    }

private:
    /// Null reads as empty text.
    static SharedText TextOf(const JsonObject& value) {
        const SharedText* text = value.SharedStringValue();
        return text ? *text : SharedText();
    }
    int Compare(const std::string& a, const std::string& b) const override { return a.compare(b); }
    std::string GetPrefs(Key key) const override { return Prefs::GetString(key); }
    void SetPrefs(Key key, const std::string& value) const override { Prefs::SetString(key, value); }
    std::optional<std::string> GetTypedValue(const JsonObject& value) const override {
        if (value.GetKind() != Kind::String && !value.IsNull()) return std::nullopt;
        return value.StringValue();
    }
};

class IntOperator : public TypeOperatorOf<int> {
    int Compare(const int& a, const int& b) const override { return (a > b) - (a < b); }
    int GetPrefs(Key key) const override { return Prefs::GetInt(key); }
    void SetPrefs(Key key, const int& value) const override { Prefs::SetInt(key, value); }
    std::optional<int> GetTypedValue(const JsonObject& value) const override {
        using Limits = std::numeric_limits<int>;
        // Rounds to the nearest whole number, with halves going to the even one in the default
        // rounding mode: 2.5 gives 2 and 3.5 gives 4. NAN stands for "no number".
        const double whole = std::nearbyint(NumberIn(value).value_or(NAN));
        // Written as a negated range test so that NAN, for which every comparison is false, is
        // refused too. The cast below needs a value within range.
        if (!(whole >= Limits::min() && whole <= Limits::max())) return std::nullopt;
        return static_cast<int>(whole);
    }
};

class FloatOperator : public TypeOperatorOf<float> {
    int Compare(const float& a, const float& b) const override {
        // The tolerance is the smallest positive float, so outside the tiniest subnormal values
        // only equal floats tie.
        return std::abs(a - b) <= std::numeric_limits<float>::denorm_min() ? 0 : a > b ? 1 : -1;
    }
    float GetPrefs(Key key) const override { return Prefs::GetFloat(key); }
    void SetPrefs(Key key, const float& value) const override { Prefs::SetFloat(key, value); }
    std::optional<float> GetTypedValue(const JsonObject& value) const override {
        const auto number = static_cast<float>(NumberIn(value).value_or(NAN));
        // Refuses NAN from a missing number, as well as a double too large for a float, such as
        // 1e300, which becomes infinite.
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    // By way of its text, so that 0.1f is sent as 0.1.
    JsonObject GetPrefsUntyped(Key key) const override { return ParseDouble(ToText(GetPrefs(key))).value_or(0); }
};

}  // namespace

// Types other than Int and Float fall to the text operator. The statics are built on the first
// call and last until the program ends, so callers may keep the reference.
const TypeOperator& TypeOperator::Of(DataType type) {
    static const StringOperator kString;
    static const IntOperator kInt;
    static const FloatOperator kFloat;
    if (type == DataType::Int) return kInt;
    if (type == DataType::Float) return kFloat;
    return kString;
}

}  // namespace Kleb::Brenic::Tools::Cloud
