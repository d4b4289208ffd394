/*
 * Lists the requests that reached their final state. Each OnShow gathers them afresh through
 * Finished, sizes the rows to match and fills row i from entry i, so both lists have to keep the
 * same order.
 */
#include "game/cashout/UI_History.h"

#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/cashout/HistoryItem.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/SupportMail.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>

void UI_History::OnInit() {
    const engine::GameObject* root = gameObject();
    mRowTemplate = CashOutUtil::Child(root, "List/Content/CardItem");
    mEmptyText = CashOutUtil::Child(root, "List/Empty");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Top/BackBtn"), [this] { CloseSelf(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Top/Mail"), [] { SupportMail::SendEmail(); });
}

std::vector<const CashOutTaskData*> UI_History::Finished() {
    // These point into the task manager's own lists, so use them at once and do not keep them past
    // a change to those lists.
    std::vector<const CashOutTaskData*> finished;
    auto& cashOut = CashOutTaskManager::Instance();
    for (TCashOutTaskType type : {TCashOutTaskType::Cash, TCashOutTaskType::Gold})
        for (const CashOutTaskData& task : cashOut.GetTasks(type))
            if (task.State == TCashOutState::NeedGem) finished.push_back(&task);
    // Cash tasks at 50 and 70 and a gold task at 70 come out as cash 70, gold 70, cash 50.
    std::stable_sort(finished.begin(), finished.end(),
                     [](const CashOutTaskData* a, const CashOutTaskData* b) { return a->CoTime > b->CoTime; });
    return finished;
}

void UI_History::OnShow(const std::any&) {
    const auto finished = Finished();
    const auto rows = CashOutUtil::StackRows(mRowTemplate, static_cast<int>(finished.size()), kRowGap);
    if (mEmptyText) mEmptyText->SetActive(finished.empty());  // says so rather than an empty page
    // Bounded by the rows, not the requests: without a template StackRows returns none and the
    // loop is skipped.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = rows[i]->GetComponent<HistoryItem>();
        if (!item) item = rows[i]->AddComponent<HistoryItem>();
        item->FindWidgets();  // a row copied from the template has its own widgets
        item->Init(*finished[i]);
    }
}
