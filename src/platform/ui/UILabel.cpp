// Screen labels are plain data; the renderer draws them (see UILabel.h).
#include "platform/ui/UILabel.h"
