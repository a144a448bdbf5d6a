#include "Nimbra/menu/BCMenu.h"
