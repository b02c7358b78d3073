#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Tools {

/// "FaqPanel" and the templates of its rows.
void RegisterFaqTemplates();
/// "ForceUpdateImmediate".
void RegisterUpdateTemplate();
/// "CrossPromotionList" and its row.
void RegisterCrossPromotionTemplates();

inline void RegisterToolTemplates() {
    RegisterFaqTemplates();
    RegisterUpdateTemplate();
    RegisterCrossPromotionTemplates();
}

}  // namespace Kleb::Brenic::Tools
