/*
 * Lets a sequence on another component wait before a view is opened. Describe names the field to
 * resolve, which must hold that component by the time Initialize runs, since Initialize calls
 * StartSequence through it. The factory doubles as the source of views.
 */
#pragma once

#include "tavix/example/example_services.h"
#include "tavix/servicelocator/factory/factory.h"
#include "tavix/view/view_controller.h"

// A view, where it comes from, and the controller that opens it.
namespace Kleb::Tavix::Example {

class ExampleView : public Component {
public:
    void Initialize() {}
};

class ExampleViewFactory : public Factory::ObjectFactory<ExampleView>, public View::IViewSource<ExampleView> {
public:
    // Names the base explicitly, as an unqualified Spawn would call this override again without
    // end.
    Ref<ExampleView> Spawn(SceneObject* parent) override { return ObjectFactory::Spawn(parent); }
    // Destroys the object that carries the view, not just the view component.
    void Despawn(Ref<ExampleView> view) override { view->Object()->Destroy(); }
};

/// Opens its view ten seconds after the scene has started.
class ExampleViewController : public View::ViewController<ExampleView>, public IInitializable {
public:
    static void Describe(Descriptor<ExampleViewController>& type) {
        type.Base<ViewController>().Resolve(&ExampleViewController::exampleMonoInitializableClass);
    }

    void Initialize() override { exampleMonoInitializableClass->StartSequence(OpenLater()); }

protected:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return true; }
    void Build() override {}

private:
    static constexpr float kDelay = 10;

    Sequence OpenLater() {
        co_await WaitForSeconds(kDelay);
        Open(false, 0);
    }

    Ref<ExampleMonoInitializableClass> exampleMonoInitializableClass;
};

}  // namespace Kleb::Tavix::Example
