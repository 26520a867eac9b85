#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace StageBuilder {

// The template of one stage (1..STAGE_COUNT) as the file holds it, ending in a newline.
std::string StageTemplateText(int stageId);
// The stage table as the file holds it; written from the same plan as the templates.
std::string StageTableText();

// `stage-builder stages --out DIR`: writes DIR/Ingame/StageMesh/StageMesh_001.json ... _066.json
// and DIR/Common/Data/StageData/StageData.csv (DIR is the assets folder). Returns the exit code.
int RunStagesCommand(const std::string& outDir);

}  // namespace StageBuilder
