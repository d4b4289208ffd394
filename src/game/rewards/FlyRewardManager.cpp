/*
 * Turns a payout into icons that burst from a point, fly one after another to the matching counter
 * and tell that counter to roll, and shows short rising plus texts. FlyTo resolves the target,
 * takes icons from a shared pool and hands both to the Fly coroutine, which sends one refresh
 * event at the first landing and returns each icon as it arrives. Object references are looked up
 * again at each use, because the canvas and its children can be destroyed during a flight. Icons
 * and plus texts share the layer root given to Init unless a separate text root is set.
 */
#include "game/rewards/FlyRewardManager.h"

#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Seconds of slack when testing whether an icon has landed; summed float frame times can end a
// hair below the exact landing time.
constexpr float kTimeTolerance = 1e-4f;

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

// Puts a child of a UI object at a canvas point. The child is anchored at its parent's
// bottom-left corner, so its local position is the point in the parent's own layout space.
void SetCanvasPoint(engine::GameObject& object, engine::Vec3 point) {
    // The parent is read at each call, so a reparented object must be moved to its new parent
    // before it is placed. Without a parent the point is used unchanged.
    const engine::GameObject* parent = object.parent();
    object.transform().localPosition = parent ? UIUtil::CanvasToLocal(*parent, point) : point;
}

// Run once on each new icon or plus text, before its first placement, since a prefab may come with
// other anchors and SetCanvasPoint relies on the bottom-left one.
void AnchorAtParentCorner(engine::GameObject& object) {
    engine::RectTransform* rect = object.rectTransform();
    if (rect == nullptr) rect = &object.AddRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
}

}  // namespace

// ============================================================================================
// Set-up and targets
// ============================================================================================

void FlyRewardManager::Init(engine::Transform* root, engine::Transform* bollonRoot) {
    // The lines after the check still accept null: the reference stays empty and IconParent
    // searches the canvas on first use.
    ENGINE_CHECK_MSG(root != nullptr, "FlyRewardManager.Init needs the reward layer root; icons will look for it.");
    mRoot = root ? root->gameObject() : nullptr;
    mBollonRoot = bollonRoot ? bollonRoot->gameObject() : nullptr;
    // The hook captures nothing and asks for the instance when it is called, so it holds no
    // pointer to this object. A second Init simply replaces it.
    GameDataManager::Instance().FlyRewardHook = [](Reward reward, int value, engine::Vec3 fromP) {
        FlyRewardManager::Instance().FlyTo(reward, value, fromP);
    };
}

// Gives null before Init and also after the root object has been destroyed. Unlike IconParent it
// does not search for a replacement.
engine::Transform* FlyRewardManager::Root() const {
    engine::GameObject* root = mRoot.Get();
    return root ? &root->transform() : nullptr;
}

engine::Transform* FlyRewardManager::BollonRoot() const {
    engine::GameObject* root = mBollonRoot.Get();
    return root ? &root->transform() : nullptr;
}

// One target per reward kind; a later call replaces the earlier one. A flight already under way
// keeps the target it resolved at its start.
void FlyRewardManager::SetTarget(Reward reward, engine::Transform* targetWorldPos) {
    if (targetWorldPos == nullptr) {
        engine::Log::Error("FlyRewardManager.SetTarget({}): no target given; the old one stays", RewardName(reward));
        return;
    }
    mtargetPos[reward] = targetWorldPos->gameObject();
}

// Replaces the whole list. Null slots are kept as empty references so that the index still equals
// the number of keys already held.
void FlyRewardManager::SetKeyTarget(std::vector<engine::Transform*> targetWorldPos) {
    mKeytargetPos.clear();
    for (engine::Transform* slot : targetWorldPos) mKeytargetPos.emplace_back(slot ? slot->gameObject() : nullptr);
}

// Null when the kind was never registered or its object is gone. Key slots and the fixed game-card
// point are not consulted here.
engine::GameObject* FlyRewardManager::TargetOf(Reward reward) const {
    auto it = mtargetPos.find(reward);
    return it == mtargetPos.end() ? nullptr : it->second.Get();
}

