/*
 * Plays the game through the harness as a simple simulated player and reports what happens. Play
 * alternates a look at the screen with a run of frames; each look first updates the report, then
 * reads which layer is on top and waits, answers its panel or taps the table. Time is counted in
 * frames played by the bot, and the presses tried on a panel are remembered for as long as the
 * visit to it lasts. Attach ties the ledger and report to the running game's balances, and a later
 * call counts as a restart.
 */
#include "app/PlayerBot.h"

#include "app/Harness.h"
#include "app/PanelButtons.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/ads/ADUtil.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/core/GameDataManager.h"
#include "game/table/Coin.h"
#include "game/table/TableItemManager.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <fstream>
#include <unistd.h>

namespace {

// The loading screen closes by itself once the game is loaded; a player waits for it.
constexpr const char* kLoadingPanel = "UI_Loading";
// The main screen's full-screen tap area under its buttons: a tap there is a tap of the table.
constexpr const char* kTableTapArea = "CoinClick";
// Where the bot taps the table: the middle of the screen, clear of the side buttons.
constexpr float kTapLeft = 0.2f, kTapRight = 0.8f, kTapTop = 0.3f, kTapBottom = 0.72f;
// Random points tried for one due tap before that tap is skipped.
constexpr int kTapTries = 8;
// Strokes it takes to cover a surface from top to bottom before the pattern repeats.
constexpr int kRubRows = 8;

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes give 100.
// Where the file cannot be read the result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The top panel shown on a layer: its last active child (drawn last); `managedOnly` passes over
// objects that are not panels of the panel manager (the main screen lives on the main layer).
engine::GameObject* TopOf(UILayers layer, bool managedOnly) {
    engine::Transform* root = UIManager::Instance().GetLayerRoot(layer);
    if (!root || !root->gameObject()) return nullptr;
    const auto& children = root->gameObject()->children();
    // Goes backwards because later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = it->get();
        if (!child->activeInHierarchy() || child->IsDestroyPending()) continue;
        if (managedOnly) {
            // The manager finds views by name, so the object is compared too: another object that
            // merely shares a panel's name is not taken for it.
            UIView* view = UIManager::Instance().FindView(child->name());
            if (!view || view->gameObject() != child) continue;
        }
        return child;
    }
    return nullptr;
}

}  // namespace

// The bot's draws follow from the seed alone, so equal seeds give equal draws. The constant keeps
// its generator from starting at the plain seed.
PlayerBot::PlayerBot(Harness& harness, uint64_t seed, PlayerBotDef def)
    : harness_(harness), def_(def), random_(seed ^ 0x9e3779b97f4a7c15ULL) {}

// Stands still during a look and the frames after it, since Play adds the frames only at the end
// of each round. Everything stamped within one round carries the time at which the round began.
double PlayerBot::PlayedSeconds() const { return static_cast<double>(playedFrames_) * Harness::kFrameSeconds; }

double PlayerBot::Uniform(double lo, double hi) {
    // From the raw bits, so the draws are the same with every standard library.
    const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // The shift leaves 53 bits of a 64-bit draw, which a double holds exactly, so unit is at least
    // 0 and below 1.
    return lo + (hi - lo) * unit;
}

// ---------------------------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------------------------

void PlayerBot::Attach(bool freshBoot) {
    // The first call is the first boot, so only later ones are reported as restarts.
    if (attachedOnce_) report_.Restarted();
    attachedOnce_ = true;
    // The counters and the visit belong to the game that ran before: kept, they would compare new
    // totals and object ids with old ones.
    counted_ = {};
    visit_.reset();
    if (freshBoot)
        ledger_.Load();
    else
        ledger_ = {};
    auto& player = GameDataManager::Instance();
    // Both hooks hold this bot's address, so they must not be called once the bot is gone.
    player.BalanceHook = [this](Reward kind, int moved) {
        ledger_.Moved(kind, moved);
        report_.BalanceMoved(kind, moved, PlayedSeconds());
    };
    player.SavingHook = [this] {
        if (GameData* record = GameDataManager::UserData()) ledger_.Saving(*record);
    };
}

