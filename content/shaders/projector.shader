// Paints what it falls on: craters and soot.
#pragma blend Alpha
#include "include/projector.glsl"
