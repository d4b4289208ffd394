#pragma once
// A table item appeared on the table (IsEmpty false) or left it (IsEmpty true).

class TableItem;

struct TableItemNoticeEvent {
    TableItem* Item = nullptr;
    bool IsEmpty = false;
};
