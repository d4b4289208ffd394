/*
 * Builds a tree of UI objects in code: a root canvas with a background, a centred frame of fixed
 * width, a row of tab toggles and one page object per tab. Small helpers create a box and hang
 * components on it, and four page builders fill the pages with them. BuildGallery lays everything
 * out once; after that ShowGalleryPage changes which page is active and which tab is lit. The two
 * work together through the page names, which name both tabs and pages, and through a kept
 * reference to the root, so BuildGallery has to run first.
 */
#include "app/Gallery.h"

// Map of this file:
//   1. Building blocks: placing boxes top-down, images, labels
//   2. The pages: widgets, coins, languages, atlases
//   3. The frame: background, title, tabs

#include "game/config/LanguageTypeEnum.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

// ---------------------------------------------------------------------------------------------
// 1. Building blocks

constexpr float kPageWidth = 1080.0f;
// Each name serves as the tab's caption, the tab's object name and the page's object name.
// BuildGallery also spells the names out when it fills the pages and loops over exactly four, so a
// new or renamed page must be changed there too. The first entry is the page shown at the start.
const char* const kPages[] = {"Widgets", "Coins", "Languages", "Atlases"};

// A box placed from its parent's top-left corner, y down (x, y: its own top-left corner).
GameObject* Place(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform& rt = o->AddRectTransform();
    // Both anchors sit on the parent's top-left corner, so the box keeps its place and size when
    // the parent is resized.
    rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
    rt.pivot = {0.5f, 0.5f};
    // The pivot is the box's centre and y grows upwards here, so half the size is added and y is
    // negated. A box at 40, 100 of size 300 by 120 gets the position (190, -160).
    rt.anchoredPosition = {x + w * 0.5f, -(y + h * 0.5f)};
    rt.sizeDelta = {w, h};
    return o;
}

// With the anchors on opposite corners the size follows the parent, and a sizeDelta of zero adds
// nothing to it. Used for captions, fills and overlays that must cover whatever they lie on.
GameObject* Stretch(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform& rt = o->AddRectTransform();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    return o;
}

Image* AddImage(GameObject* o, const std::string& sprite, ImageType type = ImageType::Simple,
                Color color = Color::White()) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->type = type;
    image->color = color;
    return image;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, float x, float y, float w,
               float h, ImageType type = ImageType::Simple) {
    Image* image = AddImage(Place(parent, name, x, y, w, h), sprite, type);
    // Only simple images keep their own proportions inside the box; other types take the box as
    // given.
    image->preserveAspect = type == ImageType::Simple;
    return image;
}

Text* AddText(GameObject* o, const std::string& value, float size, Color color, HAlign h = HAlign::Center,
              VAlign v = VAlign::Middle) {
    auto* text = o->AddComponent<Text>();
    text->text = value;
    text->fontSize = size;
    text->color = color;
    text->hAlign = h;
    text->vAlign = v;
    return text;
}

// Makes a child box and puts the text on it. The returned text lets the caller set outline, weight
// or language afterwards.
Text* Label(GameObject* parent, const std::string& name, const std::string& value, float x, float y, float w,
            float h, float size = 40, Color color = Color::White(), HAlign align = HAlign::Center) {
    return AddText(Place(parent, name, x, y, w, h), value, size, color, align);
}

// A section heading across the page.
void Heading(GameObject* page, const std::string& title, float y) {
    // The title is part of the object name, so headings on one page stay distinct as long as their
    // titles differ.
    Text* t = Label(page, "Heading " + title, title, 40, y, 1000, 60, 44, Color::FromHex("#FFD84A"), HAlign::Left);
    t->bold = true;
    t->shadowOffset = {3, 3};
    t->shadowColor = {0, 0, 0, 0.6f};
}

Button* ColourButton(GameObject* parent, const std::string& colour, const std::string& caption, float x, float y,
                     float w = 300, float h = 120) {
    // The colour gives both the object name and the sprite name. The widgets page makes two green
    // buttons, both named Btn_green, so the second is set up through the returned pointer and not
    // by its name.
    GameObject* o = Place(parent, "Btn_" + colour, x, y, w, h);
    AddImage(o, "Common/btn_" + colour, ImageType::Sliced);
    auto* b = o->AddComponent<Button>();
    // The caption is a child stretched over the button, so it follows whatever width and height
    // the caller chose.
    Text* t = AddText(Stretch(o, "Text"), caption, 44, Color::White());
    t->bold = true;
    t->outlineWidth = 3;
    t->outlineColor = {0, 0, 0, 0.45f};
    return b;
}

