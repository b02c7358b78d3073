#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Tools::Internal {

/// A native view over the bottom strip of the screen. It has no facade: ask ReflectionHelper for one.
class BaseBottomAreaBlocker {
public:
    virtual ~BaseBottomAreaBlocker() = default;
    /// The height is in pixels. Does nothing while a view exists; the others do nothing while none does.
    virtual void Create(int height) = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class BottomAreaBlockerPlaceholder : public BaseBottomAreaBlocker {
public:
    void Create(int) override {}
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
};

}  // namespace Kleb::Brenic::Tools::Internal
