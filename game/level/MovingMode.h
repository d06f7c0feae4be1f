#pragma once

// Path shape of a flying hazard; stored in level records as its integer.
enum class MovingMode { STRAIGHT = 0, CIRCULAR = 1 };
