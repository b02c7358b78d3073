/*
 * Shows a pool of plain objects made from an int and a pool of components. The plain pool says
 * itself how to make and reuse an object, while the component pool adds nothing to its base. The
 * hooks only log, so the console shows when a pool makes, hands out or takes back an object.
 */
#pragma once

#include "tavix/servicelocator/pool/pool.h"

// A pool of plain objects and a pool of components.
namespace Kleb::Tavix::Example {

using ServiceLocator::Descriptor;
using ServiceLocator::IInitializable;

class ExamplePoolableClass : public IInitializable, public Pool::ISpawnable, public Pool::IDespawnable {
public:
    explicit ExamplePoolableClass(int initial) : value(initial) {
        Console::Log(Format("poolable object value set to {}", value));
    }

    void Initialize() override { Console::Log("created poolable object"); }
    void OnSpawn() override { Console::Log("spawned poolable object"); }
    void OnDespawn() override { Console::Log("despawned poolable object"); }

    int value;
};

class ExamplePoolableClassPool : public Pool::ClassPool<ExamplePoolableClass, int> {
protected:
    std::shared_ptr<ExamplePoolableClass> Create(int model) override {
        return std::make_shared<ExamplePoolableClass>(model);
    }

    // Gets an object that exists already, so no constructor runs and the model must be written
    // here, or value would keep the old one: made with 3 and recreated with 7, an object ends at
    // 7.
    void Recreate(const std::shared_ptr<ExamplePoolableClass>& object, int model) override {
        object->value = model;
        Console::Log(Format("changed poolable object model value to: {}", model));
    }
};

class ExampleMonoPoolableClass : public Component,
                                 public IInitializable,
                                 public Pool::ISpawnable,
                                 public Pool::IDespawnable {
public:
    void Initialize() override { Console::Log("created poolable mono object"); }
    void OnSpawn() override { Console::Log("spawned poolable mono object"); }
    void OnDespawn() override { Console::Log("despawned poolable mono object"); }
};

// Empty, but it gives the pool a type of its own to be registered and resolved by; the template is
// passed at registration.
class ExampleMonoPoolableClassPool : public Pool::ObjectPool<ExampleMonoPoolableClass> {};

}  // namespace Kleb::Tavix::Example
