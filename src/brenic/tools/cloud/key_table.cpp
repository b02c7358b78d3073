/*
 * Decides, key by key, what goes to the cloud and what is taken from it. ChangesAgainst picks the
 * values to send, and Merge writes to the device those that ServerWinners picks from a copy. Three
 * pictures meet here: the copy just read, what the cloud last confirmed, and the device's own
 * values, which are read from Prefs at each call. Selection rules judge the set as a whole, while
 * combination rules judge single keys.
 */
#include "brenic/tools/cloud/key_table.h"

#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools::Cloud {

using enum ComparisonType;
using enum DataType;
using enum UpdatePriority;

// Each of these built-in keys has a combination rule, so it is merged on its own whichever set
// wins.
KeyTable::KeyTable()
    : _trackedKeys{
          {"BRX.UserProperties", {String, Secondary}},
          {"BRX.ExtraProperties", {String, Secondary}},
          {"BRX.ImpressionCount.0", {Int, Secondary}},
          {"BRX.ImpressionCount.1", {Int, Secondary}},
          {"BRX.ImpressionCount.2", {Int, Secondary}},
          {"BRX.AdRevenue.0", {Float, Secondary}},
          {"BRX.AdRevenue.1", {Float, Secondary}},
          {"BRX.AdRevenue.2", {Float, Secondary}},
          {"BRX.SessionCount", {Int, Primary}},
          {"BRX.ActiveDayCount", {Int, Primary}},
          {"BRX.LastUserDay", {Int, Primary}},
          {"BRX.FirstOpen", {String, Secondary}},
          {"BRX.Group", {Int, Secondary}},
          {"BRX.Progress", {Int, Secondary}},
          {"BRX.CrossPromotionRewards", {String, Primary}},
      },
      _combinationRules{
          {"BRX.ImpressionCount.0", Higher},
          {"BRX.ImpressionCount.1", Higher},
          {"BRX.ImpressionCount.2", Higher},
          {"BRX.AdRevenue.0", Higher},
          {"BRX.AdRevenue.1", Higher},
          {"BRX.AdRevenue.2", Higher},
          {"BRX.SessionCount", Higher},
          {"BRX.ActiveDayCount", Higher},
          {"BRX.LastUserDay", Higher},
          {"BRX.Progress", Higher},
          {"BRX.FirstOpen", First},
          {"BRX.UserProperties", Latest},
          {"BRX.ExtraProperties", Latest},
          {"BRX.Group", First},
          {"BRX.CrossPromotionRewards", Latest},
      } {}

// Tracked keys are added first, because AddRules drops a rule whose key is not tracked. What is
// already in the table stays: a configuration that lists BRX.Group again changes neither its type
// nor its rule.
void KeyTable::PrepareDataEntryRules(const CloudPrefsConfig& config) {
    for (const auto& [key, keyConfig] : config.TrackedKeys) {
        if (!_trackedKeys.contains(key)) _trackedKeys[key] = keyConfig;
    }
    AddRules(_combinationRules, config.CombinationRules);
    AddRules(_selectionRules, config.SelectionRules);
}

void KeyTable::AddRules(Rules& rules, const std::vector<KeyComparisonInfo>& added) {
    for (const auto& [key, comparisonType] : added) {
        if (_trackedKeys.contains(key) && !rules.contains(key)) rules[key] = comparisonType;
    }
}

std::vector<std::string> KeyTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_trackedKeys.size());
    for (const auto& [key, config] : _trackedKeys) keys.push_back(key);
    return keys;
}

JsonMap KeyTable::LocalValues() const {
    JsonMap values;
    for (const auto& [key, config] : _trackedKeys) {
        if (Prefs::HasKey(key)) values[key] = OperatorOf(key).GetPrefsUntyped(key);
    }
    return values;
}

// A key with no value here is passed over, so a removal is never sent. A key that the server
// lacks, or holds as another kind, is sent without comparing. With 5 held there and 7 here, 7 goes
// into the changes.
KeyTable::Changes KeyTable::ChangesAgainst(const JsonMap& server, bool resendFirstKeys) const {
    Changes changes;
    // Only the values that differ are read out.
    for (const auto& [key, config] : _trackedKeys) {
        if (!Prefs::HasKey(key)) continue;
        if (const JsonObject* held = server.Find(key); held && OperatorOf(key).IsOfKind(*held)) {
            const ComparisonType* rule = _combinationRules.Find(key);
            // A First key that the server holds stays as it is there, even if it differs here,
            // unless the caller asks for it to be sent again.
            const bool isSettled = !resendFirstKeys && rule && *rule == First;
            if (isSettled || !OperatorOf(key).CheckIfDifferent(key, *held)) continue;
        }
        changes.values[key] = OperatorOf(key).GetPrefsUntyped(key);
        changes.anyPrimary |= _trackedKeys.at(key).updatePriority == Primary;
    }
    return changes;
}

