// A file of the engine that reaches up into the shell: the include check must refuse it.
#include "engine/planted.h"
#include "shell/game.h"