// Turns the radial and bar fills so the page shows them moving.
class GalleryFillCycle : public Component {
    ENGINE_COMPONENT(GalleryFillCycle)
public:
    // Seconds for one full sweep from empty to full; it is a divisor and must not be 0.
    float period = 4.0f;
    // A share of a sweep, not seconds: 0.5 starts half full.
    float phase = 0.0f;
    void Update() override {
        // Looked up on each update, so an object without an Image is simply left alone.
        auto* image = gameObject()->GetComponent<Image>();
        if (!image) return;
        // The remainder after whole sweeps is the fill. With a period of 4 and no phase, 9 s gives
        // 2.25 and so a fill of 0.25; on reaching 1 it drops back to 0.
        image->fillAmount = static_cast<float>(std::fmod(Time::unscaledTime / period + phase, 1.0));
    }
};

// ---------------------------------------------------------------------------------------------
// 2. The pages

void BuildWidgets(GameObject* page) {
    Heading(page, "Buttons", 20);
    const char* colours[] = {"green", "yellow", "blue", "red", "purple", "grey"};
    const char* captions[] = {"Claim", "Collect", "Cash Out", "Close", "Spin", "Later"};
    // Three buttons to a row: i % 3 picks the column, 340 apart, and i / 3 the row, 150 apart.
    // Button 4, the purple one, lands at 380, 250.
    for (int i = 0; i < 6; ++i) ColourButton(page, colours[i], captions[i], 40 + (i % 3) * 340, 100 + (i / 3) * 150);
    ColourButton(page, "green", "Disabled", 40, 400, 640, 110)->interactable = false;
    Picture(page, "Close", "Common/btn_close", 720, 400, 110, 110);
    Picture(page, "Ad", "Common/ad_mark", 860, 400, 110, 110);

    Heading(page, "Toggles and input", 540);
    GameObject* toggle = Place(page, "Sound", 40, 620, 200, 100);
    AddImage(toggle, "Setting/toggle_off");
    // The on look is a child named Checkmark laid over the off image. The other toggles in the
    // gallery are built the same way, with that child in place before the Toggle component is
    // added.
    Picture(toggle, "Checkmark", "Setting/toggle_on", 0, 0, 200, 100);
    toggle->AddComponent<Toggle>()->SetIsOn(true);
    Picture(page, "SoundIcon", "Setting/sound_on", 250, 620, 100, 100);

    GameObject* group = Place(page, "Choice", 400, 620, 640, 100);
    // The group is on the parent before the option toggles are created under it.
    group->AddComponent<ToggleGroup>();
    const char* options[] = {"x2", "x3", "x5"};
    for (int i = 0; i < 3; ++i) {
        // One side has to be a std::string, because two character pointers cannot be joined with
        // +.
        GameObject* o = Place(group, std::string("Option ") + options[i], i * 215.0f, 0, 200, 100);
        AddImage(o, "Common/btn_grey", ImageType::Sliced);
        GameObject* on = Stretch(o, "Checkmark");
        AddImage(on, "Common/btn_yellow", ImageType::Sliced);
        AddText(Stretch(o, "Text"), options[i], 44, Color::White())->bold = true;
        // Only the middle option, x3, starts on.
        o->AddComponent<Toggle>()->SetIsOn(i == 1);
    }

    GameObject* field = Place(page, "Account", 40, 750, 1000, 110);
    AddImage(field, "WindowCommon/panel_inner", ImageType::Sliced);
    // The typed text and the placeholder share one rectangle, so the hint stands exactly where the
    // typing will appear.
    GameObject* fieldText = Place(field, "Text", 30, 10, 940, 90);
    AddText(fieldText, "", 40, Color::FromHex("#3A2A10"), HAlign::Left);
    GameObject* placeholder = Place(field, "Placeholder", 30, 10, 940, 90);
    AddText(placeholder, "Enter your PayPal account", 40, Color::FromHex("#A08A60"), HAlign::Left);
    // Added once both text children exist. Nothing here hands them over to the field, so check how
    // InputField finds them before renaming either one.
    auto* input = field->AddComponent<InputField>();
    input->characterLimit = 40;

    Heading(page, "Fills", 890);
    const char* bars[] = {"progress_fill", "progress_fill_yellow", "progress_fill_blue"};
    for (int i = 0; i < 3; ++i) {
        // Bars are 50 high and 70 apart, which leaves a gap of 20 between them.
        GameObject* back = Place(page, std::string("Bar ") + std::to_string(i), 40, 970 + i * 70.0f, 620, 50);
        AddImage(back, "Common/progress_back", ImageType::Sliced);
        GameObject* fill = Stretch(back, "Fill");
        Image* f = AddImage(fill, std::string("Common/") + bars[i], ImageType::Filled);
        f->fillMethod = FillMethod::Horizontal;
        // The label below works out the same share in whole percent, so the two formulas must
        // change together: bar 1 is filled to 0.6 and reads 60%.
        f->fillAmount = 0.3f + 0.3f * static_cast<float>(i);
        Label(back, "Value", std::to_string(30 + 30 * i) + "%", 0, 0, 620, 50, 32);
    }
    // A cool-down over an icon, and a radial bar.
    Picture(page, "Wall", "MainMenu/menu_wall", 700, 960, 150, 150);
    // Has the same rectangle as the icon and is created after it, as the shade belongs on top.
    GameObject* cd = Place(page, "WallCd", 700, 960, 150, 150);
    Image* shade = AddImage(cd, "", ImageType::Filled, {0, 0, 0, 0.6f});
    shade->fillMethod = FillMethod::Radial360;
    shade->fillOrigin = kRadialTop;
    // A fixed amount: this shade stands still, while the ring beside it moves.
    shade->fillAmount = 0.65f;
    Label(page, "WallTime", "13", 700, 960, 150, 150, 56)->outlineWidth = 3;
    Picture(page, "Spin", "Common/icon_spin", 880, 960, 150, 150);
    GameObject* ring = Place(page, "SpinFill", 880, 960, 150, 150);
    Image* ringFill = AddImage(ring, "", ImageType::Filled, {1.0f, 0.85f, 0.2f, 0.55f});
    ringFill->fillMethod = FillMethod::Radial360;
    // Only a starting value; GalleryFillCycle overwrites it on its first update.
    ringFill->fillAmount = 0.25f;
    ring->AddComponent<GalleryFillCycle>();

    Heading(page, "Mask and group alpha", 1190);
    GameObject* viewport = Place(page, "Viewport", 40, 1270, 480, 330);
    AddImage(viewport, "WindowCommon/panel_dark", ImageType::Sliced);
    // Cuts the children off at the viewport's edges, which the oversized content below is there to
    // show.
    viewport->AddComponent<RectMask>();
    // Content larger than the viewport, shifted so it is cut on two sides.
    GameObject* content = Place(viewport, "Content", -60, 30, 700, 400);
    const char* icons[] = {"icon_gold", "icon_cash", "icon_token", "icon_key", "icon_gem", "icon_gift",
                           "icon_chest", "icon_star", "icon_ticket", "icon_spin", "icon_scratch", "icon_amazon"};
    // Four columns and three rows. The content spans -60 to 640 across a viewport 480 wide, and 30
    // to 430 down one 330 high, so icons are cut at the left, the right and the bottom.
    for (int i = 0; i < 12; ++i)
        Picture(content, icons[i], std::string("Common/") + icons[i], (i % 4) * 175.0f, (i / 4) * 135.0f, 130, 130);

    const float alphas[] = {1.0f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        GameObject* card = Place(page, "Group " + std::to_string(i), 560 + i * 165.0f, 1270, 150, 330);
        // The alpha is set once on the card's group and not on its panel, icon or label, so the
        // card shows whether it reaches the children.
        card->AddComponent<CanvasGroup>()->alpha = alphas[i];
        AddImage(card, "WindowCommon/panel_purple", ImageType::Sliced);
        Picture(card, "Icon", "Common/icon_chest", 15, 40, 120, 120);
        Label(card, "Alpha", std::to_string(static_cast<int>(alphas[i] * 100)) + "%", 0, 200, 150, 80, 40);
    }
}

