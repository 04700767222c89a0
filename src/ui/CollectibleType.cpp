// CollectibleType is an enumeration only (see CollectibleType.h).
#include "ui/CollectibleType.h"
