#pragma once
// A tap of the table spent a token and dropped a coin or a prize.

struct CoinDropEvent {};
