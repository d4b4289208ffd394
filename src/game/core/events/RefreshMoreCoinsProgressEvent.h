#pragma once
// More-coins progress changed or was used.

struct RefreshMoreCoinsProgressEvent {};
