#pragma once

#include "tavix/example/example_pools.h"
#include "tavix/servicelocator/context_extensions.h"

// Services that get their dependencies in every way there is, and a chain of events. They are driven from the keyboard.
namespace Kleb::Tavix::Example {

struct ExampleFirstEventClass : ServiceLocator::Event {};
struct ExampleSecondEventClass : ServiceLocator::Event {};
struct ExampleThirdEventClass : ServiceLocator::Event {};

struct IExampleInterface {
    virtual ~IExampleInterface() = default;
    virtual void Log(const std::string& additional) = 0;
};

/// Answers the first event with the second, and that with the third. Each waits until the one before is delivered.
class ExampleClass : public IInitializable {
public:
    ExampleClass();
    void Initialize() override;

private:
    void EventFiredFirst();
    void EventFiredSecond();
    void EventFiredFirstDeadEnd();
    void EventFiredSecondDeadEnd();
    void EventFiredThirdDeadEnd();
};

class ExampleMonoClass;

class ExampleInitializableClass : public IInitializable, public IExampleInterface {
public:
    ExampleInitializableClass(const std::string& a, int b);
    void Initialize() override;
    void Log(const std::string& additional) override;

private:
    Ref<ExampleMonoClass> _monoClass;
    float _value = 0;
};

/// Return sends the first event; X takes a plain object from a pool, and C gives one back.
class ExampleMonoInitializableClass : public Component, public IInitializable {
public:
    static void Describe(Descriptor<ExampleMonoInitializableClass>& type) {
        type.Resolve(&ExampleMonoInitializableClass::_interface)
            .Resolve(&ExampleMonoInitializableClass::_poolableClassPool);
    }
    void Initialize() override;

protected:
    void Update() override;

private:
    IExampleInterface* _interface = nullptr;
    ExamplePoolableClassPool* _poolableClassPool = nullptr;
    std::vector<std::shared_ptr<ExamplePoolableClass>> _poolInstances;
};

/// Escape sends the first event; S takes a component from a pool, and D gives one back.
class ExampleMonoClass : public Component, public IInitializable {
public:
    static void Describe(Descriptor<ExampleMonoClass>& type) {
        type.Resolve(&ExampleMonoClass::_monoPoolableClassPool)
            .Resolve(&ExampleMonoClass::_monoInitializableClass)
            .Resolve(&ExampleMonoClass::_lazyInitializableClass);
    }
    void Initialize() override;

protected:
    void Update() override;

private:
    ExampleMonoPoolableClassPool* _monoPoolableClassPool = nullptr;
    Ref<ExampleMonoInitializableClass> _monoInitializableClass;
    ServiceLocator::Lazy<ExampleInitializableClass> _lazyInitializableClass;
    std::vector<Ref<ExampleMonoPoolableClass>> _poolInstances;
};

}  // namespace Kleb::Tavix::Example
