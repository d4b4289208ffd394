// Lists built from a template row: numbered copies beside it, used again when the list is built
// again, and laid out in a grid from the template's place.
#include "game/ui/TemplateRows.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TemplateRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Reset();
        list = engine::GameObject::Create("List");
        list->AddRectTransform();
        row = engine::GameObject::Create("CardItem", list);
        row->AddRectTransform().anchoredPosition = {10.0f, -20.0f};
    }
    void TearDown() override { engine::Scene::Reset(); }

    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& rows) {
        std::vector<std::string> names;
        for (const engine::GameObject* r : rows) names.push_back(r->name());
        return names;
    }

    engine::GameObject* list = nullptr;
    engine::GameObject* row = nullptr;
};

}  // namespace

TEST_F(TemplateRowsTest, CopiesAreNumberedAndUsedAgainWhenTheListIsBuiltAgain) {
    const auto three = TemplateRows::Make(row, 3);
    EXPECT_EQ(Names(three), (std::vector<std::string>{"CardItem", "CardItem1", "CardItem2"}));
    EXPECT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->Find("CardItem2"), three[2]) << "a tester reaches each row by its path";

    // Fewer rows: the copies made before still come back, after the ones asked for, to be hidden.
    const auto one = TemplateRows::Make(row, 1);
    EXPECT_EQ(one, three);
    // More rows: the old copies first, then new ones; nothing is made twice.
    const auto four = TemplateRows::Make(row, 4);
    EXPECT_EQ(Names(four), (std::vector<std::string>{"CardItem", "CardItem1", "CardItem2", "CardItem3"}));
    EXPECT_EQ(std::vector<engine::GameObject*>(four.begin(), four.begin() + 3), three);
    EXPECT_EQ(list->childCount(), 4);

    EXPECT_EQ(TemplateRows::Make(nullptr, 3).size(), 0u);
}

TEST_F(TemplateRowsTest, RowsLieInLinesOfTheirColumnsFromTheOrigin) {
    const auto rows = TemplateRows::Make(row, 5);
    TemplateRows::Lay(rows, {10.0f, -20.0f}, {100.0f, 50.0f}, 2);
    const engine::Vec2 expected[] = {{10, -20}, {110, -20}, {10, -70}, {110, -70}, {10, -120}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->name());
        EXPECT_FLOAT_EQ(rows[i]->rectTransform()->anchoredPosition.x, expected[i].x);
        EXPECT_FLOAT_EQ(rows[i]->rectTransform()->anchoredPosition.y, expected[i].y);
    }
}