// ---------------------------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------------------------

void PlayerBot::Play(double seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames and plays 2. The small subtraction keeps a
    // quotient that lands a hair above a whole number from adding a frame.
    const long long end = playedFrames_ + static_cast<long long>(std::ceil(seconds / Harness::kFrameSeconds - 1e-6));
    // At least one frame, or a very short look interval would run none between looks.
    const int framesPerLook = std::max(1, static_cast<int>(std::lround(def_.lookSeconds / Harness::kFrameSeconds)));
    while (harness_.IsRunning() && playedFrames_ < end) {
        const long long before = harness_.FramesRun();
        Look();
        // Taps and drags may run frames during the look. They count towards the total, so only the
        // rest is run here; a long drag can pass the end, and then nothing is added.
        const long long left = end - playedFrames_ - (harness_.FramesRun() - before);
        if (left > 0) harness_.Frames(static_cast<int>(std::min<long long>(framesPerLook, left)));
        const long long ran = harness_.FramesRun() - before;
        if (ran == 0) break;  // the game stopped running frames
        playedFrames_ += ran;
        // A loop, as one round may cross more than one minute mark. The callback gets the mark
        // itself, not the time reached.
        while (PlayedSeconds() >= nextMinute_) {
            if (onMinute) onMinute(nextMinute_);
            nextMinute_ += 60.0;
        }
    }
}

void PlayerBot::Look() {
    // Comes before the early returns, so adverts and balances are still counted while the bot
    // waits.
    Observe();
    const Screen screen = Read();
    if (screen.waiting) {
        if (visit_) visit_->lastPress = PlayedSeconds();  // the patience starts again after the ad
        return;
    }
    if (screen.panel) {
        Answer(*screen.panel, screen.fullScreenPage);
        return;
    }
    // With no panel up the visit is over; if the same panel is shown again, all its buttons count
    // as untried.
    visit_.reset();
    TapWhenDue();
}

bool PlayerBot::TableFree() const {
    const Screen screen = Read();
    return !screen.waiting && screen.panel == nullptr;
}

// Layers are asked from the top down and the first one occupied decides: loading, popup, mask,
// then main. Nothing is changed, so TableFree can use it as well.
PlayerBot::Screen PlayerBot::Read() const {
    Screen screen;
    if (!UIManager::HasInstance() || !UIManager::Instance().GetLayerRoot(UILayers::PopupLayer)) {
        screen.waiting = true;  // the game is still starting
        return screen;
    }
    if (TopOf(UILayers::LoadingLayer, false)) {
        screen.waiting = true;  // an advert or the wait mask
        return screen;
    }
    if (engine::GameObject* popup = TopOf(UILayers::PopupLayer, false)) {
        if (popup->name() == kLoadingPanel)
            screen.waiting = true;
        else
            screen.panel = popup;
        return screen;
    }
    if ((screen.panel = TopOf(UILayers::MaskLayer, false))) return screen;
    // Only here is fullScreenPage set, which makes Answer try the page's close buttons first.
    screen.panel = TopOf(UILayers::MainLayer, true);
    screen.fullScreenPage = screen.panel != nullptr;
    return screen;
}

// ---------------------------------------------------------------------------------------------
// Panels
// ---------------------------------------------------------------------------------------------

