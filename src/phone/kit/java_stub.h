#pragma once

#include <map>
#include <memory>

#include "phone/kit/service.h"
#include "platform/java/java.h"

namespace Phone {

/// Builds a simulated Java object, or the static side of a class, out of lambdas. Each call of a method enters the
/// service, so it is journalled with its arguments and can be made to throw.
///
///     JavaStub(kHaptics, "com.example.Buzzer")
///         .Constant("SHORT", 1)
///         .Method("isSupported", [] { return true; })
///         .Constructor([](const JavaArgs&) { return JavaStub(kHaptics,
///         "com.example.Buzzer").Accepts({"buzz"}).Object(); }) .Register();
///
/// A lambda takes nothing or `const JavaArgs&`, and returns nothing or whatever a JavaValue can hold. It runs on the
/// caller's thread.
class JavaStub {
public:
    using Function = std::function<JavaValue(const JavaArgs&)>;

    JavaStub(Service service, std::string className);

    template <class F>
    JavaStub& Method(const std::string& name, F function) {
        return AddMethod(name, Wrap(std::move(function)));
    }
    template <class F>
    JavaStub& Constructor(F function) {
        return Method(JavaRuntime::kConstructor, std::move(function));
    }
    /// Methods whose only effect is their journal line.
    JavaStub& Accepts(std::initializer_list<const char*> names);
    /// A method that always gives the same.
    JavaStub& Returns(const std::string& name, JavaValue value);

    /// A field that is worked out at each read.
    JavaStub& Field(const std::string& name, std::function<JavaValue()> read);
    JavaStub& Constant(const std::string& name, JavaValue value);

    JavaObject Object() const;
    /// Makes this the class of its name.
    void Register() const;

private:
    class Peer;

    template <class F>
    static Function Wrap(F function) {
        if constexpr (std::is_invocable_v<F&>) {
            return Wrap([function](const JavaArgs&) { return function(); });
        } else if constexpr (std::is_void_v<std::invoke_result_t<F&, const JavaArgs&>>) {
            return [function](const JavaArgs& args) { return function(args), JavaValue(); };
        } else {
            return function;
        }
    }
    JavaStub& AddMethod(const std::string& name, Function function);

    std::shared_ptr<Peer> _peer;
};

}  // namespace Phone
