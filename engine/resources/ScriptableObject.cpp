#include "engine/resources/ScriptableObject.h"
