// Controls share only their tap rule (see UIControl.h).
#include "platform/ui/UIControl.h"
