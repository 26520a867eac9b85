#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace StageBuilder {

// The template of one stage (1..STAGE_COUNT) as JSON text without layout, ending in a newline.
std::string StageTemplateText(int stageId);
// The stage's file under the assets folder, and its bytes: the text packed with gzip (the resource
// loader unpacks it; `gzip -dc` shows it), a twentieth of the indented text.
std::string StageFileName(int stageId);
std::string StageFileBytes(int stageId);
// The stage table as the file holds it; written from the same plan as the templates.
std::string StageTableText();

// `stage-builder stages --out DIR`: writes DIR/Ingame/StageMesh/StageMesh_001.json.gz ... _066.json.gz
// and DIR/Common/Data/StageData/StageData.csv (DIR is the assets folder). Returns the exit code.
int RunStagesCommand(const std::string& outDir);

}  // namespace StageBuilder
