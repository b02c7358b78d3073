#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::GameData {

/// Sends "progressive_report", on storage and use, at the levels that BrenicData lists.
class ProgressiveReportLogger {
public:
    static void Init();

private:
    static void OnProgressAction(int progress);
    static void LogSummary();
};

}  // namespace Kleb::Brenic::GameData