void PlayerBot::Answer(engine::GameObject& panel, bool fullScreenPage) {
    const double now = PlayedSeconds();
    // The id tells visits apart, so a new panel that has the same name starts with a clean record.
    if (!visit_ || visit_->objectId != panel.id()) {
        visit_ = Visit{.objectId = panel.id(), .name = panel.name(), .since = now};
        report_.PanelSeen(panel.name());
    }
    Visit& visit = *visit_;
    // After a press the panel gets time to react before another button is tried. A panel given up
    // on is left alone while its visit lasts.
    if (visit.gaveUp || now - visit.lastPress < def_.patienceSeconds) return;

    auto buttons = PanelButtons::Of(panel, fullScreenPage);
    // Each path is pressed at most once a visit, so a button that changes nothing cannot hold the
    // bot forever.
    std::erase_if(buttons, [&](const PanelButton& b) { return visit.tried.contains(b.path); });
    // A player taps a button once it stands still: one that moved since the last look (the panel
    // still slides or grows in) is waited for.
    std::map<std::string, engine::Vec2> seen;
    for (const PanelButton& b : buttons) seen[b.path] = b.tapPoint;
    // The first look at a button only notes its place, so a tap needs two looks in a row. The
    // tolerance is in screen units: across a width of 540 pixels, 1e-4 is about 0.05 pixel.
    const bool settled = !buttons.empty() && visit.lastSeen.contains(buttons.front().path) &&
                         glm::distance(visit.lastSeen[buttons.front().path], buttons.front().tapPoint) < 1e-4f;
    // Must follow the comparison above, which still needs the places from the look before.
    visit.lastSeen = std::move(seen);
    if (!buttons.empty()) {
        if (!settled) return;
        const PanelButton& button = buttons.front();
        // A tap the harness refuses leaves the button untried, so a later look tries it again.
        if (harness_.Tap(button.tapPoint.x, button.tapPoint.y)) {
            engine::Log::Debug("bot: at {:.1f} s pressed {} ({})", now, button.path, PanelButtonKindName(button.kind));
            visit.tried.insert(button.path);
            visit.lastPress = now;
            report_.PanelAnswered(visit.name, PanelButtonKindName(button.kind));
        }
        return;
    }
    // Reached only when no untried button is left. Each look rubs one more row without the
    // patience wait, but the report counts the rubbing once a visit. While the surface can be
    // reached, the bot does not give up.
    if (auto surface = PanelButtons::RubSurfaceOf(panel)) {
        if (!visit.rubbed) report_.PanelAnswered(visit.name, "rub");
        visit.rubbed = true;
        Rub(*surface);
        return;
    }
    // Measured from the start of the visit, not from the last press.
    if (now - visit.since >= def_.giveUpSeconds) GiveUp(panel);
}

// Needs a current visit, which Answer has set up before calling.
void PlayerBot::GiveUp(engine::GameObject& panel) {
    Visit& visit = *visit_;
    visit.gaveUp = true;
    report_.PanelUnanswered(visit.name);
    std::string pressed;
    for (const auto& path : visit.tried) pressed += (pressed.empty() ? "" : ", ") + path;
    UIManager& ui = UIManager::Instance();
    UIView* view = ui.FindView(panel.name());
    // Only a view the manager holds for this very object may be hidden through it; a namesake must
    // not be closed instead.
    const bool managed = view && view->gameObject() == &panel;
    engine::Log::Error("bot: {} could not be answered in {:.0f} s (pressed: {}); {}", visit.name,
                       PlayedSeconds() - visit.since, pressed.empty() ? "nothing" : pressed,
                       managed ? "it is closed" : "it stays, as nothing can close it");
    // Comes last, because nothing may rely on the panel once it is hidden.
    if (managed) ui.HideUIViewImmediate(view);
}

void PlayerBot::Rub(const engine::Rect& surface) {
    // Row after row across the surface, alternating direction, just inside its edges.
    const float row = (static_cast<float>(rubRow_ % kRubRows) + 0.5f) / static_cast<float>(kRubRows);
    // Row 0 gives 0.0625, so y lies about 0.106 of the height below the top edge; row 7 gives
    // 0.9375 and about 0.894. The counter is not reset between panels, so a new surface may start
    // at any row.
    const float y = surface.y + surface.height * (0.05f + 0.9f * row);
    float x1 = surface.x + surface.width * 0.05f, x2 = surface.x + surface.width * 0.95f;
    if (rubRow_ % 2) std::swap(x1, x2);
    ++rubRow_;
    // Only the centre of the surface is known to be on screen; its edges can lie outside and are
    // pulled back to 0..1.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    harness_.Drag(unit(x1), unit(y), unit(x2), unit(y), def_.rubSeconds);
}

