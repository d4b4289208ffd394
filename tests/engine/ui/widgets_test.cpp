// Toggles and their groups, input fields, image fill geometry, and widgets through prefabs.
#include "UiFixture.h"

#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

using namespace ui_test;

namespace {

// ---- toggles ------------------------------------------------------------------------------

class ToggleTest : public UiTest {
protected:
    std::vector<std::string> changes;
    Toggle* MakeToggle(GameObject* parent, const std::string& name, float x, bool on = false) {
        GameObject* o = Panel(parent, name, {x, 500}, {100, 100});
        Panel(o, "Checkmark", {50, 50}, {60, 60});
        auto* t = o->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->onValueChanged.AddListener([this, name](bool v) { changes.push_back(name + (v ? "+" : "-")); });
        return t;
    }
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheCheckmarkWhileOn) {
    Toggle* t = MakeToggle(root, "Sound", 200);
    EXPECT_FALSE(t->gameObject()->Find("Checkmark")->activeSelf());
    TapCanvas({200, 500});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->gameObject()->Find("Checkmark")->activeSelf());
    TapCanvas({200, 500});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound+", "Sound-"}));
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    GameObject* row = Box(root, "Row", {540, 500}, {1080, 200});
    auto* group = row->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(row, "A", 200, true);
    Toggle* b = MakeToggle(row, "B", 500);
    Toggle* c = MakeToggle(row, "C", 800);
    ASSERT_EQ(a->group(), group);  // joined the group on their parent
    c->SetIsOn(true);
    EXPECT_FALSE(a->isOn());

    TapCanvas(Canvas::RectOf(*b->gameObject())->center());
    EXPECT_FALSE(c->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"C+", "A-", "B+", "C-"}));

    // The one that is on cannot be clicked off, nor set off from code.
    TapCanvas(Canvas::RectOf(*b->gameObject())->center());
    b->SetIsOn(false);
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggle(), b);

    // A toggle that is on and joins later gives way to the one already on.
    Toggle* d = MakeToggle(root, "D", 900, true);
    d->SetGroup(group);
    EXPECT_FALSE(d->isOn());
    EXPECT_EQ(group->ActiveToggle(), b);

    group->allowSwitchOff = true;
    TapCanvas(Canvas::RectOf(*b->gameObject())->center());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// ---- input fields -------------------------------------------------------------------------

class InputFieldTest : public UiTest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    int selects = 0;
    std::vector<std::string> ended;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* box = Panel(root, "Account", {540, 1000}, {600, 100});
        label = Box(box, "Text", {300, 50}, {580, 90})->AddComponent<Text>();
        Box(box, "Placeholder", {300, 50}, {580, 90})->AddComponent<Text>()->text = "PayPal account";
        field = box->AddComponent<InputField>();
        field->onSelect.AddListener([this] { ++selects; });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Panel(root, "Elsewhere", {540, 300}, {300, 100});
        Frame();
    }
    void Type(const std::string& utf8) {
        Input::SimulateText(utf8);
        Frame();
    }
};

