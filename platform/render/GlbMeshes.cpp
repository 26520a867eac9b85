/*
 * Turns one mesh of a parsed glTF file into a single engine mesh. Convert walks the primitives,
 * and AppendPrimitive adds each to one shared Mesh::Data, its vertex numbers shifted past those
 * already there. Buffer bytes are reached through a View, which Open fills after checking element
 * type, count and extent. Get and GetIndex check nothing themselves, so they need a view that Open
 * accepted and an element number below its count. Any failure puts its message in error and
 * travels up as false.
 */
#include "platform/render/GlbMeshes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/render/GltfSpace.h"

namespace Platform::GlbMeshes {
namespace {

// An accessor's elements as they lie in their buffer, every one of them known to be inside it.
struct View {
  const unsigned char* base = nullptr;  // nullptr: an accessor without a buffer view reads as zeros
  // Bytes from the start of one element to the next, which may be more than the element's size
  // when attributes are interleaved.
  size_t stride = 0;
  size_t count = 0;
  int componentType = 0;
  size_t componentSize = 0;
  bool normalized = false;
};

// Gives 0 for a type it does not know. Open compares the type with the caller's list first, so a
// size of 0 does not get into its arithmetic.
size_t ComponentSize(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Matrices and unknown types give 0, which TypeName turns into a message showing the raw number.
int Components(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
  }
}

std::string TypeName(int type) {
  const int n = Components(type);
  return n == 1 ? "scalars" : n > 1 ? fmt::format("VEC{}", n) : fmt::format("elements of type {}", type);
}

std::string ComponentName(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return "bytes";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return "unsigned bytes";
    case TINYGLTF_COMPONENT_TYPE_SHORT: return "shorts";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return "unsigned shorts";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return "unsigned ints";
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return "floats";
    default: return fmt::format("component type {}", componentType);
  }
}

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// a + b, false when it does not fit.
bool Add(size_t a, size_t b, size_t& sum) { return !__builtin_add_overflow(a, b, &sum); }
// Sizes and offsets come from the file, so a product that wrapped round could look small enough to
// pass a bounds check.
bool Multiply(size_t a, size_t b, size_t& product) { return !__builtin_mul_overflow(a, b, &product); }

// Accessor index as a view of count elements of one of the component types allowed; what names it
// for messages ("POSITION of primitive 0").
bool Open(const tinygltf::Model& file, int index, const std::string& what, size_t maxCount,
          std::initializer_list<int> types, std::initializer_list<int> componentTypes, View& v, std::string& error) {
  if (index < 0 || static_cast<size_t>(index) >= file.accessors.size())
    return Fail(error, fmt::format("{} names accessor {}, but the file has {}", what, index, file.accessors.size()));
  const tinygltf::Accessor& a = file.accessors[static_cast<size_t>(index)];
  const std::string name = fmt::format("accessor {} ({})", index, what);
  // A sparse accessor replaces some elements with values kept elsewhere, so its plain buffer alone
  // would give wrong data.
  if (a.sparse.isSparse) return Fail(error, name + " is sparse, which is not read");
  if (std::find(types.begin(), types.end(), a.type) == types.end() ||
      std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
    return Fail(error, fmt::format("{} holds {} of {}, which does not fit it", name, TypeName(a.type),
                                   ComponentName(a.componentType)));
  // An accessor without a buffer view has no bytes to hold its count down, so this limit is what
  // keeps a huge count from becoming a huge allocation.
  if (a.count > maxCount) return Fail(error, fmt::format("{} has {} elements, more than {}", name, a.count, maxCount));
  // The view is filled in as the checks go on, so after a false return its contents mean nothing.
  v.count = a.count;
  v.componentType = a.componentType;
  v.componentSize = ComponentSize(a.componentType);
  v.normalized = a.normalized;
  const size_t elementSize = v.componentSize * static_cast<size_t>(Components(a.type));
  // The stride stays 0 here, which does no harm: the readers return zero before they use it.
  if (a.bufferView < 0) {
    v.base = nullptr;
    return true;
  }
  if (static_cast<size_t>(a.bufferView) >= file.bufferViews.size())
    return Fail(error, fmt::format("{} names buffer view {}, but the file has {}", name, a.bufferView,
                                   file.bufferViews.size()));
  const tinygltf::BufferView& bv = file.bufferViews[static_cast<size_t>(a.bufferView)];
  if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= file.buffers.size())
    return Fail(error, fmt::format("buffer view {} names buffer {}, but the file has {}", a.bufferView, bv.buffer,
                                   file.buffers.size()));
  const std::vector<unsigned char>& data = file.buffers[static_cast<size_t>(bv.buffer)].data;
  size_t viewEnd = 0;
  // The sum is tested for overflow first, since a wrapped end would compare as inside the buffer.
  if (!Add(bv.byteOffset, bv.byteLength, viewEnd) || viewEnd > data.size())
    return Fail(error, fmt::format("buffer view {} (bytes {} to {}) reaches past its buffer's {} bytes", a.bufferView,
                                   bv.byteOffset, bv.byteOffset + bv.byteLength, data.size()));
  // A stride of 0 means tightly packed: VEC3 floats then step by 12 bytes. A given stride of 8 for
  // them would make elements overlap and is refused below.
  v.stride = bv.byteStride ? bv.byteStride : elementSize;
  if (v.stride < elementSize)
    return Fail(error, fmt::format("buffer view {} has a stride of {} bytes, less than {}'s {}-byte elements",
                                   a.bufferView, v.stride, name, elementSize));
  // With no elements, count - 1 would wrap round to the largest size.
  if (v.count > 0) {
    // The last element ends at offset + stride * (count - 1) + element size, inside the view.
    size_t span = 0, end = 0;
    // Ten VEC3 floats with a stride of 16 from byte 4 need 16 * 9 + 12 + 4 = 160 bytes. The last
    // element is counted by its own size, not by a full stride, so a view of exactly 160 bytes
    // passes.
    if (!Multiply(v.stride, v.count - 1, span) || !Add(span, elementSize, span) || !Add(a.byteOffset, span, end) ||
        end > bv.byteLength)
      return Fail(error, fmt::format("{} ({} elements from byte {}) reaches past the {} bytes of buffer view {}", name,
                                     v.count, a.byteOffset, bv.byteLength, a.bufferView));
  }
  v.base = data.data() + bv.byteOffset + a.byteOffset;
  return true;
}

// Component c of element i, normalised integers scaled to 0..1 (or -1..1).
float Get(const View& v, size_t i, int c) {
  if (!v.base) return 0.0f;
  const unsigned char* p = v.base + i * v.stride + static_cast<size_t>(c) * v.componentSize;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f = 0.0f;
      // Copied rather than read through a float pointer, as the file's offsets need not be aligned
      // for one.
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      // A normalised 255 reads as 1.0 and 128 as about 0.502; without the flag they stay 255.0 and
      // 128.0.
      return v.normalized ? static_cast<float>(p[0]) / 255.0f : static_cast<float>(p[0]);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s = 0;
      std::memcpy(&s, p, sizeof s);
      return v.normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
    }
    // The lists AppendPrimitive gives to Open hold only the three types above, so no vertex value
    // comes from here.
    default: return 0.0f;
  }
}

