#pragma once
// What a player can press on a panel, found the way a player finds it: every button that is on
// screen where a tap would reach it (nothing covers it, it takes clicks now), told apart by its
// name and what it shows:
//
//   Claim  a button whose name says claim, free, collect, get, ok, continue, go, start, open, ...
//          (or any other button that is neither of the kinds below)
//   Video  a button that plays an advert first: its name says ad or video, or it shows an ad icon
//   Close  a button whose name says close, no thanks, later, skip, cancel, back, exit
//
// Buttons named contact, debug, privacy, terms, settings, mail, rate or review are never pressed: a
// player looking for the way on leaves them alone. And a surface to rub (a scratch card's foil: a painted image, or anything that follows a held
// pointer). Nothing here knows a panel of the game by name, so panels still being written are
// answered the same way.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

struct PanelButton {
    enum class Kind { Claim, Video, Close };
    engine::GameObject* object = nullptr;
    std::string path;              // scene path, for the log and the bot's memory
    Kind kind = Kind::Claim;
    bool claimWord = false;        // its name says claim, free, ...: first among the claims
    engine::Vec2 tapPoint{0.0f};   // normalised screen point (0..1, origin top left)
};

const char* PanelButtonKindName(PanelButton::Kind kind);  // "claim", "video", "close"

class PanelButtons {
public:
    // The reachable buttons of `panel`, in the order a simple player tries them: claims (those
    // named so first), then videos, then closes; `closeFirst` puts closes first (a full-screen
    // page the player only wants to leave). Within a kind, in the panel's tree order.
    static std::vector<PanelButton> Of(const engine::GameObject& panel, bool closeFirst = false);

    // A surface on `panel` to rub with the pointer, as its normalised screen rectangle (x, y of
    // the top-left corner, width, height); none when the panel has none reachable.
    static std::optional<engine::Rect> RubSurfaceOf(const engine::GameObject& panel);

    // Where a tap at a normalised screen point lands: the object whose click handler takes it, or
    // null when it lands on no button.
    static engine::GameObject* ClickTargetAt(engine::Vec2 normalisedPoint);

    // The words of an object's name, lower case: "NoThanksButton" -> no, thanks, button;
    // "btn_ad" -> btn, ad; "ADIcon" -> ad, icon.
    static std::vector<std::string> NameWords(const std::string& name);
};
