// Shots and pickups, which nothing may hide.
#pragma queue Overlay
#pragma blend Alpha
#pragma depth Off
#include "include/effect.glsl"
