/*
 * Takes the table from the start event to a running game, and each accepted tap to one falling
 * item. A tap passes the checks in clickCoinControl, a random table picks the kind,
 * TableItemManager supplies the item, and Release places it and frees it after a delay. Awake has
 * to resolve the scene markers first, because drop positions are read from them. Waiting spins are
 * counted in the player record, and a change event refreshes their badge and requests a slot run
 * while any are left.
 */
#include "game/table/GameManager.h"

#include "game/analytics/StatisticsManager.h"
#include "game/core/ConstDefine.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/ui/AudioManager.h"
#include "game/core/StorageKeys.h"
#include "game/core/events/CoinDropEvent.h"
#include "game/core/events/RealStartGameEvent.h"
#include "game/core/events/RefreshMoreCoinsProgressEvent.h"
#include "game/core/events/RunSlotEvent.h"
#include "game/core/events/SlotNumChangeEvent.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/PusherController.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"
#include "game/ui/AudioModel.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Load reads these keys and ignores others, so a new reference needs an entry here as well as a
// find call in Awake.
const char* const kRefNames[] = {"coinLeft", "coinRight", "coinRoot", "centerRoot", "ShakeDropPos", "slotsMachine",
                                 "tapTip", "texSlotNumber", "slotNumRoot", "GoldPosT", "CashPosT"};

}  // namespace

// ---------------------------------------------------------------------------
// Scene references and creation
// ---------------------------------------------------------------------------

GameManager::GameManager() : NextSlotTime(engine::LocalClock::Now()) {
    // tapTip, texSlotNumber and slotNumRoot get no default path. Unless Load supplies one they
    // stay null, so code that uses them tests them first.
    mPaths = {{"coinLeft", "Table/Drop/coinLeft"},       {"coinRight", "Table/Drop/coinRight"},
              {"coinRoot", "Table/Drop/coinRoot"},       {"centerRoot", "Table/centerRoot"},
              {"ShakeDropPos", "Table/Drop/ShakeDropPos"}, {"slotsMachine", "Table/SlotMachine"},
              {"GoldPosT", "Table/Anchors/GoldPosT"},    {"CashPosT", "Table/Anchors/CashPosT"}};
}

GameManager* GameManager::Existing() {
    // A component found by the search is not stored in _instance, so a call without a live
    // instance searches again. Roots waiting for destruction are skipped, so a controller on its
    // way out is not returned.
    if (_instance && !_instance->IsDestroyed()) return _instance;
    for (const auto& root : engine::Scene::Roots()) {
        if (root->IsDestroyPending()) continue;
        if (auto* found = root->GetComponentInChildren<GameManager>()) return found;
    }
    return nullptr;
}

void GameManager::Load(const nlohmann::json& fields) {
    for (const char* name : kRefNames)
        if (auto it = fields.find(name); it != fields.end()) {
            // A key that is absent or not a string keeps the path it had. An empty path is
            // accepted, and Awake then leaves that reference null without a warning.
            if (it->is_string()) mPaths[name] = it->get<std::string>();
            else engine::Log::Error("GameManager.{}: {} is not a scene path", name, it->dump());
        }
}

void GameManager::Save(nlohmann::json& fields) const {
    for (auto& [name, path] : mPaths) fields[name] = path;
}

void GameManager::Awake() {
    auto find = [this](const char* name) -> engine::ObjectRef {
        auto it = mPaths.find(name);
        if (it == mPaths.end() || it->second.empty()) return nullptr;
        engine::GameObject* object = engine::Scene::Find(it->second);
        if (!object) engine::Log::Warn("GameManager: no {} at \"{}\"", name, it->second);
        return object;
    };
    coinLeft = find("coinLeft");
    coinRight = find("coinRight");
    coinRoot = find("coinRoot");
    centerRoot = find("centerRoot");
    ShakeDropPos = find("ShakeDropPos");
    slotsMachine = find("slotsMachine");
    tapTip = find("tapTip");
    texSlotNumber = find("texSlotNumber");
    slotNumRoot = find("slotNumRoot");
    GoldPosT = find("GoldPosT");
    CashPosT = find("CashPosT");
}

void GameManager::Start() {
    EventCenterManager::Register<RealStartGameEvent>(this, [this](const RealStartGameEvent& e) { OnStartGame(e); });
    EventCenterManager::Register<SlotNumChangeEvent>(this, [this](const SlotNumChangeEvent& e) { OnSlotNumChange(e); });
    // Spins may already be waiting in the record with no change event to announce them, so the
    // badge is set and the run requested by hand. The badge goes straight to its place, without a
    // slide.
    RefreshSlotBadge(false);
    RunSlotWhileWaiting();
}