// Indices are whole numbers and are not scaled, whatever the accessor's normalized flag says.
// Triangles allows three unsigned types, so the default branch is the 32-bit one.
uint32_t GetIndex(const View& v, size_t i) {
  if (!v.base) return 0;
  const unsigned char* p = v.base + i * v.stride;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s = 0;
      std::memcpy(&s, p, sizeof s);
      return s;
    }
    default: {
      uint32_t u = 0;
      std::memcpy(&u, p, sizeof u);
      return u;
    }
  }
}

// The factor is returned in linear light, as the file has it; the caller converts it after
// multiplying in the vertex colours. A primitive without a material is white, which leaves those
// colours unchanged. When ok comes back false, the returned white is only a filler.
Color BaseColor(const tinygltf::Model& file, int material, const std::string& where, bool& ok, std::string& error) {
  ok = true;
  if (material < 0) return Color(1.0f);
  if (static_cast<size_t>(material) >= file.materials.size()) {
    ok = Fail(error, fmt::format("{} names material {}, but the file has {}", where, material, file.materials.size()));
    return Color(1.0f);
  }
  const std::vector<double>& f = file.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorFactor;
  if (f.size() != 4) {
    ok = Fail(error, fmt::format("material {} has a base colour of {} numbers, not 4", material, f.size()));
    return Color(1.0f);
  }
  return Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3]));
}

