#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "phone/kit/module.h"

namespace Phone {

using Json = nlohmann::ordered_json;

/// What every simulated service has in common: its lines in the journal, and its faults. Any thread may use it.
///
/// The setting "fault.SERVICE", or "fault.SERVICE.CALL" for one call alone, is one of:
///
///     none    all is well
///     fail    the service reports a failure in its own way
///     hang    an asynchronous call never answers
///     throw   the call throws a JavaException
class Service {
public:
    static constexpr float kUsualDelay = 0.05f;

    constexpr explicit Service(const char* name) : _name(name) {}

    /// Begins a call from the application: adds it to "journal.jsonl", and throws when it is meant to. The values of
    /// settings whose names end in "key" are masked, and long texts are cut.
    void Enter(const std::string& call, Json args = Json::object()) const;
    /// A journal line and no more, for what the service does by itself.
    void Record(const std::string& call, Json args = Json::object()) const;

    bool Fails(const std::string& call = "") const { return Fault(call) == "fail"; }
    bool Hangs(const std::string& call = "") const { return Fault(call) == "hang"; }

    /// Unless the call hangs, runs `answer` after that many real seconds, also while the application is paused.
    void AnswerOnUiThread(const std::string& call, std::function<void()> answer, float delay = kUsualDelay) const;
    void AnswerOnMainThread(const std::string& call, std::function<void()> answer, float delay = kUsualDelay) const;

private:
    std::string Fault(const std::string& call) const;

    const char* _name;
};

}  // namespace Phone
