// The physics layers of the figures. Each crowd ignores itself: meeples never trigger meeples,
// and enemies, whose boxes all become triggers at the finish, never report touching each other.
#pragma once

constexpr int MEEPLE_LAYER = 8;
constexpr int ENEMY_LAYER = 9;