void BuildCoins(GameObject* page) {
    Heading(page, "Coins", 20);
    const char* coins[] = {"Coin1",  "Coin5",  "Coin10", "Coin25",  "Coin50",  "Coin100", "Coin200",
                           "Coin500", "Green1", "Green5", "Green10", "Green25", "Green50", "Green100"};
    // The count is written out, so a coin added to the list needs it raised as well.
    for (int i = 0; i < 14; ++i) {
        // Four to a row. Coin 13, Green100, is in column 1 of row 3, so it lands at 295, 790; its
        // label ends at 1025, just above the next heading.
        const float x = 40 + (i % 4) * 255.0f, y = 100 + (i / 4) * 230.0f;
        // The picture is 180 wide in a cell of 230, so 25 on the left centres it over its label.
        Picture(page, coins[i], std::string("Common/coin_") + coins[i], x + 25, y, 180, 180);
        Label(page, std::string(coins[i]) + " Label", coins[i], x, y + 185, 230, 50, 34);
    }
    Heading(page, "Table pieces", 1050);
    const char* table[] = {"StackMoney",     "CircleMoney",    "AmazeCard", "BigCashIcon1",
                           "cash_stack_top", "BigCashPlace1", "lamp_on",   "lamp_off"};
    // The same four columns as the coins, with rows 220 apart; the second row ends at 1550, inside
    // the page height of 1620.
    for (int i = 0; i < 8; ++i)
        Picture(page, table[i], std::string("Table/") + table[i], 40 + (i % 4) * 255.0f, 1130 + (i / 4) * 220.0f, 200,
                200);
}

