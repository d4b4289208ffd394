/*
 * Runs the game under outside control: it starts the services and the scene, steps the engine in
 * fixed frames, feeds in simulated input and dumps the state as JSON. Boot brings the parts up in
 * order and Quit takes them down; Restart is one after the other on the same data folder. A
 * command that cannot be carried out leaves its message in error_ through Fail and returns false.
 * Engine time moves in Frames, which applies the frame limit and answers a quit request, so the
 * game can stop in the middle of a command.
 */
#include "app/Harness.h"

#include "app/Gallery.h"
#include "app/PlayerBot.h"
#include "app/Presentation.h"
#include "app/Product.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/Interaction.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiInput.h"
#include "game/GameApp.h"
#include "game/core/StorageKeys.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/RandomId.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Walks the tree depth first. An inactive object, or one about to be destroyed, drops out with
// everything below it, so the list holds only texts that are switched on.
void CollectTexts(const engine::GameObject& object, nlohmann::json& out) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    for (auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* text = dynamic_cast<const engine::TextDisplay*>(c.get()))
            out.push_back({{"path", object.Path()}, {"text", text->DisplayedText()}});
    }
    for (auto& child : object.children()) CollectTexts(*child, out);
}

nlohmann::json PrefsJson() {
    nlohmann::json prefs = nlohmann::json::object();
    // Visiting the variant stores each value under its own type, so numbers stay numbers in the
    // JSON.
    for (auto& [key, value] : engine::PrefsStore::Instance().All())
        std::visit([&](auto& v) { prefs[key] = v; }, value);
    return prefs;
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    // Each driver starts on a network that fills and plays its ads to the end.
    sdk::SimulatedAdNetwork::SetAnswer(sdk::SimulatedAdAnswer::Watched);
}

Harness::~Harness() {
    // Dropping the harness ends the game as a normal quit does, with its preferences saved.
    if (running_) Quit();
}

// Returns false so that a caller can record the message and leave in one statement, or chain it
// after ||.
bool Harness::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool Harness::Boot() {
    if (running_) return Fail("the game is already running");
    if (options_.dataDir.empty()) return Fail("no data folder given");
    // Checked only before the first boot, since later boots keep the running clock and do not use
    // the start value.
    if (!clockStarted_ && options_.clockStart && !engine::LocalClock::InRange(*options_.clockStart))
        return Fail("the clock start must lie " + ClockRangeText());
    // The player's record is the key a damaged write-ahead log must never lose without a trace.
    if (!engine::PrefsStore::Instance().Open(options_.dataDir, StorageKeys::ROvaredData))
        return Fail("the saved game cannot be used: " + engine::PrefsStore::Instance().LastError() +
                    "; check that its folder can be read, then start again");
    // The SDK stand-ins' record (events.jsonl) lives beside the store; without it they keep memory only.
    sdk::EventLog::Instance().Open(options_.dataDir);
    sdk::AnalyticsSdk::SetServerUrlOverride(options_.collectorUrl);
    if (!clockStarted_) {
        // The clock starts once and runs on through restarts, as a device's clock would.
        engine::LocalClock::UseSimulatedClock(options_.clockStart.value_or(engine::LocalClock::RealLocalNow()));
        // Seeded together with the clock, so a restart carries the random sequence on and does not
        // repeat it.
        engine::Random::InitState(options_.seed);
        sdk::SeedDeviceIds(options_.seed);  // the stand-ins' device ids repeat with the run
        clockStarted_ = true;
    }
    engine::Device::SetLocaleOverride(options_.localeOverride);
    // Set on each boot, because Quit clears it.
    engine::WebRequest::UseFixedDelivery(options_.repeatableRequests ? std::optional(kAnswerSeconds) : std::nullopt);
    engine::EngineDef def;
    def.mode = options_.mode;
    engine::Engine::Init(def);
    engine::WebRequest::SetUserAgent(Product::kUserAgent);
    std::string why;
    if (!Presentation::Start({options_.mode, options_.width, options_.height, options_.safeAreaTop}, why)) {
        // running_ is still false here, so a later Quit would return at once; the store has to be
        // closed on this path itself.
        engine::PrefsStore::Instance().Close();
        return Fail(why);
    }
    if (options_.gallery)
        BuildGallery();
    else
        GameApp::Boot({options_.localeOverride, options_.appId, options_.configUrl});
    running_ = true;
    // Play compares this with framesRun_ to tell whether a frame has run since the boot.
    framesAtBoot_ = framesRun_;
    // The bot outlives a restart and has to be attached to the new scene. On the first boot there
    // is none yet; Play makes it.
    if (bot_) bot_->Attach(/*freshBoot=*/true);
    return true;
}

