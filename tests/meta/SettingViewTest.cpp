/*
 * Clicks through the shipped settings panel and compares the switches, the play data in memory and
 * what a fresh load of the save gives. Play data must be set before Open, because the switches
 * take their state from it when the panel opens. Open also hooks up counters for closing, tap
 * feedback and vibration, so silence can be checked as well as sound. Restart loads a separate
 * copy and leaves the panel's own data as it was.
 */
#include "meta/SettingView.h"

#include <gtest/gtest.h>

#include <memory>

#include "meta/HudFixture.h"

namespace {

using HudTest::HudFixture;

class SettingViewTest : public HudFixture {
 protected:
  Project::SettingView* Open() {
    Project::IngameView* view = BuildView();
    if (!view) return nullptr;
    view->OpenSetting(_data.get(), [this] { ++_closed; });
    Project::SettingView* panel = view->GetSettingView();
    panel->SetFeedback([this] { ++_taps; }, [this] { ++_vibrations; });
    return panel;
  }
  // What a new run reads from the save file.
  static std::unique_ptr<Project::CommonData> Restart() {
    // Reset comes before the load, so that the new object is filled from what was saved and not
    // from values still held in memory.
    PlayerPrefs::Reset();
    auto data = std::make_unique<Project::CommonData>();
    data->LoadPlayData();
    return data;
  }
  int _closed = 0;
  int _taps = 0;
  int _vibrations = 0;
};

TEST_F(SettingViewTest, TheSwitchesStartFromThePlayDataAndSurviveARestart) {
  // The two settings start opposite to each other, so switches wired to the wrong setting would be
  // noticed.
  _data->IsSoundOn = true;
  _data->IsVibrationOn = false;
  Project::SettingView* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(panel->SoundToggleButton()->IsOn());
  EXPECT_FALSE(panel->VibrationToggleButton()->IsOn());

  // Each button stands for the state it is shown in: clicking OnButton turns the switch off, and
  // clicking OffButton turns it on.
  panel->SoundToggleButton()->OnButton()->Click();
  EXPECT_FALSE(_data->IsSoundOn);
  EXPECT_FALSE(panel->SoundToggleButton()->IsOn());
  EXPECT_EQ(_taps, 0) << "turning sound off is silent";
  // Saved at once: a run that ends with the panel still open keeps the switch.
  EXPECT_FALSE(Restart()->IsSoundOn);

  // Turning vibration on gives both kinds of feedback. The tap callback runs even though sound is
  // off by now, so _taps counts calls and not sounds played.
  panel->VibrationToggleButton()->OffButton()->Click();
  EXPECT_TRUE(_data->IsVibrationOn);
  EXPECT_EQ(_vibrations, 1);
  EXPECT_EQ(_taps, 1);
  panel->VibrationToggleButton()->OnButton()->Click();
  EXPECT_EQ(_vibrations, 1) << "no buzz for turning the buzz off";
  EXPECT_EQ(_taps, 2) << "but the tap is heard";
  panel->SoundToggleButton()->OffButton()->Click();
  EXPECT_EQ(_taps, 3);

  panel->CloseButton()->Click();
  EXPECT_EQ(_closed, 1);
  auto restarted = Restart();
  EXPECT_TRUE(restarted->IsSoundOn);
  EXPECT_FALSE(restarted->IsVibrationOn);
}

// The icon beside each switch shows its state: the muted speaker (or the still phone) exactly when off.
TEST_F(SettingViewTest, EachSwitchsIconShowsItsState) {
  _data->IsSoundOn = false;
  _data->IsVibrationOn = true;
  Project::SettingView* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Sound starts off and vibration starts on, so the loop walks the switches through both orders
  // of change and leaves each as it began.
  for (Project::SettingToggleButtonView* toggle : {panel->SoundToggleButton(), panel->VibrationToggleButton()}) {
    ASSERT_NE(toggle->OnIcon(), nullptr);
    ASSERT_NE(toggle->OffIcon(), nullptr);
    const auto expectIcons = [&](bool on) {
      EXPECT_EQ(toggle->OnIcon()->GetNode()->ActiveInHierarchy(), on);
      EXPECT_EQ(toggle->OffIcon()->GetNode()->ActiveInHierarchy(), !on);
    };
    const bool startsOn = toggle->IsOn();
    expectIcons(startsOn);
    (startsOn ? toggle->OnButton() : toggle->OffButton())->Click();
    expectIcons(!startsOn);
    (startsOn ? toggle->OffButton() : toggle->OnButton())->Click();
    expectIcons(startsOn);
  }
  // Two clicks have brought sound back to off, so this is the sprite of the icon now showing.
  EXPECT_EQ(panel->SoundToggleButton()->OffIcon()->GetSprite()->name, "icon_sound_off");
}

TEST_F(SettingViewTest, ClosingUntouchedWritesNothing) {
  Project::SettingView* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Changed in memory behind the panel's back: an untouched panel must not be the one to save it.
  _data->CoinNumber = 4321;
  panel->CloseButton()->Click();
  EXPECT_EQ(_closed, 1);
  EXPECT_FALSE(panel->IsChanged());
  EXPECT_NE(Restart()->CoinNumber, 4321);
}

}  // namespace
