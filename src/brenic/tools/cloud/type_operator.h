#pragma once

#include "brenic/core/json/json_object.h"
#include "brenic/tools/cloud/cloud_prefs_config.h"

namespace Kleb::Brenic::Tools::Cloud {

/// Sets a value from the server against the preference of the same key. A value that is not of the operator's kind is
/// never written, and always counts as different.
class TypeOperator {
public:
    static const TypeOperator& Of(DataType type);
    virtual ~TypeOperator() = default;

    virtual bool IsOfKind(const JsonObject& value) const = 0;
    virtual JsonObject GetPrefsUntyped(const std::string& key) const = 0;
    virtual bool CheckIfDifferent(const std::string& key, const JsonObject& value) const = 0;
    /// 1 when the server's value wins, -1 when the device's does, and 0 when neither.
    virtual int CheckIfSuperior(const std::string& key, const JsonObject& value,
                                ComparisonType comparisonType) const = 0;
    /// Both say whether they wrote.
    virtual bool SetPrefsIfDifferent(const std::string& key, const JsonObject& value) const = 0;
    virtual bool SetPrefsIfSuperior(const std::string& key, const JsonObject& value,
                                    ComparisonType comparisonType) const = 0;
};

}  // namespace Kleb::Brenic::Tools::Cloud