bool Harness::Advance(double seconds) {
    // Written so that NaN fails too.
    if (!(seconds >= 0.0 && seconds <= kMaxAdvanceSeconds))
        return Fail(fmt::format("advance needs a number of seconds from 0 to {:.0f}", kMaxAdvanceSeconds));
    // With the game stopped a valid request succeeds and no time passes.
    if (!running_) return true;
    // Rounds up to whole frames. If a frame were 0.02 s, 0.05 s would make 2.5 and run 3 frames;
    // the small subtraction keeps a quotient a hair above 3 from becoming 4.
    int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6));
    Frames(frames);
    return true;
}

void Harness::Frames(int count) {
    // running_ is tested on each pass, because Quit below clears it.
    for (int i = 0; i < count && running_; ++i) {
        // The limit is one total that runs down over all calls; once it is used up, further calls
        // run nothing.
        if (framesLeft_) {
            if (*framesLeft_ <= 0) return;
            --*framesLeft_;
        }
        engine::Engine::RunFrame(kFrameSeconds);
        ++framesRun_;
        // Done after RunFrame has returned, so the scene is not torn down while a frame is still
        // going through it.
        if (engine::Engine::QuitRequested()) Quit();
    }
}

bool Harness::Play(double seconds) {
    if (!(seconds >= 0.0 && seconds <= kMaxAdvanceSeconds))
        return Fail(fmt::format("play needs a number of seconds from 0 to {:.0f}", kMaxAdvanceSeconds));
    if (!running_) return Fail("the game is not running");
    if (!bot_) {
        bot_ = std::make_unique<PlayerBot>(*this, options_.seed);
        // The bot may be asked for long after the boot; it counts as fresh only if no frame has
        // run since.
        bot_->Attach(/*freshBoot=*/framesRun_ == framesAtBoot_);
    }
    bot_->Play(seconds);
    return true;
}

bool Harness::ClockShift(double seconds) {
    if (engine::LocalClock::Shift(seconds)) return true;
    return Fail(fmt::format("the clock cannot move by {} s: it stays {}", seconds, ClockRangeText()));
}

bool Harness::ClockSet(engine::DateTime moment) {
    // Fail returns false, so the whole expression is false exactly when the clock refused the
    // moment.
    return engine::LocalClock::Set(moment) || Fail("the clock must lie " + ClockRangeText());
}

std::string Harness::ClockRangeText() {
    return "between " + engine::LocalClock::Earliest().Format(kClockFormat) + " and " +
           engine::LocalClock::Latest().Format(kClockFormat);
}

namespace {
// Written so that NaN is outside.
bool WithinUnit(float v) { return v >= 0.0f && v <= 1.0f; }
}  // namespace

// Unlike Drag and Type this runs no frame, so the release waits until the caller advances.
bool Harness::Tap(float x, float y) {
    if (!running_) return Fail("the game is not running");
    if (!WithinUnit(x) || !WithinUnit(y)) return Fail("tap point must lie within 0..1");
    engine::UiInput::SimulateTap({x, y});  // pressed now, released on the next frame
    return true;
}

