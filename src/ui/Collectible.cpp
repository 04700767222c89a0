// Collectible carries no behaviour (see Collectible.h).
#include "ui/Collectible.h"
