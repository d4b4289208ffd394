#pragma once
// The task card on the game screen: the current task of a rotation of seven, its progress
// against its goal (UIUtil::TaskNeedDone), and one button, "GO" while it is unfinished and
// "CLAIM" once it is done. A claim pays GetCash cash and GetExp experience and moves on to the
// next task (after task 7, task 1 of the next rotation, TaskCount + 1).
//
// The card keeps its own rhythm: created hidden (scale 0, inactive), it pops up by itself a
// minute after each time it hid, and hides again five seconds after it has grown, unless the
// player claimed or tapped "GO" first.
//
// Layout (UI/GameTask): "Complete" (done mark), "Tip", "Pro", "Reward/Icon", "Reward/Text",
// "Claim" (the button, its label "Claim/Text").
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class GameTaskManager : public engine::Component {
    ENGINE_COMPONENT(GameTaskManager)
public:
    static constexpr const char* kPrefab = "UI/GameTask";
    static constexpr int GetCash = 1000;  // hundredths of the cash unit, per claim
    static constexpr int GetExp = 100;
    static constexpr int kTaskCount = 7;
    static constexpr int kRewardSprite = 18003;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr float kShownSeconds = 5.0f;
    static constexpr float kHiddenSeconds = 60.0f;

    GameTaskManager() = default;
    GameTaskManager(const GameTaskManager& other) : Component(other) {}

    // Builds the card from its asset under `screen` (the main screen); null (logged) without it.
    static GameTaskManager* CreateIn(engine::GameObject& screen);
    // The card now in the scene, or null.
    static GameTaskManager* Current() { return mCurrent; }

    // Brings the card up; with `autoHide` it hides itself kShownSeconds after it has grown.
    void Show(bool autoHide);
    // Shrinks the card away and deactivates it (which starts the next minute's wait).
    void Hide();
    // Every widget from the player record.
    void Init();
    // The button: "GO" opens the task's popup (task 2: the wall or the shake) and hides the
    // card; "CLAIM" pays and moves on.
    void ClaimClickEvent();

    bool IsShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartHiddenWait();

    engine::GameObject* mComplete = nullptr;
    engine::ui::Text* mTaskTip = nullptr;
    engine::ui::Text* mTaskPro = nullptr;
    engine::ui::Image* mRewardIcon = nullptr;
    engine::ui::Text* mRewardText = nullptr;
    engine::GameObject* mClaim = nullptr;
    engine::ui::Text* mClaimText = nullptr;
    engine::Tween mWaitClose;
    static inline GameTaskManager* mCurrent = nullptr;
};
