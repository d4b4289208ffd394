#pragma once
// Makes the table's machinery known to prefabs by type name: pusher, wall, shake, collector
// trigger, collect effects, decorations, bulbs and the spin lamps.
void RegisterTableMachineryComponents();
