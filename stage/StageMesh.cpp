/*
 * Builds the stage's lists of actors from its node tree once, then serves the battle from those
 * lists without searching the tree again. Initialize must run after the fields are read and before
 * the other methods, since they walk what it gathered. Entering a section then goes through
 * AppearSectionObjects, which switches actors on or off by section id and notes the section's
 * boss. The lists hold weak references, so an actor destroyed later leaves an empty entry that the
 * loops have to skip.
 */
#include "stage/StageMesh.h"

#include "data/CommonData.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "stage/IStageEventDispatcher.h"
#include "stage/ObstacleBase.h"
#include "stage/ObstacleBomb.h"
#include "stage/Parachute.h"
#include "stage/ParachuteBox.h"
#include "stage/ParachuteObstacle.h"
#include "stage/Pedestal.h"
#include "stage/Player.h"
#include "stage/SoftPillar.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {

// Gathers the Ts below root, in tree order, as weak references.
template <class T>
std::vector<Platform::Ref<T>> Gather(const Platform::Node* root, bool includeInactive) {
  // The result is a snapshot: an actor added to the tree later is not in it, and with
  // includeInactive false neither is one that was inactive at this moment, even if it is activated
  // afterwards.
  std::vector<Platform::Ref<T>> out;
  for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.emplace_back(t);
  return out;
}

}  // namespace

void StageMesh::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_backgroundColor", _backgroundColor);
  // Sized before reading: each record's node references are filled in once the whole stage is built,
  // into the record where it then lies.
  if (Platform::FieldValue records = fields.Value("_stageSectionDataArray"); records && records.IsArray())
    _stageSectionDataArray.assign(records.Size(), StageSectionData());
  // The index goes into the array unchecked, so it relies on the sizing just above.
  fields.ReadObjects("_stageSectionDataArray", "section record",
                     [this](Platform::FieldReader& record, size_t i) { _stageSectionDataArray[i].ReadFields(record); });
}

