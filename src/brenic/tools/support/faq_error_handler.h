#pragma once

#include <exception>

#include "brenic/brenic.h"
#include "engine/core/ref.h"

namespace Kleb::Brenic::Tools {

class FaqController;

/// The one error path of the help center.
class FaqErrorHandler {
public:
    FaqErrorHandler();
    explicit FaqErrorHandler(FaqController* controller);

    /// Shows the error panel. When even that fails, composes the support mail and closes the help center.
    void HandleError() const;

    /// Runs `work`, and takes the error path when it throws.
    void Guard(const auto& work) const {
        try {
            work();
        } catch (const std::exception& error) {
            HandleFailure(error);
        }
    }

private:
    void HandleFailure(const std::exception& error) const;

    Ref<FaqController> _faqController;
};

}  // namespace Kleb::Brenic::Tools
