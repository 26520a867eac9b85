#pragma once
// The section progress bar: one cell per section of the stage (the last one the boss's when the stage
// has a boss), lit up to the current section, with present boxes on the sections whose clear will
// fill the present box, predicted from the play data when the stage starts.
#include <string>
#include <string_view>
#include <vector>

#include "meta/SectionProgressBossView.h"
#include "meta/SectionProgressTriangleView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class CommonData;

class SectionProgressView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SectionProgressView";
  // Canvas units of the plate behind the cells beyond the first and the last of them.
  static constexpr float PLATE_MARGIN = 14.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Rebuilds the cells; earlier ones go.
  void Initialize(int currSectionId, int sectionNumber, bool existsBoss, const CommonData& commonData);
  void RefreshProgress(int currSectionId);

  int SectionNumber() const { return _sectionNumber; }
  bool ExistsBoss() const { return _existsBoss; }
  const std::vector<Platform::Ref<SectionProgressTriangleView>>& TriangleViewInstances() const {
    return _triangleViewInstances;
  }
  SectionProgressBossView* BossViewInstance() const { return _bossViewInstance.Get(); }

 private:
  template <class View>
  View* MakeCell(const std::string& resourcePath);
  void ClearCells();
  void FitPlateToCells(int cellCount);

  // Node templates (resource paths) of a section cell and of the boss cell.
  std::string _triangleView;
  std::string _bossView;
  int _sectionNumber = 0;
  bool _existsBoss = false;
  std::vector<Platform::Ref<SectionProgressTriangleView>> _triangleViewInstances;
  Platform::Ref<SectionProgressBossView> _bossViewInstance;
};

}  // namespace Project
