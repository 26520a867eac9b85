#pragma once
// A picture on the interface: a sprite from an atlas, or a plain colour rectangle when it has none.
// Simple images stretch the sprite over the rectangle, sliced ones keep the sprite's nine-slice
// border at its size, filled ones show only the fillAmount part (gauges, count-downs, timers).
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIMeshBuilder.h"

namespace Platform::UI {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Where the fill starts. Horizontal: Left, Right; vertical: Bottom, Top; radial: Bottom, Right, Top, Left.
namespace FillOrigin {
constexpr int LEFT = 0, RIGHT = 1;
constexpr int BOTTOM = 0, TOP = 1;
constexpr int RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;
}  // namespace FillOrigin

class Image : public Graphic {
 public:
  std::string_view TypeName() const override { return "Image"; }
  void ReadFields(FieldReader& fields) override;
  void CopyStateFrom(const Component& original, const CloneContext& context) override;

  const std::optional<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::optional<Sprite> sprite) { _sprite = std::move(sprite); }
  // The sprite's own size becomes the rectangle's size.
  void SetNativeSize();

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  int FillOriginValue() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool on) { _fillClockwise = on; }
  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1; a value that is not a number counts as empty.
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }

  void PopulateMesh(UIMeshBuilder& mesh, const UIRect& rect, float alpha) const override;

 private:
  void PopulateSliced(UIMeshBuilder& mesh, const UIRect& rect, const UIRect& fillClip,
                      const UIMeshBuilder::Style& style) const;
  void PopulateRadial(UIMeshBuilder& mesh, const UIRect& rect, const UIMeshBuilder::Style& style) const;
  UIRect FillClip(const UIRect& rect) const;
  UIRect FitAspect(const UIRect& rect) const;

  std::optional<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
  float _borderScale = 1.0f;  // canvas units per border pixel of a sliced sprite
};

}  // namespace Platform::UI
