/*
 * Binds C++ component types to the text names by which templates and scenes ask for them. One
 * function makes a Register call for each type: the template argument fixes the class at compile
 * time, and the string is the name it is filed under. Most names come from the class's own
 * TYPE_NAME, the rest are written out in the call. The function has to run before anything is
 * built by name, and a new component needs both its header and a call of its own.
 */
#include "app/GameComponents.h"

#include <string>

#include "app/ShowroomScene.h"
#include "battle/IngameScene.h"
#include "data/remote/FirebaseController.h"
#include "frame/BootScene.h"
#include "frame/LoadingMask.h"
#include "frame/LoadingScene.h"
#include "frame/TemplateScene.h"
#include "frame/Transition.h"
#include "meta/BossHpGaugeView.h"
#include "meta/ClearResultView.h"
#include "meta/CoinEffectCoin.h"
#include "meta/CoinEffectManager.h"
#include "meta/CoinView.h"
#include "meta/HeadShotEffect.h"
#include "meta/HomeView.h"
#include "meta/IngameView.h"
#include "meta/LoseResultView.h"
#include "meta/PageCircleView.h"
#include "meta/PageSnapScrollRect.h"
#include "meta/PlayerDamagedHpCellView.h"
#include "meta/PlayerDamagedHpView.h"
#include "meta/PresentResultCoinView.h"
#include "meta/PresentResultRewardView.h"
#include "meta/PresentResultView.h"
#include "meta/Roulette.h"
#include "meta/RouletteHitArea.h"
#include "meta/SectionProgressBossView.h"
#include "meta/SectionProgressTriangleView.h"
#include "meta/SectionProgressView.h"
#include "meta/SettingToggleButtonView.h"
#include "meta/SettingView.h"
#include "meta/ShopItemModelView.h"
#include "meta/ShopItemTabs.h"
#include "meta/ShopPageView.h"
#include "meta/ShopThumbnail.h"
#include "meta/ShopView.h"
#include "meta/StageNumberView.h"
#include "meta/SystemErrorView.h"
#include "meta/TargetMarker.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/templates/ComponentRegistry.h"
#include "presentation/EffectShowcase.h"
#include "services/Banner.h"
#include "services/IronSourceController.h"
#include "stage/Boss.h"
#include "stage/CameraFader.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "stage/HostageBalloon.h"
#include "stage/ItemArrow.h"
#include "stage/ObstacleBomb.h"
#include "stage/Parachute.h"
#include "stage/ParachuteBox.h"
#include "stage/ParachuteMesh.h"
#include "stage/ParachuteObstacle.h"
#include "stage/Pedestal.h"
#include "stage/Player.h"
#include "stage/Pole.h"
#include "stage/Rope.h"
#include "stage/SoftPillar.h"
#include "stage/StageMesh.h"
#include "stage/ThrowTell.h"
#include "util/TimeCounter.h"
#include "vorn/extensions/facebook/FacebookController.h"
#include "vorn/extensions/tenjin/TenjinController.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/Bow.h"
#include "weapons/ExplosionWeapon.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/LinearShootWeapon.h"