bool Harness::Drag(float x1, float y1, float x2, float y2, double seconds) {
    if (!running_) return Fail("the game is not running");
    for (float v : {x1, y1, x2, y2})
        if (!WithinUnit(v)) return Fail("drag points must lie within 0..1");
    if (!(seconds >= 0.0 && seconds <= kLongestDragSeconds)) return Fail("a drag lasts from 0 to 600 seconds");
    // At least one step, so a drag of 0 seconds still moves the pointer from start to end. With
    // the press and the release it takes steps + 2 frames.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
    const engine::Vec2 from{x1, y1}, to{x2, y2};
    engine::Input::SimulatePointerDown(from);
    // The press gets a frame of its own before the first move.
    Frames(1);
    for (int i = 1; i <= steps && running_; ++i) {
        // Moves in equal parts and ends on the target: from 0.2 to 0.6 in 4 steps gives 0.3, 0.4,
        // 0.5 and 0.6.
        engine::Input::SimulatePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    // Sent even when the game quit during the drag, so the simulated pointer is let go.
    engine::Input::SimulatePointerUp(to);
    Frames(1);
    return true;
}

bool Harness::BackKey() {
    if (!running_) return Fail("the game is not running");
    engine::Input::SimulateBackKey();
    return true;
}

// Calls the element's click handler directly and sends no pointer input, so it does not matter
// where the element lies or what covers it.
bool Harness::Press(const std::string& path) {
    if (!running_) return Fail("the game is not running");
    engine::GameObject* object = engine::Scene::Find(path);
    if (!object) return Fail("no UI element at " + path);
    if (!object->activeInHierarchy()) return Fail("UI element " + path + " is inactive");
    for (auto& c : object->components()) {
        auto* click = dynamic_cast<engine::PointerClickHandler*>(c.get());
        // Components that take no clicks or are switched off are passed over; the first active
        // handler decides the result.
        if (!click || !c->isActiveAndEnabled()) continue;
        if (!click->IsInteractable()) return Fail("UI element " + path + " is not interactable");
        // A click may change the object's components, so the loop must not go on after it.
        click->OnPointerClick();
        return true;
    }
    return Fail("UI element " + path + " has nothing to click");
}

bool Harness::Type(const std::string& path, const std::string& text) {
    if (!running_) return Fail("the game is not running");
    engine::GameObject* object = engine::Scene::Find(path);
    if (!object) return Fail("no UI element at " + path);
    auto* field = object->GetComponent<engine::ui::InputField>();
    if (!field) return Fail("UI element " + path + " is no text field");
    if (!field->IsInteractable()) return Fail("text field " + path + " is inactive or not interactable");
    field->OnPointerClick();  // the tap that focuses it
    engine::Input::SimulateText(text);
    Frames(1);  // the field takes what was typed in its next update
    return true;
}

void Harness::FocusLost() {
    if (running_) engine::Scene::BroadcastFocus(false);
}

void Harness::FocusGained() {
    if (running_) engine::Scene::BroadcastFocus(true);
}

// Pause and Resume use one broadcast whose flag means paused. With no game running both do
// nothing.
void Harness::Pause() {
    if (running_) engine::Scene::BroadcastPause(true);
}

void Harness::Resume() {
    if (running_) engine::Scene::BroadcastPause(false);
}

void Harness::Quit() {
    if (!running_) return;
    // Cleared first, so a second call made during the shutdown returns at once and the loops in
    // Frames and Drag end.
    running_ = false;
    // Sent while the scene and the store still exist, so what the handlers put in the preferences
    // is part of the save that follows.
    engine::Scene::BroadcastQuit();
    engine::PrefsStore::Instance().Save();  // a normal quit saves
    engine::Engine::Reset();                // scene objects go first: their OnDestroy still reaches the services
    Presentation::Stop();
    GameApp::Shutdown();
    sdk::EventLog::Instance().Close();
    engine::PrefsStore::Instance().Close();
    // A process that quits takes its transfers with it.
    engine::WebRequest::Reset();
    engine::WebRequest::UseFixedDelivery(std::nullopt);
}

bool Harness::Restart() {
    // Does nothing when the game is stopped, so Restart can also start it again. The clock, the
    // frame count and the bot carry on.
    Quit();
    return Boot();
}

bool Harness::Reward(const std::string& kind, long long amount) {
    if (!running_) return Fail("the game is not running");
    std::string why;
    // The game may refuse the grant; its reason then becomes the harness's error. Scratches, Spawn
    // and CrazyTimePoints work the same way.
    if (!GameApp::GrantReward(kind, amount, why)) return Fail(why);
    return true;
}

bool Harness::Scratches(int count) {
    if (!running_) return Fail("the game is not running");
    std::string why;
    if (!GameApp::CountScratches(count, why)) return Fail(why);
    return true;
}

bool Harness::Spawn(const std::string& kind, int type, float x, float z) {
    if (!running_) return Fail("the game is not running");
    // Both tests are written as ranges that must hold, so NaN is refused too.
    if (!WithinUnit(x) || !(z >= 0.0f && z <= kSpawnPastFrontEdge))
        return Fail("spawn place must lie within 0..1 (z up to 1.2, past the front edge)");
    std::string why;
    if (!GameApp::SpawnTableItem(kind, type, x, z, why)) return Fail(why);
    return true;
}

bool Harness::AdAnswer(const std::string& answer) {
    // Needs no running game, so the answer can be chosen before Boot.
    auto parsed = sdk::SimulatedAdAnswerFromName(answer);
    if (!parsed) return Fail("ad answer must be watched, closed or nofill");
    sdk::SimulatedAdNetwork::SetAnswer(*parsed);
    return true;
}

bool Harness::CrazyTimePoints(long long points) {
    if (!running_) return Fail("the game is not running");
    std::string why;
    return GameApp::AddCrazyTimePoints(points, why) || Fail(why);
}

// Every key is present whether or not the game runs. When it is stopped, lists and maps come out
// empty and the other parts are null, so a reader need not test for missing keys.
nlohmann::json Harness::Dump() const {
    nlohmann::json dump;
    dump["player"] = running_ ? GameApp::DumpPlayer() : nlohmann::json(nullptr);
    dump["table"] = running_ ? GameApp::DumpTable() : nlohmann::json::array();
    dump["panels"] = running_ ? GameApp::DumpPanels() : nlohmann::json::object();
    dump["slot"] = running_ ? GameApp::DumpSlot() : nlohmann::json(nullptr);
    dump["crazyTime"] = running_ ? GameApp::DumpCrazyTime() : nlohmann::json(nullptr);
    dump["cashout"] = running_ ? GameApp::DumpCashOut() : nlohmann::json(nullptr);
    nlohmann::json texts = nlohmann::json::array();
    if (running_)
        for (auto& root : engine::Scene::Roots()) CollectTexts(*root, texts);
    dump["texts"] = std::move(texts);
    dump["prefs"] = running_ ? PrefsJson() : nlohmann::json::object();
    dump["scratch"] = running_ ? GameApp::DumpScratch() : nlohmann::json(nullptr);
    dump["task"] = running_ ? GameApp::DumpTask() : nlohmann::json(nullptr);
    dump["threeBox"] = running_ ? GameApp::DumpThreeBox() : nlohmann::json(nullptr);
    dump["giveaways"] = running_ ? GameApp::DumpGiveaways() : nlohmann::json(nullptr);
    return dump;
}

// The frames are a budget for everything that follows, not for one call. Dumps and screenshots to
// files are refused from here on.
void Harness::LimitForFuzzing(int frames) {
    framesLeft_ = frames;
    writesFiles_ = false;
}

bool Harness::DumpTo(const std::filesystem::path& file) const {
    if (!writesFiles_) {
        // Still built, with the result dropped, so such a run goes through the dump code as well.
        Dump();
        // The method is const and cannot call Fail, so the message is written past the const.
        const_cast<Harness*>(this)->error_ = "this run writes no files";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        const_cast<Harness*>(this)->error_ = "cannot write " + file.string();
        return false;
    }
    // Texts may hold bytes that are not valid UTF-8; they are replaced, where the default handling
    // would throw.
    out << Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

bool Harness::Screenshot(const std::filesystem::path& file) {
    // Needs a running game, while DumpTo also works on a stopped one and writes the empty state.
    if (!running_) return Fail("the game is not running");
    if (!writesFiles_) return Fail("this run writes no files");
    std::string why;
    return Presentation::Screenshot(file, why) || Fail(why);
}