// Fills in the flight's target and its current canvas point. False, with an error logged, means
// there is nowhere to fly and the caller must drop the flight.
bool FlyRewardManager::ResolveTarget(Reward reward, int startNum, Flight& flight) const {
    auto registered = [this](Reward kind) -> engine::GameObject* {
        auto it = mtargetPos.find(kind);
        return it == mtargetPos.end() ? nullptr : it->second.Get();
    };
    engine::GameObject* target = nullptr;
    if (reward == Reward::GameCard) {
        target = registered(Reward::GameCard);
        // With no live game-card object the icons head for a fixed point. flight.target stays
        // empty, so Fly never updates that point.
        if (target == nullptr) {
            flight.targetPoint = mGameCardTargetPos;
            return true;
        }
    } else if (reward == Reward::Key && !mKeytargetPos.empty()) {
        // The next empty key slot.
        const int slot = std::clamp(startNum, 0, static_cast<int>(mKeytargetPos.size()) - 1);
        // With three slots, startNum 0 picks slot 0, 2 picks slot 2, and 5 is clamped to slot 2. A
        // destroyed slot gives null and ends in the error below.
        target = mKeytargetPos[static_cast<size_t>(slot)].Get();
    } else {
        target = registered(reward);
    }
    if (target == nullptr) {
        engine::Log::Error("目标点不存在！{}", RewardName(reward));
        return false;
    }
    flight.target = target;
    flight.targetPoint = UIUtil::CanvasPosition(*target);
    return true;
}

// ============================================================================================
// Flights
// ============================================================================================

int FlyRewardManager::FlyIconSprite(Reward reward) {
    switch (reward) {
    case Reward::Gold: return 201;
    case Reward::Cash: return 202;
    case Reward::Key: return 13003;
    case Reward::Amazon: return 204;
    case Reward::Gem: return 3300;
    case Reward::GameCard: return 15019;
    case Reward::CollectGold: return 12005;
    case Reward::CollectCash: return 12003;
    case Reward::Ticket:
    case Reward::BetTicket: return 12006;
    default: return 0;
    }
}

