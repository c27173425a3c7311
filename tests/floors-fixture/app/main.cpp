#include <sqlite3.h>
#include <string>

#include "UI/Panel.h"
#include "engine/Clock.h"
