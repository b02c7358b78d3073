#pragma once

#include <string>
#include <vector>

#include "engine/time/sequence.h"
#include "plix/plix.h"

namespace Plix {

struct ProblematicIndexDetail {
    std::string indexNumber;
    /// The name of an IndexProblems, or the tester's own words.
    std::string problem;
};

/// A tester's verdict on a level, as the QA server takes it.
struct LevelTestingReport {
    std::string gameName;
    std::string levelOrder;
    std::string levelId;
    std::string gameMode;
    std::string levelList;
    std::string tester;
    std::string levelScore;
    std::string levelComment;
    std::vector<ProblematicIndexDetail> problematicIndexesDetails;
    std::string levelStatus = "To Do";

    std::string ToJson() const;
    /// The file name for a picture that is taken now.
    std::string PictureName() const;
};

/// Posts the report with its picture, once, and logs how that went.
Sequence Upload(LevelTestingReport report, std::string screenshotPath);

}  // namespace Plix
