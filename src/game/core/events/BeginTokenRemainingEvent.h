#pragma once
// The token count fell below the full count: the token countdown starts.

struct BeginTokenRemainingEvent {};