// Starts one flight and returns at once; the movement runs in the coroutine. Several flights can
// run together, since each owns its Flight record and its own icons.
void FlyRewardManager::FlyTo(Reward reward, int rewardNum, engine::Vec3 startWorldPos) {
    Flight flight;
    flight.reward = reward;
    flight.rewardNum = rewardNum;
    // Taken now and kept for the whole flight, so the refresh event starts from this value even if
    // the balance changes while the icons are in the air.
    flight.startNum = GameDataManager::Instance().GetNumByType(reward);
    flight.start = startWorldPos;
    // Resolved before any icon is taken, so a missing target leaves the pool untouched.
    if (!ResolveTarget(reward, flight.startNum, flight)) return;
    if (rewardNum < 1) return;  // nothing to show, and nothing for the counter to roll

    // The cap limits only the picture: a payout of 1 flies one icon, a very large one flies
    // MaxFlyCountOnce, and the event still carries the full rewardNum.
    const int n = std::min(rewardNum, MaxFlyCountOnce);
    flight.icons = TakeIcons(n);
    if (flight.icons.empty()) return;  // no parent to fly under (logged)
    const std::string sprite = UIUtil::GetSpriteById(FlyIconSprite(reward));
    for (const engine::ObjectRef& ref : flight.icons) {
        engine::GameObject* icon = ref.Get();
        if (auto* image = icon->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
        SetCanvasPoint(*icon, startWorldPos);
        icon->SetActive(true);
    }
    // The move hands the icon list to the coroutine, which from here on is responsible for
    // releasing it.
    engine::Routines::Start(nullptr, Fly(std::move(flight)));
}

// Every step runs once a frame, after the frame has been drawn.
engine::Routine FlyRewardManager::Fly(Flight flight) {
    // However the flight ends (also stopped with the routines), the icons that have not landed go
    // back to the pool; the landed ones may already fly for another payout.
    size_t landed = 0;
    // Declared after landed and destroyed before it, so both pointers are still valid in the
    // destructor. The instance check skips the release when the manager itself has already been
    // torn down or replaced.
    struct Guard {
        FlyRewardManager* self;
        Flight* flight;
        size_t* landed;
        ~Guard() {
            if (!FlyRewardManager::HasInstance() || &FlyRewardManager::Instance() != self) return;
            for (size_t i = *landed; i < flight->icons.size(); ++i) self->Release(flight->icons[i]);
            --self->mRunningFlights;
        }
    } guard{this, &flight, &landed};
    // Paired with the decrement in the guard, so the count also drops when the coroutine is
    // stopped early.
    ++mRunningFlights;
    const size_t n = flight.icons.size();
    auto iconAt = [&flight](size_t i) { return flight.icons[i].Get(); };

    // Spread: every icon moves from the common start to its own random point around it.
    const engine::Vec3 start = flight.start;
    // Offsets reach up to size.x and size.y to either side: a size.x of 100 spreads icons from 100
    // left to 100 right of the start.
    std::vector<engine::Vec3> spread(n);
    for (size_t i = 0; i < n; ++i)
        spread[i] = start + engine::Vec3(engine::Random::Range(-size.x, size.x), engine::Random::Range(-size.y, size.y), 0.0f);
    float t = 0.0f;
    while (t < kSpreadSeconds) {
        co_await engine::EndOfFrame();
        // Clamped so that the last step puts each icon exactly on its spread point, however long
        // the frame was.
        t = std::min(t + engine::Time::deltaTime, kSpreadSeconds);
        for (size_t i = 0; i < n; ++i)
            if (engine::GameObject* icon = iconAt(i)) SetCanvasPoint(*icon, Lerp(start, spread[i], t / kSpreadSeconds));
    }

    // Flight: icon i leaves at T = d*i and lands at T = d*i + f, in a straight line.
    std::vector<engine::Vec3> flyStart(n);
    // An icon destroyed during the spread gets the common start as a filler, which keeps the
    // indices of flyStart and the icon list aligned.
    for (size_t i = 0; i < n; ++i) flyStart[i] = iconAt(i) ? UIUtil::CanvasPosition(*iconAt(i)) : start;
    // A fresh clock for the second phase. With an interval of 0.1 s and a flight of 0.5 s, icon 0
    // lands at 0.5, icon 1 at 0.6 and icon 2 at 0.7; a long frame that jumps to 0.7 lands all
    // three at once.
    float T = 0.0f;
    while (landed < n) {
        co_await engine::EndOfFrame();
        T += engine::Time::deltaTime;
        // A counter that moves (or goes away) mid-flight: fly to where it is, or was last.
        if (engine::GameObject* target = flight.target.Get()) flight.targetPoint = UIUtil::CanvasPosition(*target);
        // Starts at landed because icons before it are back in the pool and may belong to another
        // flight by now; moving them would pull them off its path.
        for (size_t i = landed; i < n; ++i) {
            const float leave = kFlyInterval * static_cast<float>(i);
            if (T < leave) break;  // later icons leave later still
            if (engine::GameObject* icon = iconAt(i))
                SetCanvasPoint(*icon, Lerp(flyStart[i], flight.targetPoint, std::clamp((T - leave) / kFlySeconds, 0.0f, 1.0f)));
        }
        // The tolerance keeps summed frame times from missing a landing that falls on a frame.
        while (landed < n && T + kTimeTolerance >= kFlyInterval * static_cast<float>(landed) + kFlySeconds) {
            // Sent once per flight. Counted from this first landing, the duration covers the
            // kFlyInterval * (n - 1) until the last icon arrives, plus one more flight time and
            // the extra.
            if (landed == 0)
                SendRefresh(flight, kFlySeconds + kFlyInterval * static_cast<float>(n - 1) + kRefreshExtraSeconds);
            // Landing order equals index order, so landed is both the count and the next index. A
            // destroyed icon is counted too, which lets the flight finish and the counter refresh.
            Release(flight.icons[landed]);
            ++landed;
        }
    }
}

// Gold, cash and Amazon events carry the roll: 1200 held and 500 won gives BeginValue 1200 and
// AddValue 500. Key and game-card events carry no numbers, and other kinds fly without any event.
void FlyRewardManager::SendRefresh(const Flight& flight, float duration) const {
    switch (flight.reward) {
    case Reward::Gold:
        EventCenterManager::Send(
            UpdateGoldEvent{.AnimDur = duration, .BeginValue = flight.startNum, .AddValue = flight.rewardNum});
        break;
    case Reward::Cash:
        EventCenterManager::Send(
            UpdateCashEvent{.AnimDur = duration, .BeginValue = flight.startNum, .AddValue = flight.rewardNum});
        break;
    case Reward::Amazon:
        EventCenterManager::Send(
            UpdateAmazonEvent{.AnimDur = duration, .BeginValue = flight.startNum, .AddValue = flight.rewardNum});
        break;
    case Reward::Key:
        // Judged by the keys held at the start of the flight: 2 sends the event, 3 does not.
        if (flight.startNum < 3) EventCenterManager::Send<UpdateKeyEvent>();  // a full key bar stays as it is
        break;
    case Reward::GameCard: EventCenterManager::Send<UpdateGameCardEvent>(); break;
    default: break;
    }
}

// ============================================================================================
// Plus texts
// ============================================================================================

void FlyRewardManager::ShowGoldAddText(int addNum, engine::Vec3 pos) {
    // Gold is the one kind that overrides the label's colour; the other two pass null and keep the
    // colour the label has.
    ShowAddText(mAddColdText, "AddGoldText", "+" + ExtendsUtil::GetTokenShowString(addNum), &kGoldTextColor, pos);
}

void FlyRewardManager::ShowCashAddText(int addNum, engine::Vec3 pos) {
    ShowAddText(mAddCashText, "AddCashText", "+" + ExtendsUtil::CashShow(addNum, false), nullptr, pos);
}

void FlyRewardManager::ShowAmazonAddText(int addNum, engine::Vec3 pos) {
    ShowAddText(mAddAmazonText, "AddAmazonText", "+" + ExtendsUtil::CashShow(addNum, false), nullptr, pos);
}

// Each slot holds a single text object that is reused. A second call while it is still showing
// restarts it with the new string, so "+50" followed quickly by "+20" shows "+20", not a sum.
void FlyRewardManager::ShowAddText(engine::ObjectRef& slot, const char* name, const std::string& text,
                                   const engine::Color* color, engine::Vec3 pos) {
    engine::GameObject* object = AddText(slot, name);
    if (object == nullptr) return;
    if (auto* label = ExtendsUtil::Find<engine::ui::Text>(object, "Text")) {
        label->SetText(text);
        if (color) label->color = *color;
    }
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) group = object->AddComponent<engine::ui::CanvasGroup>();

    // Must come before alpha and position are reset, or tweens left from the previous showing
    // would go on fading or hiding the text.
    engine::Tweens::Kill(object);
    group->alpha = 1.0f;
    SetCanvasPoint(*object, pos);
    engine::Transform& tr = object->transform();
    // pos is where the text ends, not where it begins: with a rest height of 300 and a rise of 50
    // it starts at 250 and climbs to 300.
    const float restY = tr.localPosition.y;
    tr.localPosition.y = restY - kAddTextRise;
    object->SetActive(true);

    // The callback holds a reference rather than the pointer, as the text may be destroyed with
    // its canvas before the rise ends.
    engine::ObjectRef ref = object;
    engine::Tweens::LocalMoveY(tr, restY, kAddTextRiseSeconds, {.onComplete = [ref] {
                                   if (engine::GameObject* o = ref.Get()) o->SetActive(false);
                               }});
    // The fade names the object as its target so that the Kill above can find it. The end of the
    // rise hides the text, so delay plus fade must fit within kAddTextRiseSeconds to be seen in
    // full.
    engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                       kAddTextFadeSeconds, {.delay = kAddTextFadeDelay, .target = object});
}

