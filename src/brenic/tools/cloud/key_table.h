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

    struct Winners {
        /// The keys whose server values win, with those values.
        JsonMap values;
        /// Whether the selection rules give the whole set to the server.
        bool isWholeSet = false;
    };

    /// Starts with the framework's own keys.
    KeyTable();
    /// Adds the application's keys and rules. Whatever is in the table already stays as it is.
    void PrepareDataEntryRules(const CloudPrefsConfig& config);

    /// Every tracked key.
    std::vector<std::string> Keys() const;
    /// The tracked keys that the device holds.
    JsonMap LocalValues() const;
    Changes ChangesAgainst(const JsonMap& server, bool resendFirstKeys) const;
    /// The tracked keys among these.
    JsonMap TrackedOf(JsonMap values) const;
    /// Has each text among these that the device holds alike share the device's, so that a large one is held once.
    void ShareLocalTexts(JsonMap& values) const;
    /// The texts of the tracked keys that the device holds, which a reader may take in place of those that it reads.
    JsonMap LocalTexts() const;
    /// What a merge would write, without writing it.
    ///
    /// `confirmed` is what the cloud last confirmed. The selection rules give the whole set to the server, or not, as
    /// they stand, once its keys have moved on there from what was confirmed. Until then the cloud holds no level that
    /// another device reached, and a level that this device lowered itself (a jump, a shorter release) stays. Where
    /// the whole set does not go, a key outside the selection rules that still holds its confirmed value here has
    /// changed only in the cloud, so the server's value is taken, since sending this device's older one would undo
    /// what another device did. A key under the Latest rule whose confirmed value the cloud still holds has changed
    /// only here, so the local one is kept. A key without a confirmed value is merged by the rules alone.
    Winners ServerWinners(const JsonMap& server, const JsonMap& confirmed) const;
    /// Writes what wins into the preference store, and gives those keys with the server's values.
    JsonMap Merge(const JsonMap& server, const JsonMap& confirmed = {}) const;

private:
    using Rules = OrderedMap<std::string, ComparisonType>;

    void AddRules(Rules& rules, const std::vector<KeyComparisonInfo>& added);
    bool ServerSetWins(const JsonMap& server) const;
    /// Whether the server holds other values for the keys of the selection rules than those that it confirmed.
    bool HasMovedOn(const JsonMap& server, const JsonMap& confirmed) const;
    bool IsUnchangedHere(const std::string& key, const JsonMap& confirmed) const;
    const TypeOperator& OperatorOf(const std::string& key) const {
        return TypeOperator::Of(_trackedKeys.at(key).dataType);
    }

    KeyConfigDict _trackedKeys;
    Rules _combinationRules;
    Rules _selectionRules;
};

}  // namespace Kleb::Brenic::Tools::Cloud