// The lists are dereferenced without a null check in here because each was gathered just before;
// the methods that run later must test every entry.
void StageMesh::Initialize(Player* player, Platform::Camera* gameCamera, BossHpView* bossHpView,
                           CommonData* commonData) {
  Platform::Node* root = GetNode();
  _player = player;
  _maxGroupIdBySections.clear();
  // Without a game camera the colour is not applied, and the loop below then switches off every
  // camera it finds in the stage.
  if (gameCamera) gameCamera->SetBackgroundColor(_backgroundColor);

  // Cameras authored into a stage are only for looking at it in the editor.
  for (Platform::Camera* camera : root->GetComponentsInChildren<Platform::Camera>())
    if (camera != gameCamera) Vorn::SetActiveSafe(camera->GetNode(), false);

  // Parachutes claim their riders before the enemies initialise: a claimed rider skips its own.
  _parachuteObstacles = Gather<ParachuteObstacle>(root, false);
  for (const auto& p : _parachuteObstacles) p->Initialize();
  _hostages = Gather<Hostage>(root, false);
  for (const auto& h : _hostages) h->Initialize();
  _parachutes = Gather<Parachute>(root, true);
  for (const auto& p : _parachutes) p->Initialize(gameCamera, player, commonData);
  _allEnemies = Gather<Enemy>(root, false);
  for (const auto& e : _allEnemies) e->Initialize(gameCamera, player, commonData);
  // Has to come before the stray check, because joining reads the highest group ids from this map.
  CalcMaxGroupId();
  // Group 0 means "still riding a parachute". One authored so on the ground would never be fought, and
  // its section never won: it joins the group after its section's last, as a landed rider would.
  bool strays = false;
  // This pass only reports; the joining is one call afterwards. In a section with groups 1 and 2,
  // two strays both get 3, since the map is not refreshed until all have joined.
  for (const auto& ref : _allEnemies) {
    const Enemy* e = ref.Get();
    if (!e || e->GroupId() != 0 || e->HasParentComponent()) continue;
    Platform::Log::Warningf(
        "Stage '{}': enemy '{}' is in group 0 but rides no parachute; it joins the group after "
        "section {}'s last.",
        root->PathName(), e->GetNode()->PathName(), e->SectionId());
    strays = true;
  }
  if (strays) CheckAndJoinNewEnemies();

  // A parachute's box comes and goes with its parachute.
  _allObstacles.clear();
  for (ObstacleBase* o : root->GetComponentsInChildren<ObstacleBase>(true))
    if (!dynamic_cast<ParachuteBox*>(o)) _allObstacles.emplace_back(o);

  _pedestals = Gather<Pedestal>(root, true);
  for (const auto& o : _pedestals) o->Initialize();
  _obstacleBombs = Gather<ObstacleBomb>(root, true);
  for (const auto& o : _obstacleBombs) o->Initialize();
  _softPillers = Gather<SoftPillar>(root, true);
  for (const auto& o : _softPillers) o->Initialize();
  _hardPillers = Gather<HardPillar>(root, true);
  for (const auto& o : _hardPillers) o->Initialize();

  // Bosses get no list of their own. Later lookups find a boss through the Enemy on the same node,
  // so a Boss on a node without one would be initialised but not found by GetBoss.
  for (Boss* boss : root->GetComponentsInChildren<Boss>()) boss->Initialize(gameCamera, bossHpView);

  // One skin id for all the stage's arrows, with the default standing in when there is no common
  // data.
  const int skinId = commonData ? commonData->SelectedArrowId : CommonData::DEFAULT_ARROW_ID;
  _itemArrows = Gather<ItemArrow>(root, false);
  for (const auto& a : _itemArrows) a->Initialize(skinId);

  // The interface pointer alone cannot tell whether its object still lives, so it is paired with
  // the same object seen as a Component. If that cast gives null, Dispatcher::Get() returns null
  // and the entry is skipped.
  _stageEventDispatchers.clear();
  for (IStageEventDispatcher* d : root->GetComponentsInChildren<IStageEventDispatcher>())
    _stageEventDispatchers.push_back({dynamic_cast<Platform::Component*>(d), d});
  for (auto& hit : _checkOutlineRaycastHits) hit = Platform::RaycastHit();
}

// Ids start at 1 and the array at 0: with five records, id 1 reads index 0, id 5 reads index 4,
// and ids 0 and 6 give null. The pointer leads into the array, so it holds only until the records
// are read again.
const StageSectionData* StageMesh::GetSectionData(int sectionId) const {
  const int index = sectionId - 1;
  if (index < 0 || index >= GetSectionNumber()) return nullptr;
  return &_stageSectionDataArray[static_cast<size_t>(index)];
}

Boss* StageMesh::CurrentSectionBoss() const { return _currentSectionBoss.Get(); }

bool StageMesh::ContainsBoss() const { return GetBoss() != nullptr; }

// Beaten and hidden enemies are asked too, so the answer does not change when the boss falls, as
// long as its node exists.
bool StageMesh::ContainsBoss(int sectionId) const {
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get(); e && e->SectionId() == sectionId && e->GetNode()->GetComponent<Boss>()) return true;
  return false;
}

// Takes the first boss in tree order, whatever its section; CurrentSectionBoss is the one tied to
// the section on show.
Boss* StageMesh::GetBoss() const {
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get())
      if (Boss* boss = e->GetNode()->GetComponent<Boss>()) return boss;
  return nullptr;
}

