#pragma once

#include <map>
#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {

/// Hands the links that open or reach the application to listeners. A link is held for ten minutes, and a listener that
/// is added meanwhile gets it at once. Plain listeners are dropped when a scene unloads.
class DeeplinkManager {
public:
    using Parameters = std::map<std::string, std::string>;
    using TextListener = Delegate<const std::string&>;
    using DataListener = Delegate<const Parameters&>;

    static void Init();
    static void OnDeeplinkActivated(const std::string& url);
    /// "scheme://a/b?x=1" gives {"path": "a/b", "x": "1"}. Nothing is decoded.
    static Parameters ParseAbsoluteURL(std::string_view url);

    static void AddListener(TextListener listener);
    static void AddListener(DataListener listener);
    static void AddPersistentListener(TextListener listener);
    static void AddPersistentListener(DataListener listener);
    static void RemoveListener(const TextListener& listener);
    static void RemoveListener(const DataListener& listener);
    static void RemovePersistentListener(const TextListener& listener);
    static void RemovePersistentListener(const DataListener& listener);

private:
    static void CheckStoreEvent(const Parameters& parameters);
};

}  // namespace Kleb::Brenic::Tools
