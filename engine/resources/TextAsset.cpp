#include "engine/resources/TextAsset.h"
