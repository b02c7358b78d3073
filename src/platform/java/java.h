#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/strings.h"
#include "platform/provider.h"

// The bridge to the device's Java side. Any thread may use it.
//
//     const JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", text);
//     JavaObject::New("android.content.Intent", action, uri).Call("setFlags", kNewTask);
namespace Platform {

/// A missing class, method or field, a value of the wrong type, a call on null, or what Java itself threw.
struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JavaValue;
using JavaArgs = std::vector<JavaValue>;

/// What stands behind a handle.
class JavaPeer {
public:
    virtual ~JavaPeer() = default;
    virtual std::string ClassName() const = 0;
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue Field(const std::string& name);
};

/// A handle to a Java object, or null. The object is released with its last handle.
class JavaObject {
public:
    using Handler = std::function<void(const std::string& method, const JavaArgs& args)>;

    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaPeer> peer) : _peer(std::move(peer)) {}

    template <class... Args>
    static JavaObject New(const std::string& className, Args&&... args);
    /// An object that implements the interface by handing each call to `handler`, on the thread that Java calls from.
    static JavaObject Proxy(std::string interfaceName, Handler handler);
    static JavaObject Runnable(std::function<void()> run);

    /// The result may be bool, int, std::int64_t, float, double, std::string, Bytes, JavaObject or JavaValue. An
    /// argument handed over as a temporary is moved into the call rather than copied, so that a large text is not held
    /// again.
    template <class Result = void, class... Args>
    Result Call(const std::string& method, Args&&... args) const;
    template <class Result>
    Result Get(const std::string& field) const;

    explicit operator bool() const { return _peer != nullptr; }
    /// Throws for null.
    JavaPeer& Peer() const;

private:
    std::shared_ptr<JavaPeer> _peer;
};

/// An argument or a result.
class JavaValue {
public:
    using Variant = std::variant<std::nullptr_t, bool, int, std::int64_t, float, double, std::string, Bytes,
                                 std::vector<int>, JavaObject>;

    JavaValue() = default;
    template <class T>
        requires(!std::same_as<T, JavaValue> && std::convertible_to<T, Variant>)
    JavaValue(T value) : _value(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(_value); }
    const Variant& Value() const { return _value; }

    /// Null reads as an empty text, array or handle. Any other difference of type throws.
    template <class T>
    T As() const {
        if constexpr (std::same_as<T, JavaValue>) {
            return *this;
        } else if constexpr (!std::is_void_v<T>) {
            if (const T* value = std::get_if<T>(&_value)) return *value;
            if (std::is_class_v<T> && IsNull()) return T();
            throw JavaException("java.lang.ClassCastException");
        }
    }

private:
    Variant _value;
};

/// The host's Java side.
class JavaRuntime : public Provided<JavaRuntime> {
public:
    /// The method of a class that makes an instance.
    static constexpr const char* kConstructor = "<init>";
    /// The class whose static field "currentActivity" holds the activity that shows the game.
    static constexpr const char* kPlayerClass = "com.kleb.player.Player";

    /// An object whose methods and fields are the static ones of the class. Throws when there is no such class.
    virtual JavaObject FindClass(const std::string& name) = 0;
};

/// A handle to a Java class. Making one throws when there is no such class.
class JavaClass {
public:
    explicit JavaClass(const std::string& name);

    template <class Result = void, class... Args>
    Result CallStatic(const std::string& method, Args&&... args) const {
        return _statics.Call<Result>(method, std::forward<Args>(args)...);
    }
    template <class Result>
    Result GetStatic(const std::string& field) const {
        return _statics.Get<Result>(field);
    }

private:
    JavaObject _statics;
};

template <class... Args>
JavaObject JavaObject::New(const std::string& className, Args&&... args) {
    return JavaClass(className).CallStatic<JavaObject>(JavaRuntime::kConstructor, std::forward<Args>(args)...);
}

template <class Result, class... Args>
Result JavaObject::Call(const std::string& method, Args&&... args) const {
    // Each argument is made in its place: a list written out in braces would copy every value once more.
    JavaArgs values;
    values.reserve(sizeof...(Args));
    (values.emplace_back(std::forward<Args>(args)), ...);
    return JavaObject(*this).Peer().Invoke(method, values).template As<Result>();
}

template <class Result>
Result JavaObject::Get(const std::string& field) const {
    return Peer().Field(field).As<Result>();
}

}  // namespace Platform
