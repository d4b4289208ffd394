// The picture check: the real game drawn offscreen at the four screen shapes it must serve (9:16,
// 9:19.5 with a notch, 3:4, 9:21), each in a language that writes long amounts, with a table in
// play and large balances. What can be measured is checked, not a golden picture: every text
// fits its box and its box its parent, no two of the main screen's widgets overlap, the slot
// machine and the lamp row lie whole inside the screen between the bars, the frame is drawn edge
// to edge, and the numbers of coins collected together never lie on one another. Each shape is a
// case of its own, so they run side by side. COINPUSHER_KEEP_TEST_DIRS=1 keeps the pictures.
#include "app/Harness.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/MainController.h"
#include "game/menu/UI_Menu.h"
#include "game/table/GameManager.h"
#include "game/table/TableCamera.h"
#include "support/CollectedNumbers.h"
#include "support/OffscreenTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

struct Shape {
    const char* name;
    int width, height, notch;
    const char* locale;
};

constexpr const char* kLayer = "MainController/MainLayerParent/";
constexpr const char* kMenu = "MainController/MainLayerParent/UI_Menu";

// The main layer's widgets, each with everything drawn under it (its captions and badges). A tab
// slides in from the screen's edge: put away, it lies wholly past the edge; out, it may tuck
// under it.
struct Widget {
    const char* path;
    bool tab = false;
};
const Widget kWidgets[] = {
    {"UI_Menu/Top/Panel/Gold"}, {"UI_Menu/Top/Panel/Cash"}, {"UI_Menu/Top/Panel/Key"}, {"UI_Menu/Top/Setting"},
    {"UI_Menu/Wall"},           {"UI_Menu/Shake"},          {"UI_Menu/Collect"},      {"UI_Menu/Scratch"},
    {"UI_Menu/MoreCash"},       {"UI_Menu/Task"},           {"UI_Menu/CrazyTime"},    {"UI_Menu/Token"},
    {"UI_Menu/MoreCoins"},      {"UI_Menu/CoBtn"},          {"UI_Menu/TapHint"},      {"SlotScreen/Slot"},
    {"SlotScreen/SlotNum", true}, {"SlotScreen/CashBadge", true}, {"SlotScreen/GoldBadge", true}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.5f;  // touching edges do not count
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where a text's glyphs lie: its laid-out block, placed in its box by its alignment.
engine::Rect TextBlock(engine::ui::Text& text, const engine::Rect& box) {
    const engine::TextLayoutResult& layout = text.LayoutFor({box.width, box.height});
    const float w = layout.width, h = layout.height;
    const float x = text.hAlign == engine::HAlign::Left    ? box.x
                    : text.hAlign == engine::HAlign::Right ? box.x + box.width - w
                                                           : box.x + (box.width - w) * 0.5f;
    const float y = text.vAlign == engine::VAlign::Top      ? box.y + box.height - h
                    : text.vAlign == engine::VAlign::Bottom ? box.y
                                                            : box.y + (box.height - h) * 0.5f;
    return {x, y, w, h};
}

// A widget as the player sees it: its own rectangle and the words of its captions and amounts
// (its glows and badges may reach over a neighbour by design).
engine::Rect Extent(const engine::GameObject& object, engine::Rect rect) {
    std::vector<engine::ui::Text*> texts;
    object.GetComponentsInChildren<engine::ui::Text>(texts, false);
    for (engine::ui::Text* text : texts) {
        if (!text->gameObject()->activeInHierarchy() || text->text.empty()) continue;
        if (auto box = engine::ui::Canvas::RectOf(*text->gameObject())) rect = Union(rect, TextBlock(*text, *box));
    }
    return rect;
}

// Every active text under `root`: it fits its box, and its box lies inside its parent's.
void CheckTexts(const engine::GameObject& root, const std::string& where) {
    std::vector<engine::ui::Text*> texts;
    root.GetComponentsInChildren<engine::ui::Text>(texts, false);
    for (engine::ui::Text* text : texts) {
        engine::GameObject* o = text->gameObject();
        if (!o->activeInHierarchy() || text->text.empty()) continue;
        const auto box = engine::ui::Canvas::RectOf(*o);
        if (!box) continue;
        SCOPED_TRACE(where + ": " + o->name() + " \"" + text->text + "\"");
        // The words stay inside their box across (a line may stand a little taller than a tight
        // box: the glyphs' ink is smaller than the line).
        const engine::Rect block = TextBlock(*text, *box);
        EXPECT_LE(block.width, box->width + 1.0f) << "the text overflows its box";
        EXPECT_LE(block.height, box->height * 1.3f + 1.0f) << "the text overflows its box";
        const engine::GameObject* parent = o->parent();
        if (parent && parent->rectTransform())
            if (auto outer = engine::ui::Canvas::RectOf(*parent)) {
                // A caption may stand out of a small parent (under its button); words laid in
                // their parent (an amount in its pill) must stay in it across.
                if (box->width <= outer->width + 1.0f) {
                    EXPECT_TRUE(block.x >= outer->x - 1.0f && block.x + block.width <= outer->x + outer->width + 1.0f)
                        << "the words leave their parent";
                }
            }
    }
}

// The screen-space corners of a box of the world through a camera, as window pixels.
std::vector<engine::Vec3> Corners(const engine::Camera& camera, engine::Vec3 lo, engine::Vec3 hi) {
    std::vector<engine::Vec3> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(camera.WorldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

int EmptyRows(const engine::Image& image) {
    int empty = 0;
    for (int y = 0; y < image.height; ++y) {
        bool none = true;
        for (int x = 0; x < image.width && none; x += 4)
            none = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0;
        empty += none ? 1 : 0;
    }
    return empty;
}

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

}  // namespace

class PictureCheck : public testing::TestWithParam<Shape> {};

TEST_P(PictureCheck, TheWholeTableAndAHudThatNeverFightsItself) {
    const Shape& shape = GetParam();
    TempDir dir;
    HarnessOptions o = support::OffscreenOptions(dir / "data", shape.width, shape.height, shape.notch, 9);
    o.localeOverride = shape.locale;
    Harness game(o);
    ASSERT_TRUE(game.Boot()) << game.Error();
    support::StartTable(game);
    ASSERT_NE(UI_Menu::Current(), nullptr);

    // A table in play with long balances: amounts at their widest.
    ASSERT_TRUE(game.Reward("Gold", 12345678));
    ASSERT_TRUE(game.Reward("Cash", 9876543));
    ASSERT_TRUE(game.Reward("SlotNum", 6));  // the spins-waiting badge slides in
    for (float x : {0.3f, 0.5f, 0.7f}) {
        ASSERT_TRUE(game.Tap(x, 0.55f));
        game.Advance(0.3);
    }
    game.Advance(4.0);  // the idle hint is up, the counters have landed

    const auto file = dir / (std::string("table-") + shape.name + ".png");
    ASSERT_TRUE(game.Screenshot(file)) << game.Error();
    std::cout << "picture: " << file.string() << "\n";
    const engine::Image image = engine::Screenshot::ReadPng(file);
    ASSERT_EQ(image.width, shape.width);
    ASSERT_EQ(image.height, shape.height);
    EXPECT_EQ(EmptyRows(image), 0) << "the frame is drawn edge to edge";

    engine::GameObject* menu = engine::Scene::Find(kMenu);
    ASSERT_NE(menu, nullptr);
    CheckTexts(*menu, "main screen");
    if (engine::GameObject* labels = engine::Scene::Find("TableLabels")) CheckTexts(*labels, "table labels");

    // No two widgets overlap, and each lies inside the screen.
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(*menu);
    ASSERT_NE(canvas, nullptr);
    const engine::Rect screen{0.0f, 0.0f, canvas->Size().x, canvas->Size().y};
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (const Widget& widget : kWidgets) {
        engine::GameObject* w = engine::Scene::Find(std::string(kLayer) + widget.path);
        if (w == nullptr || !w->activeInHierarchy()) continue;
        const auto rect = engine::ui::Canvas::RectOf(*w);
        ASSERT_TRUE(rect.has_value()) << widget.path;
        engine::Rect extent = Extent(*w, *rect);
        if (widget.tab) {
            if (extent.x + extent.width <= 0.0f || extent.x >= screen.width) continue;  // put away
            const float x0 = std::max(extent.x, 0.0f), x1 = std::min(extent.x + extent.width, screen.width);
            extent = {x0, extent.y, x1 - x0, extent.height};  // what shows of it
        }
        EXPECT_TRUE(Inside(extent, screen)) << widget.path << " leaves the screen";
        for (const auto& [other, r] : placed)
            EXPECT_FALSE(Overlap(extent, r)) << widget.path << " (" << extent.x << "," << extent.y << " " << extent.width
                                             << "x" << extent.height << ") overlaps " << other << " (" << r.x << "," << r.y
                                             << " " << r.width << "x" << r.height << ")";
        placed.emplace_back(widget.path, extent);
    }
    // The table's own labels (the big-cash rows' prizes) show clear of the widgets over them.
    if (engine::GameObject* labels = engine::Scene::Find("TableLabels")) {
        std::vector<engine::ui::Text*> texts;
        labels->GetComponentsInChildren<engine::ui::Text>(texts, false);
        for (engine::ui::Text* text : texts) {
            if (!text->gameObject()->activeInHierarchy() || text->text.empty()) continue;
            const auto box = engine::ui::Canvas::RectOf(*text->gameObject());
            const engine::ui::Canvas* own = engine::ui::Canvas::Of(*text->gameObject());
            if (!box || own == nullptr) continue;
            const engine::Rect words = own->CanvasToScreen(TextBlock(*text, *box));
            for (const auto& [path, r] : placed)
                EXPECT_FALSE(Overlap(words, canvas->CanvasToScreen(r))) << "the label \"" << text->text << "\" lies under " << path;
        }
    }

    // The slot machine whole under the top bar; the lamp row whole over the bottom bar.
    const float scale = canvas->ScaleFactor();
    const auto top = engine::ui::Canvas::ScreenRectOf(*engine::Scene::Find(std::string(kMenu) + "/Top"));
    ASSERT_TRUE(top.has_value());
    const float topBar = top->y + top->height;  // window pixels from the top
    const float bottomBar = static_cast<float>(shape.height) - 320.0f * scale;
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    for (const engine::Vec3& p : Corners(*main, {-1.8f, 1.6f, 2.7f}, {1.8f, 3.9f, 2.7f})) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, static_cast<float>(shape.width));
        EXPECT_GE(p.y, topBar - 1.0f) << "the slot machine reaches under the top bar";
        EXPECT_LE(p.y, bottomBar);
    }
    engine::GameObject* lampCamera = engine::Scene::Find("Lamps/Camera");
    ASSERT_NE(lampCamera, nullptr);
    const auto* lamps = lampCamera->GetComponent<engine::Camera>();
    for (int i : {0, 5}) {
        engine::GameObject* lamp = engine::Scene::Find("Lamps/Lamp" + std::to_string(i));
        ASSERT_NE(lamp, nullptr);
        const engine::Vec3 c = lamp->transform().position();
        const engine::Vec3 half = lamp->transform().lossyScale() * engine::Vec3(0.5f, 0.5f, 0.0f);  // a flat quad
        for (const engine::Vec3& p : Corners(*lamps, c - half, c + half)) {
            EXPECT_GE(p.x, 0.0f) << "lamp " << i;
            EXPECT_LE(p.x, static_cast<float>(shape.width)) << "lamp " << i;
            EXPECT_LE(p.y, bottomBar + 1.0f) << "lamp " << i << " reaches into the bottom bar";
            EXPECT_GE(p.y, topBar) << "lamp " << i;
        }
    }
    // And the table's front edge above the lamps.
    const engine::Vec3 front = main->WorldToScreenPoint({0.0f, 0.0f, -3.12f});
    const engine::Vec3 lampTop = lamps->WorldToScreenPoint(engine::Scene::Find("Lamps/Lamp0")->transform().position() +
                                                           engine::Vec3(0.0f, 0.45f, 0.0f));
    EXPECT_LT(front.y, lampTop.y) << "the lamp row overlaps the table's front edge";

    // A collection: coins falling in across the collector and on one spot show their numbers
    // apart, inside the screen.
    for (float x : {0.1f, 0.25f, 0.4f, 0.5f, 0.5f, 0.5f, 0.6f, 0.75f, 0.9f})
        ASSERT_TRUE(game.Spawn("Coin", 1 + static_cast<int>(x * 20) % 14, x, Harness::kSpawnPastFrontEdge));
    game.Advance(0.9);
    const std::vector<engine::Rect> numbers = support::ShownCollectedNumbers();
    EXPECT_GE(numbers.size(), 6u) << "the collection shows its numbers";
    for (const engine::Rect& n : numbers) EXPECT_TRUE(Inside(n, screen)) << "a collected coin's number leaves the screen";
    for (const std::string& pair : support::OverlappingNumbers(numbers))
        ADD_FAILURE() << "collected coins' numbers " << pair << " lie on one another";
    game.Quit();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PictureCheck,
                         testing::Values(Shape{"9x16", 540, 960, 0, "en-US"}, Shape{"9x19_5_notch", 540, 1170, 45, "id-ID"},
                                         Shape{"3x4", 600, 800, 0, "ko-KR"}, Shape{"9x21", 540, 1260, 0, "ru-RU"}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