// The primitive's corners as triangles of its own vertex numbers, in glTF's winding.
bool Triangles(const tinygltf::Primitive& p, const tinygltf::Model& file, size_t vertexCount, const std::string& where,
               std::vector<uint32_t>& out, std::string& error) {
  std::vector<uint32_t> corners;
  // Both ways end in one list of corners, so the drawing modes below need not know whether the
  // primitive had indices.
  if (p.indices >= 0) {
    View iv;
    if (!Open(file, p.indices, "indices of " + where, Mesh::MAX_INDICES, {TINYGLTF_TYPE_SCALAR},
              {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
               TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
              iv, error))
      return false;
    corners.resize(iv.count);
    for (size_t i = 0; i < iv.count; ++i) {
      corners[i] = GetIndex(iv, i);
      // Checked here for every corner, because AppendPrimitive later adds an offset and stores the
      // numbers without looking at them again.
      if (corners[i] >= vertexCount)
        return Fail(error,
                    fmt::format("index {} of {} is {}, past its {} vertices", i, where, corners[i], vertexCount));
    }
  } else {
    corners.resize(vertexCount);
    // Without indices the vertices are used in order, each once.
    for (size_t i = 0; i < vertexCount; ++i) corners[i] = static_cast<uint32_t>(i);
  }
  const size_t n = corners.size();
  out.clear();
  switch (p.mode) {
    case TINYGLTF_MODE_TRIANGLES:
      // Left-over corners in a plain list are an error, while a strip or fan of fewer than three
      // corners gives no triangles and passes.
      if (n % 3 != 0) return Fail(error, fmt::format("{} has {} corners, not whole triangles", where, n));
      out = std::move(corners);
      return true;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      // Written as i + 2 < n because n - 2 would wrap round for fewer than two corners.
      for (size_t i = 0; i + 2 < n; ++i) {
        // Each second triangle of a strip runs the other way, so its last two corners change
        // places: corners 0, 1, 2, 3 give (0, 1, 2) and (1, 3, 2).
        const size_t odd = i % 2;
        out.insert(out.end(), {corners[i], corners[i + 1 + odd], corners[i + 2 - odd]});
      }
      return true;
    case TINYGLTF_MODE_TRIANGLE_FAN:
      // All triangles share corner 0: four corners give (1, 2, 0) and (2, 3, 0).
      for (size_t i = 0; i + 2 < n; ++i) out.insert(out.end(), {corners[i + 1], corners[i + 2], corners[0]});
      return true;
    default: return Fail(error, fmt::format("{} has drawing mode {}, which is not one of glTF's", where, p.mode));
  }
}

bool IsTriangles(int mode) {
  return mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP || mode == TINYGLTF_MODE_TRIANGLE_FAN;
}
// glTF numbers points, lines, line loops and line strips 0 to 3, so a range covers them.
bool IsPointsOrLines(int mode) { return mode >= TINYGLTF_MODE_POINTS && mode <= TINYGLTF_MODE_LINE_STRIP; }

// A missing attribute gives -1, and callers take any negative number as missing.
int Attribute(const tinygltf::Primitive& p, const char* name) {
  const auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// One primitive's vertices appended to d (mirrored, colours on screen), its triangles after them.
bool AppendPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& p, const std::string& where,
                     bool withNormals, Mesh::Data& d, std::string& error) {
  const int positionIndex = Attribute(p, "POSITION");
  if (positionIndex < 0) return Fail(error, where + " has no POSITION");
  View pos;
  // What earlier primitives have left of the vertex limit. Each one is held to it, so the
  // subtraction cannot go below zero.
  const size_t room = Mesh::MAX_VERTICES - d.positions.size();
  if (!Open(file, positionIndex, "POSITION of " + where, room, {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT},
            pos, error))
    return false;
  View normal, color;
  // When normals are not wanted their accessor is not opened at all, so a fault in it does not
  // refuse the mesh.
  const int normalIndex = withNormals ? Attribute(p, "NORMAL") : -1, colorIndex = Attribute(p, "COLOR_0");
  if (normalIndex >= 0 && !Open(file, normalIndex, "NORMAL of " + where, room, {TINYGLTF_TYPE_VEC3},
                                {TINYGLTF_COMPONENT_TYPE_FLOAT}, normal, error))
    return false;
  if (colorIndex >= 0 && !Open(file, colorIndex, "COLOR_0 of " + where, room, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                               {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                               color, error))
    return false;
  // The loop below reads every attribute up to the position count; a shorter one would be read
  // past the range Open checked.
  if ((normalIndex >= 0 && normal.count != pos.count) || (colorIndex >= 0 && color.count != pos.count))
    return Fail(error, fmt::format("{} has attributes of different lengths", where));
  // Such integers would come out of Get as values up to 255 or 65535 instead of 0 to 1.
  if (colorIndex >= 0 && color.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !color.normalized)
    return Fail(error, fmt::format("COLOR_0 of {} is made of integers that are not normalised", where));
  bool ok = true;
  const Color base = BaseColor(file, p.material, where, ok, error);
  if (!ok) return false;

  std::vector<uint32_t> triangles;
  if (!Triangles(p, file, pos.count, where, triangles, error)) return false;
  // Compares with the room left instead of adding the sizes, so nothing can overflow.
  if (triangles.size() > Mesh::MAX_INDICES - d.indices.size())
    return Fail(error,
                fmt::format("{} has more than the {} triangle corners a mesh may have", where, Mesh::MAX_INDICES));

  // Taken before the loop appends anything: after a primitive of 4 vertices, vertex 0 of the next
  // becomes 4.
  const auto first = static_cast<uint32_t>(d.positions.size());
  // A VEC3 colour has no fourth component; reading one would run into the bytes after the element.
  // Its alpha counts as 1.
  const int colorWidth =
      colorIndex >= 0 && file.accessors[static_cast<size_t>(colorIndex)].type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
  for (size_t i = 0; i < pos.count; ++i) {
    d.positions.push_back(GltfSpace::Mirror(glm::vec3(Get(pos, i, 0), Get(pos, i, 1), Get(pos, i, 2))));
    if (normalIndex >= 0)
      d.normals.push_back(GltfSpace::Mirror(glm::vec3(Get(normal, i, 0), Get(normal, i, 1), Get(normal, i, 2))));
    Color c = base;
    if (colorIndex >= 0)
      c *= Color(Get(color, i, 0), Get(color, i, 1), Get(color, i, 2), colorWidth == 4 ? Get(color, i, 3) : 1.0f);
    // Colours are multiplied in linear light and converted last: a base of 0.5 times a vertex
    // colour of 0.5 is 0.25, shown as about 0.537.
    d.colors.push_back(GltfSpace::LinearToScreen(c));
  }
  // Mirroring turned every triangle over: two corners change places to face the right way again.
  for (size_t t = 0; t < triangles.size(); t += 3)
    d.indices.insert(d.indices.end(), {first + triangles[t], first + triangles[t + 2], first + triangles[t + 1]});
  return true;
}

}  // namespace

// The index is used unchecked, so the caller must pass the number of a mesh the file has.
bool Convert(const tinygltf::Model& file, int index, ModelMesh& out, std::string& error) {
  const tinygltf::Mesh& m = file.meshes[static_cast<size_t>(index)];
  const std::string name = m.name.empty() ? fmt::format("mesh {}", index) : m.name;
  // Normals of some primitives only cannot light the others: all faces are then lit flat.
  bool allNormals = true;
  // Only triangle primitives have a say here; lines without normals do not cost the faces theirs.
  // The one answer goes to all primitives, so the merged mesh has a normal for each vertex or none
  // at all.
  for (const tinygltf::Primitive& p : m.primitives)
    if (IsTriangles(p.mode) && Attribute(p, "NORMAL") < 0) allNormals = false;
  Mesh::Data d;
  for (size_t i = 0; i < m.primitives.size(); ++i) {
    const tinygltf::Primitive& p = m.primitives[i];
    if (IsPointsOrLines(p.mode)) continue;  // nothing of a figure; left out rather than refused
    const std::string where = fmt::format("primitive {} of mesh '{}'", i, name);
    if (!IsTriangles(p.mode))
      return Fail(error, fmt::format("{} has drawing mode {}, which is not one of glTF's", where, p.mode));
    if (!AppendPrimitive(file, p, where, allNormals, d, error)) return false;
  }
  // Reset only after every primitive was read, so a broken primitive leaves the caller's value as
  // it was.
  out = ModelMesh{};
  if (d.positions.empty() || d.indices.empty()) return true;
  out.hasNormals = allNormals;
  std::string createError;
  // The data is moved into the mesh, so d must not be used after this.
  out.mesh = Mesh::Create(name, std::move(d), &createError);
  if (!out.mesh) return Fail(error, fmt::format("mesh '{}': {}", name, createError));
  return true;
}

}  // namespace Platform::GlbMeshes
