// The one translation unit that holds the glTF library's implementation, built with the engine so
// that the sanitizer builds and the fuzzer see inside it.
#define TINYGLTF_IMPLEMENTATION
// The library still writes files in functions nothing here calls, but leaves out their header.
#include <fstream>

#include "platform/render/TinyGltf.h"
