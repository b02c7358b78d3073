/*
 * Holds the parts of the Java bridge that are not templates: proxies that hand Java's calls to a
 * C++ function, and the checks that turn a null handle, an unknown field or an absent runtime into
 * a JavaException.
 */
#include "platform/java/java.h"

namespace Platform {
namespace {

class ProxyPeer : public JavaPeer {
public:
    ProxyPeer(std::string interfaceName, JavaObject::Handler handler)
        : _interfaceName(std::move(interfaceName)), _handler(std::move(handler)) {}

    std::string ClassName() const override { return _interfaceName; }
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        _handler(method, args);
        // The handler returns nothing, so each call yields null. A caller asking for text gets an
        // empty one, but asking for a bool or int throws.
        return {};
    }

private:
    std::string _interfaceName;
    JavaObject::Handler _handler;
};

}  // namespace

// Applies to peers that do not override it, such as ProxyPeer.
JavaValue JavaPeer::Field(const std::string& name) {
    throw JavaException("java.lang.NoSuchFieldError: " + ClassName() + "." + name);
}

JavaObject JavaObject::Proxy(std::string interfaceName, Handler handler) {
    return JavaObject(std::make_shared<ProxyPeer>(std::move(interfaceName), std::move(handler)));
}

JavaObject JavaObject::Runnable(std::function<void()> run) {
    // The method's name is ignored, so any call on the object runs the function.
    return Proxy("java.lang.Runnable", [run = std::move(run)](const std::string&, const JavaArgs&) { run(); });
}

JavaPeer& JavaObject::Peer() const {
    if (!_peer) throw JavaException("java.lang.NullPointerException");
    return *_peer;
}

JavaClass::JavaClass(const std::string& name) {
    // Checked first because Get() would throw std::logic_error, which a handler for JavaException
    // does not catch.
    if (!JavaRuntime::Find()) throw JavaException("java.lang.ClassNotFoundException: " + name);
    _statics = JavaRuntime::Get().FindClass(name);
}

}  // namespace Platform
