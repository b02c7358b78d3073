/*
 * Starts the check of the user's id and holds the event through which its outcome is told.
 */
#include "brenic/tools/cloud/user_identification.h"

namespace Kleb::Brenic::Tools {

void UserIdentification::Init() {
    // Added before the check starts, so that even an outcome reported during CheckID ends the
    // request.
    AddUserIDListener([](const std::string&, bool) { Instance().EndRequest(); });
    Instance().CheckID();
    Instance().SetAuthTracker();
}

Event<const std::string&, bool>& UserIdentification::OnUserIDSet() {
    // A local type gives this event a static slot apart from others with the same signature.
    struct Listeners : Event<const std::string&, bool> {};
    return Static<Listeners>();
}

}  // namespace Kleb::Brenic::Tools