// Null clears the root, and plus texts fall back to the icon layer. Existing texts move only when
// they are next shown.
void FlyRewardManager::SetAddTextRoot(engine::Transform* root) { mAddTextRoot = root ? root->gameObject() : nullptr; }

engine::GameObject* FlyRewardManager::AddTextParent() {
    if (engine::GameObject* root = mAddTextRoot.Get()) return root;
    return IconParent();
}

// Returns the slot's text object, making it if the slot is empty or its object was destroyed. A
// new one comes back inactive; ShowAddText activates it once it is placed.
engine::GameObject* FlyRewardManager::AddText(engine::ObjectRef& slot, const char* name) {
    engine::GameObject* parent = AddTextParent();
    if (parent == nullptr) return nullptr;
    if (engine::GameObject* existing = slot.Get()) {
        // Made before the HUD registered its root (or under an older HUD): it moves there.
        if (existing->parent() != parent) existing->SetParent(parent);
        return existing;
    }
    engine::GameObject* object = engine::Prefab::Instantiate(kAddTextPrefab, parent);
    if (object == nullptr) {
        // A bare label stands in for the missing art.
        object = engine::GameObject::Create(name, parent);
        engine::GameObject* child = engine::GameObject::Create("Text", object);
        child->AddRectTransform().sizeDelta = {400.0f, 90.0f};
        auto* label = child->AddComponent<engine::ui::Text>();
        label->fontSize = 60.0f;
        label->hAlign = engine::HAlign::Center;
        label->vAlign = engine::VAlign::Middle;
    }
    // Applied to prefab copies too, so the object has the same name whichever way it was made.
    object->SetName(name);
    AnchorAtParentCorner(*object);
    object->SetActive(false);
    slot = object;
    return object;
}

