#pragma once

#include "brenic/tools/cloud/type_operator.h"

namespace Kleb::Brenic::Tools::Cloud {

/// The preference keys that cloud save keeps in step, and the rules by which the cloud's values are merged in.
class KeyTable {
public:
    struct Changes {
        /// The changed keys with their local values.
        JsonMap values;
        bool anyPrimary = false;
    };

    /// Starts with the framework's own keys.
    KeyTable();
    /// Adds the application's keys and rules. Whatever is in the table already stays as it is.
    void PrepareDataEntryRules(const CloudPrefsConfig& config);

    /// The tracked keys that the device holds.
    JsonMap LocalValues() const;
    Changes ChangesAgainst(const JsonMap& server, bool resendFirstKeys) const;
    /// Writes what wins into the preference store, and gives those keys with the server's values.
    JsonMap Merge(const JsonMap& server) const;

private:
    using Rules = OrderedMap<std::string, ComparisonType>;

    void AddRules(Rules& rules, const std::vector<KeyComparisonInfo>& added);
    bool ServerSetWins(const JsonMap& server) const;
    const TypeOperator& OperatorOf(const std::string& key) const {
        return TypeOperator::Of(_trackedKeys.at(key).dataType);
    }

    KeyConfigDict _trackedKeys;
    Rules _combinationRules;
    Rules _selectionRules;
};

}  // namespace Kleb::Brenic::Tools::Cloud