void GameManager::OnDestroy() {
    // The handlers capture this, so they have to be gone before the component is.
    EventCenterManager::UnRegister<RealStartGameEvent>(this);
    EventCenterManager::UnRegister<SlotNumChangeEvent>(this);
}

int GameManager::SlotCount() const { return LocalDataUtil::GetInt(StorageKeys::SlotCount, 0); }

void GameManager::SetSlotCount(int value) { LocalDataUtil::SetInt(StorageKeys::SlotCount, value); }

// ---------------------------------------------------------------------------
// Spins waiting
// ---------------------------------------------------------------------------

void GameManager::RefreshSlotBadge(bool animate) {
    GameData* data = GameDataManager::UserData();
    const int waiting = data ? data->SlotNumber : 0;
    if (texSlotNumber)
        if (auto* text = texSlotNumber->GetComponent<engine::ui::Text>()) text->SetText(std::to_string(waiting));
    if (!slotNumRoot || !slotNumRoot->rectTransform()) return;
    // With 2 spins waiting the badge goes to x 83, with none (or no player record) to x -123.
    const float x = waiting > 0 ? BadgeShownX : BadgeHiddenX;
    if (!animate) {
        slotNumRoot->rectTransform()->anchoredPosition.x = x;
        return;
    }
    // An earlier slide may still be running; without the kill two tweens would drive the same x.
    engine::Tweens::Kill(slotNumRoot.Get());
    engine::TweenDef def;
    def.ease = engine::Ease::InOutBack;
    engine::Tweens::AnchorPosX(*slotNumRoot.Get(), x, 0.3f, def);
}

void GameManager::OnSlotNumChange(const SlotNumChangeEvent&) {
    RefreshSlotBadge(true);
    RunSlotWhileWaiting();
}

void GameManager::RunSlotWhileWaiting() {
    if (GameData* data = GameDataManager::UserData(); data && data->SlotNumber > 0)
        EventCenterManager::Request<RunSlotEvent>();
}

void GameManager::deductionSlotNumber() {
    GameData* data = GameDataManager::UserData();
    // Leaves SlotNumber as it is. The event reaches OnSlotNumChange, which refreshes the badge and
    // requests the next run, so rewards call this to keep the waiting spins going.
    if (data && data->SlotNumber > 0) EventCenterManager::Send<SlotNumChangeEvent>();
}

// ---------------------------------------------------------------------------
// Start of the game run
// ---------------------------------------------------------------------------

void GameManager::OnStartGame(const RealStartGameEvent&) { engine::Routines::Start(this, StartGame()); }

engine::Routine GameManager::StartGame() {
    co_await engine::EndOfFrame();
    // The flag is cleared on the first run, so later starts take the other branch and load the
    // saved table.
    if (GameData* data = GameDataManager::UserData(); data && data->FirstEnter) {
        data->FirstEnter = false;  // the table keeps the coins the scene laid out
    } else if (auto* items = TableItemManager::Instance()) {
        items->loadDataFromLocal();
    }
    // Taps are refused and the pusher is not started until this second has passed. recovery comes
    // last, so a coin rain left over in the record resumes with taps already open.
    co_await engine::Seconds(1.0f);
    canClick = true;
    if (auto* pusher = PusherController::Instance()) pusher->startPush();
    recovery();
}

// ---------------------------------------------------------------------------
// Idle hint
// ---------------------------------------------------------------------------

void GameManager::Update() {
    if (engine::Input::PointerDown()) {
        if (tapTip) tapTip->SetActive(false);
        mTipCount = 0.0f;
        return;
    }
    mTipCount += engine::Time::deltaTime;
    // An open panel only holds back the showing. The idle count is not reset by it, so the hint
    // can appear as soon as the panel closes.
    if (mTipCount >= TipIdleSeconds && tapTip && !tapTip->activeSelf() && !UIManager::NeedGamePause())
        tapTip->SetActive(true);
}

// ---------------------------------------------------------------------------
// The tap rule
// ---------------------------------------------------------------------------

CoinType GameManager::StarterCoin(int r) {
    // The bounds are inclusive and tested in rising order, so each band begins one above the last
    // bound: r 14 gives Green50, r 15 gives Green25. Out of 155 draws the bands take 5, 10, 20,
    // 30, 40 and the remaining 50. Moving one bound changes the odds of both neighbours.
    if (r <= 4) return CoinType::Green100;
    if (r <= 14) return CoinType::Green50;
    if (r <= 34) return CoinType::Green25;
    if (r <= 64) return CoinType::Green10;
    if (r <= 104) return CoinType::Green5;
    return CoinType::Green1;
}