void BuildLanguages(GameObject* page) {
    struct Sample {
        LanguageTypeEnum language;
        const char* text;
    };
    // One row is made for each entry, so a language needs only a line here. Room is the limit:
    // twelve rows of 112 bring y from 100 to 1444, and the rich text starts at 1450, so a
    // thirteenth means moving the lines below.
    const Sample samples[] = {
        {LanguageTypeEnum::English, "Tap to drop coins and win big prizes!"},
        {LanguageTypeEnum::French, "Touchez pour lâcher des pièces et gagnez de gros prix !"},
        {LanguageTypeEnum::German, "Tippe, um Münzen fallen zu lassen, und gewinne große Preise!"},
        {LanguageTypeEnum::Indonesian, "Ketuk untuk menjatuhkan koin dan menangkan hadiah besar!"},
        {LanguageTypeEnum::Japanese, "タップしてコインを落とし、豪華賞品をゲットしよう！"},
        {LanguageTypeEnum::Korean, "탭해서 코인을 떨어뜨리고 큰 상품을 받으세요!"},
        {LanguageTypeEnum::Portuguese, "Toque para soltar moedas e ganhe grandes prêmios!"},
        {LanguageTypeEnum::Russian, "Нажмите, чтобы бросить монеты, и выиграйте призы!"},
        {LanguageTypeEnum::Spanish, "¡Toca para soltar monedas y gana grandes premios!"},
        {LanguageTypeEnum::ChineseTraditional, "點擊投下金幣，贏取豐厚獎品！"},
        {LanguageTypeEnum::Hindi, "सिक्के गिराने के लिए टैप करें और बड़े इनाम जीतें!"},
        {LanguageTypeEnum::Pilipinas, "I-tap para maghulog ng barya at manalo ng malalaking premyo!"},
    };
    Heading(page, "Twelve languages", 20);
    float y = 100;
    for (const Sample& s : samples) {
        const std::string name(LanguageTypeOwnName(s.language)), tag(LanguageTypeTag(s.language));
        GameObject* row = Place(page, name, 40, y, 1000, 104);
        AddImage(row, "WindowCommon/panel_inner", ImageType::Sliced, {1, 1, 1, 0.92f});
        Text* label = AddText(Place(row, "Name", 24, 6, 300, 34), name, 26, Color::FromHex("#B0651A"), HAlign::Left);
        // Both texts in a row get the tag of the language they are written in, as the name is the
        // language's own and the sentence is in that language.
        label->language = tag;
        label->bold = true;
        Text* line = AddText(Place(row, "Text", 24, 38, 952, 60), s.text, 36, Color::FromHex("#3A2A10"), HAlign::Left);
        line->language = tag;
        // The sentences differ a lot in length, so the size may shrink from 36 down to 20 to fit
        // the box of 952 by 60.
        line->bestFit = true;
        line->minSize = 20;
        line->maxSize = 36;
        y += 112;
    }
    // Rich text, outline and a typewriter.
    Text* rich = Label(page, "Rich", "<color=#FFD84A>+<size=56>1,250</size></color> gold and <b><color=#7CFF7C>$3.50</color></b> cash",
                       40, 1450, 1000, 80, 44);
    rich->outlineWidth = 3;
    Text* typed = Label(page, "Typewriter", "Typewriter: the text appears one letter at a time...", 40, 1530, 1000, 60,
                        36, Color::FromHex("#CFC6FF"));
    // Shows a typewriter stopped midway: 32 characters end after "appears one". Nothing here
    // raises the number, so the line stays cut at that point.
    typed->maxVisibleCharacters = 32;
}

