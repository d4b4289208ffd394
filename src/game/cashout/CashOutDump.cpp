/*
 * Builds a JSON snapshot of the cash-out feature from two singletons, the task manager and the UI
 * manager. DumpCashOut is the entry point: it asks for the open panels first, then adds the chosen
 * method, its account, the tasks and the editor if the task manager has been initialised. The code
 * here only reads state, and it tests HasInstance before it touches either singleton, so a dump
 * can be taken while start-up is still under way.
 */
#include "game/cashout/CashOutDump.h"

#include "game/cashout/CashOutMethods.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/UI_CashCashOut.h"
#include "game/cashout/UI_CashoutPre.h"
#include "game/cashout/UI_CoWait.h"
#include "game/cashout/UI_History.h"
#include "game/cashout/UI_InfoConfirm.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

#include <set>
#include <string>

namespace {

// The end time is written in any state, but it is a running clock only in task step 1 and in
// Review. The "coTime" value stays null until NeedGem, because CoTime is not set before that
// transition.
nlohmann::json DumpTask(const CashOutTaskData& task) {
    return {{"type", task.Type == TCashOutTaskType::Cash ? "Cash" : "Gold"},
            {"index", task.Index},
            {"state", TCashOutStateName(task.State)},
            {"step", task.TaskIndex},
            {"scratches", task.AdNum},
            {"endTime", task.EndTime.ToStored()},
            {"method", CashOutMethods::Name(task.CashOutType)},
            {"coTime", task.State == TCashOutState::NeedGem ? nlohmann::json(task.CoTime.ToStored()) : nullptr}};
}

nlohmann::json OpenScreens() {
    static const std::set<std::string> kPanels = {UI_CashoutPre::kTypeName,        UI_CashCashOut::kTypeName,
                                                  UI_NewPlayerEditInfo::kTypeName, UI_InfoConfirm::kTypeName,
                                                  UI_CoWait::kTypeName,            UI_History::kTypeName};
    // Made an array explicitly, so that no open panel gives [] and not null.
    nlohmann::json open = nlohmann::json::array();
    if (!UIManager::HasInstance()) return open;
    const auto byLayer = UIManager::Instance().OpenPanelsByLayer();
    // Main panels are listed before popups, and a layer with no entry in the map is passed over.
    // Names outside kPanels are dropped, so other screens never show up here.
    for (const char* layer : {"MainLayer", "PopupLayer"})
        if (auto it = byLayer.find(layer); it != byLayer.end())
            for (const std::string& name : it->second)
                if (kPanels.count(name)) open.push_back(name);
    return open;
}

// Null means that no editor is showing, which covers a missing UI manager, a view that was not
// found and one that is inactive in the hierarchy.
nlohmann::json DumpEditor() {
    if (!UIManager::HasInstance()) return nullptr;
    const auto* editor = UIManager::Instance().FindView<UI_NewPlayerEditInfo>();
    if (!editor || !editor->gameObject()->activeInHierarchy()) return nullptr;
    nlohmann::json methods = nlohmann::json::array();
    for (CashOutEnum m : editor->Methods()) methods.push_back(CashOutMethods::Name(static_cast<int>(m)));
    // If the child object or its component is not found, "typed" is an empty string, the same as
    // for an empty field.
    const engine::GameObject* fieldObject = editor->gameObject()->Find("Bg/InputField");
    const auto* field = fieldObject ? fieldObject->GetComponent<engine::ui::InputField>() : nullptr;
    const std::string typed = field ? field->text() : "";
    return {{"methods", methods},
            {"selected", CashOutMethods::Name(editor->CurrentMethod())},
            {"typed", typed}};
}

}  // namespace

nlohmann::json DumpCashOut() {
    nlohmann::json dump = {{"open", OpenScreens()}};
    // In this case the result has just "open" and an empty "tasks"; "method", "account" and
    // "editor" are absent, not null.
    if (!CashOutTaskManager::HasInstance() || !CashOutTaskManager::Instance().IsInited()) {
        dump["tasks"] = nlohmann::json::array();
        return dump;
    }
    const CashOutTasks& data = CashOutTaskManager::Instance().Data;
    dump["method"] = CashOutMethods::Name(data.CurCashCashOutType);
    const int chosen = data.CurCashCashOutType;
    // The IsMethod test has to come first: with no method chosen the value is -1, which as a
    // size_t would index far outside the list. An empty account text is reported as null.
    dump["account"] = CashOutMethods::IsMethod(chosen) && !data.CashOutInfos[static_cast<size_t>(chosen)].empty()
                          ? nlohmann::json(data.CashOutInfos[static_cast<size_t>(chosen)])
                          : nlohmann::json(nullptr);
    nlohmann::json tasks = nlohmann::json::array();
    for (const CashOutTaskData& task : data.CashTasks) tasks.push_back(DumpTask(task));
    for (const CashOutTaskData& task : data.GoldTasks) tasks.push_back(DumpTask(task));
    dump["tasks"] = std::move(tasks);
    dump["editor"] = DumpEditor();
    return dump;
}
