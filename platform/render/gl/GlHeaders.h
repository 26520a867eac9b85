#pragma once
// The OpenGL ES 3.0 names the GL backend draws with: through libepoxy on the desktop, straight from
// the browser's WebGL2 headers in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