void BuildAtlases(GameObject* page) {
    Heading(page, "Generated atlases", 20);
    const char* atlases[] = {"Common", "WindowCommon", "GetReward", "NewCashout", "Scratch", "MainMenu",
                             "Setting", "Guide",        "AdMask",    "Shop",       "LockImage", "UnLockImage",
                             "Table",  "Reel",         "TableWood", "TableMetal"};
    // A grid of four by four, with cells 255 apart across and 300 down to leave room for the label
    // under each frame.
    for (int i = 0; i < 16; ++i) {
        const float x = 40 + (i % 4) * 255.0f, y = 100 + (i / 4) * 300.0f;
        GameObject* frame = Place(page, atlases[i], x, y, 240, 240);
        AddImage(frame, "", ImageType::Simple, {0.1f, 0.08f, 0.2f, 1.0f});
        // Inset by 6 on each side, so the dark frame shows as a border around the picture.
        GameObject* picture = Place(frame, "Picture", 6, 6, 228, 228);
        auto* raw = picture->AddComponent<RawImage>();
        raw->texture = Texture::Load(std::string("atlas/") + atlases[i] + ".png");
        // Keep the atlas's shape inside the square.
        if (raw->texture && raw->texture->width() > 0) {
            // Height over width. A texture of 2048 by 1024 gives 0.5, so the height shrinks to
            // 114; one of 1024 by 2048 gives 2, so the width does. Place puts the pivot in the
            // centre, so the picture stays centred either way.
            const float aspect = static_cast<float>(raw->texture->height()) / static_cast<float>(raw->texture->width());
            RectTransform* rt = picture->rectTransform();
            if (aspect < 1.0f) rt->sizeDelta.y = 228 * aspect;
            else rt->sizeDelta.x = 228 / aspect;
        }
        // The label is 20 wider than the frame and starts 10 to its left, which keeps it centred
        // and gives long names more room.
        Label(page, std::string(atlases[i]) + " Label", atlases[i], x - 10, y + 245, 260, 44, 30);
    }
    Heading(page, "Prizes", 1320);
    const char* prizes[] = {"prize_iPad", "prize_Switch", "prize_SonyTV", "prize_Macbook", "prize_SamsungPhone"};
    // Five prizes 200 apart end at 1030, inside the page width of 1080.
    for (int i = 0; i < 5; ++i) Picture(page, prizes[i], std::string("GetReward/") + prizes[i], 40 + i * 200.0f, 1400, 190, 190);
}

// ---------------------------------------------------------------------------------------------
// 3. The frame

ObjectRef gRoot;  // gone after a scene reset

}  // namespace

// Makes the named page the only active one and lights its tab. Without a gallery, or with an
// unknown name, it logs a warning and changes nothing.
bool ShowGalleryPage(const std::string& name) {
    GameObject* root = gRoot.Get();
    GameObject* pages = root ? root->Find("Frame/Pages") : nullptr;
    if (!pages || !pages->Find(name)) {
        Log::Warn("gallery: no page '{}'", name);
        return false;
    }
    for (const char* p : kPages) pages->Find(p)->SetActive(name == p);
    // Set without notifying, because the tab's listener calls this function and would start it
    // over. After a press the tab is already on; a direct call needs this line to bring the tab
    // into step.
    if (auto* tab = root->Find(std::string("Frame/Tabs/") + name)->GetComponent<Toggle>()) tab->SetIsOnWithoutNotify(true);
    return true;
}

