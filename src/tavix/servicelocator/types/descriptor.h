#pragma once

#include "engine/core/ref.h"
#include "tavix/servicelocator/buses/payloads.h"
#include "tavix/servicelocator/types/type_info.h"
#include "tavix/servicelocator/types/value_text.h"

namespace Kleb::Tavix::ServiceLocator {

/// The service of that type as seen from the context, or ServiceNotFoundException.
void* ResolveFrom(Context& context, TypeKey type);
Ref<Context> RefTo(Context& context);

template <class T>
class Descriptor;

/// A dependency that is looked up when it is first used. A failed look-up throws, and is tried again the next time.
template <class T>
class Lazy {
public:
    T& Value() const {
        if (!_value) _value = static_cast<T*>(ResolveFrom(*callerContext, typeid(T)));
        return *_value;
    }
    operator T&() const { return Value(); }
    T* operator->() const { return &Value(); }

private:
    template <class>
    friend class Descriptor;

    Ref<Context> callerContext;
    mutable T* _value = nullptr;
};

/// The description of a class, made on first use. A class that is only met through a pointer to its base, or as a
/// component in a context's hierarchy, must have been named in a call to this before.
template <class T>
const TypeInfo& TypeOf();

/// How a class tells the framework what to inject and what to show in the admin panel:
///
///     static void Describe(Descriptor<Shop>& shop) {
///         shop.Base<Screen>().Resolve(&Shop::_wallet).AdminValue("Shop/Discount", &Shop::_discount);
///     }
///
/// A class without its own Describe has that of its base.
template <class T>
class Descriptor {
public:
    /// A base with a description of its own, or a marker interface of a payload.
    template <class B>
    Descriptor& Base() {
        _info.bases.push_back(
            {&TypeOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
        return *this;
    }

    /// The field may be a pointer, a Ref, a Lazy, or a value that is copied. None of them owns the service.
    template <class Field>
    Descriptor& Resolve(Field T::* field) {
        const auto inject = [field](void* self, Context& context) { Inject(static_cast<T*>(self)->*field, context); };
        _info.resolvingFields.push_back({typeid(Field), inject});
        return *this;
    }

    template <class V>
    Descriptor& AdminValue(std::string path, V T::* field, std::vector<std::type_identity_t<V>> choices = {}) {
        return AddValue<V>(std::move(path), field, [field](T* self, V value) { self->*field = value; }, choices);
    }

    template <class V, class Setter>
        requires std::is_member_function_pointer_v<Setter>
    Descriptor& AdminValue(std::string path, V (T::*get)() const, Setter set,
                           std::vector<std::decay_t<V>> choices = {}) {
        return AddValue<std::decay_t<V>>(std::move(path), get, set, choices);
    }

    /// An argument of an admin method, under the name of its parameter.
    template <class V>
    struct Argument {
        std::string name;
        V value;
    };

    /// A method may be listed several times, with other paths and arguments.
    template <class R, class... Parameters>
    Descriptor& AdminMethod(std::string path, R (T::*method)(Parameters...),
                            Argument<std::decay_t<Parameters>>... arguments) {
        const auto call = [=](void* self) -> std::optional<std::string> {
            const auto invoke = [&] { return (static_cast<T*>(self)->*method)(arguments.value...); };
            if constexpr (requires { ToText(invoke()); }) return ToText(invoke());
            invoke();
            return std::nullopt;
        };
        _info.adminMethods.push_back({std::move(path), {ToText(arguments.value)...}, {arguments.name...}, call});
        return *this;
    }

private:
    friend const TypeInfo& TypeOf<T>();

    template <class S>
    static void Inject(S& value, Context& context) {
        value = *static_cast<S*>(ResolveFrom(context, typeid(S)));
    }
    template <class S>
    static void Inject(S*& pointer, Context& context) {
        pointer = static_cast<S*>(ResolveFrom(context, typeid(S)));
    }
    template <class S>
    static void Inject(Ref<S>& reference, Context& context) {
        reference = static_cast<S*>(ResolveFrom(context, typeid(S)));
    }
    template <class S>
    static void Inject(Lazy<S>& handle, Context& context) {
        handle = {};
        handle.callerContext = RefTo(context);
    }

    template <class V>
    Descriptor& AddValue(std::string path, auto get, auto set, const std::vector<V>& choices) {
        using Kind = AdminValueAttribute::Kind;
        AdminValueAttribute& value = _info.adminValues.emplace_back();
        value.Path = std::move(path);
        value.get = [get](void* self) { return ToText(std::invoke(get, static_cast<T*>(self))); };
        value.set = [set](void* self, const std::string& text) {
            std::invoke(set, static_cast<T*>(self), Convert<V>(text));
        };
        value.kind = NamedEnum<V>              ? Kind::Enumeration
                     : std::is_same_v<V, bool> ? Kind::Bool
                     : std::is_integral_v<V>   ? Kind::Integer
                                               : Kind::Text;
        if constexpr (NamedEnum<V>) value.enumerationNames = NamesByUnsignedValue<V>();
        if (!choices.empty()) value.Choices.emplace();
        for (const V& choice : choices) value.Choices->push_back(ToText(choice));
        return *this;
    }

    template <class Described>
    void Fill(void (*describe)(Descriptor<Described>&)) {
        if constexpr (std::is_same_v<Described, T>) {
            describe(*this);
        } else {
            Base<Described>();
        }
    }

    TypeInfo _info{.key = typeid(T), .markerOf = MarkerRootOf<T>()};
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        if constexpr (requires { &T::Describe; }) {
            Descriptor<T> descriptor;
            descriptor.Fill(&T::Describe);
            return TypeInfo::Publish(std::move(descriptor._info));
        } else {
            return TypeInfo::Publish({.key = typeid(T), .markerOf = MarkerRootOf<T>()});
        }
    }();
    return info;
}

}  // namespace Kleb::Tavix::ServiceLocator
