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

    /// The tracked keys that the device holds.
    JsonMap LocalValues() const;
    Changes ChangesAgainst(const JsonMap& server, bool resendFirstKeys) const;
    /// The tracked keys among these.
    JsonMap TrackedOf(const JsonMap& values) const;
    /// What a merge would write, without writing it.
    ///
    /// `confirmed` is what the cloud last confirmed. The whole set can go to the server only when the keys of the
    /// selection rules have moved on from it there, so that what this device itself changed since, a level lowered
    /// among them, is never undone. Where it does not, a key that still holds its confirmed value here has changed
    /// only in the cloud, so the server's value is taken; and a key under the Latest rule whose confirmed value the
    /// cloud still holds has changed only here, so the local one is kept. A key without a confirmed value is merged by
    /// the rules alone.
    Winners ServerWinners(const JsonMap& server, const JsonMap& confirmed) const;
    /// What the server is known to hold after a read of it: a key that both sides hold alike is confirmed with that
    /// value, one that it holds otherwise keeps what was confirmed before, and one that it lacks is not known.
    JsonMap Reconfirmed(const JsonMap& server, const JsonMap& confirmed) const;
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
