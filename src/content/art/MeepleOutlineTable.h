// The meeple's body outline as its models use it, thinned for the full and the small figure, kept
// as a table: walking MeepleOutline point by point is the costliest step of building them, and the
// page builds them for its first frame. MeepleOutlineTableTest walks the outline afresh and prints
// the tables again when it changes.
#pragma once
#include <vector>

#include "platform/render/OutlineExtrusion.h"

// From the table (MeepleOutlineTable.cpp).
std::vector<OutlinePoint> MeepleBodyOutline(bool small);
// The same walked and thinned from MeepleOutline (MeepleMesh.cpp), which the table was made from.
std::vector<OutlinePoint> WalkMeepleBodyOutline(bool small);