void StageMesh::AppearSectionObjects(int sectionId, bool enteredByTravel) {
  // Cleared first, so that a section without a boss does not keep the previous section's.
  _currentSectionBoss.Reset();
  for (const auto& ref : _parachuteObstacles)
    if (ParachuteObstacle* p = ref.Get()) Vorn::SetActiveSafe(p->GetNode(), p->SectionId() == sectionId);
  for (const auto& ref : _hostages) {
    Hostage* h = ref.Get();
    if (!h) continue;
    const bool shown = h->SectionId() == sectionId;
    Vorn::SetActiveSafe(h->GetNode(), shown);
    if (shown) h->OnAppear();
  }
  for (const auto& ref : _parachutes)
    if (Parachute* p = ref.Get()) Vorn::SetActiveSafe(p->GetNode(), p->SectionId() == sectionId);
  for (const auto& ref : _allEnemies) {
    Enemy* e = ref.Get();
    if (!e) continue;
    const bool shown = e->SectionId() == sectionId;
    // Shown before it is told to walk, and hidden enemies get no walking order at all. Should a
    // section hold two bosses, the later one in the list is kept.
    Vorn::SetActiveSafe(e->GetNode(), shown);
    if (!shown) continue;
    e->PlayWalking(Enemy::NEW_WALKING_ROUTE);
    if (Boss* boss = e->GetNode()->GetComponent<Boss>()) _currentSectionBoss = boss;
  }
  for (const auto& ref : _allObstacles)
    if (ObstacleBase* o = ref.Get())
      Vorn::SetActiveSafe(o->GetNode(), o->SectionId() == sectionId || o->SectionId() == 0);
  // Pick-ups lie on the way into a section, so a stage that starts at the section shows none.
  for (const auto& ref : _itemArrows) {
    ItemArrow* a = ref.Get();
    if (!a) continue;
    // Both conditions must hold: when the stage starts at section 3, even section 3's arrows are
    // hidden.
    const bool shown = enteredByTravel && a->SectionId() == sectionId;
    Vorn::SetActiveSafe(a->GetNode(), shown);
    if (shown) a->OnAppear();
  }
}

// There is no section filter, so floating objects of hidden sections are told to start as well.
void StageMesh::StartMoveFloatingObjects() {
  for (const auto& p : _parachuteObstacles)
    if (p) p->StartMove();
  for (const auto& p : _parachutes)
    if (p) p->StartMove();
}

void StageMesh::ChangeArrowSkin(int skinId) {
  for (const auto& e : _allEnemies)
    if (e) e->ChangeArrowSkin(skinId);
  for (const auto& a : _itemArrows)
    if (a) a->ChangeArrowSkin(skinId);
}

// False means that no hostage of the section is left to animate, so the caller can tell there is
// nothing to wait for.
bool StageMesh::PlayHostagesWinAnimation(int sectionId) {
  bool any = false;
  for (const auto& ref : _hostages) {
    Hostage* h = ref.Get();
    if (!h || h->SectionId() != sectionId) continue;
    h->PlayWinAnimation();
    any = true;
  }
  return any;
}

// Starts a new route for the whole section, with no check for beaten enemies here.
void StageMesh::PlayEnemiesWalking(int sectionId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); e && e->SectionId() == sectionId) e->PlayWalking(Enemy::NEW_WALKING_ROUTE);
}

void StageMesh::StopEnemiesWalking(int sectionId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); e && e->SectionId() == sectionId) e->StopWalking();
}

// Reaches the player and the enemies of all sections; hostages, parachutes and obstacles are not
// told from here.
void StageMesh::SetTimeScale(float timeScale) {
  if (Player* p = _player.Get()) p->SetTimeScale(timeScale);
  for (const auto& e : _allEnemies)
    if (e) e->SetTimeScale(timeScale);
}

// The callback is handed straight to the arrows and not kept by the stage, so it has to be set
// after Initialize has gathered them.
void StageMesh::SetItemGetEventCallback(const ItemGetCallback& callback) {
  for (const auto& a : _itemArrows)
    if (a) a->SetItemGetEventCallback(callback);
}

void StageMesh::UnsetItemGetEventCallback() {
  for (const auto& a : _itemArrows)
    if (a) a->UnsetItemGetEventCallback();
}

}  // namespace Project
