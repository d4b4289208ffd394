#pragma once
// Places an item on the table for the test driver: kind by name, its coin type or big-cash row,
// at a point of the table given from 0 to 1 (x: left wall to right wall, z: the back, under the
// drop markers, to the front edge). It falls from just above the table and registers as any
// dropped item does, one frame later.
#include <string>

class TableItem;

TableItem* SpawnTableItem(const std::string& kind, int type, float x, float z, std::string& error);
