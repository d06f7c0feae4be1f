#pragma once

// How a hazard kills the character: the argument of the "Dead" message
// (as a number). Hazards know it as Trap::Effect.
enum class DeathEffect { NONE = 0, DEAD = 1, BURN = 2 };
