// Screen images are plain data; the renderer draws them (see UIImage.h).
#include "platform/ui/UIImage.h"
