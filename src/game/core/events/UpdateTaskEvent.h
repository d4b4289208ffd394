#pragma once
// A task was claimed or lucky cash landed.

struct UpdateTaskEvent {};
