#pragma once
// OpenGL ES 3.0, the one graphics API the window uses on desktops and phones alike.

#include <GLES3/gl3.h>
