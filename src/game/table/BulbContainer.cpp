/*
 * Drives a row of bulbs from one repeating timer, giving neighbours opposite phases that swap on
 * each tick.
 */
#include "game/table/BulbContainer.h"

#include "game/ui/ExtendsUtil.h"
#include "game/table/ShinningSprite.h"

#include "engine/scene/GameObject.h"

void BulbContainer::Awake() {
    bulbList.clear();
    for (auto& child : gameObject()->children())
        if (auto* bulb = child->GetComponent<ShinningSprite>()) bulbList.push_back(bulb);
}

void BulbContainer::Start() { StartShinning(); }

// The timer's callback holds this, so it must be released before the object goes.
void BulbContainer::OnDestroy() { StopShinning(); }

void BulbContainer::StartShinning() {
    ExtendsUtil::StartTimer(this, kBlinkSeconds, -1, [this] { Blink(); }, 0.0f);
}

void BulbContainer::StopShinning() {
    ExtendsUtil::ReleaseTimer(this);
    shinningCount = 0;
}

// On the first tick the count is 1, so bulbs 0, 1, 2 get 1, 0, 1; the next tick gives 0, 1, 0.
void BulbContainer::Blink() {
    ++shinningCount;
    for (size_t i = 0; i < bulbList.size(); ++i)
        bulbList[i]->StartShinning((static_cast<int>(i) + shinningCount) % 2);
}