namespace Project {

// Has no parameters and no conditions, so each run registers the same set, whatever its flags.
// Plain calls also keep the set independent of static initialisers, which a linker may drop along
// with an unreferenced object of a static library.
void RegisterGameComponents() {
  using Platform::ComponentRegistry::Register;
  // Scenes and the scene framework.
  Register<BootScene>("BootScene");
  // A name written as a literal is tied to its class by the call alone: renaming the class leaves
  // the name as it is, while changing the literal cuts off data that still uses the old text.
  Register<LoadingScene>("LoadingScene");
  Register<TemplateScene>("TemplateScene");
  // HashGameState looks for this class with a dynamic_cast on the primary scene, so another type
  // put under this name, unless derived from IngameScene, would drop the battle state from the
  // replay hashes.
  Register<IngameScene>("IngameScene");
  Register<Transition>("Transition");
  Register<LoadingMask>("LoadingMask");
  // Services.
  Register<FirebaseController>("FirebaseController");
  // The wrapper's version is part of the C++ namespace, so moving to another one means changing
  // both mentions here. The registered name is whatever TYPE_NAME holds, so data is unaffected as
  // long as that constant keeps its text.
  Register<Vorn::Extensions::FacebookWrapper_8_1::FacebookController>(
      std::string(Vorn::Extensions::FacebookWrapper_8_1::FacebookController::TYPE_NAME));
  Register<Vorn::Extensions::TenjinWrapper_1_12::TenjinController>(
      std::string(Vorn::Extensions::TenjinWrapper_1_12::TenjinController::TYPE_NAME));
  Register<Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController>("IronSourceController");
  // The name and the class differ here: data must say IronSourceBanner, since this function
  // registers nothing as plain Banner.
  Register<Vorn::Extensions::IronSourceWrapper_7_1::Banner>("IronSourceBanner");
  // Shared helpers.
  Register<Vorn::CollisionListener>(std::string(Vorn::CollisionListener::TYPE_NAME));
  // Reading TYPE_NAME needs the complete class, so a forward declaration in place of the header
  // would not compile.
  Register<TimeCounter>(std::string(TimeCounter::TYPE_NAME));
  // The people of a stage.
  Register<Character>(std::string(Character::TYPE_NAME));
  // A class derived from a registered one needs its own line and its own TYPE_NAME. Without the
  // constant the line would still compile, but it would pick up the inherited one and reuse the
  // base's name.
  Register<Enemy>(std::string(Enemy::TYPE_NAME));
  Register<ThrowTell>(std::string(ThrowTell::TYPE_NAME));
  Register<Boss>(std::string(Boss::TYPE_NAME));
  Register<Player>(std::string(Player::TYPE_NAME));
  Register<CameraFader>(std::string(CameraFader::TYPE_NAME));
  // Hostages and obstacles.
  Register<Hostage>(std::string(Hostage::TYPE_NAME));
  Register<HostageBalloon>(std::string(HostageBalloon::TYPE_NAME));
  Register<HardPillar>(std::string(HardPillar::TYPE_NAME));
  // Each line of this form mentions its class twice, and both must agree. Register<HardPillar>
  // with SoftPillar::TYPE_NAME would still compile and pass the wrong class under SoftPillar's
  // name.
  Register<SoftPillar>(std::string(SoftPillar::TYPE_NAME));
  Register<Pedestal>(std::string(Pedestal::TYPE_NAME));
  Register<Rope>(std::string(Rope::TYPE_NAME));
  Register<Pole>(std::string(Pole::TYPE_NAME));
  Register<ObstacleBomb>(std::string(ObstacleBomb::TYPE_NAME));
  Register<ParachuteBox>(std::string(ParachuteBox::TYPE_NAME));
  Register<ParachuteMesh>(std::string(ParachuteMesh::TYPE_NAME));
  Register<Parachute>(std::string(Parachute::TYPE_NAME));
  Register<ParachuteObstacle>(std::string(ParachuteObstacle::TYPE_NAME));
  Register<ItemArrow>(std::string(ItemArrow::TYPE_NAME));
  // The stage that holds them all.
  Register<StageMesh>(std::string(StageMesh::TYPE_NAME));
  // Weapons.
  Register<LinearShootWeapon>(std::string(LinearShootWeapon::TYPE_NAME));
  Register<ExplosionWeapon>(std::string(ExplosionWeapon::TYPE_NAME));
  Register<Bow>(std::string(Bow::TYPE_NAME));
  // The first-person hand.
  Register<FirstPersonHand>(std::string(FirstPersonHand::TYPE_NAME));
  // The in-game interface.
  Register<IngameView>(std::string(IngameView::TYPE_NAME));
  Register<HomeView>(std::string(HomeView::TYPE_NAME));
  Register<StageNumberView>(std::string(StageNumberView::TYPE_NAME));
  Register<CoinView>(std::string(CoinView::TYPE_NAME));
  Register<CoinEffectManager>(std::string(CoinEffectManager::TYPE_NAME));
  Register<CoinEffectCoin>(std::string(CoinEffectCoin::TYPE_NAME));
  Register<SectionProgressView>(std::string(SectionProgressView::TYPE_NAME));
  Register<SectionProgressTriangleView>(std::string(SectionProgressTriangleView::TYPE_NAME));
  Register<SectionProgressBossView>(std::string(SectionProgressBossView::TYPE_NAME));
  Register<PlayerDamagedHpView>(std::string(PlayerDamagedHpView::TYPE_NAME));
  Register<PlayerDamagedHpCellView>(std::string(PlayerDamagedHpCellView::TYPE_NAME));
  Register<BossHpGaugeView>(std::string(BossHpGaugeView::TYPE_NAME));
  Register<TargetMarkerGroup>(std::string(TargetMarkerGroup::TYPE_NAME));
  Register<TargetMarker>(std::string(TargetMarker::TYPE_NAME));
  Register<HeadShotEffect>(std::string(HeadShotEffect::TYPE_NAME));
  Register<SettingView>(std::string(SettingView::TYPE_NAME));
  Register<SettingToggleButtonView>(std::string(SettingToggleButtonView::TYPE_NAME));
  // The present result.
  Register<PresentResultView>(std::string(PresentResultView::TYPE_NAME));
  Register<PresentResultCoinView>(std::string(PresentResultCoinView::TYPE_NAME));
  Register<PresentResultRewardView>(std::string(PresentResultRewardView::TYPE_NAME));
  Register<Roulette>(std::string(Roulette::TYPE_NAME));
  Register<RouletteHitArea>(std::string(RouletteHitArea::TYPE_NAME));
  // The shop.
  Register<ShopView>(std::string(ShopView::TYPE_NAME));
  // The four tabs are separate classes with separate names; as each call binds one type, a new
  // kind of tab needs a line of its own.
  Register<ShopHandTabView>(std::string(ShopHandTabView::TYPE_NAME));
  Register<ShopBraceletTabView>(std::string(ShopBraceletTabView::TYPE_NAME));
  Register<ShopArrowTabView>(std::string(ShopArrowTabView::TYPE_NAME));
  Register<ShopRareTabView>(std::string(ShopRareTabView::TYPE_NAME));
  Register<ShopPageView>(std::string(ShopPageView::TYPE_NAME));
  Register<ShopThumbnail>(std::string(ShopThumbnail::TYPE_NAME));
  Register<PageSnapScrollRect>(std::string(PageSnapScrollRect::TYPE_NAME));
  Register<PageCircleView>(std::string(PageCircleView::TYPE_NAME));
  Register<ShopItemModelView>(std::string(ShopItemModelView::TYPE_NAME));
  // The results.
  Register<ClearResultView>(std::string(ClearResultView::TYPE_NAME));
  Register<LoseResultView>(std::string(LoseResultView::TYPE_NAME));
  Register<SystemErrorView>(std::string(SystemErrorView::TYPE_NAME));
  // Developer scenes.
  Register<EffectShowcase>("EffectShowcase");
  // Registered in ordinary runs as well as in --showroom ones: the flag decides which scene a run
  // starts with, not which types are known.
  Register<ShowroomScene>("ShowroomScene");
}

}  // namespace Project
