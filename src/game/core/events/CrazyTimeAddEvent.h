#pragma once
// One point of Virur Oruz progress was collected.

struct CrazyTimeAddEvent {};
