#pragma once
// The glTF library as the engine builds it: every file that uses it includes this header, never the
// library's own, so that all of them see the same settings (the library's classes change with
// them). Images are never decoded, since models take their colours from materials and vertices,
// and nothing is read from the file system: a model is one self-contained .glb, and whatever it
// names outside itself is an error.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