TEST_F(InputFieldTest, AClickFocusesTypingEditsAndEnterEnds) {
    TapCanvas({540, 1000});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(Input::TextInputActive());  // the on-screen keyboard's cue

    Type("ana@");
    Type("mail.com");
    Input::SimulateBackspace();
    Input::SimulateBackspace();
    Frame();
    EXPECT_EQ(field->text(), "ana@mail.c");
    EXPECT_EQ(label->DisplayedText(), "ana@mail.c");
    EXPECT_FALSE(Scene::Find("Canvas/Account/Placeholder")->activeSelf());

    Input::SimulateEnter();
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"ana@mail.c"}));
    Type("ignored");
    EXPECT_EQ(field->text(), "ana@mail.c");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    TapCanvas({540, 1000});
    Type("x");
    TapCanvas({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterWhatIsTyped) {
    struct Case {
        ContentType type;
        int limit;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {ContentType::Standard, 5, "abcdefgh", "abcde"},
        {ContentType::Standard, 3, "日本語です", "日本語"},  // characters, not bytes
        {ContentType::IntegerNumber, 0, "-12a3.5-", "-1235"},
        {ContentType::IntegerNumber, 4, "987654", "9876"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText("");
        field->Select();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        Input::SimulateBackspace();
        Frame();
        field->Deselect();
    }
    // Backspace takes whole characters: "日本語" -> "日本".
    EXPECT_EQ(ended[1], "日本");
}

// ---- best-fit labels ----------------------------------------------------------------------

TEST_F(UiTest, ABestFitLabelWrapsWhereItsBoxAllowsThenShrinksToItsFloor) {
    // A translation three times longer than the designed word, in a 600-unit-wide box; the label
    // is designed at 60 and must never grow past it.
    struct Case {
        const char* name;
        float height;
        bool wrap;
        float minSize;
        size_t lines;   // wanted line count
        bool shrinks;   // below the designed 60
        bool fits;
    };
    const Case cases[] = {
        {"tall box: two lines at full size", 170, true, 10, 2, false, true},
        {"one line high: shrinks on one line", 70, true, 10, 1, true, true},
        {"tall box, no wrapping: shrinks on one line", 170, false, 10, 1, true, true},
        {"floor too high: wraps at the floor and overflows", 70, true, 50, 2, true, false},
    };
    float oneLineSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = Box(root, c.name, {540, 960}, {600, c.height});
        auto* label = box->AddComponent<Text>();
        label->text = "Collect your prizes every single day";
        label->fontSize = 60;
        label->bestFit = true;
        label->maxSize = 60;
        label->minSize = c.minSize;
        label->wrap = c.wrap;
        const TextLayoutResult& laid = label->LayoutFor({600, c.height});
        EXPECT_EQ(laid.lines.size(), c.lines);
        EXPECT_EQ(laid.fontSize < 60, c.shrinks) << "size " << laid.fontSize;
        EXPECT_EQ(laid.fits, c.fits);
        EXPECT_GE(laid.fontSize, c.minSize);
        if (c.lines == 1 && c.fits) {
            if (oneLineSize > 0) {
                EXPECT_EQ(laid.fontSize, oneLineSize);  // the width decides, not the height
            }
            oneLineSize = laid.fontSize;
        }
    }
    EXPECT_GT(oneLineSize, 10);
}

// ---- filled image geometry ----------------------------------------------------------------

bool Covers(const UiQuads& quads, Vec2 p) {
    // Inside any quad (triangles have their last corner repeated), by the sign of edge crossings.
    for (const auto& q : quads) {
        int pos = 0, neg = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = q.position[i], b = q.position[(i + 1) % 4];
            if (a == b) continue;
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            (cross > 0 ? pos : neg)++;
        }
        if (pos == 0 || neg == 0) return true;
    }
    return false;
}

TEST(ImageGeometryTest, RadialFillCoversItsShareFromTheOrigin) {
    const Rect r{0, 0, 200, 100};
    const Vec4 uv{0, 0, 1, 1};
    // The hand turns evenly in the picture's own square, so at every eighth of a turn (a corner
    // or an edge's middle) the covered share is the amount, whatever the aspect ratio.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f})
        EXPECT_NEAR(ImageGeometry::Area(ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialBottom, amount)),
                    r.width * r.height * amount, 1.0f)
            << amount;
    EXPECT_TRUE(ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialBottom, 0.0f).empty());
    // Between them the hand is where its angle says: a tenth of a turn is 36 degrees from six o'clock.
    const auto tenth = ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialBottom, 0.1f);
    const float edgeX = 100.0f - 100.0f * std::tan(36.0f * 3.14159265f / 180.0f);  // where the hand meets the bottom
    EXPECT_TRUE(Covers(tenth, {edgeX + 3.0f, 1.0f}));
    EXPECT_FALSE(Covers(tenth, {edgeX - 3.0f, 1.0f}));

    // A quarter from the bottom, clockwise: the bottom-left quadrant (from six o'clock to nine).
    const auto quarter = ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialBottom, 0.25f);
    EXPECT_TRUE(Covers(quarter, {20, 20}));
    EXPECT_FALSE(Covers(quarter, {180, 20}));
    EXPECT_FALSE(Covers(quarter, {20, 80}));
    // Counter-clockwise it is the bottom-right one.
    const auto ccw = ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialBottom, 0.25f, false);
    EXPECT_TRUE(Covers(ccw, {180, 20}));
    EXPECT_FALSE(Covers(ccw, {20, 20}));
    // From the top, clockwise: the top-right quadrant.
    const auto top = ImageGeometry::Filled(r, uv, FillMethod::Radial360, kRadialTop, 0.25f);
    EXPECT_TRUE(Covers(top, {180, 80}));
    EXPECT_FALSE(Covers(top, {20, 80}));
}

