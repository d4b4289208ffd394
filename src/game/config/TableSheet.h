#pragma once
// The rows of one table in sheet order, with the index of their keys (the first column).
// Named per workbook and sheet in TableStore.h (Country_Country_Sheet, GamePlay_Item_Sheet, ...).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class TableSheetBase {
public:
    virtual ~TableSheetBase() = default;
    virtual void Clear() = 0;
};

template <class T>
class TableSheet final : public TableSheetBase {
public:
    using Key = typename T::KeyType;

    std::vector<T> elements;

    // False when the key is already taken (the row is not added).
    bool AddData(T row) {
        auto [it, added] = index_.emplace(row.Key(), elements.size());
        if (!added) return false;
        elements.push_back(std::move(row));
        return true;
    }
    int GetDataCount() const { return static_cast<int>(elements.size()); }
    // Null outside the rows.
    const T* GetData(int index) const {
        if (index < 0 || index >= GetDataCount()) return nullptr;
        return &elements[static_cast<size_t>(index)];
    }
    const T* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &elements[it->second];
    }
    void Clear() override {
        elements.clear();
        index_.clear();
    }

private:
    std::unordered_map<Key, size_t> index_;
};
