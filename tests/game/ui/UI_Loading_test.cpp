// The loading screen gating the first game run: its bar with and without the configuration's
// answer, the scene it loads, its hidden test button.
#include "UiWorld.h"

#include "support/AnalyticsEvents.h"
#include "game/GameSet.h"
#include "game/ui/ABPackManager.h"
#include "game/UI_Loading.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace uitest;

namespace {

// Runs the loading screen in two situations: with the configuration flag set by hand, and with a
// local server that leaves the request unanswered. In both, the tests advance game time, read the
// percent from the driver's dump and check when the active scene becomes "Game". The last test
// holds a full bar back by keeping the test panel open.
constexpr const char* kPanel = "MainController/PopupLayerParent/UI_Loading";

// A loopback port that accepts connections and never answers: the configuration check hangs.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so the number has to be read back with
        // getsockname after the bind.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Listening is enough for a client to connect: the system completes the connection in the
        // backlog, and as nothing calls accept or writes, the request just waits.
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LoadingTest : public UiWorld {
protected:
    std::string ProgressText() {
        // Kept in a local because the loop below walks a reference into it.
        const nlohmann::json dump = game->Dump();
        for (auto& t : dump["texts"])
            if (t["path"] == std::string(kPanel) + "/ProgressValueText") return t["text"];
        // No such text on the screen: an equality check then fails showing this value.
        return "(none)";
    }
    // Unlike the base Boot, this registers no test panels, leaves InitOk alone and returns with
    // the loading screen still up.
    void BootHanging(const SilentServer& server) {
        Journal::lines.clear();
        HarnessOptions o;
        o.dataDir = dir / "data";
        o.configUrl = server.Url();
        // A check still running: only real time keeps a request unanswered (a repeatable run would
        // wait out its timeout at the frame of its answer).
        o.repeatableRequests = false;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(1);
        ui = &UIManager::Instance();
    }
};

}  // namespace

// The percent is cut, not rounded: 14.99 / 15 is 99.93 %, shown as "99%", and only a timer equal
// to the full time gives "100%".
TEST(LoadingProgressText, ShowsTheWholePercentAndAHundredOnlyWhenFull) {
    struct Case {
        float timer;
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.149f, "0%"}, {7.5f, "50%"}, {14.99f, "99%"}, {14.99999f, "99%"}, {15.0f, "100%"}};
    for (auto& c : cases) EXPECT_EQ(UI_Loading::ProgressText(c.timer, 15.0f), c.text) << c.timer;
}

TEST_F(LoadingTest, OnceTheConfigurationAnsweredTheBarFillsInASecondAndTheGameSceneLoads) {
    // With finishLoading false, Boot returns before it sets InitOk, so the test can watch the bar
    // itself.
    Boot(0, engine::RunMode::Headless, false);
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_Loading"});
    EXPECT_TRUE(MainController::NeedGamePause());
    support::PastFirstStartScreens();
    MainController::InitOk = true;
    game->Advance(0.5);
    const std::string half = ProgressText();
    EXPECT_NE(half, "0%");
    EXPECT_NE(half, "100%");
    EXPECT_NE(engine::Scene::ActiveSceneName(), "Game");

    // 0.5 + 0.6 = 1.1 s in total, just past the one second the bar needs.
    game->Advance(0.6);
    EXPECT_EQ(engine::Scene::ActiveSceneName(), "Game");
    EXPECT_EQ(ui->FindView("UI_Loading"), nullptr);  // closed with destroy
    EXPECT_TRUE(Panels().empty());
    EXPECT_TRUE(ABPackManager::Instance().isSetOver);
    EXPECT_EQ(analyticstest::Count("packb"), 1);
}

TEST_F(LoadingTest, WithoutTheConfigurationTheBarTakesFifteenSeconds) {
    SilentServer server;
    BootHanging(server);
    EXPECT_EQ(ProgressText(), "0%");
    game->Advance(7.5);
    EXPECT_FALSE(MainController::InitOk);
    EXPECT_EQ(ProgressText(), "50%");
    // 7.5 + 7.3 = 14.8 s, and 14.8 / 15 is 98.7 %, cut to 98.
    game->Advance(7.3);
    EXPECT_EQ(ProgressText(), "98%");
    EXPECT_NE(engine::Scene::ActiveSceneName(), "Game");
    // Now 15.2 s, past the full fifteen.
    game->Advance(0.4);
    EXPECT_EQ(engine::Scene::ActiveSceneName(), "Game");
    EXPECT_EQ(ui->FindView("UI_Loading"), nullptr);
}

TEST_F(LoadingTest, TheSixthTapOnTheHiddenButtonOpensTheTestPanelAndLoadingWaitsForIt) {
    SilentServer server;
    BootHanging(server);
    for (int tap = 1; tap <= 5; ++tap) ASSERT_TRUE(game->Press(std::string(kPanel) + "/DebugBtn")) << game->Error();
    EXPECT_FALSE(GameSet::IsShowGameSet());
    ASSERT_TRUE(game->Press(std::string(kPanel) + "/DebugBtn"));
    EXPECT_TRUE(GameSet::IsShowGameSet());

    game->Advance(16);  // the bar is full, but the test panel is open
    EXPECT_EQ(ProgressText(), "100%");
    EXPECT_NE(engine::Scene::ActiveSceneName(), "Game");
    // The bar is already full, so hiding the panel is all that is left to wait for and a few
    // frames are enough.
    GameSet::mGameSet->SetActive(false);
    game->Frames(3);
    EXPECT_EQ(engine::Scene::ActiveSceneName(), "Game");
}