// Creates the whole gallery, hidden pages included, so switching pages later builds nothing.
void BuildGallery() {
    RegisterUiComponents();
    // The cycle is the gallery's own component and is registered separately, before BuildWidgets
    // adds one.
    ComponentRegistry::Register<GalleryFillCycle>();

    GameObject* root = GameObject::Create("Gallery");
    gRoot = root;
    root->AddComponent<Canvas>();
    // Hangs from the root and not from the frame, so it also covers what lies beside the centred
    // column.
    AddImage(Stretch(root, "Background"), "", ImageType::Simple, Color::FromHex("#2A1F4E"));

    // The reference width, centred: a wide window shows the background around it.
    GameObject* frame = GameObject::Create("Frame", root);
    RectTransform& fr = frame->AddRectTransform();
    // Both x anchors are at the middle and the y anchors at bottom and top, so the frame has a
    // fixed width and the full height of its parent.
    fr.anchorMin = {0.5f, 0.0f};
    fr.anchorMax = {0.5f, 1.0f};
    fr.sizeDelta = {kPageWidth, 0.0f};
    Canvas::FitUnderNotch(fr);
    // The horizontal anchors and the width are set again after FitUnderNotch, so only its vertical
    // changes can last and the frame stays centred at the page width.
    fr.anchorMin.x = fr.anchorMax.x = 0.5f;
    fr.sizeDelta.x = kPageWidth;

    // 190 on each side of 700 makes 1080, so the ribbon is centred.
    GameObject* ribbon = Place(frame, "Title", 190, 16, 700, 150);
    AddImage(ribbon, "WindowCommon/title_ribbon_red", ImageType::Sliced);
    Text* title = AddText(Place(ribbon, "Text", 0, 10, 700, 110), "Gallery", 64, Color::White());
    title->bold = true;
    title->outlineWidth = 4;
    title->outlineColor = Color::FromHex("#7A1010");

    // Tabs: a toggle group; the pages follow the toggle that is on.
    GameObject* tabs = Place(frame, "Tabs", 20, 180, 1040, 100);
    tabs->AddComponent<ToggleGroup>();
    // Starts 20 below the tabs, which end at 280. The builders place their boxes inside this
    // height of 1620.
    GameObject* pages = Place(frame, "Pages", 0, 300, kPageWidth, 1620);
    for (int i = 0; i < 4; ++i) {
        const std::string name = kPages[i];
        // Tabs are 250 wide and 262 apart, so the fourth ends at 1036 inside the row of 1040.
        GameObject* tab = Place(tabs, name, i * 262.0f, 0, 250, 100);
        AddImage(tab, "Common/btn_blue", ImageType::Sliced, {0.7f, 0.7f, 0.8f, 1});
        AddImage(Stretch(tab, "Checkmark"), "Common/btn_yellow", ImageType::Sliced);
        Text* t = AddText(Stretch(tab, "Text"), name, 40, Color::White());
        t->bold = true;
        t->outlineWidth = 2;
        t->outlineColor = {0, 0, 0, 0.5f};
        auto* toggle = tab->AddComponent<Toggle>();
        toggle->SetIsOn(i == 0);  // before the listener: the pages are not built yet
        // The name is captured by value, because the string in the loop is gone when a tab is
        // pressed. Only the tab that turns on acts; the one that turns off must not bring its own
        // page back.
        toggle->onValueChanged.AddListener([name](bool on) {
            if (on) ShowGalleryPage(name);
        });
        GameObject* page = Stretch(pages, name);
        // Matches the toggle set above: the first tab is on and the first page is visible.
        page->SetActive(i == 0);
    }
    // Filled after the loop, when all four page objects exist. Three of the pages are inactive
    // while they are being filled.
    BuildWidgets(pages->Find("Widgets"));
    BuildCoins(pages->Find("Coins"));
    BuildLanguages(pages->Find("Languages"));
    BuildAtlases(pages->Find("Atlases"));
}
