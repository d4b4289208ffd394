#pragma once
// The table's own rules, wired once per build of the table scene (before its prefabs load): the
// machinery components known to prefabs by type name (pusher, wall, shake, collector trigger,
// collect effects, decorations, bulbs, spin lamps), the collection rules in the table items'
// hooks, and the table's cash for the reward rules' cash cap (UIUtil::TableMoneySource).
void RegisterTableRules();