// The first selection key that is not a tie decides, and the rest are not looked at. With levels 4
// and 4 and then scores 10 there and 20 here under Higher, the score decides for the device. A key
// that only the device has also decides for it, and ties throughout leave the device's set in
// place.
bool KeyTable::ServerSetWins(const JsonMap& server) const {
    for (const auto& [key, rule] : _selectionRules) {
        if (const JsonObject* value = server.Find(key)) {
            if (const int winner = OperatorOf(key).CheckIfSuperior(key, *value, rule)) return winner == 1;
        } else if (Prefs::HasKey(key)) {
            return false;
        }
    }
    return false;
}

JsonMap KeyTable::TrackedOf(JsonMap values) const {
    values.erase_if([this](const auto& entry) { return !_trackedKeys.contains(entry.first); });
    return values;
}

// Swaps a text for the device's own shared one where the two are equal, so that long texts are not
// held twice. The values themselves do not change.
void KeyTable::ShareLocalTexts(JsonMap& values) const {
    for (auto& [key, value] : values) {
        const KeyConfig* config = _trackedKeys.Find(key);
        const SharedText* text = value.SharedStringValue();
        if (!config || config->dataType != String || !text || !Prefs::HasKey(key)) continue;
        if (SharedText local = Prefs::GetSharedString(key); local == *text) value = JsonObject(std::move(local));
    }
}

JsonMap KeyTable::LocalTexts() const {
    JsonMap texts;
    for (const auto& [key, config] : _trackedKeys) {
        if (config.dataType == String && Prefs::HasKey(key)) texts[key] = JsonObject(Prefs::GetSharedString(key));
    }
    return texts;
}

// A key that was never confirmed, or has no value here, does not count as unchanged.
bool KeyTable::IsUnchangedHere(const std::string& key, const JsonMap& confirmed) const {
    const JsonObject* held = confirmed.Find(key);
    return held && Prefs::HasKey(key) && !OperatorOf(key).CheckIfDifferent(key, *held);
}

// Compares the copy with the confirmed values alone, not with the device. A selection key that was
// added, dropped or altered counts: level 4 confirmed and 5 in the copy gives true.
bool KeyTable::HasMovedOn(const JsonMap& server, const JsonMap& confirmed) const {
    for (const auto& [key, rule] : _selectionRules) {
        const JsonObject* value = server.Find(key);
        const JsonObject* held = confirmed.Find(key);
        if (value ? !held || held->Value() != value->Value() : held != nullptr) return true;
    }
    return false;
}

// The whole set is taken only if the copy has moved on since it was confirmed and also beats the
// device. Winning alone is not enough, as the device may have changed since against a copy that
// stayed the same.
KeyTable::Winners KeyTable::ServerWinners(const JsonMap& server, const JsonMap& confirmed) const {
    Winners winners{.isWholeSet = HasMovedOn(server, confirmed) && ServerSetWins(server)};
    for (const auto& [key, value] : server) {
        if (_combinationRules.contains(key) || !_trackedKeys.contains(key)) continue;
        // A level is never taken lower than this device's, but with the whole set.
        const bool isCloudsAlone = !_selectionRules.contains(key) && IsUnchangedHere(key, confirmed);
        // Without a win of the whole set, a key outside both rule lists is still taken if the
        // device has not changed it since it was confirmed, as no local change is lost.
        if (!winners.isWholeSet && !isCloudsAlone) continue;
        if (OperatorOf(key).CheckIfSuperior(key, value, Latest) == 1) winners.values[key] = value;
    }
    for (const auto& [key, rule] : _combinationRules) {
        const JsonObject* value = server.Find(key);
        if (!value) continue;
        const JsonObject* held = confirmed.Find(key);
        // Latest favours the server, so a copy that has not changed would undo a change not yet
        // sent. With "a" confirmed, "a" in the copy and "b" here, "b" stays; with "c" in the copy,
        // the rule is applied.
        if (rule == Latest && held && held->Value() == value->Value()) continue;
        if (OperatorOf(key).CheckIfSuperior(key, *value, rule) == 1) winners.values[key] = *value;
    }
    return winners;
}

// The winners are all chosen before the first write, because the rules compare against the
// device's values and a write midway could alter later choices. The result holds what was taken
// over, and is empty if nothing won.
JsonMap KeyTable::Merge(const JsonMap& server, const JsonMap& confirmed) const {
    JsonMap changed = ServerWinners(server, confirmed).values;
    for (const auto& [key, value] : changed) OperatorOf(key).SetPrefsIfDifferent(key, value);
    Prefs::Save();
    return changed;
}

}  // namespace Kleb::Brenic::Tools::Cloud
