#pragma once

#include "tavix/servicelocator/types/instance.h"
#include "tavix/view/view_operator.h"
#include "tavix/view/viewer.h"

namespace Kleb::Tavix::View {

/// Where a controller gets its views: usually an object factory or pool, registered with `To<IViewSource<V>>()`.
template <class V>
struct IViewSource {
    virtual ~IViewSource() = default;
    virtual Ref<V> Spawn(SceneObject* parent) = 0;
    virtual void Despawn(Ref<V> view) = 0;
};

/// The part of a view controller that does not depend on the class of its view.
class BaseViewController {
public:
    static void Describe(ServiceLocator::Descriptor<BaseViewController>& type) {
        type.Resolve(&BaseViewController::viewer);
    }
    virtual ~BaseViewController() = default;

    // Both do nothing while the view is waiting, opening, open or closing.
    /// Unless it is on top, the view waits its turn; a smaller priority goes first.
    void Open(bool isOnTop, int priority);
    /// Opens at once inside an open view, and closes with it. Throws when that view is closed.
    void Open(BaseViewController& parentViewController, SceneObject* parentTransform);
    void Close();

    /// From the start of the opening to the end of the closing.
    bool isOpen() const { return _isOpen; }
    /// The heights that the safe area leaves free, in the viewer's units; 0 without one.
    float topSafeAreaHeight() const;
    float bottomSafeAreaHeight() const;

protected:
    virtual bool hasSafeArea() const = 0;
    virtual bool hasFade() const = 0;
    /// Whether the safe area leaves room for the banner.
    virtual bool affectedByBanner() const = 0;
    /// Sets up each new view and its operator.
    virtual void Build() = 0;

    Ref<Viewer> viewer;
    Ref<SceneObject> safeAreaRect;
    /// Null while the view is closed.
    std::shared_ptr<ViewOperator> viewOperator;

private:
    virtual void SpawnView(SceneObject* parent) = 0;
    virtual void DespawnView() = 0;

    void Prepare(SceneObject* parent);
    SceneObject* CreateSafeArea();
    void Reset();

    /// Owns the controller's listeners, so that they end with it.
    Tracked _lifetime;
    bool _isOpen = false;
    /// While the view is a child of another: the parent's operator.
    std::weak_ptr<ViewOperator> _parentOperator;
};

/// A service that shows one view of class V at a time.
template <class V>
class ViewController : public BaseViewController {
public:
    static void Describe(ServiceLocator::Descriptor<ViewController>& type) {
        type.template Base<BaseViewController>().Resolve(&ViewController::_source);
    }

protected:
    Ref<V> view;

private:
    void SpawnView(SceneObject* parent) final { view = _source->Spawn(parent); }
    void DespawnView() final {
        if (view) _source->Despawn(view);
        view = nullptr;
    }

    IViewSource<V>* _source = nullptr;
};

}  // namespace Kleb::Tavix::View
