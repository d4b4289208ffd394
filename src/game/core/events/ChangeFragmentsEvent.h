#pragma once
// Fragment counts changed (a fragment reward, or the period's clearing).

struct ChangeFragmentsEvent {};
