// GearInfo carries no behaviour (see GearInfo.h).
#include "ui/GearInfo.h"