// ---------------------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------------------

void PlayerBot::TapWhenDue() {
    // At 2 taps a second, a tap due at 10.0 and made at 10.05 puts the next at 10.5, so the delay
    // does not add up. If it is held until 20.0, the next due time becomes 20.0 instead of 10.5.
    const double now = PlayedSeconds();
    if (now < nextTap_) return;
    // A steady rate: a tap held back by a panel or an advert is not made up afterwards.
    nextTap_ = std::max(nextTap_ + 1.0 / def_.tapsPerSecond, now);
    for (int i = 0; i < kTapTries; ++i) {
        const float x = static_cast<float>(Uniform(kTapLeft, kTapRight));
        const float y = static_cast<float>(Uniform(kTapTop, kTapBottom));
        engine::GameObject* target = PanelButtons::ClickTargetAt({x, y});
        // The point hit a button, a cover or nothing, so another is drawn. If all tries miss, the
        // tap is lost, as the due time has already moved on.
        if (!target || target->name() != kTableTapArea) continue;
        if (harness_.Tap(x, y)) report_.Tapped();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// What the report counts
// ---------------------------------------------------------------------------------------------

void PlayerBot::Observe() {
    const double now = PlayedSeconds();
    if (GameData* record = GameDataManager::HasInstance() ? GameDataManager::UserData() : nullptr) {
        // The ledger takes its starting balances at the first look that finds a player record.
        if (!ledger_.IsOpen()) ledger_.Open(*record);
        const auto differences = ledger_.Differences(*record);
        for (const auto& what : differences) {
            engine::Log::Error("bot: a balance differs from what was paid minus what was spent: {}", what);
            report_.LedgerDifference(now, what);
        }
        // Starts again from the present balances, so that one difference is not reported anew at
        // every look.
        if (!differences.empty()) ledger_.Open(*record);
        // The first look after Attach has no earlier totals and only stores them. From then on the
        // growth is reported: 5 before and 7 now adds 2.
        if (counted_.watched)
            report_.AdsCompleted(record->WatchAdTimes - *counted_.watched, record->AllAdTimes - *counted_.allWatched);
        counted_.watched = record->WatchAdTimes;
        counted_.allWatched = record->AllAdTimes;
    }

    const auto& requests = ADUtil::Requests();
    // The index remembers how far the list was read, so each request is reported once.
    for (; counted_.adRequestsSeen < requests.size(); ++counted_.adRequestsSeen)
        report_.AdAsked(requests[counted_.adRequestsSeen].kind);
    const bool showing = sdk::SimulatedAdNetwork::Instance().IsShowing();
    // Counts the change from hidden to showing, so an advert that stays up over many looks is
    // counted once.
    if (showing && !counted_.adShowing) report_.AdShown();
    counted_.adShowing = showing;

    // Asks first whether the manager exists, so that looking does not depend on it. The report is
    // told at every look while a task has a state other than None.
    if (CashOutTaskManager::HasInstance())
        for (const auto& task : CashOutTaskManager::Instance().Data.CashTasks)
            if (task.State != TCashOutState::None) report_.CashOutCardAvailable(now);

    if (now >= nextSample_) {
        Sample();
        // Steps from the planned time, not from now, so late looks do not shift the sampling grid.
        // After a long gap the missed samples follow one per look.
        nextSample_ += def_.sampleSeconds;
    }
}

void PlayerBot::Sample() {
    int items = 0, coins = 0;
    // Without a table the sample is still taken, with both counts at 0.
    if (const TableItemManager* table = TableItemManager::Existing()) {
        items = static_cast<int>(table->ItemCount());
        // The cast also accepts types derived from Coin; every other item counts only towards the
        // item total.
        for (const auto& [id, item] : table->dataItems()) coins += dynamic_cast<const Coin*>(item) ? 1 : 0;
    }
    report_.Sample(PlayedSeconds(), items, coins, ResidentMegabytes());
}
