#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "plix/plix.h"

// The kinds of property that UserData is made of. Call one to read it and use Set to write it. None holds a value:
// each read and write goes to the preference store, and an absent or malformed entry reads as the default.
namespace Plix {

struct SavedInt {
    std::string_view key;
    int fallback = 0;
    void (*afterSet)(int value) = nullptr;

    int operator()() const;
    void Set(int value) const;
    void Add(int amount) const;
};

/// Stored as 1 or 0; anything but 1 is false.
struct SavedBool {
    std::string_view key;
    bool fallback = false;

    bool operator()() const;
    void Set(bool value) const;
};

struct SavedText {
    std::string_view key;
    std::string_view fallback;

    std::string operator()() const;
    void Set(std::string_view value) const;
};

/// The default is the start of the calendar.
struct SavedDate {
    std::string_view key;
    /// Keeps the first date that it is given.
    bool writeOnce = false;

    DateTime operator()() const;
    void Set(DateTime value) const;
};

/// A running average, in seconds.
struct SavedAverage {
    std::string_view key;
    void (*AddSample)(float seconds);

    float operator()() const;
};

/// A property with an encoding of its own.
template <class T>
struct SavedCustom {
    T (*get)();
    void (*Set)(const T& value);

    T operator()() const { return get(); }
};

/// Lists are stored joined by commas. One with a piece that is no number reads as empty.
std::vector<int> ReadIntList(std::string_view key);
void WriteIntList(std::string_view key, const std::vector<int>& values);

}  // namespace Plix
