#include "phone/kit/java_stub.h"

#include "engine/core/format.h"
#include "phone/kit/class_registry.h"

namespace Phone {
namespace {

struct ToJson {
    Json operator()(const auto& plain) const { return plain; }
    Json operator()(const Bytes& bytes) const { return Format("<{} bytes>", bytes.size()); }
    Json operator()(const JavaObject& object) const {
        return object ? Json("<" + object.Peer().ClassName() + ">") : Json();
    }
};

}  // namespace

class JavaStub::Peer : public JavaPeer {
public:
    Peer(Service service, std::string className) : _service(service), _className(std::move(className)) {}

    std::string ClassName() const override { return _className; }

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        Json described = Json::array();
        for (const JavaValue& arg : args) described.push_back(std::visit(ToJson(), arg.Value()));
        _service.Enter(method, std::move(described));

        const auto found = methods.find(method);
        if (found == methods.end())
            throw JavaException(Format("java.lang.NoSuchMethodError: {}.{}", _className, method));
        return found->second(args);
    }

    JavaValue Field(const std::string& name) override {
        const auto found = fields.find(name);
        return found == fields.end() ? JavaPeer::Field(name) : found->second();
    }

    std::map<std::string, Function> methods;
    std::map<std::string, std::function<JavaValue()>> fields;

private:
    Service _service;
    std::string _className;
};

JavaStub::JavaStub(Service service, std::string className)
    : _peer(std::make_shared<Peer>(service, std::move(className))) {}

JavaStub& JavaStub::AddMethod(const std::string& name, Function function) {
    _peer->methods[name] = std::move(function);
    return *this;
}

JavaStub& JavaStub::Accepts(std::initializer_list<const char*> names) {
    for (const char* name : names) Returns(name, {});
    return *this;
}

JavaStub& JavaStub::Returns(const std::string& name, JavaValue value) {
    return Method(name, [value] { return value; });
}

JavaStub& JavaStub::Field(const std::string& name, std::function<JavaValue()> read) {
    _peer->fields[name] = std::move(read);
    return *this;
}

JavaStub& JavaStub::Constant(const std::string& name, JavaValue value) {
    return Field(name, [value] { return value; });
}

JavaObject JavaStub::Object() const { return JavaObject(_peer); }
void JavaStub::Register() const { ClassRegistry::Add(Object()); }

}  // namespace Phone
