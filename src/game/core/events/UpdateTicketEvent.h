#pragma once
// A ticket reward was granted.

struct UpdateTicketEvent {};
