#pragma once
// The payout details were saved.

struct UpdateCashoutInfoEvent {};