CoinType GameManager::GoldCoin(int b) {
    // Works like StarterCoin, with bands of 10, 20, 40, 50, 60, 70, 80 and the remaining 90 out of
    // 420. For example b 329 is the last Coin5 and b 330 the first Coin1.
    if (b <= 9) return CoinType::Coin500;
    if (b <= 29) return CoinType::Coin200;
    if (b <= 69) return CoinType::Coin100;
    if (b <= 119) return CoinType::Coin50;
    if (b <= 179) return CoinType::Coin25;
    if (b <= 249) return CoinType::Coin10;
    if (b <= 329) return CoinType::Coin5;
    return CoinType::Coin1;
}

void GameManager::clickCoinControl() {
    if (!canClick || FlyToken || UIManager::NeedGamePause()) return;
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "GameManager.clickCoinControl needs the loaded player record.");
    // Without a token nothing is counted or dropped; the tap only opens the UI_GetToken view.
    if (data->CardNum < 1) {
        UIManager::Instance().ShowUIView("UI_GetToken", {}, {}, true);
        return;
    }
    ++clickCoin;
    ++data->TotalTokenUse;
    ++data->CreatCoinCount;
    if (data->TotalTokenUse == 1) StatisticsManager::Instance().SendGuideEvent(5, "n");
    if (data->TotalTokenUse % 10 == 0) StatisticsManager::Instance().SendEndGamePlayEvent();  // a "game" is ten tokens
    // TotalTokenUse was raised above, so the 50th token still draws from the starter table and the
    // 51st is the first normal one.
    if (data->TotalTokenUse <= StarterTaps) {
        dropCoin(StarterCoin(engine::Random::Range(0, StarterRange)));
    } else {
        NormalPhaseDrop();
        // Runs after the drop, so the tap that sets the counter to 21 already leaves it at 20. The
        // 21st normal tap after it is the first to see 0 and may drop a scratch card again.
        --data->NextCanScrath;  // goes on below zero
    }
    GameDataManager::Instance().AddReward(Reward::GameCard, -1, true);
    AddMoreCoinProgress();
    EventCenterManager::Send<CoinDropEvent>();
}

void GameManager::NormalPhaseDrop() {
    GameData* data = GameDataManager::UserData();
    auto* items = TableItemManager::Instance();
    const int a = engine::Random::Range(0, NormalRange);
    if (a == 0) {
        // Cards owned, lying on the table and still flying to the counter are added up, so cards
        // not yet credited count towards the limit. At the limit a draw of 0 falls through to the
        // box test.
        int inFlight = 0;
        if (auto* flights = CollectOtherEffectMgr::Instance()) inFlight = flights->GetVipCardNum();
        if (data->Gem + items->VipCardNum() + inFlight < ConstDefine::MaxBadge) {
            dropVipCard();
            return;
        }
    }
    // A refused test falls through to the next one. With a = 3, two boxes on the table and
    // NextCanScrath above zero, the draw passes the scratch test as well and ends as a big cash
    // icon under a <= 9.
    if (a <= 5 && items->ThreeboxNum() < MaxThreeBoxes) {
        dropThreeBox();
        return;
    }
    if (a <= 7 && data->NextCanScrath <= 0) {
        // With two or more scratch cards on the table a big cash icon takes the place of another.
        // The counter is not reset here, so the next such draw can try again.
        if (items->ScratchNum() > 1) {
            dropBigCashIcon();
        } else {
            data->NextCanScrath = ScratchSpacing;
            dropScratchCard();
        }
        return;
    }
    if (a <= 9) {
        dropBigCashIcon();
        return;
    }
    // Only 10 to 14 normally get here, and with two bubbles out they become gold coins. Draws of
    // 15 to 99, 85 in 100, go straight to gold.
    if (a <= 14 && items->CashBubbleNum() <= 1) {
        dropCircelCash();
        return;
    }
    dropCoin(GoldCoin(engine::Random::Range(0, GoldRange)));
}

void GameManager::AddMoreCoinProgress() {
    if (GameData* data = GameDataManager::UserData()) ++data->MoreCoinsCount;
    EventCenterManager::Send<RefreshMoreCoinsProgressEvent>();
}

// ---------------------------------------------------------------------------
// Drops
// ---------------------------------------------------------------------------

