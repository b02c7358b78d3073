#pragma once

#include <string>

#include "server/services.h"

namespace Server {

/// The delay and the fault that the settings ask of one request.
class Mischief {
public:
    Mischief(const Service& service, const Exchange& exchange);

    /// In seconds; infinite for a stall.
    double Delay() const { return _delay; }
    /// Has the service answer and spoils the result, or answers in its place so that nothing is stored. A client on a
    /// virtual clock is told the rate of the body instead of being held to it.
    void Answer(Exchange& exchange, bool reportsDelays) const;

private:
    const Service& _service;
    std::string _fault;
    std::string _retryAfter;
    /// Bytes a second; 0 for as fast as it goes.
    double _rate = 0;
    double _delay = 0;
};

}  // namespace Server