// ============================================================================================
// Pool bookkeeping
// ============================================================================================

engine::GameObject* FlyRewardManager::IconParent() {
    // A root destroyed with its canvas reads as null here, which triggers a new search; the result
    // is cached in mRoot for later calls.
    if (engine::GameObject* root = mRoot.Get()) return root;
    // Without Init (or after the canvas was rebuilt) the reward layer root is found on the canvas.
    engine::Transform* canvas = UIManager::Instance().UiCanvas;
    engine::GameObject* found = canvas && canvas->gameObject() ? canvas->gameObject()->Find("RewardLayerParent") : nullptr;
    if (found == nullptr) {
        engine::Log::Error("FlyRewardManager: no reward layer to fly icons in");
        return nullptr;
    }
    mRoot = found;
    return found;
}

// Builds one inactive icon, or a plain 100 by 100 one when the prefab cannot be instantiated. It
// does not enter the pool here; TakeIcons adds it together with its busy flag.
engine::GameObject* FlyRewardManager::MakeIcon() {
    engine::GameObject* parent = IconParent();
    if (parent == nullptr) return nullptr;
    engine::GameObject* icon = engine::Prefab::Instantiate(kFlyIconPrefab, parent);
    if (icon == nullptr) {
        icon = engine::GameObject::Create("FlyIcon", parent);
        icon->AddRectTransform().sizeDelta = {100.0f, 100.0f};
    }
    if (icon->GetComponent<engine::ui::Image>() == nullptr) icon->AddComponent<engine::ui::Image>();
    icon->GetComponent<engine::ui::Image>()->raycastTarget = false;  // icons never catch a tap
    AnchorAtParentCorner(*icon);
    icon->SetActive(false);
    return icon;
}

// Marks the icons busy as it takes them, so overlapping flights never share one. With three pooled
// icons, one of them busy, a request for five reuses two and makes three, leaving six in the pool.
// The result is shorter than count when no more can be made.
std::vector<engine::ObjectRef> FlyRewardManager::TakeIcons(int count) {
    // Icons destroyed with their canvas are forgotten; the rest are reused in pool order.
    for (size_t i = all_iconImages.size(); i-- > 0;) {
        // Walking backwards means an erase shifts only entries already checked. Both lists must
        // lose the same index, since an icon and its busy flag are matched by position alone.
        if (all_iconImages[i]) continue;
        all_iconImages.erase(all_iconImages.begin() + static_cast<std::ptrdiff_t>(i));
        all_iconState.erase(all_iconState.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::vector<engine::ObjectRef> taken;
    for (size_t i = 0; i < all_iconImages.size() && static_cast<int>(taken.size()) < count; ++i) {
        if (all_iconState[i]) continue;
        all_iconState[i] = true;
        taken.push_back(all_iconImages[i]);
    }
    while (static_cast<int>(taken.size()) < count) {
        engine::GameObject* icon = MakeIcon();
        if (icon == nullptr) break;
        all_iconImages.emplace_back(icon);
        all_iconState.push_back(true);
        taken.emplace_back(icon);
    }
    return taken;
}

// Hides the icon and frees its pool entry. For a destroyed icon nothing happens; its entry stays
// marked busy until the next TakeIcons drops it.
void FlyRewardManager::Release(const engine::ObjectRef& icon) {
    engine::GameObject* object = icon.Get();
    if (object == nullptr) return;
    object->SetActive(false);
    for (size_t i = 0; i < all_iconImages.size(); ++i)
        if (all_iconImages[i].Get() == object) all_iconState[i] = false;
}

// Can include icons destroyed in flight, because their flags are cleared out only by the next
// TakeIcons.
int FlyRewardManager::BusyIconCount() const {
    return static_cast<int>(std::count(all_iconState.begin(), all_iconState.end(), true));
}

// In pool order, idle and busy alike. Entries can be null for icons destroyed since the last
// TakeIcons.
std::vector<engine::GameObject*> FlyRewardManager::PoolIcons() const {
    std::vector<engine::GameObject*> icons;
    for (const engine::ObjectRef& ref : all_iconImages) icons.push_back(ref.Get());
    return icons;
}