float GameManager::DropWorldX(float screenX) const {
    if (!coinLeft || !coinRight) return 0.0f;
    const float leftX = coinLeft->transform().position().x;
    const float rightX = coinRight->transform().position().x;
    // The middle of the span is used when both markers project to nearly the same pixel, which
    // would otherwise divide by almost zero.
    float u = 0.5f;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const float L = camera->WorldToScreenPoint(coinLeft->transform().position()).x;
        const float R = camera->WorldToScreenPoint(coinRight->transform().position()).x;
        // With markers at pixels 200 and 800 and world x -4 and 4, a tap at 350 gives u = 0.25 and
        // a drop at x = -2. The signed difference also works when the right marker projects left
        // of the other.
        if (std::abs(R - L) > 1e-3f) u = (screenX - L) / (R - L);
    } else {
        // Without a camera the whole window width stands for the span; the minimum of 1 avoids a
        // division by zero.
        u = screenX / static_cast<float>(std::max(engine::Window::Width(), 1));
    }
    u = std::clamp(u, 0.0f, 1.0f);
    return leftX + u * (rightX - leftX);
}

engine::Vec3 GameManager::DropPoint(float worldX) const {
    if (!coinLeft) return {worldX, 0.0f, 0.0f};
    // Height and depth come from the left marker alone; the right one only sets the end of the x
    // span.
    const engine::Vec3 left = coinLeft->transform().position();
    return {worldX, left.y, left.z};
}

float GameManager::RandomDropX() const {
    if (!coinLeft || !coinRight) return 0.0f;
    return engine::Random::Range(coinLeft->transform().position().x, coinRight->transform().position().x);
}

void GameManager::Release(TableItem* item, engine::Vec3 world, float speed, bool shake) {
    if (!item) return;
    engine::GameObject* object = item->gameObject();
    // The parent is set before the world position, so the position holds under the new parent.
    object->SetParent(coinRoot.Get());
    object->transform().SetPosition(world);
    object->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    item->wakeupRigidbodyItem(shake);
    engine::PhysicsWorld::Get().BuildNow(object);
    if (auto* rb = item->Rb()) {
        // The item falls without turning until ReleaseLater lifts the lock after ReleaseDelay.
        rb->SetFreezeRotation(true);
        rb->SetVelocity({0.0f, -speed, 0.0f});
    }
    engine::Routines::Start(this, ReleaseLater(object, ReleaseDelay));
}

// The reference is taken by value, so the routine keeps its own copy across the wait.
engine::Routine GameManager::ReleaseLater(engine::ObjectRef object, float delay) {
    co_await engine::Seconds(delay);
    // In 0.8 s the object may have been destroyed or switched off. It is then left alone, and
    // neither the rotation nor the drop is touched.
    if (!object) co_return;
    auto* item = object->GetComponent<TableItem>();
    if (!item || !object->activeInHierarchy()) co_return;
    if (auto* rb = item->Rb()) rb->SetFreezeRotation(false);
    item->BeginDrop();
}

void GameManager::DropAtTap(TableItem* item) {
    // Release ignores null too, but without this test the coin sound would play for an item that
    // never dropped.
    if (!item) return;
    Release(item, DropPoint(DropWorldX(engine::Input::PointerPosition().x)));
    engine::Tweens::DelayedCall(DropSoundDelay, [] { AudioManager::Instance().PlaySound(AudioModel::Coin); });
}

void GameManager::dropCoin(CoinType type) {
    DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::Coin, type));
}

void GameManager::dropRandomPositionCoin(CoinType type) {
    TableItem* item = TableItemManager::Instance()->GetItem(TableItemType::Coin, type);
    // Keeps the coin sound from playing when there is no item to drop.
    if (!item) return;
    Release(item, DropPoint(RandomDropX()));
    engine::Tweens::DelayedCall(DropSoundDelay, [] { AudioManager::Instance().PlaySound(AudioModel::Coin); });
}

void GameManager::dropVipCard() { DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::CollectCoin)); }

void GameManager::dropThreeBox() { DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::ThreeBox)); }

void GameManager::dropScratchCard() { DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::ScratchCard)); }

void GameManager::dropBigCashIcon() {
    // The upper end is exclusive, so the row is 1, 2 or 3. It travels in the CoinType parameter,
    // as a row number for the Chip item.
    const int row = engine::Random::Range(1, 4);
    DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::Chip, static_cast<CoinType>(row)));
}

void GameManager::dropCircelCash() { DropAtTap(TableItemManager::Instance()->GetItem(TableItemType::CircleMoney)); }