TEST(ImageGeometryTest, LinearFillsCutPictureAndRectangleAlike) {
    const Rect r{100, 50, 200, 40};
    const Vec4 uv{0.5f, 0.0f, 1.0f, 0.25f};  // a sprite in the right half of its atlas, top quarter
    const auto left = ImageGeometry::Filled(r, uv, FillMethod::Horizontal, kFillLeft, 0.3f);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(left[0].position[1].x, 160.0f);  // top-right corner at 30 %
    EXPECT_FLOAT_EQ(left[0].uv[1].x, 0.65f);
    const auto right = ImageGeometry::Filled(r, uv, FillMethod::Horizontal, kFillRight, 0.3f);
    EXPECT_FLOAT_EQ(right[0].position[0].x, 240.0f);
    EXPECT_FLOAT_EQ(right[0].uv[0].x, 0.85f);
    const auto up = ImageGeometry::Filled(r, uv, FillMethod::Vertical, kFillBottom, 0.5f);
    EXPECT_FLOAT_EQ(up[0].position[0].y, 70.0f);  // top edge halfway up
    EXPECT_FLOAT_EQ(up[0].uv[0].y, 0.125f);       // and halfway down the picture
}

TEST(ImageGeometryTest, SlicedCornersKeepTheirSizeAndShrinkOnlyWhenTheyMust) {
    const Vec2 sprite{160, 104};
    const Vec4 border{36, 30, 36, 38};  // left, top, right, bottom
    const auto quads = ImageGeometry::Sliced({0, 0, 600, 200}, {0, 0, 1, 1}, sprite, border, 1.0f);
    ASSERT_EQ(quads.size(), 9u);
    // The bottom-left corner piece is 36 x 38 and maps to the sprite's bottom-left 36 x 38 texels.
    EXPECT_FLOAT_EQ(quads[0].position[2].x, 36.0f);
    EXPECT_FLOAT_EQ(quads[0].position[0].y, 38.0f);
    EXPECT_NEAR(quads[0].uv[2].x, 36.0f / 160.0f, 1e-6f);
    EXPECT_NEAR(quads[0].uv[0].y, 1.0f - 38.0f / 104.0f, 1e-6f);
    EXPECT_NEAR(ImageGeometry::Area(quads), 600.0f * 200.0f, 0.5f);
    // Narrower than its two borders: they share the width in proportion.
    const auto thin = ImageGeometry::Sliced({0, 0, 36, 200}, {0, 0, 1, 1}, sprite, border, 1.0f);
    EXPECT_FLOAT_EQ(thin[0].position[2].x, 18.0f);
}

// ---- prefabs --------------------------------------------------------------------------------

TEST_F(ToggleTest, WidgetsComeFromPrefabFieldsAndCopiesDropListeners) {
    RegisterUiComponents();
    const auto tree = nlohmann::json::parse(R"({
      "name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 80]},
      "components": [
        {"type": "Image", "sprite": "Common/progress_fill", "imageType": "Filled", "fillMethod": "Radial360",
         "fillOrigin": 2, "fillAmount": 0.4, "color": "#FF000080", "raycastTarget": false},
        {"type": "Button", "interactable": false, "pressedScale": 0.8}
      ],
      "children": [
        {"name": "Label", "components": [
          {"type": "Text", "text": "<color=red>50</color>/500", "fontSize": 36, "alignment": "MiddleRight",
           "maxVisibleCharacters": 4}]}
      ]})");
    GameObject* bar = Prefab::FromJson(tree, root);
    ASSERT_NE(bar, nullptr);
    auto* image = bar->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_NEAR(image->color.a, 128.0f / 255.0f, 1e-3f);
    auto* text = bar->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(text->hAlign, HAlign::Right);
    EXPECT_EQ(text->vAlign, VAlign::Middle);
    EXPECT_EQ(text->DisplayedText(), "50/5");  // tags gone, typewriter at four characters

    // Saved and loaded again, the fields survive.
    const nlohmann::json saved = Prefab::ToJson(*bar);
    GameObject* again = Prefab::FromJson(saved, root);
    EXPECT_EQ(again->GetComponent<Image>()->sprite, "Common/progress_fill");
    EXPECT_FLOAT_EQ(again->GetComponent<Button>()->pressedScale, 0.8f);
    EXPECT_FALSE(again->GetComponent<Button>()->interactable);

    // A copy of a wired button starts without the original's listeners.
    auto* button = bar->GetComponent<Button>();
    button->onClick.AddListener([] {});
    GameObject* copy = GameObject::Instantiate(*bar, root);
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.ListenerCount(), 0);
}

}  // namespace
