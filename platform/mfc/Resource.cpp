#include "platform/mfc/Resource.h"
