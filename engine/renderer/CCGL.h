// The OpenGL ES 2 headers as the renderer uses them.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
