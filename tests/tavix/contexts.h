/*
 * Gives the container tests a running engine, contexts made from a function, and a string to
 * record calls in. A test passes its registrations to Started, which wraps them in an installer,
 * sets the parent and initialises the context.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "support/running_engine.h"
#include "tavix/servicelocator/context_extensions.h"

namespace Testing {

/// The engine without the application framework, and a short way to make contexts.
class Contexts : public RunningEngine {
protected:
    using Context = Kleb::Tavix::ServiceLocator::Context;
    using Install = std::function<void(Context&)>;

    // Runs while notes still exists, since a destructor's body comes before its members are
    // destroyed, and the actions made by Note write there.
    ~Contexts() override { RestartEngine(); }

    // Only adds the installer and does not initialise, so templates can use it too.
    static Context& AddContext(Engine::SceneObject* object, Install install) {
        auto* context = object->AddComponent<Context>();
        context->AddInstaller(std::make_shared<FunctionInstaller>(std::move(install)));
        return *context;
    }

    static Context& Started(Install install, Context* parent = nullptr) {
        Context& context = AddContext(Engine::SceneObject::Create("Context"), std::move(install));
        // The parent, which may be null, is set before Initialize.
        context.Register(parent);
        context.Initialize();
        return context;
    }

    /// The message of what `work` throws.
    static std::string ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }

    Engine::Action Note(std::string text) {
        // Copies the text but keeps a pointer to the fixture, so the action must not be called
        // after it is gone.
        return [this, text] { notes += text; };
    }

    std::string notes;

private:
    struct FunctionInstaller : Kleb::Tavix::ServiceLocator::ScriptableObjectInstaller {
        explicit FunctionInstaller(Contexts::Install function) : install(std::move(function)) {}
        void Install(Context& context) override { install(context); }
        // Qualified because the method Install hides the alias of that name here.
        Contexts::Install install;
    };
};

}  // namespace Testing
