// Brightens what it falls on: the glow of a fire, a searchlight.
#pragma blend Add
#include "include/projector.glsl"
