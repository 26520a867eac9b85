// The one translation unit that holds the glTF library's implementation, built with the engine so
// that the sanitizer builds and the fuzzer see inside it.
#define TINYGLTF_IMPLEMENTATION
#include "platform/render/TinyGltf.h"
